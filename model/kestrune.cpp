// Kestrune: Steady State Gaussian Plume Model.
//
// One run per invocation: take the three file names, open the files, read the
// run title and 25 parameters, check them, compute the plume on the grid and
// write the result data file and the text report.
//
// This file holds the program's whole data set and its run sequence. All
// state is file-scope globals, zero at start apart from the constant tables.

#include <cstdio>

#include "data.h"
#include "messages.h"
#include "options.h"

// ---- Parameters, in parameter-file order -------------------------------

double Xmin;  // X minimum point of the output grid (m)
double Xmax;  // X maximum point of the output grid (m)
double Xres;  // X resolution: number of grid points along X (count)
double Ymin;  // Y minimum point of the output grid (m)
double Ymax;  // Y maximum point of the output grid (m)
double Yres;  // Y resolution: number of grid points along Y (count)
double Wf;    // width of the facility or contaminated area, across X (m)
double Af;    // area of the facility or contaminated area (m^2)
double U10;   // 10-meter wind velocity (m/s)
double If;    // net water infiltration rate at the facility (m/d)
double Lv;    // thickness of the vadose zone (m)
double Lu;    // thickness of the contaminated zone (m)
double lamV;  // effective first-order decay coefficient, vadose zone (1/d)
double mL;    // mass loading rate (g/m^2/d)
double Bw;    // water phase bulk partition coefficient (dimensionless)
double Kh;    // Henry's Law constant (dimensionless)
double Sch;   // Schmidt number (dimensionless)
double Vx;    // groundwater seepage velocity in the X direction (m/d)
double aL;    // longitudinal dispersivity, X direction (m)
double aT;    // transverse dispersivity, Y direction (m)
double Ret;   // retardation factor (dimensionless)
double lam;   // effective first-order decay coefficient, aquifer (1/d)
double Ir;    // net regional infiltration rate (m/d)
double baq;   // saturated thickness of the aquifer (m)
double naq;   // porosity of the aquifer (dimensionless)

// ---- Derived quantities --------------------------------------------------

double Dxx;  // dispersion coefficient in X, aL x Vx (m^2/d)
double Dyy;  // dispersion coefficient in Y, aT x Vx (m^2/d)
double Kg;   // volatilisation mass-transfer coefficient (m/d)

// ---- Grid and results (concentrations in mg/L) ---------------------------

double ptX[kMaxPoints];               // X coordinates of the grid (m)
double ptY[kMaxPoints];               // Y coordinates of the grid (m)
double XSec[kMaxPoints];              // concentration on the X axis at ptX
double YSec[kCurves][kMaxPoints];     // [k][j]: concentration at ptY[j] on
                                      // the transect at X = Yrel[k] x Xmax
double Contour[kCurves][kMaxPoints];  // [k][i]: Y distance (m) of the level
                                      // Crel[k] x Co at ptX[i], 0 if absent

// Rows of a table on a grid axis of resolution res.
int RowCount(double res) {
  int rows = 0;
  while (rows < res && rows < kMaxPoints) ++rows;
  return rows;
}

// ---- Constant tables -----------------------------------------------------

// Positions of the five Y transects as fractions of Xmax.
const double Yrel[kCurves] = {0.0, 0.25, 0.5, 0.75, 1.0};
// The five contour levels as fractions of the source concentration.
const double Crel[kCurves] = {0.1, 0.3, 0.5, 0.7, 0.9};

// ---- Title, names and streams --------------------------------------------

char szTitle[kTitleSize];     // run title, at most 129 characters
const char* szInputFile;      // parameter file name in use
const char* szDataFile;       // result data file name in use
const char* szTextFile;       // text report name in use
char szInputTemp[kNameSize];  // parameter file name typed at its prompt
char szDataTemp[kNameSize];   // data file name typed at its prompt
char szTextTemp[kNameSize];   // report name typed at its prompt
FILE* fileInput;              // the parameter file, read
FILE* fileData;               // the result data file, written
FILE* fileText;               // the text report, written

const ParamSlot ParamTable[kParamCount] = {
    {&Xmin, "Xmin"}, {&Xmax, "Xmax"}, {&Xres, "Xres"}, {&Ymin, "Ymin"},
    {&Ymax, "Ymax"}, {&Yres, "Yres"}, {&Wf, "Wf"},     {&Af, "Af"},
    {&U10, "U10"},   {&If, "If"},     {&Lv, "Lv"},     {&Lu, "Lu"},
    {&lamV, "lamV"}, {&mL, "mL"},     {&Bw, "Bw"},     {&Kh, "Kh"},
    {&Sch, "Sch"},   {&Vx, "Vx"},     {&aL, "aL"},     {&aT, "aT"},
    {&Ret, "Ret"},   {&lam, "lam"},   {&Ir, "Ir"},     {&baq, "baq"},
    {&naq, "naq"}};

int KestruneRun(int argc, char** argv) {
  if (!OpenFiles(argc, argv)) {
    CloseFiles();
    std::fflush(stdout);
    return 1;
  }
  ReadInputData();
  int bWritten = 1;
  int bRefused = 1;
  if (CheckData()) {
    Calculations();
    // A set that passes the checks can still leave a result undefined; then
    // nothing is written and both files stay empty, as for a refused set.
    if (CheckResults()) {
      bRefused = 0;
      bWritten = WriteOutputData();
    }
  }
  // Closing reports its own failures; a failed write has been reported.
  if (!CloseFiles() || !bWritten) {
    std::fflush(stdout);
    return 1;
  }
  // A refused run ends as a normal one does on the console; its status
  // tells a script that the outputs were left empty.
  std::printf(MSG_EXITING);
  std::fflush(stdout);
  return bRefused ? 2 : 0;
}
