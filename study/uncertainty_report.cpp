// The report of an uncertainty study: the ranges sampled, the realizations
// computed, a row per well with its statistics, and per well the ranged
// parameters in the order of their rank correlation with its concentration.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "format.h"
#include "ranges.h"
#include "study.h"
#include "uncertainty.h"
#include "wells.h"

namespace {

// Characters of a well's name in a table.
constexpr int kNameColumn = 16;
// Width of a number cell, and of a probability's.
constexpr int kCellWidth = 10;
constexpr int kProbabilityWidth = 8;
// Correlations on a line of the drivers.
constexpr int kDriversPerLine = 6;

void PutProbabilityCell(FILE* file, double p) {
  char szText[kNumberText];
  std::snprintf(szText, sizeof szText, "%.4f", p);
  PutCell(file, szText, kProbabilityWidth);
}

void PutObservedCell(FILE* file, const Well& well) {
  if (well.observedKind == kObservedNone) {
    PutCell(file, "", kCellWidth);
    return;
  }
  char szText[kNumberText + 1];
  FormatNumber(szText + 1, sizeof szText - 1, "%.2E", well.observed);
  szText[0] = '<';
  PutCell(file, well.observedKind == kObservedBelow ? szText : szText + 1,
          kCellWidth);
}

void PutRangesTable(FILE* file) {
  PutText(file, "\tParameter  Distribution");
  const char* const kHeads[] = {"Low", "High", "Mode", "In file"};
  for (const char* szHead : kHeads) PutCell(file, szHead, kCellWidth);
  PutText(file, "\n");
  for (int k = 0; k < RangeCount; ++k) {
    const Range& range = Ranges[k];
    char szLead[40];
    std::snprintf(szLead, sizeof szLead, "\t%-10s %-12s",
                  ParamTable[range.param].name,
                  DistributionNames[range.distribution]);
    PutText(file, szLead);
    PutNumberCell(file, range.low);
    PutNumberCell(file, range.high);
    if (range.distribution == kTriangular)
      PutNumberCell(file, range.mode);
    else
      PutCell(file, "", kCellWidth);
    PutNumberCell(file, ParamValue(BaseParams, range.param));
    PutText(file, "\n");
  }
}

void PutWellsTable(FILE* file, const RealizationPlan& plan) {
  PutText(file, "\t");
  PutNameCell(file, "Well");
  const char* const kHeads[] = {"X (m)", "Y (m)", "Observed", "Mean",
                                "5%",    "50%",   "95%"};
  for (const char* szHead : kHeads) PutCell(file, szHead, kCellWidth);
  if (plan.bStandard) {
    PutCell(file, "P(>std)", kProbabilityWidth);
    PutCell(file, "95% interval", 2 * kProbabilityWidth - 1);
  }
  PutText(file, "\n\n");
  for (int i = 0; i < WellCount; ++i) {
    const Well& well = Wells[i];
    const PointSummary& s = Summaries[i];
    char szLine[kLineNameSize];
    PutText(file, "\t");
    PutNameCell(file, ShownName(well, szLine));
    PutNumberCell(file, well.x);
    PutNumberCell(file, well.y);
    PutObservedCell(file, well);
    if (!s.bValue) {
      PutText(file, "  upstream of the source: no concentration\n");
      continue;
    }
    for (double value : {s.mean, s.p05, s.p50, s.p95})
      PutNumberCell(file, value);
    if (plan.bStandard) {
      PutProbabilityCell(file, s.pExceed);
      PutProbabilityCell(file, s.pLow);
      PutText(file, "-");
      char szHigh[kNumberText];
      std::snprintf(szHigh, sizeof szHigh, "%.4f", s.pHigh);
      PutText(file, szHigh);
    }
    PutText(file, "\n");
  }
}

// The ranged parameters of well i by |r|, largest first; those without a
// correlation last.
void PutDrivers(FILE* file, int i) {
  int order[kMaxRanges];
  for (int k = 0; k < RangeCount; ++k) order[k] = k;
  const double* r = Correlations.data() + i * RangeCount;
  const unsigned char* bR = bCorrelations.data() + i * RangeCount;
  std::stable_sort(order, order + RangeCount, [&](int a, int b) {
    if (bR[a] != bR[b]) return bR[a] > bR[b];
    return bR[a] && std::fabs(r[a]) > std::fabs(r[b]);
  });
  char szLine[kLineNameSize];
  PutText(file, "\t");
  PutText(file, ShownName(Wells[i], szLine));
  PutText(file, ":");
  if (!Summaries[i].bValue) {
    PutText(file, " upstream of the source, no concentration.\n");
    return;
  }
  bool bAny = false;
  for (int k = 0; k < RangeCount; ++k) bAny = bAny || bR[k];
  if (!bAny) {
    PutText(file, " the same concentration in every realization.\n");
    return;
  }
  for (int n = 0; n < RangeCount; ++n) {
    const int k = order[n];
    PutText(file, n % kDriversPerLine == 0 ? "\n\t\t" : "  ");
    char szItem[32];
    if (bR[k])
      std::snprintf(szItem, sizeof szItem, "%s %+.3f",
                    ParamTable[Ranges[k].param].name, r[k]);
    else
      std::snprintf(szItem, sizeof szItem, "%s -",
                    ParamTable[Ranges[k].param].name);
    PutText(file, szItem);
  }
  PutText(file, "\n");
}

}  // namespace

