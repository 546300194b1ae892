// Computing the realizations: the stages run one after another, each split
// into tasks that threads take in turn; a task writes only places of its
// own, so that the order in which threads take them changes nothing.

#include "realizations.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

#include "checks.h"
#include "data.h"
#include "ranges.h"
#include "sampling.h"
#include "statistics.h"
#include "study_messages.h"

std::vector<double> SampleValues;
std::vector<unsigned char> Computed;
long long RunCount;
long long ComputedCount;
std::vector<PointSummary> Summaries;
std::vector<double> Correlations;
std::vector<unsigned char> bCorrelations;
RealizationTimes Times;

namespace {

using Clock = std::chrono::steady_clock;

// Realizations a task samples, checks or computes.
constexpr long long kSampleTask = 4096;
constexpr long long kCheckTask = 1024;
constexpr int kEvaluateTask = 64;

Sampler Samplers[kMaxRanges];

// The realizations computed, in order, and each range's ranks over them
// (doubled, statistics.h): ParamRanks[k * ComputedCount + j].
std::vector<std::uint32_t> ComputedIndex;
std::vector<std::uint32_t> ParamRanks;
// The concentrations of one pass: Pass[(point - first) * ComputedCount + j].
// Left unset when made (every place is written before it is read), so that
// its pages are first touched by the threads that fill it.
std::unique_ptr<double[]> Pass;

// What a thread keeps between its tasks.
struct Scratch {
  std::vector<std::uint32_t> strata;
  std::vector<RankedValue> ranked;
  std::vector<std::uint32_t> ranks;
  std::vector<double> values;
  PlumeParams p[kEvaluateTask];
  PlumeSource s[kEvaluateTask];
};

// ---- Progress ------------------------------------------------------------

// The work done and to do, in evaluations of the model or their like.
struct Progress {
  bool bShown;
  Clock::time_point next;
  std::atomic<long long> done;
  long long total;
};
Progress progress;

void ShowProgress() {
  if (!progress.bShown || Clock::now() < progress.next) return;
  const double share = progress.total > 0
                           ? static_cast<double>(progress.done) / progress.total
                           : 1.0;
  std::printf(MSG_PROGRESS, static_cast<int>(std::min(share, 1.0) * 100.0));
  std::fflush(stdout);
  progress.next = Clock::now() + std::chrono::seconds(1);
}

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// ---- Threads -------------------------------------------------------------

// The threads of one computation, kept from one stage to the next with
// their scratch, each waiting for the next job.
struct Pool {
  std::vector<std::thread> threads;
  std::mutex mutex;
  std::condition_variable wake;   // a job is posted, or the pool stops
  std::condition_variable ended;  // a thread is done with its job
  std::function<void(long long, Scratch&)> task;
  long long count = 0;
  std::atomic<long long> next{0};
  int wanted = 0;    // threads that take part in the job
  int running = 0;   // of them, those still at it
  unsigned job = 0;  // the jobs posted
  bool bStop = false;
  std::atomic<bool> bFailed{false};
};
Pool pool;

// Takes the job's tasks in turn until none is left; a task that runs out
// of memory fails the job.
void TakeTasks(Scratch* scratch) {
  try {
    if (!scratch) throw std::bad_alloc();
    for (long long t; !pool.bFailed && (t = pool.next++) < pool.count;)
      pool.task(t, *scratch);
  } catch (const std::bad_alloc&) {
    pool.bFailed = true;
  }
}

void Work(int index) {
  std::unique_ptr<Scratch> scratch(new (std::nothrow) Scratch);
  unsigned seen = 0;
  std::unique_lock<std::mutex> lock(pool.mutex);
  for (;;) {
    pool.wake.wait(lock, [&] { return pool.bStop || pool.job != seen; });
    if (pool.bStop) return;
    seen = pool.job;
    if (index >= pool.wanted) continue;
    lock.unlock();
    TakeTasks(scratch.get());
    lock.lock();
    if (--pool.running == 0) pool.ended.notify_one();
  }
}

// Starts up to count threads; where the system has none to give, the
// stages run on this one.
void StartPool(int count) {
  pool.bStop = false;
  pool.job = 0;
  try {
    pool.threads.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) pool.threads.emplace_back(Work, i);
  } catch (...) {
  }
}

