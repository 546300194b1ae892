// Lines with the current pen: one-pixel cosmetic lines in the old platform's
// dash patterns, drawn pixel by pixel so that every pixel is where the old
// platform put it: the end point of a line is not drawn, and the pattern goes
// on from one line to the next along connected lines.  Rectangles: filled
// with the brush, framed with the pen.
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <cmath>
#include <cstdlib>

#include "platform/figures.h"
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
    if (xMajor) MajorRange(a.x, sx, image->width(), n, &first, &last);
    else MajorRange(a.y, sy, image->height(), n, &first, &last);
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

// The line RasterLine draws, at the device's resolution in a sharp picture:
// each run of its pixels that the pattern leaves on is one stroke a pixel wide
// along the line's own course, from the near edge of its first pixel to the
// near edge of the pixel after it, smoothed.  An upright or level line covers
// the device pixels of its pixels exactly; a slanting one is as fine as the
// device draws it.  `size` is the surface's size, phase the pattern's start.
void SharpLine(QImage* sharp, QSize size, POINT a, POINT b, uint32_t pixel,
               const std::vector<int>& pattern, int64_t phase)
{
    int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
    int64_t n = std::max(std::llabs(dx), std::llabs(dy));
    if (n == 0) return;
    int total = 0;
    for (int part : pattern) total += part;
    bool xMajor = std::llabs(dx) >= std::llabs(dy);
    int64_t first, last;
    if (xMajor) MajorRange(a.x, dx < 0 ? -1 : 1, size.width(), n, &first, &last);
    else MajorRange(a.y, dy < 0 ? -1 : 1, size.height(), n, &first, &last);
    if (first >= last) return;
    QPainter p(sharp);
    p.setRenderHint(QPainter::Antialiasing);
    // One pixel across the minor axis, as RasterLine's pixels are: a slanting
    // line is as heavy as on the surface.
    QPen pen(QColor::fromRgba(pixel), double(n) / std::hypot(double(dx), double(dy)));
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    auto at = [&](double i) {
        return QPointF(a.x + 0.5 + double(dx) * i / double(n), a.y + 0.5 + double(dy) * i / double(n));
    };
    for (int64_t i = first; i < last;) {
        if (!PatternOn(pattern, total, phase + i)) {
            ++i;
            continue;
        }
        int64_t j = i + 1;
        while (j < last && PatternOn(pattern, total, phase + j)) ++j;
        p.drawLine(at(double(i) - 0.5), at(double(j) - 0.5));
        i = j;
    }
}

