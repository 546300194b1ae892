// Kestrune against the process floor (a program that keeps the same
// guarantees for its files and does nothing else), both started as
// processes, taking turns, on a 100 x 100 run; and kestrune in a folder
// holding only its run's files against one holding 20,000 other files, also
// taking turns. Prints the medians and the median of the per-round ratios.
// Run by hand: build/bin/kestrune_process_bench [ROUNDS]; the environment
// variable KESTRUNE names another model binary to time.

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

// A folder for the runs, with the benchmark's parameter file; "" when it
// cannot be made.
std::string MakeFolder(const char* szTemplate) {
  std::string folder = szTemplate;
  if (!mkdtemp(folder.data())) return "";
  if (!WriteBenchParameters((folder + "/BENCH.PAR").c_str())) return "";
  return folder;
}

// Fills folder with count small files of other names.
bool FillFolder(const std::string& folder, int count) {
  for (int i = 0; i < count; ++i) {
    const std::string name = folder + "/other-" + std::to_string(i) + ".dat";
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    close(fd);
  }
  return true;
}

void RemoveFolder(const std::string& folder) {
  std::string command = "rm -rf '" + folder + "'";
  if (std::system(command.c_str()) != 0)
    std::fprintf(stderr, "could not remove %s\n", folder.c_str());
}

// The model run in the current folder, on relative names.
std::vector<std::string> ModelRun(const std::string& model) {
  return {model, "BENCH.PAR", "BENCH.DAT", "BENCH.TXT"};
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 100;
  const std::string model = getenv("KESTRUNE") ? getenv("KESTRUNE")
                                               : KESTRUNE_BINARY,
                    floor = PROCESS_FLOOR_BINARY;
  const std::string empty = MakeFolder("/tmp/kestrune-process-XXXXXX");
  const std::string full = MakeFolder("/tmp/kestrune-full-XXXXXX");
  if (empty.empty() || full.empty() || !FillFolder(full, 20000)) {
    std::fprintf(stderr, "cannot make the benchmark's folders\n");
    return 1;
  }
  if (chdir(full.c_str()) != 0 || TimeProcess(ModelRun(model)) < 0 ||
      chdir(empty.c_str()) != 0 || TimeProcess(ModelRun(model)) < 0) {
    std::fprintf(stderr, "kestrune failed on the benchmark run\n");
    return 1;
  }
  const std::string datBytes = std::to_string(SizeOf("BENCH.DAT"));
  const std::string txtBytes = std::to_string(SizeOf("BENCH.TXT"));
  const std::vector<std::string> floorRun = {
      floor, "BENCH.PAR", "BENCH.DAT", "BENCH.TXT", datBytes, txtBytes};

  // Per round: kestrune and the floor in the empty folder, then kestrune in
  // the full one, in an order that turns each round.
  std::vector<double> modelTimes, floorTimes, fullTimes, floorRatios,
      fullRatios;
  bool bFailed = false;
  for (int round = 0; round < rounds && !bFailed; ++round) {
    double times[3] = {0, 0, 0};
    for (int turn = 0; turn < 3; ++turn) {
      const int which = (round + turn) % 3;
      bFailed |= chdir(which == 2 ? full.c_str() : empty.c_str()) != 0;
      times[which] = TimeProcess(which == 1 ? floorRun : ModelRun(model));
      bFailed |= times[which] < 0;
    }
    modelTimes.push_back(times[0]);
    floorTimes.push_back(times[1]);
    fullTimes.push_back(times[2]);
    floorRatios.push_back(times[0] / times[1]);
    fullRatios.push_back(times[2] / times[0]);
  }
  if (chdir("/") != 0) bFailed = true;
  RemoveFolder(empty);
  RemoveFolder(full);
  if (bFailed) {
    std::fprintf(stderr, "a run failed\n");
    return 1;
  }
  std::printf("rounds                      %d\n", rounds);
  std::printf("output bytes                %s + %s\n", datBytes.c_str(),
              txtBytes.c_str());
  std::printf("kestrune median             %.1f us\n",
              Median(modelTimes) * 1e6);
  std::printf("floor median                %.1f us\n",
              Median(floorTimes) * 1e6);
  std::printf("kestrune, 20,000 files      %.1f us\n", Median(fullTimes) * 1e6);
  std::printf("kestrune / floor            %.2f (goal 1.2)\n",
              Median(floorRatios));
  std::printf("full folder / empty folder  %.2f (goal 1.1)\n",
              Median(fullRatios));
  return 0;
}
