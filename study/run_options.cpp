// Reading the options of the studies under uncertainty.

#include "run_options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>

#include "csv_file.h"
#include "realizations.h"
#include "study.h"
#include "study_messages.h"

// Turns a command line into a RunOptions in two passes. ReadRunOptions first sorts the arguments
// into names and option texts, then ReadValue converts each text given and checks its range. The
// option's index ties the passes together: it selects the entry here, the bit in allowed, the slot
// in Given and the case in ReadValue, so this order must match the enum. Names and Given point
// into argv, which must outlive them.
const char* const OptionNames[kOptionCount] = {
    "--runs",    "--seed", "--standard", "--risk",
    "--threads", "--map",  "--ranges",   "--report"};

namespace {

// A whole number written in decimal digits alone, from least to most.
bool ReadWhole(const char* szText, std::uint64_t least, std::uint64_t most,
               std::uint64_t* value) {
  const char* end = szText + std::strlen(szText);
  if (szText == end || *szText < '0' || *szText > '9') return false;
  // Overflow shows in ec, and trailing text leaves ptr short of the end: 1e4 stops after the 1 and
  // is refused. A number out of range is still stored in *value.
  const std::from_chars_result r = std::from_chars(szText, end, *value);
  return r.ec == std::errc() && r.ptr == end && *value >= least &&
         *value <= most;
}

// A finite number, read whole.
bool ReadReal(const char* szText, double* value) {
  const char* end = szText + std::strlen(szText);
  const std::from_chars_result r = std::from_chars(szText, end, *value);
  // from_chars also reads inf and nan, hence the finiteness test.
  return szText != end && r.ec == std::errc() && r.ptr == end &&
         std::isfinite(*value);
}

// Reads option o's value text into options; 0 after the message when it is
// not a value the option takes.
int ReadValue(int o, const char* szText, RunOptions& options) {
  std::uint64_t whole = 0;
  const char* szTakes = nullptr;
  switch (o) {
    case kOptRuns:
      if (ReadWhole(szText, kLeastRuns, kMostRuns, &whole))
        options.runs = static_cast<long long>(whole);
      else
        szTakes = MSG_RUNS_VALUE;
      break;
    case kOptSeed:
      if (!ReadWhole(szText, 0, UINT64_MAX, &options.seed))
        szTakes = MSG_SEED_VALUE;
      break;
    case kOptThreads:
      if (ReadWhole(szText, 1, kMostThreads, &whole))
        options.threads = static_cast<int>(whole);
      else
        szTakes = MSG_THREADS_VALUE;
      break;
    case kOptStandard:
      if (!ReadReal(szText, &options.standard) || !(options.standard > 0))
        szTakes = MSG_STANDARD_VALUE;
      break;
    case kOptRisk:
      if (!ReadReal(szText, &options.risk) ||
          !(options.risk > 0 && options.risk < 1))
        szTakes = MSG_RISK_VALUE;
      break;
    // The map, ranges and report options stay as text in Given; any text passes here.
    default:
      break;
  }
  if (!szTakes) return 1;
  char szShown[kShownSize];
  std::printf(MSG_OPTION_VALUE, OptionNames[o], szTakes,
              ShortText(szText, szShown));
  return 0;
}

}  // namespace

int DefaultThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  // The library returns 0 when it cannot tell the number of cores.
  if (cores < 1) return 1;
  return cores > kMostThreads ? kMostThreads : static_cast<int>(cores);
}

int ReadRunOptions(int argc, char** argv, unsigned allowed, int mostNames,
                   const char* szUsage, RunOptions& options, int* status) {
  // Clearing Given to null is what lets the loop detect a repeated option.
  options = {};
  options.runs = kDefaultRuns;
  options.seed = kDefaultSeed;
  options.threads = DefaultThreads();
  *status = kStudyFault;
  // The form first, then the values, so that a wrong form gets the usage
  // line whatever the values.
  for (int i = 1; i < argc; ++i) {
    const char* szArgument = argv[i];
    int o = 0;
    while (o < kOptionCount && std::strcmp(szArgument, OptionNames[o]) != 0)
      ++o;
    if (o < kOptionCount) {
      if (!((allowed >> o) & 1) || options.Given[o] || i + 1 == argc) {
        UsageFault(szUsage);
        return 0;
      }
      // The next argument is taken whatever it looks like: in --runs --seed, the text --seed
      // becomes the value of --runs and fails in ReadValue.
      options.Given[o] = argv[++i];
      continue;
    }
    // mostNames must not exceed kMostNames, since nothing else bounds Names.
    if (std::strncmp(szArgument, "--", 2) == 0 ||
        options.nameCount == mostNames) {
      UsageFault(szUsage);
      return 0;
    }
    options.Names[options.nameCount++] = szArgument;
  }
  // Values are read in option order, stopping at the first fault: --threads 0 --runs 5 reports
  // only --runs.
  for (int o = 0; o < kOptionCount; ++o) {
    if (options.Given[o] && !ReadValue(o, options.Given[o], options)) return 0;
  }
  *status = kStudyDone;
  return 1;
}
