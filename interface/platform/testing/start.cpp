// The platform started headless in a test program, and the test standing for
// the program's message loop between its steps.
#include <QApplication>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/internal.h"
#include "platform/testing/testing.h"
#include "platform/window_internal.h"

namespace {

// The offscreen platform tells of every window feature it lacks; tests need
// none of them.
QtMessageHandler previousHandler = nullptr;

void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith("This plugin does not support")) return;
    if (previousHandler) previousHandler(type, context, message);
    else std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

void PlatformStartForTests(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        std::string folder = "/tmp/qv-runtime-" + std::to_string(getuid());
        mkdir(folder.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    }
    PlatformStart(argc, argv);
    static bool quiet = false;
    if (!quiet) {
        quiet = true;
        previousHandler = qInstallMessageHandler(QuietOffscreen);
    }
}

// The test stands for the program's message loop here: a quit message ends
// nothing and is dropped, so that later steps still get their messages.
void PlatformPumpMessages()
{
    MSG msg;
    while (TakeMessage(&msg, nullptr, 0, 0, true, true)) {
        if (msg.message == WM_QUIT) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}
