// The figures of rows against a log concentration axis: the tornado, a bar
// for each parameter from the well's concentration with the parameter at
// its low to the one at its high, about the base case, the parameter that
// moves it most on top; and the wells' ranges, a bar for each well from the
// 5th to the 95th percentile of its concentration over the runs with the
// median marked, the observation (a non-detect at its limit, pointing down)
// and the standard as a line across.  Each row is named on its left.  A
// value of 0 lies below every decade: its bar runs to the plot's left edge.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "graphs/study_paint.h"
#include "graphs/well_markers.h"
#include "platform/figures.h"
#include "shared/ids.h"

namespace {

constexpr double kLabelShare = 0.4;   // of the figure's width a row's name may take
constexpr double kBarShare = 0.6;     // of a row's height its bar takes
constexpr double kBarMostMm = 5;      // the thickest bar
constexpr double kRangeShare = 0.45;  // of a row's height a well's range takes
constexpr double kMedianMm = 0.6;     // the median's width

int RowCount(const STUDYPAINT& p)
{
    return p.s->kind == STUDY_TORNADO ? std::clamp(p.s->barCount, 0, kStudyParameters)
                                      : std::clamp(p.s->wellCount, 0, kStudyRows);
}

// A number of a range as short as reads back: "5", "0.25", "1E-5".
void RangeValueText(double v, char* buffer, int size)
{
    char text[40];
    auto end = std::to_chars(text, text + sizeof text - 1, v);
    *(end.ec == std::errc() ? end.ptr : text) = '\0';
    char* e = std::strchr(text, 'e');
    if (e) std::snprintf(e, sizeof text - size_t(e - text), "E%d", std::atoi(e + 1));
    std::snprintf(buffer, size, "%s", text);
}

// The name of row i (UTF-8): the parameter and its range, or the well.
void RowName(const STUDYPAINT& p, int i, char* buffer, int size)
{
    if (p.s->kind == STUDY_TORNADO) {
        const TORNADOBAR& bar = p.s->bars[i];
        char low[40], high[40];
        RangeValueText(bar.low, low, sizeof low);
        RangeValueText(bar.high, high, sizeof high);
        const char* texts[] = {bar.parameter, low, high};
        StudyText(IDS_TORNADO_RANGE, texts, 3, buffer, size);
        return;
    }
    char name[kStudyNameSize + 16];
    StudyWellName(StudyWells(p.s)[i].name, i, name, sizeof name);
    CopyUtf8(name, int(std::strlen(name)), buffer, size);
}

// Widens [*lo, *hi] to take in a value above 0.
void TakeIn(double v, double* lo, double* hi)
{
    if (!(v > 0) || !std::isfinite(v)) return;
    *lo = *lo > 0 ? std::min(*lo, v) : v;
    *hi = std::max(*hi, v);
}

// The positive extent of every value the rows draw, and the standard.
void ValueExtent(const STUDYPAINT& p, double* lo, double* hi)
{
    *lo = 0, *hi = 0;
    int n = RowCount(p);
    for (int i = 0; i < n; ++i) {
        if (p.s->kind == STUDY_TORNADO) {
            for (double c : p.s->bars[i].c) TakeIn(c, lo, hi);
            continue;
        }
        const STUDYWELL& w = StudyWells(p.s)[i];
        for (double c : {w.p05, w.p50, w.p95}) TakeIn(c, lo, hi);
        if (w.observedKind != OBSERVED_NONE) TakeIn(w.observed, lo, hi);
    }
    if (p.s->kind == STUDY_WELLS) TakeIn(p.s->standard, lo, hi);
}

// The rows' layout: their height, and every how many rows a name is written
// so that names stand apart.
struct ROWS {
    int count, every;
    double top, height;
};

double RowMiddle(const ROWS& rows, int i) { return rows.top + (i + 0.5) * rows.height; }

// The plot and its ticks: the names on the left, the concentrations below;
// 0 when the figure has no room for a plot.
int LayOutRows(STUDYPAINT& p, ROWS* rows)
{
    REPORTPAINT& r = p.r;
    double edge = kEdgeMm * r.mm, gap = kLabelGapMm * r.mm, tick = kTickMm * r.mm;
    rows->count = RowCount(p);
    double top = StudyHeaderBottom(p) + 2.0 * r.mm, bottom = PlotBottomLimit(p);
    rows->top = top;
    rows->height = (bottom - top) / std::max(rows->count, 1);
    // A plot too low for its rows (the figure is laid out again) names one.
    double every = std::ceil(StudyLineHeight(r.axis) / std::max(rows->height, 1e-3));
    rows->every = int(std::clamp(every, 1.0, double(std::max(rows->count, 1))));
    SelectObject(r.hdc, r.axis.font);
    double widest = 0;
    char name[kReportTextSize];
    for (int i = 0; i < rows->count; i += rows->every) {
        RowName(p, i, name, sizeof name);
        widest = std::max(widest, TextWidth(r.hdc, name));
    }
    // A pixel more, so that a name measured to fit is not cut by rounding.
    widest = std::min(widest, kLabelShare * r.W) + 1;
    double lo, hi;
    ValueExtent(p, &lo, &hi);
    double left = edge + widest + gap + tick, right = r.W - edge;
    for (int fit = 0; fit < 3; ++fit) {
        ChooseLogXTicks(p, lo, hi, right - left);
        double firstHalf = TickLabelWidth(p, r.tx, 0) / 2;
        double lastHalf = TickLabelWidth(p, r.tx, r.tx.count - 1) / 2;
        left = std::max(edge + widest + gap + tick, edge + firstHalf);
        right = r.W - edge - lastHalf;
    }
    r.plot = {left, top, right, bottom};
    return right - left >= kMinPlotMm * r.mm && bottom - top >= kMinPlotMm * r.mm;
}

// Where a concentration lies across the plot: 0, or one below the axis,
// at its left edge.
double ColumnOf(const STUDYPAINT& p, double c)
{
    if (!(c >= ReportAxisStart(p.r.tx))) return p.r.plot.left;
    return std::min(DeviceX(p.r, c), p.r.plot.right);
}

void Bar(HDC hdc, double x0, double x1, double y, double half, int brush)
{
    HGDIOBJ own = SelectObject(hdc, GetStockObject(brush));
    const POINTD corners[4] = {{std::min(x0, x1), y - half},
                               {std::max(x0, x1), y - half},
                               {std::max(x0, x1), y + half},
                               {std::min(x0, x1), y + half}};
    PolygonD(hdc, corners, 4);
    SelectObject(hdc, own);
}

// The rows' names, right-aligned left of the plot's ticks.
void DrawRowNames(const STUDYPAINT& p, const ROWS& rows)
{
    const REPORTPAINT& r = p.r;
    HDC hdc = r.hdc;
    SelectObject(hdc, r.axis.font);
    SetTextAlign(hdc, TA_RIGHT | TA_BASELINE);
    double x = r.plot.left - (kTickMm + kLabelGapMm) * r.mm;
    double room = x - kEdgeMm * r.mm, centre = (r.axis.ascent - r.axis.descent) / 2;
    char name[kReportTextSize], fitted[kReportTextSize];
    for (int i = 0; i < rows.count; i += rows.every) {
        double y = RowMiddle(rows, i);
        const POINTD mark[2] = {{r.plot.left - kTickMm * r.mm, y}, {r.plot.left, y}};
        PolylineD(hdc, mark, 2);
        RowName(p, i, name, sizeof name);
        FitText(hdc, name, room, fitted, sizeof fitted);
        TextAt(hdc, x, y + centre, fitted);
    }
}

// A line across the plot at concentration c, in pen `pen`.
void LineAcross(const STUDYPAINT& p, double c, int pen)
{
    if (!(c > 0)) return;
    double x = ColumnOf(p, c);
    HGDIOBJ own = SelectObject(p.r.hdc, p.r.pens[pen]);
    const POINTD line[2] = {{x, p.r.plot.top}, {x, p.r.plot.bottom}};
    PolylineD(p.r.hdc, line, 2);
    SelectObject(p.r.hdc, own);
}

void ConcentrationTitle(const STUDYPAINT& p, char* title, int size, char* shortTitle, int shortSize)
{
    // The transects' concentration axis names the unit as these do.
    ReportAxisTitle(0, 1, 0, p.r.tx, title, size);
    ReportAxisTitle(0, 1, 1, p.r.tx, shortTitle, shortSize);
}

}  // namespace

