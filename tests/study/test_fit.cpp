// fit: on wells the model made from known parameters, started away from
// them, it recovers each parameter the wells determine; noise widens the
// intervals; the parameter file it writes is one the editor takes and
// kestrune, run on it, gives at the wells what the fit reported.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "study_support.h"

namespace {

const std::string kExample = std::string(KESTRUNE_EXAMPLES) + "/EXAMPLE.PAR";

int Position(const std::string& name) {
  for (int i = 0; i < 25; ++i)
    if (kParamNames[i] == name) return i;
  return -1;
}

// The example's parameter file with values replaced by name.
std::string ExampleWith(const std::map<std::string, std::string>& changes,
                        const std::string& title = "Example site") {
  std::vector<std::string> values = ParValues(ReadBytes(kExample));
  for (const auto& [name, value] : changes) values[Position(name)] = value;
  return ParText(title, values);
}

// Eighteen wells over the example's plume, along and across it.
std::vector<WellSpec> GridWells() {
  std::vector<WellSpec> wells;
  for (double x : {20.0, 60.0, 120.0, 200.0, 300.0, 450.0})
    for (double y : {0.0, 15.0, -30.0})
      wells.push_back({"W" + std::to_string(wells.size() + 1), x, y, ""});
  return wells;
}

// The wells with the model's own values at par as their observations,
// each times 10^(noise x z) for a fixed list of standard normal z.
std::vector<WellSpec> ObservedWells(const std::string& dir,
                                    const std::string& par, double noise) {
  static const double z[] = {0.31,  -1.22, 0.87,  -0.45, 1.64, -0.09,
                             -0.73, 0.52,  -1.58, 1.11,  0.04, -0.96,
                             0.68,  -0.27, 1.35,  -1.81, 0.19, 0.93};
  std::vector<WellSpec> wells = GridWells();
  const std::vector<std::string> modelled = ModelledByKestrune(dir, par, wells);
  for (std::size_t i = 0; i < wells.size(); ++i) {
    if (noise == 0) {
      wells[i].observed = modelled.at(i);
    } else {
      char text[40];
      std::snprintf(text, sizeof text, "%.9g",
                    std::strtod(modelled.at(i).c_str(), nullptr) *
                        std::pow(10.0, noise * z[i % 18]));
      wells[i].observed = text;
    }
  }
  return wells;
}

struct FitRun {
  RunResult run;
  std::string outPar;
  std::string report;
  std::map<std::string, std::vector<std::string>> table;  // by parameter
};

// Runs a fit in dir on F.PAR, F.wells.csv and F.ranges.csv.
FitRun RunFit(const std::string& dir, const std::string& par,
              const std::vector<WellSpec>& wells,
              const std::vector<std::string>& ranges) {
  WriteBytes(dir + "/F.PAR", par);
  WriteBytes(dir + "/F.wells.csv", WellsText(wells));
  WriteBytes(dir + "/F.ranges.csv", RangesText(ranges));
  FitRun fit;
  fit.run = RunStudy(dir, {"fit", "F.PAR", "F.wells.csv", "F.ranges.csv",
                           "OUT.PAR", "REPORT.TXT", "--csv", "FIT.CSV"});
  fit.outPar = ReadBytes(dir + "/OUT.PAR");
  fit.report = ReadBytes(dir + "/REPORT.TXT");
  const CsvRows rows = ReadCsv(dir + "/FIT.CSV");
  for (std::size_t i = 1; i < rows.size(); ++i)
    fit.table[rows[i].at(0)] = rows[i];
  return fit;
}

double Number(const std::string& text) {
  return std::strtod(text.c_str(), nullptr);
}

const std::vector<std::string> kThreeRanges = {"mL,0.001,0.1,lognormal,",
                                               "aT,0.05,10,log-uniform,",
                                               "lam,0,0.001,uniform,"};
const std::map<std::string, std::string> kAway = {
    {"mL", "0.03"}, {"aT", "3"}, {"lam", "0.0004"}};

TEST(Fit, RecoversEachParameterTheWellsDetermine) {
  TempDir dir;
  const std::string truth = ReadBytes(kExample);
  const FitRun fit = RunFit(dir.path(), ExampleWith(kAway),
                            ObservedWells(dir.path(), truth, 0), kThreeRanges);
  ASSERT_EQ(fit.run.status, 0) << fit.run.output;
  EXPECT_EQ(fit.table.at("mL")[0], "mL");
  const std::map<std::string, double> truths = {
      {"mL", 0.01}, {"aT", 1.0}, {"lam", 0.0001}};
  for (const auto& [name, value] : truths) {
    const std::vector<std::string>& row = fit.table.at(name);
    ASSERT_EQ(row.size(), 8u) << name;
    EXPECT_EQ(Number(row[1]), Number(kAway.at(name))) << name;  // start
    EXPECT_NEAR(Number(row[2]), value, 0.01 * value) << name;   // fitted
    EXPECT_EQ(row[7], "") << name;                              // at no bound
    EXPECT_LE(Number(row[5]), Number(row[6])) << name;
  }
}

double Width(const FitRun& fit, const std::string& name) {
  const std::vector<std::string>& row = fit.table.at(name);
  return Number(row[6]) - Number(row[5]);
}

TEST(Fit, NoiseWidensTheIntervals) {
  TempDir clean, noisy;
  const std::string truth = ReadBytes(kExample);
  const FitRun a = RunFit(clean.path(), ExampleWith(kAway),
                          ObservedWells(clean.path(), truth, 0), kThreeRanges);
  const FitRun b =
      RunFit(noisy.path(), ExampleWith(kAway),
             ObservedWells(noisy.path(), truth, 0.05), kThreeRanges);
  ASSERT_EQ(a.run.status, 0) << a.run.output;
  ASSERT_EQ(b.run.status, 0) << b.run.output;
  for (const char* name : {"mL", "aT", "lam"}) {
    ASSERT_FALSE(b.table.at(name)[5].empty()) << name;
    EXPECT_GT(Width(b, name), 100 * Width(a, name)) << name;
  }
}

// The mass loading scales every well's value, so that with mL alone the
// residuals are log10(mL / 0.01) minus the noise, the Jacobian in log10 mL
// is 1 at every well, and the interval is the textbook one of a mean:
// log10 mL +- t(0.975, n - 1) s / sqrt(n), s^2 the residuals' variance
// with n - 1 degrees of freedom; t(0.975, 17) = 2.109815578.
TEST(Fit, TheIntervalOfAScaleIsThatOfAMean) {
  TempDir dir;
  const std::string truth = ReadBytes(kExample);
  std::vector<WellSpec> wells = ObservedWells(dir.path(), truth, 0.05);
  const std::vector<std::string> modelled =
      ModelledByKestrune(dir.path(), truth, wells);
  const int n = static_cast<int>(wells.size());
  ASSERT_EQ(n, 18);
  // A non-detect far above the model adds nothing, not even a degree of
  // freedom.
  wells.push_back({"below its limit", 60, 0, "<1"});
  const FitRun fit = RunFit(dir.path(), ExampleWith({{"mL", "0.03"}}), wells,
                            {"mL,0.001,0.1,lognormal,"});
  ASSERT_EQ(fit.run.status, 0) << fit.run.output;
  const std::vector<std::string>& row = fit.table.at("mL");
  const double fitted = Number(row[2]);
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    const double r =
        std::log10(fitted / 0.01) +
        std::log10(Number(modelled[i]) / Number(wells[i].observed));
    sum += r * r;
  }
  const double half = 2.109815578 * std::sqrt(sum / (n - 1)) / std::sqrt(n);
  EXPECT_NEAR(Number(row[5]), fitted * std::pow(10.0, -half), 1e-6 * fitted);
  EXPECT_NEAR(Number(row[6]), fitted * std::pow(10.0, half), 1e-6 * fitted);
}

