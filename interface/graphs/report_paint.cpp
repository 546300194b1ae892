// The report style's paint: type in points at the figure's own size, every
// mark at least 2 mm inside its edges, round ticks, values in mg/L and
// metres.  From the top: the graph's title, the run's title with Cmax, the
// vertical axis's title; the framed plot with ticks pointing out and their
// labels; the horizontal axis's title.  The curves, wells and legend are in
// report_marks.cpp.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "graphs/graph_fonts.h"
#include "graphs/report_paint.h"
#include "platform/figures.h"
#include "shared/app_state.h"
#include "shared/ids.h"

namespace {

// Sizes of the layout (millimetres) beside those of report_paint.h.
constexpr double kLegendGapMm = 3;  // between the plot and a legend outside it
constexpr double kWellRoom = 0.04;  // of an axis's span kept between a well and its ends

}  // namespace

REPORTFONT MakeReportFont(HDC hdc, const LOGFONT& description, int weight, double height,
                          int escapement)
{
    LOGFONT lf = description;
    lf.lfWeight = int16_t(weight);
    lf.lfEscapement = int16_t(escapement);
    lf.lfOrientation = int16_t(escapement);
    lf.lfUnderline = 0;
    lf.lfStrikeOut = 0;
    REPORTFONT f{};
    f.font = CreateFontIndirectD(&lf, height);
    HGDIOBJ own = SelectObject(hdc, f.font);
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    SelectObject(hdc, own);
    f.ascent = tm.tmAscent;
    f.descent = tm.tmDescent;
    return f;
}

