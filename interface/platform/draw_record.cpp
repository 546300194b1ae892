// Recording device contexts: while the seam says so, the DCs of BeginPaint,
// GetDC and CreateVectorDC report fixed device capabilities and font metrics
// and log their calls, each with the state in force.
#include "platform/gdi_internal.h"
#include "platform/seam.h"

void RecordSetupFor(DeviceContext* dc)
{
    if (!Seam().recordDrawing) return;
    dc->recording = true;
    dc->setup = Seam().recording;
}

void RecordCall(const DeviceContext& dc, const DrawCall& call)
{
    if (!dc.recording || !Seam().recordDrawing) return;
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
    Seam().drawLog.push_back(std::move(entry));
}
