// The statistics of a point's concentrations over the realizations.
//
// Percentiles are those of the inverse of the empirical distribution
// function (Hyndman and Fan's definition 1): the p-th percentile of n values
// is the k-th smallest, k = ceil(n p), at least 1. It is always one of the
// values computed, and at most the fraction 1 - p of the values lies above
// it.
#pragma once

#include <cstdint>

// The rank k (from 1) of the percentile at the fraction p (0 < p < 1) of
// n values.
long long PercentileRank(long long n, double p);
// The same for a percentile in whole per cent: exact for 5, 50 and 95.
long long PercentRank(long long n, int percent);

// The 95% Wilson score interval of the fraction of count successes in n
// trials (n > 0).
void WilsonInterval(long long count, long long n, double* low, double* high);

// A value and the realization it belongs to, for sorting.
struct RankedValue {
  double value;
  std::uint32_t index;
};

// Sorts values[0 ... n) by value and gives each realization its rank in
// ranks[index]: twice the rank from 1, tied values sharing the mean of their
// ranks, so that every rank is a whole number.
void RankValues(RankedValue* values, long long n, std::uint32_t* ranks);

// Spearman's rank correlation of two rankings of n items by RankValues,
// a[i] and b[i] the doubled ranks of item i: the Pearson correlation of the
// ranks. Returns 0 with *r untouched when either ranking is all ties.
int RankCorrelation(const std::uint32_t* a, const std::uint32_t* b, long long n,
                    double* r);
