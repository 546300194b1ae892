// Starting programs: WinExec splits its command line into an argument vector
// and starts the program directly, never through a shell, so that no name in
// the command line can change what runs.  A console program gets a console
// window of its own (console_window.cpp).  Each start is remembered under the
// instance value WinExec returns, so that GetModuleUsage tells whether the
// program still runs and GetProgramExitStatus how it ended.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <cstring>
#include <csignal>
#include <deque>
#include <fstream>
#include <iterator>
#include <new>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/internal.h"

namespace {

// The project's help viewer stands in for the old text viewer.
constexpr const char* kViewerName = "quorvale-viewer";

constexpr UINT kNotFound = 2;
constexpr UINT kCannotStart = 11;  // the old platform's "not a program"

// A program WinExec started.  One with a console window is watched: its end
// and exit status arrive from its QProcess.  The others (the viewer, hidden
// console programs) are detached: whether they run is asked of the system by
// their process id.
struct StartedProgram {
    UINT instance;
    qint64 pid;
    bool watched;
    bool ended = false;
    bool exited = false;  // ended on its own, with `status`
    int status = 0;
};

// The last starts, the oldest dropped first: an instance value that old
// reads as a program that has ended.
constexpr size_t kProgramsKept = 256;
// Instance values run from 33 up, each given once before they wrap around.
constexpr UINT kFirstInstance = 33;
constexpr UINT kInstanceCount = 0xFFFF - kFirstInstance + 1;

std::deque<StartedProgram>& Programs()
{
    static std::deque<StartedProgram> programs;
    return programs;
}

UINT NextInstance()
{
    static UINT counter = 0;
    return kFirstInstance + counter++ % kInstanceCount;
}

StartedProgram* FindProgram(HINSTANCE instance)
{
    uintptr_t value = reinterpret_cast<uintptr_t>(instance);
    for (StartedProgram& p : Programs())
        if (p.instance == value) return &p;
    return nullptr;
}

UINT Remember(UINT instance, qint64 pid, bool watched)
{
    auto& programs = Programs();
    if (programs.size() >= kProgramsKept) programs.pop_front();
    programs.push_back({instance, pid, watched});
    return instance;
}

void Ended(UINT instance, int exitCode, bool exited)
{
    for (StartedProgram& p : Programs())
        if (p.instance == instance) {
            p.ended = true;
            p.exited = exited;
            p.status = exitCode;
        }
}

// A detached process runs while it exists and is no zombie waiting to be reaped.
bool DetachedRuns(qint64 pid)
{
    if (pid <= 0 || kill(pid_t(pid), 0) != 0) return false;
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t close = stat.rfind(')');
    return close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] != 'Z';
}

// Blanks and tabs separate arguments; double quotes group an argument and are
// dropped.  Backslashes before a double quote stand for half as many: an even
// number leaves the quote to group, an odd number makes it a quote of the
// argument (\" is one quote).  Other backslashes are themselves.
std::vector<std::string> SplitCommandLine(const char* line)
{
    std::vector<std::string> args;
    const char* p = line;
    while (*p) {
        while (*p == ' ' || *p == '\t') ++p;
        if (!*p) break;
        std::string arg;
        bool quoted = false;
        while (*p && (quoted || (*p != ' ' && *p != '\t'))) {
            if (*p == '\\') {
                size_t count = std::strspn(p, "\\");
                p += count;
                if (*p != '"') {
                    arg.append(count, '\\');
                    continue;
                }
                arg.append(count / 2, '\\');
                if (count % 2 == 0) continue;
                arg += *p++;
            } else if (*p == '"') {
                quoted = !quoted;
                ++p;
            } else {
                arg += *p++;
            }
        }
        args.push_back(arg);
    }
    return args;
}

bool IsRunnable(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool IsViewerName(const std::string& name)
{
    return strcasecmp(name.c_str(), "WRITE.EXE") == 0 || strcasecmp(name.c_str(), "WRITE") == 0;
}

// The program to run for the command line's first word; "" when none.
std::string ResolveProgram(const std::string& name)
{
    if (IsViewerName(name)) {
        std::string viewer = ProgramFolder() + "/" + kViewerName;
        return IsRunnable(viewer) ? viewer : "";
    }
    if (name.find_first_of("/\\") == std::string::npos) return FindOnProgramPath(name.c_str(), true);
    std::string path = NativePath(name.c_str());
    if (IsRunnable(path)) return path;
    if (name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".EXE") == 0) {
        path = NativePath(name.substr(0, name.size() - 4).c_str());
        if (IsRunnable(path)) return path;
    }
    return "";
}

}  // namespace

UINT WinExec(LPCSTR commandLine, UINT cmdShow)
{
    if (!commandLine) return kNotFound;
    try {
        std::vector<std::string> args = SplitCommandLine(commandLine);
        if (args.empty()) return kNotFound;
        std::string program = ResolveProgram(args[0]);
        if (program.empty()) return kNotFound;
        QStringList arguments;
        for (size_t i = 1; i < args.size(); ++i)
            arguments << QString::fromUtf8(args[i].data(), qsizetype(args[i].size()));
        QString path = QFile::decodeName(QByteArray::fromStdString(program));
        qint64 pid = 0;
        // The viewer is the one windowed program started here; every other
        // program is a console program, watched when it has a window.
        if (IsViewerName(args[0]) || cmdShow == SW_HIDE) {
            bool started =
                IsViewerName(args[0])
                    ? QProcess::startDetached(path, arguments, QDir::currentPath(), &pid)
                    : StartConsoleProgram(path, arguments, QDir::currentPath(), cmdShow, &pid, {});
            return started ? Remember(NextInstance(), pid, false) : kCannotStart;
        }
        // Remembered before it starts, so that no end can come before it.
        UINT instance = Remember(NextInstance(), 0, true);
        auto ended = [instance](int exitCode, bool exited) { Ended(instance, exitCode, exited); };
        bool started = StartConsoleProgram(path, arguments, QDir::currentPath(), cmdShow, &pid, ended);
        StartedProgram* p = FindProgram(ProgramInstance(instance));
        if (!started) {
            if (p) p->ended = true;
            return kCannotStart;
        }
        if (p) p->pid = pid;
        return instance;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int GetModuleUsage(HINSTANCE instance)
{
    StartedProgram* p = FindProgram(instance);
    if (!p) return 0;
    if (p->watched) return p->ended ? 0 : 1;
    return DetachedRuns(p->pid) ? 1 : 0;
}

BOOL GetProgramExitStatus(HINSTANCE instance, int* status)
{
    StartedProgram* p = FindProgram(instance);
    if (!p || !p->watched || !p->ended || !p->exited) return FALSE;
    if (status) *status = p->status;
    return TRUE;
}

BOOL SetConsoleExitText(LPCSTR program, int exitStatus, LPCSTR text)
{
    if (!program || !text || IsViewerName(program)) return FALSE;
    std::string path = ResolveProgram(program);
    if (path.empty()) return FALSE;
    SetExitStatusText(QFile::decodeName(QByteArray::fromStdString(path)), exitStatus,
                      QString::fromUtf8(text));
    return TRUE;
}
