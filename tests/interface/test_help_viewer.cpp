// The help viewer's window, worked in process as a person works it: Esc closes
// it as its Close button does, wherever the focus is; other keys leave it open.
// Where it finds the help files, and the viewer without a display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "support/process_support.h"
#include "viewer/help_window.h"

// Qt's own entry for simulated keys: the path a pressed key takes, shortcuts
// first, then the focused widget.
void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers mods,
                       const QString& text, bool autorep, ushort count);

namespace {

enum class Act { EscapeOnButton, EscapeInText, CloseButton, LetterKey, ReturnInText };

void Press(QWidget* window, int key, const QString& text)
{
    qt_handleKeyEvent(window->windowHandle(), QEvent::KeyPress, key, Qt::NoModifier, text, false, 1);
    qt_handleKeyEvent(window->windowHandle(), QEvent::KeyRelease, key, Qt::NoModifier, text, false, 1);
    QApplication::processEvents();
}

TEST(HelpViewer, EscClosesTheWindowAsCloseDoes)
{
    struct Case {
        const char* what;
        Act act;
        bool closes;
    };
    const Case cases[] = {
        {"Esc with the focus on Close", Act::EscapeOnButton, true},
        {"Esc with the focus in the text", Act::EscapeInText, true},
        {"the Close button", Act::CloseButton, true},
        {"a letter", Act::LetterKey, false},
        {"Return in the text", Act::ReturnInText, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<QWidget> window(NewHelpWindow("QVHELP.WRI - Help", "Help text\nline two\n"));
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
        ASSERT_TRUE(window->isVisible());
        auto* text = window->findChild<QPlainTextEdit*>();
        QPushButton* close = window->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
        ASSERT_TRUE(text && close);
        switch (c.act) {
        case Act::EscapeOnButton:
            close->setFocus();
            Press(window.get(), Qt::Key_Escape, "\x1b");
            break;
        case Act::EscapeInText:
            text->setFocus();
            Press(window.get(), Qt::Key_Escape, "\x1b");
            break;
        case Act::CloseButton: close->click(); break;
        case Act::LetterKey:
            text->setFocus();
            Press(window.get(), Qt::Key_A, "a");
            break;
        case Act::ReturnInText:
            text->setFocus();
            Press(window.get(), Qt::Key_Return, "\r");
            break;
        }
        QApplication::processEvents();
        EXPECT_EQ(window->isVisible(), !c.closes);
        EXPECT_EQ(text->toPlainText(), "Help text\nline two\n");
    }
}

// Where the viewer finds a help file: as named, in the current folder without
// regard to case, beside the viewer (a build), then in share/quorvale beside
// the viewer's bin folder (an installation under any prefix).
TEST(HelpViewer, FindsTheHelpFilesInTheBuildAndInstalledPlaces)
{
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/qv_help_XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    const fs::path root = pattern;
    const fs::path bin = root / "prefix/bin", share = root / "prefix/share/quorvale";
    const fs::path build = root / "build/bin", work = root / "work";
    for (const fs::path& folder : {bin, share, build, work}) fs::create_directories(folder);
    auto put = [](const fs::path& path) { std::ofstream(path) << "help\n"; };
    put(share / "QVHELP.WRI");
    put(share / "KESTHELP.WRI");
    put(build / "QVHELP.WRI");
    put(work / "Own.wri");
    char saved[4096];
    ASSERT_TRUE(getcwd(saved, sizeof saved));
    ASSERT_EQ(chdir(work.c_str()), 0);
    auto q = [](const fs::path& p) { return QString::fromStdString(p.string()); };
    struct Case {
        const char* what;
        QString name, programFolder, found;
    };
    const Case cases[] = {
        {"installed", "QVHELP.WRI", q(bin), q(bin / "../share/quorvale/QVHELP.WRI")},
        {"installed, other case", "kesthelp.wri", q(bin), q(bin / "../share/quorvale/KESTHELP.WRI")},
        {"beside the viewer first", "QVHELP.WRI", q(build), q(build / "QVHELP.WRI")},
        {"current folder first", "OWN.WRI", q(bin), "Own.wri"},
        {"nowhere", "NONE.WRI", q(bin), ""},
        {"an absolute name is looked for only there", q(work / "QVHELP.WRI"), q(bin), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString found = FindHelpFile(c.name, c.programFolder);
        if (c.found.isEmpty()) EXPECT_TRUE(found.isEmpty()) << found.toStdString();
        else
            EXPECT_EQ(fs::weakly_canonical(found.toStdString()),
                      fs::weakly_canonical(work / c.found.toStdString()));
    }
    EXPECT_EQ(chdir(saved), 0);
    fs::remove_all(root);
}

struct Ended {
    int status = -1;  // the exit status, -1 for a signal or no end
    std::string err;
};

// Runs the program with the display variables set to `value` (null: unset),
// its standard error kept; killed when it has not ended within ten seconds.
Ended RunWithoutDisplay(const std::vector<std::string>& args, const char* value)
{
    char pattern[] = "/tmp/qv_nodisplay_XXXXXX";
    int errFile = mkstemp(pattern);
    if (errFile < 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            if (value) setenv(name, value, 1);
            else unsetenv(name);
        }
        dup2(errFile, 2);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(errFile);
    Ended ended;
    testsupport::ChildProcess child(pid);
    int status = child.Wait(10);
    if (status != -1 && WIFEXITED(status)) ended.status = WEXITSTATUS(status);
    std::ifstream in(pattern);
    ended.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::remove(pattern);
    return ended;
}

// Without a display Qt cannot start a window: both programs say so on
// standard error and end with status 1 instead of being aborted.
TEST(HelpViewer, WithoutADisplayItSaysSoAndEndsWithOne)
{
    const std::string bin = QV_BIN_DIR;
    const struct {
        std::vector<std::string> args;
        const char* value;
        std::string err;
    } cases[] = {
        {{bin + "/quorvale-viewer", "QVHELP.WRI"},
         nullptr,
         "quorvale-viewer: there is no display to show the file on (DISPLAY is not set).\n"},
        {{bin + "/quorvale-viewer", "QVHELP.WRI"},
         "",
         "quorvale-viewer: there is no display to show the file on (DISPLAY is not set).\n"},
        {{bin + "/quorvale-viewer"},
         nullptr,
         "quorvale-viewer: there is no display to show the file on (DISPLAY is not set).\n"},
        {{bin + "/quorvale"},
         nullptr,
         "quorvale: there is no display to show the interface on (DISPLAY is not set).\n"
         "quorvale: graphs can be exported without one; see quorvale --help.\n"},
        {{bin + "/quorvale"},
         "",
         "quorvale: there is no display to show the interface on (DISPLAY is not set).\n"
         "quorvale: graphs can be exported without one; see quorvale --help.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + (c.value ? " with the variables empty" : " with them unset"));
        Ended ended = RunWithoutDisplay(c.args, c.value);
        EXPECT_EQ(ended.status, 1);
        EXPECT_EQ(ended.err, c.err);
    }
}

}  // namespace
