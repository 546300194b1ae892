// The realizations of a study under uncertainty: the ranged parameters
// sampled by Latin hypercube (sampling.h), each realization checked as the
// model checks a run, the concentration computed with the model's own
// arithmetic at every point asked for, and each point's statistics over the
// realizations computed (statistics.h).
//
// The work is shared among threads, in pieces whose results have places of
// their own and are summed in a fixed order, so that the same seed and
// number of runs give the same results to the bit with any number of
// threads.
#pragma once

#include <cstdint>
#include <vector>

#include "plume.h"

// The number of realizations a study may ask for, and its default.
constexpr long long kLeastRuns = 10;
constexpr long long kMostRuns = 10000000;
constexpr long long kDefaultRuns = 10000;
constexpr std::uint64_t kDefaultSeed = 1;
// Most threads a study may use.
constexpr int kMostThreads = 1024;
// The memory the concentrations of one pass over the realizations take:
// points beyond it are computed in further passes, each of which computes
// every realization's source again. A pass of about kPassBytes stays small
// enough to be reused in the caches and pages; it takes kLeastPassPoints
// at least, so that the sources cost little beside the points, unless that
// would take more than kMostPassBytes.
constexpr long long kPassBytes = 32ll << 20;
constexpr long long kLeastPassPoints = 32;
constexpr long long kMostPassBytes = 512ll << 20;
// Most memory the threads that rank and sort take together: with very many
// realizations fewer threads do that work.
constexpr long long kScratchBytes = 1ll << 30;

// What a study asks of its realizations.
struct RealizationPlan {
  long long runs;
  std::uint64_t seed;
  int threads;
  bool bProgress;  // a progress line on standard output every second
  // The points: X[i], Y[i] for i < pointCount.
  const double* X;
  const double* Y;
  int pointCount;
  // The first rankedCount points (the wells) get the rank correlations of
  // their concentration with each ranged parameter.
  int rankedCount;
  bool bStandard;
  double standard;  // mg/L, with bStandard
  bool bRisk;
  double risk;  // with bRisk: the (1 - risk) percentile too
};

// The statistics of a point over the realizations computed.
struct PointSummary {
  int bValue;  // 0 upstream of the source, where the model has none
  double mean;
  double p05, p50, p95;
  long long exceeding;  // realizations above the standard
  double pExceed;       // their fraction, and its 95% Wilson interval
  double pLow, pHigh;
  double atRisk;  // the (1 - risk) percentile
};

// The samples: the value of range k in realization i at SampleValues[k *
// runs + i], and whether realization i is in the statistics.
extern std::vector<double> SampleValues;
extern std::vector<unsigned char> Computed;
extern long long RunCount;
extern long long ComputedCount;  // realizations in the statistics

// The points' statistics, and the rank correlations of the ranked points:
// Correlations[point * RangeCount + k], with bCorrelations 0 where it is
// not defined (a concentration or a parameter the same in every
// realization).
extern std::vector<PointSummary> Summaries;
extern std::vector<double> Correlations;
extern std::vector<unsigned char> bCorrelations;

// Seconds each stage took, for the benchmark.
struct RealizationTimes {
  double sampling;
  double checking;
  double evaluating;
  double summarising;
};
extern RealizationTimes Times;

// Sets up a sampler per range; refuses (message naming the ranges file
// szRangesName and the line, then 0) a range that holds no value.
int MakeSamplers(const char* szRangesName);

// The parameter set of realization i: base with the ranged values.
PlumeParams RealizationParams(const PlumeParams& base, long long i);

// Whether the model computes a realization p with source s everywhere: at
// every point of X, Y (count points) downstream of the source, and in a
// run's tables. reach is the farthest X of those and of the grid of base.
bool RealizationComputes(const PlumeParams& p, const PlumeSource& s,
                         double reach, const double* X, const double* Y,
                         int count);
// A test of the same that is quick and sure where it says yes: no value
// can then be beyond the range of doubles.
bool SurelyComputes(const PlumeParams& p, const PlumeSource& s, double reach);

// The farthest X the tables of a run on base or the points reach.
double FarthestX(const PlumeParams& base, const double* X, int count);

// Samples, checks and computes the realizations of the plan around base,
// after MakeSamplers. Returns 1, or 0 after the message when there is not
// memory enough.
int ComputeRealizations(const RealizationPlan& plan, const PlumeParams& base);

// Frees what ComputeRealizations took.
void FreeRealizations();
