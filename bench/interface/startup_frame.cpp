// QuorVale's start-up up to its frame shown, for the start-up benchmark: the
// platform starts, the interface's own start-up runs (strings, classes, menu,
// accelerators, frame with its MDI client, component check, fonts), and once
// the frame's window is exposed on the screen one byte goes to the descriptor
// named by the first argument.
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <unistd.h>

#include "frame/frame.h"
#include "platform/internal.h"

int main(int argc, char** argv)
{
    int signalFd = argc > 1 ? std::atoi(argv[1]) : 1;
    PlatformStart(argc, argv);
    AppState.hInst = PlatformInstance();
    if (!InitApplication(nullptr)) return 2;
    HWND frame = CreateFrame(SW_SHOWNORMAL);
    if (!frame) return 3;
    QWidget* widget = WindowWidget(frame);
    QWindow* window = widget ? widget->window()->windowHandle() : nullptr;
    while (!(window && window->isExposed()))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    char done = 1;
    if (write(signalFd, &done, 1) != 1) return 4;
    return 0;
}