void DrawDeviceLine(DeviceContext& dc, POINT a, POINT b, int64_t* phase)
{
    const LOGPEN& pen = PenOf(dc);
    if (pen.lopnStyle == PS_NULL) return;
    const std::vector<int>& pattern = PenPattern(int(pen.lopnStyle));
    if (dc.kind == DcKind::Vector) {
        QPen drawn = VectorPen(pen.lopnColor, pattern, double(*phase));
        VectorRecord(dc, [a, b, drawn](QPainter& p) {
            p.setPen(drawn);
            p.drawLine(QPointF(a.x + 0.5, a.y + 0.5), QPointF(b.x + 0.5, b.y + 0.5));
        });
        *phase += std::max(std::llabs(int64_t(b.x) - a.x), std::llabs(int64_t(b.y) - a.y));
        return;
    }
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
    int64_t start = *phase;
    RasterLine(image, a, b, PixelOf(pen.lopnColor, mono), pattern, phase);
    if (QImage* sharp = DcSharpSurface(dc))
        SharpLine(sharp, image->size(), a, b, PixelOf(pen.lopnColor, false), pattern, start);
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

namespace {

// The points rounded to whole logical units, as the whole-number calls take them.
std::vector<POINT> Rounded(const POINTD* points, int count)
{
    std::vector<POINT> whole(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        whole[size_t(i)] = POINT{DcRound(points[i].x), DcRound(points[i].y)};
    return whole;
}

// A Polyline of whole logical points; `exact`, when given, holds the same
// points with their fractions, which a vector DC draws instead.
BOOL DrawPolyline(DeviceContext* dc, const POINT* points, int count, const POINTD* exact)
{
    std::vector<POINT> device(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) device[size_t(i)] = DcToDevice(*dc, points[i].x, points[i].y);
    if (dc->recording) {
        DrawCall call;
        call.op = exact ? "PolylineD" : "Polyline";
        call.x = points[0].x;
        call.y = points[0].y;
        call.dx = device[0].x;
        call.dy = device[0].y;
        call.penStyle = int(PenOf(*dc).lopnStyle);
        call.points.assign(points, points + count);
        call.devicePoints = device;
        if (exact) call.exact.assign(exact, exact + count);
        RecordCall(*dc, call);
    }
    if (dc->kind == DcKind::Vector) {
        // One line through every point, so that the dashes run on round the corners.
        const LOGPEN& pen = PenOf(*dc);
        if (pen.lopnStyle == PS_NULL || count < 2) return TRUE;
        QPen drawn = VectorPen(pen.lopnColor, PenPattern(int(pen.lopnStyle)), 0.0);
        QPolygonF line;
        if (exact) {
            for (int i = 0; i < count; ++i) {
                POINTD d = DcToDeviceExact(*dc, exact[i].x, exact[i].y);
                line << QPointF(d.x + 0.5, d.y + 0.5);
            }
        } else {
            for (const POINT& d : device) line << QPointF(d.x + 0.5, d.y + 0.5);
        }
        VectorRecord(*dc, [line, drawn](QPainter& p) {
            p.setPen(drawn);
            p.drawPolyline(line);
        });
        return TRUE;
    }
    int64_t phase = 0;
    for (int i = 1; i < count; ++i)
        DrawDeviceLine(*dc, device[size_t(i - 1)], device[size_t(i)], &phase);
    DcSurfaceChanged(*dc);
    return TRUE;
}

}  // namespace

BOOL Polyline(HDC hdc, const POINT* points, int count)
{
    DeviceContext* dc = DcLookup(hdc);
    if (!dc || !points || count < 1) return FALSE;
    return DrawPolyline(dc, points, count, nullptr);
}

BOOL PolylineD(HDC hdc, const POINTD* points, int count)
{
    DeviceContext* dc = DcLookup(hdc);
    if (!dc || !points || count < 1) return FALSE;
    std::vector<POINT> whole = Rounded(points, count);
    return DrawPolyline(dc, whole.data(), count, points);
}

namespace {

COLORREF BrushColorOf(const DeviceContext& dc)
{
    GdiObject* brush = GdiLookup(dc.brush);
    if (!brush || brush->kind != GdiKind::Brush) brush = GdiLookup(GetStockObject(WHITE_BRUSH));
    return brush->brushColor;
}

void FillDeviceRect(DeviceContext& dc, const QRect& r, COLORREF color)
{
    QColor fill(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
    if (dc.kind == DcKind::Vector || dc.kind == DcKind::Printer) {
        auto op = [r, fill](QPainter& p) { p.fillRect(r, fill); };
        if (dc.kind == DcKind::Vector) VectorRecord(dc, op);
        else PrinterRecord(dc, op);
        return;
    }
    bool mono = false;
    QImage* image = DcSurface(dc, &mono);
    if (!image || image->isNull()) return;
    QRect area = r.intersected(image->rect());
    uint32_t pixel = PixelOf(color, mono);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image->scanLine(y));
        std::fill(row + area.left(), row + area.right() + 1, pixel);
    }
    if (QImage* sharp = DcSharpSurface(dc); sharp && !area.isEmpty())
        SharpFill(sharp, area, PixelOf(color, false));
}

}  // namespace

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    DeviceContext* dc = DcLookup(hdc);
    if (!dc) return FALSE;
    POINT a = DcToDevice(*dc, left, top), b = DcToDevice(*dc, right, bottom);
    if (dc->recording) {
        DrawCall call;
        call.op = "Rectangle";
        call.x = left;
        call.y = top;
        call.dx = a.x;
        call.dy = a.y;
        call.points = {POINT{left, top}, POINT{right, bottom}};
        call.devicePoints = {a, b};
        RecordCall(*dc, call);
    }
    // The device pixels inside: the lower corner's row and column are outside.
    int x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x) - 1;
    int y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y) - 1;
    if (x1 < x0 || y1 < y0) return TRUE;
    FillDeviceRect(*dc, QRect(QPoint(x0, y0), QPoint(x1, y1)), BrushColorOf(*dc));
    if (PenOf(*dc).lopnStyle != PS_NULL) {
        const POINT corners[5] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
        if (dc->kind == DcKind::Vector) {
            QPen drawn = VectorPen(PenOf(*dc).lopnColor, PenPattern(int(PenOf(*dc).lopnStyle)), 0.0);
            QRectF frame(x0 + 0.5, y0 + 0.5, x1 - x0, y1 - y0);
            VectorRecord(*dc, [frame, drawn](QPainter& p) {
                p.setPen(drawn);
                p.setBrush(Qt::NoBrush);
                p.drawRect(frame);
            });
        } else {
            int64_t phase = 0;
            for (int i = 1; i < 5; ++i) DrawDeviceLine(*dc, corners[i - 1], corners[i], &phase);
            // A frame of one pixel has no line of any length.
            if (x0 == x1 && y0 == y1) DrawDeviceLine(*dc, corners[0], POINT{x0 + 1, y0}, &phase);
        }
    }
    DcSurfaceChanged(*dc);
    return TRUE;
}

