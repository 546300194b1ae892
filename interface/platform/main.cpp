// The program entry: the platform starts, then the interface's WinMain runs
// with the command line and the normal show state.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/internal.h"

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "quorvale: there is no display to show the interface on (DISPLAY is not set).\n");
        return 1;
    }
    PlatformStart(argc, argv);
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    std::vector<char> commandLine(line.begin(), line.end());
    commandLine.push_back('\0');
    return WinMain(PlatformInstance(), nullptr, commandLine.data(), SW_SHOWNORMAL);
}
