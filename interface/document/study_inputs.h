// What the interface writes for the site studies beside the parameter file:
// the ranges of the parameters the user is unsure of (NAME.ranges.csv,
// edited in the dialog "RangesBox") and the settings of the uncertainty and
// target studies (NAME.study.ini, edited in the dialog "StudyBox").  Both
// are kept as the texts typed, as the document keeps its values, and are
// checked as the editor checks values.
#pragma once

#include <cstdint>

#include "document/document.h"

// ---------------------------------------------------------------- ranges

// The distributions of a range, in the order the dialog lists them, and
// their names as the ranges file writes them.
enum {
    DIST_UNIFORM = 0,
    DIST_LOGUNIFORM = 1,  // low above 0
    DIST_TRIANGULAR = 2,  // a mode from low to high
    DIST_NORMAL = 3,      // low and high the 2.5th and 97.5th percentiles
    DIST_LOGNORMAL = 4,   // as normal, of the logarithm; low above 0
    kDistributionCount = 5
};
extern const char* const DistributionNames[kDistributionCount];

// One parameter a study may vary: whether it varies, and its low, high and
// mode (used by a triangular range only) as typed.
struct RANGE {
    int16_t bVaries;
    int16_t distribution;
    char szLow[kValueLimit + 1];
    char szHigh[kValueLimit + 1];
    char szMode[kValueLimit + 1];
};
// The parameters from Wf to naq, row r for parameter position kFirstRanged + r.
struct RANGESET {
    RANGE rows[kRangedCount];
};

// The results of reading the ranges file and the study settings.
enum { STUDYFILE_READ = 1, STUDYFILE_NONE = 0, STUDYFILE_UNREADABLE = -1 };
// Reads a ranges file as this interface writes it: the header
// "parameter,low,high,distribution,mode" (in any case), then one row of
// five comma-separated cells for each parameter that varies, lines ended by
// CR LF or LF.  The cells are taken as texts; their values are checked on
// OK.  STUDYFILE_READ, STUDYFILE_NONE (no such file: nothing varies), or
// STUDYFILE_UNREADABLE with the line at fault in *faultLine (0 when the file
// cannot be opened or is too large); the set holds nothing that varies
// unless the file was read.
int ReadRangesFile(LPCSTR name, RANGESET* set, int* faultLine);
// The checks of OK, row by row from Wf to naq and in each row low, high
// and mode: each value as the editor checks it, high above low, low above 0
// for a log-uniform and a lognormal range, the mode from low to high.  The
// contaminated zone stays no thicker than the vadose zone for every set the
// ranges give: the thickest it may be (its high, or the document's value)
// against the thinnest the vadose zone may be (its low, or the document's
// value).  0 when every range passes; else the message and, in *row and
// *controlBase, the row and the first control id of the column at fault.
UINT CheckRanges(const RANGESET* set, const char values[kParamCount][8], int* row, int* controlBase);
// Writes the set as the ranges file, replacing it as Save does (a new file
// renamed over the old): the header, then a row for each parameter that
// varies, an empty mode for any range but a triangular one.  1 done, 0
// after a message.
int WriteRangesFile(HWND hwndOwner, LPCSTR name, const RANGESET* set);

// Model > Uncertain Parameters: the dialog on NAME.ranges.csv, filled from
// the file when it exists (a file it cannot read is said so and left as it
// is until OK) and written on OK.  IDOK or IDCANCEL.
int EditRanges(HINSTANCE hInst, HWND hwndOwner);
BOOL RANGESDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// ---------------------------------------------------------------- study settings

// The settings of Uncertainty and Target Loading, as typed: the number of
// runs, the seed, the standard (mg/L) and the risk (empty for none).
struct STUDYSETTINGS {
    char szRuns[9];
    char szSeed[11];
    char szStandard[16];
    char szRisk[16];
};
// The settings before any are kept: 10000 runs, seed 1, no standard, no risk.
void DefaultStudySettings(STUDYSETTINGS* settings);
// Reads NAME.study.ini as this interface writes it: a "[study]" section of
// lines "key=value" with the keys runs, seed, standard and risk (blank
// lines, lines of ';' comments and other sections passed over).  The
// results and *faultLine as ReadRangesFile's; the settings are the
// defaults with what was read put over them.
int ReadStudySettings(LPCSTR name, STUDYSETTINGS* settings, int* faultLine);
// The checks of OK: runs a whole number from 10 to 10,000,000, the seed a
// whole number from 0 to 4294967295, the standard a number above 0, the risk
// empty or a number above 0 and below 1.  0 when they pass, else the
// message and the id of the control at fault in *control.
UINT CheckStudySettings(const STUDYSETTINGS* settings, int* control);
// Writes NAME.study.ini as Save writes: the whole file replaced.  1 done, 0
// after a message.
int WriteStudySettings(HWND hwndOwner, LPCSTR name, const STUDYSETTINGS* settings);
// The settings kept beside the document when they are readable and pass the
// checks with a standard given (no message); else 0.
int LoadStudySettings(STUDYSETTINGS* settings);
// The dialog "StudyBox" on NAME.study.ini: filled from the file (or the
// defaults), checked and written on OK, when the settings are also put in
// *settings.  The caption is the template's, or the string captionId when
// that is not 0.  1 after OK, 0 after Cancel.
int AskStudySettings(HINSTANCE hInst, HWND hwndOwner, UINT captionId, STUDYSETTINGS* settings);
BOOL STUDYDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
