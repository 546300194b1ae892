// Device contexts: the table of checked handles, the DCs of windows and of
// memory bitmaps, object selection, the mapping mode with its extents and
// origins, the text and background modes, and the device capabilities.
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <cmath>
#include <limits>

#include "platform/gdi_internal.h"
#include "platform/handle_table.h"
#include "platform/internal.h"

namespace {

// Hands out drawing contexts as handles into one shared table and turns those handles back into
// records before working on them. Making a DC fills a record with stock objects, adds what its
// kind needs and stores a copy; selection and mode calls then change that copy and return the
// former value. Drawing code elsewhere asks here for the pixels behind a DC, maps logical
// coordinates through its extents and origins, and reports the change. Window DCs end through
// EndPaint or ReleaseDC according to how they began, memory and printer DCs through DeleteDC. When
// a DC is recording, many of these calls also leave a DrawCall.
constexpr uint32_t kDcTag = 0x22;

HandleTable<DeviceContext>& Contexts()
{
    static HandleTable<DeviceContext> table(kDcTag, 4096);
    return table;
}

// Limits the value before the cast, because converting a double outside int's range to int is
// undefined in C++.
int ClampToInt(double v)
{
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(v);
}

// a * b / c rounded half away from zero.
int MulDiv(int64_t a, int64_t b, int64_t c)
{
    // A zero divisor gives 0 instead of an infinity. Otherwise 5 * 1 / 2 is 2.5 and gives 3, and
    // -5 * 1 / 2 gives -3.
    if (c == 0) return 0;
    return ClampToInt(std::round(double(a) * double(b) / double(c)));
}

DeviceContext DefaultsFor(DcKind kind)
{
    DeviceContext dc;
    dc.kind = kind;
    dc.pen = GetStockObject(BLACK_PEN);
    dc.brush = GetStockObject(WHITE_BRUSH);
    dc.font = GetStockObject(SYSTEM_FONT);
    // A memory DC starts with the shared default bitmap selected, so SelectObject has a handle to
    // return when the first real bitmap goes in.
    if (kind == DcKind::Memory) dc.bitmap = GdiDefaultBitmap();
    return dc;
}

// Gives nullptr for a window without a backing image. The record must be complete before DcCreate,
// which stores a copy of it. The flag decides who may end the DC: ReleaseDC refuses one that came
// from BeginPaint.
HDC WindowDC(HWND hwnd, bool fromBeginPaint)
{
    if (!WindowBackingImage(hwnd)) return nullptr;
    DeviceContext dc = DefaultsFor(DcKind::Window);
    dc.hwnd = hwnd;
    dc.fromBeginPaint = fromBeginPaint;
    RecordSetupFor(&dc);
    return DcCreate(dc);
}

void Record(const DeviceContext& dc, const char* op, int x = 0, int y = 0)
{
    if (!dc.recording) return;
    DrawCall call;
    call.op = op;
    call.x = x;
    call.y = y;
    RecordCall(dc, call);
}

int ScreenDepth()
{
    QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->depth() : 24;
}

int ScreenDpi(bool horizontal)
{
    QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen) return 96;
    return int(std::lround(horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY()));
}

// x goes in the low word and y in the high word, each cut to 16 bits: (1, 2) packs as 0x00020001,
// and -10 comes back as 0xFFF6.
DWORD PackPair(int x, int y) { return DWORD(MAKELONG(x, y)); }

}  // namespace

// Pixels and millimetres of the primary screen; the defaults stay when there is no application or
// no screen. The sizes in millimetres are kept at 1 or more, so a screen that reports a physical
// size of 0 does not hand out a zero.
void ScreenCaps(int* horzRes, int* vertRes, int* horzSize, int* vertSize)
{
    *horzRes = 1024, *vertRes = 768, *horzSize = 270, *vertSize = 203;
    QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen) return;
    *horzRes = screen->geometry().width();
    *vertRes = screen->geometry().height();
    *horzSize = std::max(1, int(std::lround(screen->physicalSize().width())));
    *vertSize = std::max(1, int(std::lround(screen->physicalSize().height())));
}

