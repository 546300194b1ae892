// The uncertainty subcommand: Latin hypercube realizations of the ranged
// parameters, and at each well (and each point of the map) the mean and the
// percentiles of the concentration and the probability that it exceeds the
// standard; the report orders the ranged parameters by their rank
// correlation with each well's concentration.

#include <cstdio>
#include <cstring>

#include "checks.h"
#include "data.h"
#include "format.h"
#include "ranges.h"
#include "study.h"
#include "study_messages.h"
#include "uncertainty.h"
#include "value_text.h"
#include "wells.h"

// Runs the uncertainty study from command line to outputs and holds the steps the target study
// shares: SetPoints, MakePlan and RunRealizations, to be called in that order once the study files
// are open. PointX and PointY list the wells first, in the order of Wells, then the map's grid
// points, and Summaries follows the same numbering, so index i below WellCount means well i
// everywhere. The report is built in memory, printed, and then written with the tables. Outputs
// are finished only after each one named has been written.
std::vector<double> PointX;
std::vector<double> PointY;
// Both counts are 0 without a map. With one, the points after the wells number MapXCount x
// MapYCount.
int MapXCount;
int MapYCount;

namespace {

// The outputs of an uncertainty study, in StudyOutputs.
enum { kOutTable, kOutMap, kOutReport };

// The comma comes first, so a row must already hold its first cell. A missing value leaves the
// cell empty but keeps its comma, so later columns don't shift. The caller ends the row.
void AddNumber(char* szRow, int& length, bool bHas, double value) {
  szRow[length++] = ',';
  if (bHas) length += ShortestText(value, szRow + length);
}

// The cells mean ... p_exceed_high (or p05 ... p_exceed on the map).
void AddSummary(char* szRow, int& length, const PointSummary& s, bool bMean,
                bool bStandard, bool bInterval) {
  if (bMean) AddNumber(szRow, length, s.bValue, s.mean);
  AddNumber(szRow, length, s.bValue, s.p05);
  AddNumber(szRow, length, s.bValue, s.p50);
  AddNumber(szRow, length, s.bValue, s.p95);
  // Without --standard the exceedance cells stay empty while the percentiles are still written.
  const bool bExceed = s.bValue && bStandard;
  AddNumber(szRow, length, bExceed, s.pExceed);
  if (!bInterval) return;
  AddNumber(szRow, length, bExceed, s.pLow);
  AddNumber(szRow, length, bExceed, s.pHigh);
}

void PutTable(FILE* file, const RealizationPlan& plan) {
  PutText(file,
          "well,x,y,observed,mean,p05,p50,p95,p_exceed,p_exceed_low,"
          "p_exceed_high\n");
  // Nine numbers join the name and the observed text, and the other three sizes leave room for
  // commas, newline and terminator. A new column needs this sum checked again.
  static char szRow[kNameCellSize + kObservedSize + 12 * kShortestSize];
  for (int i = 0; i < WellCount; ++i) {
    const Well& well = Wells[i];
    int length = NameCell(well.szName, szRow);
    AddNumber(szRow, length, true, well.x);
    AddNumber(szRow, length, true, well.y);
    szRow[length++] = ',';
    // The observed value is copied as its stored text, not formatted anew; an empty one gives an
    // empty cell.
    const int observed = static_cast<int>(std::strlen(well.szObserved));
    std::memcpy(szRow + length, well.szObserved, observed);
    length += observed;
    AddSummary(szRow, length, Summaries[i], true, plan.bStandard, true);
    szRow[length++] = '\n';
    szRow[length] = '\0';
    PutText(file, szRow);
  }
}

void PutMap(FILE* file, const RealizationPlan& plan) {
  PutText(file, "x,y,p05,p50,p95,p_exceed\n");
  char szRow[10 * kShortestSize];
  // Grid points start right after the wells: with 3 wells and a 2 x 2 grid they are points 3 to 6.
  for (int point = WellCount; point < plan.pointCount; ++point) {
    int length = ShortestText(PointX[point], szRow);
    AddNumber(szRow, length, true, PointY[point]);
    AddSummary(szRow, length, Summaries[point], false, plan.bStandard, false);
    szRow[length++] = '\n';
    szRow[length] = '\0';
    PutText(file, szRow);
  }
}

// Writes the outputs named; returns the exit status.
int WriteUncertainty(const RealizationPlan& plan, const MemoryText& report) {
  FILE* file = BeginOutput(kOutTable);
  if (!file) return kStudyFault;
  PutTable(file, plan);
  if (StudyOutputs[kOutMap].file.szName) {
    if (!(file = BeginOutput(kOutMap))) return kStudyFault;
    PutMap(file, plan);
  }
  if (StudyOutputs[kOutReport].file.szName) {
    if (!(file = BeginOutput(kOutReport))) return kStudyFault;
    std::fwrite(report.data, 1, report.size, file);
  }
  return kStudyDone;
}

}  // namespace

