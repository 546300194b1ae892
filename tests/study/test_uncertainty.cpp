// The uncertainty study on the real program: its percentiles and
// exceedance against a sampling of this test's own, for each distribution;
// the map at every point of the grid; the same bytes on any number of
// threads; the parameter that drives a well; realizations the model
// refuses counted and left out (in process, against the model's own
// check of each one).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "checks.h"
#include "ranges.h"
#include "realizations.h"
#include "study_support.h"

namespace {

using Args = std::vector<std::string>;

// The 97.5th percentile of the standard normal distribution.
constexpr double kZ975 = 1.959963984540054;

int Index(const std::string& name) {
  for (int i = 0; i < kParamCount; ++i)
    if (name == ParamTable[i].name) return i;
  return -1;
}

// The example's parameters, as the model reads EXAMPLE.PAR.
PlumeParams ExampleParams() {
  return {0,      500, 51, 0,      100,    51,  100,    10000, 4.0,
          0.0005, 5,   1,  0.001,  0.01,   0.2, 0.0001, 1.0,   0.1,
          10,     1,   2,  0.0001, 0.0002, 10,  0.3};
}

double Number(const std::string& cell) { return std::stod(cell); }

// The text of a report's line that begins with lead, or "".
std::string LineAfter(const std::string& text, const std::string& lead) {
  const std::size_t at = text.find(lead);
  if (at == std::string::npos) return "";
  const std::size_t end = text.find('\n', at + lead.size());
  return text.substr(at + lead.size(), end - at - lead.size());
}

// ---- Percentiles and exceedance against an independent sampling ----------

struct SamplingCase {
  const char* name;
  std::string parameter;
  const char* distribution;
  double low;
  double high;
  double mode;
  double x;  // the well
  double y;
};

void PrintTo(const SamplingCase& c, std::ostream* os) { *os << c.name; }

// A value drawn as the range's definition says, by means of this test's
// own: the standard library's distributions, a triangular's inverse by
// hand, and a normal one's cut by drawing again.
double Draw(const SamplingCase& c, std::mt19937_64& random) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const std::string d = c.distribution;
  if (d == "uniform") return c.low + unit(random) * (c.high - c.low);
  if (d == "log-uniform")
    return std::exp(std::log(c.low) +
                    unit(random) * (std::log(c.high) - std::log(c.low)));
  if (d == "triangular") {
    const double u = unit(random);
    const double split = (c.mode - c.low) / (c.high - c.low);
    return u < split
               ? c.low + std::sqrt(u * (c.high - c.low) * (c.mode - c.low))
               : c.high -
                     std::sqrt((1 - u) * (c.high - c.low) * (c.high - c.mode));
  }
  const bool bLog = d == "lognormal";
  const double a = bLog ? std::log(c.low) : c.low;
  const double b = bLog ? std::log(c.high) : c.high;
  std::normal_distribution<double> normal((a + b) / 2, (b - a) / (2 * kZ975));
  const int param = Index(c.parameter);
  for (;;) {
    const double value = bLog ? std::exp(normal(random)) : normal(random);
    PlumeParams p = ExampleParams();
    ParamValue(p, param) = value;
    // Cut to what the model's checks take, a normal one above zero.
    if (ParamsRefusal(p) == nullptr && (bLog || value > 0)) return value;
  }
}

class IndependentSamplingTest : public testing::TestWithParam<SamplingCase> {};

