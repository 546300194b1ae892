// Vector device contexts: a 96-dpi screen of a chosen size in millimetres
// whose lines and text are kept as drawing operations in device pixels and
// played, when the DC is closed, onto an SVG generator, a PDF writer with a
// page of that size, or an image rendered at the chosen resolution.  Lines
// run through pixel centres, as the screen's pixels do, so the picture is the
// screen's picture drawn as vectors.
#include <QBuffer>
#include <QFontInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QSvgGenerator>
#include <cmath>
#include <cstring>

#include "platform/figures.h"
#include "platform/gdi_internal.h"
#include "platform/internal.h"

// Drawing is deferred: callers append closures to the job a DC carries, and closing the DC replays
// them in order through one painter onto the device for the chosen format. The operations speak in
// screen pixels throughout, so the SVG and PDF devices are set to that resolution and the PNG
// painter is scaled to it. CreateVectorDC hands the job to the DC it makes, CloseVectorDC renders
// it before destroying that DC, and VectorDestroy frees it. A separate table pairs windows with
// the vector DC they should paint into; entries whose DC or window is gone are dropped at lookup.
struct VectorJob {
    UINT format = VDC_SVG;
    int widthMm = 0, heightMm = 0;
    int cx = 0, cy = 0;  // pixels of the 96-dpi screen
    // Used by MakePng alone; the SVG and PDF are made at VDC_SCREEN_DPI.
    int dpi = 300;
    QString title = QStringLiteral("QuorVale graph");
    // Run long after they are recorded, so an operation must own copies of what it draws with.
    std::vector<std::function<void(QPainter&)>> ops;
};

namespace {

struct PaintTarget {
    HWND hwnd;
    HDC hdc;
};

std::vector<PaintTarget>& Targets()
{
    static std::vector<PaintTarget> targets;
    return targets;
}

// At 25.4 mm to the inch, 160 mm gives 604.72, so 605 pixels at 96 dpi, and 1890 at 300 dpi.
int ImagePixels(int millimetres, int dpi) { return int(std::lround(millimetres * double(dpi) / 25.4)); }

// Takes a painter already begun and ends it, so the output is finished when this returns and the
// caller must not draw with p again.
bool PlayOps(QPainter& p, const VectorJob& job)
{
    p.fillRect(QRect(0, 0, job.cx, job.cy), Qt::white);
    for (const auto& op : job.ops) op(p);
    return p.end();
}

bool MakeSvg(const VectorJob& job, QBuffer* out)
{
    QSvgGenerator svg;
    svg.setOutputDevice(out);
    svg.setResolution(VDC_SCREEN_DPI);
    svg.setSize(QSize(job.cx, job.cy));
    svg.setViewBox(QRect(0, 0, job.cx, job.cy));
    svg.setTitle(job.title);
    QPainter p;
    if (!p.begin(&svg)) return false;
    return PlayOps(p, job);
}

bool MakePdf(const VectorJob& job, QBuffer* out)
{
    QPdfWriter pdf(out);
    pdf.setCreator(QStringLiteral("QuorVale"));
    pdf.setTitle(job.title);
    // Makes one painter unit one screen pixel, so the operations play without scaling.
    pdf.setResolution(VDC_SCREEN_DPI);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // ExactMatch keeps a size close to a standard one from being snapped to it.
    QPageSize page(QSizeF(job.widthMm, job.heightMm), QPageSize::Millimeter, QString(),
                   QPageSize::ExactMatch);
    if (!pdf.setPageSize(page)) return false;
    QPainter p;
    if (!p.begin(&pdf)) return false;
    return PlayOps(p, job);
}

// Whether every pixel has equal red, green and blue.
bool AllGrey(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            uint32_t p = row[x];
            if (qRed(p) != qBlue(p) || qGreen(p) != qBlue(p)) return false;
        }
    }
    return true;
}