void PaintTornado(STUDYPAINT& p)
{
    const STUDYSNAPSHOT& s = *p.s;
    char well[2 * kStudyNameSize], title[kReportTextSize], shortTitle[kReportTextSize];
    CopyUtf8(s.well, int(strnlen(s.well, sizeof s.well - 1)), well, sizeof well);
    const char* named[] = {well};
    StudyText(IDS_TORNADO_TITLE, named, 1, title, sizeof title);
    StudyText(IDS_TORNADO_SHORT, named, 1, shortTitle, sizeof shortTitle);
    double base = s.barCount > 0 ? s.bars[0].c[1] : NAN;
    char tail[kReportTextSize] = "", value[32];
    if (std::isfinite(base)) {
        ConcentrationText(base, value, sizeof value);
        const char* texts[] = {value};
        StudyText(IDS_TORNADO_BASE, texts, 1, tail, sizeof tail);
    }
    char text[kReportTextSize];
    StudyText(IDS_TORNADO_LOW, nullptr, 0, text, sizeof text);
    AddKey(p, KEY_OPEN_BAR, 0, text);
    StudyText(IDS_TORNADO_HIGH, nullptr, 0, text, sizeof text);
    AddKey(p, KEY_FILLED_BAR, 0, text);
    if (std::isfinite(base)) {
        StudyText(IDS_TORNADO_BASE_KEY, nullptr, 0, text, sizeof text);
        AddKey(p, KEY_STROKE, 1, text);
    }
    LayOutKey(p);
    DrawStudyHeader(p, title, shortTitle, tail);
    ROWS rows;
    if (!LayOutRows(p, &rows) && !(DropKey(p), LayOutRows(p, &rows))) return;

    HDC hdc = p.r.hdc;
    HGDIOBJ own = SelectObject(hdc, p.r.pens[0]);
    double half = std::min(kBarShare * rows.height / 2, kBarMostMm * p.r.mm / 2);
    bool any = false;
    for (int i = 0; i < rows.count; ++i) {
        const TORNADOBAR& bar = s.bars[i];
        double y = RowMiddle(rows, i);
        if (!std::isfinite(bar.c[1])) continue;
        double xBase = ColumnOf(p, bar.c[1]);
        // The low's side open, the high's filled; where both lie on one
        // side of the base case the nearer is drawn over the farther.
        double xLow = ColumnOf(p, bar.c[0]), xHigh = ColumnOf(p, bar.c[2]);
        bool lowFirst = !std::isfinite(bar.c[2]) || std::fabs(xLow - xBase) >= std::fabs(xHigh - xBase);
        for (int side = 0; side < 2; ++side) {
            bool low = (side == 0) == lowFirst;
            if (!std::isfinite(bar.c[low ? 0 : 2])) continue;
            Bar(hdc, xBase, low ? xLow : xHigh, y, half, low ? WHITE_BRUSH : BLACK_BRUSH);
        }
        any = true;
    }
    SelectObject(hdc, own);
    LineAcross(p, base, 1);
    DrawRowNames(p, rows);
    ConcentrationTitle(p, title, sizeof title, shortTitle, sizeof shortTitle);
    DrawXAxis(p, title, shortTitle);
    if (!any) DrawStudyNoData(p);
    DrawKey(p);
}