TEST_P(IndependentSamplingTest, PercentilesAndExceedanceAgree) {
  const SamplingCase& c = GetParam();
  // The test's own sample of the well's concentration.
  const int m = 100000;
  std::mt19937_64 random(22);
  std::vector<double> own(m);
  for (int i = 0; i < m; ++i) {
    PlumeParams p = ExampleParams();
    ParamValue(p, Index(c.parameter)) = Draw(c, random);
    ASSERT_EQ(WellConcentration(p, ComputeSource(p), c.x, c.y, &own[i]), 1);
  }
  std::vector<double> sorted = own;
  std::sort(sorted.begin(), sorted.end());
  const double standard = sorted[m / 2];
  double ownMean = 0, ownSquares = 0;
  for (double C : own) ownMean += C / m;
  for (double C : own) ownSquares += (C - ownMean) * (C - ownMean) / m;

  TempDir dir;
  CopyExample(dir.path());
  char row[200];
  std::snprintf(row, sizeof row, "%s,%.17g,%.17g,%s,%.17g", c.parameter.c_str(),
                c.low, c.high, c.distribution, c.mode);
  std::string rangeRow = row;
  if (std::string(c.distribution) != "triangular")
    rangeRow = rangeRow.substr(0, rangeRow.rfind(',') + 1);
  WriteBytes(dir / "R.csv", RangesText({rangeRow}));
  WriteBytes(dir / "W.csv", WellsText({{"W", c.x, c.y, ""}}));
  char szStandard[40];
  std::snprintf(szStandard, sizeof szStandard, "%.17g", standard);
  const long long n = 10000;
  const RunResult run = RunStudy(
      dir.path(), {"uncertainty", "EXAMPLE.PAR", "W.csv", "R.csv", "OUT.CSV",
                   "--runs", std::to_string(n), "--standard", szStandard});
  ASSERT_EQ(run.status, 0) << run.output;
  const CsvRows rows = ReadCsv(dir / "OUT.CSV");
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_EQ(rows[1].size(), 11u);

  // The fraction of the test's sample at or below a value, against the
  // fraction the percentile stands for: the binomial error of both samples.
  auto below = [&](double v) {
    return static_cast<double>(
               std::upper_bound(sorted.begin(), sorted.end(), v) -
               sorted.begin()) /
           m;
  };
  auto tolerance = [&](double p) {
    return 4 * std::sqrt(p * (1 - p) * (1.0 / n + 1.0 / m)) + 1.0 / n;
  };
  const double kFractions[] = {0.05, 0.5, 0.95};
  for (int k = 0; k < 3; ++k) {
    const double p = kFractions[k];
    EXPECT_NEAR(below(Number(rows[1][5 + k])), p, tolerance(p)) << p;
  }
  EXPECT_NEAR(Number(rows[1][4]), ownMean,
              4 * std::sqrt(ownSquares * (1.0 / n + 1.0 / m)));

  // Exceedance of the test's median: about one half.
  const double pExceed = Number(rows[1][8]);
  const double ownExceed = 1 - below(standard);
  EXPECT_NEAR(pExceed, ownExceed, tolerance(0.5));
  // Its Wilson interval, by the formula, for the count it stands for.
  const double count = std::round(pExceed * n);
  const double z2 = kZ975 * kZ975;
  const double centre = (count / n + z2 / (2 * n)) / (1 + z2 / n);
  const double half =
      kZ975 / (1 + z2 / n) *
      std::sqrt(count / n * (1 - count / n) / n + z2 / (4.0 * n * n));
  EXPECT_NEAR(Number(rows[1][9]), centre - half, 1e-12);
  EXPECT_NEAR(Number(rows[1][10]), centre + half, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Distributions, IndependentSamplingTest,
    testing::Values(
        SamplingCase{"Uniform", "aL", "uniform", 2, 50, 0, 250, 0},
        SamplingCase{"LogUniform", "aT", "log-uniform", 0.1, 5, 0, 300, 60},
        SamplingCase{"Triangular", "lam", "triangular", 0, 5e-4, 1e-4, 400,
                     -10},
        SamplingCase{"Normal", "aL", "normal", 5, 20, 0, 250, 0},
        SamplingCase{"NormalCutToAboveZero", "lam", "normal", -2e-4, 4e-4, 0,
                     400, 0},
        SamplingCase{"NormalCutToThePorosityChecks", "naq", "normal", 0.05,
                     0.95, 0, 100, 0},
        SamplingCase{"NormalCutToTheBulkWaterChecks", "Bw", "normal", 0, 1, 0,
                     250, 0},
        SamplingCase{"Lognormal", "mL", "lognormal", 0.003, 0.03, 0, 250, 0},
        SamplingCase{"LognormalCutToTheSchmidtChecks", "Sch", "lognormal", 0.2,
                     5, 0, 250, 0}),
    [](const testing::TestParamInfo<SamplingCase>& info) {
      return info.param.name;
    });

// ---- The map -------------------------------------------------------------

// A grid point by its definition: index x ((max - min) / (res - 1)) + min.
double GridAt(double min, double max, double res, int index) {
  return index * ((max - min) / (res - 1)) + min;
}

// The map has a row at every point of the grid as a run builds it (a
// fractional resolution gives the whole numbers below it), for each X
// every Y; a well at a grid point has that point's figures.
TEST(UncertaintyMap, EveryPointOfTheGrid) {
  TempDir dir;
  WriteBytes(dir / "S.PAR", ParFile("Map", {{"Xres", "5.5"}}));
  // HandSet's grid: X from 0 to 400, Y from 0 to 20 with 3 points.
  const double x3 = GridAt(0, 400, 5.5, 3), y1 = GridAt(0, 20, 3, 1);
  WriteBytes(dir / "W.csv",
             WellsText({{"A", 30, 4, "0.1"}, {"G", x3, y1, ""}}));
  WriteBytes(dir / "R.csv",
             RangesText({"aL,2,50,,", "mL,0.001,0.1,lognormal,"}));
  const RunResult run = RunStudy(
      dir.path(), {"uncertainty", "S.PAR", "W.csv", "R.csv", "OUT.CSV", "--map",
                   "MAP.CSV", "--standard", "0.01", "--runs", "500"});
  ASSERT_EQ(run.status, 0) << run.output;
  const CsvRows map = ReadCsv(dir / "MAP.CSV");
  // Resolution 5.5: the whole numbers 0 ... 5 below it, six X points.
  ASSERT_EQ(map.size(), 1u + 6 * 3);
  EXPECT_EQ(map[0], (std::vector<std::string>{"x", "y", "p05", "p50", "p95",
                                              "p_exceed"}));
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 3; ++j) {
      const std::vector<std::string>& row = map[1 + i * 3 + j];
      ASSERT_EQ(row.size(), 6u);
      EXPECT_EQ(Number(row[0]), GridAt(0, 400, 5.5, i));
      EXPECT_EQ(Number(row[1]), GridAt(0, 20, 3, j));
    }
  }
  const CsvRows wells = ReadCsv(dir / "OUT.CSV");
  ASSERT_EQ(wells.size(), 3u);
  const std::vector<std::string>& g = wells[2];
  const std::vector<std::string>& point = map[1 + 3 * 3 + 1];
  EXPECT_EQ(std::vector<std::string>(point.begin() + 2, point.end()),
            (std::vector<std::string>{g[5], g[6], g[7], g[8]}));
  EXPECT_EQ(wells[1][3], "0.1");  // observed as written
  // The report says where the map is and how large.
  EXPECT_NE(run.output.find("\tMap:           MAP.CSV, the 6 x 3 points of "
                            "the grid\n"),
            std::string::npos)
      << run.output;
}

