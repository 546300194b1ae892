// The study program's tables read back: the sensitivity table (a row per
// well and parameter), the uncertainty table (a row per well) and the map (a
// row per point of the parameter file's grid).  The columns are found by
// their names, so that columns the program adds later are passed over;
// whatever does not read as the program writes it is refused with one
// message naming the file and the line, and nothing is kept of it.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "graphs/study_csv.h"
#include "shared/ids.h"
#include "shared/text_fit.h"

namespace {

// ---------------------------------------------------------------- sensitivity

const char* const kSensitivityColumns[] = {"well",  "parameter", "low",   "high",
                                           "c_low", "c_base",    "c_high"};
enum { S_WELL, S_PARAMETER, S_LOW, S_HIGH, S_CLOW, S_CBASE, S_CHIGH, S_COLUMNS };

// Reads the rows into the block's wells and bars: a new well where the name
// changes, or where a parameter comes again (two wells without a name one
// after the other); 1 when read.
int ReadSensitivityRows(STUDYREADER& r, SENSITIVITY* s, long barRoom)
{
    STUDYCELLS header, cells;
    int column[S_COLUMNS];
    if (!ReadStudyHeader(r, &header, kSensitivityColumns, S_COLUMNS, column)) return 0;
    SENSITIVITYWELL* wells = SensitivityWells(s);
    TORNADOBAR* bars = SensitivityBars(s);
    char name[kStudyNameSize];
    int got;
    while ((got = NextStudyRow(r, header, &cells)) > 0) {
        TORNADOBAR bar{};
        if (!ReadNameCell(r, cells, column[S_WELL], name) ||
            !ReadParameterCell(r, cells, column[S_PARAMETER], bar.parameter) ||
            !ReadNumberCell(r, cells, column[S_LOW], "low", CELL_NUMBER, false, &bar.low) ||
            !ReadNumberCell(r, cells, column[S_HIGH], "high", CELL_NUMBER, false, &bar.high))
            return 0;
        const char* names[3] = {"c_low", "c_base", "c_high"};
        for (int k = 0; k < 3; ++k)
            if (!ReadNumberCell(r, cells, column[S_CLOW + k], names[k], CELL_CONCENTRATION, true,
                                &bar.c[k]))
                return 0;
        SENSITIVITYWELL* well = s->wellCount > 0 ? &wells[s->wellCount - 1] : nullptr;
        bool again = false;
        for (int b = 0; well && b < well->count && !again; ++b)
            again = std::strcmp(bars[well->first + b].parameter, bar.parameter) == 0;
        if (!well || again || std::strcmp(well->name, name) != 0) {
            if (s->wellCount >= std::min(s->wellRoom, kStudyWells)) {
                char most[16];
                StudyNumberText(kStudyWells, most, sizeof most);
                StudyLineFault(r, MSG_STUDY_TOO_MANY_WELLS, most);
                return 0;
            }
            well = &wells[s->wellCount++];
            CopyText(well->name, sizeof well->name, name);
            well->first = s->barCount;
            well->count = 0;
        }
        if (well->count >= kStudyParameters || s->barCount >= barRoom) {
            char most[16], shown[kStudyNameSize];
            StudyNumberText(kStudyParameters, most, sizeof most);
            StudyWellName(well->name, s->wellCount - 1, shown, sizeof shown);
            StudyLineFault(r, MSG_STUDY_TOO_MANY_PARAMETERS, most, shown);
            return 0;
        }
        bars[s->barCount++] = bar;
        ++well->count;
    }
    if (got < 0) return 0;
    if (s->wellCount == 0) {
        StudyFileFault(r, MSG_STUDY_NO_ROWS);
        return 0;
    }
    return 1;
}

}  // namespace

HGLOBAL LoadSensitivity(HWND hwndOwner, LPCSTR name)
{
    STUDYREADER r;
    if (!OpenStudyReader(r, hwndOwner, name)) return nullptr;
    long rows = StudyRowCount(r);
    if (rows < 0) {
        CloseStudyReader(r);
        return nullptr;
    }
    // Room for every row, as many as a study of the most wells writes.
    long barRoom = std::clamp(rows, 1L, long(kStudyWells) * kStudyParameters);
    int wellRoom = int(std::min(barRoom, long(kStudyWells)));
    HGLOBAL block;
    size_t bytes = sizeof(SENSITIVITY) + sizeof(SENSITIVITYWELL) * size_t(wellRoom) +
                   sizeof(TORNADOBAR) * size_t(barRoom);
    auto* s = static_cast<SENSITIVITY*>(NewStudyBlock(hwndOwner, bytes, &block));
    if (!s) {
        CloseStudyReader(r);
        return nullptr;
    }
    s->wellRoom = wellRoom;
    int read = ReadSensitivityRows(r, s, barRoom);
    CloseStudyReader(r);
    if (!read) {
        DropStudyBlock(block);
        return nullptr;
    }
    GlobalUnlock(block);
    return block;
}

