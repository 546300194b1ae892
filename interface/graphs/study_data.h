// What the study windows show, read from the files the study program
// writes: the sensitivity table (well, parameter, its low and high, and the
// well's concentration at the low, the parameter file's value and the
// high), the uncertainty table (per well its place, what was observed, the
// 5th, 50th and 95th percentiles of its concentration and the probability
// that it exceeds the standard) and the map (the same probability at every
// point of the parameter file's grid).  Each window keeps a snapshot of its
// own, made when it opens, with the run's title and the standard beside it.
#pragma once

#include "graphs/contour_lines.h"
#include "graphs/graph_data.h"
#include "graphs/receptors.h"
#include "graphs/study_graphs.h"

// The graph kinds of the study windows follow the three of the data file:
// GraphWindowKind gives kStudyGraphBase + STUDY_* for them.
constexpr int kStudyGraphBase = 3;
constexpr int kStudyKinds = 3;

constexpr int kStudyWells = 10000;                   // as many as a wells file holds
constexpr int kStudyNameSize = kReceptorNameSize;    // a well's name and its terminator
constexpr int kStudyParameters = 19;                 // the parameters a study may vary
constexpr int kStudyParamSize = 8;                   // a parameter's name ("lamV") and its terminator
constexpr int kMapPoints = 100;                      // the grid's points along each axis, at most
constexpr int kStudyLineSize = 4096;                 // a line of a study file, its end not counted
constexpr long kStudyFileLimit = 64L * 1024 * 1024;  // bytes of a study file, at most
constexpr int kStudyPathSize = 512;
constexpr int kStudyTitleSize = kGraphTitleSize;  // the run's title, as a graph snapshot keeps it
constexpr int kStandardTextSize = 16;             // the standard as the settings file writes it

// One bar of a tornado: a parameter's range and the well's concentration
// (mg/L) with the parameter at its low, at the parameter file's value and at
// its high; NaN where the model gives none.
struct TORNADOBAR {
    char parameter[kStudyParamSize];
    double low, high;
    double c[3];  // c_low, c_base, c_high
};

// One well of an uncertainty study: NaN for a value the file leaves empty.
struct STUDYWELL {
    char name[kStudyNameSize];  // UTF-8; "" for a well without a name
    double x, y;                // m
    double observed;            // mg/L: the concentration, or the limit of a non-detect
    int16_t observedKind;       // OBSERVED_* of receptors.h
    double p05, p50, p95;       // percentiles of the concentration (mg/L)
    double pExceed;             // fraction of the runs above the standard
};

// The probability of exceeding the standard at every point of the grid, on
// the side of the axis the file gives: p[j * kMapPoints + i] at x[i], y[j],
// both ascending.
struct STUDYMAP {
    int nx, ny;
    double x[kMapPoints], y[kMapPoints];
    double p[kMapPoints * kMapPoints];
};

// The map on both sides of the plume's axis, as the figure shows it, and
// the lines of one level found on it (study_map.cpp).
constexpr int kMapRows = 2 * kMapPoints;
constexpr int kMapLinePoints = kContourSegments + kContourSegments / 2;
constexpr int kMapLines = kContourSegments / 2;
struct MAPLINES {
    int rows;
    double y[kMapRows];               // ascending
    double p[kMapRows * kMapPoints];  // p[j * kMapPoints + i] at the map's x[i], y[j]
    CONTOURWORK work;
    POINTD points[kMapLinePoints];  // line k from starts[k], counts[k] points
    int starts[kMapLines], counts[kMapLines];
};

// A study window's own copy of what it shows.  The wells of PROB and WELLS
// follow the record in the same block (StudyWells).
struct STUDYSNAPSHOT {
    int16_t kind;                          // STUDY_*
    char runTitle[kStudyTitleSize];        // the first line of NAME.PAR, "" when there is none
    char base[kStudyPathSize];             // NAME: the files' names without their extensions
    char files[2][kStudyPathSize];         // what the window was read from
    double standard;                       // mg/L; NaN when not known
    char standardText[kStandardTextSize];  // as NAME.study.ini writes it
    char well[kStudyNameSize];             // the tornado's well, as its rows name it
    int barCount;
    TORNADOBAR bars[kStudyParameters];  // top to bottom, as the file orders them
    STUDYMAP map;
    int wellCount;
};
inline STUDYWELL* StudyWells(STUDYSNAPSHOT* s) { return reinterpret_cast<STUDYWELL*>(s + 1); }
inline const STUDYWELL* StudyWells(const STUDYSNAPSHOT* s)
{
    return reinterpret_cast<const STUDYWELL*>(s + 1);
}

