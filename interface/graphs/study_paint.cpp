// The frame of the study windows' figures, in the report style and only in
// it: type in points at the figure's own size, every mark 2.5 mm inside its
// edges.  From the top: the title, the line under it with the run's title
// and the standard (or the base case); the framed plot; the horizontal
// axis's ticks, labels and title; the key, which names every kind of mark
// the plot shows, in lines under the axis's title where it covers nothing.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "graphs/graph_fonts.h"
#include "graphs/study_paint.h"
#include "graphs/well_markers.h"
#include "platform/code_page.h"
#include "platform/figures.h"
#include "shared/app_state.h"
#include "shared/ids.h"

namespace {

// A key's sample of a line or a bar: two periods of every dash pattern (24
// pixels each) but the last gap, so that each ends on a dash, as the report
// style's legend draws them.
constexpr double kSamplePixels = 42;
constexpr double kKeyGapMm = 1.5;     // between a sample and its text
constexpr double kKeySpaceMm = 4;     // between one item and the next
constexpr double kKeyRowGapMm = 0.8;  // between the key's lines
constexpr double kKeyTopMm = 1.5;     // between the axis's title and the key
constexpr double kXTitleGapMm = 1.2;  // between the tick labels and the axis's title

// Where the key's item k starts, and its line: laid out across the width.
struct KEYPLACE {
    double x;
    int line;
};

double SampleWidth(const STUDYPAINT&) { return kSamplePixels; }

double ItemWidth(const STUDYPAINT& p, const KEYITEM& item)
{
    return SampleWidth(p) + kKeyGapMm * p.r.mm + TextWidth(p.r.hdc, item.text);
}

// The places of the items, and the number of lines they take.
int PlaceKey(const STUDYPAINT& p, KEYPLACE* places)
{
    SelectObject(p.r.hdc, p.r.legend.font);
    double edge = kEdgeMm * p.r.mm, x = edge;
    int line = 0;
    for (int k = 0; k < p.keyCount; ++k) {
        double w = ItemWidth(p, p.key[k]);
        if (x > edge && x + w > p.r.W - edge) x = edge, ++line;
        places[k] = {x, line};
        x += w + kKeySpaceMm * p.r.mm;
    }
    return p.keyCount > 0 ? line + 1 : 0;
}

double KeyRow(const STUDYPAINT& p) { return StudyLineHeight(p.r.legend) + kKeyRowGapMm * p.r.mm; }

// The top of the key's first line.
double KeyTop(const STUDYPAINT& p)
{
    return p.r.H - kEdgeMm * p.r.mm - (p.keyHeight - kKeyTopMm * p.r.mm);
}

void DrawSample(const STUDYPAINT& p, const KEYITEM& item, double x, double y)
{
    HDC hdc = p.r.hdc;
    double w = SampleWidth(p), half = 0.3 * StudyLineHeight(p.r.legend);
    const POINTD bar[4] = {{x, y - half}, {x + w, y - half}, {x + w, y + half}, {x, y + half}};
    switch (item.kind) {
    case KEY_STROKE: {
        HGDIOBJ own = SelectObject(hdc, p.r.pens[std::clamp(item.index, 0, kReportCurves - 1)]);
        const POINTD stroke[2] = {{x, y}, {x + w, y}};
        PolylineD(hdc, stroke, 2);
        SelectObject(hdc, own);
        break;
    }
    case KEY_MARK: DrawMarkerD(hdc, item.index, x + w / 2, y, p.r.markerRadius); break;
    case KEY_OPEN_BAR:
    case KEY_FILLED_BAR:
    case KEY_MEDIAN: {
        HGDIOBJ own =
            SelectObject(hdc, GetStockObject(item.kind == KEY_FILLED_BAR ? BLACK_BRUSH : WHITE_BRUSH));
        PolygonD(hdc, bar, 4);
        if (item.kind == KEY_MEDIAN) {
            SelectObject(hdc, GetStockObject(BLACK_BRUSH));
            double m = 0.3 * p.r.mm;
            const POINTD median[4] = {{x + w / 2 - m, y - 1.6 * half},
                                      {x + w / 2 + m, y - 1.6 * half},
                                      {x + w / 2 + m, y + 1.6 * half},
                                      {x + w / 2 - m, y + 1.6 * half}};
            PolygonD(hdc, median, 4);
        }
        SelectObject(hdc, own);
        break;
    }
    }
}

}  // namespace