void StopPool() {
  {
    const std::lock_guard<std::mutex> lock(pool.mutex);
    pool.bStop = true;
  }
  pool.wake.notify_all();
  for (std::thread& thread : pool.threads) thread.join();
  pool.threads.clear();
  pool.task = nullptr;
}

// Runs task(t, scratch) for t = 0 ... count - 1 on at most threads of the
// pool, this thread showing the progress meanwhile. Returns 0 when a task
// ran out of memory.
int RunTasks(int threads, long long count,
             const std::function<void(long long, Scratch&)>& task) {
  pool.task = task;
  pool.count = count;
  pool.next = 0;
  pool.bFailed = false;
  if (pool.threads.empty()) {
    std::unique_ptr<Scratch> scratch(new (std::nothrow) Scratch);
    TakeTasks(scratch.get());
    return !pool.bFailed;
  }
  std::unique_lock<std::mutex> lock(pool.mutex);
  pool.wanted = std::min<int>(threads, static_cast<int>(pool.threads.size()));
  pool.running = pool.wanted;
  ++pool.job;
  pool.wake.notify_all();
  while (pool.running > 0) {
    pool.ended.wait_until(lock, progress.bShown
                                    ? progress.next
                                    : Clock::now() + std::chrono::hours(1));
    ShowProgress();
  }
  return !pool.bFailed;
}

// ---- The stages ----------------------------------------------------------

// The threads that may rank or sort at once: each takes a value, an index
// and a rank (or a copy) per realization.
int ScratchThreads(const RealizationPlan& plan) {
  const long long each = 32 * std::max<long long>(1, ComputedCount);
  return static_cast<int>(
      std::clamp<long long>(kScratchBytes / each, 1, plan.threads));
}

int Sample(const RealizationPlan& plan) {
  const Clock::time_point start = Clock::now();
  const long long n = RunCount;
  double* values = SampleValues.data();
  // Each range's strata and probabilities, then the values at them.
  if (!RunTasks(plan.threads, RangeCount, [&](long long k, Scratch& scratch) {
        scratch.strata.resize(static_cast<std::size_t>(n));
        DrawStrata(plan.seed, static_cast<int>(k), n, scratch.strata.data(),
                   values + k * n);
        progress.done += n;
      }))
    return 0;
  const long long perRange = (n + kSampleTask - 1) / kSampleTask;
  const int ok =
      RunTasks(plan.threads, RangeCount * perRange, [&](long long t, Scratch&) {
        const long long k = t / perRange;
        const long long first = (t % perRange) * kSampleTask;
        const long long last = std::min(n, first + kSampleTask);
        double* u = values + k * n;
        for (long long i = first; i < last; ++i)
          u[i] = SampleValue(Samplers[k], u[i]);
        progress.done += 4 * (last - first);
      });
  Times.sampling = Seconds(start);
  return ok;
}

int Check(const RealizationPlan& plan, const PlumeParams& base) {
  const Clock::time_point start = Clock::now();
  const long long n = RunCount;
  const double reach = FarthestX(base, plan.X, plan.pointCount);
  const int ok = RunTasks(
      plan.threads, (n + kCheckTask - 1) / kCheckTask,
      [&](long long t, Scratch&) {
        const long long last = std::min(n, (t + 1) * kCheckTask);
        for (long long i = t * kCheckTask; i < last; ++i) {
          const PlumeParams p = RealizationParams(base, i);
          Computed[i] = RealizationComputes(p, ComputeSource(p), reach, plan.X,
                                            plan.Y, plan.pointCount);
        }
        progress.done += 10 * (last - t * kCheckTask);
      });
  ComputedCount = 0;
  for (long long i = 0; i < n; ++i) ComputedCount += Computed[i];
  ComputedIndex.resize(static_cast<std::size_t>(ComputedCount));
  for (long long i = 0, j = 0; i < n; ++i)
    if (Computed[i]) ComputedIndex[j++] = static_cast<std::uint32_t>(i);
  Times.checking = Seconds(start);
  return ok;
}

