// Percentile ranks, the Wilson interval and rank correlations.

#include "statistics.h"

#include <algorithm>
#include <boost/sort/spreadsort/integer_sort.hpp>
#include <cmath>
#include <cstring>

#include "sampling.h"

long long PercentileRank(long long n, double p) {
  const long long k = static_cast<long long>(std::ceil(n * p));
  return k < 1 ? 1 : k > n ? n : k;
}

long long PercentRank(long long n, int percent) {
  const long long k = (n * percent + 99) / 100;
  return k < 1 ? 1 : k;
}

void WilsonInterval(long long count, long long n, double* low, double* high) {
  const double z = NormalQuantile975();
  const double trials = static_cast<double>(n);
  const double p = count / trials;
  const double z2 = z * z;
  const double denominator = 1.0 + z2 / trials;
  const double centre = (p + z2 / (2.0 * trials)) / denominator;
  const double half =
      z / denominator *
      std::sqrt(p * (1.0 - p) / trials + z2 / (4.0 * trials * trials));
  *low = count == 0 ? 0.0 : std::max(0.0, centre - half);
  *high = count == n ? 1.0 : std::min(1.0, centre + half);
}

namespace {

// An unsigned key of a double that orders as the doubles do: negative ones
// with every bit turned, others with the sign bit set.
std::uint64_t SortKey(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits >> 63 ? ~bits : bits | (std::uint64_t{1} << 63);
}

}  // namespace

void RankValues(RankedValue* values, long long n, std::uint32_t* ranks) {
  // Boost's spreadsort on keys that order as the values do: some times
  // faster than a comparison sort on ten thousand of them. Equal values
  // share their rank, so that their order among themselves does not matter.
  boost::sort::spreadsort::integer_sort(
      values, values + n,
      [](const RankedValue& v, unsigned offset) {
        return SortKey(v.value) >> offset;
      },
      [](const RankedValue& a, const RankedValue& b) {
        return SortKey(a.value) < SortKey(b.value);
      });
  for (long long first = 0; first < n;) {
    long long last = first;
    while (last + 1 < n && values[last + 1].value == values[first].value)
      ++last;
    // Ranks first + 1 ... last + 1; their mean, doubled.
    const std::uint32_t rank = static_cast<std::uint32_t>(first + last + 2);
    for (long long i = first; i <= last; ++i) ranks[values[i].index] = rank;
    first = last + 1;
  }
}

int RankCorrelation(const std::uint32_t* a, const std::uint32_t* b, long long n,
                    double* r) {
  // Doubled ranks have the mean n + 1 whatever the ties.
  const double mean = static_cast<double>(n + 1);
  double ab = 0.0, aa = 0.0, bb = 0.0;
  for (long long i = 0; i < n; ++i) {
    const double da = a[i] - mean;
    const double db = b[i] - mean;
    ab += da * db;
    aa += da * da;
    bb += db * db;
  }
  if (!(aa > 0) || !(bb > 0)) return 0;
  *r = ab / std::sqrt(aa * bb);
  return 1;
}