double StudyLineHeight(const REPORTFONT& f) { return f.ascent + f.descent; }

int StudyText(UINT id, const char* const* texts, int count, char* buffer, int size)
{
    if (!buffer || size <= 0) return 0;
    char pattern[kReportTextSize];
    if (LoadString(AppState.hInst, id, pattern, sizeof pattern) <= 0) pattern[0] = '\0';
    buffer[0] = '\0';
    const char* rest = pattern;
    for (int i = 0; i < count; ++i) {
        const char* mark = std::strstr(rest, "%s");
        if (!mark) break;
        std::strncat(buffer, rest, std::min(size_t(mark - rest), size - 1 - std::strlen(buffer)));
        std::strncat(buffer, texts[i], size - 1 - std::strlen(buffer));
        rest = mark + 2;
    }
    std::strncat(buffer, rest, size - 1 - std::strlen(buffer));
    // Never a part of a character at the end.
    int n = Utf8Prefix(buffer, int(std::strlen(buffer)), INT_MAX);
    buffer[n] = '\0';
    return n;
}

double StudyHeaderBottom(const STUDYPAINT& p)
{
    const REPORTPAINT& r = p.r;
    double title = kEdgeMm * r.mm + r.title.ascent;
    return title + r.title.descent + 0.6 * r.mm + StudyLineHeight(r.legend);
}

double DrawStudyHeader(STUDYPAINT& p, const char* title, const char* shortTitle, const char* tail)
{
    REPORTPAINT& r = p.r;
    HDC hdc = r.hdc;
    double edge = kEdgeMm * r.mm, room = r.W - 2 * edge;
    char fitted[kReportTextSize];
    SetTextAlign(hdc, TA_LEFT | TA_BASELINE);
    SelectObject(hdc, r.title.font);
    FitText(hdc, TextWidth(hdc, title) <= room ? title : shortTitle, room, fitted, sizeof fitted);
    double baseline = edge + r.title.ascent;
    TextAt(hdc, edge, baseline, fitted);

    // The run's title, then the tail; a long title is shortened, the tail
    // kept whole.
    SelectObject(hdc, r.legend.font);
    char run[kReportTextSize];
    const char* own = p.s->runTitle;
    CopyUtf8(own, int(strnlen(own, sizeof p.s->runTitle - 1)), run, sizeof run);
    char joined[kReportTextSize + 8] = " \u2013 ";
    std::strncat(joined, tail, sizeof joined - std::strlen(joined) - 1);
    char line[2 * kReportTextSize];
    double tailWidth = TextWidth(hdc, joined);
    if (!tail[0]) {
        std::snprintf(line, sizeof line, "%s", run);
    } else if (run[0] && tailWidth < room) {
        FitText(hdc, run, room - tailWidth, fitted, sizeof fitted);
        std::snprintf(line, sizeof line, "%s%s", fitted, fitted[0] ? joined : tail);
    } else {
        std::snprintf(line, sizeof line, "%s", tail);
    }
    FitText(hdc, line, room, fitted, sizeof fitted);
    TextAt(hdc, edge, baseline + r.title.descent + 0.6 * r.mm + r.legend.ascent, fitted);
    return StudyHeaderBottom(p);
}

void StandardTail(const STUDYPAINT& p, char* buffer, int size)
{
    if (std::isfinite(p.s->standard) && p.s->standardText[0]) {
        char text[kStandardTextSize * 2];
        CopyUtf8(p.s->standardText, int(std::strlen(p.s->standardText)), text, sizeof text);
        const char* texts[] = {text};
        StudyText(IDS_STUDY_STANDARD, texts, 1, buffer, size);
    } else {
        StudyText(IDS_STUDY_NO_STANDARD, nullptr, 0, buffer, size);
    }
}

