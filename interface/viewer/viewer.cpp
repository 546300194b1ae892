// quorvale-viewer FILE: shows a text file in a read-only window with a Close
// button (Esc closes it too).  The file is looked for as named, then without regard to case in its
// folder (the current directory for a bare name), then beside the viewer.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include "help_window.h"

// The file of that name in the folder, matched without regard to case, or "".
static QString FindInFolder(const QDir& folder, const QString& name)
{
    if (folder.exists(name)) return folder.filePath(name);
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return folder.filePath(entry);
    return QString();
}

static QString FindFile(const QString& named)
{
    QFileInfo info(named);
    QString found = FindInFolder(info.dir(), info.fileName());
    if (!found.isEmpty() || info.isAbsolute()) return found;
    return FindInFolder(QDir(QCoreApplication::applicationDirPath()), named);
}

// The text as 8-bit Latin-1, with its CR LF line ends as plain line ends.
static QString ReadText(const QString& path, bool* ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    if (!*ok) return QString();
    QByteArray bytes = file.readAll();
    bytes.replace("\r\n", "\n");
    return QString::fromLatin1(bytes);
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QString named = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QString path = named.isEmpty() ? QString() : FindFile(named);
    bool ok = false;
    QString text = path.isEmpty() ? QString() : ReadText(path, &ok);
    if (!ok) {
        QMessageBox::warning(nullptr, "QuorVale",
                             named.isEmpty() ? QString("No file to show was named.")
                                             : QString("Cannot open the file %1.").arg(named));
        return 1;
    }

    QWidget* window = NewHelpWindow(QFileInfo(path).fileName() + " - Help", text);
    window->show();
    int code = app.exec();
    delete window;
    return code;
}
