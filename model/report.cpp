// The text report: the title, an echo of the input by site, contaminant and
// aquifer, the dispersion coefficients, and the three result tables in
// "%.2E" cells, every line ending in CR LF.

#include <cstdio>

#include "data.h"
#include "format.h"
#include "output.h"
#include "wells.h"

namespace {

// Writes the run's input values and computed tables to fileText in one pass, from top to bottom.
// The echo tables pair a label with the address of a global, so each value is looked up only while
// its line is being written, and the input and results must be in place before WriteTextReport
// starts. Small helpers build the tabbed lines, headings and cells, and all of them append to the
// same file, so the order of the calls is the layout of the report.
struct EchoLine {
  const char* szLabel;  // 55 characters, dot leaders, colon and blank
  const double* value;
};

const EchoLine SiteLines[] = {
    {"width of the facility or contaminated area (m).......: ", &Wf},
    {"area of the facility or contaminated area (m2).......: ", &Af},
    {"thickness of the contaminated zone (m)...............: ", &Lu},
    {"thickness of the vadose zone (m).....................: ", &Lv},
    {"net water infiltration rate at the facility (m/d)....: ", &If},
    {"net regional infiltration rate (m/d).................: ", &Ir},
    {"10-meter wind velocity (m/s).........................: ", &U10}};

const EchoLine ContaminantLines[] = {
    {"mass loading rate (g/m^2/d)..........................: ", &mL},
    {"effective 1-order decay coeff. for vadose zone (1/d).: ", &lamV},
    {"effective 1-order decay coeff. for aquifer (1/d).....: ", &lam},
    {"retardation factor (dimensionless)...................: ", &Ret},
    {"water phase bulk partition coeff. (dimensionless)....: ", &Bw},
    {"Henry's Law constant (dimensionless).................: ", &Kh},
    {"Schmidt number (dimensionless).......................: ", &Sch}};

// Dxx and Dyy are echoed among the inputs, but ResultsFinite checks them as computed results, so
// they must be set before this group is written.
const EchoLine AquiferLines[] = {
    {"groundwater seepage velocity in X direction (m/d)....: ", &Vx},
    {"longitudinal dispersivity (X direction) (m)..........: ", &aL},
    {"transverse dispersivity (Y direction) (m)............: ", &aT},
    {"dispersion coefficient in X direction (m^2/d)........: ", &Dxx},
    {"dispersion coefficient in Y direction (m^2/d)........: ", &Dyy},
    {"saturated thickness of the aquifer (m)...............: ", &baq},
    {"porosity of the aquifer (dimensionless)..............: ", &naq}};

void PutLine(const char* szText) {
  PutText(fileText, szText);
  PutText(fileText, "\n");
}

void PutTabbedLine(const char* szText) {
  PutText(fileText, "\t");
  PutLine(szText);
}

// The parameter type accepts arrays of exactly seven lines; adding a line to one group fails to
// compile until this bound changes or the other groups grow too.
void PutGroup(const char* szHeading, const EchoLine (&lines)[7]) {
  PutText(fileText, "\n");
  PutTabbedLine(szHeading);
  for (const EchoLine& line : lines) {
    PutText(fileText, "\t");
    PutText(fileText, line.szLabel);
    // %g keeps six significant digits: 0.12345678 is echoed as 0.123457, so the echo can be
    // coarser than the value the model used.
    PutNumber(fileText, "%g", *line.value);
    PutText(fileText, "\n");
  }
}

// A table heading: an empty line, two title lines, an empty line, two column
// lines and an empty line.
void PutTableHeading(const char* szTitle1, const char* szTitle2,
                     const char* szColumns1, const char* szColumns2) {
  PutText(fileText, "\n");
  PutTabbedLine(szTitle1);
  PutTabbedLine(szTitle2);
  PutText(fileText, "\n");
  PutTabbedLine(szColumns1);
  PutTabbedLine(szColumns2);
  PutText(fileText, "\n");
}

// The number isn't padded to a width, so a minus sign moves the rest of its row one place to the
// right.
void PutCell(double value) {
  PutNumber(fileText, "%.2E", value);
  PutText(fileText, " ");
}

// A tab, the coordinate and the five values, each a cell with its blank.
void PutSixCellRow(double coordinate,
                   const double (&values)[kCurves][kMaxPoints], int row) {
  PutText(fileText, "\t");
  PutCell(coordinate);
  // The curve is the first index and the row the second, so each curve becomes a column: row 2
  // prints values[0][2], then values[1][2], and so on.
  for (int k = 0; k < kCurves; ++k) PutCell(values[k][row]);
  PutText(fileText, "\n");
}

}  // namespace

void WriteTextReport() {
  // These counts bound every table loop below; ResultsFinite uses the same RowCount limits, so the
  // rows printed are the ones it checks.
  const int xRows = RowCount(Xres);
  const int yRows = RowCount(Yres);

  PutText(fileText, "\t");
  PutText(fileText, szTitle);
  PutText(fileText, "\n\n");
  PutText(fileText, "\t\tInput data:\n");

  PutGroup("SITE CHARACTERISTICS:", SiteLines);
  PutGroup("CONTAMINANT CHARACTERISTICS:", ContaminantLines);
  PutGroup("AQUIFER CHARACTERISTICS:", AquiferLines);

  // Written out here because PutTableHeading always puts two title lines and two column lines, and
  // this table has one of each.
  PutText(fileText, "\n");
  PutTabbedLine("Concentration profile along X axis:");
  PutText(fileText, "\n");
  PutTabbedLine("    X    Conc (mg/L)");
  PutText(fileText, "\n");
  for (int i = 0; i < xRows; ++i) {
    PutText(fileText, "\t");
    PutNumber(fileText, "%.2E", ptX[i]);
    PutText(fileText, " ");
    // Not PutCell, which would leave a blank at the end of the line.
    PutNumber(fileText, "%.2E", XSec[i]);
    PutText(fileText, "\n");
  }

  PutTableHeading(
      "Concentration profiles parallel to Y axis:",
      "Profiles are at 0.0, 0.25, 0.5, 0.75, and 1.0 times max X",
      "    X     --- Concentration (mg/L) at these values of Y ---",
      "          0.00 Xmax 0.25 Xmax 0.50 Xmax 0.75 Xmax 1.00 Xmax ");
  for (int j = 0; j < yRows; ++j) PutSixCellRow(ptY[j], YSec, j);

  PutTableHeading(
      "Concentration contours over X-Y plane:",
      "Profiles are at 0.1, 0.3, 0.5, 0.7, and 0.9 times max conc.",
      "    X      Y position (m) at these values of concentration ",
      "           0.1 Cmax  0.3 Cmax  0.5 Cmax  0.7 Cmax  0.9 Cmax");
  // Contour is stored by X row, so this table runs to xRows, while the YSec table above runs to
  // yRows.
  for (int i = 0; i < xRows; ++i) PutSixCellRow(ptX[i], Contour, i);

  // A null szWellsFile leaves the wells section out; the closing empty line is written either way.
  if (szWellsFile) WriteWellsReport();
  PutText(fileText, "\n");
}