// A loaded sensitivity table: its wells in the file's order, each with the
// run of bars that are its rows.  The wells and the bars follow the record
// in its block (SensitivityWells, SensitivityBars).
// Both are sized to a multiple of a double's alignment, so that the bars
// after them in the block are aligned.
struct alignas(double) SENSITIVITYWELL {
    char name[kStudyNameSize];
    int first, count;  // of the bars
};
struct alignas(double) SENSITIVITY {
    int wellCount, barCount;
    int wellRoom;  // wells the block has room for; the bars follow them
};
inline SENSITIVITYWELL* SensitivityWells(SENSITIVITY* s)
{
    return reinterpret_cast<SENSITIVITYWELL*>(s + 1);
}
inline const SENSITIVITYWELL* SensitivityWells(const SENSITIVITY* s)
{
    return reinterpret_cast<const SENSITIVITYWELL*>(s + 1);
}
inline TORNADOBAR* SensitivityBars(SENSITIVITY* s)
{
    return reinterpret_cast<TORNADOBAR*>(SensitivityWells(s) + s->wellRoom);
}

// The loaders.  Each reads one file the study program wrote, by the names of
// its header's columns, and on any fault shows one message owned by hwndOwner
// that names the file and the line and returns 0, leaving nothing allocated.
// LoadSensitivity: a block of a SENSITIVITY record with its wells and bars.
HGLOBAL LoadSensitivity(HWND hwndOwner, LPCSTR name);
// LoadUncertaintyWells: a block of a STUDYSNAPSHOT of `kind` with the
// uncertainty table's wells after it; the rest of the record zero (the
// standard NaN).
HGLOBAL LoadUncertaintyWells(HWND hwndOwner, LPCSTR name, int kind);
// LoadStudyMap: the map file into *map; 1 when read.
int LoadStudyMap(HWND hwndOwner, LPCSTR name, STUDYMAP* map);

// NAME of a study file: the name without ".sensitivity.csv",
// ".uncertainty.csv" or ".map.csv" (any case), or else without its last
// extension; 0 when it does not fit size bytes.
int StudyBaseName(LPCSTR file, LPSTR base, int size);
// The run's title from NAME.PAR and the standard from NAME.study.ini's
// [study] section, when that file is not newer than `studyFile` (a standard
// changed after the study ran is not the one it used), into the snapshot.
void ReadStudyContext(STUDYSNAPSHOT* snapshot, LPCSTR studyFile);

// The tornado's well when the window opens: the first of the sensitivity's
// wells that NAME.receptors.csv beside it holds without an observation,
// where that file holds the same wells in the same order; else the first.
// The receptors file is read into ReceptorData, as Graph Results reads it.
int DefaultTornadoWell(const SENSITIVITY* sensitivity, LPCSTR sensitivityFile);

// A well's name as the figures and lists show it: its own, or "well N" (N
// counted from 1 in the file) for a well without one.
void StudyWellName(const char* name, int index, LPSTR buffer, int size);

// The snapshot of a study window from the study's files, without a dialog:
// for the tornado the well named `wellName` (as StudyWellName names it), or
// the default well for null; null after a message.  TornadoSnapshot makes
// the tornado's of well `well` of a loaded sensitivity table read from file.
HGLOBAL LoadStudySnapshot(HWND hwndOwner, int kind, LPCSTR file, LPCSTR file2, LPCSTR wellName);
HGLOBAL TornadoSnapshot(HWND hwndOwner, SENSITIVITY* sensitivity, int well, LPCSTR file);
// "WellBox": the sensitivity's wells in a drop-down list, *chosen shown
// first; 1 with *chosen the well picked on OK, 0 after Cancel.
int ChooseTornadoWell(HWND hwndOwner, SENSITIVITY* sensitivity, int* chosen);
BOOL WELLDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
// The study windows' procedure: the window owns the snapshot block given in
// its MDICREATESTRUCT's lParam, and answers GM_GRAPHKIND with
// kStudyGraphBase + its STUDY_* kind + 1.
LRESULT STUDYWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The map into lines->y and lines->p on both sides of the axis: a map from
// y = 0 or above gains its mirror below (the field is symmetric in y), one
// that reaches below 0 already has both sides.
void MirrorStudyMap(const STUDYMAP& map, MAPLINES* lines);
// After MirrorStudyMap: the lines where the probability is `level`, in
// metres; their number.
int MapLevelLines(const STUDYMAP& map, double level, MAPLINES* lines);
// The levels the map draws its lines at: 0.05, 0.5 and 0.95.
constexpr int kMapLevels = 3;
extern const double MapLevels[kMapLevels];

// Paints a study window's snapshot in the report style (study_paint.cpp).
int PaintStudyGraph(HWND hwnd, const STUDYSNAPSHOT* snapshot);
