// The map of the probability that the concentration exceeds the standard:
// the plan view of the plume on both sides of its axis (the field is
// symmetric in y, so the map's side is mirrored), the lines where the
// probability is 0.05, 0.5 and 0.95 found on the map's grid, and each well
// at its true place named with its own probability, the names placed as the
// report style places the wells' names on the contours.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "graphs/study_paint.h"
#include "graphs/well_markers.h"
#include "platform/figures.h"
#include "shared/app_state.h"
#include "shared/ids.h"
#include "shared/text_fit.h"

namespace {

constexpr int kLevelPens[kMapLevels] = {PS_DOT, PS_SOLID, PS_DASH};
constexpr double kWellRoom = 0.04;  // of an axis's span kept between a well and its ends

// A probability as short as tells it: "0.42", "0.5", "0.003", "0.995", "0", "1".
void ProbabilityText(double v, char* buffer, int size)
{
    int decimals = 2;
    if (v > 0 && v < 0.01) decimals = 1 - int(std::floor(std::log10(v)));
    else if (v > 0.99 && v < 1) decimals = 1 - int(std::floor(std::log10(1 - v)));
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", std::clamp(decimals, 0, 12), v);
    if (std::strchr(text, '.')) {
        char* end = text + std::strlen(text);
        while (end[-1] == '0') *--end = '\0';
        if (end[-1] == '.') end[-1] = '\0';
    }
    std::snprintf(buffer, size, "%s", text);
}

// A well's name and its probability ("MW-1, p = 0.42"), as the wells'
// names are kept.
void WellLabel(const char* name, const char* value, char* buffer, int size)
{
    char pattern[64];
    if (LoadString(AppState.hInst, IDS_PROB_LABEL, pattern, sizeof pattern) <= 0) pattern[0] = '\0';
    const char* texts[] = {name, value};
    buffer[0] = '\0';
    const char* rest = pattern;
    for (const char* text : texts) {
        const char* mark = std::strstr(rest, "%s");
        if (!mark) break;
        std::strncat(buffer, rest, std::min(size_t(mark - rest), size - 1 - std::strlen(buffer)));
        std::strncat(buffer, text, size - 1 - std::strlen(buffer));
        rest = mark + 2;
    }
    std::strncat(buffer, rest, size - 1 - std::strlen(buffer));
}

void TakeIn(double v, double* lo, double* hi)
{
    *lo = std::min(*lo, v);
    *hi = std::max(*hi, v);
}

// The extents: the grid's, and the wells' with a little room round them; y
// alike on both sides.
void MapExtents(const STUDYPAINT& p, double* xMin, double* xMax, double* yMax)
{
    const STUDYMAP& m = p.s->map;
    *xMin = m.nx > 0 ? m.x[0] : 0, *xMax = m.nx > 0 ? m.x[m.nx - 1] : 1;
    *yMax = 0;
    for (int j = 0; j < p.lines.rows; ++j) *yMax = std::max(*yMax, std::fabs(p.lines.y[j]));
    double dx = kWellRoom * (*xMax - *xMin), dy = kWellRoom * 2 * *yMax;
    const STUDYWELL* wells = StudyWells(p.s);
    for (int i = 0; i < p.s->wellCount; ++i) {
        TakeIn(wells[i].x - dx, xMin, xMax);
        TakeIn(wells[i].x + dx, xMin, xMax);
        *yMax = std::max(*yMax, std::fabs(wells[i].y) + dy);
    }
    if (*xMax <= *xMin) *xMax = *xMin + 1;
    if (*yMax <= 0) *yMax = 1;
}

// The most ticks, at most 8, whose labels stand apart on an axis this high.
void ChooseYTicks(STUDYPAINT& p, double yMax, double height)
{
    double room = StudyLineHeight(p.r.axis) + 0.5 * kLabelGapMm * p.r.mm;
    for (int most = kReportMaxTicks; most >= kReportMinTicks; --most) {
        ChooseReportTicks(-yMax, yMax, most, &p.r.ty);
        if (height / std::max(p.r.ty.count - 1, 1) >= room) return;
    }
}

// The plot and the ticks of both axes; 0 when the figure has no room.
int LayOutMap(STUDYPAINT& p)
{
    REPORTPAINT& r = p.r;
    double edge = kEdgeMm * r.mm, gap = kLabelGapMm * r.mm, tick = kTickMm * r.mm;
    double xMin, xMax, yMax;
    MapExtents(p, &xMin, &xMax, &yMax);
    double top = StudyHeaderBottom(p) + 2.0 * r.mm + StudyLineHeight(r.axis) / 2;
    double bottom = PlotBottomLimit(p);
    SelectObject(r.hdc, r.axis.font);
    ChooseYTicks(p, yMax, bottom - top);
    double leftmost =
        edge + StudyLineHeight(r.axis) + kTitleGapMm * r.mm + WidestTickLabel(p, r.ty) + gap + tick;
    double left = leftmost, right = r.W - edge;
    for (int fit = 0; fit < 3; ++fit) {
        ChooseLinearXTicks(p, xMin, xMax, right - left);
        left = std::max(leftmost, edge + TickLabelWidth(p, r.tx, 0) / 2);
        right = r.W - edge - TickLabelWidth(p, r.tx, r.tx.count - 1) / 2;
    }
    r.plot = {left, top, right, bottom};
    return right - left >= kMinPlotMm * r.mm && bottom - top >= kMinPlotMm * r.mm;
}

// The vertical axis's ticks, labels and title reading upward.
void DrawYAxis(const STUDYPAINT& p)
{
    const REPORTPAINT& r = p.r;
    HDC hdc = r.hdc;
    double tick = kTickMm * r.mm, gap = kLabelGapMm * r.mm, edge = kEdgeMm * r.mm;
    SelectObject(hdc, r.axis.font);
    SetTextAlign(hdc, TA_RIGHT | TA_BASELINE);
    double centre = (r.axis.ascent - r.axis.descent) / 2;
    char text[64];
    for (int i = 0; i < r.ty.count; ++i) {
        double y = DeviceY(r, ReportTickValue(r.ty, i));
        const POINTD mark[2] = {{r.plot.left - tick, y}, {r.plot.left, y}};
        PolylineD(hdc, mark, 2);
        ReportTickLabel(r.ty, i, text, sizeof text);
        TextAt(hdc, r.plot.left - tick - gap, y + centre, text);
    }
    char title[kReportTextSize], shortTitle[kReportTextSize], fitted[kReportTextSize];
    ReportAxisTitle(2, 1, 0, r.ty, title, sizeof title);
    ReportAxisTitle(2, 1, 1, r.ty, shortTitle, sizeof shortTitle);
    SelectObject(hdc, r.axisUp.font);
    double low = std::max(StudyHeaderBottom(p) + 2.0 * r.mm, r.plot.top - StudyLineHeight(r.axis));
    double high = std::min(r.H - edge, r.plot.bottom + StudyLineHeight(r.axis));
    FitText(hdc, TextWidth(hdc, title) <= high - low ? title : shortTitle, high - low, fitted,
            sizeof fitted);
    double half = TextWidth(hdc, fitted) / 2;
    double y = std::clamp((r.plot.top + r.plot.bottom) / 2, low + half, high - half);
    SetTextAlign(hdc, TA_CENTER | TA_BASELINE);
    TextAt(hdc, edge + r.axis.ascent, y, fitted);
}

// The lines of each level, drawn; a thinned copy of their points goes to
// the report style's curves, which the wells' names keep clear of.
void DrawLevels(STUDYPAINT& p)
{
    REPORTPAINT& r = p.r;
    const STUDYMAP& m = p.s->map;
    r.pointCount = r.runCount = 0;
    for (int level = 0; level < kMapLevels; ++level) {
        int lines = MapLevelLines(m, MapLevels[level], &p.lines);
        HGDIOBJ own = SelectObject(r.hdc, r.pens[kLevelPens[level]]);
        for (int k = 0; k < lines; ++k) {
            POINTD* points = p.lines.points + p.lines.starts[k];
            int count = p.lines.counts[k];
            for (int i = 0; i < count; ++i)
                points[i] = {DeviceX(r, points[i].x), DeviceY(r, points[i].y)};
            if (count >= 2) PolylineD(r.hdc, points, count);
            int every = std::max(1, count / 60), start = r.pointCount;
            for (int i = 0; i < count && r.pointCount < kReportPoints; i += every)
                r.points[r.pointCount++] = points[i];
            if (count > 0 && (count - 1) % every != 0 && r.pointCount < kReportPoints)
                r.points[r.pointCount++] = points[count - 1];
            if (r.pointCount > start && r.runCount < kReportRuns)
                r.runs[r.runCount++] = {start, r.pointCount - start, kLevelPens[level]};
        }
        SelectObject(r.hdc, own);
    }
}

}  // namespace

