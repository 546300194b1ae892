// The command line of the studies under uncertainty (uncertainty, target):
// file names in order, and options with a value, each at most once and
// anywhere after the subcommand.
#pragma once

#include <cstdint>

// The options, in the order of OptionNames.
enum {
  kOptRuns,
  kOptSeed,
  kOptStandard,
  kOptRisk,
  kOptThreads,
  kOptMap,
  kOptRanges,
  kOptReport,
  kOptionCount
};
extern const char* const OptionNames[kOptionCount];  // "--runs", ...

// Most file names a study under uncertainty takes without an option.
constexpr int kMostNames = 4;

struct RunOptions {
  const char* Names[kMostNames];
  int nameCount;
  const char* Given[kOptionCount];  // each option's text, null when not given
  long long runs;                   // the values read, or the defaults
  std::uint64_t seed;
  double standard;
  double risk;
  int threads;
};

// Reads the command line argv[1 ... argc) of a study that takes the
// options whose bits are set in allowed and at most mostNames names. Returns
// 1, or 0 with *status set after the message: the usage line szUsage for an
// option not taken, one given twice or without its value, or too many
// names; a message naming the option and what it takes for a value that is
// not one. Both are faults of the command line (status 1).
int ReadRunOptions(int argc, char** argv, unsigned allowed, int mostNames,
                   const char* szUsage, RunOptions& options, int* status);

// The threads a study uses when --threads is not given: every core.
int DefaultThreads();
