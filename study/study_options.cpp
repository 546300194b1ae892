// The options --help and --version, as the model answers its own.

#include "study_options.h"

#include <cstdio>
#include <cstring>

#ifndef KESTRUNE_VERSION
// Stands in when the build defines no KESTRUNE_VERSION, and --version then prints "kestrune-study
// unknown". A build that does define it must give a quoted string, because the macro is passed to
// printf for a %s.
#define KESTRUNE_VERSION "unknown"
#endif

namespace {

// Answers --help with the usage text held here and --version with the program's name and
// KESTRUNE_VERSION, both on standard output. AnswerStudyOption compares its argument with the two
// names, prints, flushes, and hands back two separate results: whether the argument was an option,
// and the exit status. The text is fixed, so the defaults and limits in it, such as 10 to 10000000
// runs, don't follow the code that applies them and must be edited along with it. Adjacent
// literals join into one string, so a printed line ends only where a \n is written.
const char kUsage[] =
    "Usage: kestrune-study fit IN.PAR WELLS.CSV RANGES.CSV OUT.PAR "
    "[REPORT.TXT]\n"
    "                          [--csv FIT.CSV]\n"
    "       kestrune-study sensitivity IN.PAR WELLS.CSV RANGES.CSV OUT.CSV\n"
    "       kestrune-study check IN.PAR WELLS.CSV [OUT.CSV]\n"
    "       kestrune-study uncertainty IN.PAR WELLS.CSV RANGES.CSV OUT.CSV\n"
    "                          [--runs N] [--seed S] [--standard C]\n"
    "                          [--map MAP.CSV] [--threads T] [--report FILE]\n"
    "       kestrune-study target IN.PAR WELLS.CSV --standard C [OUT.CSV]\n"
    "                          [--ranges RANGES.CSV --risk P [--runs N]\n"
    "                          [--seed S] [--threads T]] [--report FILE]\n"
    "       kestrune-study --help\n"
    "       kestrune-study --version\n"
    "\n"
    "Studies of a site on the Kestrune model's own arithmetic: a well's\n"
    "concentration in a study is the value kestrune writes for the same\n"
    "parameters.\n"
    "\n"
    "  fit          searches the parameters of RANGES.CSV within their bounds\n"
    "               for the least sum of squared log10(modelled / observed)\n"
    "               at the wells; writes OUT.PAR (the input with the fitted\n"
    "               values), the report to standard output and REPORT.TXT, "
    "and\n"
    "               FIT.CSV: parameter,start,fitted,low,high,ci_low,ci_high,\n"
    "               at_bound\n"
    "  sensitivity  each well's concentration with each parameter of\n"
    "               RANGES.CSV at its low and at its high, the others as in\n"
    "               IN.PAR: well,parameter,low,high,c_low,c_base,c_high, the\n"
    "               rows of a well ordered by |log10(c_high / c_low)|\n"
    "  check        the closed form beside the exact solution of the plume's\n"
    "               equation at each well, to OUT.CSV or standard output:\n"
    "               well,x,y,closed_form,exact,relative_difference\n"
    "  uncertainty  N realizations (--runs, default 10000, 10 to 10000000) of\n"
    "               the parameters of RANGES.CSV by Latin hypercube sampling\n"
    "               (--seed, default 1; the same seed and N give the same\n"
    "               results on any number of threads, --threads, default\n"
    "               every core); at each well the mean, the 5th, 50th and\n"
    "               95th percentiles of the concentration, and the fraction\n"
    "               of realizations above the standard C (mg/L) with its 95%\n"
    "               Wilson interval: OUT.CSV, well,x,y,observed,mean,p05,p50,\n"
    "               p95,p_exceed,p_exceed_low,p_exceed_high; the same at each\n"
    "               point of the grid: MAP.CSV, x,y,p05,p50,p95,p_exceed; the\n"
    "               report, to standard output and FILE, orders the ranged\n"
    "               parameters at each well by their rank correlation with\n"
    "               its concentration\n"
    "  target       the loading rate mL at which each well reaches the\n"
    "               standard C, mL x C / modelled: OUT.CSV, well,x,y,\n"
    "               modelled,standard,allowable_mL; the report names the well\n"
    "               that binds and where on the axis the concentration falls\n"
    "               to C. With --ranges and --risk P, also the loading at\n"
    "               which no well exceeds C with a probability above P, from\n"
    "               the (1 - P) percentile of each well's concentration over\n"
    "               the realizations (OUT.CSV adds c_risk,allowable_mL_risk)\n"
    "\n"
    "  IN.PAR       a parameter file, read as kestrune reads it\n"
    "  WELLS.CSV    the wells file, read as kestrune reads it (columns x, y;\n"
    "               well, observed)\n"
    "  RANGES.CSV   the ranges file: columns parameter (Wf ... naq), low,\n"
    "               high; distribution (uniform, log-uniform, triangular,\n"
    "               normal, lognormal) and mode optional\n"
    "\n"
    "Exit status:\n"
    "  0  the study wrote every output; also --help and --version\n"
    "  1  a file or format fault, or a wrong command line: nothing is\n"
    "     touched (an output that could not be written in full is left as\n"
    "     it was)\n"
    "  2  the study was refused and nothing is touched: the model refuses\n"
    "     the parameter file or a range at its low or high, or a fit has no\n"
    "     well observed above zero or more parameters than wells observed\n"
    "     (fit); the model refuses or cannot compute every realization, a\n"
    "     normal range holds no value above zero, or there is not memory\n"
    "     enough for the runs asked (uncertainty, target); the loading rate\n"
    "     mL is not above zero (target)\n"
    "\n"
    "See kestrune-study(1).\n";

}  // namespace

// The match is exact and case-sensitive, so "--Help" or "--help=fit" is not taken for an option.
// szArgument goes straight to strcmp and must not be null; a caller has to check that an argument
// exists first.
int AnswerStudyOption(const char* szArgument, int* piStatus) {
  if (std::strcmp(szArgument, "--help") == 0) {
    // The text goes out through fputs because it holds bare percent signs, as in "its 95%", which
    // printf would read as conversions. fputs adds no newline, so the text brings its own last
    // one.
    std::fputs(kUsage, stdout);
  } else if (std::strcmp(szArgument, "--version") == 0) {
    // The version is an argument and not part of the format, so a percent sign in it would print
    // as it stands.
    std::printf("kestrune-study %s\n", KESTRUNE_VERSION);
  } else {
    // Leaves before the flush with nothing printed and *piStatus untouched, so the caller may read
    // the status only after a return of 1. A subcommand such as "fit" takes this way.
    return 0;
  }
  *piStatus = std::fflush(stdout) == 0 ? 0 : 1;
  // Still 1 when the flush failed: the option was recognized, and the failure travels in *piStatus
  // alone. With standard output on a full disk, a failed flush gives a return of 1 and a status of
  // 1, which the usage text lists for a file fault.
  return 1;
}