// Without a standard the exceedance cells are empty, in the table and on
// the map; a well upstream of the source has no figures at all.
TEST(UncertaintyMap, EmptyCellsWithoutAStandardAndUpstream) {
  TempDir dir;
  WriteBytes(dir / "S.PAR", ParFile("Map"));
  WriteBytes(dir / "W.csv", WellsText({{"A", 30, 4, ""}, {"U", -5, 0, ""}}));
  WriteBytes(dir / "R.csv", RangesText({"aL,2,50,,"}));
  const RunResult run =
      RunStudy(dir.path(), {"uncertainty", "S.PAR", "W.csv", "R.csv", "OUT.CSV",
                            "--map", "MAP.CSV", "--runs", "100"});
  ASSERT_EQ(run.status, 0) << run.output;
  const CsvRows wells = ReadCsv(dir / "OUT.CSV");
  ASSERT_EQ(wells.size(), 3u);
  for (int k = 4; k < 8; ++k) EXPECT_NE(wells[1][k], "") << k;
  for (int k = 8; k < 11; ++k) EXPECT_EQ(wells[1][k], "") << k;
  EXPECT_EQ(wells[2], (std::vector<std::string>{"U", "-5", "0", "", "", "", "",
                                                "", "", "", ""}));
  const CsvRows map = ReadCsv(dir / "MAP.CSV");
  ASSERT_EQ(map.size(), 1u + 5 * 3);
  for (std::size_t i = 1; i < map.size(); ++i) {
    EXPECT_NE(map[i][4], "") << i;
    EXPECT_EQ(map[i][5], "") << i;
  }
}

// ---- The same bytes on any number of threads -----------------------------

TEST(UncertaintySeed, SameBytesOnAnyNumberOfThreads) {
  TempDir dir;
  CopyExample(dir.path());
  auto run = [&](const std::string& threads, const std::string& seed) {
    const RunResult r = RunStudy(
        dir.path(), {"uncertainty", "EXAMPLE.PAR", "EXAMPLE.wells.csv",
                     "EXAMPLE.ranges.csv", "OUT.CSV", "--map", "MAP.CSV",
                     "--report", "REPORT.TXT", "--standard", "0.005", "--runs",
                     "3000", "--seed", seed, "--threads", threads});
    EXPECT_EQ(r.status, 0) << r.output;
    return ReadBytes(dir / "OUT.CSV") + ReadBytes(dir / "MAP.CSV") +
           ReadBytes(dir / "REPORT.TXT");
  };
  const std::string one = run("1", "5");
  EXPECT_EQ(run("2", "5"), one);
  EXPECT_EQ(run("7", "5"), one);
  EXPECT_NE(run("7", "6"), one);
}

