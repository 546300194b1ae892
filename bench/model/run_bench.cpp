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

#include "data.h"

namespace fs = std::filesystem;

namespace {

// The example site on a full grid.
const char kParameters[] =
    "Benchmark: 1 ha landfill, 100 x 100 grid\r\n"
    "0\r\n500\r\n100\r\n0\r\n100\r\n100\r\n100\r\n10000\r\n4.0\r\n0.0005\r\n"
    "5\r\n1\r\n0.001\r\n0.01\r\n0.2\r\n0.0001\r\n1.0\r\n0.1\r\n10\r\n1\r\n"
    "2\r\n0.0001\r\n0.0002\r\n10\r\n0.3\r\n";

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
  if (FILE* f = std::fopen(par.c_str(), "wb")) {
    std::fputs(kParameters, f);
    std::fclose(f);
  }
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
