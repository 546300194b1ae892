// Text: TextOut with the text alignment and background mode of the DC, the
// text extent and the metrics of the selected font.  Text is UTF-8 (a byte of
// no valid sequence draws as U+FFFD) and always upright, whatever the mapping mode does
// to the axes.
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QTransform>
#include <cmath>
#include <cstring>

#include "platform/figures.h"
#include "platform/gdi_internal.h"

namespace {

GdiObject& FontOf(const DeviceContext& dc)
{
    GdiObject* font = GdiLookup(dc.font);
    if (!font || font->kind != GdiKind::Font) font = GdiLookup(GetStockObject(SYSTEM_FONT));
    return *font;
}

// The font text is drawn in on a surface of pixels (a window, a bitmap) and
// measured in for one: smoothed, at the whole-pixel advances that full
// hinting gives (PaintPixelText makes it black and white again).  Drawn
// unsmoothed, the face's own hints for one-bit pixels space small text
// unevenly ("MW" as "MVV"); smoothed they keep to the advances.
QFont PixelFont(const QFont& font)
{
    QFont drawn = font;
    drawn.setStyleStrategy(
        QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias | QFont::PreferMatch));
    drawn.setHintingPreference(QFont::PreferFullHinting);
    return drawn;
}

bool DrawsPixels(const DeviceContext& dc)
{
    return dc.kind != DcKind::Printer && dc.kind != DcKind::Vector;
}

// A font of CreateFontIndirectD on a vector DC keeps its fraction.  Qt sets
// type in whole pixels, so such a font is measured, and drawn in a PDF or PNG,
// kExactScale times as large in a space kExactScale times as fine; an SVG
// states its size in points instead, which is exact as it stands.
constexpr double kExactScale = 64.0;

bool KeepsFraction(const DeviceContext& dc, const GdiObject& font)
{
    return dc.kind == DcKind::Vector && font.emHeight > 0;
}

QFont ScaledFont(const QFont& font, double em)
{
    QFont scaled = VectorFont(font);
    scaled.setPixelSize(std::max(1, int(std::lround(em * kExactScale))));
    scaled.setHintingPreference(QFont::PreferNoHinting);
    return scaled;
}

QFontMetrics MetricsOf(const DeviceContext& dc, GdiObject& fontObject)
{
    const QFont& font = GdiFont(fontObject);
    if (dc.kind == DcKind::Printer && PrinterDevice(dc)) return QFontMetrics(font, PrinterDevice(dc));
    if (DrawsPixels(dc)) return QFontMetrics(PixelFont(font));
    return QFontMetrics(font);
}

// The metrics of a font that keeps its fraction, in the DC's device pixels.
struct ExactMetrics {
    double ascent, descent, height, leading, aveWidth, maxWidth;
};

// The font's faces and metrics, made once for the font: one QFont drawn
// again and again finds its face once.
ExactFontCache& ExactCacheOf(GdiObject& fontObject)
{
    ExactFontCache& c = fontObject.exact;
    if (!c.ready) {
        c.scaled = ScaledFont(GdiFont(fontObject), fontObject.emHeight);
        c.drawn = VectorFont(GdiFont(fontObject));
        c.drawnScaled = ScaledFont(c.drawn, fontObject.emHeight);
        QFontMetricsF fm(c.scaled);
        c.ascent = fm.ascent() / kExactScale;
        c.descent = fm.descent() / kExactScale;
        c.height = fm.height() / kExactScale;
        c.leading = fm.leading() / kExactScale;
        c.aveWidth = fm.averageCharWidth() / kExactScale;
        c.maxWidth = fm.maxWidth() / kExactScale;
        c.ready = true;
    }
    return c;
}

ExactMetrics ExactMetricsOf(GdiObject& fontObject)
{
    const ExactFontCache& c = ExactCacheOf(fontObject);
    return {c.ascent, c.descent, c.height, c.leading, c.aveWidth, c.maxWidth};
}