namespace {

double LineHeight(const REPORTFONT& f) { return f.ascent + f.descent; }

void TakeIn(double v, bool* have, double* lo, double* hi)
{
    if (!std::isfinite(v)) return;
    if (!*have) *lo = *hi = v;
    *lo = std::min(*lo, v);
    *hi = std::max(*hi, v);
    *have = true;
}

// The extents of the data and the wells: X as they come; concentrations from
// 0 up, or their positive values on a log axis; the plan view symmetric
// about the plume's axis.  A well keeps a little way inside the axes' ends,
// so that its marker stands clear of the frame.
void DataExtents(REPORTPAINT& r)
{
    const GRAPHINPUT& in = *r.in;
    bool haveX = false, haveY = false;
    r.xMin = r.xMax = r.yMin = r.yMax = 0;
    auto takeY = [&](double v) {
        if (r.log && !(v > 0)) return;
        if (r.kind == 2) v = std::fabs(v);
        TakeIn(v, &haveY, &r.yMin, &r.yMax);
        if (r.kind == 2) TakeIn(-v, &haveY, &r.yMin, &r.yMax);
    };
    int last = r.kind == 0 ? 1 : std::min(in.C, kReportCurves);
    for (int row = 0; row < in.rows; ++row) {
        TakeIn(in.table[row], &haveX, &r.xMin, &r.xMax);
        for (int c = 1; c <= last; ++c) takeY(in.table[c * kGraphRows + row]);
    }
    // The wells' places, then the same with the room kept round them.
    for (int pass = 0; pass < 2; ++pass) {
        double dx = pass * kWellRoom * (r.xMax - r.xMin), dy = pass * kWellRoom * (r.yMax - r.yMin);
        double factor = std::pow(10.0, pass * kWellRoom * 2);  // on a log axis
        auto takeX = [&](double x) {
            TakeIn(x - dx, &haveX, &r.xMin, &r.xMax);
            TakeIn(x + dx, &haveX, &r.xMin, &r.xMax);
        };
        auto takeWellY = [&](double y) {
            if (r.log) {
                if (y > 0) takeY(y / factor), takeY(y * factor);
                return;
            }
            takeY(r.kind == 2 ? std::fabs(y) + dy : y + dy);
            if (r.kind != 2) takeY(y - dy >= 0 || y < 0 ? y - dy : 0.0);
        };
        for (int i = 0; i < in.wellCount; ++i) {
            const RECEPTOR& well = in.wells[i];
            if (r.kind == 2) {
                takeX(well.x);
                takeWellY(well.y);
                continue;
            }
            if (well.observedKind == OBSERVED_VALUE || well.observedKind == OBSERVED_BELOW) {
                takeX(well.x);
                takeWellY(well.observed);
            }
            if (well.bModelled) {
                takeX(well.x);
                takeWellY(well.modelled);
            }
        }
    }
    if (!haveX) r.xMin = 0, r.xMax = 1;
    if (!haveY && !r.log) r.yMin = 0, r.yMax = 1;
    if (!r.log && r.kind != 2) r.yMin = std::min(r.yMin, 0.0);
}

double LabelWidth(const REPORTPAINT& r, const REPORTTICKS& t, int i)
{
    char text[64];
    ReportTickLabel(t, i, text, sizeof text);
    return TextWidth(r.hdc, text);
}

double WidestLabel(const REPORTPAINT& r, const REPORTTICKS& t)
{
    double widest = 0;
    for (int i = 0; i < t.count; ++i) widest = std::max(widest, LabelWidth(r, t, i));
    return widest;
}

// The most ticks, at most 8, whose labels stand apart on an axis this long;
// 0 when even the fewest do not (the axis then has those).
int ChooseYTicks(REPORTPAINT& r, double height)
{
    double room = LineHeight(r.axis) + 0.5 * kLabelGapMm * r.mm;
    if (r.log) {
        int labels = std::max(2, int(height / room) + 1);
        ChooseLogTicks(r.yMin, r.yMax, labels, &r.ty);
        return height / std::max(r.ty.count - 1, 1) * r.ty.labelEvery >= room;
    }
    for (int most = kReportMaxTicks; most >= kReportMinTicks; --most) {
        ChooseReportTicks(r.yMin, r.yMax, most, &r.ty);
        if (height / std::max(r.ty.count - 1, 1) >= room) return 1;
    }
    return 0;
}

int ChooseXTicks(REPORTPAINT& r, double width)
{
    for (int most = kReportMaxTicks; most >= kReportMinTicks; --most) {
        ChooseReportTicks(r.xMin, r.xMax, most, &r.tx);
        double room = WidestLabel(r, r.tx) + 2 * kLabelGapMm * r.mm;
        if (width / std::max(r.tx.count - 1, 1) >= room) return 1;
    }
    return 0;
}

// The baselines of the header's lines, and where the plot may start.
double TitleBaseline(const REPORTPAINT& r) { return kEdgeMm * r.mm + r.title.ascent; }
double SubtitleBaseline(const REPORTPAINT& r)
{
    return TitleBaseline(r) + r.title.descent + 0.6 * r.mm + r.legend.ascent;
}
// The bottom of the header.
double HeaderBottom(const REPORTPAINT& r) { return SubtitleBaseline(r) + r.legend.descent; }
// Below the plot: the ticks, their labels and the axis's title.
double XLabelTop(const REPORTPAINT& r) { return r.plot.bottom + (kTickMm + kLabelGapMm) * r.mm; }
double XTitleBaseline(const REPORTPAINT& r)
{
    return XLabelTop(r) + LineHeight(r.axis) + 1.2 * r.mm + r.axis.ascent;
}

// The plot area and the ticks of both axes; 0 when the figure has no room
// for a plot.  With metres alike on both axes the plot shrinks across or
// down to its ticks' spans, and the ticks are chosen again for the smaller
// plot until they no longer change.
int Layout(REPORTPAINT& r)
{
    SelectObject(r.hdc, r.axis.font);
    double edge = kEdgeMm * r.mm, tick = kTickMm * r.mm, gap = kLabelGapMm * r.mm;
    double top = HeaderBottom(r) + 2.0 * r.mm + LineHeight(r.axis) / 2;
    double below = (kTickMm + kLabelGapMm + 1.2) * r.mm + 2 * LineHeight(r.axis);
    double bottom = r.H - edge - below;
    double height = bottom - top, width = -1;
    for (int pass = 0; pass < 6; ++pass) {
        int fitY = ChooseYTicks(r, height), fitX = 0;
        // Room for the Y labels on the left and for the X labels' halves
        // beyond the plot's ends.
        double leftmost =
            edge + LineHeight(r.axis) + kTitleGapMm * r.mm + WidestLabel(r, r.ty) + gap + tick;
        double left = leftmost, right = r.W - edge - r.reserveRight;
        for (int fit = 0; fit < 3; ++fit) {
            fitX = ChooseXTicks(r, width >= 0 ? std::min(width, right - left) : right - left);
            double firstHalf = LabelWidth(r, r.tx, 0) / 2;
            double lastHalf = LabelWidth(r, r.tx, r.tx.count - 1) / 2;
            left = std::max(leftmost, edge + firstHalf);
            right = r.W - edge - std::max(lastHalf, r.reserveRight);
        }
        if (right - left < kMinPlotMm * r.mm || bottom - top < kMinPlotMm * r.mm) return 0;
        r.plot = {left, top, right, bottom};
        r.bLabelsFit = fitX && fitY;
        if (!r.equal) return 1;
        double xSpan = ReportAxisEnd(r.tx) - ReportAxisStart(r.tx);
        double ySpan = ReportAxisEnd(r.ty) - ReportAxisStart(r.ty);
        double scale = std::min((right - left) / xSpan, (bottom - top) / ySpan);
        // Narrower, it keeps to the left by its labels; lower, to the top
        // under the header.
        r.plot.right = left + xSpan * scale;
        r.plot.bottom = top + ySpan * scale;
        double newWidth = r.plot.right - left, newHeight = r.plot.bottom - r.plot.top;
        bool settled = std::fabs(newWidth - width) < 1e-6 && std::fabs(newHeight - height) < 1e-6;
        width = newWidth, height = newHeight;
        if (settled) return 1;
    }
    return 1;
}

// A title that fits `width`: in full, else in short, else the short one cut.
template <class Title>
void FitTitle(HDC hdc, double width, char* buffer, int size, Title title)
{
    char text[kReportTextSize];
    title(0, text, int(sizeof text));
    if (TextWidth(hdc, text) > width) title(1, text, int(sizeof text));
    FitText(hdc, text, width, buffer, size);
}

// The X axis's title that fits the figure, in the axis font selected now,
// and where its centre goes: on the plot's, as far as the edges allow.
double XTitle(const REPORTPAINT& r, char* fitted, int size)
{
    double edge = kEdgeMm * r.mm;
    FitTitle(r.hdc, r.W - 2 * edge, fitted, size, [&](int bShort, char* t, int n) {
        return ReportAxisTitle(r.kind, 0, bShort, r.tx, t, n);
    });
    double half = TextWidth(r.hdc, fitted) / 2;
    return std::clamp((r.plot.left + r.plot.right) / 2, edge + half, r.W - edge - half);
}

void DrawHeader(const REPORTPAINT& r)
{
    HDC hdc = r.hdc;
    double edge = kEdgeMm * r.mm, room = r.W - 2 * edge;
    char fitted[kReportTextSize];
    SetTextAlign(hdc, TA_LEFT | TA_BASELINE);
    SelectObject(hdc, r.title.font);
    FitTitle(hdc, room, fitted, sizeof fitted,
             [&](int bShort, char* t, int n) { return ReportGraphTitle(r.kind, bShort, t, n); });
    TextAt(hdc, edge, TitleBaseline(r), fitted);

    // The run's title and Cmax; a long title is shortened, Cmax kept whole.
    SelectObject(hdc, r.legend.font);
    char run[kReportTextSize], cmax[kReportTextSize];
    CopyUtf8(r.in->runTitle, int(strnlen(r.in->runTitle, kGraphTitleSize - 1)), run, sizeof run);
    CmaxText(r.in->facts, cmax, sizeof cmax);
    char tail[kReportTextSize + 8] = " \u2013 ";
    std::strncat(tail, cmax, sizeof tail - std::strlen(tail) - 1);
    double tailWidth = TextWidth(hdc, tail);
    char line[2 * kReportTextSize];
    if (run[0] && tailWidth < room) {
        FitText(hdc, run, room - tailWidth, fitted, sizeof fitted);
        std::snprintf(line, sizeof line, "%s%s", fitted, fitted[0] ? tail : cmax);
    } else {
        std::snprintf(line, sizeof line, "%s", cmax);
    }
    FitText(hdc, line, room, fitted, sizeof fitted);
    TextAt(hdc, edge, SubtitleBaseline(r), fitted);
}

void DrawAxes(const REPORTPAINT& r)
{
    HDC hdc = r.hdc;
    const BOXD& p = r.plot;
    double edge = kEdgeMm * r.mm, tick = kTickMm * r.mm, gap = kLabelGapMm * r.mm;
    const POINTD frame[5] = {
        {p.left, p.top}, {p.right, p.top}, {p.right, p.bottom}, {p.left, p.bottom}, {p.left, p.top}};
    PolylineD(hdc, frame, 5);
    SelectObject(hdc, r.axis.font);
    char text[kReportTextSize], fitted[kReportTextSize];

    SetTextAlign(hdc, TA_CENTER | TA_TOP);
    for (int i = 0; i < r.tx.count; ++i) {
        double x = DeviceX(r, ReportTickValue(r.tx, i));
        const POINTD mark[2] = {{x, p.bottom}, {x, p.bottom + tick}};
        PolylineD(hdc, mark, 2);
        ReportTickLabel(r.tx, i, text, sizeof text);
        TextAt(hdc, x, XLabelTop(r), text);
    }
    SetTextAlign(hdc, TA_RIGHT | TA_BASELINE);
    double centre = (r.axis.ascent - r.axis.descent) / 2;
    for (int i = 0; i < r.ty.count; ++i) {
        double y = DeviceY(r, ReportTickValue(r.ty, i));
        const POINTD mark[2] = {{p.left - tick, y}, {p.left, y}};
        PolylineD(hdc, mark, 2);
        ReportTickLabel(r.ty, i, text, sizeof text);
        TextAt(hdc, p.left - tick - gap, y + centre, text);
        // A log axis's decades get short ticks at 2 to 9 times each.
        for (int m = 2; r.ty.bLog && m <= 9 && i + 1 < r.ty.count; ++m) {
            double ym = DeviceY(r, m * ReportTickValue(r.ty, i));
            const POINTD minor[2] = {{p.left - tick / 2, ym}, {p.left, ym}};
            PolylineD(hdc, minor, 2);
        }
    }

    // The vertical axis's title reading upward at the left edge, the
    // horizontal one's below the plot, each centred on the plot as far as
    // the figure's edges allow.
    SelectObject(hdc, r.axisUp.font);
    double low = std::max(HeaderBottom(r) + 2.0 * r.mm, p.top - LineHeight(r.axis));
    double high = std::min(r.H - edge, p.bottom + LineHeight(r.axis));
    FitTitle(hdc, high - low, fitted, sizeof fitted, [&](int bShort, char* t, int n) {
        return ReportAxisTitle(r.kind, 1, bShort, r.ty, t, n);
    });
    double half = TextWidth(hdc, fitted) / 2;
    double y = std::clamp((p.top + p.bottom) / 2, low + half, high - half);
    SetTextAlign(hdc, TA_CENTER | TA_BASELINE);
    TextAt(hdc, edge + r.axis.ascent, y, fitted);
    SelectObject(hdc, r.axis.font);
    double x = XTitle(r, fitted, sizeof fitted);
    SetTextAlign(hdc, TA_CENTER | TA_BASELINE);
    TextAt(hdc, x, XTitleBaseline(r), fitted);
}

// The right end of what stands below the plot: the last X label's half and
// the X title.
double RightBelowPlot(REPORTPAINT& r)
{
    SelectObject(r.hdc, r.axis.font);
    char fitted[kReportTextSize];
    double centre = XTitle(r, fitted, sizeof fitted);
    double last = r.plot.right + LabelWidth(r, r.tx, r.tx.count - 1) / 2;
    return std::max(last, centre + TextWidth(r.hdc, fitted) / 2);
}

void DrawNoData(const REPORTPAINT& r)
{
    char text[32], utf8[64];
    int length = LoadString(AppState.hInst, MSG_NO_DATA, text, sizeof text);
    if (length <= 0) return;
    CopyUtf8(text, length, utf8, sizeof utf8);
    SelectObject(r.hdc, r.axis.font);
    SetTextAlign(r.hdc, TA_CENTER | TA_BASELINE);
    TextAt(r.hdc, (r.plot.left + r.plot.right) / 2, (r.plot.top + r.plot.bottom) / 2, utf8);
}

}  // namespace

