// The target study on the real program, against the real kestrune: the
// model run with a well's allowable loading gives the standard at that
// well; the reach along the axis gives the standard there; the loading at
// a risk keeps every well's chance of exceeding the standard within it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "plume_sets.h"
#include "study_support.h"

namespace {

using Args = std::vector<std::string>;

// The place of mL among a parameter file's 25 values.
constexpr int kLoading = 13;

double Number(const std::string& cell) { return std::stod(cell); }

std::string Exact(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// The parameter file par with the loading rate mL replaced.
std::string WithLoading(const std::string& par, double mL) {
  std::vector<std::string> values = ParValues(par);
  values[kLoading] = Exact(mL);
  return ParText("With the loading", values);
}

std::string ExamplePar() {
  return ReadBytes(std::string(KESTRUNE_EXAMPLES) + "/EXAMPLE.PAR");
}

std::vector<WellSpec> ExampleWells() {
  return {{"MW-1", 30, 0, "0.031"},    {"MW-2", 80, 12, "0.034"},
          {"MW-3", 150, -25, "0.012"}, {"MW-4", 250, 0, "0.021"},
          {"MW-5", 300, 60, "<0.005"}, {"MW-6", 400, -10, "0.0085"},
          {"Supply", 600, 40, ""},     {"Upstream", -20, 0, ""}};
}

struct TargetCase {
  const char* name;
  std::string par;
  std::vector<WellSpec> wells;
  double standard;
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

std::vector<TargetCase> TargetCases() {
  std::vector<TargetCase> cases = {
      {"Example", ExamplePar(), ExampleWells(), 0.005},
      // The source capped by the mass balance (Co = CA, StdDev widened).
      {"WidenedSource",
       ParFile("Widened", {{"Af", "100000"}, {"If", "0.1"}}),
       {{"A", 0, 0, ""}, {"B", 50, 5, ""}, {"C", 300, -20, ""}},
       0.05},
  };
  std::mt19937_64 random(23);
  // The second reaches no well: its leachate decays to nothing in the
  // vadose zone.
  for (const char* name : {"RandomSite1", "RandomSite2", "RandomSite3"}) {
    const PlumeParams p = RandomPlumeParams(random);
    std::vector<std::string> values;
    for (int i = 0; i < 25; ++i) values.push_back(Exact(ParamValue(p, i)));
    cases.push_back({name,
                     ParText(name, values),
                     {{"A", 10, 0, ""}, {"B", 120, 8, ""}, {"C", 900, -30, ""}},
                     1e-4});
  }
  return cases;
}

class TargetTest : public testing::TestWithParam<TargetCase> {};

TEST_P(TargetTest, AllowableLoadingGivesTheStandardAtEachWell) {
  const TargetCase& c = GetParam();
  TempDir dir;
  WriteBytes(dir / "S.PAR", c.par);
  WriteBytes(dir / "W.csv", WellsText(c.wells));
  const RunResult run = RunStudy(
      dir.path(),
      {"target", "S.PAR", "W.csv", "--standard", Exact(c.standard), "OUT.CSV"});
  ASSERT_EQ(run.status, 0) << run.output;
  const CsvRows rows = ReadCsv(dir / "OUT.CSV");
  ASSERT_EQ(rows.size(), c.wells.size() + 1);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"well", "x", "y", "modelled",
                                               "standard", "allowable_mL"}));

  // The modelled column is the model's own value at the file's loading.
  const std::vector<std::string> byModel =
      ModelledByKestrune(dir.path(), c.par, c.wells);
  ASSERT_EQ(byModel.size(), c.wells.size());
  int binding = -1;
  for (std::size_t i = 0; i < c.wells.size(); ++i) {
    SCOPED_TRACE(c.wells[i].name);
    EXPECT_EQ(rows[i + 1][3], byModel[i]);
    EXPECT_EQ(Number(rows[i + 1][4]), c.standard);
    if (rows[i + 1][5].empty()) {
      EXPECT_TRUE(byModel[i].empty() || Number(byModel[i]) == 0);
      continue;
    }
    const double allowable = Number(rows[i + 1][5]);
    if (binding < 0 || allowable < Number(rows[binding + 1][5]))
      binding = static_cast<int>(i);
    // The model run at that loading gives the standard at the well.
    const std::vector<std::string> at =
        ModelledByKestrune(dir.path(), WithLoading(c.par, allowable), c.wells);
    ASSERT_EQ(at.size(), c.wells.size());
    EXPECT_NEAR(Number(at[i]) / c.standard, 1.0, 1e-12);
  }
  // The well with the least allowable loading binds; where the plume
  // reaches none, none does.
  const std::string named =
      binding < 0 ? "\tNo well is reached by the plume: the standard sets no "
                    "limit to the\n\tloading.\n"
                  : "\tThe well that binds: " + c.wells[binding].name +
                        ",\n\tat a loading rate of ";
  EXPECT_NE(run.output.find(named), std::string::npos) << run.output;
}

