// The ranges file, NAME.ranges.csv beside the parameter file: what the user
// is unsure of. A CSV file read by the rules of the wells file
// (model/csv_file.h), one parameter per row: the columns parameter, low and
// high are required, distribution (default uniform) and mode optional.
#pragma once

#include <cstddef>

#include "data.h"
#include "plume.h"

// The first parameter a study may vary, in parameter-file order (Wf): the
// six before it set the grid.
constexpr int kFirstRanged = 6;
// Most ranges in one file: each parameter from Wf to naq once.
constexpr int kMaxRanges = kParamCount - kFirstRanged;

enum Distribution {
  kUniform = 0,
  kLogUniform = 1,  // low > 0
  kTriangular = 2,  // low <= mode <= high
  kNormal = 3,      // low and high the 2.5th and 97.5th percentiles
  kLognormal = 4,   // as normal, of the logarithm; low > 0
  kDistributionCount = 5
};

// The distributions' names as the file writes them.
extern const char* const DistributionNames[kDistributionCount];

struct Range {
  int param;         // index in parameter-file order, kFirstRanged or later
  int distribution;  // a Distribution
  double low;
  double high;  // above low
  double mode;  // triangular only
  int line;     // of the ranges file
};

extern Range Ranges[kMaxRanges];
extern int RangeCount;

// Reads and checks the ranges file at szPath (szName in messages) into
// Ranges and RangeCount, as ReadWellsFile reads a wells file: on any fault
// one message naming the file, the line and the column, and 0.
int ReadRangesFile(const char* szName, const char* szPath);

// The same on a file's bytes held in memory.
int ReadRangesText(const char* szName, const unsigned char* data,
                   std::size_t size);

// Whether the range is searched in log space (log-uniform, lognormal).
bool LogScaled(const Range& range);

// The value of the range's parameter in p.
double& RangedValue(PlumeParams& p, const Range& range);

// Refuses a range at whose low or high, the other parameters as in base,
// the model would refuse the run: prints the range, the bound and the
// model's message, and returns 0 (szName names the ranges file).
int CheckRanges(const char* szName, const PlumeParams& base);