// Texts kept per font at most; past that the widths are measured afresh.
constexpr qsizetype kExactAdvancesKept = 4096;

// A layout measures the same texts again and again (labels tried at several
// steps, a text measured and then drawn), so each width is kept by its font.
double ExactAdvance(GdiObject& fontObject, const QString& text)
{
    ExactFontCache& c = ExactCacheOf(fontObject);
    auto kept = c.advances.constFind(text);
    if (kept != c.advances.constEnd()) return *kept;
    double advance = QFontMetricsF(c.scaled).horizontalAdvance(text) / kExactScale;
    if (c.advances.size() >= kExactAdvancesKept) c.advances.clear();
    c.advances.insert(text, advance);
    return advance;
}

QString TextOf(const DeviceContext& dc, LPCSTR text, int count)
{
    (void)dc;
    return QString::fromUtf8(text, count);
}

// The characters of 8-bit text as the DC reads it.
int CharacterCount(const DeviceContext& dc, LPCSTR text, int count)
{
    (void)dc;
    int characters = 0;
    for (int i = 0; i < count; ++i) characters += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    return characters;
}

// How much of a pixel a glyph must cover, of 255, for it to take the ink.
constexpr int kInkCover = 96;

// The cover a pixel of this picture of a glyph must pass: kInkCover, or less
// for a glyph too faint to pass it anywhere (a thin superscript minus at
// small sizes), whose strongest pixels then take the ink, so that no glyph
// that draws anything is lost.
int InkCoverOf(const QImage& cover)
{
    int strongest = 0;
    for (int y = 0; y < cover.height(); ++y) {
        const auto* from = reinterpret_cast<const uint32_t*>(cover.constScanLine(y));
        for (int c = 0; c < cover.width(); ++c) strongest = std::max(strongest, 255 - qGreen(from[c]));
    }
    return strongest > kInkCover ? kInkCover : std::max(strongest / 2, 16);
}

// Text on a surface of pixels: each character's glyph is drawn smoothed into
// a scratch image at its whole-pixel advance from the cell's left, and each
// pixel it covers enough of takes the text's colour while the others keep
// theirs; so small text comes out in whole pixels of one colour, each glyph
// whole and on its own, as the glyphs of a bitmap face were.
void PaintPixelText(QImage* image, const QFont& font, const QColor& color, bool opaque,
                    const QRect& cell, int ascent, const QString& text)
{
    if (opaque) {
        QPainter p(image);
        p.fillRect(cell, Qt::white);
    }
    QFont drawn = PixelFont(font);
    QFontMetrics fm(drawn);
    uint32_t ink = 0xFF000000u | (color.rgb() & 0xFFFFFFu);
    int h = cell.height();
    int x = cell.left();
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString glyph = text.mid(i, 1);
        int advance = fm.horizontalAdvance(glyph);
        // Room for a glyph that reaches past its advance (italics, overhangs).
        QRect area = QRect(x - h, cell.top(), advance + 2 * h, h).intersected(image->rect());
        if (!area.isEmpty()) {
            QImage cover(area.size(), QImage::Format_ARGB32_Premultiplied);
            if (cover.isNull()) return;
            cover.fill(Qt::white);
            {
                QPainter p(&cover);
                p.setFont(drawn);
                p.setPen(Qt::black);
                p.drawText(x - area.left(), cell.top() - area.top() + ascent, glyph);
            }
            int least = InkCoverOf(cover);
            for (int y = 0; y < area.height(); ++y) {
                const auto* from = reinterpret_cast<const uint32_t*>(cover.constScanLine(y));
                auto* to = reinterpret_cast<uint32_t*>(image->scanLine(area.top() + y)) + area.left();
                for (int c = 0; c < area.width(); ++c)
                    if (255 - qGreen(from[c]) > least) to[c] = ink;
            }
        }
        x += advance;
    }
}