TEST_P(TargetTest, TheReachOnTheAxisGivesTheStandard) {
  const TargetCase& c = GetParam();
  TempDir dir;
  WriteBytes(dir / "S.PAR", c.par);
  WriteBytes(dir / "W.csv", WellsText(c.wells));
  const RunResult run = RunStudy(dir.path(), {"target", "S.PAR", "W.csv",
                                              "--standard", Exact(c.standard)});
  ASSERT_EQ(run.status, 0) << run.output;
  std::smatch m;
  const std::regex reach("falls to the standard at X = (\\S+) m\\.");
  if (!std::regex_search(run.output, m, reach)) {
    // Only where the source itself is not above the standard.
    EXPECT_NE(run.output.find("mg/L, is not above the standard,\n\tnor "
                              "anywhere after it."),
              std::string::npos)
        << run.output;
    const std::vector<std::string> source =
        ModelledByKestrune(dir.path(), c.par, {{"S", 0, 0, ""}});
    ASSERT_EQ(source.size(), 1u);
    EXPECT_LE(Number(source[0]), c.standard);
    return;
  }
  const double x = Number(m[1]);
  const std::vector<std::string> there =
      ModelledByKestrune(dir.path(), c.par, {{"R", x, 0, ""}});
  ASSERT_EQ(there.size(), 1u);
  EXPECT_NEAR(Number(there[0]) / c.standard, 1.0, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Sites, TargetTest, testing::ValuesIn(TargetCases()),
                         [](const testing::TestParamInfo<TargetCase>& info) {
                           return info.param.name;
                         });

// A standard above the source's concentration is nowhere reached.
TEST(TargetReach, NoneWhereTheSourceIsBelowTheStandard) {
  TempDir dir;
  WriteBytes(dir / "S.PAR", ExamplePar());
  WriteBytes(dir / "W.csv", WellsText(ExampleWells()));
  const RunResult run =
      RunStudy(dir.path(), {"target", "S.PAR", "W.csv", "--standard", "1000"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("mg/L, is not above the standard,\n\tnor "
                            "anywhere after it."),
            std::string::npos)
      << run.output;
}

// ---- The loading at a risk -----------------------------------------------

// With ranges and the risk P = 0.05, c_risk is each well's 95th percentile
// as uncertainty gives it for the same runs and seed; at the loading found
// no well exceeds the standard in more than 5% of the realizations, and a
// little above it the binding well does.
TEST(TargetRisk, NoWellExceedsWithAProbabilityAboveTheRisk) {
  TempDir dir;
  CopyExample(dir.path());
  WriteBytes(dir / "R.csv",
             RangesText({"aL,5,20,normal,", "aT,0.5,2,log-uniform,",
                         "lam,0,0.0003,triangular,0.0001"}));
  const Args common = {"--runs", "1000", "--seed", "3"};
  Args target = {"target", "EXAMPLE.PAR", "EXAMPLE.wells.csv", "--standard",
                 "0.005",  "OUT.CSV",     "--ranges",          "R.csv",
                 "--risk", "0.05"};
  target.insert(target.end(), common.begin(), common.end());
  const RunResult run = RunStudy(dir.path(), target);
  ASSERT_EQ(run.status, 0) << run.output;
  const CsvRows rows = ReadCsv(dir / "OUT.CSV");
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"well", "x", "y", "modelled",
                                               "standard", "allowable_mL",
                                               "c_risk", "allowable_mL_risk"}));
  int binding = 1;
  for (int i = 1; i < 8; ++i)
    if (Number(rows[i][7]) < Number(rows[binding][7])) binding = i;
  const double loading = Number(rows[binding][7]);
  EXPECT_NE(run.output.find("\tThe well that binds at the risk: " +
                            rows[binding][0] + ".\n"),
            std::string::npos)
      << run.output;

  auto exceedance = [&](double mL) {
    WriteBytes(dir / "AT.PAR", WithLoading(ExamplePar(), mL));
    Args args = {"uncertainty", "AT.PAR", "EXAMPLE.wells.csv", "R.csv", "U.CSV",
                 "--standard",  "0.005"};
    args.insert(args.end(), common.begin(), common.end());
    const RunResult u = RunStudy(dir.path(), args);
    EXPECT_EQ(u.status, 0) << u.output;
    return ReadCsv(dir / "U.CSV");
  };
  // At the file's loading the 95th percentiles are those of the target.
  const CsvRows atFile = exceedance(0.01);
  for (int i = 1; i < 8; ++i) EXPECT_EQ(atFile[i][7], rows[i][6]) << i;
  const CsvRows below = exceedance(loading * (1 - 1e-9));
  for (int i = 1; i < 8; ++i) EXPECT_LE(Number(below[i][8]), 0.05) << i;
  const CsvRows above = exceedance(loading * (1 + 1e-9));
  EXPECT_GT(Number(above[binding][8]), 0.05);
}

}  // namespace
