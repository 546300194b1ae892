// The report of an uncertainty study: the ranges sampled, the realizations
// computed, a row per well with its statistics, and per well the ranged
// parameters in the order of their rank correlation with its concentration.
// The prose wraps within 80 columns (a tab counts 8), as the fit's does.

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
// A probability takes six characters ("0.0312"), so a cell of this width sets it off from its
// neighbours by blanks.
constexpr int kProbabilityWidth = 8;
// Correlations on a line of the drivers.
constexpr int kDriversPerLine = 5;

// Four decimals without padding, so that the two ends of an interval can be joined by a dash; a
// lone probability goes through ReportCell instead.
void PutProbability(FILE* file, double p) {
  char szText[kNumberText];
  std::snprintf(szText, sizeof szText, "%.4f", p);
  PutText(file, szText);
}

// A well without an observation still gets a blank cell, so the statistics after it stay in their
// columns.
void PutObservedCell(FILE* file, const Well& well) {
  if (well.observedKind == kObservedNone) {
    ReportCell(file, "", kCellWidth);
    return;
  }
  char szText[kNumberText + 1];
  // The number is formatted from the second character on, which leaves the first for "<". The cell
  // then starts at either character: 0.005 shows as "5.00E-003" when observed and as "<5.00E-003"
  // when only known to lie below it. The latter fills all 10 characters of the cell.
  FormatNumber(szText + 1, sizeof szText - 1, "%.2E", well.observed);
  szText[0] = '<';
  ReportCell(file, well.observedKind == kObservedBelow ? szText : szText + 1,
             kCellWidth);
}

void PutCount(FILE* file, long long count) {
  char szCount[24];
  std::snprintf(szCount, sizeof szCount, "%lld", count);
  PutText(file, szCount);
}

void PutRangesTable(FILE* file) {
  PutText(file, "\tParameter  Distribution");
  const char* const kHeads[] = {"Low", "High", "Mode", "In file"};
  for (const char* szHead : kHeads) ReportCell(file, szHead, kCellWidth);
  PutText(file, "\n\n");
  for (int k = 0; k < RangeCount; ++k) {
    const Range& range = Ranges[k];
    char szLead[40];
    // The widths 10, 1 and 12 match the heading "Parameter  Distribution" (23 characters), so
    // change both together.
    std::snprintf(szLead, sizeof szLead, "\t%-10s %-12s",
                  ParamTable[range.param].name,
                  DistributionNames[range.distribution]);
    PutText(file, szLead);
    ReportNumberCell(file, range.low);
    ReportNumberCell(file, range.high);
    // Only a triangular range has a mode; the blank cell for the others keeps the "In file" value
    // in its own column.
    if (range.distribution == kTriangular)
      ReportNumberCell(file, range.mode);
    else
      ReportCell(file, "", kCellWidth);
    // The value the parameter file itself gives, for comparison with the range that replaces it.
    ReportNumberCell(file, ParamValue(BaseParams, range.param));
    PutText(file, "\n");
  }
}

// The concentrations: mean and percentiles.
void PutWellsTable(FILE* file) {
  PutText(file, "\t");
  ReportNameCell(file, "Well");
  const char* const kHeads[] = {"Observed", "Mean", "5%", "50%", "95%"};
  for (const char* szHead : kHeads) ReportCell(file, szHead, kCellWidth);
  PutText(file, "\n\n");
  for (int i = 0; i < WellCount; ++i) {
    // The wells come first among the study's points, in the order of the wells file, so one index
    // serves both Wells and Summaries.
    const PointSummary& s = Summaries[i];
    char szLine[kLineNameSize];
    PutText(file, "\t");
    ReportNameCell(file, ShownName(Wells[i], szLine));
    PutObservedCell(file, Wells[i]);
    // Without a concentration the statistics are not read; the remark takes the place of their
    // four cells and the row ends here.
    if (!s.bValue) {
      PutText(file, "  upstream of the source\n");
      continue;
    }
    for (double value : {s.mean, s.p05, s.p50, s.p95})
      ReportNumberCell(file, value);
    PutText(file, "\n");
  }
}

