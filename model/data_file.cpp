// The result data file: the title, the table count, three table headers
// (highest column index, rows) and the X-transect, Y-transect and contour
// tables in "%.4E" form, every line ending in CR LF.

#include <cstdio>

#include "data.h"
#include "format.h"
#include "output.h"

namespace {

// A header carries the number of rows that follow, so that a fractional
// resolution (10.5 gives 11 rows) keeps the reader in step.
void PutHeader(FILE* file, const char* szColumns, int rows) {
  PutText(file, szColumns);
  PutText(file, "\t");
  PutNumber(file, "%g", rows);
  PutText(file, "\n");
}

// The coordinate and five values, each followed by one blank.
void PutSixColumnRow(FILE* file, double coordinate,
                     const double (&values)[kCurves][kMaxPoints], int row) {
  PutNumber(file, "%.4E", coordinate);
  PutText(file, " ");
  for (int k = 0; k < kCurves; ++k) {
    PutNumber(file, "%.4E", values[k][row]);
    PutText(file, " ");
  }
  PutText(file, "\n");
}

}  // namespace

void WriteDataFile() {
  const int xRows = RowCount(Xres);
  const int yRows = RowCount(Yres);

  PutText(fileData, szTitle);
  PutText(fileData, "\n");
  PutText(fileData, "3\n");
  PutHeader(fileData, "1", xRows);
  PutHeader(fileData, "5", yRows);
  PutHeader(fileData, "5", xRows);

  for (int i = 0; i < xRows; ++i) {
    PutNumber(fileData, "%.4E", ptX[i]);
    PutText(fileData, " ");
    PutNumber(fileData, "%.4E", XSec[i]);
    PutText(fileData, "\n");
  }
  for (int j = 0; j < yRows; ++j) PutSixColumnRow(fileData, ptY[j], YSec, j);
  for (int i = 0; i < xRows; ++i) PutSixColumnRow(fileData, ptX[i], Contour, i);
  PutText(fileData, "\n");
}
