// The receptors file reader.  The file is the model's own: a header
// well,x,y,modelled,observed,ratio and one row per well, lines ending in
// CR LF or LF, the name quoted when it holds a comma or a quote.  What does
// not read exactly so (a file that stops within a line, or a foreign one) is
// not shown at all; why a file is not shown is noted, and said when the user
// has a wells file.  The model publishes the file whole, so only a copy can
// be cut short; one cut at the end of a line cannot be told from a file of
// fewer wells and shows the rows it holds.
#include <charconv>
#include <cmath>
#include <cstring>

#include "graphs/receptors.h"
#include "shared/ids.h"
#include "shared/messages.h"

RECEPTORDATA ReceptorData;

namespace {

constexpr char kHeader[] = "well,x,y,modelled,observed,ratio";
// The longest row the model writes is a quoted name of 127 doubled bytes, four
// numbers and an observed text of 63: well below this.
constexpr int kLineSize = 1024;
constexpr int kChunkSize = 4096;

// The cells of one row, each a pointer into the line and a length.
struct CELLS {
    const char* text[6];
    int length[6];
};

// Splits a line into exactly six cells.  The first may be quoted ("" for a
// quote inside); it is copied into name unquoted.
int SplitRow(const char* line, int length, CELLS* cells, char* name)
{
    int at = 0, n = 0;
    if (at < length && line[at] == '"') {
        for (++at;; ++at) {
            if (at >= length) return 0;
            if (line[at] == '"') {
                if (at + 1 < length && line[at + 1] == '"') ++at;
                else break;
            }
            if (n >= kReceptorNameSize - 1) return 0;
            name[n++] = line[at];
        }
        ++at;
        if (at < length && line[at] != ',') return 0;
    } else {
        for (; at < length && line[at] != ','; ++at) {
            if (line[at] == '"' || n >= kReceptorNameSize - 1) return 0;
            name[n++] = line[at];
        }
    }
    name[n] = '\0';
    cells->text[0] = name;
    cells->length[0] = n;
    for (int c = 1; c < 6; ++c) {
        if (at >= length || line[at] != ',') return 0;
        int start = ++at;
        while (at < length && line[at] != ',') {
            if (line[at] == '"') return 0;
            ++at;
        }
        cells->text[c] = line + start;
        cells->length[c] = at - start;
    }
    return at == length;
}

// A finite number written as the whole cell: optional sign, digits with an
// optional point, optional exponent.
int ReadNumber(const char* text, int length, double* value)
{
    if (length > 0 && text[0] == '+') ++text, --length;
    if (length <= 0) return 0;
    auto end = std::from_chars(text, text + length, *value, std::chars_format::general);
    return end.ec == std::errc() && end.ptr == text + length && std::isfinite(*value);
}

int ReadRow(const char* line, int length, RECEPTOR* well)
{
    CELLS cells;
    if (!SplitRow(line, length, &cells, well->name)) return 0;
    if (!ReadNumber(cells.text[1], cells.length[1], &well->x)) return 0;
    if (!ReadNumber(cells.text[2], cells.length[2], &well->y)) return 0;
    well->bModelled = cells.length[3] > 0;
    well->modelled = 0.0;
    if (well->bModelled && !ReadNumber(cells.text[3], cells.length[3], &well->modelled)) return 0;

    const char* observed = cells.text[4];
    int observedLength = cells.length[4];
    well->observedKind = OBSERVED_NONE;
    well->observed = 0.0;
    if (observedLength > 0) {
        well->observedKind = OBSERVED_VALUE;
        if (observed[0] == '<') {
            well->observedKind = OBSERVED_BELOW;
            ++observed;
            --observedLength;
        }
        if (!ReadNumber(observed, observedLength, &well->observed) || well->observed < 0) return 0;
    }
    double ratio;
    return cells.length[5] == 0 || ReadNumber(cells.text[5], cells.length[5], &ratio);
}

// Reads the open file line by line; the count of wells, or -1 for a file that
// is not a whole receptors file.
int ReadReceptorFile(HFILE file)
{
    char chunk[kChunkSize];
    char line[kLineSize];
    int length = 0, lines = 0, count = 0;
    UINT got;
    while ((got = _lread(file, chunk, sizeof chunk)) != 0) {
        if (got == (UINT)-1) return -1;
        for (UINT i = 0; i < got; ++i) {
            if (chunk[i] != '\n') {
                if (length >= kLineSize - 1 || chunk[i] == '\0') return -1;
                line[length++] = chunk[i];
                continue;
            }
            if (length > 0 && line[length - 1] == '\r') --length;
            line[length] = '\0';
            if (lines++ == 0) {
                if (std::strcmp(line, kHeader) != 0) return -1;
            } else {
                if (count >= kReceptorRows) return -1;
                if (!ReadRow(line, length, &ReceptorData.rows[count])) return -1;
                ++count;
            }
            length = 0;
        }
    }
    // The model ends every line; a file that stops within one is not whole.
    return length == 0 ? count : -1;
}

// RECEPTORS_READ when the file exists and its modification time is not
// before the data file's; else why not.  A data file without a time cannot
// show the file to be current.
int CheckCurrent(LPCSTR name, LPCSTR datFile)
{
    FILESTATUS own{}, data{};
    if (!name || !name[0] || _stat(name, &own) != 0) return RECEPTORS_MISSING;
    if (_stat(datFile, &data) != 0) return RECEPTORS_OLDER;
    if (own.mtime != data.mtime) return own.mtime > data.mtime ? RECEPTORS_READ : RECEPTORS_OLDER;
    return own.mtimeNsec >= data.mtimeNsec ? RECEPTORS_READ : RECEPTORS_OLDER;
}

}  // namespace

int LoadReceptors(LPCSTR name, LPCSTR datFile)
{
    ReceptorData.count = 0;
    ReceptorData.fault = CheckCurrent(name, datFile);
    if (ReceptorData.fault != RECEPTORS_READ) return 0;
    HFILE file = _lopen(name, OF_READ);
    if (file == HFILE_ERROR) {
        ReceptorData.fault = RECEPTORS_UNREADABLE;
        return 0;
    }
    int count = ReadReceptorFile(file);
    _lclose(file);
    if (count < 0) ReceptorData.fault = RECEPTORS_MALFORMED;
    ReceptorData.count = count > 0 ? count : 0;
    return ReceptorData.count;
}

void ReportHiddenWells(HWND hwndOwner, LPCSTR wellsFile, LPCSTR receptorsFile, LPCSTR datFile)
{
    FILESTATUS wells{};
    if (ReceptorData.fault == RECEPTORS_READ || !wellsFile || !wellsFile[0] ||
        _stat(wellsFile, &wells) != 0)
        return;
    const LPCSTR texts[] = {receptorsFile, ReceptorData.fault == RECEPTORS_OLDER ? datFile : wellsFile};
    UINT message = ReceptorData.fault == RECEPTORS_MISSING      ? MSG_WELLS_NO_RECEPTORS
                   : ReceptorData.fault == RECEPTORS_OLDER      ? MSG_WELLS_OLD_RECEPTORS
                   : ReceptorData.fault == RECEPTORS_UNREADABLE ? MSG_WELLS_UNREADABLE
                                                                : MSG_WELLS_BAD_RECEPTORS;
    ShowFilledMessage(hwndOwner, message, texts, 2);
}