namespace {

// ---------------------------------------------------------------- uncertainty

const char* const kUncertaintyColumns[] = {"well", "x",   "y",   "observed",
                                           "p05",  "p50", "p95", "p_exceed"};
enum { U_WELL, U_X, U_Y, U_OBSERVED, U_P05, U_P50, U_P95, U_EXCEED, U_COLUMNS };

int ReadUncertaintyRows(STUDYREADER& r, STUDYSNAPSHOT* snapshot, int room)
{
    STUDYCELLS header, cells;
    int column[U_COLUMNS];
    if (!ReadStudyHeader(r, &header, kUncertaintyColumns, U_COLUMNS, column)) return 0;
    STUDYWELL* wells = StudyWells(snapshot);
    int got;
    while ((got = NextStudyRow(r, header, &cells)) > 0) {
        if (snapshot->wellCount >= room) {
            char most[16];
            StudyNumberText(kStudyWells, most, sizeof most);
            StudyLineFault(r, MSG_STUDY_TOO_MANY_WELLS, most);
            return 0;
        }
        STUDYWELL& well = wells[snapshot->wellCount];
        if (!ReadNameCell(r, cells, column[U_WELL], well.name) ||
            !ReadNumberCell(r, cells, column[U_X], "x", CELL_NUMBER, false, &well.x) ||
            !ReadNumberCell(r, cells, column[U_Y], "y", CELL_NUMBER, false, &well.y) ||
            !ReadObservedCell(r, cells, column[U_OBSERVED], &well) ||
            !ReadNumberCell(r, cells, column[U_P05], "p05", CELL_CONCENTRATION, true, &well.p05) ||
            !ReadNumberCell(r, cells, column[U_P50], "p50", CELL_CONCENTRATION, true, &well.p50) ||
            !ReadNumberCell(r, cells, column[U_P95], "p95", CELL_CONCENTRATION, true, &well.p95) ||
            !ReadNumberCell(r, cells, column[U_EXCEED], "p_exceed", CELL_PROBABILITY, true,
                            &well.pExceed))
            return 0;
        ++snapshot->wellCount;
    }
    if (got < 0) return 0;
    if (snapshot->wellCount == 0) {
        StudyFileFault(r, MSG_STUDY_NO_ROWS);
        return 0;
    }
    return 1;
}

// ---------------------------------------------------------------- map

const char* const kMapColumns[] = {"x", "y", "p_exceed"};
enum { M_X, M_Y, M_EXCEED, M_COLUMNS };

// The shortest text of a coordinate, for messages.
void CoordinateText(double v, char* text, int size)
{
    auto end = std::to_chars(text, text + size - 1, v);
    *(end.ec == std::errc() ? end.ptr : text) = '\0';
}

// The index of v among the first *count values, taken in as a new one when
// there is room; -1 after a message naming the axis when there is none.
int AxisIndex(const STUDYREADER& r, double v, double* values, int* count, const char* axis)
{
    for (int i = 0; i < *count; ++i)
        if (values[i] == v) return i;
    if (*count >= kMapPoints) {
        char most[16];
        StudyNumberText(kMapPoints, most, sizeof most);
        StudyLineFault(r, MSG_STUDY_MAP_AXIS, most, axis);
        return -1;
    }
    values[*count] = v;
    return (*count)++;
}

// The order that sorts the first n values ascending.
void SortedOrder(const double* values, int n, int* order)
{
    for (int i = 0; i < n; ++i) order[i] = i;
    std::sort(order, order + n, [values](int a, int b) { return values[a] < values[b]; });
}

// The rows into the map as they come (x and y in the order first met),
// then sorted; 1 when every point of the grid is given once.
int ReadMapRows(STUDYREADER& r, STUDYMAP* map, STUDYMAP* met)
{
    STUDYCELLS header, cells;
    int column[M_COLUMNS];
    if (!ReadStudyHeader(r, &header, kMapColumns, M_COLUMNS, column)) return 0;
    static_assert(sizeof met->p >= kMapPoints * kMapPoints * sizeof(double));
    std::fill(met->p, met->p + kMapPoints * kMapPoints, kNoStudyValue);
    int rows = 0, empty = 0, firstEmptyLine = 0, got;
    char seen[kMapPoints * kMapPoints] = {};
    while ((got = NextStudyRow(r, header, &cells)) > 0) {
        double x, y, p;
        if (!ReadNumberCell(r, cells, column[M_X], "x", CELL_NUMBER, false, &x) ||
            !ReadNumberCell(r, cells, column[M_Y], "y", CELL_NUMBER, false, &y) ||
            !ReadNumberCell(r, cells, column[M_EXCEED], "p_exceed", CELL_PROBABILITY, true, &p))
            return 0;
        int i = AxisIndex(r, x, met->x, &met->nx, "x");
        int j = i < 0 ? -1 : AxisIndex(r, y, met->y, &met->ny, "y");
        if (j < 0) return 0;
        if (seen[j * kMapPoints + i]) {
            char xt[32], yt[32];
            CoordinateText(x, xt, sizeof xt);
            CoordinateText(y, yt, sizeof yt);
            StudyLineFault(r, MSG_STUDY_MAP_TWICE, xt, yt);
            return 0;
        }
        seen[j * kMapPoints + i] = 1;
        met->p[j * kMapPoints + i] = p;
        if (std::isnan(p) && empty++ == 0) firstEmptyLine = r.line;
        ++rows;
    }
    if (got < 0) return 0;
    if (rows == 0) {
        StudyFileFault(r, MSG_STUDY_NO_ROWS);
        return 0;
    }
    if (empty == rows) {
        StudyFileFault(r, MSG_STUDY_NO_EXCEED);
        return 0;
    }
    if (empty > 0) {
        r.line = firstEmptyLine;
        StudyLineFault(r, MSG_STUDY_EMPTY_CELL, "p_exceed");
        return 0;
    }
    int ox[kMapPoints], oy[kMapPoints];
    SortedOrder(met->x, met->nx, ox);
    SortedOrder(met->y, met->ny, oy);
    map->nx = met->nx;
    map->ny = met->ny;
    for (int i = 0; i < map->nx; ++i) map->x[i] = met->x[ox[i]];
    for (int j = 0; j < map->ny; ++j) map->y[j] = met->y[oy[j]];
    for (int j = 0; j < map->ny; ++j)
        for (int i = 0; i < map->nx; ++i) {
            if (!seen[oy[j] * kMapPoints + ox[i]]) {
                char xt[32], yt[32];
                CoordinateText(map->x[i], xt, sizeof xt);
                CoordinateText(map->y[j], yt, sizeof yt);
                StudyFileFault(r, MSG_STUDY_MAP_HOLE, xt, yt);
                return 0;
            }
            map->p[j * kMapPoints + i] = met->p[oy[j] * kMapPoints + ox[i]];
        }
    return 1;
}

}  // namespace