// ---------------------------------------------------------------- table and mapping

DeviceContext* DcLookup(HDC hdc) { return Contexts().Find(reinterpret_cast<uintptr_t>(hdc)); }

HDC DcCreate(const DeviceContext& init)
{
    return reinterpret_cast<HDC>(Contexts().Add(std::make_unique<DeviceContext>(init)));
}

void DcDestroy(HDC hdc)
{
    DeviceContext* dc = DcLookup(hdc);
    if (!dc) return;
    // The bitmap is let go while the record still names it. The default bitmap is left out because
    // SelectObject never marks it as selected.
    if (dc->kind == DcKind::Memory && dc->bitmap != GdiDefaultBitmap()) GdiBitmapDeselected(dc->bitmap);
    if (dc->kind == DcKind::Printer) PrinterDestroy(*dc);
    if (dc->kind == DcKind::Vector) VectorDestroy(*dc);
    // Last, since removing the entry ends the record that the lines above read.
    Contexts().Remove(reinterpret_cast<uintptr_t>(hdc));
}

int DcLiveCount() { return int(Contexts().live); }

// The logical distance from the window origin is scaled and rounded, and the viewport origin is
// added afterwards. With a window extent of 200, a viewport extent of 100, window origin 0 and
// viewport origin 10, x = 51 gives 25.5, rounded to 26, then 36. Subtracting in 64 bits keeps
// far-apart coordinates from overflowing.
POINT DcToDevice(const DeviceContext& dc, int x, int y)
{
    POINT p;
    p.x = ClampToInt(double(MulDiv(int64_t(x) - dc.wox, dc.vex, dc.wex)) + dc.vox);
    p.y = ClampToInt(double(MulDiv(int64_t(y) - dc.woy, dc.vey, dc.wey)) + dc.voy);
    return p;
}

// The same mapping without rounding. It divides by the window extents directly, so it relies on
// SetExtents refusing zeros.
POINTD DcToDeviceExact(const DeviceContext& dc, double x, double y)
{
    return POINTD{(x - dc.wox) * dc.vex / dc.wex + dc.vox, (y - dc.woy) * dc.vey / dc.wey + dc.voy};
}

// NaN and the infinities give 0, as neither has an int to round to.
int DcRound(double v) { return std::isfinite(v) ? ClampToInt(std::round(v)) : 0; }

// Lengths ignore the origins and the direction of the axes: the absolute extents keep the sign of
// the length as it was given.
int DcLengthToDeviceX(const DeviceContext& dc, int length)
{
    return MulDiv(length, std::abs(dc.vex), std::abs(dc.wex));
}
int DcLengthToDeviceY(const DeviceContext& dc, int length)
{
    return MulDiv(length, std::abs(dc.vey), std::abs(dc.wey));
}
// The way back is not exact once a length has been rounded. With a window extent of 2 and a
// viewport extent of 1, a logical 3 becomes 2 device pixels, which come back as 4.
int DcLengthToLogicalX(const DeviceContext& dc, int length)
{
    return MulDiv(length, std::abs(dc.wex), std::abs(dc.vex));
}
int DcLengthToLogicalY(const DeviceContext& dc, int length)
{
    return MulDiv(length, std::abs(dc.wey), std::abs(dc.vey));
}

// The result points at the window's or bitmap's own image, so painting on it changes the original.
// Callers must expect nullptr, also for a memory DC whose bitmap handle no longer resolves.
QImage* DcSurface(const DeviceContext& dc, bool* mono)
{
    *mono = false;
    switch (dc.kind) {
    case DcKind::Window: return WindowBackingImage(dc.hwnd);
    case DcKind::Memory: {
        GdiObject* bitmap = GdiLookup(dc.bitmap);
        if (!bitmap) return nullptr;
        *mono = bitmap->mono;
        return &bitmap->image;
    }
    default: return nullptr;
    }
}

