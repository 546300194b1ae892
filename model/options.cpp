// The options --help and --version. Only a first argument is looked at, so
// a file may still be named --help in any other place, and any other first
// argument is the parameter file's name as ever.

#include "options.h"

#include <cstdio>
#include <cstring>

#ifndef KESTRUNE_VERSION
// Answers two informational options on standard output in place of a model run. main passes the
// first argument here before anything else; a return of 1 ends the process with the status set
// here, and 0 lets the run go ahead. The version text comes from the build when it defines the
// macro, and is "unknown" otherwise.
#define KESTRUNE_VERSION "unknown"
#endif

namespace {

// The exit statuses listed here restate what KestruneRun returns, so a change there needs the same
// change in this text.
const char kUsage[] =
    "Usage: kestrune [IN.PAR [OUT.DAT [OUT.TXT [WELLS.CSV [RECEPTORS.CSV]]]]]\n"
    "       kestrune --help\n"
    "       kestrune --version\n"
    "\n"
    "Kestrune, the Steady State Gaussian Plume Model: one run per invocation.\n"
    "\n"
    "  IN.PAR         the parameter file to read: a run title and 25 values\n"
    "  OUT.DAT        the result data file to write (for plotting)\n"
    "  OUT.TXT        the text report to write (for people)\n"
    "  WELLS.CSV      optional: receptor wells (columns x, y in m; well,\n"
    "                 observed in mg/L optional), whose modelled\n"
    "                 concentrations the report lists\n"
    "  RECEPTORS.CSV  optional: the receptors file, the model at the wells,\n"
    "                 with the header well,x,y,modelled,observed,ratio\n"
    "\n"
    "The first three names, when left off, are asked for at a prompt.\n"
    "\n"
    "Exit status:\n"
    "  0  the run wrote every output; also --help and --version\n"
    "  1  the run ended early; its outputs are as they were, or empty when\n"
    "     writing them failed:\n"
    "     - the parameter file or the wells file cannot be opened for read\n"
    "     - an output cannot be created or emptied: its folder is missing or\n"
    "       takes no new file, it is a folder, or it is write-protected\n"
    "     - an output is the parameter file, the wells file or another output\n"
    "     - the wells file has a fault (its message names the line)\n"
    "     - an output cannot be written in full (a full disk, for instance)\n"
    "     - a name typed at a prompt is longer than 255 characters\n"
    "  2  the run was refused and every output is left empty:\n"
    "     - the parameter checks refuse the set (the domain, the Schmidt\n"
    "       number, the porosity or the bulk water partition coefficient)\n"
    "     - the results cannot be computed from the set (a zero velocity,\n"
    "       dispersivity, width, infiltration rate or aquifer thickness, a\n"
    "       resolution of 1, a value out of range, and the like)\n"
    "\n"
    "See kestrune(1).\n";

}  // namespace

// The comparison is exact and case-sensitive: "--Help" or "-h" counts as a file name. *piStatus is
// written only when the return is 1.
int AnswerOption(const char* szArgument, int* piStatus) {
  if (std::strcmp(szArgument, "--help") == 0) {
    std::fputs(kUsage, stdout);
  } else if (std::strcmp(szArgument, "--version") == 0) {
    // The macro has to expand to a quoted string, as it is passed for %s.
    std::printf("kestrune %s\n", KESTRUNE_VERSION);
  } else {
    return 0;
  }
  *piStatus = std::fflush(stdout) == 0 ? 0 : 1;
  // Still 1 when the flush failed: the option was recognised, so no run may start, and the failure
  // shows only as status 1.
  return 1;
}
