// The sampling of the ranges, in process: the Latin hypercube fills every
// stratum of every parameter once, each distribution's values follow its
// own distribution function (written here from the definitions, not from
// the library the program uses), the cut keeps every value within the
// model's checks, and the statistics follow their definitions.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "checks.h"
#include "plume_sets.h"
#include "ranges.h"
#include "realizations.h"
#include "sampling.h"
#include "statistics.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// The 97.5th percentile of the standard normal distribution.
constexpr double kZ975 = 1.959963984540054;

int Index(const std::string& name) {
  for (int i = 0; i < kParamCount; ++i)
    if (name == ParamTable[i].name) return i;
  return -1;
}

// The example site's parameters.
PlumeParams ExampleParams() {
  return {0,      500, 51, 0,      100,    51,  100,    10000, 4.0,
          0.0005, 5,   1,  0.001,  0.01,   0.2, 0.0001, 1.0,   0.1,
          10,     1,   2,  0.0001, 0.0002, 10,  0.3};
}

double Phi(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }

// ---- The model's checks as the samplers know them ------------------------

// Every value the table calls accepted passes the model's checks, and every
// value it calls refused fails them, at and beside each end.
TEST(AcceptedValues, AreTheValuesTheModelsChecksTake) {
  for (int param = kFirstRanged; param < kParamCount; ++param) {
    SCOPED_TRACE(ParamTable[param].name);
    const AcceptedValues a = ModelAcceptedValues(param);
    std::vector<double> probes = {-1e300, -1, 0, 0.5, 1, 1e300};
    for (double end : {a.low, a.high}) {
      if (!std::isfinite(end)) continue;
      probes.push_back(end);
      probes.push_back(std::nextafter(end, -kInf));
      probes.push_back(std::nextafter(end, kInf));
    }
    for (double value : probes) {
      PlumeParams p = ExampleParams();
      ParamValue(p, param) = value;
      const bool bInside =
          (value > a.low || (value == a.low && !a.bLowOpen)) &&
          (value < a.high || (value == a.high && !a.bHighOpen));
      EXPECT_EQ(ParamsRefusal(p) == nullptr, bInside) << value;
    }
  }
}

// ---- Every stratum once, every value from its distribution ---------------

struct DistributionCase {
  const char* name;
  std::string parameter;
  int distribution;
  double low;
  double high;
  double mode;
  // The cut the values must keep to: the model's checks, and above zero
  // for a normal range.
  double cutLow;
  bool bLowOpen;
  double cutHigh;
  bool bHighOpen;
};

void PrintTo(const DistributionCase& c, std::ostream* os) { *os << c.name; }

// The distribution function of the case, cut to its ends, from the
// definitions: uniform, uniform in log, triangular, and normal and
// lognormal with low and high the 2.5th and 97.5th percentiles.
double CutDistribution(const DistributionCase& c, double v) {
  switch (c.distribution) {
    case kUniform:
      return (v - c.low) / (c.high - c.low);
    case kLogUniform:
      return (std::log(v) - std::log(c.low)) /
             (std::log(c.high) - std::log(c.low));
    case kTriangular:
      if (v <= c.mode)
        return (v - c.low) * (v - c.low) /
               ((c.high - c.low) * (c.mode - c.low));
      return 1.0 - (c.high - v) * (c.high - v) /
                       ((c.high - c.low) * (c.high - c.mode));
    default:
      break;
  }
  const bool bLog = c.distribution == kLognormal;
  auto t = [&](double x) { return bLog ? std::log(x) : x; };
  const double mean = (t(c.low) + t(c.high)) / 2;
  const double sd = (t(c.high) - t(c.low)) / (2 * kZ975);
  auto F = [&](double x) {
    if (x == -kInf || (bLog && x <= 0)) return 0.0;
    if (x == kInf) return 1.0;
    return Phi((t(x) - mean) / sd);
  };
  return (F(v) - F(c.cutLow)) / (F(c.cutHigh) - F(c.cutLow));
}

class SamplingTest : public testing::TestWithParam<DistributionCase> {};