const double MapLevels[kMapLevels] = {0.05, 0.5, 0.95};

void MirrorStudyMap(const STUDYMAP& m, MAPLINES* lines)
{
    lines->rows = 0;
    int ny = std::clamp(m.ny, 0, kMapPoints), nx = std::clamp(m.nx, 0, kMapPoints);
    auto addRow = [&](double y, int j) {
        lines->y[lines->rows] = y;
        std::memcpy(lines->p + lines->rows * kMapPoints, m.p + j * kMapPoints,
                    sizeof(double) * size_t(nx));
        ++lines->rows;
    };
    if (ny > 0 && m.y[0] >= 0)
        for (int j = ny - 1; j >= (m.y[0] == 0 ? 1 : 0); --j) addRow(-m.y[j], j);
    for (int j = 0; j < ny; ++j) addRow(m.y[j], j);
}

int MapLevelLines(const STUDYMAP& m, double level, MAPLINES* lines)
{
    CONTOURGRID grid{std::clamp(m.nx, 0, kMapPoints), lines->rows, kMapPoints, m.x, lines->y, lines->p};
    return ContourLines(grid, level, &lines->work, lines->points, kMapLinePoints, lines->starts,
                        lines->counts, kMapLines);
}

void PaintProbabilityMap(STUDYPAINT& p)
{
    char title[kReportTextSize], shortTitle[kReportTextSize], tail[kReportTextSize];
    StudyText(IDS_PROB_TITLE, nullptr, 0, title, sizeof title);
    StudyText(IDS_PROB_SHORT, nullptr, 0, shortTitle, sizeof shortTitle);
    StandardTail(p, tail, sizeof tail);
    char text[kReportTextSize], value[32];
    for (int level = 0; level < kMapLevels; ++level) {
        ProbabilityText(MapLevels[level], value, sizeof value);
        const char* texts[] = {value};
        StudyText(IDS_PROB_LEVEL, texts, 1, text, sizeof text);
        AddKey(p, KEY_STROKE, kLevelPens[level], text);
    }
    int wellCount = std::clamp(p.s->wellCount, 0, kStudyWells);
    if (wellCount > 0) {
        StudyText(IDS_PROB_WELL_KEY, nullptr, 0, text, sizeof text);
        AddKey(p, KEY_MARK, MARK_WELL, text);
    }
    LayOutKey(p);
    DrawStudyHeader(p, title, shortTitle, tail);
    MirrorStudyMap(p.s->map, &p.lines);
    if (!LayOutMap(p) && !(DropKey(p), LayOutMap(p))) return;

    DrawLevels(p);
    char along[kReportTextSize], alongShort[kReportTextSize];
    ReportAxisTitle(2, 0, 0, p.r.tx, along, sizeof along);
    ReportAxisTitle(2, 0, 1, p.r.tx, alongShort, sizeof alongShort);
    DrawXAxis(p, along, alongShort);
    DrawYAxis(p);
    if (p.s->map.nx < 2 || p.lines.rows < 2) DrawStudyNoData(p);

    // The wells, each named with its probability, as the report style names
    // wells on the contours.
    HGLOBAL block = wellCount > 0
                        ? GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(RECEPTOR) * wellCount)
                        : nullptr;
    auto* named = block ? static_cast<RECEPTOR*>(GlobalLock(block)) : nullptr;
    if (named) {
        const STUDYWELL* wells = StudyWells(p.s);
        for (int i = 0; i < wellCount; ++i) {
            named[i].x = wells[i].x;
            named[i].y = wells[i].y;
            char name[kStudyNameSize + 16];
            StudyWellName(wells[i].name, i, name, sizeof name);
            if (std::isfinite(wells[i].pExceed)) {
                ProbabilityText(wells[i].pExceed, value, sizeof value);
                WellLabel(name, value, named[i].name, sizeof named[i].name);
            } else {
                CopyText(named[i].name, sizeof named[i].name, name);
            }
        }
        p.in.wells = named;
        p.in.wellCount = wellCount;
        PlaceNames(p.r);
        DrawReportWells(p.r);
        p.in.wells = nullptr;
        p.in.wellCount = 0;
        GlobalUnlock(block);
    }
    if (block) GlobalFree(block);
    DrawKey(p);
}
