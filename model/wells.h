// The wells file: receptors at which the model gives its concentration,
// beside what was measured there. A CSV file with a header row naming the
// columns x and y (metres, in the model's frame) and, optionally, well (a
// name) and observed (mg/L); other columns are ignored.
#pragma once

#include <cstddef>
#include <cstdio>

#include "csv_file.h"
#include "plume.h"

// At most this many wells in one file.
constexpr int kMaxWells = 10000;
// Longest line of a wells file, its line end not counted.
constexpr int kWellLineLength = kCsvLineLength;
// Largest wells file read, in bytes.
constexpr long long kMaxWellsFileBytes = kMaxCsvFileBytes;
// Room for a well's name: 127 bytes and the terminator.
constexpr int kWellNameSize = 128;
// Room for an observed concentration as written: 63 bytes and the terminator.
constexpr int kObservedSize = 64;

// What the observed cell holds.
enum ObservedKind {
  kObservedNone = 0,   // empty: a receptor without a measurement
  kObservedValue = 1,  // a measured concentration, at least 0
  kObservedBelow = 2   // a non-detect: below the limit in observed
};

// A well's texts live in WellText, one after another, so that ten thousand
// wells with short names take little memory.
struct Well {
  const char* szName;      // UTF-8, blanks around it dropped, tabs blanks
  const char* szObserved;  // as written, a decimal comma as a point
  double x;                // m along the flow from the source
  double y;                // m across the flow
  double observed;         // the concentration or the limit (mg/L)
  int observedKind;        // an ObservedKind
  int line;                // line of the wells file
  double modelled;         // the model's concentration (mg/L)
  int bModelled;           // 1 when modelled exists
};

extern Well Wells[kMaxWells];
extern int WellCount;
extern char WellText[kMaxWells * (kWellNameSize + kObservedSize)];

// The wells file and the receptors file named on the command line, or null.
extern const char* szWellsFile;
extern const char* szReceptorsFile;
extern FILE* fileReceptors;

// Reads and checks the wells file at szPath (szName matched ignoring case)
// into Wells and WellCount, its text as UTF-8 or, when it is not valid
// UTF-8, as Windows-1252, converted: then it prints " (read as
// Windows-1252)", which completes the stage line the caller printed. On any
// fault prints one message naming the file (szName), the line and the
// column and returns 0; a file that cannot be opened gets the open message.
// Returns 1 when every row was read.
int ReadWellsFile(const char* szName, const char* szPath);

// The same on a file's bytes held in memory; szName is used in messages.
int ReadWellsText(const char* szName, const unsigned char* data,
                  std::size_t size);

// The ratio modelled / observed of a well: 1 and the ratio in *ratio when
// both exist, the observed concentration is above zero and the ratio is a
// finite number; else 0.
int WellRatio(const Well& well, double* ratio);

// The fit of the model to wells as the report gives it: over the wells
// measured above zero (an observed value, not a non-detect, above 0) whose
// modelled concentration is above zero too (report_wells.cpp).
struct WellsFit {
  int measured;       // wells measured above zero
  int count;          // of them, those in the fit
  int notReached;     // measured, and no modelled concentration above zero
  int contradicting;  // non-detects with a modelled value above the limit
  int upstream;       // wells with X below 0
  double mean;        // geometric mean of modelled / observed (count > 0)
  double rms;         // root mean square of log10(modelled / observed)
};
WellsFit FitToWells(const Well* wells, int count);

// The report's wells section for the count wells at wells, into file's
// text (format.h): the heading naming the wells file szWellsName, a row per
// well, and the fit with its warnings (report_wells.cpp).
void WriteWellsSection(FILE* file, const char* szWellsName, const Well* wells,
                       int count);

// Room for a well's name as a CSV cell: every byte of the name doubled,
// two quotes and the terminator.
constexpr int kNameCellSize = 2 * kWellNameSize + 3;

// A well's name as the receptors file writes it: as it is, or quoted when
// it holds a comma or a quote, its quotes doubled; into szCell
// (kNameCellSize bytes). Returns its length (receptors_file.cpp).
int NameCell(const char* szName, char* szCell);

// A well's name as the report shows it: a well without a name is known by
// its line in the wells file, written into szLine (kLineNameSize bytes).
constexpr int kLineNameSize = 24;
const char* ShownName(const Well& well, char* szLine);

// Sets every well's modelled concentration for p with source s, where it
// has one (calculations.cpp).
void ComputeWells(const PlumeParams& p, const PlumeSource& s);

void WriteWellsReport();    // report_wells.cpp: the report's wells section
void WriteReceptorsFile();  // receptors_file.cpp: the receptors file
