// Bitmap transfers between DCs: BitBlt and StretchBlt with SRCCOPY.  Copying
// into a one-bit bitmap turns white pixels white and every other pixel black;
// a printer DC keeps the picture for its page.
#include <QPainter>

#include "platform/gdi_internal.h"

namespace {

struct Transfer {
    QImage* source = nullptr;
    QRect from;  // device pixels of the source
    QRect to;    // device pixels of the destination
};

QRect DeviceRect(const DeviceContext& dc, int x, int y, int cx, int cy)
{
    POINT p = DcToDevice(dc, x, y);
    return QRect(p.x, p.y, DcLengthToDeviceX(dc, std::abs(cx)), DcLengthToDeviceY(dc, std::abs(cy)));
}

bool Prepare(HDC dest, int x, int y, int cx, int cy, HDC src, int xs, int ys, int cxs, int cys,
             DWORD rop, DeviceContext** destDc, Transfer* t)
{
    if (rop != SRCCOPY) return false;
    DeviceContext* d = DcLookup(dest);
    DeviceContext* s = DcLookup(src);
    if (!d || !s || cx == 0 || cy == 0 || cxs == 0 || cys == 0) return false;
    bool mono = false;
    t->source = DcSurface(*s, &mono);
    if (!t->source || t->source->isNull()) return false;
    t->from = DeviceRect(*s, xs, ys, cxs, cys);
    t->to = DeviceRect(*d, x, y, cx, cy);
    *destDc = d;
    if (d->recording) {
        DrawCall call;
        call.op = (cx == cxs && cy == cys) ? "BitBlt" : "StretchBlt";
        call.x = x;
        call.y = y;
        call.dx = t->to.x();
        call.dy = t->to.y();
        RecordCall(*d, call);
    }
    return !t->from.isEmpty() && !t->to.isEmpty();
}

// The source part, opaque, white outside the source image.
QImage SourcePart(const Transfer& t)
{
    QImage part(t.from.size(), QImage::Format_RGB32);
    part.fill(Qt::white);
    QPainter p(&part);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(0, 0), *t.source, t.from);
    return part;
}

BOOL Draw(DeviceContext& d, const Transfer& t)
{
    QImage part = SourcePart(t);
    if (d.kind == DcKind::Printer) {
        QRect to = t.to;
        PrinterRecord(d, [part, to](QPainter& p) {
            p.setRenderHint(QPainter::SmoothPixmapTransform, false);
            p.setRenderHint(QPainter::LosslessImageRendering, true);
            p.drawImage(to, part);
        });
        return TRUE;
    }
    bool mono = false;
    QImage* image = DcSurface(d, &mono);
    if (!image || image->isNull()) return FALSE;
    {
        QPainter p(image);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        if (t.to.size() == t.from.size()) p.drawImage(t.to.topLeft(), part);
        else p.drawImage(t.to, part);
    }
    if (mono) MakeMonochrome(image, t.to);
    if (QImage* sharp = DcSharpSurface(d)) {
        // A window's sharp picture shows the pixels copied, each as large.
        QPainter p(sharp);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(QRectF(t.to), part);
    }
    DcSurfaceChanged(d);
    return TRUE;
}

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int cx, int cy, HDC src, int xSrc, int ySrc, DWORD rop)
{
    DeviceContext* d = nullptr;
    Transfer t;
    DeviceContext* s = DcLookup(src);
    if (!s) return FALSE;
    // The source rectangle has the destination's size in device pixels.
    DeviceContext* dd = DcLookup(dest);
    if (!dd) return FALSE;
    int cxs = DcLengthToLogicalX(*s, DcLengthToDeviceX(*dd, cx));
    int cys = DcLengthToLogicalY(*s, DcLengthToDeviceY(*dd, cy));
    if (!Prepare(dest, x, y, cx, cy, src, xSrc, ySrc, cxs, cys, rop, &d, &t)) return FALSE;
    t.from.setSize(t.to.size());
    return Draw(*d, t);
}

BOOL StretchBlt(HDC dest, int x, int y, int cx, int cy, HDC src, int xSrc, int ySrc, int cxSrc,
                int cySrc, DWORD rop)
{
    DeviceContext* d = nullptr;
    Transfer t;
    if (!Prepare(dest, x, y, cx, cy, src, xSrc, ySrc, cxSrc, cySrc, rop, &d, &t)) return FALSE;
    return Draw(*d, t);
}
