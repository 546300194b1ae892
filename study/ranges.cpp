// Reading the ranges file and checking its ranges against the model.

#include "ranges.h"

#include <cstdio>

#include "checks.h"
#include "csv_file.h"
#include "messages.h"
#include "study_messages.h"
#include "value_text.h"

// Turns the ranges file into the list Ranges, which the fit then searches, and checks that list
// against the model. A read from memory or from disk goes through the one shared reader and
// ReadRanges, which empties the list and hands the header and row callbacks to the CSV code. A row
// joins the list only after its parameter, bounds, distribution and mode have all passed, in that
// order, since later checks use the earlier values. CheckRanges works on the list as read, so it
// has to follow a successful read.
Range Ranges[kMaxRanges];
int RangeCount;

// Indexed by the distribution constants: ReadDistribution stores the position of the matching
// name, which LogScaled and ReadMode compare with those constants, so the two orders must agree.
const char* const DistributionNames[kDistributionCount] = {
    "uniform", "log-uniform", "triangular", "normal", "lognormal"};

namespace {

// The columns the study reads, in the order of CsvReader's Column.
enum { kColParameter, kColLow, kColHigh, kColDistribution, kColMode };
const char* const kRangesColumns[] = {"parameter", "low", "high",
                                      "distribution", "mode"};
const CsvFormat kRangesFormat = {MSG_RANGES_FAULT, kRangesColumns, 5};

// The reader of the ranges file. Large: it lives here, not on a stack.
CsvReader reader;

// A required number.
int ReadValue(CsvReader& r, int column, double& value) {
  // The callers test for 0, so a fault's result is passed straight on; an empty cell is refused
  // here because a bound or a mode has no default.
  const char* text = CsvCell(r, column);
  if (!*text) return CsvFault(r, column, MSG_WELLS_CELL_EMPTY);
  const int result = CsvReadNumber(r, text, value);
  if (result == kNumberBad)
    return CsvCellFault(r, column, text, MSG_WELLS_NOT_A_NUMBER);
  if (result == kNumberRange)
    return CsvCellFault(r, column, text, MSG_WELLS_OUT_OF_RANGE);
  return 1;
}

// The parameter cell: a model variable from Wf on, named once.
int ReadParameter(CsvReader& r, Range& range) {
  const int column = r.Column[kColParameter];
  const char* text = CsvCell(r, column);
  if (!*text) return CsvFault(r, column, MSG_WELLS_CELL_EMPTY);
  int param = -1;
  for (int i = 0; i < kParamCount; ++i)
    if (SameName(text, ParamTable[i].name)) param = i;
  if (param < 0) return CsvCellFault(r, column, text, MSG_RANGES_UNKNOWN);
  if (param < kFirstRanged)
    return CsvCellFault(r, column, text, MSG_RANGES_GRID);
  // Compares with the rows accepted so far. Refusing repeats also keeps RangeCount within
  // kParamCount - kFirstRanged, the room Ranges needs, as ReadRow appends without a test of its
  // own.
  for (int k = 0; k < RangeCount; ++k)
    if (Ranges[k].param == param)
      return CsvCellFault(r, column, text, MSG_RANGES_TWICE);
  range.param = param;
  return 1;
}

// The distribution cell: empty for uniform, or a name in any case.
int ReadDistribution(CsvReader& r, Range& range) {
  const int column = r.Column[kColDistribution];
  const char* text = CsvCell(r, column);
  range.distribution = kUniform;
  if (!*text) return 1;
  for (int d = 0; d < kDistributionCount; ++d) {
    if (SameName(text, DistributionNames[d])) {
      range.distribution = d;
      return 1;
    }
  }
  return CsvCellFault(r, column, text, MSG_RANGES_DISTRIBUTION);
}

// The mode cell: a number from low to high for a triangular range, empty
// for any other.
int ReadMode(CsvReader& r, Range& range) {
  // Needs the bounds and the distribution already in range. The ends count as inside: with low 1
  // and high 5, modes 1 and 5 pass and 6 is refused.
  const int column = r.Column[kColMode];
  const char* text = CsvCell(r, column);
  range.mode = 0.0;
  if (range.distribution != kTriangular) {
    if (!*text) return 1;
    return CsvFault(r, column, MSG_RANGES_MODE_UNUSED,
                    DistributionNames[range.distribution]);
  }
  if (column < 0) return CsvFault(r, -1, MSG_RANGES_NO_MODE);
  if (!ReadValue(r, column, range.mode)) return 0;
  if (!(range.mode >= range.low && range.mode <= range.high))
    return CsvCellFault(r, column, text, MSG_RANGES_MODE_OUTSIDE);
  return 1;
}

// Only three columns are required. A file without a mode column is refused only when a row turns
// out triangular.
int ReadHeader(CsvReader& r) {
  if (r.Column[kColParameter] < 0)
    return CsvFault(r, -1, MSG_RANGES_NO_PARAMETER);
  if (r.Column[kColLow] < 0) return CsvFault(r, -1, MSG_RANGES_NO_LOW);
  if (r.Column[kColHigh] < 0) return CsvFault(r, -1, MSG_RANGES_NO_HIGH);
  return 1;
}

int ReadRow(CsvReader& r) {
  Range range = {};
  range.line = r.lineNumber;
  if (!ReadParameter(r, range) || !ReadValue(r, r.Column[kColLow], range.low) ||
      !ReadValue(r, r.Column[kColHigh], range.high))
    return 0;
  // Written as a negation so that a NaN would fail too; equal bounds, such as 5 and 5, are
  // refused.
  if (!(range.high > range.low))
    return CsvCellFault(r, r.Column[kColHigh], CsvCell(r, r.Column[kColHigh]),
                        MSG_RANGES_NOT_ABOVE_LOW);
  if (!ReadDistribution(r, range)) return 0;
  // Testing low is enough, since high is already known to be above it.
  if (LogScaled(range) && !(range.low > 0)) {
    char szShown[kShownSize];
    return CsvFault(r, r.Column[kColLow], MSG_RANGES_NOT_POSITIVE,
                    ShortText(CsvCell(r, r.Column[kColLow]), szShown),
                    DistributionNames[range.distribution]);
  }
  if (!ReadMode(r, range)) return 0;
  Ranges[RangeCount++] = range;
  return 1;
}

void ClearRanges() { RangeCount = 0; }

int ReadRanges(CsvReader& r) {
  ClearRanges();
  return CsvReadAll(r, ReadHeader, ReadRow, ClearRanges);
}

}  // namespace

