// Start-up benchmark: starts QuorVale's start-up program and a minimal Qt MDI
// program alternately, as processes, and measures the wall time from the start
// of each process to its frame shown (the byte it writes on a pipe).  Prints
// the median and the spread of each and their ratio.
//
//   startup_bench [runs]   (default 30; uses the current QT_QPA_PLATFORM or display)
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Milliseconds from spawning `program` to its signal byte; -1 on failure.
double TimeToFrame(const std::string& program)
{
    int fds[2];
    if (pipe(fds) != 0) return -1;
    std::string fdText = std::to_string(fds[1]);
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(fdText.c_str()), nullptr};
    auto start = std::chrono::steady_clock::now();
    pid_t pid;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        close(fds[0]);
        close(fds[1]);
        return -1;
    }
    close(fds[1]);
    char byte = 0;
    ssize_t got = read(fds[0], &byte, 1);
    auto end = std::chrono::steady_clock::now();
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (got != 1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    std::string folder = argv[0];
    folder = folder.substr(0, folder.find_last_of('/') + 1);
    std::string quorvale = folder + "startup_frame";
    std::string minimal = folder + "startup_minimal";

    std::vector<double> q, m;
    TimeToFrame(quorvale);  // warm the file cache for both
    TimeToFrame(minimal);
    for (int i = 0; i < runs; i++) {
        double a = TimeToFrame(quorvale), b = TimeToFrame(minimal);
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "startup_bench: a program failed to show its frame\n");
            return 1;
        }
        q.push_back(a);
        m.push_back(b);
    }
    auto range = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return std::make_pair(v.front(), v.back());
    };
    auto [qLo, qHi] = range(q);
    auto [mLo, mHi] = range(m);
    std::printf("start-up to frame shown, %d runs each (median, min-max):\n", runs);
    std::printf("  QuorVale        %7.1f ms  (%.1f-%.1f)\n", Median(q), qLo, qHi);
    std::printf("  minimal Qt MDI  %7.1f ms  (%.1f-%.1f)\n", Median(m), mLo, mHi);
    std::printf("  ratio           %7.2f    (target at most 1.50)\n", Median(q) / Median(m));
    return 0;
}
