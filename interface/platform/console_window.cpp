// Console windows: a console program that WinExec starts with a showing
// command gets a top-level window of its own, as a console box of the old
// platform had.  The window shows the program's standard output and standard
// error as they arrive, sends the keys typed to its standard input a line at a
// time (echoed and edited here, as a console does), and once the program has
// ended says how in its title and stays until it is closed.  A program may
// give its exit statuses meanings of their own for that title.
//
// The program never depends on the window or on the interface: it runs in a
// session of its own with SIGPIPE ignored, so that when its window is closed
// early or the interface exits, its input ends, its output goes nowhere, and
// it still runs to its end and writes its files.  Nothing here waits for it.
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QStringDecoder>
#include <QStringEncoder>
#include <csignal>
#include <unistd.h>
#include <vector>

#include "platform/internal.h"
#include "platform/screen.h"

namespace {

constexpr int kScrollBackLines = 5000;
constexpr int kColumns = 80;
constexpr int kRows = 25;

// What exit statuses mean, per program.
struct ExitStatusText {
    QString program;  // canonical path
    int status;
    QString text;
};
std::vector<ExitStatusText> exitStatusTexts;

QString CanonicalProgram(const QString& program)
{
    QString canonical = QFileInfo(program).canonicalFilePath();
    return canonical.isEmpty() ? program : canonical;
}

// The meaning of the program's exit status, "" when it has none of its own.
QString ExitStatusMeaning(const QString& program, int status)
{
    QString canonical = CanonicalProgram(program);
    for (const ExitStatusText& entry : exitStatusTexts)
        if (entry.status == status && entry.program == canonical) return entry.text;
    return QString();
}

// The name a console window's title starts with: the program's file name,
// capitalised as a name is.
QString ProgramTitle(const QString& program)
{
    QString name = QFileInfo(program).fileName();
    if (!name.isEmpty()) name[0] = name[0].toUpper();
    return name;
}

// The child's side, between fork and exec: no terminal's signals and no
// closed reader can end the run.
void DetachChild()
{
    setsid();
    signal(SIGPIPE, SIG_IGN);
}

class ConsoleWindow : public QPlainTextEdit {
public:
    ConsoleWindow(QProcess* process, const QString& program);
    void Show(UINT cmdShow);
    void TakeOutput();
    void Ended(int exitCode, QProcess::ExitStatus status);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Place();
    void Append(const QString& text, bool echo);
    void EraseTyped(int count);
    void Send(const QString& text);

    QPointer<QProcess> process;
    QString program;
    QString name;
    QString typed;             // the line typed and not yet sent
    bool typedIsLast = false;  // its echo still ends the text
    bool ended = false;
    QStringDecoder decoder{QStringDecoder::System};
    QStringEncoder encoder{QStringEncoder::System};
};

ConsoleWindow::ConsoleWindow(QProcess* process, const QString& program)
    : process(process), program(program), name(ProgramTitle(program))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(name);
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setUndoRedoEnabled(false);
    setMaximumBlockCount(kScrollBackLines);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    setFont(font);
    QFontMetrics metrics(font);
    setTabStopDistance(8 * metrics.horizontalAdvance(QLatin1Char(' ')));
    int margins = 2 * (frameWidth() + int(document()->documentMargin()));
    resize(kColumns * metrics.horizontalAdvance(QLatin1Char('M')) + margins +
               verticalScrollBar()->sizeHint().width(),
           kRows * metrics.lineSpacing() + margins);
}

// Over the program's active window (the screen when there is none), and on
// the screen, whatever the window manager would choose.
void ConsoleWindow::Place()
{
    QWidget* over = QApplication::activeWindow();
    QRect area;
    if (over && over != this) area = over->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen()) area = screen->availableGeometry();
    QSize size = frameGeometry().size();
    if (!area.isEmpty())
        move(area.x() + (area.width() - size.width()) / 2,
             area.y() + (area.height() - size.height()) / 2);
    KeepOnScreen(this);
}

void ConsoleWindow::Show(UINT cmdShow)
{
    Place();
    switch (cmdShow) {
    case SW_SHOWMINIMIZED: showMinimized(); break;
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        setAttribute(Qt::WA_ShowWithoutActivating);
        showMinimized();
        break;
    case SW_SHOWMAXIMIZED: showMaximized(); break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
        setAttribute(Qt::WA_ShowWithoutActivating);
        show();
        break;
    default:
        show();
        raise();
        activateWindow();
        break;
    }
}

// Text goes at the end; the view follows it when it was showing the end.
void ConsoleWindow::Append(const QString& text, bool echo)
{
    if (text.isEmpty()) return;
    QScrollBar* bar = verticalScrollBar();
    bool following = bar->value() == bar->maximum();
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);
    typedIsLast = echo;
    if (following) bar->setValue(bar->maximum());
}

