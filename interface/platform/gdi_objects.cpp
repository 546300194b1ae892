// GDI objects: pens, brushes, fonts and bitmaps in one table of checked
// handles, the stock objects, and the dash patterns of the pen styles.
#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi_internal.h"
#include "platform/internal.h"
#include "platform/handle_table.h"

namespace {

// Each creating function fills a GdiObject by value and moves it into the one table through
// AddObject, and the caller holds only the resulting handle. Every later use goes back through
// GdiLookup, which builds the stock set before it searches. Records leave through DeleteObject or,
// for a clipboard bitmap, through GdiReleaseClipboardBitmap and GdiBitmapDeselected, which
// together put off the removal while selectedIn is set. Fonts are stored as a LOGFONT and become a
// QFont on first use.
constexpr uint32_t kGdiTag = 0x21;
// 67,108,864 pixels, so 8192 by 8192 is just allowed; at four bytes a pixel that is 256 MiB.
constexpr int kMaxBitmapPixels = 64 * 1024 * 1024;

HandleTable<GdiObject>& Objects()
{
    static HandleTable<GdiObject> table(kGdiTag, 16384);
    return table;
}

// The id of a new object as a handle of its kind (HGDIOBJ for the stock set).
template <class Handle>
Handle AddObject(GdiObject object)
{
    // A full table makes Add return 0, so the caller gets a null handle and the object is
    // destroyed.
    return reinterpret_cast<Handle>(Objects().Add(std::make_unique<GdiObject>(std::move(object))));
}

}  // namespace

// The face a LOGFONT names; no name stands for "Helv", which the application
// maps to its metric-compatible substitute.
static QString FaceName(const char* face)
{
    // The length is bounded because the name may fill the array without a terminator;
    // WholeCharacters then leaves out a UTF-8 sequence cut at the end.
    size_t n = strnlen(face, LF_FACESIZE);
    if (n == 0) return QStringLiteral("Helv");
    return QString::fromUtf8(face, WholeCharacters(face, int(n)));
}

QFont DrawingFont(const LOGFONT& lf)
{
    QFont font(FaceName(lf.lfFaceName));
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
    font.setHintingPreference(QFont::PreferFullHinting);
    // Zero or a negative weight means normal; others are clamped, so 50 becomes 100 and 1000
    // becomes 900.
    int weight = lf.lfWeight <= 0 ? FW_NORMAL : std::clamp<int>(lf.lfWeight, 100, 900);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    font.setKerning(false);
    if (lf.lfHeight < 0) {
        // The character height without internal leading: the em size.
        font.setPixelSize(std::max(1, -int(lf.lfHeight)));
    } else {
        // The cell height: the largest em size whose cell fits it.
        int cell = lf.lfHeight == 0 ? 16 : int(lf.lfHeight);
        // The em size starts at the cell height and shrinks a pixel at a time until the font's
        // ascent plus descent fits. It stops at 1 even if that is still too tall, since a pixel
        // size must be positive.
        int size = cell;
        font.setPixelSize(size);
        while (size > 1 && QFontMetrics(font).height() > cell) {
            --size;
            font.setPixelSize(size);
        }
    }
    return font;
}