// The wells section kestrune writes into its report for OUT.PAR stands in
// the fit's report, byte for byte: the values the fit reported are the
// model's for the parameter file it wrote. The table's fitted values are
// those of the parameter file.
TEST(Fit, OutputParameterFileThroughKestruneGivesTheReportedValues) {
  TempDir dir;
  CopyExample(dir.path());
  const RunResult run =
      RunStudy(dir.path(),
               {"fit", "EXAMPLE.PAR", "EXAMPLE.wells.csv", "EXAMPLE.ranges.csv",
                "OUT.PAR", "REPORT.TXT", "--csv", "FIT.CSV"});
  ASSERT_EQ(run.status, 0) << run.output;
  const RunResult model =
      RunKestrune(dir.path(), {"OUT.PAR", "OUT.DAT", "OUT.TXT",
                               "EXAMPLE.wells.csv", "OUT.receptors.csv"});
  ASSERT_EQ(model.status, 0) << model.output;
  const std::string text = ReadBytes(dir / "OUT.TXT");
  const std::size_t from = text.find("\tConcentrations at the wells:");
  ASSERT_NE(from, std::string::npos);
  // The model's report ends with one empty line after the section.
  const std::string section = text.substr(from, text.size() - 2 - from);
  const std::string report = ReadBytes(dir / "REPORT.TXT");
  const std::string heading =
      "\tAfter the fit, with the values of OUT.PAR:\r\n";
  const std::size_t after = report.find(heading);
  ASSERT_NE(after, std::string::npos);
  EXPECT_EQ(report.compare(after + heading.size() + 2, section.size(), section),
            0)
      << report.substr(after);

  const std::vector<std::string> values = ParValues(ReadBytes(dir / "OUT.PAR"));
  for (const std::vector<std::string>& row : ReadCsv(dir / "FIT.CSV")) {
    if (row[0] == "parameter") continue;
    EXPECT_EQ(Number(row[2]), Number(values.at(Position(row[0])))) << row[0];
  }
  // The report on standard output is the report file's text.
  std::string printed = report;
  for (std::size_t at; (at = printed.find("\r\n")) != std::string::npos;)
    printed.replace(at, 2, "\n");
  EXPECT_NE(run.output.find(printed), std::string::npos);
}

