// Kestrune's data set: the globals every stage of a run reads or fills, and
// the routines of the run sequence. The definitions, with meaning and unit,
// are in kestrune.cpp.
#pragma once

#include <cstdio>

// Grid and result arrays hold at most this many points per axis.
constexpr int kMaxPoints = 100;
// Number of Y transects and of contour levels.
constexpr int kCurves = 5;
// Characters of the run title kept from the parameter file's first line.
constexpr int kTitleChars = 129;
// Room for the run title in UTF-8: 129 characters of up to four bytes and
// the terminator.
constexpr int kTitleSize = kTitleChars * 4 + 1;
// Room for a file name typed at a prompt: 255 characters and the terminator.
constexpr int kNameSize = 256;
// Number of model parameters in a parameter file.
constexpr int kParamCount = 25;

// The 25 parameters, in parameter-file order.
extern double Xmin, Xmax, Xres, Ymin, Ymax, Yres;
extern double Wf, Af, U10, If, Lv, Lu, lamV, mL, Bw, Kh, Sch;
extern double Vx, aL, aT, Ret, lam, Ir, baq, naq;

// Derived quantities.
extern double Dxx, Dyy, Kg;

// Grid and results.
extern double ptX[kMaxPoints];
extern double ptY[kMaxPoints];
extern double XSec[kMaxPoints];
extern double YSec[kCurves][kMaxPoints];
extern double Contour[kCurves][kMaxPoints];
// Number of rows a table of resolution res has: the counts 0, 1, 2, ...
// below res, at most kMaxPoints.
int RowCount(double res);

// Constant tables.
extern const double Yrel[kCurves];
extern const double Crel[kCurves];

// Title, names and streams.
extern char szTitle[kTitleSize];
extern const char* szInputFile;
extern const char* szDataFile;
extern const char* szTextFile;
extern char szInputTemp[kNameSize];
extern char szDataTemp[kNameSize];
extern char szTextTemp[kNameSize];
extern FILE* fileInput;
extern FILE* fileData;
extern FILE* fileText;

// The parameters in file order, with the names used in messages.
struct ParamSlot {
  double* value;
  const char* name;
};
extern const ParamSlot ParamTable[kParamCount];

// The run sequence: one whole run, as the program's entry performs it.
// Returns the exit status: 0 for a run that wrote its outputs, 2 for one
// refused by the checks or whose results cannot be computed, 1 for one that
// ended early: a file that cannot be opened, outputs that clash with the
// input or with each other, a faulty wells file, or an output that could
// not be written. Only the program's entry ends the process.
int KestruneRun(int argc, char** argv);

// Fixes the names, opens the input, reads the wells and creates the outputs.
// Returns 0 after the message of the first that fails; what it opened is
// then closed by CloseFiles.
int OpenFiles(int iCount, char** arguments);  // driver.cpp
void ReadInputData();                         // read_params.cpp
int CheckData();                              // validate.cpp
void Calculations();                          // calculations.cpp
// The run's parameters as the model's arithmetic takes them (plume.h).
struct PlumeParams RunParams();  // calculations.cpp
int CheckResults();              // result_check.cpp
int WriteOutputData();           // output.cpp
int CloseFiles();                // driver.cpp
