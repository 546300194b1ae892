// The study program's costs, in process on the example site: a fit of 5
// parameters to 20 wells and the sensitivity of 19 parameters at 1,000
// wells, each timed whole, and the cost of one well's evaluation in each
// beside the model's own in-process evaluation of the same wells (its
// source once per parameter set, then the run's ComputeWells). The goal:
// a well in a study costs at most 1.2 times the model's.
// Run by hand: build/bin/kestrune_study_bench [ROUNDS].

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fit.h"
#include "param_file.h"
#include "plume.h"
#include "ranges.h"
#include "sensitivity.h"
#include "wells.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

PlumeParams ExampleParams() {
  PlumeParams p = {};
  FILE* file = std::fopen(KESTRUNE_EXAMPLES "/EXAMPLE.PAR", "rb");
  if (!file) return p;
  ParamFile params;
  ReadParamFile(file, params);
  std::fclose(file);
  for (int i = 0; i < kParamCount; ++i) ParamValue(p, i) = params.Values[i];
  return p;
}

// count wells over the example's plume, observed as the model gives them
// at p times a spread of 10^(+-0.1).
void MakeWells(const PlumeParams& p, int count) {
  WellCount = count;
  for (int i = 0; i < count; ++i) {
    Well& well = Wells[i];
    well.szName = "";
    well.szObserved = "";
    well.x = 10.0 + 590.0 * (i % 50) / 49.0;
    well.y = -60.0 + 120.0 * ((i / 50) % 20) / 19.0;
    well.line = i + 2;
  }
  ComputeWells(p, ComputeSource(p));
  for (int i = 0; i < count; ++i) {
    Well& well = Wells[i];
    well.observedKind = kObservedValue;
    well.observed = well.modelled * (1.0 + 0.2 * ((i * 7919) % 11 - 5) / 5.0);
  }
}

void SetRange(int param, double low, double high, int distribution) {
  Ranges[RangeCount++] = {param, distribution, low, high, 0.0, RangeCount + 2};
}

// The model's own evaluation of every well for each of the sets, and the
// time it takes per well.
double ModelPerWell(const std::vector<PlumeParams>& sets, int rounds) {
  std::vector<double> times;
  for (int r = 0; r < rounds; ++r) {
    const Clock::time_point start = Clock::now();
    for (const PlumeParams& p : sets) ComputeWells(p, ComputeSource(p));
    times.push_back(Seconds(start));
  }
  return Median(times) / (static_cast<double>(sets.size()) * WellCount);
}

void BenchFit(int rounds) {
  const PlumeParams base = ExampleParams();
  MakeWells(base, 20);
  RangeCount = 0;
  SetRange(13, 0.003, 0.03, kLognormal);  // mL
  SetRange(19, 0.1, 5, kLogUniform);      // aT
  SetRange(21, 0, 0.0005, kUniform);      // lam
  SetRange(18, 2, 50, kLogUniform);       // aL
  SetRange(6, 50, 150, kUniform);         // Wf
  SetObservations();
  SearchSpace space;
  MakeSearchSpace(space);

  std::vector<double> times;
  SearchResult result = {};
  for (int r = 0; r < rounds; ++r) {
    const Clock::time_point start = Clock::now();
    SearchFit(space, base, result);
    times.push_back(Seconds(start));
  }
  std::printf("fit of %d parameters to %d wells, %d starts: %.2f ms\n",
              space.count, WellCount, result.startCount, 1e3 * Median(times));

  // One evaluation of the fit: the set, its source, the residual of every
  // well; against the model's evaluation of the same wells for the set.
  std::vector<PlumeParams> sets;
  for (int i = 0; i < 200; ++i) {
    double u[kMaxRanges];
    for (int k = 0; k < space.count; ++k) u[k] = ((i * (k + 3)) % 97) / 96.0;
    sets.push_back(ParamsAt(space, base, u));
  }
  double values[20];
  std::vector<double> concentrations, residuals;
  for (int r = 0; r < rounds * 20; ++r) {
    Clock::time_point start = Clock::now();
    for (const PlumeParams& p : sets) ObservedConcentrations(p, values);
    concentrations.push_back(Seconds(start));
    start = Clock::now();
    for (const PlumeParams& p : sets) FitResiduals(p, values);
    residuals.push_back(Seconds(start));
  }
  const double wells = static_cast<double>(sets.size()) * WellCount;
  const double perWell = Median(concentrations) / wells;
  const double withResidual = Median(residuals) / wells;
  const double model = ModelPerWell(sets, rounds * 20);
  std::printf(
      "  a well in the fit: %.1f ns, the model's: %.1f ns, ratio %.2f\n"
      "  with its residual (log10, floor): %.1f ns, ratio %.2f\n",
      1e9 * perWell, 1e9 * model, perWell / model, 1e9 * withResidual,
      withResidual / model);
}

void BenchSensitivity(int rounds) {
  const PlumeParams base = ExampleParams();
  MakeWells(base, 1000);
  RangeCount = 0;
  struct {
    int param;
    double low, high;
  } const ranges[] = {
      {6, 50, 150},     {7, 5000, 20000}, {8, 0, 10},     {9, 2e-4, 2e-3},
      {10, 3, 10},      {11, 0.5, 2},     {12, 0, 0.01},  {13, 0.003, 0.03},
      {14, 0, 1},       {15, 1e-5, 0.01}, {16, 0.5, 2},   {17, 0.05, 0.3},
      {18, 2, 50},      {19, 0.1, 5},     {20, 1, 4},     {21, 0, 5e-4},
      {22, 1e-4, 5e-4}, {23, 5, 20},      {24, 0.25, 0.4}};
  for (const auto& r : ranges) SetRange(r.param, r.low, r.high, kUniform);

  SensitivityRow rows[kMaxRanges];
  std::vector<double> times;
  for (int r = 0; r < rounds * 5; ++r) {
    const Clock::time_point start = Clock::now();
    SetSensitivity(base);
    for (int i = 0; i < WellCount; ++i) WellSensitivity(Wells[i], rows);
    times.push_back(Seconds(start));
  }
  // Each well is evaluated for the file's values and each range at its low
  // and its high.
  const int setCount = 1 + 2 * RangeCount;
  std::printf("sensitivity of %d parameters at %d wells: %.2f ms\n", RangeCount,
              WellCount, 1e3 * Median(times));
  std::vector<PlumeParams> sets = {base};
  for (int k = 0; k < RangeCount; ++k) {
    PlumeParams p = base;
    RangedValue(p, Ranges[k]) = Ranges[k].low;
    sets.push_back(p);
    RangedValue(p, Ranges[k]) = Ranges[k].high;
    sets.push_back(p);
  }
  const double perWell = Median(times) / (setCount * WellCount);
  const double model = ModelPerWell(sets, rounds * 5);
  std::printf(
      "  a well in the sensitivity: %.1f ns, the model's: %.1f ns, ratio "
      "%.2f\n",
      1e9 * perWell, 1e9 * model, perWell / model);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
  BenchFit(rounds);
  BenchSensitivity(rounds);
  return 0;
}