double DeviceX(const REPORTPAINT& r, double x)
{
    return r.plot.left + ReportAxisFraction(r.tx, x) * (r.plot.right - r.plot.left);
}

double DeviceY(const REPORTPAINT& r, double y)
{
    return r.plot.bottom - ReportAxisFraction(r.ty, y) * (r.plot.bottom - r.plot.top);
}

void BeginReportFigure(HWND hwnd, HDC hdc, REPORTPAINT& r)
{
    r.hdc = hdc;
    SetMapMode(hdc, MM_TEXT);
    SetViewportOrg(hdc, 0, 0);
    RECT rc;
    GetClientRect(hwnd, &rc);
    r.W = rc.right, r.H = rc.bottom;
    r.pt = GetDeviceCaps(hdc, LOGPIXELSY) / 72.0;
    r.mm = GetDeviceCaps(hdc, LOGPIXELSX) / 25.4;
    if (!(r.pt > 0) || !(r.mm > 0)) r.pt = 96.0 / 72.0, r.mm = 96.0 / 25.4;

    r.title = MakeReportFont(hdc, GraphFonts.titleFont, FW_BOLD, kTitlePoints * r.pt);
    r.axis = MakeReportFont(hdc, GraphFonts.axisFont, FW_NORMAL, kAxisPoints * r.pt);
    r.axisUp = MakeReportFont(hdc, GraphFonts.axisFont, FW_NORMAL, kAxisPoints * r.pt, 900);
    r.legend = MakeReportFont(hdc, GraphFonts.axisFont, FW_NORMAL, kLegendPoints * r.pt);
    r.well = MakeReportFont(hdc, GraphFonts.axisFont, FW_NORMAL, kWellPoints * r.pt);
    for (int i = 0; i < kReportCurves; ++i) {
        LOGPEN pen{};
        pen.lopnStyle = UINT(PS_SOLID + i);
        r.pens[i] = CreatePenIndirect(&pen);
    }
}

