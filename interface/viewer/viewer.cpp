// quorvale-viewer FILE: shows a text file in a read-only window with a Close
// button (Esc closes it too).  The file is found as FindHelpFile says.
// Without a display it says so and ends with status 1.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <algorithm>
#include <cstdio>

#include "platform/code_page.h"
#include "platform/screen.h"
#include "viewer/help_window.h"

// The text, with its CR LF line ends as plain line ends: UTF-8, or an old
// 8-bit file's Windows-1252.
static QString ReadText(const QString& path, bool* ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    if (!*ok) return QString();
    QByteArray bytes = file.readAll();
    bytes.replace("\r\n", "\n");
    int length = int(bytes.size());
    // Windows-1252 takes at most three bytes of UTF-8 a byte.
    bytes.resize(qsizetype(length) * 3 + 1);
    length = FileTextToUtf8(bytes.data(), length, int(bytes.size()));
    return QString::fromUtf8(bytes.constData(), std::max(length, 0));
}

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
    QString text = path.isEmpty() ? QString() : ReadText(path, &ok);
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