// Each range's ranks over the realizations computed.
int RankParameters(const RealizationPlan& plan) {
  const long long n = ComputedCount;
  ParamRanks.resize(static_cast<std::size_t>(RangeCount * n));
  return RunTasks(
      ScratchThreads(plan), RangeCount, [&](long long k, Scratch& scratch) {
        scratch.ranked.resize(static_cast<std::size_t>(n));
        const double* values = SampleValues.data() + k * RunCount;
        for (long long j = 0; j < n; ++j)
          scratch.ranked[j] = {values[ComputedIndex[j]],
                               static_cast<std::uint32_t>(j)};
        RankValues(scratch.ranked.data(), n, ParamRanks.data() + k * n);
        progress.done += 2 * n;
      });
}

// The concentrations at the points first ... last - 1 in every realization
// computed.
int Evaluate(const RealizationPlan& plan, const PlumeParams& base, int first,
             int last) {
  const long long n = ComputedCount;
  const long long tasks = (n + kEvaluateTask - 1) / kEvaluateTask;
  return RunTasks(plan.threads, tasks, [&](long long t, Scratch& scratch) {
    const long long from = t * kEvaluateTask;
    const int count =
        static_cast<int>(std::min<long long>(kEvaluateTask, n - from));
    for (int j = 0; j < count; ++j) {
      scratch.p[j] = RealizationParams(base, ComputedIndex[from + j]);
      scratch.s[j] = ComputeSource(scratch.p[j]);
    }
    for (int point = first; point < last; ++point) {
      const double x = plan.X[point], y = plan.Y[point];
      if (x < 0) continue;
      double* C = Pass.get() + (point - first) * n + from;
      for (int j = 0; j < count; ++j)
        WellConcentration(scratch.p[j], scratch.s[j], x, y, &C[j]);
    }
    progress.done += static_cast<long long>(count) * (last - first);
  });
}

// The order statistics of ranks (ascending) among values[0 ... n), which
// are reordered.
void OrderStatistics(double* values, long long n, const long long* ranks,
                     int count, double* found) {
  long long from = 0;
  for (int r = 0; r < count; ++r) {
    const long long k = ranks[r] - 1;
    if (k >= from) {
      std::nth_element(values + from, values + k, values + n);
      from = k + 1;
    }
    found[r] = values[k];
  }
}