namespace {

// Fills a shape given in device pixels with the brush and frames it with the
// pen, on every kind of device context: on a surface without smoothing, so
// that a black-and-white copy keeps it whole.
void DrawDeviceShape(DeviceContext& dc, const QPainterPath& shape)
{
    COLORREF brush = BrushColorOf(dc);
    const LOGPEN& pen = PenOf(dc);
    QColor fill(int(brush & 0xFF), int((brush >> 8) & 0xFF), int((brush >> 16) & 0xFF));
    QColor line(int(pen.lopnColor & 0xFF), int((pen.lopnColor >> 8) & 0xFF),
                int((pen.lopnColor >> 16) & 0xFF));
    bool framed = pen.lopnStyle != PS_NULL;
    QPen drawn = framed ? QPen(line, 0) : QPen(Qt::NoPen);
    if (dc.kind == DcKind::Vector) drawn = framed ? VectorPen(pen.lopnColor, {}, 0.0) : drawn;
    auto op = [shape, fill, drawn](QPainter& p) {
        p.setPen(drawn);
        p.setBrush(fill);
        p.drawPath(shape.translated(0.5, 0.5));
    };
    if (dc.kind == DcKind::Vector) {
        VectorRecord(dc, op);
        return;
    }
    if (dc.kind == DcKind::Printer) {
        PrinterRecord(dc, op);
        return;
    }
    bool mono = false;
    QImage* image = DcSurface(dc, &mono);
    if (!image || image->isNull()) return;
    if (mono) {
        fill = QColor::fromRgba(PixelOf(brush, true));
        drawn.setColor(QColor::fromRgba(PixelOf(pen.lopnColor, true)));
    }
    {
        QPainter painter(image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        op(painter);
    }
    if (QImage* sharp = DcSharpSurface(dc)) {
        // At the device's resolution, smoothed, the frame as wide as a pixel.
        QPen wide = drawn;
        if (framed) wide.setWidthF(1.0);
        QPainter painter(sharp);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(wide);
        painter.setBrush(fill);
        painter.drawPath(shape.translated(0.5, 0.5));
    }
}

void RecordShape(const DeviceContext& dc, const char* op, const POINT* points, const POINT* device,
                 int count, const POINTD* exact)
{
    if (!dc.recording) return;
    DrawCall call;
    call.op = op;
    call.x = points[0].x;
    call.y = points[0].y;
    call.dx = device[0].x;
    call.dy = device[0].y;
    call.penStyle = int(PenOf(dc).lopnStyle);
    call.points.assign(points, points + count);
    call.devicePoints.assign(device, device + count);
    if (exact) call.exact.assign(exact, exact + count);
    RecordCall(dc, call);
}

// The ellipse inside the rectangle of two whole corners; `exact`, when given,
// holds the corners with their fractions, which a vector DC draws instead.
BOOL DrawEllipse(DeviceContext* dc, const POINT corners[2], const POINTD* exact)
{
    const POINT device[2] = {DcToDevice(*dc, corners[0].x, corners[0].y),
                             DcToDevice(*dc, corners[1].x, corners[1].y)};
    RecordShape(*dc, exact ? "EllipseD" : "Ellipse", corners, device, 2, exact);
    QPainterPath shape;
    if (exact && dc->kind == DcKind::Vector) {
        POINTD a = DcToDeviceExact(*dc, exact[0].x, exact[0].y);
        POINTD b = DcToDeviceExact(*dc, exact[1].x, exact[1].y);
        double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x) - 1;
        double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y) - 1;
        if (x1 < x0 || y1 < y0) return TRUE;
        shape.addEllipse(QRectF(x0, y0, x1 - x0, y1 - y0));
    } else {
        // As for a rectangle, the lower corner's row and column are outside.
        int x0 = std::min(device[0].x, device[1].x), x1 = std::max(device[0].x, device[1].x) - 1;
        int y0 = std::min(device[0].y, device[1].y), y1 = std::max(device[0].y, device[1].y) - 1;
        if (x1 < x0 || y1 < y0) return TRUE;
        shape.addEllipse(QRectF(x0, y0, x1 - x0, y1 - y0));
    }
    DrawDeviceShape(*dc, shape);
    DcSurfaceChanged(*dc);
    return TRUE;
}

