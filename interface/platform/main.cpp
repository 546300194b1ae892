// The program entry: the platform starts, then the interface's WinMain runs
// with the command line and the normal show state.  The command-line forms
// (--export, --help, --version) need no display: they run on the offscreen platform with
// message boxes written to standard error, and show no window.
#include <QString>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/figures.h"
#include "platform/internal.h"
#include "platform/screen.h"

namespace {

bool IsCommandLineForm(const char* arg)
{
    return std::strcmp(arg, "--export") == 0 || std::strcmp(arg, "--help") == 0 ||
           std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--version") == 0;
}

// The arguments as the interface's 8-bit text: the system's own bytes, since
// the interface's text and the system's file names are both UTF-8 (a name
// that is not reaches the file system as it came).
bool ArgumentsAsText(int argc, char** argv, std::vector<std::string>* texts)
{
    for (int i = 0; i < argc; ++i) texts->push_back(argv[i]);
    return true;
}

int RunCommandLineForm(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        std::string folder = "/tmp/quorvale-runtime-" + std::to_string(getuid());
        mkdir(folder.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    }
    // Qt sees the program name only: the options are the interface's.
    PlatformStart(1, argv);
    SetMessageBoxesToStandardError(TRUE);
    std::vector<std::string> texts;
    if (!ArgumentsAsText(argc, argv, &texts)) return 1;
    std::vector<char*> args;
    for (std::string& t : texts) args.push_back(t.data());
    args.push_back(nullptr);
    return CommandLineMain(PlatformInstance(), argc, args.data());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && IsCommandLineForm(argv[1])) return RunCommandLineForm(argc, argv);
    if (!DisplayNamed()) {
        std::fprintf(stderr,
                     "quorvale: there is no display to show the interface on (DISPLAY is not set).\n");
        std::fprintf(stderr, "quorvale: graphs can be exported without one; see quorvale --help.\n");
        return 1;
    }
    PlatformStart(argc, argv);
    // A parameter file named on the command line is opened at start; its
    // name reaches the interface as its 8-bit text, as a chosen file does.
    std::vector<std::string> texts;
    if (!ArgumentsAsText(argc, argv, &texts)) return 1;
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += texts[size_t(i)];
    }
    std::vector<char> commandLine(line.begin(), line.end());
    commandLine.push_back('\0');
    return WinMain(PlatformInstance(), nullptr, commandLine.data(), SW_SHOWNORMAL);
}
