// The cost of an uncertainty study, in process: 10,000 realizations of the
// example's three ranges at 1,000 wells, and with the 100 x 100 map, beside
// the model's own evaluation of the same wells (ComputeWells, as a run
// computes them). On one thread a study's evaluation of a well should cost
// at most 1.2 times the model's; on T threads the study should run at least
// 0.7 T times as fast as on one.
// Run by hand: build/bin/kestrune_uncertainty_bench [RUNS [REPEATS]].

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "data.h"
#include "ranges.h"
#include "realizations.h"
#include "wells.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWells = 1000;

// The example site on a 100 x 100 grid.
PlumeParams BenchParams() {
  return {0,      500, 100, 0,      100,    100, 100,    10000, 4.0,
          0.0005, 5,   1,   0.001,  0.01,   0.2, 0.0001, 1.0,   0.1,
          10,     1,   2,   0.0001, 0.0002, 10,  0.3};
}

int Index(const char* szName) {
  for (int i = 0; i < kParamCount; ++i)
    if (std::string(szName) == ParamTable[i].name) return i;
  return -1;
}

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// The model's own evaluation of the wells: ComputeWells, once per pass,
// each pass on a set of its own; seconds per well.
double ModelPerWell(const std::vector<PlumeParams>& sets) {
  double best = 1e30;
  for (int repeat = 0; repeat < 3; ++repeat) {
    const Clock::time_point start = Clock::now();
    for (const PlumeParams& p : sets) ComputeWells(p, ComputeSource(p));
    best = std::min(best, Seconds(start) / (double(sets.size()) * WellCount));
  }
  return best;
}

// Seconds of the best of repeats studies of the plan.
double StudySeconds(RealizationPlan plan, int threads, int repeats,
                    RealizationTimes* times) {
  plan.threads = threads;
  double best = 1e30;
  for (int repeat = 0; repeat < repeats; ++repeat) {
    const Clock::time_point start = Clock::now();
    if (!ComputeRealizations(plan, BenchParams())) std::exit(1);
    const double seconds = Seconds(start);
    if (seconds < best) {
      best = seconds;
      *times = Times;
    }
    FreeRealizations();
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const long long runs = argc > 1 ? std::atoll(argv[1]) : 10000;
  const int repeats = argc > 2 ? std::atoi(argv[2]) : 3;
  const int cores = static_cast<int>(std::thread::hardware_concurrency());

  // The wells of the model's wells benchmark, spread over the grid and
  // beyond it; the example's ranges.
  std::vector<double> X, Y;
  WellCount = kWells;
  for (int i = 0; i < kWells; ++i) {
    Wells[i] = {};
    Wells[i].szName = "";
    Wells[i].szObserved = "";
    Wells[i].x = (i % 100) * 7.5;
    Wells[i].y = (i / 100) * 1.5 - 50.0;
    X.push_back(Wells[i].x);
    Y.push_back(Wells[i].y);
  }
  RangeCount = 3;
  Ranges[0] = {Index("mL"), kLognormal, 0.003, 0.03, 0, 2};
  Ranges[1] = {Index("aT"), kLogUniform, 0.1, 5, 0, 3};
  Ranges[2] = {Index("lam"), kUniform, 0, 0.0005, 0, 4};
  if (!MakeSamplers("bench")) return 1;

  // The model on as many sets as the study has realizations.
  RealizationPlan plan = {};
  plan.runs = runs;
  plan.seed = 1;
  plan.bStandard = true;
  plan.standard = 0.005;
  std::vector<PlumeParams> sets;
  {
    plan.X = X.data();
    plan.Y = Y.data();
    plan.pointCount = kWells;
    plan.threads = 1;
    ComputeRealizations(plan, BenchParams());
    for (long long i = 0; i < runs; ++i)
      sets.push_back(RealizationParams(BenchParams(), i));
    FreeRealizations();
  }

  std::vector<double> mapX = X, mapY = Y;
  const PlumeParams p = BenchParams();
  for (int i = 0; i < kMaxPoints; ++i) {
    for (int j = 0; j < kMaxPoints; ++j) {
      mapX.push_back(GridPoint(p.Xmin, p.Xmax, p.Xres, i));
      mapY.push_back(GridPoint(p.Ymin, p.Ymax, p.Yres, j));
    }
  }

  struct {
    const char* name;
    const std::vector<double>* x;
    const std::vector<double>* y;
  } const kStudies[] = {{"1,000 wells", &X, &Y},
                        {"1,000 wells and the 100 x 100 map", &mapX, &mapY}};
  for (const auto& study : kStudies) {
    plan.X = study.x->data();
    plan.Y = study.y->data();
    plan.pointCount = static_cast<int>(study.x->size());
    plan.rankedCount = kWells;
    const double evaluations = double(runs) * plan.pointCount;
    // The model and the study on one thread in turns, the best of each, so
    // that both meet the same load of the machine.
    RealizationTimes t = {}, best = {};
    double one = 1e30, model = 1e30;
    for (int round = 0; round < repeats; ++round) {
      model = std::min(model, ModelPerWell(sets));
      const double seconds = StudySeconds(plan, 1, 1, &t);
      if (seconds < one) one = seconds;
      if (round == 0 || t.evaluating < best.evaluating) best = t;
    }
    t = best;
    std::printf("The model's own evaluation (ComputeWells): %.1f ns per well\n",
                model * 1e9);
    std::printf("%lld realizations at %s (%d points), one thread: %.3f s\n",
                runs, study.name, plan.pointCount, one);
    std::printf(
        "  sampling %.3f s, checking %.3f s, evaluating %.3f s, statistics "
        "%.3f s\n",
        t.sampling, t.checking, t.evaluating, t.summarising);
    std::printf(
        "  per evaluation: %.1f ns evaluating (%.2f x the model's), %.1f ns "
        "in all (%.2f x)\n",
        t.evaluating / evaluations * 1e9, t.evaluating / evaluations / model,
        one / evaluations * 1e9, one / evaluations / model);
    std::printf(
        "  threads  seconds  speed-up  speed-up / threads   (evaluating, "
        "statistics, other)\n");
    for (int threads = 2; threads <= cores; threads *= 2) {
      for (int T :
           {threads, threads * 2 > cores && threads < cores ? cores : 0}) {
        if (T == 0) continue;
        const double seconds = StudySeconds(plan, T, repeats, &t);
        std::printf("  %7d  %7.3f  %8.2f  %18.2f   (%.3f, %.3f, %.3f)\n", T,
                    seconds, one / seconds, one / seconds / T, t.evaluating,
                    t.summarising, seconds - t.evaluating - t.summarising);
      }
    }
    std::printf("\n");
  }
  return 0;
}
