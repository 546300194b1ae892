// The target subcommand: the loading rate at which each well reaches the
// standard, the well that binds, and where on the axis the concentration
// falls to the standard; with ranges and a risk P, the loading at which no
// well exceeds the standard with a probability above P.
//
// The concentration is proportional to the loading rate mL: CL = mL /
// losses, and CA, Co and the field follow from CL by factors that do not
// depend on mL. The cap of the source (Co > CA) compares two values that
// both scale with mL, so that it caps at every loading or at none, and where
// it caps, Co = CA scales too and the widened StdDev does not depend on mL.
// So a well at C at the loading mL reaches the standard at mL x standard /
// C, exactly but for the rounding of doubles. It is not so where mL is not
// above zero (refused), nor for a value below the least normal double,
// whose digits are lost (such a well counts as not reached).

#include <boost/math/tools/toms748_solve.hpp>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "format.h"
#include "ranges.h"
#include "study.h"
#include "study_messages.h"
#include "uncertainty.h"
#include "value_text.h"
#include "wells.h"

namespace {

// The outputs of a target study, in StudyOutputs.
enum { kOutTable, kOutReport };

// The search for the reach along the axis ends this far from the source.
constexpr double kFarthestReach = 1e12;

// Each well's modelled concentration and its allowable loading rates.
struct Target {
  int bModelled;
  double modelled;
  int bAllowable;
  double allowable;
  int bAtRisk;  // with ranges: the (1 - P) percentile and its loading
  double atRisk;
  double allowableAtRisk;
};
Target Targets[kMaxWells];

// The loading that brings C to the standard; 0 where C cannot be scaled.
int Allowable(double C, double standard, double* allowable) {
  if (!(C >= DBL_MIN)) return 0;
  *allowable = BaseParams.mL * standard / C;
  return std::isfinite(*allowable);
}

// The well with the least allowable loading (bRisk: at the risk), or -1.
int BindingWell(bool bRisk) {
  int binding = -1;
  for (int i = 0; i < WellCount; ++i) {
    const Target& t = Targets[i];
    const bool bHas = bRisk ? t.bAtRisk : t.bAllowable;
    const double value = bRisk ? t.allowableAtRisk : t.allowable;
    if (!bHas) continue;
    const Target* b = binding < 0 ? nullptr : &Targets[binding];
    if (!b || value < (bRisk ? b->allowableAtRisk : b->allowable)) binding = i;
  }
  return binding;
}

// How the concentration on the axis meets the standard.
enum { kReachFound, kReachNone, kReachBeyond };

// The distance along the axis at which C(x, 0) falls to the standard, by
// Boost.Math's TOMS 748 bracketing solver on a bracket found by doubling:
// kReachNone where Co itself is not above the standard, kReachBeyond where
// it stays above as far as kFarthestReach. C(x, 0) falls with x wherever
// the aquifer's decay is not negative.
int AxisReach(double standard, double* reach) {
  const PlumeSource s = ComputeSource(BaseParams);
  auto excess = [&](double x) {
    return ConcentrationAt(BaseParams, s, x, 0.0) - standard;
  };
  if (!(excess(0.0) > 0)) return kReachNone;
  double a = 0.0, b = BaseParams.Xmax > 1 ? BaseParams.Xmax : 1.0;
  double fa = excess(a), fb = excess(b);
  while (!(fb <= 0)) {
    if (b > kFarthestReach || !std::isfinite(fb)) return kReachBeyond;
    a = b;
    fa = fb;
    b *= 2.0;
    fb = excess(b);
  }
  if (fb == 0) {
    *reach = b;
    return kReachFound;
  }
  std::uintmax_t iterations = 200;
  const std::pair<double, double> bracket = boost::math::tools::toms748_solve(
      excess, a, b, fa, fb, boost::math::tools::eps_tolerance<double>(),
      iterations);
  *reach = std::fabs(excess(bracket.first)) <= std::fabs(excess(bracket.second))
               ? bracket.first
               : bracket.second;
  return kReachFound;
}

void ComputeTargets(const RealizationPlan& plan) {
  const PlumeSource s = ComputeSource(BaseParams);
  for (int i = 0; i < WellCount; ++i) {
    Target& t = Targets[i];
    t = {};
    t.bModelled =
        WellConcentration(BaseParams, s, Wells[i].x, Wells[i].y, &t.modelled);
    t.bAllowable =
        t.bModelled && Allowable(t.modelled, plan.standard, &t.allowable);
    if (!plan.bRisk || !Summaries[i].bValue) continue;
    t.atRisk = Summaries[i].atRisk;
    t.bAtRisk = Allowable(t.atRisk, plan.standard, &t.allowableAtRisk);
  }
}

void AddNumber(char* szRow, int& length, bool bHas, double value) {
  szRow[length++] = ',';
  if (bHas) length += ShortestText(value, szRow + length);
}

void PutTable(FILE* file, const RealizationPlan& plan) {
  PutText(file, plan.bRisk ? "well,x,y,modelled,standard,allowable_mL,c_risk,"
                             "allowable_mL_risk\n"
                           : "well,x,y,modelled,standard,allowable_mL\n");
  static char szRow[kNameCellSize + 8 * kShortestSize];
  for (int i = 0; i < WellCount; ++i) {
    const Target& t = Targets[i];
    int length = NameCell(Wells[i].szName, szRow);
    AddNumber(szRow, length, true, Wells[i].x);
    AddNumber(szRow, length, true, Wells[i].y);
    AddNumber(szRow, length, t.bModelled, t.modelled);
    AddNumber(szRow, length, true, plan.standard);
    AddNumber(szRow, length, t.bAllowable, t.allowable);
    if (plan.bRisk) {
      AddNumber(szRow, length, Summaries[i].bValue, t.atRisk);
      AddNumber(szRow, length, t.bAtRisk, t.allowableAtRisk);
    }
    szRow[length++] = '\n';
    szRow[length] = '\0';
    PutText(file, szRow);
  }
}

// ---- The report ----------------------------------------------------------

void PutWellsTable(FILE* file, const RealizationPlan& plan) {
  PutText(file, "\t");
  ReportNameCell(file, "Well");
  ReportCell(file, "Modelled", 10);
  ReportCell(file, "Allowable", 10);
  if (plan.bRisk) {
    char szPercentile[32];
    FormatNumber(szPercentile, sizeof szPercentile, "%g",
                 100.0 * (1.0 - plan.risk));
    std::strcat(szPercentile, "%");
    ReportCell(file, szPercentile, 10);
    ReportCell(file, "At risk", 10);
  }
  PutText(file, "\n\n");
  for (int i = 0; i < WellCount; ++i) {
    const Target& t = Targets[i];
    char szLine[kLineNameSize];
    PutText(file, "\t");
    ReportNameCell(file, ShownName(Wells[i], szLine));
    if (!t.bModelled) {
      PutText(file, "  upstream of the source\n");
      continue;
    }
    ReportNumberCell(file, t.modelled);
    if (t.bAllowable)
      ReportNumberCell(file, t.allowable);
    else
      ReportCell(file, "", 10);
    if (plan.bRisk) {
      ReportNumberCell(file, t.atRisk);
      if (t.bAtRisk)
        ReportNumberCell(file, t.allowableAtRisk);
      else
        ReportCell(file, "", 10);
    }
    if (!t.bAllowable) PutText(file, "  not reached by the plume");
    PutText(file, "\n");
  }
}

// A ratio to three significant digits.
void PutRatio(FILE* file, double ratio) {
  char szText[kNumberText];
  std::snprintf(szText, sizeof szText, "%.3g", ratio);
  PutText(file, szText);
}

void PutBinding(FILE* file, int binding, double allowable) {
  char szLine[kLineNameSize];
  PutText(file, "\tThe well that binds: ");
  PutText(file, ShownName(Wells[binding], szLine));
  PutText(file, ",\n\tat a loading rate of ");
  PutNumber(file, "%.4E", allowable);
  PutText(file, " g/m2/d (");
  PutRatio(file, allowable / BaseParams.mL);
  PutText(file, " times the parameter file's).\n");
}

void PutReach(FILE* file, double standard) {
  double reach = 0.0;
  const int found = AxisReach(standard, &reach);
  ReportLine(file,
             "On the axis (Y = 0), at the loading of the parameter file, the");
  if (found == kReachFound) {
    char szReach[kShortestSize];
    ShortestText(reach, szReach);
    PutText(file, "\tconcentration falls to the standard at X = ");
    PutText(file, szReach);
    PutText(file, " m.\n");
  } else if (found == kReachNone) {
    PutText(file, "\tconcentration at the source, ");
    PutNumber(file, "%.4E", ComputeSource(BaseParams).Co);
    PutText(file,
            " mg/L, is not above the standard,\n\tnor anywhere after "
            "it.\n");
  } else {
    PutText(file, "\tconcentration stays above the standard as far as X = ");
    PutNumber(file, "%g", kFarthestReach);
    PutText(file, " m.\n");
  }
}

void PutReport(FILE* file, const RealizationPlan& plan) {
  PutText(file, "\tTarget loading for the standard: ");
  PutText(file, StudyParams.szTitle);
  PutText(file, "\n\n");
  ReportItem(file, "Parameters:", szStudyInput);
  ReportItem(file, "Wells:", szStudyWells);
  char szValue[kNumberText + 16];
  FormatNumber(szValue, kNumberText, "%g", plan.standard);
  std::strcat(szValue, " mg/L");
  ReportItem(file, "Standard:", szValue);
  FormatNumber(szValue, kNumberText, "%.4E", BaseParams.mL);
  std::strcat(szValue, " g/m2/d");
  ReportItem(file, "Loading rate:", szValue);
  if (plan.bRisk) {
    ReportItem(file, "Ranges:", szStudyRanges);
    FormatNumber(szValue, kNumberText, "%g", plan.risk);
    ReportItem(file, "Risk:", szValue);
  }
  PutText(file, "\n");
  ReportLine(file,
             "The concentration is proportional to the loading rate mL, so "
             "that a well");
  ReportLine(file,
             "reaches the standard at the loading mL x standard / modelled "
             "(g/m2/d;");
  ReportLine(file, "concentrations in mg/L).");
  if (plan.bRisk) {
    ReportLine(file,
               "At risk: the loading at which the well's concentration "
               "exceeds the");
    PutText(file, "\tstandard in at most the fraction ");
    PutNumber(file, "%g", plan.risk);
    PutText(file, " of the realizations, from the\n\tpercentile at ");
    PutNumber(file, "%g", 100.0 * (1.0 - plan.risk));
    PutText(file, "% of its concentration over them.\n");
  }
  PutText(file, "\n");
  PutWellsTable(file, plan);
  PutText(file, "\n");

  const int binding = BindingWell(false);
  if (binding >= 0) {
    PutBinding(file, binding, Targets[binding].allowable);
  } else {
    ReportLine(file,
               "No well is reached by the plume: the standard sets no limit "
               "to the");
    ReportLine(file, "loading.");
  }
  PutReach(file, plan.standard);
  if (!plan.bRisk) {
    PutText(file, "\n");
    return;
  }

  PutText(file, "\n");
  PutRealizationsSection(file, plan);
  PutText(file, "\n");
  PutText(file,
          "\tThe loading at which no well exceeds the standard with a "
          "probability\n\tabove ");
  PutNumber(file, "%g", plan.risk);
  PutText(file, ": ");
  const int atRisk = BindingWell(true);
  if (atRisk >= 0) {
    PutNumber(file, "%.4E", Targets[atRisk].allowableAtRisk);
    PutText(file, " g/m2/d (");
    PutRatio(file, Targets[atRisk].allowableAtRisk / BaseParams.mL);
    PutText(file, " times the parameter file's).\n");
    char szLine[kLineNameSize];
    PutText(file, "\tThe well that binds at the risk: ");
    PutText(file, ShownName(Wells[atRisk], szLine));
    PutText(file, ".\n");
  } else {
    PutText(file, "none, for no well is reached by the plume.\n");
  }
  for (int k = 0; k < RangeCount; ++k) {
    if (&ParamValue(BaseParams, Ranges[k].param) != &BaseParams.mL) continue;
    ReportLine(file,
               "The loading rate mL is itself ranged: the loading found "
               "scales its");
    ReportLine(file, "range, low and high alike, by the same factor.");
  }
  PutText(file, "\n");
}

int WriteTarget(const RealizationPlan& plan, const MemoryText& report) {
  if (StudyOutputs[kOutTable].file.szName) {
    FILE* file = BeginOutput(kOutTable);
    if (!file) return kStudyFault;
    PutTable(file, plan);
  }
  if (StudyOutputs[kOutReport].file.szName) {
    FILE* file = BeginOutput(kOutReport);
    if (!file) return kStudyFault;
    std::fwrite(report.data, 1, report.size, file);
  }
  return FinishOutputs();
}

}  // namespace