QImage* DcSharpSurface(const DeviceContext& dc)
{
    return dc.kind == DcKind::Window ? WindowSharpImage(dc.hwnd) : nullptr;
}

void SharpFill(QImage* sharp, const QRect& area, uint32_t pixel)
{
    QPainter p(sharp);
    // Source mode replaces the pixels, alpha included, instead of blending over them.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(area, QColor::fromRgba(pixel));
}

void DcSurfaceChanged(const DeviceContext& dc)
{
    // Drawing through a BeginPaint DC is not announced here; EndPaint does that once for the whole
    // paint.
    if (dc.kind == DcKind::Window && !dc.fromBeginPaint) WindowBackingChanged(dc.hwnd);
}

// Expects 32-bit pixels. Only 0xFFFFFFFF counts as white, so even 0xFFFEFEFE turns black. The area
// is clipped to the image first, which keeps the row access within its bounds.
void MakeMonochrome(QImage* image, const QRect& area)
{
    QRect r = area.intersected(image->rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image->scanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            row[x] = (row[x] == 0xFFFFFFFFu) ? 0xFFFFFFFFu : 0xFF000000u;
    }
}

// ---------------------------------------------------------------- making and ending DCs

// A window whose paint goes into a vector DC: the update is taken as usual,
// and the DC given is that one, which EndPaint leaves open.
static HDC BeginVectorPaint(HWND hwnd, HDC target, PAINTSTRUCT* ps)
{
    RECT rect{0, 0, 0, 0};
    BOOL erase = FALSE;
    WindowTakeUpdate(hwnd, &rect, &erase);
    // The whole client area is given as the paint rectangle, not just the part that was invalid,
    // so the vector DC can receive the full picture.
    GetClientRect(hwnd, &ps->rcPaint);
    ps->hdc = target;
    ps->fErase = FALSE;
    Record(*DcLookup(target), "BeginPaint");
    return target;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps)
{
    if (ps) *ps = PAINTSTRUCT{};
    // Checked before the backing image, so a window painting into a vector DC does not need one.
    if (HDC target = ps ? VectorPaintTarget(hwnd) : nullptr) return BeginVectorPaint(hwnd, target, ps);
    QImage* image = WindowBackingImage(hwnd);
    if (!image || !ps) return nullptr;
    RECT rect{0, 0, 0, 0};
    BOOL erase = FALSE;
    if (!WindowTakeUpdate(hwnd, &rect, &erase)) erase = FALSE;
    if (erase) {
        // RECT excludes its right edge while QRect::right() includes it: left 10 and right 30 give
        // a width of 20 and a right() of 29, hence the + 1 in the fill below.
        QRect r = QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top)
                      .intersected(image->rect());
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* row = reinterpret_cast<uint32_t*>(image->scanLine(y));
            std::fill(row + r.left(), row + r.right() + 1, 0xFFFFFFFFu);
        }
        // The sharp picture is a second copy of the window's content and would keep the old
        // drawing if it were not erased too.
        if (QImage* sharp = WindowSharpImage(hwnd)) SharpFill(sharp, r, 0xFFFFFFFFu);
    }
    HDC hdc = WindowDC(hwnd, true);
    if (!hdc) return nullptr;
    ps->hdc = hdc;
    ps->fErase = FALSE;  // erased here already
    ps->rcPaint = rect;
    Record(*DcLookup(hdc), "BeginPaint");
    return hdc;
}

void EndPaint(HWND hwnd, const PAINTSTRUCT* ps)
{
    if (ps) {
        DeviceContext* dc = DcLookup(ps->hdc);
        // A vector DC belongs to whoever set it as the target, so it is neither destroyed nor
        // followed by a window update.
        if (dc && dc->kind == DcKind::Vector) {
            Record(*dc, "EndPaint");
            return;
        }
        // Only a DC that BeginPaint made for this same window is destroyed; a handle from GetDC
        // stays open for ReleaseDC.
        if (dc && dc->kind == DcKind::Window && dc->fromBeginPaint && dc->hwnd == hwnd) {
            Record(*dc, "EndPaint");
            DcDestroy(ps->hdc);
        }
    }
    if (WindowBackingImage(hwnd)) WindowBackingChanged(hwnd);
}

