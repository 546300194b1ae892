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
#include "format.h"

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

// The numbers of a 100 x 100 run's data file ("%.4E") and report ("%.2E"),
// formatted once each: the grid, the X transect, the Y transects and the
// contours, 2 x 1200 numbers.
void BM_FormatRunNumbers(benchmark::State& state) {
  // A run fills the results.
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
  std::fflush(stdout);
  const int console = dup(1);
  const int sink = open("/dev/null", O_WRONLY);
  dup2(sink, 1);
  KestruneRun(4, argv);
  std::fflush(stdout);
  dup2(console, 1);
  close(console);
  close(sink);
  std::error_code ec;
  fs::remove_all(dir, ec);

  // Into the text of a stream, as the writers add them; state.range(0) 1:
  // each also through FormatNumber into a buffer.
  FILE* sink2 = std::fopen("/dev/null", "wb");
  char text[kNumberText];
  std::size_t total = 0;
  for (auto _ : state) {
    for (const char* form : {"%.4E", "%.2E"}) {
      for (int i = 0; i < kMaxPoints; ++i) {
        const double* values[] = {
            &ptX[i],        &ptY[i],        &XSec[i],       &YSec[0][i],
            &YSec[1][i],    &YSec[2][i],    &YSec[3][i],    &YSec[4][i],
            &Contour[0][i], &Contour[1][i], &Contour[2][i], &Contour[3][i],
            &Contour[4][i]};
        for (const double* v : values) {
          if (state.range(0))
            total += FormatNumber(text, sizeof text, form, *v);
          else
            PutNumber(sink2, form, *v);
        }
      }
    }
    FlushText(sink2);
    benchmark::DoNotOptimize(total);
  }
  std::fclose(sink2);
}

}  // namespace

BENCHMARK(BM_WholeRun100x100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormatRunNumbers)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
