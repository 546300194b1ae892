// The console window of a console program started by WinExec: the model's
// stages and its refusals shown as a Run prints them, the keys typed reaching
// its prompts, the title telling how the program ended, the show states, and
// a program that outlives its window and the interface itself.
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <sys/wait.h>

#include "support/frame_support.h"

using namespace testsupport;

namespace {

// The three programs are named by full path under QV_BIN_DIR, so a test can start them whatever
// folder it is working in; the file names they are given stay relative.
const std::string kModel = std::string(QV_BIN_DIR) + "/kestrune";
const std::string kWriter = std::string(QV_BIN_DIR) + "/qv_console_writer";
const std::string kExitStatus = std::string(QV_BIN_DIR) + "/qv_exit_status";

// The console windows on the screen now.
std::vector<QPlainTextEdit*> Consoles()
{
    // Only visible windows count, so a console drops out as soon as it is closed, whether or not
    // its widget has been deleted yet. Qt also calls a minimized window visible, which ShowStates
    // relies on.
    std::vector<QPlainTextEdit*> consoles;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* view = qobject_cast<QPlainTextEdit*>(widget);
        if (view && view->isVisible()) consoles.push_back(view);
    }
    return consoles;
}

// Lets the interface run until `done` holds; false when it never does.
bool PumpUntil(const std::function<bool()>& done)
{
    // Messages are pumped before each check, so `done` sees the newest state and a condition
    // already met costs no sleep. 500 rounds of 20 ms give up after 10 seconds or a little more.
    for (int i = 0; i < 500; ++i) {
        PlatformPumpMessages();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// The one console window, once its text holds `text`.
QPlainTextEdit* ConsoleShowing(const std::string& text)
{
    QPlainTextEdit* found = nullptr;
    // `found` is worked out afresh in each round, so no pointer from an earlier round is kept.
    // With two consoles open the result is null after the full wait; a test that starts several
    // programs must therefore close each console before the next.
    PumpUntil([&] {
        std::vector<QPlainTextEdit*> consoles = Consoles();
        found =
            consoles.size() == 1 && consoles[0]->toPlainText().contains(QString::fromStdString(text))
                ? consoles[0]
                : nullptr;
        return found != nullptr;
    });
    return found;
}

std::string Title(QWidget* window) { return window->windowTitle().toStdString(); }
std::string Text(QPlainTextEdit* window) { return window->toPlainText().toStdString(); }

// The program has ended once the title says how.
bool WaitForEnd(QWidget* window)
{
    // The separator stands between the program's name and its ending, as in "Sh - exit status 2";
    // until then the title holds no " - ". The window must stay alive for the whole wait.
    return PumpUntil([window] { return Title(window).find(" - ") != std::string::npos; });
}

// A key as a person presses it in the window.
void Press(QWidget* window, int key, const QString& text = QString(),
           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // sendEvent delivers at once and does not take ownership, so the events can live on the stack
    // and the window has handled the key when this returns.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(window, &release);
}

void Type(QWidget* window, const std::string& text)
{
    for (char c : text) {
        // Return carries "\r" as its text, as the real key does in Qt. For the others the key code
        // is the upper-case character, since Qt's letter keys have those values, while the text
        // keeps its case: 'a' goes out as key 0x41 with text "a".
        if (c == '\n') Press(window, Qt::Key_Return, QStringLiteral("\r"));
        else Press(window, QChar(c).toUpper().unicode(), QString(QChar(c)));
    }
}

// Leaves no console behind after a test. That matters to the next one, because ConsoleShowing
// accepts a window only when it is the only one.
class ConsoleWindow : public FrameTest {
protected:
    void TearDown() override
    {
        // Consoles() returns its own list, so closing windows does not disturb the loop. The
        // consoles go before the base class takes down what the test ran on.
        for (QPlainTextEdit* console : Consoles()) console->close();
        PlatformPumpMessages();
        FrameTest::TearDown();
    }

    void OpenParams(const ParamSet& params)
    {
        // The file is dated 100 seconds back, so whatever a run writes afterwards is plainly
        // newer. Clearing `modal` at the end leaves only later message boxes to be counted. A
        // failed ASSERT here leaves this helper only; the calling test goes on.
        WriteFile(folder.File("RUN1.PAR"), ParamFileText(params));
        SetFileTime(folder.File("RUN1.PAR"), time(nullptr) - 100);
        Open(folder.File("RUN1.PAR"));
        ASSERT_TRUE(AppState.bHaveParams);
        modal.Clear();
    }
};

TEST_F(ConsoleWindow, RunShowsTheModelsStagesUntilItEnds)
{
    OpenParams(ValidParams());
    Command(IDM_RUN);
    // The message is built only when the check fails, and then there is at least one box, so
    // boxes[0] is not read from an empty list.
    EXPECT_TRUE(modal.boxes.empty()) << modal.boxes[0].text;
    QPlainTextEdit* console = ConsoleShowing("Exiting Kestrune.");
    ASSERT_TRUE(console);
    ASSERT_TRUE(WaitForEnd(console));
    // rfind with position 0 can match only at the start, so this asks for a title that begins with
    // the name.
    EXPECT_EQ(Title(console).rfind("Kestrune", 0), 0u) << Title(console);
    EXPECT_NE(Title(console).find("finished"), std::string::npos) << Title(console);
    EXPECT_TRUE(console->isWindow());
    // Fixed pitch: every character as wide as the next.
    QFontMetrics metrics(console->font());
    // In a proportional font 'W' and 'i' differ clearly, so comparing each character with 'i'
    // shows the pitch is fixed.
    for (QChar c : QStringLiteral("Wl.0 "))
        EXPECT_EQ(metrics.horizontalAdvance(c), metrics.horizontalAdvance(QLatin1Char('i')))
            << c.toLatin1();
    std::string text = Text(console);
    const char* stages[] = {"Kestrune:  Steady State Gaussian Plume Model",
                            "Reading input parameters from: RUN1.PAR",
                            "Checking validity of parameter values...",
                            "Performing calculations...",
                            "Writing output data file: RUN1.DAT",
                            "Writing output text file: RUN1.TXT",
                            "Exiting Kestrune."};
    // Each search starts where the last stage was found, which checks the order as well as the
    // presence. A missing stage leaves `at` where it was, so the later ones are still judged on
    // their own.
    size_t at = 0;
    for (const char* stage : stages) {
        size_t found = text.find(stage, at);
        EXPECT_NE(found, std::string::npos) << stage << " in order in\n" << text;
        if (found != std::string::npos) at = found;
    }
    // It stays open after the end, until it is closed.
    PlatformPumpMessages();
    // The messages pumped just before give a window that closed itself at the program's end the
    // chance to do so; one must still be there.
    EXPECT_EQ(Consoles().size(), 1u);
}

TEST_F(ConsoleWindow, RefusedRunShowsTheModelsReason)
{
    // The editor takes a porosity of 1; the model refuses it.
    OpenParams(ValidParams());
    std::vector<const char*> values(kParamCount, nullptr);
    // Entry 24 is the porosity, the value the refusal below complains about. All other entries
    // stay null.
    values[24] = "1";
    ASSERT_EQ(Edit(nullptr, values).message, "");
    // Any question that Run asks is answered with yes, so the values reach the model and it is the
    // model that refuses them.
    modal.answer = [](const MessageBoxSeen&) { return IDYES; };
    Command(IDM_RUN);
    QPlainTextEdit* console = ConsoleShowing("Exiting Kestrune.");
    ASSERT_TRUE(console);
    EXPECT_NE(Text(console).find("Porosity must be between 0 and 1."), std::string::npos)
        << Text(console);
    // The console was awaited up to the closing line, so a calculation stage would already be in
    // the text; its absence shows the refusal came first.
    EXPECT_EQ(Text(console).find("Performing calculations"), std::string::npos);
}

TEST_F(ConsoleWindow, TitleSaysHowTheProgramEnded)
{
    WriteFile(folder.File("RUN1.PAR"), ParamFileText(ValidParams()));
    const struct {
        // The expected name is the program's file name without its folder and with the first
        // letter raised: /bin/sh gives "Sh". In the third case the shell kills itself, so there is
        // a signal to report and no exit status.
        std::string command, name, text, how;
    } cases[] = {
        {kModel + " RUN1.PAR RUN1.DAT RUN1.TXT", "Kestrune", "Exiting Kestrune.", "finished"},
        {kModel + " MISSING.PAR RUN1.DAT RUN1.TXT", "Kestrune",
         "Cannot open MISSING.PAR for read as input file.", "exit status 1"},
        {"/bin/sh -c \"echo killed; kill -9 $$\"", "Sh", "killed", "ended by signal 9"},
        {kExitStatus + " 2", "Qv_exit_status", "Ending with status 2.", "exit status 2"},
    };
    for (const auto& c : cases) {
        ASSERT_GT(WinExec(c.command.c_str(), SW_SHOWNORMAL), 32u) << c.command;
        QPlainTextEdit* console = ConsoleShowing(c.text);
        ASSERT_TRUE(console) << c.command;
        ASSERT_TRUE(WaitForEnd(console)) << c.command;
        EXPECT_EQ(Title(console), c.name + " - " + c.how);
        // The next round's ConsoleShowing would find two windows and fail if this one stayed open.
        console->close();
        PlatformPumpMessages();
    }
}

TEST_F(ConsoleWindow, ProgramsOwnMeaningOfAStatusReadsInTheTitle)
{
    // Named as WinExec names it: beside the program and without ".EXE".
    ASSERT_TRUE(SetConsoleExitText("QV_EXIT_STATUS.EXE", 2, "run refused"));
    // A name that leads to no program is refused, and the caller learns it from the result.
    EXPECT_FALSE(SetConsoleExitText("NO_SUCH_PROGRAM.EXE", 2, "run refused"));
    const struct {
        std::string command, title;
    } cases[] = {
        {kExitStatus + " 2", "Qv_exit_status - run refused (exit status 2)"},
        {kExitStatus + " 1", "Qv_exit_status - exit status 1"},
        {kExitStatus + " 0", "Qv_exit_status - finished"},
        // The meaning is that program's alone.
        {"/bin/sh -c \"echo two; exit 2\"", "Sh - exit status 2"},
    };
    for (const auto& c : cases) {
        ASSERT_GT(WinExec(c.command.c_str(), SW_SHOWNORMAL), 32u) << c.command;
        // These rows hold no expected text, so the wait is for the window itself. The count is
        // asserted afterwards because a timed-out wait would leave Consoles()[0] reading an empty
        // list.
        PumpUntil([] { return Consoles().size() == 1; });
        ASSERT_EQ(Consoles().size(), 1u) << c.command;
        QPlainTextEdit* console = Consoles()[0];
        ASSERT_TRUE(WaitForEnd(console)) << c.command;
        EXPECT_EQ(Title(console), c.title);
        console->close();
        PlatformPumpMessages();
    }
    // An empty text takes the meaning back.
    ASSERT_TRUE(SetConsoleExitText(kExitStatus.c_str(), 2, ""));
    ASSERT_GT(WinExec((kExitStatus + " 2").c_str(), SW_SHOWNORMAL), 32u);
    PumpUntil([] { return Consoles().size() == 1; });
    ASSERT_EQ(Consoles().size(), 1u);
    ASSERT_TRUE(WaitForEnd(Consoles()[0]));
    EXPECT_EQ(Title(Consoles()[0]), "Qv_exit_status - exit status 2");
}

TEST_F(ConsoleWindow, RunRefusedByTheModelSaysSoInTheTitle)
{
    // A stand-in for the model that refuses every run with status 2.
    TempFolder programs;
    // The copy's file name matters: the title takes its name from it, hence "Kestrune" below
    // although the program is the one behind kExitStatus.
    std::string model = programs.File("kestrune");
    std::filesystem::copy_file(kExitStatus, model);
    chmod(model.c_str(), 0755);
    OpenParams(ValidParams());
    // Run starts the model named in AppState, so this puts the copy in place of the real one.
    // snprintf cuts a path that is too long instead of writing past the field.
    std::snprintf(AppState.szModelPath, sizeof AppState.szModelPath, "%s", model.c_str());
    Command(IDM_RUN);
    EXPECT_TRUE(modal.boxes.empty()) << modal.boxes[0].text;
    QPlainTextEdit* console = ConsoleShowing("The run was refused.");
    ASSERT_TRUE(console);
    ASSERT_TRUE(WaitForEnd(console));
    // The test itself never calls SetConsoleExitText, so the words "run refused" have to come from
    // the Run command.
    EXPECT_EQ(Title(console), "Kestrune - run refused (exit status 2)");
    console->close();
    PlatformPumpMessages();
    // Another console program's status 2 is only a status.
    ASSERT_GT(WinExec((kExitStatus + " 2").c_str(), SW_SHOWNORMAL), 32u);
    console = ConsoleShowing("Ending with status 2.");
    ASSERT_TRUE(console);
    ASSERT_TRUE(WaitForEnd(console));
    EXPECT_EQ(Title(console), "Qv_exit_status - exit status 2");
}

TEST_F(ConsoleWindow, KeysTypedAnswerTheModelsPrompts)
{
    WriteFile(folder.File("RUN1.PAR"), ParamFileText(ValidParams()));
    // Started without arguments, the model asks for its three file names one after the other.
    ASSERT_GT(WinExec(kModel.c_str(), SW_SHOWNORMAL), 32u);
    QPlainTextEdit* console = ConsoleShowing("Enter input data file name ....: ");
    ASSERT_TRUE(console);
    // Typed keys show as they are typed; Backspace takes one back before the
    // line is sent.
    Type(console, "RUN1.PAX");
    Press(console, Qt::Key_Backspace);
    Type(console, "R\n");
    // The second prompt shows that the first line reached the model. The text checked next ends in
    // a newline after RUN1.PAR, so the X taken back must be gone from the screen too.
    ASSERT_TRUE(ConsoleShowing("Enter output data file name ...: "));
    EXPECT_NE(Text(console).find("Enter input data file name ....: RUN1.PAR\n"), std::string::npos)
        << Text(console);
    // Esc does not close a console whose program still runs.
    Press(console, Qt::Key_Escape);
    PlatformPumpMessages();
    ASSERT_EQ(Consoles().size(), 1u);
    // Both lines are sent without a pause, so the last name is typed before its prompt is known to
    // be showing and must be kept until the model reads it.
    Type(console, "RUN1.DAT\nRUN1.TXT\n");
    ASSERT_TRUE(ConsoleShowing("Exiting Kestrune."));
    ASSERT_TRUE(WaitForEnd(console));
    EXPECT_NE(Title(console).find("finished"), std::string::npos) << Title(console);
    EXPECT_FALSE(ReadFile(folder.File("RUN1.DAT")).empty());
    EXPECT_FALSE(ReadFile(folder.File("RUN1.TXT")).empty());
    // After the end Esc closes it.
    Press(console, Qt::Key_Escape);
    PlatformPumpMessages();
    EXPECT_TRUE(Consoles().empty());
}

TEST_F(ConsoleWindow, CtrlZEndsTheProgramsInput)
{
    // Ctrl+Z is sent below with the character 0x1A as its text, 26 for the 26th letter. The model
    // then ends with status 1, as it does for an input file that is missing.
    ASSERT_GT(WinExec(kModel.c_str(), SW_SHOWNORMAL), 32u);
    QPlainTextEdit* console = ConsoleShowing("Enter input data file name ....: ");
    ASSERT_TRUE(console);
    // No name at all: the model cannot open its input and says so.
    Press(console, Qt::Key_Z, QStringLiteral("\x1a"), Qt::ControlModifier);
    ASSERT_TRUE(WaitForEnd(console));
    EXPECT_NE(Text(console).find("for read as input file."), std::string::npos) << Text(console);
    EXPECT_NE(Title(console).find("exit status 1"), std::string::npos) << Title(console);
}

TEST_F(ConsoleWindow, OutputAndErrorAreBothShownAndKeptFromTheStart)
{
    // With go.txt there from the start the writer has nothing to wait for. The tests that close
    // the window or end the interface create it later, to hold the writer back.
    WriteFile(folder.File("go.txt"), "");
    std::string command = kWriter + " go.txt done.txt";
    ASSERT_GT(WinExec(command.c_str(), SW_SHOWNORMAL), 32u);
    QPlainTextEdit* console = ConsoleShowing("error line 999");
    ASSERT_TRUE(console);
    ASSERT_TRUE(WaitForEnd(console));
    std::string text = Text(console);
    for (const char* line : {"waiting\n", "output line 0\n", "error line 0\n", "output line 999\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST_F(ConsoleWindow, ShowStates)
{
    WriteFile(folder.File("RUN1.PAR"), ParamFileText(ValidParams()));
    const std::string command = kModel + " RUN1.PAR RUN1.DAT RUN1.TXT";
    const struct {
        UINT cmdShow;
        bool window, minimized;
    } cases[] = {
        {SW_HIDE, false, false},        {SW_SHOWNORMAL, true, false}, {SW_SHOW, true, false},
        {SW_SHOWMINIMIZED, true, true}, {SW_MINIMIZE, true, true},    {SW_SHOWMINNOACTIVE, true, true},
    };
    for (const auto& c : cases) {
        // Without this the file left by the previous round would satisfy the wait below before the
        // new program had written anything.
        std::remove(folder.File("RUN1.TXT").c_str());
        ASSERT_GT(WinExec(command.c_str(), c.cmdShow), 32u) << c.cmdShow;
        // Shown or not, the program runs.
        EXPECT_TRUE(WaitForFiles({folder.File("RUN1.TXT")}, [](const std::vector<std::string>& t) {
            return !t[0].empty();
        })) << c.cmdShow;
        std::vector<QPlainTextEdit*> consoles = Consoles();
        // SW_HIDE must give no visible console at all; the other states give exactly one,
        // minimized or not.
        ASSERT_EQ(consoles.size(), c.window ? 1u : 0u) << c.cmdShow;
        if (!c.window) continue;
        EXPECT_EQ(consoles[0]->isMinimized(), c.minimized) << c.cmdShow;
        consoles[0]->close();
        PlatformPumpMessages();
    }
}

TEST_F(ConsoleWindow, ClosedWhileRunningTheProgramStillEnds)
{
    std::string command = kWriter + " go.txt done.txt";
    ASSERT_GT(WinExec(command.c_str(), SW_SHOWNORMAL), 32u);
    // Seeing "waiting" proves the program is running and held back, since go.txt does not exist
    // yet, so the window really closes in the middle of its work.
    QPlainTextEdit* console = ConsoleShowing("waiting");
    ASSERT_TRUE(console);
    console->close();
    PlatformPumpMessages();
    EXPECT_TRUE(Consoles().empty());
    WriteFile(folder.File("go.txt"), "");
    EXPECT_TRUE(WaitForFiles({folder.File("done.txt")},
                             [](const std::vector<std::string>& t) { return t[0] == "done\n"; }));
}

TEST_F(ConsoleWindow, ProgramOutlivesTheInterface)
{
    // Another interface starts the program and exits while it waits; the
    // program writes on to a window that is gone and still ends its work.
    std::string command = kWriter + " go.txt done.txt";
    std::string hostProgram = std::string(QV_BIN_DIR) + "/qv_console_host";
    // The host gets the writer's command and the text "waiting" as its arguments. If execl fails,
    // _exit ends the child without running the exit handlers copied from the test process, and 127
    // fails the status check below.
    pid_t pid = fork();
    if (pid == 0) {
        execl(hostProgram.c_str(), hostProgram.c_str(), command.c_str(), "waiting", nullptr);
        _exit(127);
    }
    // A failed fork gives -1, which must not be handed to ChildProcess as a process to wait for.
    ASSERT_GT(pid, 0);
    ChildProcess host(pid);
    int status = host.Wait(kProgramSeconds);
    // -1 is ruled out first, because the WIFEXITED macros mean something only for a real wait
    // status. go.txt is written after this point, so the writer does the rest of its work with the
    // host already gone.
    ASSERT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    WriteFile(folder.File("go.txt"), "");
    EXPECT_TRUE(WaitForFiles({folder.File("done.txt")},
                             [](const std::vector<std::string>& t) { return t[0] == "done\n"; }));
}

TEST_F(ConsoleWindow, TheViewerGetsNoConsoleWindow)
{
    TempFolder programs;
    // A script takes the viewer's place and records its arguments, one to a line. It writes to
    // viewer.tmp and then renames it, so viewer.txt never appears half written.
    std::string viewer = programs.File("quorvale-viewer");
    WriteFile(viewer,
              "#!/bin/sh\nprintf '%s\\n' \"$@\" > viewer.tmp && /bin/mv viewer.tmp viewer.txt\n");
    chmod(viewer.c_str(), 0755);
    PlatformSetProgramFolderForTests(programs.path.string());
    UINT result = WinExec("WRITE.EXE QVHELP.WRI", SW_SHOWNORMAL);
    // The folder setting is undone before the result is asserted, so that a failure cannot carry
    // it into later tests.
    PlatformSetProgramFolderForTests("");
    ASSERT_GT(result, 32u);
    EXPECT_TRUE(WaitForFiles({folder.File("viewer.txt")},
                             [](const std::vector<std::string>& t) { return !t[0].empty(); }));
    // viewer.txt shows that the viewer has run by now, so having no console here does not just
    // mean that it has not started.
    EXPECT_TRUE(Consoles().empty());
}

}  // namespace
