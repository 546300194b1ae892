// Writing a run's results: the data file for plotting, then the report. Both
// are written in full and checked before either replaces its output, so that
// a failed write leaves both outputs as they were opened: empty.

#include <cstdio>

#include "data.h"
#include "output.h"
#include "output_files.h"

int WriteOutputData() {
  std::printf("\n\n\tWriting output data file: %s", szDataFile);
  if (!BeginResults(outData)) return 0;
  WriteDataFile();
  if (!EndResults(outData)) return 0;

  std::printf("\n\tWriting output text file: %s", szTextFile);
  if (!BeginResults(outText)) return 0;
  WriteTextReport();
  if (!EndResults(outText)) return 0;

  OutputFile* const outs[] = {&outData, &outText};
  return PublishResults(outs, 2);
}