void AddKey(STUDYPAINT& p, int kind, int index, const char* text)
{
    if (p.keyCount >= kKeyItems) return;
    KEYITEM& item = p.key[p.keyCount++];
    item.kind = kind;
    item.index = index;
    std::snprintf(item.text, sizeof item.text, "%s", text);
}

void LayOutKey(STUDYPAINT& p)
{
    KEYPLACE places[kKeyItems];
    int lines = PlaceKey(p, places);
    p.keyHeight = lines > 0 ? kKeyTopMm * p.r.mm + lines * KeyRow(p) - kKeyRowGapMm * p.r.mm : 0;
}

void DropKey(STUDYPAINT& p)
{
    p.keyCount = 0;
    p.keyHeight = 0;
}

void DrawKey(const STUDYPAINT& p)
{
    KEYPLACE places[kKeyItems];
    PlaceKey(p, places);
    HDC hdc = p.r.hdc;
    SelectObject(hdc, p.r.legend.font);
    SetTextAlign(hdc, TA_LEFT | TA_BASELINE);
    HGDIOBJ own = SelectObject(hdc, p.r.pens[0]);
    double top = KeyTop(p);
    for (int k = 0; k < p.keyCount; ++k) {
        double lineTop = top + places[k].line * KeyRow(p);
        double middle = lineTop + StudyLineHeight(p.r.legend) / 2;
        DrawSample(p, p.key[k], places[k].x, middle);
        TextAt(hdc, places[k].x + SampleWidth(p) + kKeyGapMm * p.r.mm, lineTop + p.r.legend.ascent,
               p.key[k].text);
    }
    SelectObject(hdc, own);
}

double PlotBottomLimit(const STUDYPAINT& p)
{
    const REPORTPAINT& r = p.r;
    double below = (kTickMm + kLabelGapMm + kXTitleGapMm) * r.mm + 2 * StudyLineHeight(r.axis);
    return r.H - kEdgeMm * r.mm - p.keyHeight - below;
}

double TickLabelWidth(const STUDYPAINT& p, const REPORTTICKS& ticks, int i)
{
    char text[64];
    ReportTickLabel(ticks, i, text, sizeof text);
    return TextWidth(p.r.hdc, text);
}

double WidestTickLabel(const STUDYPAINT& p, const REPORTTICKS& ticks)
{
    double widest = 0;
    for (int i = 0; i < ticks.count; ++i) widest = std::max(widest, TickLabelWidth(p, ticks, i));
    return widest;
}

void ChooseLogXTicks(STUDYPAINT& p, double minPositive, double max, double width)
{
    SelectObject(p.r.hdc, p.r.axis.font);
    for (int labels = kReportMaxTicks; labels >= 2; --labels) {
        ChooseLogTicks(minPositive, max, labels, &p.r.tx);
        double apart = width / std::max(p.r.tx.count - 1, 1) * p.r.tx.labelEvery;
        if (apart >= WidestTickLabel(p, p.r.tx) + 2 * kLabelGapMm * p.r.mm) return;
    }
}

void ChooseLinearXTicks(STUDYPAINT& p, double min, double max, double width)
{
    SelectObject(p.r.hdc, p.r.axis.font);
    for (int most = kReportMaxTicks; most >= kReportMinTicks; --most) {
        ChooseReportTicks(min, max, most, &p.r.tx);
        double room = WidestTickLabel(p, p.r.tx) + 2 * kLabelGapMm * p.r.mm;
        if (width / std::max(p.r.tx.count - 1, 1) >= room) return;
    }
}