TEST_P(SamplingTest, EveryStratumOnceEveryValueWithinTheChecks) {
  const DistributionCase& c = GetParam();
  RangeCount = 1;
  Ranges[0] = {Index(c.parameter), c.distribution, c.low, c.high, c.mode, 2};
  ASSERT_EQ(MakeSamplers("R.CSV"), 1);
  Sampler sampler;
  ASSERT_EQ(MakeSampler(Ranges[0], sampler), 1);

  const long long n = 2000;
  std::vector<std::uint32_t> strata(n);
  std::vector<double> u(n);
  DrawStrata(20, 0, n, strata.data(), u.data());
  std::vector<int> filled(n, 0);
  for (long long i = 0; i < n; ++i) {
    const double v = SampleValue(sampler, u[i]);
    // Its stratum by the distribution function; a value within rounding
    // of a stratum's edge counts for the stratum it was drawn in.
    const double place = CutDistribution(c, v) * n;
    long long stratum = static_cast<long long>(std::floor(place));
    if (std::fabs(place - std::round(place)) < 1e-7) stratum = strata[i];
    ASSERT_GE(stratum, 0) << v;
    ASSERT_LT(stratum, n) << v;
    ++filled[stratum];

    EXPECT_TRUE(v > c.cutLow || (v == c.cutLow && !c.bLowOpen)) << v;
    EXPECT_TRUE(v < c.cutHigh || (v == c.cutHigh && !c.bHighOpen)) << v;
    PlumeParams p = ExampleParams();
    ParamValue(p, Ranges[0].param) = v;
    EXPECT_EQ(ParamsRefusal(p), nullptr) << v;
  }
  for (long long j = 0; j < n; ++j) EXPECT_EQ(filled[j], 1) << "stratum " << j;
}

INSTANTIATE_TEST_SUITE_P(
    Distributions, SamplingTest,
    testing::Values(
        DistributionCase{"Uniform", "aL", kUniform, 1, 100, 0, 1, false, 100,
                         false},
        DistributionCase{"LogUniform", "aT", kLogUniform, 0.1, 5, 0, 0.1, false,
                         5, false},
        DistributionCase{"Triangular", "lam", kTriangular, 0, 5e-4, 1e-4, 0,
                         false, 5e-4, false},
        DistributionCase{"TriangularModeAtLow", "Ret", kTriangular, 1, 5, 1, 1,
                         false, 5, false},
        DistributionCase{"Normal", "aL", kNormal, 5, 20, 0, 0, true, kInf,
                         false},
        // Cut to above zero: about a third of the distribution is below.
        DistributionCase{"NormalAboveZero", "lam", kNormal, -0.001, 0.002, 0, 0,
                         true, kInf, false},
        // Cut to the porosity's (0, 1): much of it lies outside.
        DistributionCase{"NormalPorosity", "naq", kNormal, 0.05, 0.95, 0, 0,
                         true, 1, true},
        DistributionCase{"NormalBulkWater", "Bw", kNormal, 0, 1, 0, 0, true, 1,
                         false},
        DistributionCase{"Lognormal", "mL", kLognormal, 0.003, 0.03, 0, -kInf,
                         false, kInf, false},
        // Cut to the Schmidt number's [0.2, 5].
        DistributionCase{"LognormalSchmidt", "Sch", kLognormal, 0.2, 5, 0, 0.2,
                         false, 5, false}),
    [](const testing::TestParamInfo<DistributionCase>& info) {
      return info.param.name;
    });