// The input's title and values, the fitted ones replaced by texts the
// parameter editor takes (1 to 7 of the digits, -, +, ., E; one point, one
// E) within their ranges; 26 lines, each ending in CR LF.
TEST(Fit, OutputParameterFileIsAsTheEditorWritesIt) {
  TempDir dir;
  std::map<std::string, std::string> start = kAway;
  start["U10"] = "4.000001";  // eight characters: the editor's are seven
  const std::string par = ExampleWith(start, "A title of the study");
  const FitRun fit =
      RunFit(dir.path(), par, ObservedWells(dir.path(), ReadBytes(kExample), 0),
             kThreeRanges);
  ASSERT_EQ(fit.run.status, 0) << fit.run.output;
  std::string rest;
  const std::vector<std::string> lines = SplitCrLf(fit.outPar, &rest);
  ASSERT_EQ(lines.size(), 26u);
  EXPECT_EQ(rest, "");
  EXPECT_EQ(lines[0], "A title of the study");
  const std::vector<std::string> input = ParValues(par);
  const std::map<std::string, std::pair<double, double>> ranges = {
      {"mL", {0.001, 0.1}}, {"aT", {0.05, 10}}, {"lam", {0, 0.001}}};
  for (int i = 0; i < 25; ++i) {
    const std::string& text = lines[i + 1];
    const std::string& name = kParamNames[i];
    EXPECT_GE(text.size(), 1u);
    EXPECT_LE(text.size(), 7u) << name;
    EXPECT_EQ(text.find_first_not_of("0123456789-+.E"), std::string::npos)
        << name << " " << text;
    EXPECT_LE(std::count(text.begin(), text.end(), '.'), 1) << text;
    EXPECT_LE(std::count(text.begin(), text.end(), 'E'), 1) << text;
    if (ranges.count(name)) {
      EXPECT_GE(Number(text), ranges.at(name).first) << name;
      EXPECT_LE(Number(text), ranges.at(name).second) << name;
    } else if (name == "U10") {
      EXPECT_EQ(text, "4");
    } else {
      EXPECT_EQ(text, input[i]) << name;  // as the input wrote it
    }
  }
  EXPECT_NE(fit.report.find("The value of U10, not fitted, is written as 4,"),
            std::string::npos)
      << fit.report;
}

TEST(Fit, AnEmptyTitleIsWrittenAsABlank) {
  TempDir dir;
  const FitRun fit = RunFit(dir.path(), ExampleWith(kAway, ""),
                            ObservedWells(dir.path(), ReadBytes(kExample), 0),
                            {"mL,0.001,0.1,,"});
  ASSERT_EQ(fit.run.status, 0) << fit.run.output;
  EXPECT_EQ(fit.outPar.substr(0, 3), " \r\n");
}