void PutCell(FILE* file, const char* szText, int width) {
  PutText(file, " ");
  for (int i = static_cast<int>(std::strlen(szText)); i < width; ++i)
    PutText(file, " ");
  PutText(file, szText);
}

void PutNumberCell(FILE* file, double value) {
  char szNumber[kNumberText];
  FormatNumber(szNumber, sizeof szNumber, "%.2E", value);
  PutCell(file, szNumber, kCellWidth);
}

void PutNameCell(FILE* file, const char* szName) {
  int length = 0;
  int characters = 0;
  for (const char* p = szName; *p; ++p, ++length) {
    const bool bStarts = (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
    if (bStarts && characters == kNameColumn) break;
    if (bStarts) ++characters;
  }
  char szCell[4 * kNameColumn + 1];
  std::memcpy(szCell, szName, static_cast<std::size_t>(length));
  szCell[length] = '\0';
  PutText(file, szCell);
  for (; characters < kNameColumn; ++characters) PutText(file, " ");
}

void PutLine(FILE* file, const char* szText) {
  PutText(file, "\t");
  PutText(file, szText);
  PutText(file, "\n");
}

void PutRealizationsSection(FILE* file, const RealizationPlan& plan) {
  PutText(file, "\t");
  PutNumber(file, "%.0f", static_cast<double>(plan.runs));
  PutText(file, " realizations by Latin hypercube sampling, seed ");
  char szSeed[24];
  std::snprintf(szSeed, sizeof szSeed, "%llu",
                static_cast<unsigned long long>(plan.seed));
  PutText(file, szSeed);
  PutText(file, ", of the ranges:\n\n");
  PutRangesTable(file);
  PutText(file, "\n");
  PutLine(file,
          "Low and high bound a uniform, log-uniform or triangular range; "
          "for a normal");
  PutLine(file,
          "or lognormal one they are the 2.5th and 97.5th percentiles, and "
          "its values");
  PutLine(file,
          "are cut to those the model's checks take (a normal one's to those "
          "above zero).");
  PutText(file, "\n\tRealizations computed: ");
  PutNumber(file, "%.0f", static_cast<double>(ComputedCount));
  PutText(file, " of ");
  PutNumber(file, "%.0f", static_cast<double>(plan.runs));
  PutText(file, "; refused or not computable by the model: ");
  PutNumber(file, "%.0f", static_cast<double>(plan.runs - ComputedCount));
  PutText(file, ".\n");
  if (ComputedCount < plan.runs)
    PutLine(file,
            "Those the model refuses or cannot compute are left out of every "
            "figure below.");
}

void PutUncertaintyReport(FILE* file, const RealizationPlan& plan,
                          const char* szMap) {
  PutText(file, "\tUncertainty of the model at the wells: ");
  PutText(file, StudyParams.szTitle);
  PutText(file, "\n\tParameters from ");
  PutText(file, szStudyInput);
  PutText(file, ", wells from ");
  PutText(file, szStudyWells);
  PutText(file, ", ranges from ");
  PutText(file, szStudyRanges);
  PutText(file, ".\n");
  if (plan.bStandard) {
    PutText(file, "\tThe standard: ");
    PutNumber(file, "%g", plan.standard);
    PutText(file, " mg/L.\n");
  }
  PutText(file, "\n");
  PutRealizationsSection(file, plan);

  PutText(file, "\n");
  PutLine(file,
          "The concentration (mg/L) at each well over the realizations "
          "computed: its mean");
  PutLine(file,
          "and percentiles, the p% percentile being the least value that at "
          "least p% of");
  PutLine(file,
          "the realizations do not exceed (the inverse of the empirical "
          "distribution).");
  if (plan.bStandard) {
    PutLine(file,
            "P(>std) is the fraction of them above the standard, with its 95% "
            "Wilson score");
    PutLine(file, "interval.");
  }
  PutText(file, "\n");
  PutWellsTable(file, plan);

  if (szMap) {
    PutText(file, "\n\tThe same at the ");
    PutNumber(file, "%g", MapXCount);
    PutText(file, " x ");
    PutNumber(file, "%g", MapYCount);
    PutText(file, " points of the parameter file's grid: ");
    PutText(file, szMap);
    PutText(file, ".\n");
  }

  PutText(file, "\n");
  PutLine(file,
          "What drives the uncertainty at each well: the ranged parameters "
          "by the rank");
  PutLine(file,
          "(Spearman) correlation of their samples with the well's "
          "concentration, largest");
  PutLine(file, "first.");
  PutText(file, "\n");
  for (int i = 0; i < WellCount; ++i) PutDrivers(file, i);
  PutText(file, "\n");
}