// A polygon of whole logical points; `exact` as for DrawPolyline.
BOOL DrawPolygon(DeviceContext* dc, const POINT* points, int count, const POINTD* exact)
{
    std::vector<POINT> device(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) device[size_t(i)] = DcToDevice(*dc, points[i].x, points[i].y);
    RecordShape(*dc, exact ? "PolygonD" : "Polygon", points, device.data(), count, exact);
    QPolygonF outline;
    if (exact && dc->kind == DcKind::Vector) {
        for (int i = 0; i < count; ++i) {
            POINTD d = DcToDeviceExact(*dc, exact[i].x, exact[i].y);
            outline << QPointF(d.x, d.y);
        }
    } else {
        for (const POINT& d : device) outline << QPointF(d.x, d.y);
    }
    QPainterPath shape;
    shape.addPolygon(outline);
    shape.closeSubpath();
    DrawDeviceShape(*dc, shape);
    DcSurfaceChanged(*dc);
    return TRUE;
}

}  // namespace

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom)
{
    DeviceContext* dc = DcLookup(hdc);
    if (!dc) return FALSE;
    const POINT corners[2] = {POINT{left, top}, POINT{right, bottom}};
    return DrawEllipse(dc, corners, nullptr);
}

BOOL EllipseD(HDC hdc, double left, double top, double right, double bottom)
{
    DeviceContext* dc = DcLookup(hdc);
    if (!dc) return FALSE;
    const POINTD exact[2] = {POINTD{left, top}, POINTD{right, bottom}};
    std::vector<POINT> corners = Rounded(exact, 2);
    return DrawEllipse(dc, corners.data(), exact);
}

BOOL Polygon(HDC hdc, const POINT* points, int count)
{
    DeviceContext* dc = DcLookup(hdc);
    if (!dc || !points || count < 2) return FALSE;
    return DrawPolygon(dc, points, count, nullptr);
}

BOOL PolygonD(HDC hdc, const POINTD* points, int count)
{
    DeviceContext* dc = DcLookup(hdc);
    if (!dc || !points || count < 2) return FALSE;
    std::vector<POINT> whole = Rounded(points, count);
    return DrawPolygon(dc, whole.data(), count, points);
}
