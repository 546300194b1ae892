// The model's arithmetic from several threads at once: every thread gets the
// very bits a single thread gets, and, built with ThreadSanitizer
// (tools/test-threads.sh), no two calls touch shared state.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "plume.h"
#include "plume_sets.h"

namespace {

constexpr int kSets = 200;
constexpr int kPoints = 40;
constexpr int kThreads = 8;

struct SetValues {
  PlumeSource source;
  double concentration[kPoints];
  double contour[kPoints];
};

struct Work {
  std::vector<PlumeParams> params;
  std::vector<double> x, y;
};

Work MakeWork() {
  Work work;
  std::mt19937_64 random(11);
  for (int i = 0; i < kSets; ++i)
    work.params.push_back(RandomPlumeParams(random));
  std::uniform_real_distribution<double> along(0, 5000), across(-500, 500);
  for (int i = 0; i < kPoints; ++i) {
    work.x.push_back(along(random));
    work.y.push_back(across(random));
  }
  return work;
}

// The values of set i, by the core's functions alone.
SetValues Evaluate(const Work& work, int i) {
  SetValues v;
  const PlumeParams& p = work.params[i];
  v.source = ComputeSource(p);
  for (int k = 0; k < kPoints; ++k) {
    v.concentration[k] = ConcentrationAt(p, v.source, work.x[k], work.y[k]);
    v.contour[k] = ContourAt(p, v.source, work.x[k], 0.1 + 0.2 * (k % 5));
  }
  return v;
}

bool SameBits(const SetValues& a, const SetValues& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(PlumeThreads, EveryThreadGetsTheSameBits) {
  const Work work = MakeWork();
  std::vector<SetValues> alone(kSets);
  for (int i = 0; i < kSets; ++i) alone[i] = Evaluate(work, i);

  // Each thread goes through every set, from its own starting point, so
  // that the threads compute different sets at any one time and the same
  // sets at others.
  std::vector<std::vector<SetValues>> got(kThreads,
                                          std::vector<SetValues>(kSets));
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&work, &got, t] {
      for (int round = 0; round < 20; ++round)
        for (int n = 0; n < kSets; ++n) {
          const int i = (n + t * kSets / kThreads) % kSets;
          got[t][i] = Evaluate(work, i);
        }
    });
  }
  for (std::thread& thread : threads) thread.join();

  int differing = 0;
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kSets; ++i)
      if (!SameBits(got[t][i], alone[i])) ++differing;
  EXPECT_EQ(differing, 0);
}

}  // namespace