bool MakePng(const VectorJob& job, QBuffer* out)
{
    // Width and height are rounded separately from cx and cy, so the scale below is taken from the
    // pixel counts: 160 mm at 300 dpi gives 1890 / 605, not 300 / 96, and the drawing fills the
    // image to its edge.
    int w = ImagePixels(job.widthMm, job.dpi), h = ImagePixels(job.heightMm, job.dpi);
    QImage image(w, h, QImage::Format_RGB32);
    if (image.isNull()) return false;
    int dotsPerMetre = int(std::lround(job.dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    // A new QImage has undefined pixels until it is filled.
    image.fill(Qt::white);
    QPainter p;
    if (!p.begin(&image)) return false;
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The same coordinates at the higher resolution.
    p.scale(double(w) / job.cx, double(h) / job.cy);
    if (!PlayOps(p, job)) return false;
    if (!AllGrey(image)) return image.save(out, "PNG");
    // One byte a pixel in place of three: a smaller file, written faster.
    QImage grey(image.size(), QImage::Format_Grayscale8);
    if (grey.isNull()) return false;
    grey.setDotsPerMeterX(image.dotsPerMeterX());
    grey.setDotsPerMeterY(image.dotsPerMeterY());
    for (int y = 0; y < h; ++y) {
        const auto* from = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        uchar* to = grey.scanLine(y);
        // The channels are equal here, so any one of them is the grey value.
        for (int x = 0; x < w; ++x) to[x] = uchar(qBlue(from[x]));
    }
    return grey.save(out, "PNG");
}

// The generator writes the size from pixels and resolution (160.073mm for
// 605 pixels); a figure states the size it was asked for.
void SvgExactSize(QByteArray* svg, int widthMm, int heightMm)
{
    // Replaces everything from the width up to the viewBox attribute, whose leading space stays in
    // place. If either mark is not found, the text is left as it was.
    qsizetype at = svg->indexOf("<svg width=\"");
    qsizetype end = at < 0 ? -1 : svg->indexOf(" viewBox=", at);
    if (end < 0) return;
    QByteArray size =
        QStringLiteral("<svg width=\"%1mm\" height=\"%2mm\"\n").arg(widthMm).arg(heightMm).toLatin1();
    svg->replace(at, end - at, size);
}

// The caller owns the unlocked block returned. On failure the result is null and *size is left
// untouched.
HGLOBAL AsBlock(const QByteArray& bytes, DWORD* size)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, DWORD(bytes.size()));
    void* data = block ? GlobalLock(block) : nullptr;
    if (!data) {
        if (block) GlobalFree(block);
        return nullptr;
    }
    std::memcpy(data, bytes.constData(), size_t(bytes.size()));
    GlobalUnlock(block);
    *size = DWORD(bytes.size());
    return block;
}

}  // namespace

int VectorPixels(int millimetres) { return ImagePixels(millimetres, VDC_SCREEN_DPI); }

int VectorImagePixels(int millimetres, int dpi) { return ImagePixels(millimetres, dpi); }

HDC CreateVectorDC(UINT format, int widthMm, int heightMm, int dpi)
{
    if (format != VDC_SVG && format != VDC_PDF && format != VDC_PNG) return nullptr;
    if (widthMm < 1 || heightMm < 1 || widthMm > 10000 || heightMm > 10000) return nullptr;
    if (format == VDC_PNG) {
        if (dpi < 1) return nullptr;
        // 64 bits, because 10000 mm at 300 dpi is 118110 pixels a side, whose square overflows an
        // int. A low dpi can also round a side to nothing: 1 mm at 10 dpi is 0.39, so 0 pixels,
        // and is refused.
        int64_t w = ImagePixels(widthMm, dpi), h = ImagePixels(heightMm, dpi);
        if (w < 1 || h < 1 || w * h > VDC_MAX_IMAGE_PIXELS) return nullptr;
    }
    auto job = std::make_unique<VectorJob>();
    job->format = format;
    job->widthMm = widthMm;
    job->heightMm = heightMm;
    // The 1 mm minimum gives 4 pixels, so MakePng has no zero to divide by.
    job->cx = VectorPixels(widthMm);
    job->cy = VectorPixels(heightMm);
    job->dpi = dpi;
    DeviceContext dc;
    dc.kind = DcKind::Vector;
    dc.pen = GetStockObject(BLACK_PEN);
    dc.brush = GetStockObject(WHITE_BRUSH);
    dc.font = GetStockObject(SYSTEM_FONT);
    dc.vector = job.get();
    RecordSetupFor(&dc);
    HDC hdc = DcCreate(dc);
    // The unique_ptr owns the job until a DC has taken it, so a failed DcCreate frees it here.
    if (hdc) job.release();
    return hdc;
}

