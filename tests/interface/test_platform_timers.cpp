// Timers and the end of a started program: WM_TIMER posted to its window at
// its interval, one at a time in the queue, gone with KillTimer and with the
// window; and GetModuleUsage and GetProgramExitStatus on WinExec's result,
// which tell a timer that a program has ended and how, without waiting.
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <sys/stat.h>

#include "support/file_support.h"
#include "support/process_support.h"
#include "support/window_test_support.h"

using namespace testsupport;
using namespace wintest;

namespace {

// Lets Qt run its timers and events for `ms` without dispatching the
// layer's queue, as while the program does something else.
void RunQtFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The WM_TIMER messages of the window with this id the procedure saw.
int TimerMessages(HWND hwnd, UINT id)
{
    int count = 0;
    for (const Seen& s : Log())
        if (s.hwnd == hwnd && s.msg == WM_TIMER && s.wParam == id) count++;
    return count;
}

class PlatformTimers : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterRecordClasses();
        window = CreateWindow("Record", "timers", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 320, 200,
                              nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(window);
        PlatformPumpMessages();
        Log().clear();
    }
    void TearDown() override
    {
        if (IsWindow(window)) DestroyWindow(window);
        PlatformPumpMessages();
    }
    HWND window = nullptr;
};

TEST_F(PlatformTimers, TimerPostsOneWaitingMessageAtATimeToItsWindow)
{
    ASSERT_EQ(SetTimer(window, 7, 10, nullptr), 7u);
    // Twenty intervals pass while nothing takes the queue: one message waits.
    RunQtFor(200);
    EXPECT_EQ(TimerMessages(window, 7), 0);
    PlatformPumpMessages();
    EXPECT_EQ(TimerMessages(window, 7), 1);
    // Taken, the next comes at the next interval.
    RunQtFor(100);
    PlatformPumpMessages();
    EXPECT_EQ(TimerMessages(window, 7), 2);
    EXPECT_TRUE(KillTimer(window, 7));
}

TEST_F(PlatformTimers, KillTimerStopsItAndTakesItsWaitingMessage)
{
    ASSERT_EQ(SetTimer(window, 3, 10, nullptr), 3u);
    ASSERT_EQ(SetTimer(window, 4, 10, nullptr), 4u);
    RunQtFor(100);
    EXPECT_TRUE(KillTimer(window, 3));
    EXPECT_FALSE(KillTimer(window, 3));
    RunQtFor(100);
    PlatformPumpMessages();
    EXPECT_EQ(TimerMessages(window, 3), 0);
    EXPECT_EQ(TimerMessages(window, 4), 1);
    EXPECT_TRUE(KillTimer(window, 4));
}

TEST_F(PlatformTimers, SettingATimerAgainKeepsOneTimer)
{
    ASSERT_EQ(SetTimer(window, 5, 10000, nullptr), 5u);
    // Set again with a short interval: it fires at the new one.
    ASSERT_EQ(SetTimer(window, 5, 10, nullptr), 5u);
    RunQtFor(100);
    PlatformPumpMessages();
    EXPECT_EQ(TimerMessages(window, 5), 1);
    EXPECT_TRUE(KillTimer(window, 5));
    EXPECT_FALSE(KillTimer(window, 5));
}

TEST_F(PlatformTimers, TimersThatCannotBeAreRefused)
{
    auto procedure = [](HWND, UINT, UINT, DWORD) {};
    EXPECT_EQ(SetTimer(window, 0, 10, nullptr), 0u);
    EXPECT_EQ(SetTimer(window, 1, 10, procedure), 0u);
    EXPECT_EQ(SetTimer(nullptr, 1, 10, nullptr), 0u);
    HWND gone = CreateWindow("Record", "gone", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                             nullptr, nullptr);
    DestroyWindow(gone);
    EXPECT_EQ(SetTimer(gone, 1, 10, nullptr), 0u);
    EXPECT_FALSE(KillTimer(window, 1));
}

TEST_F(PlatformTimers, DestroyedWindowsTimersStop)
{
    ASSERT_EQ(SetTimer(window, 9, 10, nullptr), 9u);
    RunQtFor(50);
    DestroyWindow(window);
    EXPECT_FALSE(KillTimer(window, 9));
    RunQtFor(100);
    PlatformPumpMessages();
    EXPECT_EQ(TimerMessages(window, 9), 0);
}

// ---------------------------------------------------------------- programs