HGLOBAL LoadUncertaintyWells(HWND hwndOwner, LPCSTR name, int kind)
{
    STUDYREADER r;
    if (!OpenStudyReader(r, hwndOwner, name)) return nullptr;
    long rows = StudyRowCount(r);
    if (rows < 0) {
        CloseStudyReader(r);
        return nullptr;
    }
    int room = int(std::clamp(rows, 1L, long(kStudyWells)));
    HGLOBAL block;
    auto* snapshot = static_cast<STUDYSNAPSHOT*>(
        NewStudyBlock(hwndOwner, sizeof(STUDYSNAPSHOT) + sizeof(STUDYWELL) * size_t(room), &block));
    if (!snapshot) {
        CloseStudyReader(r);
        return nullptr;
    }
    snapshot->kind = int16_t(kind);
    snapshot->standard = kNoStudyValue;
    int read = ReadUncertaintyRows(r, snapshot, room);
    CloseStudyReader(r);
    if (!read) {
        DropStudyBlock(block);
        return nullptr;
    }
    GlobalUnlock(block);
    return block;
}

int LoadStudyMap(HWND hwndOwner, LPCSTR name, STUDYMAP* map)
{
    STUDYREADER r;
    if (!OpenStudyReader(r, hwndOwner, name)) return 0;
    // The points as they come, before they are sorted into the map.
    HGLOBAL block;
    auto* met = static_cast<STUDYMAP*>(NewStudyBlock(hwndOwner, sizeof(STUDYMAP), &block));
    int read = met && ReadMapRows(r, map, met);
    if (met) DropStudyBlock(block);
    CloseStudyReader(r);
    if (!read) std::memset(map, 0, sizeof *map);
    return read;
}
