/*
 * Builds a read-only text window, places it on the screen, and finds and decodes the file whose
 * text it shows. FindHelpFile turns a name into a path, ReadHelpText turns that path into text,
 * NewHelpWindow puts the text into a window and ShowHelpWindow centres and shows it. Nothing is
 * kept between these calls: each takes what it needs as arguments, so the caller carries the path,
 * the text and the window from one step to the next.
 */
#include "viewer/help_window.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/code_page.h"
#include "platform/screen.h"

QWidget* NewHelpWindow(const QString& title, const QString& text)
{
    // Without a parent the window belongs to the caller, who must delete it; the layout, view,
    // buttons and shortcut go with it.
    auto* window = new QWidget;
    window->setWindowTitle(title);
    auto* layout = new QVBoxLayout(window);
    auto* view = new QPlainTextEdit(window);
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    view->setPlainText(text);
    layout->addWidget(view);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, window);
    QObject::connect(buttons, &QDialogButtonBox::rejected, window, &QWidget::close);
    layout->addWidget(buttons);
    // Wherever the focus is in the window, as in a dialog.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
    QFontMetrics metrics(view->font());
    // Room for 84 characters of the fixed font plus 40 pixels, since unwrapped lines would
    // otherwise need scrolling sideways.
    window->resize(metrics.horizontalAdvance(QString(84, 'x')) + 40, 640);
    buttons->button(QDialogButtonBox::Close)->setFocus();
    return window;
}

void ShowHelpWindow(QWidget* window)
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        QSize size = window->frameGeometry().size();
        window->move(area.x() + (area.width() - size.width()) / 2,
                     area.y() + (area.height() - size.height()) / 2);
    }
    KeepOnScreen(window);
    window->show();
}

// The file of that name in the folder, matched without regard to case, or "".
static QString FindInFolder(const QDir& folder, const QString& name)
{
    // The exact name goes first, so where names differ only in case, the one asked for wins over
    // the first in the listing.
    if (folder.exists(name)) return folder.filePath(name);
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return folder.filePath(entry);
    return QString();
}

QString FindHelpFile(const QString& named, const QString& programFolder)
{
    QFileInfo info(named);
    QString found = FindInFolder(info.dir(), info.fileName());
    // An absolute name ends the search here, found or not.
    if (!found.isEmpty() || info.isAbsolute()) return found;
    found = FindInFolder(QDir(programFolder), named);
    if (!found.isEmpty()) return found;
    return FindInFolder(QDir(programFolder + "/../share/quorvale"), named);
}

QString ReadHelpText(const QString& path, bool* ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    if (!*ok) return QString();
    QByteArray bytes = file.readAll();
    // Done on the raw bytes, before length is taken, as CR and LF are the same single bytes in
    // UTF-8 and Windows-1252.
    bytes.replace("\r\n", "\n");
    int length = int(bytes.size());
    // Windows-1252 takes at most three bytes of UTF-8 a byte.
    bytes.resize(qsizetype(length) * 3 + 1);
    length = FileTextToUtf8(bytes.data(), length, int(bytes.size()));
    // fromUtf8 takes a negative length as "up to the zero byte", so a failed conversion is made an
    // empty text instead.
    return QString::fromUtf8(bytes.constData(), std::max(length, 0));
}