// The realizations of several ranges at once, sampled on several threads:
// each range fills each of its strata once, independently of the others,
// and every realization passes the model's checks.
TEST(Realizations, EveryRangeFillsItsStrataOnce) {
  const DistributionCase kCases[] = {
      {"", "naq", kNormal, 0.05, 0.95, 0, 0, true, 1, true},
      {"", "aT", kLogUniform, 0.1, 5, 0, 0.1, false, 5, false},
      {"", "Sch", kLognormal, 0.2, 5, 0, 0.2, false, 5, false},
      {"", "lam", kTriangular, 0, 5e-4, 1e-4, 0, false, 5e-4, false}};
  RangeCount = 4;
  for (int k = 0; k < RangeCount; ++k) {
    const DistributionCase& c = kCases[k];
    Ranges[k] = {Index(c.parameter), c.distribution, c.low, c.high, c.mode, 2};
  }
  ASSERT_EQ(MakeSamplers("R.CSV"), 1);
  const double X[] = {100}, Y[] = {0};
  RealizationPlan plan = {};
  plan.runs = 3000;
  plan.seed = 9;
  plan.threads = 4;
  plan.X = X;
  plan.Y = Y;
  plan.pointCount = 1;
  const PlumeParams base = ExampleParams();
  ASSERT_EQ(ComputeRealizations(plan, base), 1);
  const long long n = plan.runs;
  std::vector<std::vector<long long>> strata(RangeCount);
  for (int k = 0; k < RangeCount; ++k) {
    SCOPED_TRACE(kCases[k].parameter);
    std::vector<int> filled(n, 0);
    for (long long i = 0; i < n; ++i) {
      const double place =
          CutDistribution(kCases[k], SampleValues[k * n + i]) * n;
      const long long stratum = static_cast<long long>(std::floor(place));
      ASSERT_GE(stratum, 0);
      ASSERT_LT(stratum, n);
      ++filled[stratum];
      strata[k].push_back(stratum);
    }
    EXPECT_EQ(std::count(filled.begin(), filled.end(), 1), n);
  }
  // The orders of the ranges are not one another's.
  EXPECT_NE(strata[0], strata[1]);
  EXPECT_NE(strata[2], strata[3]);
  for (long long i = 0; i < n; ++i)
    EXPECT_EQ(ParamsRefusal(RealizationParams(base, i)), nullptr) << i;
  EXPECT_EQ(ComputedCount, n);
  FreeRealizations();
}

// The strata of a seed are the same every time, and another seed or
// another range gives others.
TEST(Strata, FollowTheSeedAndTheRange) {
  const long long n = 1000;
  std::vector<std::uint32_t> a(n), b(n), c(n), d(n);
  std::vector<double> ua(n), ub(n), uc(n), ud(n);
  DrawStrata(7, 0, n, a.data(), ua.data());
  DrawStrata(7, 0, n, b.data(), ub.data());
  DrawStrata(8, 0, n, c.data(), uc.data());
  DrawStrata(7, 1, n, d.data(), ud.data());
  EXPECT_EQ(a, b);
  EXPECT_EQ(ua, ub);
  EXPECT_NE(a, c);
  EXPECT_NE(a, d);
}

// A normal range far below zero leaves nothing above zero to sample: the
// study is refused, naming the range.
TEST(Samplers, RefuseANormalRangeWithNothingAboveZero) {
  RangeCount = 1;
  Ranges[0] = {Index("lam"), kNormal, -2, -1.9, 0, 4};
  testing::internal::CaptureStdout();
  const int made = MakeSamplers("R.CSV");
  const std::string output = testing::internal::GetCapturedStdout();
  EXPECT_EQ(made, 0);
  EXPECT_EQ(output,
            "\n\nRanges file R.CSV, line 4: the normal range of lam holds no "
            "value the model takes above zero.\n");
}

// ---- The quick test of a realization -------------------------------------

// Where the quick test says a realization computes, the model takes it and
// gives a value at every point: on field sites, and on sets pushed to the
// edges of the doubles.
TEST(Realizations, TheQuickTestIsSureWhereItSaysYes) {
  std::mt19937_64 random(21);
  const std::vector<double> X = {0, 1, 250, 5000, 1e7, -3};
  const std::vector<double> Y = {0, -40, 3, 1e6, 0, 0};
  const char* const kPushed[] = {"Vx",  "aL",  "aT", "Wf", "If", "baq",
                                 "lam", "Ret", "Ir", "Af", "mL", "naq"};
  const double kValues[] = {1e-300, 1e-30, 1e30, 1e300, -1e-3, 0, -1};
  int sure = 0, checked = 0;
  for (int i = 0; i < 400; ++i) {
    PlumeParams p = RandomPlumeParams(random);
    if (i % 2) {
      ParamValue(p, Index(kPushed[random() % 12])) = kValues[random() % 7];
      ParamValue(p, Index(kPushed[random() % 12])) = kValues[random() % 7];
    }
    const PlumeSource s = ComputeSource(p);
    const double reach = FarthestX(p, X.data(), static_cast<int>(X.size()));
    if (!SurelyComputes(p, s, reach)) continue;
    ++sure;
    char szMessage[256];
    EXPECT_EQ(ModelAccepts(p, szMessage, sizeof szMessage), 1)
        << i << szMessage << " Xres " << p.Xres << " Yres " << p.Yres;
    for (std::size_t k = 0; k < X.size(); ++k) {
      double C = 0.0;
      if (X[k] >= 0) {
        EXPECT_EQ(WellConcentration(p, s, X[k], Y[k], &C), 1);
      }
      ++checked;
    }
  }
  // Most field sites are sure; the pushed ones are often not.
  EXPECT_GT(sure, 200);
  EXPECT_GT(checked, 0);
}