// A folder that is the current directory while the test runs, holding the
// programs it starts; every program still running there ends with it.
class PlatformPrograms : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(folder.Enter());
        PlatformSetProgramFolderForTests(folder.path.string());
    }
    void TearDown() override
    {
        PlatformSetProgramFolderForTests("");
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<QPlainTextEdit*>(widget)) widget->close();
        PlatformPumpMessages();
        folder.Leave();
    }
    void Script(const std::string& name, const std::string& body)
    {
        WriteFile(folder.File(name), "#!/bin/sh\n" + body);
        chmod(folder.File(name).c_str(), 0755);
    }
    // Lets the interface run until the program has ended; false when it does not.
    bool WaitForEnd(HINSTANCE program)
    {
        for (int i = 0; i < 500; i++) {
            PlatformPumpMessages();
            if (GetModuleUsage(program) == 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    TempFolder folder;
    ProgramsInFolder programs{folder.path};
};

TEST_F(PlatformPrograms, UsageTellsWhetherTheProgramRunsAndItsStatusHowItEnded)
{
    // It waits for GO, then ends with status 3.
    Script("waiter", "while [ ! -e GO ]; do sleep 0.02; done\nexit 3\n");
    UINT result = WinExec("WAITER.EXE", SW_SHOWNORMAL);
    ASSERT_GT(result, 32u);
    HINSTANCE program = ProgramInstance(result);
    for (int i = 0; i < 10; i++) {
        PlatformPumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    int status = -1;
    EXPECT_EQ(GetModuleUsage(program), 1);
    EXPECT_FALSE(GetProgramExitStatus(program, &status));
    WriteFile(folder.File("GO"), "");
    ASSERT_TRUE(WaitForEnd(program));
    EXPECT_TRUE(GetProgramExitStatus(program, &status));
    EXPECT_EQ(status, 3);
}

TEST_F(PlatformPrograms, EachStartHasAnInstanceOfItsOwn)
{
    Script("quick", "exit $1\n");
    UINT first = WinExec("QUICK.EXE 0", SW_SHOWNORMAL);
    UINT second = WinExec("QUICK.EXE 5", SW_SHOWNORMAL);
    ASSERT_GT(first, 32u);
    ASSERT_GT(second, 32u);
    EXPECT_NE(first, second);
    ASSERT_TRUE(WaitForEnd(ProgramInstance(first)));
    ASSERT_TRUE(WaitForEnd(ProgramInstance(second)));
    int status = -1;
    EXPECT_TRUE(GetProgramExitStatus(ProgramInstance(first), &status));
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(GetProgramExitStatus(ProgramInstance(second), &status));
    EXPECT_EQ(status, 5);
}

TEST_F(PlatformPrograms, ProgramEndedByASignalHasNoStatus)
{
    Script("killed", "kill -9 $$\n");
    UINT result = WinExec("KILLED.EXE", SW_SHOWNORMAL);
    ASSERT_GT(result, 32u);
    ASSERT_TRUE(WaitForEnd(ProgramInstance(result)));
    int status = -1;
    EXPECT_FALSE(GetProgramExitStatus(ProgramInstance(result), &status));
    EXPECT_EQ(status, -1);
}

TEST_F(PlatformPrograms, HiddenProgramRunsUntilItEndsWithoutAStatus)
{
    Script("waiter", "while [ ! -e GO ]; do sleep 0.02; done\nexit 0\n");
    UINT result = WinExec("WAITER.EXE", SW_HIDE);
    ASSERT_GT(result, 32u);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(GetModuleUsage(ProgramInstance(result)), 1);
    WriteFile(folder.File("GO"), "");
    ASSERT_TRUE(WaitForEnd(ProgramInstance(result)));
    int status = -1;
    EXPECT_FALSE(GetProgramExitStatus(ProgramInstance(result), &status));
}

TEST_F(PlatformPrograms, ValuesWinExecDidNotReturnNameNoProgram)
{
    int status = -1;
    for (UINT value : {0u, 2u, 32u, 60000u}) {
        EXPECT_EQ(GetModuleUsage(ProgramInstance(value)), 0) << value;
        EXPECT_FALSE(GetProgramExitStatus(ProgramInstance(value), &status)) << value;
    }
    EXPECT_EQ(WinExec("NOSUCHPROGRAM.EXE", SW_SHOWNORMAL), 2u);
}

}  // namespace
