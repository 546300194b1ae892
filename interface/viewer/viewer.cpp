// quorvale-viewer FILE: shows a text file in a read-only window with a Close
// button (Esc closes it too).  The file is found as FindHelpFile says.
// Without a display it says so and ends with status 1.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <cstdio>

#include "platform/screen.h"
#include "viewer/help_window.h"

int main(int argc, char** argv)
{
    if (!DisplayNamed()) {
        std::fprintf(stderr,
                     "quorvale-viewer: there is no display to show the file on (DISPLAY is not "
                     "set).\n");
        return 1;
    }
    QApplication app(argc, argv);
    QString named = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QString path =
        named.isEmpty() ? QString() : FindHelpFile(named, QCoreApplication::applicationDirPath());
    bool ok = false;
    QString text = path.isEmpty() ? QString() : ReadHelpText(path, &ok);
    if (!ok) {
        QMessageBox::warning(nullptr, "QuorVale",
                             named.isEmpty() ? QString("No file to show was named.")
                                             : QString("Cannot open the file %1.").arg(named));
        return 1;
    }

    QWidget* window = NewHelpWindow(QFileInfo(path).fileName() + " - Help", text);
    ShowHelpWindow(window);
    int code = app.exec();
    delete window;
    return code;
}