HDC GetDC(HWND hwnd)
{
    // Without a window the DC is of the screen kind, which has no surface to draw on but still
    // answers measurements and capabilities.
    if (!hwnd) return DcCreate(DefaultsFor(DcKind::Screen));
    return WindowDC(hwnd, false);
}

int ReleaseDC(HWND hwnd, HDC hdc)
{
    DeviceContext* dc = DcLookup(hdc);
    // A BeginPaint DC is refused with 0 and stays alive until EndPaint.
    if (!dc || dc->fromBeginPaint) return 0;
    if (dc->kind == DcKind::Screen && !hwnd) {
        DcDestroy(hdc);
        return 1;
    }
    if (dc->kind != DcKind::Window || dc->hwnd != hwnd) return 0;
    Record(*dc, "ReleaseDC");
    DcDestroy(hdc);
    if (WindowBackingImage(hwnd)) WindowBackingChanged(hwnd);
    return 1;
}

// The given DC is only checked, and may be null; none of its objects or modes carry over.
HDC CreateCompatibleDC(HDC hdc)
{
    if (hdc && !DcLookup(hdc)) return nullptr;
    return DcCreate(DefaultsFor(DcKind::Memory));
}

BOOL DeleteDC(HDC hdc)
{
    DeviceContext* dc = DcLookup(hdc);
    // Window, screen and vector DCs are refused, as they end by other ways.
    if (!dc || (dc->kind != DcKind::Memory && dc->kind != DcKind::Printer)) return FALSE;
    DcDestroy(hdc);
    return TRUE;
}

// ---------------------------------------------------------------- objects

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj)
{
    DeviceContext* dc = DcLookup(hdc);
    GdiObject* o = GdiLookup(obj);
    if (!dc || !o) return nullptr;
    HGDIOBJ previous = nullptr;
    DrawCall call;
    switch (o->kind) {
    case GdiKind::Pen:
        previous = dc->pen;
        dc->pen = obj;
        call.op = "SelectPen";
        call.penStyle = int(o->pen.lopnStyle);
        break;
    case GdiKind::Brush:
        previous = dc->brush;
        dc->brush = obj;
        call.op = "SelectBrush";
        break;
    case GdiKind::Font:
        previous = dc->font;
        dc->font = obj;
        call.op = "SelectFont";
        call.font = o->logFont;
        break;
    case GdiKind::Bitmap:
        if (dc->kind != DcKind::Memory) return nullptr;
        // Must come before the next test: a bitmap already in this DC has selectedIn set and would
        // otherwise be refused.
        if (obj == dc->bitmap) return obj;
        // A bitmap can be in one DC at a time, so that one must first select another bitmap or be
        // deleted.
        if (o->selectedIn || o->orphan) return nullptr;
        previous = dc->bitmap;
        if (previous != GdiDefaultBitmap()) GdiBitmapDeselected(previous);
        // The default bitmap is shared by all memory DCs, so it is not tied to one of them.
        if (obj != GdiDefaultBitmap()) o->selectedIn = hdc;
        dc->bitmap = obj;
        call.op = "SelectBitmap";
        break;
    }
    if (dc->recording) RecordCall(*dc, call);
    return previous;
}

// ---------------------------------------------------------------- mapping and modes

int SetMapMode(HDC hdc, int mode)
{
    DeviceContext* dc = DcLookup(hdc);
    if (!dc || (mode != MM_TEXT && mode != MM_ANISOTROPIC)) return 0;
    int previous = dc->mapMode;
    dc->mapMode = mode;
    // MM_TEXT maps one unit to one pixel. The origins stay as they were, and a later switch to
    // MM_ANISOTROPIC starts from these extents of 1.
    if (mode == MM_TEXT) dc->wex = dc->wey = dc->vex = dc->vey = 1;
    Record(*dc, "SetMapMode", mode);
    return previous;
}

