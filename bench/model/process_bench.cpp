// Kestrune against the process floor: both started as processes, taking
// turns, on a 100 x 100 run. Prints the median wall time of each and the
// ratio. Run by hand: build/bin/kestrune_process_bench [ROUNDS]; the
// environment variable KESTRUNE names another model binary to time.

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_site.h"

extern char** environ;

namespace {

double Now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

// Starts argv with standard output on /dev/null, waits, returns the wall
// time in seconds, or -1 when the program failed.
double TimeProcess(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const double start = Now();
  pid_t pid;
  int status = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
    waitpid(pid, &status, 0);
  const double end = Now();
  posix_spawn_file_actions_destroy(&actions);
  return (WIFEXITED(status) && WEXITSTATUS(status) == 0) ? end - start : -1;
}

long SizeOf(const std::string& name) {
  struct stat s;
  return stat(name.c_str(), &s) == 0 ? static_cast<long>(s.st_size) : -1;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 100;
  char folder[] = "/tmp/kestrune-process-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  const std::string dir = folder;
  const std::string par = dir + "/BENCH.PAR", dat = dir + "/BENCH.DAT",
                    txt = dir + "/BENCH.TXT";
  WriteBenchParameters(par.c_str());
  const std::string model = getenv("KESTRUNE") ? getenv("KESTRUNE")
                                               : KESTRUNE_BINARY,
                    floor = PROCESS_FLOOR_BINARY;
  if (TimeProcess({model, par, dat, txt}) < 0) {
    std::fprintf(stderr, "kestrune failed on the benchmark run\n");
    return 1;
  }
  const std::string datBytes = std::to_string(SizeOf(dat));
  const std::string txtBytes = std::to_string(SizeOf(txt));

  std::vector<double> modelTimes, floorTimes;
  for (int round = 0; round < rounds; ++round) {
    // Alternate which goes first, so that neither always follows the other.
    for (int turn = 0; turn < 2; ++turn) {
      if ((round + turn) % 2 == 0)
        modelTimes.push_back(TimeProcess({model, par, dat, txt}));
      else
        floorTimes.push_back(
            TimeProcess({floor, par, dat, txt, datBytes, txtBytes}));
    }
  }
  for (double t : modelTimes)
    if (t < 0) return 1;
  for (double t : floorTimes)
    if (t < 0) return 1;
  const double m = Median(modelTimes), f = Median(floorTimes);
  std::printf("rounds           %d\n", rounds);
  std::printf("output bytes     %s + %s\n", datBytes.c_str(), txtBytes.c_str());
  std::printf("kestrune median  %.1f us\n", m * 1e6);
  std::printf("floor median     %.1f us\n", f * 1e6);
  std::printf("ratio            %.2f\n", m / f);
  std::remove(par.c_str());
  std::remove(dat.c_str());
  std::remove(txt.c_str());
  rmdir(folder);
  return 0;
}
