// The numbers behind a graph: its table as CSV (RFC 4180, CR LF line ends), a
// header naming each column with its unit, then one row per point, each value
// in the shortest form that reads back to the same float.  The data file holds
// 0.0 where a contour's level is not reached; there the cell is empty, so that
// a spreadsheet draws no contour along the axis.
#include <algorithm>
#include <charconv>
#include <cstring>

#include "graphs/graph_data.h"
#include "graphs/graph_legend.h"
#include "output/csv_text.h"
#include "output/graph_table_csv.h"
#include "shared/text_fit.h"

namespace {

constexpr int kTableColumns[3] = {2, 6, 6};

// Room for the header and 100 rows of six values (a float takes at most 15
// characters, a separator one).
constexpr DWORD kCsvSize = 12000;

// "x (m)", "y (m)"; "C at Y = 0 (mg/L)", "C at X = 0.25 Xmax (mg/L)";
// "y at 0.3 Cmax (m)".
void ColumnName(int kind, int column, char* name, int size)
{
    name[0] = '\0';
    if (column == 0) {
        AppendText(name, size, kind == 1 ? "y (m)" : "x (m)");
        return;
    }
    char curve[33];
    LegendText(kind, column - 1, curve, sizeof curve);
    AppendText(name, size, kind == 2 ? "y at " : "C at ");
    AppendText(name, size, curve);
    AppendText(name, size, kind == 2 ? " (m)" : " (mg/L)");
}

}  // namespace

HGLOBAL GraphTableCsv(int kind, const GRAPHSNAPSHOT* snapshot, DWORD* size)
{
    *size = 0;
    int k = std::clamp(kind, 0, 2);
    int columns = std::clamp<int>(snapshot->columnCount + 1, 1, kTableColumns[k]);
    int rows = std::clamp<int>(snapshot->rowCount, 0, kGraphRows - 1);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, kCsvSize);
    char* text = block ? static_cast<char*>(GlobalLock(block)) : nullptr;
    if (!text) {
        if (block) GlobalFree(block);
        return nullptr;
    }
    CSVTEXT out{text, 0, kCsvSize, 0};
    for (int c = 0; c < columns; ++c) {
        char name[64];
        ColumnName(k, c, name, sizeof name);
        if (c > 0) Put(out, ",");
        PutField(out, name);
    }
    Put(out, "\r\n");
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            float value = snapshot->table[c * kGraphRows + r];
            if (c > 0) Put(out, ",");
            if (k == 2 && c > 0 && value == 0.0f) continue;
            char number[32];
            auto result = std::to_chars(number, number + sizeof number, value);
            Put(out, number, size_t(result.ptr - number));
        }
        Put(out, "\r\n");
    }
    GlobalUnlock(block);
    if (out.full) {
        GlobalFree(block);
        return nullptr;
    }
    *size = out.used;
    return block;
}