void SetPoints(bool bMap) {
  PointX.clear();
  PointY.clear();
  for (int i = 0; i < WellCount; ++i) {
    PointX.push_back(Wells[i].x);
    PointY.push_back(Wells[i].y);
  }
  MapXCount = MapYCount = 0;
  if (!bMap) return;
  // The grid as a run computes it: its X points only when it has Y points.
  PlumeParams p = BaseParams;
  // Works on the copy, because the realizations later start from BaseParams.
  CapResolutions(p);
  MapYCount = RowCount(p.Yres);
  MapXCount = MapYCount > 0 ? RowCount(p.Xres) : 0;
  for (int i = 0; i < MapXCount; ++i) {
    // Y runs fastest, so grid point (i, j) is at WellCount + i x MapYCount + j: with 2 wells and 3
    // Y points, (1, 2) is point 7.
    for (int j = 0; j < MapYCount; ++j) {
      PointX.push_back(GridPoint(p.Xmin, p.Xmax, p.Xres, i));
      PointY.push_back(GridPoint(p.Ymin, p.Ymax, p.Yres, j));
    }
  }
}

// The plan borrows the storage of PointX and PointY, so SetPoints must come before it and not
// again while the plan is in use. With bRanked only the wells are ranked, not the grid points.
RealizationPlan MakePlan(const RunOptions& o, bool bRanked) {
  RealizationPlan plan = {};
  plan.runs = o.runs;
  plan.seed = o.seed;
  plan.threads = o.threads;
  plan.bProgress = true;
  plan.X = PointX.data();
  plan.Y = PointY.data();
  plan.pointCount = static_cast<int>(PointX.size());
  plan.rankedCount = bRanked ? WellCount : 0;
  plan.bStandard = o.Given[kOptStandard] != nullptr;
  plan.standard = o.standard;
  plan.bRisk = o.Given[kOptRisk] != nullptr;
  plan.risk = o.risk;
  return plan;
}

int RunRealizations(const RealizationPlan& plan) {
  if (!MakeSamplers(szStudyRanges)) return kStudyRefused;
  std::printf(MSG_SAMPLING, plan.runs, RangeCount,
              static_cast<unsigned long long>(plan.seed));
  std::printf(MSG_REALIZING, WellCount, plan.pointCount - WellCount,
              plan.threads);
  // Shows the messages before the computation, which can be long, even when standard output is
  // buffered.
  std::fflush(stdout);
  if (!ComputeRealizations(plan, BaseParams)) return kStudyRefused;
  if (ComputedCount == 0) {
    std::printf(MSG_NO_REALIZATION, plan.runs);
    return kStudyRefused;
  }
  // Some realizations may fail without refusing the study: 9990 computed of 10000 reports 10 left
  // out. Only a count of 0 refuses it.
  std::printf(MSG_REALIZED, ComputedCount, plan.runs,
              plan.runs - ComputedCount);
  return kStudyDone;
}

int StudyUncertainty(int argc, char** argv) {
  const unsigned allowed = 1u << kOptRuns | 1u << kOptSeed |
                           1u << kOptStandard | 1u << kOptMap |
                           1u << kOptThreads | 1u << kOptReport;
  RunOptions o;
  int status = kStudyFault;
  if (!ReadRunOptions(argc, argv, allowed, 4, MSG_USAGE_UNCERTAINTY, o,
                      &status))
    return status;
  if (o.nameCount != 4) return UsageFault(MSG_USAGE_UNCERTAINTY);
  const StudyFiles files = {
      o.Names[0],
      o.Names[1],
      o.Names[2],
      {o.Names[3], o.Given[kOptMap], o.Given[kOptReport]},
      {MSG_ROLE_UNCERTAINTY, MSG_ROLE_MAP, MSG_ROLE_UNCERTAINTY_REPORT},
      3};
  std::printf(MSG_STUDY_BANNER, "uncertainty");
  // Returns up to here need no cleanup; once the files are open, each exit goes through
  // CloseStudyFiles.
  status = OpenStudyFiles(files, true);
  if (status != kStudyDone) return status;
  if (RangeCount == 0) {
    std::printf(MSG_NO_RANGES_UNCERTAIN, o.Names[2]);
    CloseStudyFiles();
    return kStudyRefused;
  }

  SetPoints(o.Given[kOptMap] != nullptr);
  const RealizationPlan plan = MakePlan(o, true);
  status = RunRealizations(plan);
  MemoryText report = {};
  // One text in memory serves both standard output and the --report file, so the two agree.
  if (status == kStudyDone && !OpenMemoryText(report)) status = kStudyFault;
  if (status == kStudyDone) {
    PutUncertaintyReport(report.file, plan, o.Given[kOptMap]);
    CloseMemoryText(report);
    std::printf("\n\n");
    PrintMemoryText(report);
    status = WriteUncertainty(plan, report);
    // FinishOutputs is skipped if an output could not be begun, and otherwise its result becomes
    // the exit status.
    status = status == kStudyDone ? FinishOutputs() : status;
  }
  FreeMemoryText(report);
  // Comes after the report and the tables, which read the summaries, and also runs when the
  // realizations were refused.
  FreeRealizations();
  CloseStudyFiles();
  return status;
}
