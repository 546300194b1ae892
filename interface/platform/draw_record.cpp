// The drawing record of the tests: while it is on, the DCs of BeginPaint and
// GetDC report fixed device capabilities and font metrics and log their calls.
#include "platform/gdi_internal.h"

namespace {

struct RecordState {
    bool on = false;
    RecordingSetup setup;
    std::vector<DrawCall> log;
};

RecordState& State()
{
    static RecordState state;
    return state;
}

}  // namespace

void RecordSetupFor(DeviceContext* dc)
{
    if (!State().on) return;
    dc->recording = true;
    dc->setup = State().setup;
}

void RecordCall(const DeviceContext& dc, const DrawCall& call)
{
    if (!dc.recording || !State().on) return;
    DrawCall entry = call;
    if (entry.op != "SetTextAlign") entry.align = dc.align;
    if (entry.op != "SetBkMode") entry.bkMode = dc.bkMode;
    if (entry.op != "SelectFont") {
        GdiObject* font = GdiLookup(dc.font);
        if (font && font->kind == GdiKind::Font) entry.font = font->logFont;
    }
    if (entry.penStyle < 0) {
        GdiObject* pen = GdiLookup(dc.pen);
        entry.penStyle = (pen && pen->kind == GdiKind::Pen) ? int(pen->pen.lopnStyle) : PS_SOLID;
    }
    State().log.push_back(std::move(entry));
}

void PlatformRecordDrawing(const RecordingSetup* setup)
{
    State().on = setup != nullptr;
    if (setup) State().setup = *setup;
}

const std::vector<DrawCall>& PlatformDrawLog() { return State().log; }

void PlatformClearDrawLog() { State().log.clear(); }

int PlatformLiveDeviceContexts() { return DcLiveCount(); }

int PlatformLiveGdiObjects() { return GdiLiveObjects(); }