void Summarise(const RealizationPlan& plan, const double* C, int point,
               Scratch& scratch) {
  const long long n = ComputedCount;
  PointSummary& summary = Summaries[point];
  summary = {};
  if (plan.X[point] < 0) return;
  summary.bValue = 1;
  double sum = 0.0;
  long long above = 0;
  for (long long j = 0; j < n; ++j) {
    sum += C[j];
    above += plan.bStandard && C[j] > plan.standard;
  }
  summary.mean = sum / n;
  if (plan.bStandard) {
    summary.exceeding = above;
    summary.pExceed = static_cast<double>(above) / n;
    WilsonInterval(above, n, &summary.pLow, &summary.pHigh);
  }

  // The percentiles, ranks in ascending order.
  long long ranks[4] = {PercentRank(n, 5), PercentRank(n, 50),
                        PercentRank(n, 95), 0};
  int count = 3;
  if (plan.bRisk) ranks[count++] = PercentileRank(n, 1.0 - plan.risk);
  long long sorted[4];
  for (int r = 0; r < count; ++r) {
    int at = r;
    for (; at > 0 && sorted[at - 1] > ranks[r]; --at)
      sorted[at] = sorted[at - 1];
    sorted[at] = ranks[r];
  }
  double found[4];
  if (point < plan.rankedCount) {
    scratch.ranked.resize(static_cast<std::size_t>(n));
    scratch.ranks.resize(static_cast<std::size_t>(n));
    for (long long j = 0; j < n; ++j)
      scratch.ranked[j] = {C[j], static_cast<std::uint32_t>(j)};
    RankValues(scratch.ranked.data(), n, scratch.ranks.data());
    for (int r = 0; r < count; ++r)
      found[r] = scratch.ranked[sorted[r] - 1].value;
    for (int k = 0; k < RangeCount; ++k) {
      double r = 0.0;
      const int bDefined = RankCorrelation(ParamRanks.data() + k * n,
                                           scratch.ranks.data(), n, &r);
      Correlations[point * RangeCount + k] = bDefined ? r : 0.0;
      bCorrelations[point * RangeCount + k] =
          static_cast<unsigned char>(bDefined);
    }
  } else {
    scratch.values.assign(C, C + n);
    OrderStatistics(scratch.values.data(), n, sorted, count, found);
  }
  auto at = [&](long long rank) {
    for (int r = 0; r < count; ++r)
      if (sorted[r] == rank) return found[r];
    return 0.0;
  };
  summary.p05 = at(ranks[0]);
  summary.p50 = at(ranks[1]);
  summary.p95 = at(ranks[2]);
  if (plan.bRisk) summary.atRisk = at(ranks[3]);
}

int SummarisePass(const RealizationPlan& plan, int first, int last) {
  const long long n = ComputedCount;
  return RunTasks(ScratchThreads(plan), last - first,
                  [&](long long t, Scratch& scratch) {
                    const int point = first + static_cast<int>(t);
                    Summarise(plan, Pass.get() + t * n, point, scratch);
                    progress.done += point < plan.rankedCount ? 3 * n : n;
                  });
}

}  // namespace

int MakeSamplers(const char* szRangesName) {
  for (int k = 0; k < RangeCount; ++k) {
    if (MakeSampler(Ranges[k], Samplers[k])) continue;
    std::printf(MSG_RANGE_NO_VALUES, szRangesName, Ranges[k].line,
                DistributionNames[Ranges[k].distribution],
                ParamTable[Ranges[k].param].name,
                Ranges[k].distribution == kNormal ? MSG_ABOVE_ZERO : "");
    return 0;
  }
  return 1;
}

PlumeParams RealizationParams(const PlumeParams& base, long long i) {
  PlumeParams p = base;
  for (int k = 0; k < RangeCount; ++k)
    ParamValue(p, Ranges[k].param) = SampleValues[k * RunCount + i];
  return p;
}

double FarthestX(const PlumeParams& base, const double* X, int count) {
  PlumeParams p = base;
  CapResolutions(p);
  double reach = p.Xmax;
  // The run computes its X points only when it has Y points.
  if (RowCount(p.Yres) > 0)
    for (int i = 0; i < RowCount(p.Xres); ++i)
      reach = std::max(reach, GridPoint(p.Xmin, p.Xmax, p.Xres, i));
  for (int i = 0; i < count; ++i) reach = std::max(reach, X[i]);
  return reach;
}

bool SurelyComputes(const PlumeParams& p, const PlumeSource& s, double reach) {
  if (ParamsRefusal(p)) return false;
  for (int i = 0; i < kParamCount; ++i)
    if (!std::isfinite(ParamValue(p, i))) return false;
  // With these, for 0 <= x <= reach: 0 <= XX <= the XX of reach, 1 <= S <=
  // A <= its A, B <= 0, so that 0 <= C <= Co, and a contour is at most
  // StdDev sqrt(2.31 A). Every step rounds monotonically.
  if (!(p.Vx > 0 && s.Dxx > 0 && std::isfinite(s.Dxx))) return false;
  if (!(s.Dyy >= 0 && std::isfinite(s.Dyy))) return false;
  if (!(s.StdDev > 0 && std::isfinite(s.StdDev))) return false;
  if (!(s.DD >= 0 && std::isfinite(s.DD))) return false;
  if (!(s.F2 >= 1 && std::isfinite(s.F2))) return false;
  if (!std::isfinite(s.Co)) return false;
  const double XX = p.Vx * reach / s.Dxx;
  const double A = 4.0 * s.DD * XX / s.F2 + 2.0;
  return std::isfinite(XX) && std::isfinite(4.0 * A) &&
         std::isfinite(s.StdDev * std::sqrt(4.0 * A));
}