QColor ColorOf(COLORREF c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Where the text cell lies for a reference point, in device pixels.
QRect TextCell(UINT align, POINT ref, int width, int height, int ascent)
{
    int left = ref.x;
    switch (align & (TA_LEFT | TA_RIGHT | TA_CENTER)) {
    case TA_RIGHT: left = ref.x - width; break;
    case TA_CENTER: left = ref.x - width / 2; break;
    default: break;
    }
    int top = ref.y;
    switch (align & (TA_TOP | TA_BOTTOM | TA_BASELINE)) {
    case TA_BOTTOM: top = ref.y - height; break;
    case TA_BASELINE: top = ref.y - ascent; break;
    default: break;
    }
    return QRect(left, top, width, height);
}

void PaintText(QPainter& p, const QFont& font, const QColor& color, bool opaque, const QRect& cell,
               int ascent, const QString& text)
{
    if (opaque) p.fillRect(cell, Qt::white);
    p.setFont(font);
    p.setPen(color);
    p.drawText(cell.left(), cell.top() + ascent, text);
}

// The turn of text about its reference point by a font's escapement, in
// degrees counter-clockwise, as the device's y grows downward.
QTransform TurnAbout(QPointF ref, double angle)
{
    QTransform t;
    t.translate(ref.x(), ref.y());
    t.rotate(-angle);
    t.translate(-ref.x(), -ref.y());
    return t;
}

double EscapementOf(const GdiObject& font) { return font.logFont.lfEscapement / 10.0; }

// Text in a font that keeps its fraction, at a device point that keeps its
// fractions, on a vector DC.
void DrawExactText(DeviceContext& dc, GdiObject& fontObject, POINTD at, const QString& s)
{
    ExactMetrics m = ExactMetricsOf(fontObject);
    double width = ExactAdvance(fontObject, s);
    double left = at.x, top = at.y;
    switch (dc.align & (TA_LEFT | TA_RIGHT | TA_CENTER)) {
    case TA_RIGHT: left -= width; break;
    case TA_CENTER: left -= width / 2; break;
    default: break;
    }
    switch (dc.align & (TA_TOP | TA_BOTTOM | TA_BASELINE)) {
    case TA_BOTTOM: top -= m.height; break;
    case TA_BASELINE: top -= m.ascent; break;
    default: break;
    }
    QRectF cell(left, top, width, m.height);
    QPointF baseline(left, top + m.ascent);
    bool opaque = dc.bkMode == OPAQUE;
    QColor color = ColorOf(dc.textColor);
    const ExactFontCache& faces = ExactCacheOf(fontObject);
    QFont drawn = faces.drawn, scaled = faces.drawnScaled;
    double em = fontObject.emHeight;
    bool svg = VectorFormat(dc) == VDC_SVG;
    double angle = EscapementOf(fontObject);
    QTransform turn = TurnAbout(QPointF(at.x, at.y), angle);
    VectorRecord(dc,
                 [drawn, scaled, em, svg, angle, turn, color, opaque, cell, baseline, s](QPainter& p) {
                     p.save();
                     if (angle != 0) p.setTransform(turn, true);
                     if (opaque) p.fillRect(cell, Qt::white);
                     p.setPen(color);
                     if (svg) {
                         QFont points = drawn;
                         points.setPointSizeF(em * 72.0 / p.device()->logicalDpiY());
                         points.setHintingPreference(QFont::PreferNoHinting);
                         p.setFont(points);
                         p.drawText(baseline, s);
                     } else {
                         p.translate(baseline);
                         p.scale(1.0 / kExactScale, 1.0 / kExactScale);
                         p.setFont(scaled);
                         p.drawText(QPointF(0, 0), s);
                     }
                     p.restore();
                 });
}

// Text in a font with an escapement: its cell laid out as for level text,
// then turned about the reference point.  On a surface of pixels it is drawn
// smoothed into a scratch image and each pixel it covers enough of takes the
// text's colour, as level text's glyphs are.
BOOL DrawTurnedText(DeviceContext& dc, const QFont& font, const QString& s, const QRectF& cell,
                    double ascent, QPointF ref, double angle)
{
    bool opaque = dc.bkMode == OPAQUE;
    QColor color = ColorOf(dc.textColor);
    QTransform turn = TurnAbout(ref, angle);
    QPointF baseline(cell.left(), cell.top() + ascent);
    auto paint = [turn, opaque, cell, color, baseline, s](QPainter& p, const QFont& f) {
        p.save();
        p.setTransform(turn, true);
        if (opaque) p.fillRect(cell, Qt::white);
        p.setFont(f);
        p.setPen(color);
        p.drawText(baseline, s);
        p.restore();
    };
    if (dc.kind == DcKind::Printer) {
        PrinterRecord(dc, [paint, font](QPainter& p) { paint(p, font); });
        return TRUE;
    }
    if (dc.kind == DcKind::Vector) {
        QFont drawn = VectorFont(font);
        VectorRecord(dc, [paint, drawn](QPainter& p) { paint(p, drawn); });
        return TRUE;
    }
    bool mono = false;
    QImage* image = DcSurface(dc, &mono);
    if (!image || image->isNull()) return FALSE;
    QRect area = turn.mapRect(cell).toAlignedRect().adjusted(-2, -2, 2, 2).intersected(image->rect());
    if (!area.isEmpty()) {
        if (opaque) {
            QPainter p(image);
            p.setTransform(turn);
            p.fillRect(cell, Qt::white);
        }
        QImage cover(area.size(), QImage::Format_ARGB32_Premultiplied);
        if (cover.isNull()) return FALSE;
        cover.fill(Qt::white);
        {
            QPainter p(&cover);
            p.translate(-area.left(), -area.top());
            p.setTransform(turn, true);
            p.setFont(PixelFont(font));
            p.setPen(Qt::black);
            p.drawText(baseline, s);
        }
        uint32_t ink = 0xFF000000u | (color.rgb() & 0xFFFFFFu);
        for (int y = 0; y < area.height(); ++y) {
            const auto* from = reinterpret_cast<const uint32_t*>(cover.constScanLine(y));
            auto* to = reinterpret_cast<uint32_t*>(image->scanLine(area.top() + y)) + area.left();
            for (int c = 0; c < area.width(); ++c)
                if (255 - qGreen(from[c]) > kInkCover) to[c] = ink;
        }
        if (mono) MakeMonochrome(image, area);
    }
    if (QImage* sharp = DcSharpSurface(dc)) {
        QPainter p(sharp);
        paint(p, PixelFont(font));
    }
    DcSurfaceChanged(dc);
    return TRUE;
}

// The text at a whole logical point; `exact`, when given, is the same point
// with its fractions, where a vector DC draws the text instead.
BOOL DrawTextAt(DeviceContext* dc, int x, int y, LPCSTR text, int count, const POINTD* exact)
{
    GdiObject& fontObject = FontOf(*dc);
    POINT ref = DcToDevice(*dc, x, y);
    if (dc->recording) {
        DrawCall call;
        call.op = exact ? "TextOutD" : "TextOut";
        call.x = x;
        call.y = y;
        call.dx = ref.x;
        call.dy = ref.y;
        call.text.assign(text, size_t(count));
        call.align = dc->align;
        call.bkMode = dc->bkMode;
        call.font = fontObject.logFont;
        if (exact) call.exact.assign(exact, exact + 1);
        RecordCall(*dc, call);
    }
    if (count == 0) return TRUE;
    const QFont& font = GdiFont(fontObject);
    QString s = TextOf(*dc, text, count);
    if (KeepsFraction(*dc, fontObject)) {
        POINTD at =
            exact ? DcToDeviceExact(*dc, exact->x, exact->y) : POINTD{double(ref.x), double(ref.y)};
        DrawExactText(*dc, fontObject, at, s);
        return TRUE;
    }
    QFontMetrics fm = MetricsOf(*dc, fontObject);
    QRect cell = TextCell(dc->align, ref, fm.horizontalAdvance(s), fm.height(), fm.ascent());
    bool opaque = dc->bkMode == OPAQUE;
    QColor color = ColorOf(dc->textColor);
    int ascent = fm.ascent();
    if (double angle = EscapementOf(fontObject); angle != 0) {
        POINTD d = exact && dc->kind == DcKind::Vector ? DcToDeviceExact(*dc, exact->x, exact->y)
                                                       : POINTD{double(ref.x), double(ref.y)};
        QRectF place = QRectF(cell).translated(d.x - ref.x, d.y - ref.y);
        return DrawTurnedText(*dc, font, s, place, ascent, QPointF(d.x, d.y), angle);
    }
    if (dc->kind == DcKind::Printer) {
        PrinterRecord(*dc, [font, color, opaque, cell, ascent, s](QPainter& p) {
            PaintText(p, font, color, opaque, cell, ascent, s);
        });
        return TRUE;
    }
    if (dc->kind == DcKind::Vector) {
        QFont drawn = VectorFont(font);
        if (exact) {
            // The cell where the whole-number point puts it, moved by the fractions.
            POINTD d = DcToDeviceExact(*dc, exact->x, exact->y);
            QRectF place = QRectF(cell).translated(d.x - ref.x, d.y - ref.y);
            VectorRecord(*dc, [drawn, color, opaque, place, ascent, s](QPainter& p) {
                if (opaque) p.fillRect(place, Qt::white);
                p.setFont(drawn);
                p.setPen(color);
                p.drawText(QPointF(place.left(), place.top() + ascent), s);
            });
            return TRUE;
        }
        VectorRecord(*dc, [drawn, color, opaque, cell, ascent, s](QPainter& p) {
            PaintText(p, drawn, color, opaque, cell, ascent, s);
        });
        return TRUE;
    }
    bool mono = false;
    QImage* image = DcSurface(*dc, &mono);
    if (!image || image->isNull()) return FALSE;
    PaintPixelText(image, font, color, opaque, cell, ascent, s);
    if (mono) MakeMonochrome(image, cell.adjusted(-cell.height(), 0, cell.height(), 0));
    if (QImage* sharp = DcSharpSurface(*dc)) {
        // At the device's resolution, smoothed, in the same cell.
        QPainter p(sharp);
        PaintText(p, PixelFont(font), color, opaque, cell, ascent, s);
    }
    DcSurfaceChanged(*dc);
    return TRUE;
}

}  // namespace

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count)
{
    DeviceContext* dc = DcLookup(hdc);
    if (!dc || !text || count < 0) return FALSE;
    return DrawTextAt(dc, x, y, text, count, nullptr);
}