int StudyTarget(int argc, char** argv) {
  const unsigned allowed = 1u << kOptStandard | 1u << kOptRanges |
                           1u << kOptRisk | 1u << kOptRuns | 1u << kOptSeed |
                           1u << kOptThreads | 1u << kOptReport;
  RunOptions o;
  int status = kStudyFault;
  if (!ReadRunOptions(argc, argv, allowed, 3, MSG_USAGE_TARGET, o, &status))
    return status;
  // The standard always; the ranges and the risk together, and the
  // realizations' options only with them.
  const bool bRanges = o.Given[kOptRanges] != nullptr;
  const bool bRealizing =
      o.Given[kOptRuns] || o.Given[kOptSeed] || o.Given[kOptThreads];
  if (o.nameCount < 2 || !o.Given[kOptStandard] ||
      bRanges != (o.Given[kOptRisk] != nullptr) || (bRealizing && !bRanges))
    return UsageFault(MSG_USAGE_TARGET);
  const StudyFiles files = {
      o.Names[0],
      o.Names[1],
      o.Given[kOptRanges],
      {o.nameCount > 2 ? o.Names[2] : nullptr, o.Given[kOptReport]},
      {MSG_ROLE_TARGET, MSG_ROLE_TARGET_REPORT},
      2};
  std::printf(MSG_STUDY_BANNER, "target");
  status = OpenStudyFiles(files, true);
  if (status != kStudyDone) return status;
  if (!(BaseParams.mL > 0)) {
    std::printf(MSG_NO_LOADING, o.Names[0]);
    CloseStudyFiles();
    return kStudyRefused;
  }
  if (bRanges && RangeCount == 0) {
    std::printf(MSG_NO_RANGES_UNCERTAIN, o.Given[kOptRanges]);
    CloseStudyFiles();
    return kStudyRefused;
  }

  SetPoints(false);
  const RealizationPlan plan = MakePlan(o, false);
  if (bRanges) status = RunRealizations(plan);
  MemoryText report = {};
  if (status == kStudyDone && !OpenMemoryText(report)) status = kStudyFault;
  if (status == kStudyDone) {
    std::printf(MSG_TARGETING, WellCount);
    ComputeTargets(plan);
    PutReport(report.file, plan);
    CloseMemoryText(report);
    std::printf("\n\n");
    PrintMemoryText(report);
    status = WriteTarget(plan, report);
  }
  FreeMemoryText(report);
  FreeRealizations();
  CloseStudyFiles();
  return status;
}