void ConsoleWindow::TakeOutput()
{
    QString text = decoder.decode(process->readAll());
    // Line ends are "\n"; the other control characters show nothing.
    QString shown;
    shown.reserve(text.size());
    for (QChar c : text)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\t') || c.unicode() >= 0x20) shown += c;
    Append(shown, false);
}

// Takes the last `count` typed characters off the screen, where their echo
// still ends the text (output may have followed it).
void ConsoleWindow::EraseTyped(int count)
{
    if (!typedIsLast) return;
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, count);
    end.removeSelectedText();
}

void ConsoleWindow::Send(const QString& text)
{
    if (process && process->state() == QProcess::Running) process->write(encoder.encode(text));
}

void ConsoleWindow::keyPressEvent(QKeyEvent* event)
{
    bool ctrl = event->modifiers() & Qt::ControlModifier;
    bool alt = event->modifiers() & (Qt::AltModifier | Qt::MetaModifier);
    int key = event->key();
    if (key == Qt::Key_Escape) {
        if (ended) {
            close();
        } else {
            // As at the old console's prompt: Esc drops the line typed so far.
            EraseTyped(int(typed.size()));
            typed.clear();
        }
        return;
    }
    if (ended) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Append(QStringLiteral("\n"), false);
        Send(typed + QLatin1Char('\n'));
        typed.clear();
    } else if (key == Qt::Key_Backspace) {
        if (!typed.isEmpty()) {
            EraseTyped(1);
            typed.chop(1);
        }
    } else if (ctrl && !alt && (key == Qt::Key_D || key == Qt::Key_Z)) {
        // The end of input, as Ctrl+Z was on the old console.
        Send(typed);
        typed.clear();
        if (process) process->closeWriteChannel();
    } else if (!ctrl && !alt && !event->text().isEmpty() && event->text()[0].isPrint()) {
        typed += event->text();
        Append(event->text(), true);
    } else {
        // Scrolling, selecting and copying.
        QPlainTextEdit::keyPressEvent(event);
    }
}

void ConsoleWindow::Ended(int exitCode, QProcess::ExitStatus status)
{
    ended = true;
    typed.clear();
    TakeOutput();
    QString how;
    QString meaning = status == QProcess::NormalExit ? ExitStatusMeaning(program, exitCode) : QString();
    if (status == QProcess::CrashExit) how = QStringLiteral("ended by signal %1").arg(exitCode);
    else if (!meaning.isEmpty()) how = QStringLiteral("%1 (exit status %2)").arg(meaning).arg(exitCode);
    else if (exitCode == 0) how = QStringLiteral("finished");
    else how = QStringLiteral("exit status %1").arg(exitCode);
    setWindowTitle(name + QStringLiteral(" - ") + how);
}

// Closed while the program runs, the window goes and the program's input
// ends; the program runs on to its own end, its output read and dropped.
void ConsoleWindow::closeEvent(QCloseEvent* event)
{
    if (!ended && process) process->closeWriteChannel();
    event->accept();
}

// A hidden console program: no window, input at its end, output dropped.
bool StartHidden(const QString& program, const QStringList& arguments, const QString& folder,
                 qint64* pid)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(folder);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached(pid);
}

}  // namespace

bool StartConsoleProgram(const QString& program, const QStringList& arguments, const QString& folder,
                         UINT cmdShow, qint64* pid, std::function<void(int, bool)> ended)
{
    if (cmdShow == SW_HIDE) return StartHidden(program, arguments, folder, pid);

    // Not owned by any object: nothing destroyed on the way out of the
    // interface ends the program.  It is freed once the program has ended.
    QProcess* process = new QProcess;
    process->setProgram(program);
    process->setArguments(arguments);
    process->setWorkingDirectory(folder);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setChildProcessModifier(DetachChild);
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    *pid = process->processId();

    QPointer<ConsoleWindow> window = new ConsoleWindow(process, program);
    QObject::connect(process, &QProcess::readyReadStandardOutput, process, [process, window] {
        if (window) window->TakeOutput();
        else process->readAll();
    });
    QObject::connect(process, &QProcess::finished, process,
                     [process, window, ended](int exitCode, QProcess::ExitStatus status) {
                         if (window) window->Ended(exitCode, status);
                         if (ended) ended(exitCode, status == QProcess::NormalExit);
                         process->deleteLater();
                     });
    window->Show(cmdShow);
    return true;
}

void SetExitStatusText(const QString& program, int exitStatus, const QString& text)
{
    QString canonical = CanonicalProgram(program);
    for (ExitStatusText& entry : exitStatusTexts)
        if (entry.status == exitStatus && entry.program == canonical) {
            entry.text = text;
            return;
        }
    exitStatusTexts.push_back({canonical, exitStatus, text});
}
