// The sensitivity subcommand: for each well and each ranged parameter, the
// well's concentration with that parameter at its low and at its high, all
// others as in the parameter file, beside the concentration at the file's
// values. The rows of a well are ordered by |log10(c_high / c_low)|,
// largest first, so that the parameter that moves it most leads.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "format.h"
#include "ranges.h"
#include "sensitivity.h"
#include "study.h"
#include "study_messages.h"
#include "value_text.h"
#include "wells.h"

namespace {

// The parameter sets of the study: one per range at its low and its high,
// each with its source, computed once for every well.
struct Setting {
  PlumeParams p;
  PlumeSource s;
};
Setting Lows[kMaxRanges];
Setting Highs[kMaxRanges];

PlumeParams baseParams;
PlumeSource baseSource;

// How far the range moves the well: infinite where one end of it reaches
// the well and the other does not, zero where neither does.
double Effect(const SensitivityRow& row) {
  const bool bLow = row.bC[0] && row.C[0] > 0;
  const bool bHigh = row.bC[2] && row.C[2] > 0;
  if (bLow && bHigh)
    return std::fabs(std::log10(row.C[2]) - std::log10(row.C[0]));
  if (bLow != bHigh) return std::numeric_limits<double>::infinity();
  return 0.0;
}

void AddCell(char* szRow, int& length, int bHas, double value, char end) {
  if (bHas) length += ShortestText(value, szRow + length);
  szRow[length++] = end;
}

void PutRows(FILE* file, const Well& well, SensitivityRow* rows) {
  for (int k = 0; k < RangeCount; ++k) rows[k].effect = Effect(rows[k]);
  std::stable_sort(rows, rows + RangeCount,
                   [](const SensitivityRow& a, const SensitivityRow& b) {
                     return a.effect > b.effect;
                   });
  static char szRow[kNameCellSize + 16 + 5 * kShortestSize + 8];
  for (int k = 0; k < RangeCount; ++k) {
    const SensitivityRow& row = rows[k];
    const Range& range = Ranges[row.range];
    int length = NameCell(well.szName, szRow);
    length +=
        std::snprintf(szRow + length, 16, ",%s,", ParamTable[range.param].name);
    AddCell(szRow, length, 1, range.low, ',');
    AddCell(szRow, length, 1, range.high, ',');
    AddCell(szRow, length, row.bC[0], row.C[0], ',');
    AddCell(szRow, length, row.bC[1], row.C[1], ',');
    AddCell(szRow, length, row.bC[2], row.C[2], '\n');
    szRow[length] = '\0';
    PutText(file, szRow);
  }
}

}  // namespace

void SetSensitivity(const PlumeParams& base) {
  baseParams = base;
  baseSource = ComputeSource(base);
  for (int k = 0; k < RangeCount; ++k) {
    Lows[k].p = Highs[k].p = base;
    RangedValue(Lows[k].p, Ranges[k]) = Ranges[k].low;
    RangedValue(Highs[k].p, Ranges[k]) = Ranges[k].high;
    Lows[k].s = ComputeSource(Lows[k].p);
    Highs[k].s = ComputeSource(Highs[k].p);
  }
}

void WellSensitivity(const Well& well, SensitivityRow* rows) {
  double C = 0.0;
  const int bBase =
      WellConcentration(baseParams, baseSource, well.x, well.y, &C);
  for (int k = 0; k < RangeCount; ++k) {
    SensitivityRow& row = rows[k];
    row.range = k;
    row.bC[0] =
        WellConcentration(Lows[k].p, Lows[k].s, well.x, well.y, &row.C[0]);
    row.bC[1] = bBase;
    row.C[1] = C;
    row.bC[2] =
        WellConcentration(Highs[k].p, Highs[k].s, well.x, well.y, &row.C[2]);
  }
}

int StudySensitivity(int argc, char** argv) {
  if (argc != 5) return UsageFault(MSG_USAGE_SENSITIVITY);
  StudyFiles files = {
      argv[1], argv[2], argv[3], {argv[4]}, {MSG_ROLE_SENSITIVITY}, 1};
  std::printf(MSG_STUDY_BANNER, "sensitivity");
  const int status = OpenStudyFiles(files, true);
  if (status != kStudyDone) return status;

  std::printf(MSG_VARYING, WellCount, RangeCount);
  SetSensitivity(BaseParams);
  FILE* file = BeginOutput(0);
  if (!file) {
    CloseStudyFiles();
    return kStudyFault;
  }
  PutText(file, "well,parameter,low,high,c_low,c_base,c_high\n");
  SensitivityRow rows[kMaxRanges];
  for (int i = 0; i < WellCount; ++i) {
    WellSensitivity(Wells[i], rows);
    PutRows(file, Wells[i], rows);
  }
  const int written = FinishOutputs();
  return written;
}
