// Latin hypercube sampling of the ranged parameters: each range's
// probabilities fall one in each of N equal strata, in an order of its own,
// and each probability is turned into a value by the quantile function of
// the range's distribution (Boost.Math). Normal and lognormal ranges are cut
// to the values the model's checks accept, normal ones to values above zero
// as well, by sampling the cut distribution's quantile function, so that
// every stratum still holds one realization.
//
// The draws come from std::mt19937_64 through std::seed_seq, both of which
// the standard defines to the bit, and the integers and probabilities are
// made from the engine's bits here, so that a seed gives the same samples
// with any compiler and library.
#pragma once

#include <cstdint>

#include "ranges.h"

// The values of a parameter the model's parameter checks accept: from low
// to high, each end taken or not; an end that is not bounded is infinite.
struct AcceptedValues {
  double low;
  double high;
  bool bLowOpen;   // low itself is refused
  bool bHighOpen;  // high itself is refused
};
AcceptedValues ModelAcceptedValues(int param);

// A range's distribution as sampled.
struct Sampler {
  int distribution;  // a Distribution
  double low;
  double high;
  double mode;      // triangular
  double location;  // normal: the mean; lognormal: the mean of ln
  double scale;     // normal: the standard deviation; lognormal: of ln
  // Normal and lognormal: the ends the values are cut to, and the
  // probabilities below (pLow, pHigh) and above (qLow, qHigh) each end.
  double cutLow;
  double cutHigh;
  bool bLowOpen;
  bool bHighOpen;
  double pLow, pHigh, qLow, qHigh;
};

// The 97.5th percentile of the standard normal distribution: a normal or
// lognormal range's low and high lie this many standard deviations either
// side of its mean.
double NormalQuantile975();

// Sets sampler up for range. Returns 0 when the cut leaves no probability
// (a normal range far below zero).
int MakeSampler(const Range& range, Sampler& sampler);

// The value of sampler's distribution, as cut, at the probability u
// (0 < u < 1): within low and high for uniform, log-uniform and triangular
// ranges, within the cut for normal and lognormal ones.
double SampleValue(const Sampler& sampler, double u);

// Least and greatest probability of a realization: every u is within
// (0, 1) however it rounds.
constexpr double kLeastProbability = 0x1p-60;
constexpr double kGreatestProbability = 1.0 - 0x1p-53;

// The probabilities of count realizations for the range at index range of
// the ranges file, for the seed: realization i falls into the stratum
// strata[i] (strata a random order of 0 ... count - 1) at a random place
// in it, u[i] = (strata[i] + v) / count. strata and u hold count entries.
// The same seed, range and count give the same strata and u.
void DrawStrata(std::uint64_t seed, int range, long long count,
                std::uint32_t* strata, double* u);
