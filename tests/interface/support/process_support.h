// The programs a test starts, and their end: every one of them ends however
// the test ends.  A child the test forks is killed and reaped by its guard
// when it goes out of scope.  The programs the interface starts (WinExec)
// are not the test's to wait for: the viewer is detached, and a console
// program outlives its window by design.  They are found by the folder they
// run in, the test's own, and ended by that folder's guard.  Other programs
// (a PDF tool, say) run without a shell, so that no path or argument is ever
// read as shell text, and are ended when they take too long.
#pragma once

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A child process of the test.  When the guard goes out of scope, a child
// not yet reaped is killed and reaped, however the test ends.
class ChildProcess {
public:
    explicit ChildProcess(pid_t pid) : pid_(pid) {}
    ~ChildProcess()
    {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Waits at most `seconds` for the child to end; one still running then
    // is killed and reaped.  Its wait status, or -1 when it had to be killed
    // (or never started).
    int Wait(int seconds)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (pid_ > 0) {
            int status = 0;
            pid_t done = waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                pid_ = -1;
                return status;
            }
            if (done < 0 && errno != EINTR) break;
            if (std::chrono::steady_clock::now() >= deadline) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
            }
            pid_ = -1;
        }
        return -1;
    }

private:
    pid_t pid_;
};

// Long enough for any program a test runs, short of the test's timeout.
constexpr int kProgramSeconds = 60;

// Runs a program with its arguments and waits for it (killed after
// kProgramSeconds); its standard output goes to the file `output` when that
// is given.  True when it exits with 0.
inline bool RunProgram(const std::vector<std::string>& args, const std::string& output = "")
{
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        if (!output.empty()) {
            FILE* out = std::fopen(output.c_str(), "wb");
            if (!out) _exit(126);
            dup2(fileno(out), 1);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    if (pid < 0) return false;
    ChildProcess child(pid);
    int status = child.Wait(kProgramSeconds);
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The text of a file under /proc, "" when it cannot be read.
inline std::string ProcText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Running: not ended, nor a zombie left for its parent to reap.
inline bool Running(pid_t pid)
{
    std::string stat = ProcText("/proc/" + std::to_string(pid) + "/stat");
    size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

// The processes other than this one that run in `folder` or a folder in it.
inline std::vector<pid_t> ProcessesIn(const std::filesystem::path& folder)
{
    std::vector<pid_t> pids;
    std::error_code ec;
    std::filesystem::path wanted = std::filesystem::weakly_canonical(folder, ec);
    if (ec || wanted.empty()) return pids;
    const std::string inside = wanted.string() + "/";
    DIR* proc = opendir("/proc");
    if (!proc) return pids;
    while (dirent* entry = readdir(proc)) {
        pid_t pid = std::atoi(entry->d_name);
        if (pid <= 0 || pid == getpid()) continue;
        std::filesystem::path cwd =
            std::filesystem::read_symlink("/proc/" + std::string(entry->d_name) + "/cwd", ec);
        if (ec) continue;
        if (cwd == wanted || cwd.string().rfind(inside, 0) == 0) pids.push_back(pid);
    }
    closedir(proc);
    return pids;
}

// Kills the process and waits (a few seconds at most) until it has ended.
inline bool EndProcess(pid_t pid)
{
    kill(pid, SIGKILL);
    for (int i = 0; i < 250 && Running(pid); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return !Running(pid);
}

// The programs started in a folder: when the guard goes out of scope, every
// process still running there is killed and waited for, however the test
// ends.  Declared after the folder's own guard, it ends them before the
// folder is removed.
class ProgramsInFolder {
public:
    explicit ProgramsInFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}
    ~ProgramsInFolder()
    {
        for (pid_t pid : ProcessesIn(folder_)) EndProcess(pid);
    }
    ProgramsInFolder(const ProgramsInFolder&) = delete;
    ProgramsInFolder& operator=(const ProgramsInFolder&) = delete;

private:
    std::filesystem::path folder_;
};

}  // namespace testsupport