// Once the handle is accepted the DC is destroyed whether or not the picture could be made. A null
// size also gets null back, after the DC is gone.
HGLOBAL CloseVectorDC(HDC hdc, DWORD* size)
{
    if (size) *size = 0;
    DeviceContext* dc = DcLookup(hdc);
    if (!dc || dc->kind != DcKind::Vector || !dc->vector) return nullptr;
    QByteArray bytes;
    QBuffer out(&bytes);
    bool made = out.open(QIODevice::WriteOnly);
    if (made) {
        const VectorJob& job = *dc->vector;
        switch (job.format) {
        case VDC_SVG: made = MakeSvg(job, &out); break;
        case VDC_PDF: made = MakePdf(job, &out); break;
        default: made = MakePng(job, &out); break;
        }
        out.close();
        if (made && job.format == VDC_SVG) SvgExactSize(&bytes, job.widthMm, job.heightMm);
    }
    // Only now, since job above refers to what the DC holds.
    DcDestroy(hdc);
    if (!made || bytes.isEmpty() || !size) return nullptr;
    return AsBlock(bytes, size);
}

BOOL SetVectorTitle(HDC hdc, LPCSTR title)
{
    DeviceContext* dc = DcLookup(hdc);
    if (!dc || dc->kind != DcKind::Vector || !dc->vector || !title) return FALSE;
    // Reads at most 255 bytes of the title. It is used at closing, so the last one set counts, and
    // a PNG ignores it.
    dc->vector->title = QString::fromUtf8(title, WholeCharacters(title, int(strnlen(title, 255))));
    return TRUE;
}

BOOL PaintIntoDC(HWND hwnd, HDC hdc)
{
    DeviceContext* dc = DcLookup(hdc);
    if (!IsWindow(hwnd) || !dc || dc->kind != DcKind::Vector) return FALSE;
    auto& targets = Targets();
    // One entry per window: a second call redirects the window to the new DC.
    for (PaintTarget& t : targets)
        if (t.hwnd == hwnd) {
            t.hdc = hdc;
            return TRUE;
        }
    targets.push_back({hwnd, hdc});
    return TRUE;
}

HDC VectorPaintTarget(HWND hwnd)
{
    auto& targets = Targets();
    for (size_t i = 0; i < targets.size(); ++i) {
        if (targets[i].hwnd != hwnd) continue;
        DeviceContext* dc = DcLookup(targets[i].hdc);
        if (dc && dc->kind == DcKind::Vector && IsWindow(hwnd)) return targets[i].hdc;
        // Erasing inside the loop is harmless because the function returns at once.
        targets.erase(targets.begin() + ptrdiff_t(i));
        return nullptr;
    }
    return nullptr;
}

void VectorRecord(DeviceContext& dc, std::function<void(QPainter&)> op)
{
    if (dc.vector) dc.vector->ops.push_back(std::move(op));
}

// The DC's handle must still resolve when this runs, as its targets are found by looking their
// handles up and comparing addresses.
void VectorDestroy(DeviceContext& dc)
{
    delete dc.vector;
    dc.vector = nullptr;
    auto& targets = Targets();
    for (size_t i = 0; i < targets.size();) {
        // Erasing moves the next entry into place i, so i advances only when nothing was erased.
        if (DcLookup(targets[i].hdc) == &dc) targets.erase(targets.begin() + ptrdiff_t(i));
        else ++i;
    }
}

int VectorDeviceCaps(const DeviceContext& dc, int index)
{
    if (!dc.vector) return 0;
    const VectorJob& job = *dc.vector;
    switch (index) {
    case HORZRES: return job.cx;
    case VERTRES: return job.cy;
    case HORZSIZE: return job.widthMm;
    case VERTSIZE: return job.heightMm;
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    case RASTERCAPS: return 0;
    // The screen's resolution even for a PNG of higher dpi, so callers lay out in the pixels the
    // operations use.
    case LOGPIXELSX:
    case LOGPIXELSY: return VDC_SCREEN_DPI;
    default: return 0;
    }
}

QPen VectorPen(COLORREF color, const std::vector<int>& pattern, double offset)
{
    // A COLORREF keeps red in its low byte: 0x0000FF is red. Qt counts dashes in pen widths, so a
    // width of 1 makes the pattern and offset pixels.
    QPen pen(QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF)), 1.0);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (!pattern.empty()) {
        pen.setDashPattern(QList<qreal>(pattern.begin(), pattern.end()));
        pen.setDashOffset(offset);
    }
    return pen;
}

QFont VectorFont(const QFont& font)
{
    // The face the screen draws with, named as such (a picture names the face
    // it was drawn in, not the old name asked for), smoothed.
    QFont drawn = font;
    drawn.setFamily(QFontInfo(font).family());
    // Replaces the whole strategy, so a flag against smoothing in the given font is not carried
    // over.
    drawn.setStyleStrategy(QFont::PreferMatch);
    return drawn;
}

UINT VectorFormat(const DeviceContext& dc) { return dc.vector ? dc.vector->format : 0; }
