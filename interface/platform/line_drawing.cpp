// Lines with the current pen: one-pixel cosmetic lines in the old platform's
// dash patterns, drawn pixel by pixel so that every pixel is where the old
// platform put it: the end point of a line is not drawn, and the pattern goes
// on from one line to the next along connected lines.
#include <QPainter>
#include <QPen>
#include <cstdlib>

#include "platform/gdi_internal.h"

namespace {

const LOGPEN& PenOf(const DeviceContext& dc)
{
    GdiObject* pen = GdiLookup(dc.pen);
    if (!pen || pen->kind != GdiKind::Pen) pen = GdiLookup(GetStockObject(BLACK_PEN));
    return pen->pen;
}

uint32_t PixelOf(COLORREF color, bool mono)
{
    uint32_t r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
    uint32_t argb = 0xFF000000u | (r << 16) | (g << 8) | b;
    if (mono) return argb == 0xFFFFFFFFu ? argb : 0xFF000000u;
    return argb;
}

bool PatternOn(const std::vector<int>& pattern, int total, int64_t position)
{
    if (pattern.empty()) return true;
    int64_t at = position % total;
    for (size_t k = 0; k < pattern.size(); ++k) {
        if (at < pattern[k]) return k % 2 == 0;
        at -= pattern[k];
    }
    return true;
}

// Steps i of [first, last) of a line whose major coordinate is start + i * step
// that fall inside [0, size).
void MajorRange(int64_t start, int step, int64_t size, int64_t n, int64_t* first, int64_t* last)
{
    if (step > 0) {
        *first = std::max<int64_t>(0, -start);
        *last = std::min<int64_t>(n, size - start);
    } else {
        *first = std::max<int64_t>(0, start - (size - 1));
        *last = std::min<int64_t>(n, start + 1);
    }
}

// Draws from a to b in device pixels, without b; *phase counts the pixels of
// the pattern used so far and goes on past this line.
void RasterLine(QImage* image, POINT a, POINT b, uint32_t pixel, const std::vector<int>& pattern,
                int64_t* phase)
{
    int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
    int64_t n = std::max(std::llabs(dx), std::llabs(dy));
    if (n == 0) return;
    int total = 0;
    for (int part : pattern) total += part;
    bool xMajor = std::llabs(dx) >= std::llabs(dy);
    int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    int64_t first, last;
    if (xMajor)
        MajorRange(a.x, sx, image->width(), n, &first, &last);
    else
        MajorRange(a.y, sy, image->height(), n, &first, &last);
    int64_t minorDelta = xMajor ? std::llabs(dy) : std::llabs(dx);
    for (int64_t i = first; i < last; ++i) {
        if (!PatternOn(pattern, total, *phase + i)) continue;
        int64_t minor = (2 * i * minorDelta + n) / (2 * n);
        int64_t x = xMajor ? a.x + i * sx : a.x + minor * sx;
        int64_t y = xMajor ? a.y + minor * sy : a.y + i * sy;
        if (x < 0 || y < 0 || x >= image->width() || y >= image->height()) continue;
        reinterpret_cast<uint32_t*>(image->scanLine(int(y)))[x] = pixel;
    }
    *phase += n;
}

void DrawDeviceLine(DeviceContext& dc, POINT a, POINT b, int64_t* phase)
{
    const LOGPEN& pen = PenOf(dc);
    if (pen.lopnStyle == PS_NULL) return;
    const std::vector<int>& pattern = PenPattern(int(pen.lopnStyle));
    if (dc.kind == DcKind::Printer) {
        COLORREF c = pen.lopnColor;
        PrinterRecord(dc, [a, b, c, pattern](QPainter& p) {
            QPen qpen(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF), 0);
            if (!pattern.empty()) qpen.setDashPattern(QList<qreal>(pattern.begin(), pattern.end()));
            p.setPen(qpen);
            p.drawLine(a.x, a.y, b.x, b.y);
        });
        return;
    }
    bool mono = false;
    QImage* image = DcSurface(dc, &mono);
    if (!image || image->isNull()) return;
    RasterLine(image, a, b, PixelOf(pen.lopnColor, mono), pattern, phase);
}

void RecordLine(const DeviceContext& dc, const char* op, int x, int y)
{
    if (!dc.recording) return;
    DrawCall call;
    call.op = op;
    call.x = x;
    call.y = y;
    POINT d = DcToDevice(dc, x, y);
    call.dx = d.x;
    call.dy = d.y;
    call.penStyle = int(PenOf(dc).lopnStyle);
    RecordCall(dc, call);
}

}  // namespace

DWORD MoveTo(HDC hdc, int x, int y)
{
    DeviceContext* dc = DcLookup(hdc);
    if (!dc) return 0;
    DWORD previous = DWORD(MAKELONG(dc->current.x, dc->current.y));
    dc->current = POINT{x, y};
    dc->penPhase = 0;
    RecordLine(*dc, "MoveTo", x, y);
    return previous;
}

BOOL LineTo(HDC hdc, int x, int y)
{
    DeviceContext* dc = DcLookup(hdc);
    if (!dc) return FALSE;
    RecordLine(*dc, "LineTo", x, y);
    POINT a = DcToDevice(*dc, dc->current.x, dc->current.y);
    POINT b = DcToDevice(*dc, x, y);
    int64_t phase = dc->penPhase;
    DrawDeviceLine(*dc, a, b, &phase);
    dc->penPhase = int(phase % (1 << 20));
    dc->current = POINT{x, y};
    DcSurfaceChanged(*dc);
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count)
{
    DeviceContext* dc = DcLookup(hdc);
    if (!dc || !points || count < 1) return FALSE;
    std::vector<POINT> device(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) device[size_t(i)] = DcToDevice(*dc, points[i].x, points[i].y);
    if (dc->recording) {
        DrawCall call;
        call.op = "Polyline";
        call.x = points[0].x;
        call.y = points[0].y;
        call.dx = device[0].x;
        call.dy = device[0].y;
        call.penStyle = int(PenOf(*dc).lopnStyle);
        call.points.assign(points, points + count);
        call.devicePoints = device;
        RecordCall(*dc, call);
    }
    int64_t phase = 0;
    for (int i = 1; i < count; ++i) DrawDeviceLine(*dc, device[size_t(i - 1)], device[size_t(i)], &phase);
    DcSurfaceChanged(*dc);
    return TRUE;
}