int ReadRangesText(const char* szName, const unsigned char* data,
                   std::size_t size) {
  CsvFromMemory(reader, kRangesFormat, szName, data, size);
  return ReadRanges(reader);
}

int ReadRangesFile(const char* szName, const char* szPath) {
  const int result =
      CsvReadFile(reader, kRangesFormat, szName, szPath, ReadRanges);
  // A negative result becomes 0 for the caller, which would otherwise take it for success.
  if (result < 0) std::printf(MSG_CANNOT_READ_RANGES, szName);
  return result > 0;
}

bool LogScaled(const Range& range) {
  return range.distribution == kLogUniform || range.distribution == kLognormal;
}

double& RangedValue(PlumeParams& p, const Range& range) {
  return ParamValue(p, range.param);
}

int CheckRanges(const char* szName, const PlumeParams& base) {
  for (int k = 0; k < RangeCount; ++k) {
    const Range& range = Ranges[k];
    for (int bound = 0; bound < 2; ++bound) {
      // A fresh copy for each bound, so one parameter at a time leaves its base value: three
      // ranges make up to six sets to try.
      PlumeParams p = base;
      const double value = bound == 0 ? range.low : range.high;
      RangedValue(p, range) = value;
      char szMessage[256];
      if (ModelAccepts(p, szMessage, sizeof szMessage)) continue;
      char szValue[kShortestSize];
      ShortestText(value, szValue);
      std::printf(MSG_RANGE_REFUSED, szName, range.line,
                  ParamTable[range.param].name,
                  bound == 0 ? MSG_BOUND_LOW : MSG_BOUND_HIGH, szValue);
      std::printf("%s", szMessage);
      return 0;
    }
  }
  return 1;
}
