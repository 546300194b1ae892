// Writing a run's results: the data file for plotting, then the report.

#include <cstdio>

#include "data.h"
#include "output.h"

int RowCount(double res) {
  int rows = 0;
  while (rows < res && rows < kMaxPoints) ++rows;
  return rows;
}

void WriteOutputData() {
  std::printf("\n\n\tWriting output data file: %s", szDataFile);
  WriteDataFile();
  std::printf("\n\tWriting output text file: %s", szTextFile);
  WriteTextReport();
}
