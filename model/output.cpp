// Writing a run's results: the data file for plotting, the report, and the
// receptors file when one is named. All are written in full and checked before
// any replaces its output, so that a failed write leaves every output as it
// was opened: empty.

#include <cstdio>

#include "data.h"
#include "messages.h"
#include "output.h"
#include "output_files.h"
#include "wells.h"

int WriteOutputData() {
  std::printf(MSG_WRITING_DATA, szDataFile);
  if (!BeginResults(outData)) return 0;
  WriteDataFile();
  if (!EndResults(outData)) return 0;

  std::printf(MSG_WRITING_TEXT, szTextFile);
  if (!BeginResults(outText)) return 0;
  WriteTextReport();
  if (!EndResults(outText)) return 0;

  if (szReceptorsFile) {
    std::printf(MSG_WRITING_RECEPTORS, szReceptorsFile);
    if (!BeginResults(outReceptors)) return 0;
    WriteReceptorsFile();
    if (!EndResults(outReceptors)) return 0;
  }

  OutputFile* const outs[] = {&outData, &outText, &outReceptors};
  return PublishResults(outs, szReceptorsFile ? 3 : 2);
}
