// A whole Kestrune run on a 100 x 100 grid, in process: open the three files,
// read and check the parameters, compute, and write the data file and the
// report into a temporary folder.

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

void BM_WholeRun100x100(benchmark::State& state) {
  char pattern[] = "/tmp/kestrune-bench-XXXXXX";
  if (!mkdtemp(pattern)) {
    state.SkipWithError("cannot create a temporary folder");
    return;
  }
  const fs::path dir = pattern;
  std::string par = (dir / "BENCH.PAR").string();
  std::string dat = (dir / "BENCH.DAT").string();
  std::string txt = (dir / "BENCH.TXT").string();
  WriteBenchParameters(par.c_str());
  char program[] = "kestrune";
  char* argv[] = {program, par.data(), dat.data(), txt.data(), nullptr};

  // The model's console messages go to /dev/null while it runs.
  std::fflush(stdout);
  const int console = dup(1);
  const int sink = open("/dev/null", O_WRONLY);
  dup2(sink, 1);

  for (auto _ : state) KestruneRun(4, argv);

  std::fflush(stdout);
  dup2(console, 1);
  close(console);
  close(sink);

  const auto bytes = fs::file_size(dat) + fs::file_size(txt);
  state.counters["output_bytes"] = static_cast<double>(bytes);
  if (fs::file_size(dat) != 17328 + 40)
    state.SkipWithError("the data file does not have the full-grid size");
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace

BENCHMARK(BM_WholeRun100x100)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