namespace {

GdiObject StockPen(COLORREF color)
{
    GdiObject o;
    o.kind = GdiKind::Pen;
    o.stock = true;
    o.pen.lopnStyle = PS_SOLID;
    o.pen.lopnColor = color;
    return o;
}

GdiObject StockBrush(COLORREF color)
{
    GdiObject o;
    o.kind = GdiKind::Brush;
    o.stock = true;
    o.brushColor = color;
    return o;
}

// The positive height makes 16 the cell height, so DrawingFont picks an em size that fits it.
GdiObject StockSystemFont()
{
    GdiObject o;
    o.kind = GdiKind::Font;
    o.stock = true;
    o.logFont.lfHeight = 16;
    o.logFont.lfWeight = FW_BOLD;
    std::strcpy(o.logFont.lfFaceName, "Helv");
    return o;
}

// Even a one-bit bitmap is held at 32 bits a pixel; the mono flag alone marks it, and its pixels
// start opaque black. A failed allocation leaves a null image, which CreateBitmap and
// CreateCompatibleBitmap test for.
GdiObject MonoBitmap(int width, int height)
{
    GdiObject o;
    o.kind = GdiKind::Bitmap;
    o.mono = true;
    o.image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    if (!o.image.isNull()) o.image.fill(0xFF000000u);
    return o;
}

struct StockSet {
    HGDIOBJ whiteBrush, blackBrush, whitePen, blackPen, systemFont, bitmap;
};

const StockSet& Stock()
{
    // Runs once, at the first call. It must add objects directly: GdiLookup calls Stock, and
    // entering this initialisation again from within is undefined.
    static const StockSet set = [] {
        StockSet s{};
        s.whiteBrush = AddObject<HGDIOBJ>(StockBrush(RGB(255, 255, 255)));
        s.blackBrush = AddObject<HGDIOBJ>(StockBrush(RGB(0, 0, 0)));
        s.whitePen = AddObject<HGDIOBJ>(StockPen(RGB(255, 255, 255)));
        s.blackPen = AddObject<HGDIOBJ>(StockPen(RGB(0, 0, 0)));
        s.systemFont = AddObject<HGDIOBJ>(StockSystemFont());
        GdiObject bitmap = MonoBitmap(1, 1);
        bitmap.stock = true;
        s.bitmap = AddObject<HGDIOBJ>(std::move(bitmap));
        return s;
    }();
    return set;
}

bool SizeAllowed(int width, int height)
{
    // Widened before multiplying, since 65536 by 65536 would overflow an int and escape the limit.
    return width > 0 && height > 0 && int64_t(width) * height <= kMaxBitmapPixels;
}

// Rows of a one-bit bitmap as the old platform passes them: most significant
// bit first, 1 for white, each row padded to a whole 16-bit word.
void LoadMonoBits(QImage* image, const void* bits)
{
    const auto* bytes = static_cast<const unsigned char*>(bits);
    // Bytes in a source row: a width of 17 rounds up to two words, giving 4.
    int stride = ((image->width() + 15) / 16) * 2;
    for (int y = 0; y < image->height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image->scanLine(y));
        const unsigned char* src = bytes + size_t(y) * stride;
        for (int x = 0; x < image->width(); ++x) {
            // Pixel 10, for example, is in byte 1, shifted right by 5.
            bool white = (src[x / 8] >> (7 - x % 8)) & 1;
            row[x] = white ? 0xFFFFFFFFu : 0xFF000000u;
        }
    }
}

}  // namespace

// Null for a handle that finds no record. The pointer stays good while the table grows, because
// each record has its own allocation, but not past the record's removal.
GdiObject* GdiLookup(HGDIOBJ handle)
{
    Stock();
    return Objects().Find(reinterpret_cast<uintptr_t>(handle));
}

// The reference points into the object and lasts as long as it does. A change to logFont after the
// first call has no effect unless fontReady is cleared.
const QFont& GdiFont(GdiObject& font)
{
    // Made on first use: fonts need the running application.
    if (!font.fontReady) {
        font.font = DrawingFont(font.logFont);
        font.fontReady = true;
    }
    return font.font;
}

HGDIOBJ GdiDefaultBitmap() { return Stock().bitmap; }

// Stock objects are left out; an orphaned bitmap still counts until it is deselected.
int GdiLiveObjects()
{
    Stock();
    int count = 0;
    Objects().ForEach([&](uintptr_t, GdiObject& o) {
        if (!o.stock) ++count;
    });
    return count;
}

void GdiReleaseClipboardBitmap(HGDIOBJ handle)
{
    GdiObject* o = GdiLookup(handle);
    if (!o || o->kind != GdiKind::Bitmap || o->stock) return;
    // Removing a selected bitmap would take the image from under its device context, so it is only
    // marked and GdiBitmapDeselected removes it later.
    if (o->selectedIn) o->orphan = true;
    else Objects().Remove(reinterpret_cast<uintptr_t>(handle));
}

void GdiBitmapDeselected(HGDIOBJ handle)
{
    GdiObject* o = GdiLookup(handle);
    if (!o) return;
    // Cleared first, so that a bitmap that is not an orphan can be deleted or selected again.
    o->selectedIn = nullptr;
    if (o->orphan) Objects().Remove(reinterpret_cast<uintptr_t>(handle));
}

// Lengths in pixels, alternately on and off, starting with on. Position 20 of dashDot passes 9, 6
// and 3, leaving 2 in the last gap: off. An empty list means no gaps; PS_NULL gets it too, so
// callers must test for that style before drawing. The lists are static, so the references stay
// valid.
const std::vector<int>& PenPattern(int style)
{
    static const std::vector<int> solid;
    static const std::vector<int> dash{18, 6};
    static const std::vector<int> dot{3, 3};
    static const std::vector<int> dashDot{9, 6, 3, 6};
    static const std::vector<int> dashDotDot{9, 3, 3, 3, 3, 3};
    switch (style) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dashDot;
    case PS_DASHDOTDOT: return dashDotDot;
    default: return solid;
    }
}