void DrawXAxis(const STUDYPAINT& p, const char* title, const char* shortTitle)
{
    const REPORTPAINT& r = p.r;
    HDC hdc = r.hdc;
    const BOXD& b = r.plot;
    double tick = kTickMm * r.mm, labelTop = b.bottom + (kTickMm + kLabelGapMm) * r.mm;
    const POINTD frame[5] = {
        {b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}, {b.left, b.top}};
    PolylineD(hdc, frame, 5);
    SelectObject(hdc, r.axis.font);
    SetTextAlign(hdc, TA_CENTER | TA_TOP);
    char text[64];
    for (int i = 0; i < r.tx.count; ++i) {
        double value = ReportTickValue(r.tx, i), x = DeviceX(r, value);
        const POINTD mark[2] = {{x, b.bottom}, {x, b.bottom + tick}};
        PolylineD(hdc, mark, 2);
        if (ReportTickLabel(r.tx, i, text, sizeof text) > 0) TextAt(hdc, x, labelTop, text);
        // A log axis's decades get short ticks at 2 to 9 times each.
        for (int m = 2; r.tx.bLog && m <= 9 && i + 1 < r.tx.count; ++m) {
            double xm = DeviceX(r, m * value);
            const POINTD minor[2] = {{xm, b.bottom}, {xm, b.bottom + tick / 2}};
            PolylineD(hdc, minor, 2);
        }
    }
    double edge = kEdgeMm * r.mm, room = r.W - 2 * edge;
    char fitted[kReportTextSize];
    FitText(hdc, TextWidth(hdc, title) <= room ? title : shortTitle, room, fitted, sizeof fitted);
    double half = TextWidth(hdc, fitted) / 2;
    double x = std::clamp((b.left + b.right) / 2, edge + half, r.W - edge - half);
    SetTextAlign(hdc, TA_CENTER | TA_BASELINE);
    TextAt(hdc, x, labelTop + StudyLineHeight(r.axis) + kXTitleGapMm * r.mm + r.axis.ascent, fitted);
}

void DrawStudyNoData(const STUDYPAINT& p)
{
    char text[32], utf8[64];
    int length = LoadString(AppState.hInst, MSG_NO_DATA, text, sizeof text);
    if (length <= 0) return;
    CopyUtf8(text, length, utf8, sizeof utf8);
    SelectObject(p.r.hdc, p.r.axis.font);
    SetTextAlign(p.r.hdc, TA_CENTER | TA_BASELINE);
    TextAt(p.r.hdc, (p.r.plot.left + p.r.plot.right) / 2, (p.r.plot.top + p.r.plot.bottom) / 2, utf8);
}

int PaintStudyGraph(HWND hwnd, const STUDYSNAPSHOT* snapshot)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (!hdc) return 0;
    // One paint's state is large (the map on both sides and its lines): it
    // lives in a block of its own for the paint.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(STUDYPAINT));
    auto* state = block ? static_cast<STUDYPAINT*>(GlobalLock(block)) : nullptr;
    if (!state) {
        if (block) GlobalFree(block);
        EndPaint(hwnd, &ps);
        return 0;
    }
    STUDYPAINT& p = *state;
    REPORTPAINT& r = p.r;
    p.s = snapshot;
    r.hdc = hdc;
    r.in = &p.in;
    r.kind = 2;  // the report style's wells: a square at each well's true place
    BeginReportFigure(hwnd, hdc, r);
    r.markerRadius = 0.9 * r.mm;
    UINT encoding = SetTextEncoding(hdc, TEXT_UTF8);
    int bk = SetBkMode(hdc, TRANSPARENT);
    HGDIOBJ ownFont = SelectObject(hdc, r.title.font);
    HGDIOBJ ownBrush = SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    HGDIOBJ ownPen = SelectObject(hdc, r.pens[0]);

    switch (snapshot->kind) {
    case STUDY_TORNADO: PaintTornado(p); break;
    case STUDY_PROB: PaintProbabilityMap(p); break;
    case STUDY_WELLS: PaintWellRanges(p); break;
    }

    SelectObject(hdc, ownPen);
    SelectObject(hdc, ownBrush);
    SelectObject(hdc, ownFont);
    SetBkMode(hdc, bk);
    SetTextEncoding(hdc, encoding);
    EndReportFigure(r);
    GlobalUnlock(block);
    GlobalFree(block);
    EndPaint(hwnd, &ps);
    return 0;
}