TEST(Fit, AParameterTheWellsTakeBeyondItsRangeStopsAtTheBound) {
  TempDir dir;
  const FitRun fit = RunFit(dir.path(), ExampleWith(kAway),
                            ObservedWells(dir.path(), ReadBytes(kExample), 0),
                            {"mL,0.001,0.1,lognormal,", "aT,2,10,log-uniform,",
                             "lam,0,0.001,uniform,"});
  ASSERT_EQ(fit.run.status, 0) << fit.run.output;
  EXPECT_EQ(Number(fit.table.at("aT")[2]), 2.0);
  EXPECT_EQ(fit.table.at("aT")[7], "low");
  EXPECT_EQ(fit.table.at("mL")[7], "");
  EXPECT_NE(fit.report.find("WARNING: aT is at its low bound"),
            std::string::npos);
  // On the bound the others are as good as they get with aT held there.
  TempDir held;
  const FitRun others =
      RunFit(held.path(),
             ExampleWith({{"mL", "0.03"}, {"aT", "2"}, {"lam", "0.0004"}}),
             ObservedWells(held.path(), ReadBytes(kExample), 0),
             {"mL,0.001,0.1,lognormal,", "lam,0,0.001,uniform,"});
  ASSERT_EQ(others.run.status, 0) << others.run.output;
  for (const char* name : {"mL", "lam"}) {
    const double value = Number(others.table.at(name)[2]);
    EXPECT_NEAR(Number(fit.table.at(name)[2]), value, 1e-4 * value) << name;
  }
}

// lam and Ir reach the model only as Ir / baq + lam: no well tells them
// apart, and neither gets an interval.
TEST(Fit, ParametersTheWellsDoNotTellApartHaveNoInterval) {
  TempDir dir;
  const FitRun fit =
      RunFit(dir.path(), ExampleWith(kAway),
             ObservedWells(dir.path(), ReadBytes(kExample), 0.05),
             {"lam,0,0.001,,", "Ir,0.0001,0.001,,"});
  ASSERT_EQ(fit.run.status, 0) << fit.run.output;
  EXPECT_NE(fit.report.find("WARNING: the wells do not tell lam and Ir apart"),
            std::string::npos)
      << fit.report;
  for (const char* name : {"lam", "Ir"}) {
    EXPECT_EQ(fit.table.at(name)[5], "") << name;
    EXPECT_EQ(fit.table.at(name)[6], "") << name;
  }
}

TEST(Fit, TheExampleLowersTheRmsOfLog10AndFlagsItsCorrelation) {
  TempDir dir;
  CopyExample(dir.path());
  const RunResult run = RunStudy(
      dir.path(), {"fit", "EXAMPLE.PAR", "EXAMPLE.wells.csv",
                   "EXAMPLE.ranges.csv", "EXAMPLE.fit.par", "EXAMPLE.fit.txt"});
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string report = ReadBytes(dir / "EXAMPLE.fit.txt");
  // The model's own fit line, in the sections before and after the fit.
  const std::string label =
      "root mean square of log10(modelled / observed).......: ";
  const std::size_t first = report.find(label);
  const std::size_t second = report.find(label, first + 1);
  ASSERT_NE(second, std::string::npos);
  const double before = Number(report.substr(first + label.size()));
  const double after = Number(report.substr(second + label.size()));
  EXPECT_LT(after, before);
  EXPECT_NE(report.find("WARNING: aT and lam are correlated beyond |r| = 0.9"),
            std::string::npos)
      << report;
  EXPECT_EQ(report.find("WARNING: at "), std::string::npos);
}