void PaintWellRanges(STUDYPAINT& p)
{
    const STUDYSNAPSHOT& s = *p.s;
    const STUDYWELL* wells = StudyWells(&s);
    char title[kReportTextSize], shortTitle[kReportTextSize], tail[kReportTextSize];
    StudyText(IDS_WELLS_TITLE, nullptr, 0, title, sizeof title);
    StudyText(IDS_WELLS_SHORT, nullptr, 0, shortTitle, sizeof shortTitle);
    StandardTail(p, tail, sizeof tail);
    int observed = 0, below = 0;
    for (int i = 0; i < RowCount(p); ++i) {
        observed += wells[i].observedKind == OBSERVED_VALUE;
        below += wells[i].observedKind == OBSERVED_BELOW;
    }
    char text[kReportTextSize];
    StudyText(IDS_WELLS_RANGE_KEY, nullptr, 0, text, sizeof text);
    AddKey(p, KEY_OPEN_BAR, 0, text);
    StudyText(IDS_WELLS_MEDIAN_KEY, nullptr, 0, text, sizeof text);
    AddKey(p, KEY_MEDIAN, 0, text);
    if (observed) {
        StudyText(IDS_WELLS_OBSERVED_KEY, nullptr, 0, text, sizeof text);
        AddKey(p, KEY_MARK, MARK_MEASURED_ON, text);
    }
    if (below) {
        StudyText(IDS_WELLS_BELOW_KEY, nullptr, 0, text, sizeof text);
        AddKey(p, KEY_MARK, MARK_BELOW_ON, text);
    }
    if (std::isfinite(s.standard)) AddKey(p, KEY_STROKE, 1, tail);
    LayOutKey(p);
    DrawStudyHeader(p, title, shortTitle, tail);
    ROWS rows;
    if (!LayOutRows(p, &rows) && !(DropKey(p), LayOutRows(p, &rows))) return;

    HDC hdc = p.r.hdc;
    HGDIOBJ own = SelectObject(hdc, p.r.pens[0]);
    double half = std::min(kRangeShare * rows.height / 2, kBarMostMm * p.r.mm / 2);
    double median = kMedianMm * p.r.mm / 2;
    char zero[kReportTextSize];
    StudyText(IDS_WELLS_ZERO, nullptr, 0, zero, sizeof zero);
    bool any = false;
    for (int i = 0; i < rows.count; ++i) {
        const STUDYWELL& w = wells[i];
        double y = RowMiddle(rows, i);
        if (std::isfinite(w.p05) && std::isfinite(w.p95) && w.p95 > 0) {
            Bar(hdc, ColumnOf(p, w.p05), ColumnOf(p, w.p95), y, half, WHITE_BRUSH);
            any = true;
        } else if (w.p95 == 0 && rows.every == 1) {
            // Nothing to draw on a log axis: said in words.
            SelectObject(hdc, p.r.well.font);
            SetTextAlign(hdc, TA_LEFT | TA_BASELINE);
            TextAt(hdc, p.r.plot.left + kLabelGapMm * p.r.mm,
                   y + (p.r.well.ascent - p.r.well.descent) / 2, zero);
            any = true;
        }
        if (std::isfinite(w.p50) && w.p50 > 0) {
            double x = ColumnOf(p, w.p50);
            double tall = std::max(1.6 * half, half + 0.3 * p.r.mm);
            Bar(hdc, x - median, x + median, y, tall, BLACK_BRUSH);
        }
    }
    LineAcross(p, s.standard, 1);
    // The observations on top.
    for (int i = 0; i < rows.count; ++i) {
        const STUDYWELL& w = wells[i];
        if (w.observedKind == OBSERVED_NONE || !(w.observed > 0)) continue;
        int mark = w.observedKind == OBSERVED_BELOW ? MARK_BELOW_ON : MARK_MEASURED_ON;
        DrawMarkerD(hdc, mark, ColumnOf(p, w.observed), RowMiddle(rows, i), p.r.markerRadius);
    }
    SelectObject(hdc, own);
    DrawRowNames(p, rows);
    ConcentrationTitle(p, title, sizeof title, shortTitle, sizeof shortTitle);
    DrawXAxis(p, title, shortTitle);
    if (!any) DrawStudyNoData(p);
    DrawKey(p);
}
