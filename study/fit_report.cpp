// The fit subcommand: the search, the parameter file of the fitted values
// as the editor would write it, the report (on standard output and in
// REPORT.TXT) and the table FIT.CSV. Every figure reported is computed from
// the values as written: the parameter file is read back through the
// model's own reader before anything else is computed.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>

#include "check.h"
#include "checks.h"
#include "fit.h"
#include "format.h"
#include "study.h"
#include "study_messages.h"
#include "value_text.h"
#include "wells.h"

namespace {

// The outputs of a fit, in StudyOutputs.
enum { kOutParameters, kOutReport, kOutTable };

// A coordinate this close to a face of the unit box lies on it.
constexpr double kOnBound = 1e-9;

// What the fit found, in the values as written.
struct FitOutcome {
  SearchSpace space;
  SearchResult search;
  char Texts[kParamCount][kValueTextSize];  // the output parameter file's
  bool bRewritten[kParamCount];  // a value not fitted, not kept as written
  ParamFile written;             // the output parameter file, read back
  PlumeParams fitted;
  int AtBound[kMaxRanges];  // 0, or 1 at the low, 2 at the high
  FitIntervals intervals;
};

FitOutcome outcome;

// The texts of the output parameter file: the fitted values as the editor
// takes them, the others as the input wrote them where the editor takes
// that, else as the editor would take them. Returns 0 after the message
// when a range is too narrow for any text of the editor's.
int MakeTexts(FitOutcome& o, const PlumeParams& best) {
  for (int i = 0; i < kParamCount; ++i) {
    o.bRewritten[i] = false;
    std::snprintf(o.Texts[i], kValueTextSize, "%s", StudyParams.Texts[i]);
    if (IsEditorText(o.Texts[i])) continue;
    const double any = std::numeric_limits<double>::infinity();
    if (!ValueText(StudyParams.Values[i], -any, any, o.Texts[i])) return 0;
    o.bRewritten[i] = true;
  }
  for (int k = 0; k < RangeCount; ++k) {
    const Range& range = Ranges[k];
    o.bRewritten[range.param] = false;
    if (!ValueText(ParamValue(best, range.param), range.low, range.high,
                   o.Texts[range.param])) {
      std::printf(MSG_NO_VALUE_TEXT, ParamTable[range.param].name);
      return 0;
    }
    const double u = o.search.u[k];
    o.AtBound[k] = u <= kOnBound ? 1 : u >= 1.0 - kOnBound ? 2 : 0;
  }
  return 1;
}

// The output parameter file: the input's title (a blank for an empty one,
// as the editor writes it) and the 25 texts, each line ending in CR LF.
void PutParameterFile(FILE* file, const FitOutcome& o) {
  PutText(file, StudyParams.szTitle[0] ? StudyParams.szTitle : " ");
  PutText(file, "\n");
  for (int i = 0; i < kParamCount; ++i) {
    PutText(file, o.Texts[i]);
    PutText(file, "\n");
  }
}

// Reads the output parameter file's text back as the model will read it.
int ReadBack(const MemoryText& text, FitOutcome& o) {
  FILE* file = fmemopen(text.data, text.size, "rb");
  if (!file) return 0;
  ReadParamFile(file, o.written);
  std::fclose(file);
  for (int i = 0; i < kParamCount; ++i)
    ParamValue(o.fitted, i) = o.written.Values[i];
  return 1;
}

// ---- The report ----------------------------------------------------------

// Cells of the parameter table: a name, a distribution, and numbers in
// "%.2E" (nine characters, and a minus sign), each cell after a blank.
constexpr int kNameWidth = 9;
constexpr int kKindWidth = 11;
constexpr int kCellWidth = 10;
// The label column of the statistics before and after.
constexpr int kLabelWidth = 40;

void PutPadded(FILE* file, const char* szText, int width, bool bRight) {
  const int length = static_cast<int>(std::strlen(szText));
  if (!bRight) PutText(file, szText);
  for (int i = length; i < width; ++i) PutText(file, " ");
  if (bRight) PutText(file, szText);
}

void PutCell(FILE* file, const char* szText) {
  PutText(file, " ");
  PutPadded(file, szText, kCellWidth, true);
}

void PutNumberCell(FILE* file, double value) {
  char szNumber[kNumberText];
  FormatNumber(szNumber, sizeof szNumber, "%.2E", value);
  PutCell(file, szNumber);
}

void PutLine(FILE* file, const char* szText) {
  PutText(file, "\t");
  PutText(file, szText);
  PutText(file, "\n");
}

void PutParameterTable(FILE* file, const FitOutcome& o) {
  PutText(file, "\t");
  PutPadded(file, "Parameter", kNameWidth, false);
  PutText(file, " ");
  PutPadded(file, "Distribution", kKindWidth, false);
  const char* const kHeads[] = {"Start", "Fitted",  "Low",
                                "High",  "95% low", "95% high"};
  for (const char* szHead : kHeads) PutCell(file, szHead);
  PutText(file, "\n\n");
  for (int k = 0; k < RangeCount; ++k) {
    const Range& range = Ranges[k];
    PutText(file, "\t");
    PutPadded(file, ParamTable[range.param].name, kNameWidth, false);
    PutText(file, " ");
    PutPadded(file, DistributionNames[range.distribution], kKindWidth, false);
    PutNumberCell(file, ParamValue(BaseParams, range.param));
    PutCell(file, o.Texts[range.param]);
    PutNumberCell(file, range.low);
    PutNumberCell(file, range.high);
    if (o.intervals.bKnown[k]) {
      PutNumberCell(file, o.intervals.Low[k]);
      PutNumberCell(file, o.intervals.High[k]);
    } else {
      PutCell(file, "-");
      PutCell(file, "-");
    }
    if (o.AtBound[k]) PutText(file, o.AtBound[k] == 1 ? " low" : " high");
    PutText(file, "\n");
  }
}

// The names of the parameters whose bits are set: "a", "a and b", "a, b
// and c".
void PutParameterList(FILE* file, unsigned parameters) {
  int count = 0;
  for (int k = 0; k < RangeCount; ++k) count += (parameters >> k) & 1;
  int named = 0;
  for (int k = 0; k < RangeCount; ++k) {
    if (!((parameters >> k) & 1)) continue;
    if (named > 0) PutText(file, named == count - 1 ? " and " : ", ");
    PutText(file, ParamTable[Ranges[k].param].name);
    ++named;
  }
}

void PutIntervalNotes(FILE* file, const FitOutcome& o) {
  const FitIntervals& in = o.intervals;
  PutText(file, "\n");
  if (in.dof <= 0) {
    PutText(file, "\tNo 95% intervals: ");
    PutNumber(file, "%g", in.residualCount);
    PutText(file, in.residualCount == 1 ? " residual for " : " residuals for ");
    PutNumber(file, "%g", RangeCount);
    PutText(file, RangeCount == 1 ? " parameter leave" : " parameters leave");
    PutText(file, " no degree of\n\tfreedom for the spread of the errors.\n");
  } else {
    PutLine(file,
            "The 95% intervals are approximate: from the Jacobian at the "
            "fitted");
    PutLine(file,
            "values, they assume independent errors of one spread in log10 "
            "at every");
    PutText(file, "\twell. The spread here: a standard deviation of ");
    PutNumber(file, "%g", in.sd);
    PutText(file, " in log10,\n\tfrom ");
    PutNumber(file, "%g", in.residualCount);
    PutText(file, " residuals with ");
    PutNumber(file, "%g", in.dof);
    PutText(file,
            in.dof == 1 ? " degree of freedom.\n" : " degrees of freedom.\n");
  }
  for (int k = 0; k < RangeCount; ++k) {
    if (!o.AtBound[k]) continue;
    PutText(file, "\tWARNING: ");
    PutText(file, ParamTable[Ranges[k].param].name);
    PutText(file, o.AtBound[k] == 1 ? " is at its low bound"
                                    : " is at its high bound");
    PutText(file,
            ": the wells would take it beyond its\n\trange, and its interval "
            "does not allow for the bound.\n");
  }
  for (int d = 0; d < in.undeterminedCount; ++d) {
    PutText(file, "\tWARNING: the wells do not tell ");
    PutParameterList(file, in.Undetermined[d]);
    PutText(file,
            " apart: a change of them\n\ttogether leaves every well as it "
            "is, and none of them has an interval.\n");
  }
  for (int a = 0; a < RangeCount; ++a) {
    for (int b = a + 1; b < RangeCount; ++b) {
      const double r = in.Correlation[a][b];
      if (!(std::fabs(r) > kHighCorrelation)) continue;
      PutText(file, "\tWARNING: ");
      PutText(file, ParamTable[Ranges[a].param].name);
      PutText(file, " and ");
      PutText(file, ParamTable[Ranges[b].param].name);
      PutText(file, " are correlated beyond |r| = 0.9 (r = ");
      PutNumber(file, "%g", std::round(r * 1000.0) / 1000.0);
      PutText(file, "):\n\tthe wells tell the one only with the other.\n");
    }
  }
}

// The wells section of the model's report for p, under a heading.
void PutWells(FILE* file, const char* szHeading, const char* szFile,
              const PlumeParams& p) {
  ComputeWells(p, ComputeSource(p));
  PutText(file, "\n\t");
  PutText(file, szHeading);
  PutText(file, szFile);
  PutText(file, ":\n");
  WriteWellsSection(file, szStudyWells, Wells, WellCount);
}

// A line of the statistics before and after: the label, then the two
// values in "%g" in cells of 12.
void PutStatistic(FILE* file, const char* szLabel, double before,
                  double after) {
  PutText(file, "\t");
  PutPadded(file, szLabel, kLabelWidth, false);
  for (double value : {before, after}) {
    char szNumber[kNumberText];
    FormatNumber(szNumber, sizeof szNumber, "%g", value);
    PutPadded(file, szNumber, 12, true);
  }
  PutText(file, "\n");
}

// The sum searched, and the fit statistics of the model's report, at the
// parameter file's values and at the fitted ones.
void PutStatistics(FILE* file, const FitOutcome& o) {
  PutText(file, "\n\t");
  PutPadded(file, "", kLabelWidth, false);
  PutPadded(file, "before", 12, true);
  PutPadded(file, "after", 12, true);
  PutText(file, "\n");
  PutStatistic(file, "sum of squares searched", SumOfSquares(BaseParams),
               SumOfSquares(o.fitted));
  ComputeWells(BaseParams, ComputeSource(BaseParams));
  const WellsFit before = FitToWells(Wells, WellCount);
  ComputeWells(o.fitted, ComputeSource(o.fitted));
  const WellsFit after = FitToWells(Wells, WellCount);
  PutStatistic(file, "wells in the model's fit", before.count, after.count);
  if (before.count > 0 && after.count > 0) {
    PutStatistic(file, "geometric mean of modelled / observed", before.mean,
                 after.mean);
    PutStatistic(file, "root mean square of log10(mod. / obs.)", before.rms,
                 after.rms);
  }
}

void PutReport(FILE* file, const FitOutcome& o, const char* szOutPar) {
  PutText(file, "\tFit of the model to the wells: ");
  PutText(file, StudyParams.szTitle);
  PutText(file, "\n\n");
  const char* const kFiles[][2] = {{"Parameters:    ", szStudyInput},
                                   {"Wells:         ", szStudyWells},
                                   {"Ranges:        ", szStudyRanges},
                                   {"Fitted values: ", szOutPar}};
  for (const auto& line : kFiles) {
    PutText(file, "\t");
    PutText(file, line[0]);
    PutText(file, line[1]);
    PutText(file, "\n");
  }
  PutText(file, "\n");
  PutLine(file,
          "The fit searches the ranged parameters within their bounds "
          "(those");
  PutLine(file,
          "log-uniform or lognormal in log10) for the least sum of squared");
  PutLine(file,
          "log10(modelled / observed) over the wells measured above zero and "
          "the");
  PutLine(file,
          "non-detects the model is above (then with the limit for observed);"
          " a");
  PutLine(file,
          "modelled value below 1e-06 times the observed counts as 1e-06 "
          "times it.");
  PutText(file, "\tStarts: ");
  PutNumber(file, "%g", o.search.startCount);
  PutText(file, ", the parameter file's values and ");
  PutNumber(file, "%g", o.search.startCount - 1);
  PutText(file, " spread over the ranges;\n\tthe best is ");
  if (o.search.bestStart == 0) {
    PutText(file, "from the parameter file's values.\n\n");
  } else {
    PutText(file, "start ");
    PutNumber(file, "%g", o.search.bestStart + 1);
    PutText(file, ".\n\n");
  }

  PutParameterTable(file, o);
  PutIntervalNotes(file, o);
  for (int i = 0; i < kParamCount; ++i) {
    if (!o.bRewritten[i]) continue;
    PutText(file, "\tThe value of ");
    PutText(file, ParamTable[i].name);
    PutText(file, ", not fitted, is written as ");
    PutText(file, o.Texts[i]);
    PutText(file, ", as the parameter editor\n\ttakes it.\n");
  }
  PutStatistics(file, o);

  PutWells(file, "Before the fit, with the values of ", szStudyInput,
           BaseParams);
  PutWells(file, "After the fit, with the values of ", szOutPar, o.fitted);
  PutText(file, "\n");
  PutCheckSummary(file, o.fitted);
  PutText(file, "\n");
}

// ---- The table -----------------------------------------------------------

void AddNumber(char* szRow, int& length, bool bHas, double value) {
  szRow[length++] = ',';
  if (bHas) length += ShortestText(value, szRow + length);
}

void PutTable(FILE* file, const FitOutcome& o) {
  PutText(file, "parameter,start,fitted,low,high,ci_low,ci_high,at_bound\n");
  for (int k = 0; k < RangeCount; ++k) {
    const Range& range = Ranges[k];
    char szRow[16 + 7 * kShortestSize];
    int length = std::snprintf(szRow, 16, "%s", ParamTable[range.param].name);
    AddNumber(szRow, length, true, ParamValue(BaseParams, range.param));
    AddNumber(szRow, length, true, ParamValue(o.fitted, range.param));
    AddNumber(szRow, length, true, range.low);
    AddNumber(szRow, length, true, range.high);
    AddNumber(szRow, length, o.intervals.bKnown[k], o.intervals.Low[k]);
    AddNumber(szRow, length, o.intervals.bKnown[k], o.intervals.High[k]);
    szRow[length] = '\0';
    PutText(file, szRow);
    PutText(file, o.AtBound[k] == 1   ? ",low\n"
                  : o.AtBound[k] == 2 ? ",high\n"
                                      : ",\n");
  }
}

// Writes a text of memory to an output begun.
void WriteText(FILE* file, const MemoryText& text) {
  std::fwrite(text.data, 1, text.size, file);
}

// The refusals of a fit that the files alone do not make.
int RefuseFit() {
  if (RangeCount == 0) {
    std::printf(MSG_NO_RANGES, szStudyRanges);
    return 0;
  }
  SetObservations();
  if (MeasuredCount() == 0) {
    std::printf(MSG_NO_OBSERVATION);
    return 0;
  }
  if (RangeCount > ObservationCount()) {
    std::printf(MSG_TOO_MANY_PARAMETERS, RangeCount, ObservationCount());
    return 0;
  }
  return 1;
}

// The outputs from the outcome; returns the exit status.
int WriteFit(FitOutcome& o, const MemoryText& par, const char* szOutPar) {
  MemoryText report;
  if (!OpenMemoryText(report)) {
    ReportWriteError(StudyOutputs[kOutParameters].file);
    CloseStudyFiles();
    return kStudyFault;
  }
  PutReport(report.file, o, szOutPar);
  CloseMemoryText(report);
  std::printf("\n\n");
  PrintMemoryText(report);

  int status = kStudyFault;
  FILE* file = BeginOutput(kOutParameters);
  if (file) {
    WriteText(file, par);
    status = kStudyDone;
  }
  if (status == kStudyDone && StudyOutputs[kOutReport].file.szName) {
    file = BeginOutput(kOutReport);
    if (file)
      WriteText(file, report);
    else
      status = kStudyFault;
  }
  if (status == kStudyDone && StudyOutputs[kOutTable].file.szName) {
    file = BeginOutput(kOutTable);
    if (file)
      PutTable(file, o);
    else
      status = kStudyFault;
  }
  FreeMemoryText(report);
  if (status != kStudyDone) {
    CloseStudyFiles();
    return status;
  }
  return FinishOutputs();
}

}  // namespace

