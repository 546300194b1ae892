// Starting programs: WinExec splits its command line into an argument vector
// and starts the program directly, never through a shell, so that no name in
// the command line can change what runs.  A console program gets a console
// window of its own (console_window.cpp).
#include <QDir>
#include <QFile>
#include <QProcess>
#include <cstring>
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
            arguments << QString::fromLatin1(args[i].data(), qsizetype(args[i].size()));
        QString path = QFile::decodeName(QByteArray::fromStdString(program));
        qint64 pid = 0;
        // The viewer is the one windowed program started here; every other
        // program is a console program.
        bool started = IsViewerName(args[0])
                           ? QProcess::startDetached(path, arguments, QDir::currentPath(), &pid)
                           : StartConsoleProgram(path, arguments, QDir::currentPath(), cmdShow, &pid);
        if (!started) return kCannotStart;
        return UINT(33 + pid % 32000);
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

BOOL SetConsoleExitText(LPCSTR program, int exitStatus, LPCSTR text)
{
    if (!program || !text || IsViewerName(program)) return FALSE;
    std::string path = ResolveProgram(program);
    if (path.empty()) return FALSE;
    SetExitStatusText(QFile::decodeName(QByteArray::fromStdString(path)), exitStatus,
                      QString::fromLatin1(text));
    return TRUE;
}