bool RealizationComputes(const PlumeParams& p, const PlumeSource& s,
                         double reach, const double* X, const double* Y,
                         int count) {
  if (SurelyComputes(p, s, reach)) return true;
  char szMessage[256];
  if (!ModelAccepts(p, szMessage, sizeof szMessage)) return false;
  for (int i = 0; i < count; ++i) {
    double C = 0.0;
    if (X[i] >= 0 && !WellConcentration(p, s, X[i], Y[i], &C)) return false;
  }
  return true;
}

int ComputeRealizations(const RealizationPlan& plan, const PlumeParams& base) {
  Times = {};
  RunCount = plan.runs;
  ComputedCount = 0;
  const long long n = plan.runs;
  progress.bShown = plan.bProgress;
  progress.next = Clock::now() + std::chrono::seconds(1);
  progress.done = 0;
  // Rough costs, in evaluations: a sample 4 (its quantile), a check 10, a
  // point's statistics 1 per realization (3 with the ranks).
  progress.total = RangeCount * n * 5 + 10 * n +
                   (plan.rankedCount > 0 ? 2 * RangeCount * n : 0) +
                   static_cast<long long>(plan.pointCount) * n * 2 +
                   static_cast<long long>(plan.rankedCount) * n * 2;
  StartPool(plan.threads);
  int ok = 0;
  try {
    SampleValues.assign(static_cast<std::size_t>(RangeCount * n), 0.0);
    Computed.assign(static_cast<std::size_t>(n), 0);
    Summaries.assign(static_cast<std::size_t>(plan.pointCount), PointSummary{});
    Correlations.assign(static_cast<std::size_t>(plan.rankedCount * RangeCount),
                        0.0);
    bCorrelations.assign(Correlations.size(), 0);
    ok = Sample(plan) && Check(plan, base);
    if (ok && ComputedCount > 0 && plan.rankedCount > 0)
      ok = RankParameters(plan);
    // The points in passes of about kPassBytes of concentrations.
    const long long bytes = 8 * std::max<long long>(1, ComputedCount);
    const long long perPass = std::min<long long>(
        ComputedCount > 0 ? plan.pointCount : 0,
        std::max<long long>(
            1, std::min(std::max(kPassBytes / bytes, kLeastPassPoints),
                        kMostPassBytes / bytes)));
    if (ok && perPass > 0)
      Pass.reset(new double[static_cast<std::size_t>(perPass * ComputedCount)]);
    for (int first = 0; ok && perPass > 0 && first < plan.pointCount;) {
      const int last = static_cast<int>(
          std::min<long long>(plan.pointCount, first + perPass));
      Clock::time_point start = Clock::now();
      ok = Evaluate(plan, base, first, last);
      Times.evaluating += Seconds(start);
      start = Clock::now();
      ok = ok && SummarisePass(plan, first, last);
      Times.summarising += Seconds(start);
      first = last;
    }
    Pass.reset();
  } catch (const std::bad_alloc&) {
    ok = 0;
  }
  StopPool();
  if (ok) return 1;
  FreeRealizations();
  std::printf(MSG_NO_MEMORY, n);
  return 0;
}

void FreeRealizations() {
  for (auto* v : {&ComputedIndex, &ParamRanks})
    std::vector<std::uint32_t>().swap(*v);
  Pass.reset();
  std::vector<double>().swap(SampleValues);
  std::vector<unsigned char>().swap(Computed);
}
