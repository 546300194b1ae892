// The ranges file NAME.ranges.csv as the Uncertain Parameters dialog keeps
// it: a plain reader of what it writes, the checks of its OK, and the writer.
// The study program is the file's reader of record: it reads any file a
// person writes by the rules of the wells file; this one reads only its own.
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "document/study_inputs.h"
#include "shared/ids.h"
#include "shared/messages.h"
#include "shared/study_files.h"
#include "shared/text_fit.h"
#include "shared/text_lines.h"

const char* const DistributionNames[kDistributionCount] = {"uniform", "log-uniform", "triangular",
                                                           "normal", "lognormal"};

constexpr char kRangesHeader[] = "parameter,low,high,distribution,mode";
constexpr int kRangesCells = 5;

// A ranges file of the dialog is under a kilobyte; one of this size is not.
constexpr int kRangesFileSize = 4096;

// The row of a parameter named in any case, -1 for none that may vary.
static int RangedRow(const char* name)
{
    for (int r = 0; r < kRangedCount; r++)
        if (strcasecmp(name, ParamNames[kFirstRanged + r].name) == 0) return r;
    return -1;
}

static int DistributionNamed(const char* name)
{
    if (!name[0]) return DIST_UNIFORM;
    for (int d = 0; d < kDistributionCount; d++)
        if (strcasecmp(name, DistributionNames[d]) == 0) return d;
    return -1;
}

// Splits a line at its commas into exactly `count` cells, in place.
static int SplitCells(char* line, char* cells[], int count)
{
    int n = 0;
    for (char* cell = line;; n++) {
        if (n == count) return 0;
        cells[n] = cell;
        char* comma = std::strchr(cell, ',');
        if (!comma) return n + 1 == count;
        *comma = '\0';
        cell = comma + 1;
    }
}

static int TakeValue(char* dest, const char* text)
{
    if (std::strlen(text) > kValueLimit) return 0;
    CopyText(dest, kValueLimit + 1, text);
    return 1;
}

// One row of the file into the set; 0 when it is no row this dialog wrote.
static int TakeRow(char* line, RANGESET* set)
{
    char* cells[kRangesCells];
    if (!SplitCells(line, cells, kRangesCells)) return 0;
    int r = RangedRow(cells[0]);
    int distribution = DistributionNamed(cells[3]);
    if (r < 0 || set->rows[r].bVaries || distribution < 0) return 0;
    RANGE& range = set->rows[r];
    if (!TakeValue(range.szLow, cells[1]) || !TakeValue(range.szHigh, cells[2]) ||
        !TakeValue(range.szMode, cells[4]))
        return 0;
    range.distribution = int16_t(distribution);
    range.bVaries = 1;
    return 1;
}

int ReadRangesFile(LPCSTR name, RANGESET* set, int* faultLine)
{
    *set = RANGESET{};
    *faultLine = 0;
    if (!FileExists(name)) return STUDYFILE_NONE;
    char text[kRangesFileSize];
    if (ReadTextFile(name, text, sizeof text) < 0) return STUDYFILE_UNREADABLE;
    char* cursor = text;
    int line = 0;
    while (char* row = NextTextLine(&cursor)) {
        line++;
        bool fits = line == 1 ? strcasecmp(row, kRangesHeader) == 0 : !row[0] || TakeRow(row, set);
        if (!fits) {
            *set = RANGESET{};
            *faultLine = line;
            return STUDYFILE_UNREADABLE;
        }
    }
    if (line == 0) {
        *faultLine = 1;
        return STUDYFILE_UNREADABLE;
    }
    return STUDYFILE_READ;
}

// The message of the first value of the row that fails, with its column.
static UINT CheckRow(int r, const RANGE& range, double vadoseThinnest, int* controlBase)
{
    int p = kFirstRanged + r;
    UINT rule = CheckParamField(p, range.szLow, vadoseThinnest);
    if (rule) {
        *controlBase = IDC_FIRSTRANGELOW;
        return rule;
    }
    *controlBase = IDC_FIRSTRANGEHIGH;
    rule = CheckParamField(p, range.szHigh, vadoseThinnest);
    if (rule) return rule;
    double low = std::atof(range.szLow), high = std::atof(range.szHigh);
    if (!(high > low)) return MSG_HIGH_NOT_ABOVE_LOW;
    if ((range.distribution == DIST_LOGUNIFORM || range.distribution == DIST_LOGNORMAL) &&
        !(low > 0.0)) {
        *controlBase = IDC_FIRSTRANGELOW;
        return MSG_LOW_NOT_POSITIVE;
    }
    if (range.distribution != DIST_TRIANGULAR) return 0;
    *controlBase = IDC_FIRSTRANGEMODE;
    rule = CheckParamField(p, range.szMode, vadoseThinnest);
    if (rule) return rule;
    double mode = std::atof(range.szMode);
    return mode >= low && mode <= high ? 0 : MSG_MODE_OUTSIDE;
}

UINT CheckRanges(const RANGESET* set, const char values[kParamCount][8], int* row, int* controlBase)
{
    const RANGE& vadose = set->rows[POS_LV - kFirstRanged];
    const RANGE& contaminated = set->rows[POS_LU - kFirstRanged];
    double vadoseThinnest = std::atof(vadose.bVaries ? vadose.szLow : values[POS_LV]);
    for (int r = 0; r < kRangedCount; r++) {
        const RANGE& range = set->rows[r];
        if (!range.bVaries) continue;
        *row = r;
        UINT rule = CheckRow(r, range, vadoseThinnest, controlBase);
        if (rule) return rule;
        // The document's contaminated zone, when it does not vary, against
        // the thinnest vadose zone.
        if (kFirstRanged + r == POS_LV && !contaminated.bVaries &&
            std::atof(values[POS_LU]) > vadoseThinnest) {
            *controlBase = IDC_FIRSTRANGELOW;
            return MSG_CONTAM_THICKER;
        }
    }
    return 0;
}

int WriteRangesFile(HWND hwndOwner, LPCSTR name, const RANGESET* set)
{
    char text[kRangesFileSize];
    CopyText(text, sizeof text, kRangesHeader);
    AppendText(text, sizeof text, "\r\n");
    for (int r = 0; r < kRangedCount; r++) {
        const RANGE& range = set->rows[r];
        if (!range.bVaries) continue;
        const char* cells[] = {ParamNames[kFirstRanged + r].name,
                               ",",
                               range.szLow,
                               ",",
                               range.szHigh,
                               ",",
                               DistributionNames[range.distribution],
                               ",",
                               range.distribution == DIST_TRIANGULAR ? range.szMode : "",
                               "\r\n"};
        for (const char* cell : cells) AppendText(text, sizeof text, cell);
    }
    UINT count = UINT(std::strlen(text));
    long written = ReplaceFileContents(name, text, count);
    if (written < 0) {
        ShowMessage(hwndOwner, MSG_CANNOT_CREATE, name);
        return 0;
    }
    if (UINT(written) < count) {
        ShowMessage(hwndOwner, MSG_CANNOT_WRITE, name);
        return 0;
    }
    return 1;
}
