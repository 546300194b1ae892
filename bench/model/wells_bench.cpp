// What the wells add to a whole Kestrune run on a 100 x 100 grid, in
// process: the run without a wells file, then with 1000, 5000 and 10,000
// wells and their receptors file. The added time is the difference to the
// run without wells, and should grow with the number of wells in step.
// Run by hand: build/bin/kestrune_wells_bench.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_site.h"
#include "data.h"

namespace fs = std::filesystem;

namespace {

// A wells file of count wells spread over the grid and beyond it, each with
// a name, an observed value and a date that the model ignores.
void WriteWells(const std::string& path, int count) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fputs("well,x,y,observed,sampled\r\n", f);
  for (int i = 0; i < count; ++i)
    std::fprintf(f, "MW-%d,%.1f,%.1f,%.3g,2024-04-12\r\n", i + 1,
                 (i % 100) * 7.5, (i / 100) * 1.5 - 50.0, 1e-4 * (1 + i % 7));
  std::fclose(f);
}

void BM_RunWithWells(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  char pattern[] = "/tmp/kestrune-bench-XXXXXX";
  if (!mkdtemp(pattern)) {
    state.SkipWithError("cannot create a temporary folder");
    return;
  }
  const fs::path dir = pattern;
  std::string par = (dir / "BENCH.PAR").string();
  std::string dat = (dir / "BENCH.DAT").string();
  std::string txt = (dir / "BENCH.TXT").string();
  std::string wells = (dir / "BENCH.WELLS.CSV").string();
  std::string results = (dir / "BENCH.receptors.csv").string();
  WriteBenchParameters(par.c_str());
  WriteWells(wells, count);
  char program[] = "kestrune";
  char* argv[] = {program,      par.data(),     dat.data(), txt.data(),
                  wells.data(), results.data(), nullptr};
  const int argc = count > 0 ? 6 : 4;

  // The model's console messages go to /dev/null while it runs.
  std::fflush(stdout);
  const int console = dup(1);
  const int sink = open("/dev/null", O_WRONLY);
  dup2(sink, 1);

  int status = 0;
  for (auto _ : state) status |= KestruneRun(argc, argv);

  std::fflush(stdout);
  dup2(console, 1);
  close(console);
  close(sink);

  if (status != 0) state.SkipWithError("the run failed");
  if (count > 0 && fs::file_size(results) < 40u * static_cast<unsigned>(count))
    state.SkipWithError("the receptors file is short");
  state.counters["wells"] = count;
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace

BENCHMARK(BM_RunWithWells)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