// The sum searched over what the wells observed: a well measured above
// zero adds log10(modelled / observed)^2, the model floored at 1e-6 times
// the observed (where it gives nothing or less); a non-detect adds
// log10(modelled / limit)^2 only where the model is above the limit; wells
// without an observation above zero add nothing.
TEST(Fit, TheSumSearchedFollowsTheObservations) {
  TempDir dir;
  const std::string par = ReadBytes(kExample);
  const std::vector<WellSpec> wells = {
      {"measured", 120, 10, "0.02"}, {"upstream", -10, 0, "0.01"},
      {"far", 1e6, 0, "0.003"},      {"low limit", 60, 0, "<0.0001"},
      {"high limit", 60, 0, "<1"},   {"zero", 80, 0, "0"},
      {"not sampled", 90, 0, ""},    {"measured 2", 300, -5, "0.011"}};
  const std::vector<std::string> modelled =
      ModelledByKestrune(dir.path(), par, wells);
  auto term = [&](int i, double observed) {
    const double m = modelled[i].empty() ? 0 : Number(modelled[i]);
    const double floored = m < 1e-6 * observed ? 1e-6 * observed : m;
    return std::pow(std::log10(floored / observed), 2);
  };
  const double expected = term(0, 0.02) + term(1, 0.01) + term(2, 0.003) +
                          std::pow(std::log10(Number(modelled[3]) / 1e-4), 2) +
                          term(7, 0.011);
  ASSERT_LT(Number(modelled[4]), 1.0);
  const FitRun fit = RunFit(dir.path(), par, wells, {"mL,0.001,0.1,,"});
  ASSERT_EQ(fit.run.status, 0) << fit.run.output;
  const std::string label = "sum of squares searched";
  const std::size_t at = fit.report.find(label);
  ASSERT_NE(at, std::string::npos);
  // The label is padded to 40 characters; the value "before" follows.
  EXPECT_NEAR(Number(fit.report.substr(at + 40)), expected, 1e-5 * expected);
}

// Started where the plume misses every well (a narrow source, the wells
// off its axis, a transverse dispersivity a thousandth of the true one),
// the sum does not change near the start: the starts spread over the box
// find the true value the parameter file's own values do not lead to.
TEST(Fit, TheStartsSpreadOverTheBoxFindWhatTheFilesValuesMiss) {
  TempDir dir;
  const std::string truth = ParFile("Narrow", {{"Wf", "4"}, {"aT", "1"}});
  std::vector<WellSpec> wells = {{"A", 300, 30, ""},
                                 {"B", 300, -40, ""},
                                 {"C", 200, 25, ""},
                                 {"D", 400, 35, ""}};
  const std::vector<std::string> modelled =
      ModelledByKestrune(dir.path(), truth, wells);
  for (std::size_t i = 0; i < wells.size(); ++i)
    wells[i].observed = modelled[i];
  const FitRun fit =
      RunFit(dir.path(), ParFile("Narrow", {{"Wf", "4"}, {"aT", "0.001"}}),
             wells, {"aT,0.001,10,log-uniform,"});
  ASSERT_EQ(fit.run.status, 0) << fit.run.output;
  EXPECT_NEAR(Number(fit.table.at("aT")[2]), 1.0, 0.01);
  EXPECT_EQ(fit.report.find("the best is from the parameter file's values"),
            std::string::npos);
}

// The same inputs give the same outputs, to the byte.
TEST(Fit, IsDeterministic) {
  TempDir a, b;
  const std::string par = ExampleWith(kAway);
  const FitRun one =
      RunFit(a.path(), par, ObservedWells(a.path(), ReadBytes(kExample), 0.05),
             kThreeRanges);
  const FitRun two =
      RunFit(b.path(), par, ObservedWells(b.path(), ReadBytes(kExample), 0.05),
             kThreeRanges);
  ASSERT_EQ(one.run.status, 0);
  EXPECT_EQ(one.outPar, two.outPar);
  EXPECT_EQ(one.report, two.report);
  EXPECT_EQ(ReadBytes(a / "FIT.CSV"), ReadBytes(b / "FIT.CSV"));
}

// Where the closed form is far from the exact solution at the wells (a
// narrow source, large dispersivities, wells close to it), the report says
// so.
TEST(Fit, TheReportWarnsWhereTheClosedFormIsOff) {
  TempDir dir;
  const std::string par =
      ParFile("Narrow", {{"Wf", "20"}, {"aL", "20"}, {"aT", "4"}});
  std::vector<WellSpec> wells = {
      {"A", 10, 0, ""}, {"B", 30, 5, ""}, {"C", 200, 0, ""}};
  const std::vector<std::string> modelled =
      ModelledByKestrune(dir.path(), par, wells);
  for (std::size_t i = 0; i < wells.size(); ++i)
    wells[i].observed = modelled[i];
  const FitRun fit = RunFit(dir.path(), par, wells, {"mL,0.001,0.1,,"});
  ASSERT_EQ(fit.run.status, 0) << fit.run.output;
  EXPECT_NE(fit.report.find("WARNING: at "), std::string::npos);
  EXPECT_NE(fit.report.find("the closed form differs from the exact\r\n"
                            "\tsolution by more than 5%: A ("),
            std::string::npos)
      << fit.report;
}

}  // namespace