// The window or the viewport extents: recorded as asked, changed only in
// MM_ANISOTROPIC and never to zero; the previous pair comes back either way.
static DWORD SetExtents(HDC hdc, bool viewport, int x, int y)
{
    DeviceContext* dc = DcLookup(hdc);
    if (!dc) return 0;
    int& ex = viewport ? dc->vex : dc->wex;
    int& ey = viewport ? dc->vey : dc->wey;
    DWORD previous = PackPair(ex, ey);
    Record(*dc, viewport ? "SetViewportExt" : "SetWindowExt", x, y);
    // One zero rejects the pair, so both old extents stay. With window extents 1000, 1000 and
    // viewport extents 500, 250, the logical point (100, 100) lands on (50, 25) when the origins
    // are 0.
    if (dc->mapMode != MM_ANISOTROPIC || x == 0 || y == 0) return previous;
    ex = x;
    ey = y;
    return previous;
}

DWORD SetWindowExt(HDC hdc, int x, int y) { return SetExtents(hdc, false, x, y); }
DWORD SetViewportExt(HDC hdc, int x, int y) { return SetExtents(hdc, true, x, y); }

// Takes effect in either mapping mode, in device pixels that DcToDevice adds after scaling.
DWORD SetViewportOrg(HDC hdc, int x, int y)
{
    DeviceContext* dc = DcLookup(hdc);
    if (!dc) return 0;
    DWORD previous = PackPair(dc->vox, dc->voy);
    dc->vox = x;
    dc->voy = y;
    Record(*dc, "SetViewportOrg", x, y);
    return previous;
}

int SetBkMode(HDC hdc, int mode)
{
    DeviceContext* dc = DcLookup(hdc);
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    int previous = dc->bkMode;
    dc->bkMode = mode;
    if (dc->recording) {
        DrawCall call;
        call.op = "SetBkMode";
        call.bkMode = mode;
        RecordCall(*dc, call);
    }
    return previous;
}

UINT SetTextAlign(HDC hdc, UINT align)
{
    DeviceContext* dc = DcLookup(hdc);
    if (!dc) return 0;
    UINT previous = dc->align;
    dc->align = align;
    if (dc->recording) {
        DrawCall call;
        call.op = "SetTextAlign";
        call.align = align;
        RecordCall(*dc, call);
    }
    return previous;
}

// ---------------------------------------------------------------- capabilities

int GetDeviceCaps(HDC hdc, int index)
{
    DeviceContext* dc = DcLookup(hdc);
    if (!dc) return 0;
    if (dc->kind == DcKind::Printer) return PrinterDeviceCaps(*dc, index);
    if (dc->kind == DcKind::Vector) return VectorDeviceCaps(*dc, index);
    int horzRes, vertRes, horzSize, vertSize;
    ScreenCaps(&horzRes, &vertRes, &horzSize, &vertSize);
    // A recording DC answers with the screen measures held in its setup instead of the present
    // screen's. Depth and dots per inch still come from the live screen.
    if (dc->recording) {
        horzRes = dc->setup.horzRes, vertRes = dc->setup.vertRes;
        horzSize = dc->setup.horzSize, vertSize = dc->setup.vertSize;
    }
    switch (index) {
    case HORZRES: return horzRes;
    case VERTRES: return vertRes;
    case HORZSIZE: return horzSize;
    case VERTSIZE: return vertSize;
    case BITSPIXEL: {
        GdiObject* bitmap = dc->kind == DcKind::Memory ? GdiLookup(dc->bitmap) : nullptr;
        // The depth of a memory DC is that of its selected bitmap: 1 for a monochrome one,
        // otherwise 32, whatever the screen has.
        if (bitmap) return bitmap->mono ? 1 : 32;
        return ScreenDepth();
    }
    case PLANES: return 1;
    case RASTERCAPS: return RC_BITMAP;
    case LOGPIXELSX: return ScreenDpi(true);
    case LOGPIXELSY: return ScreenDpi(false);
    default: return 0;
    }
}
