// The numbers behind a study window's figure: RFC 4180, CR LF line ends, a
// header naming each column with its unit, values in the shortest form that
// reads back to the same double, empty cells for values that do not exist,
// names in UTF-8.  The tornado gives its well's rows top to bottom as the
// study program wrote them; the wells' ranges one row per well, with the
// observation as the wells file writes it and the standard; the probability
// map the points of its lines, both sides of the axis, line by line.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "graphs/report_text.h"
#include "graphs/study_data.h"
#include "output/csv_text.h"
#include "output/study_table_csv.h"

namespace {

// The most bytes a row takes: a quoted name of doubled UTF-8 bytes, and
// up to eight numbers.
constexpr DWORD kRowSize = 4 * kStudyNameSize + 8 * 32;

// A comma and a number, or a comma alone for none.
void PutNumber(CSVTEXT& out, double v, bool first = false)
{
    if (!first) Put(out, ",");
    if (!std::isfinite(v)) return;
    char number[32];
    auto result = std::to_chars(number, number + sizeof number, v == 0 ? 0.0 : v);
    Put(out, number, size_t(result.ptr - number));
}

void PutName(CSVTEXT& out, const char* name, int index)
{
    char shown[kStudyNameSize + 16], utf8[2 * kStudyNameSize + 32];
    StudyWellName(name, index, shown, sizeof shown);
    CopyUtf8(shown, int(std::strlen(shown)), utf8, sizeof utf8);
    PutField(out, utf8);
}

void TornadoRows(CSVTEXT& out, const STUDYSNAPSHOT* s)
{
    Put(out, "well,parameter,low,high,c_low (mg/L),c_base (mg/L),c_high (mg/L)\r\n");
    for (int i = 0; i < std::clamp(s->barCount, 0, kStudyParameters); ++i) {
        const TORNADOBAR& bar = s->bars[i];
        char utf8[2 * kStudyNameSize];
        CopyUtf8(s->well, int(strnlen(s->well, sizeof s->well - 1)), utf8, sizeof utf8);
        PutField(out, utf8);
        Put(out, ",");
        PutField(out, bar.parameter);
        PutNumber(out, bar.low);
        PutNumber(out, bar.high);
        for (double c : bar.c) PutNumber(out, c);
        Put(out, "\r\n");
    }
}

void WellRows(CSVTEXT& out, const STUDYSNAPSHOT* s)
{
    Put(out, "well,observed (mg/L),p05 (mg/L),p50 (mg/L),p95 (mg/L),standard (mg/L)\r\n");
    const STUDYWELL* wells = StudyWells(s);
    for (int i = 0; i < s->wellCount; ++i) {
        const STUDYWELL& w = wells[i];
        PutName(out, w.name, i);
        Put(out, ",");
        if (w.observedKind == OBSERVED_BELOW) Put(out, "<");
        if (w.observedKind != OBSERVED_NONE) PutNumber(out, w.observed, true);
        PutNumber(out, w.p05);
        PutNumber(out, w.p50);
        PutNumber(out, w.p95);
        PutNumber(out, s->standard);
        Put(out, "\r\n");
    }
}

// The lines' points, numbered from 1 for each level.
void MapRows(CSVTEXT& out, const STUDYSNAPSHOT* s, MAPLINES* lines)
{
    Put(out, "p,line,x (m),y (m)\r\n");
    for (int level = 0; level < kMapLevels; ++level) {
        int count = MapLevelLines(s->map, MapLevels[level], lines);
        for (int k = 0; k < count; ++k)
            for (int i = 0; i < lines->counts[k]; ++i) {
                const POINTD& at = lines->points[lines->starts[k] + i];
                PutNumber(out, MapLevels[level], true);
                PutNumber(out, k + 1);
                PutNumber(out, at.x);
                PutNumber(out, at.y);
                Put(out, "\r\n");
            }
    }
}

}  // namespace

HGLOBAL StudyTableCsv(const STUDYSNAPSHOT* s, DWORD* size)
{
    *size = 0;
    // The map's lines are found before the table's size is known.
    HGLOBAL work = nullptr;
    MAPLINES* lines = nullptr;
    DWORD rows = 1;
    if (s->kind == STUDY_PROB) {
        work = GlobalAlloc(GMEM_MOVEABLE, sizeof(MAPLINES));
        lines = work ? static_cast<MAPLINES*>(GlobalLock(work)) : nullptr;
        if (!lines) {
            if (work) GlobalFree(work);
            return nullptr;
        }
        MirrorStudyMap(s->map, lines);
        for (int level = 0; level < kMapLevels; ++level) {
            int count = MapLevelLines(s->map, MapLevels[level], lines);
            for (int k = 0; k < count; ++k) rows += DWORD(lines->counts[k]);
        }
    } else {
        rows += DWORD(s->kind == STUDY_TORNADO ? kStudyParameters : std::max(s->wellCount, 0));
    }
    // Map rows are four numbers; other rows may hold a name.
    DWORD bytes = rows * (s->kind == STUDY_PROB ? 4 * 32 : kRowSize);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    char* text = block ? static_cast<char*>(GlobalLock(block)) : nullptr;
    if (!text) {
        if (block) GlobalFree(block);
        block = nullptr;
    } else {
        CSVTEXT out{text, 0, bytes, 0};
        if (s->kind == STUDY_TORNADO) TornadoRows(out, s);
        else if (s->kind == STUDY_WELLS) WellRows(out, s);
        else MapRows(out, s, lines);
        GlobalUnlock(block);
        if (out.full) {
            GlobalFree(block);
            block = nullptr;
        } else {
            *size = out.used;
        }
    }
    if (work) {
        GlobalUnlock(work);
        GlobalFree(work);
    }
    return block;
}