void EndReportFigure(REPORTPAINT& r)
{
    for (const REPORTFONT* f : {&r.title, &r.axis, &r.axisUp, &r.legend, &r.well})
        DeleteObject(f->font);
    for (HPEN pen : r.pens) DeleteObject(pen);
}

void PaintReport(HWND hwnd, HDC hdc, const GRAPHINPUT& in, const GRAPHSTYLE& style)
{
    // One paint's state is large (its curves' points): it lives in a block
    // of its own for the paint.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(REPORTPAINT));
    auto* state = block ? static_cast<REPORTPAINT*>(GlobalLock(block)) : nullptr;
    if (!state) {
        if (block) GlobalFree(block);
        return;
    }
    REPORTPAINT& r = *state;
    r.hdc = hdc;
    r.in = &in;
    r.kind = std::clamp(in.kind, 0, 2);
    r.log = style.bLogScale && r.kind != 2;
    r.equal = style.bEqualAspect && r.kind == 2;
    BeginReportFigure(hwnd, hdc, r);
    int bk = SetBkMode(hdc, TRANSPARENT);
    HGDIOBJ ownFont = SelectObject(hdc, r.title.font);
    HGDIOBJ ownBrush = SelectObject(hdc, GetStockObject(WHITE_BRUSH));

    DataExtents(r);
    r.markerRadius = 0.9 * r.mm;
    bool legend = AppState.bShowLegend && in.rows > 0;
    if (legend) MeasureLegend(r);
    int laidOut = Layout(r);
    if (laidOut) {
        MapCurves(r);
        PlaceNames(r);
        r.bLegend = legend && PlaceLegendInside(r);
        if (legend && !r.bLegend) {
            // Outside on the right, the plot narrowed for it, where it fits;
            // else no legend and the plot as it was.
            r.reserveRight = r.legendWidth + kLegendGapMm * r.mm;
            double edge = kEdgeMm * r.mm;
            for (int attempt = 0; attempt < 2 && !r.bLegend && Layout(r); ++attempt) {
                // Beside the plot; reaching below it, clear of the labels and
                // title there, the plot narrowed again when that needs room.
                double left = r.plot.right + kLegendGapMm * r.mm;
                if (r.plot.top + r.legendHeight > r.plot.bottom)
                    left = std::max(left, RightBelowPlot(r) + kLabelGapMm * r.mm);
                r.legendBox = {left, r.plot.top, left + r.legendWidth, r.plot.top + r.legendHeight};
                double over = r.legendBox.right - (r.W - edge);
                r.bLegend = r.bLabelsFit && r.legendBox.bottom <= r.H - edge && over <= 0;
                if (over > 0) r.reserveRight += over;
            }
            if (!r.bLegend) {
                r.reserveRight = 0;
                Layout(r);
            }
            MapCurves(r);
            PlaceNames(r);
        }
    }

    DrawHeader(r);
    if (laidOut) {
        DrawAxes(r);
        DrawReportCurves(r);
        DrawReportWells(r);
        if (in.rows <= 0) DrawNoData(r);
        if (r.bLegend) DrawLegendBox(r);
    }

    SelectObject(hdc, ownBrush);
    SelectObject(hdc, ownFont);
    SetBkMode(hdc, bk);
    EndReportFigure(r);
    GlobalUnlock(block);
    GlobalFree(block);
}