// ---- What drives a well --------------------------------------------------

// With Kh = 0 the wind does not reach the water: the concentration is a
// rising function of mL alone (rank correlation 1), and of the porosity a
// falling one (-1); the wind's correlation is that of two random orders.
TEST(UncertaintyDrivers, TheParameterThatMovesTheWellLeads) {
  TempDir dir;
  WriteBytes(dir / "S.PAR", ParFile("Drivers"));
  WriteBytes(dir / "W.csv", WellsText({{"W", 200, 5, ""}}));
  struct {
    const char* ranges;
    const char* leader;
  } const kCases[] = {{"mL,0.001,0.1,log-uniform,", "mL +1.000"},
                      {"naq,0.2,0.4,,", "naq -1.000"}};
  for (const auto& c : kCases) {
    WriteBytes(dir / "R.csv", RangesText({"U10,0,10,,", c.ranges}));
    const RunResult run =
        RunStudy(dir.path(), {"uncertainty", "S.PAR", "W.csv", "R.csv",
                              "OUT.CSV", "--runs", "2000"});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string line = LineAfter(run.output, "\tW:\n\t\t");
    std::smatch m;
    ASSERT_EQ(line.rfind(std::string(c.leader) + "  U10 ", 0), 0u) << line;
    ASSERT_TRUE(std::regex_match(line, m, std::regex(".*U10 ([-+]0\\.\\d{3})")))
        << line;
    EXPECT_LT(std::fabs(std::stod(m[1])), 4 / std::sqrt(2000.0));
  }
}

// ---- Realizations the model refuses --------------------------------------

// Ret and a negative lam together can make 4 LAM + 1 negative, which the
// model refuses, though each range at its ends passes. Every realization
// is checked as the model checks a run; the refused ones are counted and
// left out of every figure.
TEST(UncertaintyRefusals, CountedAndLeftOut) {
  RangeCount = 2;
  Ranges[0] = {Index("Ret"), kUniform, 1, 10, 0, 2};
  Ranges[1] = {Index("lam"), kUniform, -0.001, 0.001, 0, 3};
  ASSERT_EQ(MakeSamplers("R.csv"), 1);
  const PlumeParams base = ExampleParams();
  const double X[] = {250}, Y[] = {0};
  RealizationPlan plan = {};
  plan.runs = 2000;
  plan.seed = 1;
  plan.threads = 3;
  plan.X = X;
  plan.Y = Y;
  plan.pointCount = 1;
  plan.rankedCount = 1;
  ASSERT_EQ(ComputeRealizations(plan, base), 1);

  long long refused = 0;
  double sum = 0.0;
  for (long long i = 0; i < plan.runs; ++i) {
    const PlumeParams p = RealizationParams(base, i);
    char szMessage[256];
    const int bAccepted = ModelAccepts(p, szMessage, sizeof szMessage);
    EXPECT_EQ(Computed[i], bAccepted) << i;
    if (!bAccepted) {
      ++refused;
      continue;
    }
    double C = 0.0;
    WellConcentration(p, ComputeSource(p), X[0], Y[0], &C);
    sum += C;
  }
  // LAM = Ret aL / Vx (Ir / baq + lam) < -1/4 for about a tenth of them.
  EXPECT_GT(refused, plan.runs / 20);
  EXPECT_EQ(ComputedCount, plan.runs - refused);
  EXPECT_EQ(Summaries[0].mean, sum / ComputedCount);
  FreeRealizations();

  // The program counts the same and says so.
  TempDir dir;
  CopyExample(dir.path());
  WriteBytes(dir / "R.csv", RangesText({"Ret,1,10,,", "lam,-0.001,0.001,,"}));
  WriteBytes(dir / "W.csv", WellsText({{"W", 250, 0, ""}}));
  const RunResult run =
      RunStudy(dir.path(), {"uncertainty", "EXAMPLE.PAR", "W.csv", "R.csv",
                            "OUT.CSV", "--runs", "2000", "--seed", "1"});
  ASSERT_EQ(run.status, 0) << run.output;
  char szCounts[160];
  std::snprintf(szCounts, sizeof szCounts,
                "\tRealizations computed:       %lld of 2000\n\tRefused or not "
                "computable:   %lld (left out of every figure below)\n",
                plan.runs - refused, refused);
  EXPECT_NE(run.output.find(szCounts), std::string::npos) << run.output;
  char szMean[40];
  std::snprintf(szMean, sizeof szMean, "%.17g", sum / (plan.runs - refused));
  EXPECT_EQ(Number(ReadCsv(dir / "OUT.CSV")[1][4]), Number(szMean));
}

}  // namespace
