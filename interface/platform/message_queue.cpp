// The one message queue: posted messages in order, the quit message once the
// queue is empty, WM_PAINT for an invalid window after that; sent messages call
// the window procedure directly.  Waiting lets Qt deliver its events, which
// post the messages of keys, menu picks and close buttons.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <deque>

#include "platform/window_internal.h"

namespace {

std::deque<MSG>& Queue()
{
    static std::deque<MSG> queue;
    return queue;
}

bool quitPending = false;
int quitCode = 0;
HWND focusWindow = nullptr;

DWORD Now()
{
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    return DWORD(clock.elapsed());
}

bool InRange(UINT message, UINT filterMin, UINT filterMax)
{
    if (filterMin == 0 && filterMax == 0) return true;
    return message >= filterMin && message <= filterMax;
}

bool Matches(const MSG& msg, HWND filter, UINT filterMin, UINT filterMax)
{
    if (filter && msg.hwnd != filter) return false;
    return InRange(msg.message, filterMin, filterMax);
}

// The first visible, non-minimised window with an invalid client area.
HWND InvalidWindow(HWND filter)
{
    for (HWND hwnd : AllWindows()) {
        if (filter && hwnd != filter) continue;
        WindowRecord* rec = FindWindowRecord(hwnd);
        if (!rec || rec->kind != WindowKind::App || rec->destroying) continue;
        SyncBacking(rec);
        if (rec->invalid && IsWindowVisible(hwnd) && !IsIconic(hwnd)) return hwnd;
    }
    return nullptr;
}

MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = Now();
    return msg;
}

}  // namespace

void ProcessPendingEvents()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void WaitForEvents()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

bool QuitPending() { return quitPending; }

void PushFrontMessage(const MSG& msg) { Queue().push_front(msg); }

bool IsMessageQueued(HWND hwnd, UINT message, WPARAM wParam)
{
    for (const MSG& msg : Queue())
        if (msg.hwnd == hwnd && msg.message == message && msg.wParam == wParam) return true;
    return false;
}

void RemoveQueuedMessages(HWND hwnd, UINT message, WPARAM wParam)
{
    auto& queue = Queue();
    for (auto it = queue.begin(); it != queue.end();)
        if (it->hwnd == hwnd && it->message == message && it->wParam == wParam) it = queue.erase(it);
        else ++it;
}

bool TakeMessage(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove, bool withQuit)
{
    ProcessPendingEvents();
    auto& queue = Queue();
    for (auto it = queue.begin(); it != queue.end();) {
        // Messages of windows destroyed meanwhile are dropped.
        if (it->hwnd && !IsWindow(it->hwnd)) {
            it = queue.erase(it);
            continue;
        }
        if (Matches(*it, filter, filterMin, filterMax)) {
            *msg = *it;
            if (remove) queue.erase(it);
            return true;
        }
        ++it;
    }
    if (withQuit && quitPending && InRange(WM_QUIT, filterMin, filterMax)) {
        *msg = MakeMessage(nullptr, WM_QUIT, WPARAM(quitCode), 0);
        if (remove) quitPending = false;
        return true;
    }
    if (InRange(WM_PAINT, filterMin, filterMax)) {
        if (HWND hwnd = InvalidWindow(filter)) {
            *msg = MakeMessage(hwnd, WM_PAINT, 0, 0);
            return true;
        }
    }
    return false;
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return CallWindow(hwnd, msg, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (hwnd && !IsWindow(hwnd)) return FALSE;
    Queue().push_back(MakeMessage(hwnd, msg, wParam, lParam));
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    quitPending = true;
    quitCode = exitCode;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    if (!msg) return FALSE;
    while (!TakeMessage(msg, hwnd, filterMin, filterMax, true, true)) WaitForEvents();
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMsg)
{
    if (!msg) return FALSE;
    return TakeMessage(msg, hwnd, filterMin, filterMax, (removeMsg & PM_REMOVE) != 0, true) ? TRUE
                                                                                            : FALSE;
}

// WM_KEYDOWN and WM_SYSKEYDOWN of a key that makes a character are followed by
// WM_CHAR or WM_SYSCHAR with it, ahead of every other waiting message.
BOOL TranslateMessage(const MSG* msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    int ch = int((msg->lParam >> 16) & 0xFF);
    if (!ch) return FALSE;
    UINT message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    PushFrontMessage(MakeMessage(msg->hwnd, message, WPARAM(ch), msg->lParam));
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (!msg || !msg->hwnd || !IsWindow(msg->hwnd)) return 0;
    WindowRecord* rec = FindWindowRecord(msg->hwnd);
    unsigned paints = rec->paints;
    LRESULT result = SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    if (msg->message == WM_PAINT) {
        // A procedure that does not paint would be sent WM_PAINT for ever:
        // the window counts as painted.
        rec = FindWindowRecord(msg->hwnd);
        if (rec && rec->invalid && rec->paints == paints) {
            rec->invalid = false;
            rec->erase = false;
        }
    }
    return result;
}

// ---------------------------------------------------------------- focus and activation

void SetFocusRecord(HWND hwnd) { focusWindow = hwnd; }

HWND GetFocus() { return IsWindow(focusWindow) ? focusWindow : nullptr; }
