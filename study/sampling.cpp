// The samplers of the ranges and the strata of the Latin hypercube.

#include "sampling.h"

#include <boost/math/distributions/lognormal.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/triangular.hpp>
#include <boost/math/distributions/uniform.hpp>
#include <cmath>
#include <limits>
#include <random>

namespace {

namespace bm = boost::math;

// Boost.Math's errors return a value here instead of throwing: every
// argument is checked before, and a value that is still not finite is put
// back within the cut.
using Policy = bm::policies::policy<
    bm::policies::domain_error<bm::policies::ignore_error>,
    bm::policies::overflow_error<bm::policies::ignore_error>,
    bm::policies::evaluation_error<bm::policies::ignore_error>>;
using Normal = bm::normal_distribution<double, Policy>;
using Lognormal = bm::lognormal_distribution<double, Policy>;
using Triangular = bm::triangular_distribution<double, Policy>;
using Uniform = bm::uniform_distribution<double, Policy>;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The index of the parameter member in parameter-file order.
int IndexOf(double PlumeParams::*member) {
  PlumeParams p = {};
  for (int i = 0; i < kParamCount; ++i)
    if (&ParamValue(p, i) == &(p.*member)) return i;
  return -1;
}

// The value put within low and high, an open end replaced by its nearest
// neighbour inside.
double Within(double value, double low, bool bLowOpen, double high,
              bool bHighOpen) {
  if (std::isnan(value)) value = low;
  if (value < low) value = low;
  if (value > high) value = high;
  if (bLowOpen && value <= low) value = std::nextafter(low, kInfinity);
  if (bHighOpen && value >= high) value = std::nextafter(high, -kInfinity);
  return value;
}

// The quantile of a distribution cut to the sampler's ends: the
// probability u of the cut distribution is pLow + u (pHigh - pLow) of the
// whole one. In its upper half the probability above is used instead,
// whose digits are not lost to rounding near 1.
template <class Distribution>
double CutQuantile(const Distribution& d, const Sampler& s, double u) {
  const double p = s.pLow + u * (s.pHigh - s.pLow);
  if (p < 0.5) return bm::quantile(d, p);
  const double q = s.qLow - u * (s.qLow - s.qHigh);
  return bm::quantile(bm::complement(d, q));
}

// The probabilities below and above each end of the cut.
template <class Distribution>
void CutProbabilities(const Distribution& d, double lowest, Sampler& s) {
  if (s.cutLow <= lowest) {
    s.pLow = 0.0;
    s.qLow = 1.0;
  } else {
    s.pLow = bm::cdf(d, s.cutLow);
    s.qLow = bm::cdf(bm::complement(d, s.cutLow));
  }
  if (s.cutHigh == kInfinity) {
    s.pHigh = 1.0;
    s.qHigh = 0.0;
  } else {
    s.pHigh = bm::cdf(d, s.cutHigh);
    s.qHigh = bm::cdf(bm::complement(d, s.cutHigh));
  }
}

// A uniform draw from the engine's top 53 bits, strictly within (0, 1).
double OpenUnit(std::mt19937_64& engine) {
  return (static_cast<double>(engine() >> 11) + 0.5) * 0x1p-53;
}

// A uniform integer below n (n > 0) from the engine's bits: a draw from
// the largest multiple of n below 2^64, taken modulo n.
std::uint64_t Below(std::mt19937_64& engine, std::uint64_t n) {
  const std::uint64_t rejected = (0 - n) % n;  // 2^64 mod n
  for (;;) {
    const std::uint64_t x = engine();
    if (x >= rejected) return x % n;
  }
}

}  // namespace

AcceptedValues ModelAcceptedValues(int param) {
  // The checks the model makes of a parameter set's single values (besides
  // the grid, which no study varies): validate.cpp.
  static const int kSch = IndexOf(&PlumeParams::Sch);
  static const int kNaq = IndexOf(&PlumeParams::naq);
  static const int kBw = IndexOf(&PlumeParams::Bw);
  if (param == kSch) return {0.2, 5.0, false, false};
  if (param == kNaq) return {0.0, 1.0, true, true};
  if (param == kBw) return {0.0, 1.0, false, false};
  return {-kInfinity, kInfinity, false, false};
}

