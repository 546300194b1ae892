// Writing a run's results: the data file for plotting, the report, and the
// results file when one is named. All are written in full and checked before
// any replaces its output, so that a failed write leaves every output as it
// was opened: empty.

#include <cstdio>

#include "data.h"
#include "output.h"
#include "output_files.h"
#include "wells.h"

int WriteOutputData() {
  std::printf("\n\n\tWriting output data file: %s", szDataFile);
  if (!BeginResults(outData)) return 0;
  WriteDataFile();
  if (!EndResults(outData)) return 0;

  std::printf("\n\tWriting output text file: %s", szTextFile);
  if (!BeginResults(outText)) return 0;
  WriteTextReport();
  if (!EndResults(outText)) return 0;

  if (szResultsFile) {
    std::printf("\n\tWriting results file: %s", szResultsFile);
    if (!BeginResults(outResults)) return 0;
    WriteResultsFile();
    if (!EndResults(outResults)) return 0;
  }

  OutputFile* const outs[] = {&outData, &outText, &outResults};
  return PublishResults(outs, szResultsFile ? 3 : 2);
}