int StudyFit(int argc, char** argv) {
  const char* Names[5];
  int count = 0;
  const char* szTable = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--csv") == 0) {
      if (szTable || i + 1 == argc) return UsageFault(MSG_USAGE_FIT);
      szTable = argv[++i];
      continue;
    }
    if (count == 5) return UsageFault(MSG_USAGE_FIT);
    Names[count++] = argv[i];
  }
  if (count < 4) return UsageFault(MSG_USAGE_FIT);
  const StudyFiles files = {
      Names[0],
      Names[1],
      Names[2],
      {Names[3], count > 4 ? Names[4] : nullptr, szTable},
      {MSG_ROLE_PARAMETERS, MSG_ROLE_REPORT, MSG_ROLE_FIT_TABLE},
      3};
  std::printf(MSG_STUDY_BANNER, "fit");
  const int status = OpenStudyFiles(files, true);
  if (status != kStudyDone) return status;
  if (!RefuseFit()) {
    CloseStudyFiles();
    return kStudyRefused;
  }

  FitOutcome& o = outcome;
  MakeSearchSpace(o.space);
  std::printf(MSG_FITTING, RangeCount, ObservationCount(), 1 + kSpreadStarts);
  std::fflush(stdout);
  SearchFit(o.space, BaseParams, o.search);
  const PlumeParams best = ParamsAt(o.space, BaseParams, o.search.u);

  if (!MakeTexts(o, best)) {
    CloseStudyFiles();
    return kStudyRefused;
  }
  MemoryText par;
  if (!OpenMemoryText(par)) {
    ReportWriteError(StudyOutputs[kOutParameters].file);
    CloseStudyFiles();
    return kStudyFault;
  }
  PutParameterFile(par.file, o);
  CloseMemoryText(par);
  int result = kStudyFault;
  char szMessage[256];
  if (!ReadBack(par, o)) {
    ReportWriteError(StudyOutputs[kOutParameters].file);
    CloseStudyFiles();
  } else if (!ModelAccepts(o.fitted, szMessage, sizeof szMessage)) {
    // Within the ranges the checks pass; the results may still not.
    std::printf(MSG_INPUT_REFUSED, Names[3]);
    std::printf("%s", szMessage);
    CloseStudyFiles();
    result = kStudyRefused;
  } else {
    ComputeIntervals(o.space, o.fitted, o.intervals);
    result = WriteFit(o, par, Names[3]);
  }
  FreeMemoryText(par);
  return result;
}
