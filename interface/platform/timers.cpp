// Timers: a window's timer posts WM_TIMER to it at its interval, never more
// than one of them waiting in the queue at a time, as the old platform made
// them when the queue had nothing else.  They run on Qt's timers, which fire
// while the layer's loop lets Qt process its events.
#include <QTimer>
#include <algorithm>
#include <vector>

#include "platform/window_internal.h"

namespace {

struct TimerRecord {
    HWND hwnd;
    UINT id;
    QTimer* timer;
};

std::vector<TimerRecord>& Timers()
{
    static std::vector<TimerRecord> timers;
    return timers;
}

std::vector<TimerRecord>::iterator FindTimer(HWND hwnd, UINT id)
{
    auto& timers = Timers();
    return std::find_if(timers.begin(), timers.end(),
                        [hwnd, id](const TimerRecord& t) { return t.hwnd == hwnd && t.id == id; });
}

void Tick(HWND hwnd, UINT id)
{
    if (!IsWindow(hwnd)) {
        KillTimer(hwnd, id);
        return;
    }
    if (!IsMessageQueued(hwnd, WM_TIMER, id)) PostMessage(hwnd, WM_TIMER, id, 0);
}

}  // namespace

UINT SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC proc)
{
    if (id == 0 || proc || !IsWindow(hwnd)) return 0;
    int interval = int(std::clamp<UINT>(elapse, 1, 0x7FFFFFFF));
    auto found = FindTimer(hwnd, id);
    if (found != Timers().end()) {
        found->timer->start(interval);
        return id;
    }
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [hwnd, id] { Tick(hwnd, id); });
    Timers().push_back({hwnd, id, timer});
    timer->start(interval);
    return id;
}

BOOL KillTimer(HWND hwnd, UINT id)
{
    auto found = FindTimer(hwnd, id);
    if (found == Timers().end()) return FALSE;
    QTimer* timer = found->timer;
    Timers().erase(found);
    timer->stop();
    // It may be the timer whose tick is running now.
    timer->deleteLater();
    RemoveQueuedMessages(hwnd, WM_TIMER, id);
    return TRUE;
}

void KillWindowTimers(HWND hwnd)
{
    std::vector<UINT> ids;
    for (const TimerRecord& t : Timers())
        if (t.hwnd == hwnd) ids.push_back(t.id);
    for (UINT id : ids) KillTimer(hwnd, id);
}