// The exceedance of the standard and its interval.
void PutExceedanceTable(FILE* file) {
  PutText(file, "\t");
  ReportNameCell(file, "Well");
  ReportCell(file, "P(>std)", kProbabilityWidth);
  ReportCell(file, "95% interval", 2 * kProbabilityWidth - 1);
  PutText(file, "\n\n");
  for (int i = 0; i < WellCount; ++i) {
    const PointSummary& s = Summaries[i];
    char szLine[kLineNameSize];
    PutText(file, "\t");
    ReportNameCell(file, ShownName(Wells[i], szLine));
    if (!s.bValue) {
      PutText(file, "  upstream of the source\n");
      continue;
    }
    char szCell[kNumberText];
    std::snprintf(szCell, sizeof szCell, "%.4f", s.pExceed);
    ReportCell(file, szCell, kProbabilityWidth);
    PutText(file, "  ");
    // The interval is put together from unpadded pieces, as in "0.0210-0.0456".
    PutProbability(file, s.pLow);
    PutText(file, "-");
    PutProbability(file, s.pHigh);
    PutText(file, "\n");
  }
}

// The ranged parameters of well i by |r|, largest first; those without a
// correlation last.
void PutDrivers(FILE* file, int i) {
  int order[kMaxRanges];
  for (int k = 0; k < RangeCount; ++k) order[k] = k;
  // The correlations lie in one row per well with a column per range: with 3 ranges, those of well
  // 2 start at element 6. The flags in bCorrelations follow the same layout and tell which values
  // of r may be used.
  const double* r = Correlations.data() + i * RangeCount;
  const unsigned char* bR = bCorrelations.data() + i * RangeCount;
  // Sorting indices leaves the ranges and the shared arrays untouched. With r of 0.2, -0.9 and
  // none, the order becomes 1, 0, 2. Two entries without a correlation compare as equal, as the
  // sort needs, and being stable it keeps ties in the order of Ranges.
  std::stable_sort(order, order + RangeCount, [&](int a, int b) {
    if (bR[a] != bR[b]) return bR[a] > bR[b];
    return bR[a] && std::fabs(r[a]) > std::fabs(r[b]);
  });
  char szLine[kLineNameSize];
  PutText(file, "\t");
  PutText(file, ShownName(Wells[i], szLine));
  PutText(file, ":");
  // Tested before the correlation flags, so that a well with no concentration is not described as
  // having a constant one.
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
    // The first item (n = 0) already breaks the line, so the drivers start below the well's name;
    // the sixth (n = 5) starts the next line.
    PutText(file, n % kDriversPerLine == 0 ? "\n\t\t" : "  ");
    char szItem[32];
    // The sign is printed although the order ignores it: it shows whether the concentration rises
    // or falls with the parameter.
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

// The cell takes width + 1 characters: "Mean" in a width of 10 gets 1 + 6 blanks. A longer text is
// not cut but pushes the rest of the row to the right. The length is counted in bytes, so names,
// which may hold UTF-8, go through ReportNameCell.
void ReportCell(FILE* file, const char* szText, int width) {
  PutText(file, " ");
  for (int i = static_cast<int>(std::strlen(szText)); i < width; ++i)
    PutText(file, " ");
  PutText(file, szText);
}

void ReportNumberCell(FILE* file, double value) {
  char szNumber[kNumberText];
  FormatNumber(szNumber, sizeof szNumber, "%.2E", value);
  ReportCell(file, szNumber, kCellWidth);
}

void ReportNameCell(FILE* file, const char* szName) {
  int length = 0;
  int characters = 0;
  for (const char* p = szName; *p; ++p, ++length) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. The loop stops
    // only where a 17th character would start, so a cut never splits a character.
    const bool bStarts = (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
    if (bStarts && characters == kNameColumn) break;
    if (bStarts) ++characters;
  }
  // Room for 16 characters of at most four bytes each, the longest UTF-8 has, and the terminator;
  // this relies on the name being valid UTF-8.
  char szCell[4 * kNameColumn + 1];
  std::memcpy(szCell, szName, static_cast<std::size_t>(length));
  szCell[length] = '\0';
  PutText(file, szCell);
  // Padding goes by characters, not bytes: a name of 5 characters in 6 bytes gets 11 blanks.
  for (; characters < kNameColumn; ++characters) PutText(file, " ");
}

void ReportLine(FILE* file, const char* szText) {
  PutText(file, "\t");
  PutText(file, szText);
  PutText(file, "\n");
}

void ReportItem(FILE* file, const char* szLabel, const char* szText) {
  char szLead[24];
  std::snprintf(szLead, sizeof szLead, "\t%-15s", szLabel);
  PutText(file, szLead);
  PutText(file, szText);
  PutText(file, "\n");
}

void PutRealizationsSection(FILE* file, const RealizationPlan& plan) {
  PutText(file, "\t");
  PutCount(file, plan.runs);
  PutText(file, " realizations by Latin hypercube sampling, seed ");
  char szSeed[24];
  std::snprintf(szSeed, sizeof szSeed, "%llu",
                static_cast<unsigned long long>(plan.seed));
  PutText(file, szSeed);
  PutText(file, ", of the ranges:\n\n");
  PutRangesTable(file);
  PutText(file, "\n");
  ReportLine(file,
             "Low and high bound a uniform, log-uniform or triangular range; "
             "for a");
  ReportLine(file,
             "normal or lognormal one they are the 2.5th and 97.5th "
             "percentiles, and");
  ReportLine(file,
             "its values are cut to those the model's checks take (a normal "
             "one's to");
  ReportLine(file, "those above zero).");
  PutText(file, "\n\tRealizations computed:       ");
  PutCount(file, ComputedCount);
  PutText(file, " of ");
  PutCount(file, plan.runs);
  PutText(file, "\n\tRefused or not computable:   ");
  // Runs that gave no result are counted by difference: 1000 planned and 990 computed give 10.
  PutCount(file, plan.runs - ComputedCount);
  PutText(file, ComputedCount < plan.runs
                    ? " (left out of every figure below)\n"
                    : "\n");
}

// Only formats results: Summaries, Correlations and ComputedCount must be filled before the call.
// Writing changes none of them, so the same report can go to several files in turn.
void PutUncertaintyReport(FILE* file, const RealizationPlan& plan,
                          const char* szMap) {
  PutText(file, "\tUncertainty of the model at the wells: ");
  PutText(file, StudyParams.szTitle);
  PutText(file, "\n\n");
  ReportItem(file, "Parameters:", szStudyInput);
  ReportItem(file, "Wells:", szStudyWells);
  ReportItem(file, "Ranges:", szStudyRanges);
  if (plan.bStandard) {
    char szStandard[kNumberText + 8];
    // FormatNumber is held to kNumberText bytes, so the 8 extra ones always have room for the unit
    // appended next.
    FormatNumber(szStandard, kNumberText, "%g", plan.standard);
    std::strcat(szStandard, " mg/L");
    ReportItem(file, "Standard:", szStandard);
  }
  if (szMap) {
    // The lead is as wide as the one ReportItem writes, which is not used here because the text is
    // put together from several pieces.
    PutText(file, "\tMap:           ");
    PutText(file, szMap);
    PutText(file, ", the ");
    PutNumber(file, "%g", MapXCount);
    PutText(file, " x ");
    PutNumber(file, "%g", MapYCount);
    PutText(file, " points of the grid\n");
  }
  PutText(file, "\n");
  PutRealizationsSection(file, plan);

  PutText(file, "\n");
  ReportLine(file,
             "The concentration (mg/L) at each well over the realizations "
             "computed:");
  // This wording defines the percentiles for the reader and has to agree with how they are
  // computed. By it, the 5% percentile of 200 computed realizations is the 10th smallest value.
  ReportLine(file,
             "its mean and percentiles, the p% percentile being the least "
             "value that");
  ReportLine(file,
             "at least p% of the realizations do not exceed (the inverse of "
             "the");
  ReportLine(file, "empirical distribution).");
  PutText(file, "\n");
  PutWellsTable(file);

  // Without a standard there is nothing to exceed, so the whole section is left out.
  if (plan.bStandard) {
    PutText(file,
            "\n\tThe probability that each well exceeds the standard of ");
    PutNumber(file, "%g", plan.standard);
    PutText(file, " mg/L:\n");
    // A Wilson interval keeps some width even when no realization exceeds the standard: for 0 of
    // 1000 it runs from 0 to about 0.0038.
    ReportLine(file,
               "the fraction of the realizations above it, with its 95% "
               "Wilson score");
    ReportLine(file, "interval.");
    PutText(file, "\n");
    PutExceedanceTable(file);
  }

  PutText(file, "\n");
  ReportLine(file,
             "What drives the uncertainty at each well: the ranged "
             "parameters by the");
  ReportLine(file,
             "rank (Spearman) correlation of their samples with the well's");
  ReportLine(file, "concentration, largest first.");
  PutText(file, "\n");
  for (int i = 0; i < WellCount; ++i) PutDrivers(file, i);
  PutText(file, "\n");
}
