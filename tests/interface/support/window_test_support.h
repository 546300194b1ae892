// Shared pieces of the window-side platform tests: a window class whose
// procedure records every message and lets a test answer some of them, the
// program's own message loop run until the queue is empty, and a "person" who
// acts from inside a modal loop (finds the box on the screen and clicks it).
// The platform itself is started by the shared test main.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/testing/testing.h"

namespace wintest {

struct Seen {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// Every message of the recording windows, in the order their procedures saw them.
inline std::vector<Seen>& Log()
{
    static std::vector<Seen> log;
    return log;
}

// A test's own answer to a message; nullopt leaves it to the default procedure.
using Answer = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;
inline Answer& Answers()
{
    static Answer answer;
    return answer;
}

inline LRESULT RECORDWNDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Log().push_back({hwnd, msg, wParam, lParam});
    if (Answers())
        if (std::optional<LRESULT> r = Answers()(hwnd, msg, wParam, lParam)) return *r;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

inline LRESULT RECORDCHILDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Log().push_back({hwnd, msg, wParam, lParam});
    if (Answers())
        if (std::optional<LRESULT> r = Answers()(hwnd, msg, wParam, lParam)) return *r;
    return DefMDIChildProc(hwnd, msg, wParam, lParam);
}

// "Record" windows use DefWindowProc, "RecordChild" windows DefMDIChildProc.
inline void RegisterRecordClasses()
{
    static bool done = false;
    if (done) return;
    done = true;
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = RECORDWNDPROC;
    wc.cbWndExtra = 16;
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "Record";
    ASSERT_TRUE(RegisterClass(&wc));
    wc.lpfnWndProc = RECORDCHILDPROC;
    wc.lpszClassName = "RecordChild";
    ASSERT_TRUE(RegisterClass(&wc));
}

// Registers a class whose windows have only their procedure, once per name;
// true when the class is there.
inline bool RegisterPlainClass(const char* name, WNDPROC proc)
{
    static std::vector<std::string> registered;
    if (std::find(registered.begin(), registered.end(), name) != registered.end()) return true;
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    if (!RegisterClass(&wc)) return false;
    registered.push_back(name);
    return true;
}

// The start of a test: what setting up left in the queue is dispatched, then
// the messages so far and any answers are forgotten.
inline void BeginRecording()
{
    PlatformPumpMessages();
    Log().clear();
    Answers() = nullptr;
}

// The end of a test: the answers are dropped and the window is destroyed,
// with the messages that follow dispatched.
inline void EndRecording(HWND window)
{
    Answers() = nullptr;
    DestroyWindow(window);
    PlatformPumpMessages();
}

inline std::vector<Seen> MessagesOf(HWND hwnd, UINT msg)
{
    std::vector<Seen> found;
    for (const Seen& s : Log())
        if (s.hwnd == hwnd && s.msg == msg) found.push_back(s);
    return found;
}

inline int Count(HWND hwnd, UINT msg) { return int(MessagesOf(hwnd, msg).size()); }

// The commands (LOWORD of wParam) of the WM_COMMAND messages a window got.
inline std::vector<int> Commands(HWND hwnd)
{
    std::vector<int> ids;
    for (const Seen& s : MessagesOf(hwnd, WM_COMMAND)) ids.push_back(LOWORD(s.wParam));
    return ids;
}

// The program's own loop, run until nothing is waiting: the MDI keys first,
// then the accelerators, then translation and dispatch.
inline void RunProgramLoop(HWND frame, HWND client, HACCEL accel)
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) continue;
        if (client && TranslateMDISysAccel(client, &msg)) continue;
        if (accel && TranslateAccelerator(frame, accel, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// A person at the screen: `step` runs from the queue, inside whatever modal
// loop runs, again and again until it returns true.
inline LRESULT PERSONWNDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
struct Person {
    static std::function<bool()>& Step()
    {
        static std::function<bool()> step;
        return step;
    }
    static HWND Window()
    {
        static HWND hwnd = nullptr;
        if (IsWindow(hwnd)) return hwnd;
        RegisterPlainClass("Person", PERSONWNDPROC);
        hwnd = CreateWindow("Person", "person", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                            nullptr);
        return hwnd;
    }
    static QElapsedTimer& Clock()
    {
        static QElapsedTimer clock;
        return clock;
    }
    // Starts the person; they act once the next modal loop (or pump) runs.
    static void Acts(std::function<bool()> step)
    {
        Step() = std::move(step);
        Clock().start();
        PostMessage(Window(), WM_USER, 0, 0);
    }
    // After ten seconds without reaching the end the person closes whatever
    // is on the screen, so that a failing test ends.
    static void GiveUp()
    {
        ADD_FAILURE() << "the person did not get to the end";
        Step() = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible()) continue;
            if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();
            else if (w->windowFlags() & Qt::Dialog) w->close();
        }
    }
};

inline LRESULT PERSONWNDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != WM_USER) return DefWindowProc(hwnd, msg, wParam, lParam);
    std::function<bool()> step = Person::Step();
    if (!step || step()) {
        Person::Step() = nullptr;
    } else if (Person::Clock().elapsed() > 10000) {
        Person::GiveUp();
    } else {
        PostMessage(hwnd, WM_USER, 0, 0);
    }
    return 0;
}

// A visible top-level widget of the given Qt type, or null.
template <class W>
W* Shown()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<W*>(w); found && found->isVisible()) return found;
    return nullptr;
}

}  // namespace wintest