BOOL TextOutD(HDC hdc, double x, double y, LPCSTR text, int count)
{
    DeviceContext* dc = DcLookup(hdc);
    if (!dc || !text || count < 0) return FALSE;
    const POINTD exact{x, y};
    return DrawTextAt(dc, DcRound(x), DcRound(y), text, count, &exact);
}

namespace {

// The fixed metrics a recording DC reports for a font.
struct RecordedMetrics {
    int height, externalLeading, aveCharWidth, maxCharWidth;
};

RecordedMetrics RecordedMetricsOf(const DeviceContext& dc, const GdiObject& font)
{
    const RecordingSetup& s = dc.setup;
    if (!s.otherFace.empty() &&
        std::strncmp(s.otherFace.c_str(), font.logFont.lfFaceName, LF_FACESIZE) == 0)
        return {s.otherHeight, s.otherExternalLeading, s.otherAveCharWidth, s.otherMaxCharWidth};
    return {s.height, s.externalLeading, s.aveCharWidth, s.maxCharWidth};
}

}  // namespace

DWORD GetTextExtent(HDC hdc, LPCSTR text, int count)
{
    DeviceContext* dc = DcLookup(hdc);
    if (!dc || !text || count < 0) return 0;
    int width, height;
    if (dc->recording) {
        RecordedMetrics m = RecordedMetricsOf(*dc, FontOf(*dc));
        width = CharacterCount(*dc, text, count) * m.aveCharWidth;
        height = m.height;
    } else if (KeepsFraction(*dc, FontOf(*dc))) {
        GdiObject& font = FontOf(*dc);
        width = DcLengthToLogicalX(*dc, int(std::ceil(ExactAdvance(font, TextOf(*dc, text, count)))));
        height = DcLengthToLogicalY(*dc, int(std::ceil(ExactMetricsOf(font).height)));
    } else {
        QFontMetrics fm = MetricsOf(*dc, FontOf(*dc));
        width = DcLengthToLogicalX(*dc, fm.horizontalAdvance(TextOf(*dc, text, count)));
        height = DcLengthToLogicalY(*dc, fm.height());
    }
    return DWORD(MAKELONG(std::min(width, 0xFFFF), std::min(height, 0xFFFF)));
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm)
{
    DeviceContext* dc = DcLookup(hdc);
    if (!dc || !tm) return FALSE;
    GdiObject& fontObject = FontOf(*dc);
    *tm = TEXTMETRIC{};
    tm->tmWeight = fontObject.logFont.lfWeight <= 0 ? FW_NORMAL : fontObject.logFont.lfWeight;
    if (dc->recording) {
        RecordedMetrics m = RecordedMetricsOf(*dc, fontObject);
        tm->tmHeight = m.height;
        tm->tmAscent = m.height - std::max(1, m.height / 5);
        tm->tmDescent = m.height - tm->tmAscent;
        tm->tmExternalLeading = m.externalLeading;
        tm->tmAveCharWidth = m.aveCharWidth;
        tm->tmMaxCharWidth = m.maxCharWidth;
        return TRUE;
    }
    if (KeepsFraction(*dc, fontObject)) {
        ExactMetrics m = ExactMetricsOf(fontObject);
        tm->tmHeight = DcLengthToLogicalY(*dc, int(std::lround(m.height)));
        tm->tmAscent = DcLengthToLogicalY(*dc, int(std::lround(m.ascent)));
        tm->tmDescent = DcLengthToLogicalY(*dc, int(std::lround(m.descent)));
        tm->tmInternalLeading =
            DcLengthToLogicalY(*dc, int(std::lround(std::max(0.0, m.height - fontObject.emHeight))));
        tm->tmExternalLeading = DcLengthToLogicalY(*dc, int(std::lround(std::max(0.0, m.leading))));
        tm->tmAveCharWidth = DcLengthToLogicalX(*dc, int(std::lround(m.aveWidth)));
        tm->tmMaxCharWidth = DcLengthToLogicalX(*dc, int(std::lround(m.maxWidth)));
        return TRUE;
    }
    const QFont& font = GdiFont(fontObject);
    QFontMetrics fm = MetricsOf(*dc, fontObject);
    int em = font.pixelSize() > 0 ? font.pixelSize() : fm.height();
    tm->tmHeight = DcLengthToLogicalY(*dc, fm.height());
    tm->tmAscent = DcLengthToLogicalY(*dc, fm.ascent());
    tm->tmDescent = DcLengthToLogicalY(*dc, fm.descent());
    tm->tmInternalLeading = DcLengthToLogicalY(*dc, std::max(0, fm.height() - em));
    tm->tmExternalLeading = DcLengthToLogicalY(*dc, std::max(0, fm.leading()));
    tm->tmAveCharWidth = DcLengthToLogicalX(*dc, fm.averageCharWidth());
    tm->tmMaxCharWidth = DcLengthToLogicalX(*dc, fm.maxWidth());
    return TRUE;
}

UINT SetTextEncoding(HDC hdc, UINT encoding)
{
    DeviceContext* dc = DcLookup(hdc);
    if (!dc || encoding != TEXT_UTF8) return UINT(-1);
    UINT previous = dc->textEncoding;
    dc->textEncoding = encoding;
    if (dc->recording) {
        DrawCall call;
        call.op = "SetTextEncoding";
        call.x = int(encoding);
        RecordCall(*dc, call);
    }
    return previous;
}