HGDIOBJ GetStockObject(int index)
{
    const StockSet& s = Stock();
    switch (index) {
    case WHITE_BRUSH: return s.whiteBrush;
    case BLACK_BRUSH: return s.blackBrush;
    case WHITE_PEN: return s.whitePen;
    case BLACK_PEN: return s.blackPen;
    case SYSTEM_FONT: return s.systemFont;
    default: return nullptr;
    }
}

BOOL DeleteObject(HGDIOBJ handle)
{
    GdiObject* o = GdiLookup(handle);
    if (!o) return FALSE;
    // Stock handles are shared by all users, so deletion reports success and leaves the object in
    // place.
    if (o->stock) return TRUE;
    // A bitmap selected into a memory DC stays.  Pens and fonts a DC still
    // holds are looked up afresh at every call, so deleting them only makes
    // that DC fall back to its stock objects.
    if (o->selectedIn) return FALSE;
    return Objects().Remove(reinterpret_cast<uintptr_t>(handle)) ? TRUE : FALSE;
}

HPEN CreatePenIndirect(const LOGPEN* pen)
{
    if (!pen || pen->lopnStyle > PS_NULL) return nullptr;
    GdiObject o;
    o.kind = GdiKind::Pen;
    o.pen = *pen;
    return AddObject<HPEN>(std::move(o));
}

HFONT CreateFontIndirect(const LOGFONT* font)
{
    if (!font) return nullptr;
    GdiObject o;
    o.kind = GdiKind::Font;
    o.logFont = *font;
    // A name that fills the array loses its last byte here, so the stored copy is terminated
    // whatever the caller passed.
    o.logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    return AddObject<HFONT>(std::move(o));
}

// Keeps a fractional em height beside the whole one: 12.4 gives an lfHeight of -12 and an emHeight
// of 12.4, while 0.3 gives -1 and 0.3. The negative sign makes DrawingFont take it as an em size.
HFONT CreateFontIndirectD(const LOGFONT* font, double height)
{
    // Written as a negation so that NaN is refused too; infinity must go before lround, which has
    // no defined result for it.
    if (!font || !(height > 0) || !std::isfinite(height)) return nullptr;
    GdiObject o;
    o.kind = GdiKind::Font;
    o.logFont = *font;
    o.logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    // The whole pixels every DC but a vector DC draws it at.
    o.logFont.lfHeight = int16_t(-std::clamp<long>(std::lround(height), 1, 32767));
    o.emHeight = std::min(height, 32767.0);
    return AddObject<HFONT>(std::move(o));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (!SizeAllowed(width, height) || planes != 1) return nullptr;
    GdiObject o;
    if (bitsPerPixel == 1) {
        o = MonoBitmap(width, height);
        if (o.image.isNull()) return nullptr;
        if (bits) LoadMonoBits(&o.image, bits);
    } else if (bitsPerPixel == 32) {
        o.kind = GdiKind::Bitmap;
        o.image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
        if (o.image.isNull()) return nullptr;
        // Source rows are packed at four bytes a pixel and taken as premultiplied ARGB. They are
        // copied one by one to where scanLine places each row; without bits the bitmap starts
        // opaque black.
        if (bits)
            for (int y = 0; y < height; ++y)
                std::memcpy(o.image.scanLine(y), static_cast<const char*>(bits) + size_t(y) * width * 4,
                            size_t(width) * 4);
        else o.image.fill(0xFF000000u);
    } else {
        return nullptr;
    }
    return AddObject<HBITMAP>(std::move(o));
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height)
{
    DeviceContext* dc = DcLookup(hdc);
    if (!dc || !SizeAllowed(width, height)) return nullptr;
    bool mono = false;
    if (dc->kind == DcKind::Memory) {
        GdiObject* selected = GdiLookup(dc->bitmap);
        // The new bitmap follows the one selected in the memory DC, so while the one-bit default
        // bitmap is selected the result is one-bit too. Other kinds of DC give colour.
        mono = !selected || selected->mono;
    }
    GdiObject o;
    if (mono) {
        o = MonoBitmap(width, height);
    } else {
        o.kind = GdiKind::Bitmap;
        o.image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
        if (!o.image.isNull()) o.image.fill(0xFF000000u);
    }
    // Catches a failed allocation from either branch before a handle is given out.
    if (o.image.isNull()) return nullptr;
    return AddObject<HBITMAP>(std::move(o));
}
