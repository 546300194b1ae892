// The run facts of the loads of this session, each under the fingerprints
// of its three tables (title, counts and values, as a snapshot copies them).
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "graphs/run_facts.h"

namespace {

constexpr int kRememberedLoads = 64;
constexpr int kTableColumns[3] = {2, 6, 6};

struct REMEMBERED {
    uint64_t prints[3];
    RUNFACTS facts;
    bool used;
};
REMEMBERED Remembered[kRememberedLoads];
int NextRemembered = 0;

// FNV-1a over bytes.
uint64_t Mix(uint64_t hash, const void* bytes, size_t count)
{
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < count; ++i) hash = (hash ^ p[i]) * 0x100000001B3ull;
    return hash;
}

// The fingerprint of a table as a snapshot holds it: its title, its counts
// and the values of its columns and rows in use.
uint64_t Fingerprint(int k, const char* title, int16_t rows, int16_t columns, const float* table)
{
    uint64_t hash = 0xCBF29CE484222325ull;
    hash = Mix(hash, &k, sizeof k);
    hash = Mix(hash, title, strnlen(title, 63));
    hash = Mix(hash, &rows, sizeof rows);
    hash = Mix(hash, &columns, sizeof columns);
    int usedRows = std::clamp<int>(rows, 0, kGraphRows - 1);
    int usedColumns = std::clamp(columns + 1, 0, kTableColumns[k]);
    for (int c = 0; c < usedColumns; ++c)
        hash = Mix(hash, table + c * kGraphRows, sizeof(float) * usedRows);
    return hash;
}

}  // namespace

RUNFACTS GraphDataFacts()
{
    RUNFACTS facts{};
    const float* x = GraphData.XSecTable;
    const float* y = GraphData.YSecTable;
    for (int r = 0; r < GraphData.RowCount[0] && !(facts.sourceConc > 0); ++r)
        if (x[r] == 0.0f && x[kGraphRows + r] > 0.0f) facts.sourceConc = x[kGraphRows + r];
    for (int r = 0; r < GraphData.RowCount[1] && !(facts.sourceConc > 0); ++r)
        if (y[r] == 0.0f && y[kGraphRows + r] > 0.0f) facts.sourceConc = y[kGraphRows + r];
    // No spread: no rows, one row, or no Y points, which leave every X at 0.
    int rows = GraphData.RowCount[0];
    if (rows > 1) {
        float lo = x[0], hi = x[0];
        for (int r = 1; r < rows; ++r) lo = std::min(lo, x[r]), hi = std::max(hi, x[r]);
        if (hi > lo) facts.xMaximum = hi;
    }
    return facts;
}

void RememberRunFacts()
{
    REMEMBERED entry{};
    for (int k = 0; k < 3; ++k)
        entry.prints[k] = Fingerprint(k, GraphData.GraphTitle, GraphData.RowCount[k],
                                      GraphData.ColumnCount[k], GraphTable(k));
    entry.facts = GraphDataFacts();
    entry.used = true;
    for (const REMEMBERED& r : Remembered)
        if (r.used && std::memcmp(r.prints, entry.prints, sizeof r.prints) == 0 &&
            r.facts.sourceConc == entry.facts.sourceConc && r.facts.xMaximum == entry.facts.xMaximum)
            return;
    Remembered[NextRemembered] = entry;
    NextRemembered = (NextRemembered + 1) % kRememberedLoads;
}

RUNFACTS RunFactsOf(int kind, const GRAPHSNAPSHOT* snapshot)
{
    RUNFACTS none{};
    if (!snapshot || kind < 0 || kind > 2) return none;
    uint64_t print =
        Fingerprint(kind, snapshot->title, snapshot->rowCount, snapshot->columnCount, snapshot->table);
    const RUNFACTS* found = nullptr;
    for (const REMEMBERED& r : Remembered) {
        if (!r.used || r.prints[kind] != print) continue;
        if (found && (found->sourceConc != r.facts.sourceConc || found->xMaximum != r.facts.xMaximum))
            return none;
        found = &r.facts;
    }
    return found ? *found : none;
}