// ---- Statistics ----------------------------------------------------------

// The percentile at p of n values is the k-th smallest, k = ceil(n p).
TEST(Statistics, PercentileRanksFollowTheDefinition) {
  struct {
    long long n;
    int percent;
    long long rank;
  } const kCases[] = {{10, 5, 1},      {10, 50, 5},       {10, 95, 10},
                      {20, 5, 1},      {20, 50, 10},      {20, 95, 19},
                      {21, 5, 2},      {21, 50, 11},      {21, 95, 20},
                      {10000, 5, 500}, {10000, 95, 9500}, {10001, 95, 9501}};
  for (const auto& c : kCases) {
    EXPECT_EQ(PercentRank(c.n, c.percent), c.rank) << c.n << " " << c.percent;
    EXPECT_EQ(PercentileRank(c.n, c.percent / 100.0), c.rank)
        << c.n << " " << c.percent;
  }
  // The risk's percentile: at most the fraction P of the values above it.
  EXPECT_EQ(PercentileRank(10000, 1 - 0.05), 9500);
  EXPECT_EQ(PercentileRank(1000, 1 - 0.1), 900);
}

// Wilson's score interval for a few counts, from its formula by hand.
TEST(Statistics, WilsonIntervalFollowsItsFormula) {
  struct {
    long long count, n;
    double low, high;
  } const kCases[] = {{0, 10, 0.0, 0.277533},
                      {5, 10, 0.236593, 0.763407},
                      {10, 10, 0.722467, 1.0},
                      {1, 100, 0.001767, 0.054486}};
  for (const auto& c : kCases) {
    double low = -1, high = -1;
    WilsonInterval(c.count, c.n, &low, &high);
    EXPECT_NEAR(low, c.low, 1e-6) << c.count << "/" << c.n;
    EXPECT_NEAR(high, c.high, 1e-6) << c.count << "/" << c.n;
  }
}

TEST(Statistics, RanksShareTiesAndCorrelate) {
  RankedValue values[] = {{3.0, 0}, {1.0, 1}, {2.0, 2}, {2.0, 3}, {5.0, 4}};
  std::uint32_t ranks[5];
  RankValues(values, 5, ranks);
  // Doubled ranks: 1 -> 2, the two 2s share 2.5 -> 5, 3 -> 8, 5 -> 10.
  EXPECT_EQ(std::vector<std::uint32_t>(ranks, ranks + 5),
            (std::vector<std::uint32_t>{8, 2, 5, 5, 10}));
  const std::uint32_t same[] = {8, 2, 5, 5, 10};
  const std::uint32_t reversed[] = {4, 10, 7, 7, 2};
  const std::uint32_t flat[] = {6, 6, 6, 6, 6};
  double r = 0;
  ASSERT_EQ(RankCorrelation(ranks, same, 5, &r), 1);
  EXPECT_DOUBLE_EQ(r, 1.0);
  ASSERT_EQ(RankCorrelation(ranks, reversed, 5, &r), 1);
  EXPECT_DOUBLE_EQ(r, -1.0);
  EXPECT_EQ(RankCorrelation(ranks, flat, 5, &r), 0);
}

// Negative values and both zeros order as numbers: -0 and +0 are a tie.
TEST(Statistics, RanksOrderNegativeValuesAndZeros) {
  RankedValue values[] = {{3.0, 0},    {-0.0, 1}, {-1e300, 2},
                          {1e-300, 3}, {0.0, 4},  {-2.0, 5}};
  std::uint32_t ranks[6];
  RankValues(values, 6, ranks);
  EXPECT_EQ(std::vector<std::uint32_t>(ranks, ranks + 6),
            (std::vector<std::uint32_t>{12, 7, 2, 10, 7, 4}));
}

}  // namespace