double NormalQuantile975() {
  static const double z = bm::quantile(Normal(0.0, 1.0), 0.975);
  return z;
}

int MakeSampler(const Range& range, Sampler& s) {
  s = {};
  s.distribution = range.distribution;
  s.low = range.low;
  s.high = range.high;
  s.mode = range.mode;
  if (range.distribution != kNormal && range.distribution != kLognormal)
    return 1;

  // The cut: the values the checks accept, and for a normal range those
  // above zero.
  const AcceptedValues a = ModelAcceptedValues(range.param);
  s.cutLow = a.low;
  s.bLowOpen = a.bLowOpen;
  s.cutHigh = a.high;
  s.bHighOpen = a.bHighOpen;
  const double z = NormalQuantile975();
  if (range.distribution == kNormal) {
    if (s.cutLow < 0 || (s.cutLow == 0 && !s.bLowOpen)) {
      s.cutLow = 0.0;
      s.bLowOpen = true;
    }
    s.location = (range.low + range.high) / 2.0;
    s.scale = (range.high - range.low) / (2.0 * z);
    CutProbabilities(Normal(s.location, s.scale), -kInfinity, s);
  } else {
    s.location = (std::log(range.low) + std::log(range.high)) / 2.0;
    s.scale = (std::log(range.high) - std::log(range.low)) / (2.0 * z);
    CutProbabilities(Lognormal(s.location, s.scale), 0.0, s);
  }
  // Some probability must be left between the ends, measured from either
  // side.
  const bool bBelow = s.pHigh - s.pLow > 0;
  const bool bAbove = s.qLow - s.qHigh > 0;
  return std::isfinite(s.location) && std::isfinite(s.scale) && s.scale > 0 &&
         (bBelow || bAbove);
}

double SampleValue(const Sampler& s, double u) {
  if (u < kLeastProbability) u = kLeastProbability;
  if (u > kGreatestProbability) u = kGreatestProbability;
  switch (s.distribution) {
    case kUniform:
      return Within(bm::quantile(Uniform(s.low, s.high), u), s.low, false,
                    s.high, false);
    case kLogUniform: {
      const Uniform logs(std::log(s.low), std::log(s.high));
      return Within(std::exp(bm::quantile(logs, u)), s.low, false, s.high,
                    false);
    }
    case kTriangular:
      return Within(bm::quantile(Triangular(s.low, s.mode, s.high), u), s.low,
                    false, s.high, false);
    case kNormal:
      return Within(CutQuantile(Normal(s.location, s.scale), s, u), s.cutLow,
                    s.bLowOpen, s.cutHigh, s.bHighOpen);
    default:
      return Within(CutQuantile(Lognormal(s.location, s.scale), s, u), s.cutLow,
                    s.bLowOpen, s.cutHigh, s.bHighOpen);
  }
}

void DrawStrata(std::uint64_t seed, int range, long long count,
                std::uint32_t* strata, double* u) {
  // One engine per range, from the seed and the range's place in the file.
  std::seed_seq sequence{static_cast<std::uint32_t>(seed),
                         static_cast<std::uint32_t>(seed >> 32),
                         static_cast<std::uint32_t>(range)};
  std::mt19937_64 engine(sequence);
  // The strata in a random order (Fisher and Yates), then a place in each.
  for (long long i = 0; i < count; ++i)
    strata[i] = static_cast<std::uint32_t>(i);
  for (long long i = count - 1; i > 0; --i) {
    const long long j = static_cast<long long>(
        Below(engine, static_cast<std::uint64_t>(i) + 1));
    const std::uint32_t swapped = strata[i];
    strata[i] = strata[j];
    strata[j] = swapped;
  }
  const double n = static_cast<double>(count);
  for (long long i = 0; i < count; ++i) {
    double p = (strata[i] + OpenUnit(engine)) / n;
    if (p > kGreatestProbability) p = kGreatestProbability;
    if (p < kLeastProbability) p = kLeastProbability;
    u[i] = p;
  }
}
