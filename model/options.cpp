// The options --help and --version. Only a first argument is looked at, so
// a file may still be named --help in any other place, and any other first
// argument is the parameter file's name as ever.

#include "options.h"

#include <cstdio>
#include <cstring>

#ifndef KESTRUNE_VERSION
#define KESTRUNE_VERSION "unknown"
#endif

namespace {

const char kUsage[] =
    "Usage: kestrune [IN.PAR [OUT.DAT [OUT.TXT [WELLS.CSV [RESULTS.CSV]]]]]\n"
    "       kestrune --help\n"
    "       kestrune --version\n"
    "\n"
    "Kestrune, the Steady State Gaussian Plume Model: one run per invocation.\n"
    "\n"
    "  IN.PAR       the parameter file to read: a run title and 25 values\n"
    "  OUT.DAT      the result data file to write (for plotting)\n"
    "  OUT.TXT      the text report to write (for people)\n"
    "  WELLS.CSV    optional: receptor wells (columns x, y in m; well, "
    "observed\n"
    "               in mg/L optional), whose modelled concentrations the "
    "report\n"
    "               lists\n"
    "  RESULTS.CSV  optional: the wells' results, with the header\n"
    "               well,x,y,modelled,observed,ratio\n"
    "\n"
    "The first three names, when left off, are asked for at a prompt.\n"
    "\n"
    "Exit status: 0 when the run ended normally, also when the parameter set\n"
    "is refused (both outputs are then left empty); 1 when it ended early: a\n"
    "file cannot be opened, an output is the parameter file or the other\n"
    "output, a result file cannot be written, or a name typed at a prompt is\n"
    "longer than 255 characters.\n"
    "\n"
    "See kestrune(1).\n";

}  // namespace

int AnswerOption(const char* szArgument, int* piStatus) {
  if (std::strcmp(szArgument, "--help") == 0) {
    std::fputs(kUsage, stdout);
  } else if (std::strcmp(szArgument, "--version") == 0) {
    std::printf("kestrune %s\n", KESTRUNE_VERSION);
  } else {
    return 0;
  }
  *piStatus = std::fflush(stdout) == 0 ? 0 : 1;
  return 1;
}
