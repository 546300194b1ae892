// Stands for the interface in the test of a program that outlives it: starts
// the command line given with WinExec, waits until the program's console
// window shows the text given, and ends with status 0 (or another status when
// that never happens).
#include <QApplication>
#include <QPlainTextEdit>
#include <unistd.h>

#include "platform/testing/testing.h"

int main(int argc, char** argv)
{
    if (argc < 3) return 2;
    PlatformStartForTests(argc, argv);
    if (WinExec(argv[1], SW_SHOWNORMAL) <= 32) return 3;
    for (int i = 0; i < 1000; ++i) {
        PlatformPumpMessages();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* view = qobject_cast<QPlainTextEdit*>(widget);
            if (view && view->toPlainText().contains(QString::fromLocal8Bit(argv[2]))) return 0;
        }
        usleep(20000);
    }
    return 4;
}
