// The report style's marks: the curves where they exist (a contour not where
// its level is not reached, the plan view on both sides of the axis, a log
// axis's curves where they are above 0), the wells at their true places with
// their names beside them, clear of every marker and of each other, and the
// legend where it covers nothing.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "graphs/report_paint.h"
#include "graphs/well_markers.h"
#include "platform/figures.h"

namespace {

// A legend row's stroke of the pen: two periods of every dash pattern (24
// pixels each) but the last gap, so that each ends on a dash.
constexpr double kSamplePixels = 42;
constexpr double kLegendPadMm = 1.5;  // inside the legend's frame, and its gap to the plot's
constexpr double kLegendRowGapMm = 0.8;
constexpr double kLegendClearMm = 0.8;  // the legend keeps this far from every mark
constexpr double kNameGapMm = 0.6;      // between a marker and its name
constexpr double kNameClearMm = 0.3;    // a name keeps this far from markers and names

int CurveCount(const REPORTPAINT& r) { return r.kind == 0 ? 1 : std::clamp(r.in->C, 0, kReportCurves); }

// Whether a value of a curve is drawn: a contour where its level is reached
// (0 stands for not), a log axis's value above 0, any other that is finite.
bool Exists(const REPORTPAINT& r, double v)
{
    if (!std::isfinite(v)) return false;
    if (r.kind == 2 || r.log) return v > 0;
    return true;
}

// The markers of well i, up to two, with their centres: on the X transect the
// measurement and the model's value at the well, on the contours the well.
int WellMarks(const REPORTPAINT& r, int i, int marks[2], POINTD at[2])
{
    const RECEPTOR& well = r.in->wells[i];
    if (r.kind == 2) {
        marks[0] = MARK_WELL;
        at[0] = {DeviceX(r, well.x), DeviceY(r, well.y)};
        return 1;
    }
    int n = 0;
    int mark = MeasurementMark(well);
    if (mark >= 0 && (!r.log || well.observed > 0)) {
        marks[n] = mark;
        at[n++] = {DeviceX(r, well.x), DeviceY(r, well.observed)};
    }
    if (well.bModelled && (!r.log || well.modelled > 0)) {
        marks[n] = MARK_MODELLED;
        at[n++] = {DeviceX(r, well.x), DeviceY(r, well.modelled)};
    }
    return n;
}

BOXD MarkBox(const REPORTPAINT& r, POINTD at)
{
    double d = r.markerRadius + 1;
    return {at.x - d, at.y - d, at.x + d, at.y + d};
}

// Whether the box is clear of every marker, of the names placed, and, when
// `curves`, of the curves and of the lines from measurements to the model.
bool Clear(const REPORTPAINT& r, const BOXD& box, bool curves)
{
    for (int i = 0; i < r.in->wellCount; ++i) {
        int marks[2];
        POINTD at[2];
        int n = WellMarks(r, i, marks, at);
        for (int m = 0; m < n; ++m)
            if (BoxesMeet(box, MarkBox(r, at[m]))) return false;
        if (curves && n == 2 && LineMeetsBox(at[0], at[1], box)) return false;
    }
    for (int k = 0; k < r.nameCount; ++k)
        if (BoxesMeet(box, r.names[k].box)) return false;
    if (!curves) return true;
    for (int k = 0; k < r.runCount; ++k) {
        const CURVERUN& run = r.runs[k];
        for (int p = 1; p < run.count; ++p)
            if (LineMeetsBox(r.points[run.start + p - 1], r.points[run.start + p], box)) return false;
        if (run.count == 1 && LineMeetsBox(r.points[run.start], r.points[run.start], box)) return false;
    }
    return true;
}

}  // namespace

void MapCurves(REPORTPAINT& r)
{
    r.pointCount = r.runCount = 0;
    const GRAPHINPUT& in = *r.in;
    int rows = std::clamp(in.rows, 0, kGraphRows - 1);
    int sides = r.kind == 2 ? 2 : 1;
    for (int c = 0; c < CurveCount(r); ++c) {
        const float* Y = in.table + (c + 1) * kGraphRows;
        for (int side = 0; side < sides; ++side) {
            double sign = side == 0 ? 1.0 : -1.0;
            int row = 0;
            while (row < rows) {
                while (row < rows && !Exists(r, Y[row])) ++row;
                int start = r.pointCount;
                for (; row < rows && Exists(r, Y[row]) && r.pointCount < kReportPoints; ++row)
                    r.points[r.pointCount++] = {DeviceX(r, in.table[row]), DeviceY(r, sign * Y[row])};
                if (r.pointCount > start && r.runCount < kReportRuns)
                    r.runs[r.runCount++] = {start, r.pointCount - start, c};
            }
        }
    }
}

void PlaceNames(REPORTPAINT& r)
{
    r.nameCount = 0;
    HDC hdc = r.hdc;
    SelectObject(hdc, r.well.font);
    BOXD area = Grown(r.plot, -0.5 * r.mm);
    double h = r.well.ascent + r.well.descent, d = r.markerRadius + 1 + kNameGapMm * r.mm;
    for (int i = 0; i < r.in->wellCount && r.nameCount < kReportNamedWells; ++i) {
        int marks[2];
        POINTD at[2];
        if (WellMarks(r, i, marks, at) == 0) continue;
        char name[2 * kReceptorNameSize];
        const char* own = r.in->wells[i].name;
        if (CopyUtf8(own, int(strnlen(own, kReceptorNameSize - 1)), name, sizeof name) == 0) continue;
        double w = TextWidth(hdc, name);
        // Right, left, above, below, then the corners; the measurement's
        // marker, else the model's.
        double x = at[0].x, y = at[0].y;
        const BOXD candidates[8] = {
            {x + d, y - h / 2, x + d + w, y + h / 2},
            {x - d - w, y - h / 2, x - d, y + h / 2},
            {x - w / 2, y - d - h, x + w / 2, y - d},
            {x - w / 2, y + d, x + w / 2, y + d + h},
            {x + d, y - h, x + d + w, y},
            {x - d - w, y - h, x - d, y},
            {x + d, y, x + d + w, y + h},
            {x - d - w, y, x - d, y + h},
        };
        const BOXD* chosen = nullptr;
        for (int pass = 0; pass < 2 && !chosen; ++pass)
            for (const BOXD& box : candidates)
                if (BoxInside(box, area) && Clear(r, Grown(box, kNameClearMm * r.mm), pass == 0)) {
                    chosen = &box;
                    break;
                }
        if (!chosen) continue;
        r.names[r.nameCount++] = {*chosen, chosen->left, chosen->top + r.well.ascent, i};
    }
}

void MeasureLegend(REPORTPAINT& r)
{
    r.legendRows = 0;
    for (int c = 0; c < CurveCount(r) && r.legendRows < kLegendRows; ++c) {
        if (ReportCurveName(r.kind, c, r.in->facts, r.legendText[r.legendRows], kReportTextSize) <= 0)
            continue;
        r.legendMark[r.legendRows++] = -1 - c;
    }
    UINT marks = MarkKindsOf(r.kind, r.in->wells, r.in->wellCount);
    for (int mark = 0; mark < MARK_KINDS && r.legendRows < kLegendRows; ++mark) {
        if (!(marks & (1u << mark))) continue;
        char text[64];
        int length = MarkText(mark, text, sizeof text);
        CopyUtf8(text, length, r.legendText[r.legendRows], kReportTextSize);
        r.legendMark[r.legendRows++] = mark;
    }
    SelectObject(r.hdc, r.legend.font);
    double widest = 0;
    for (int i = 0; i < r.legendRows; ++i) widest = std::max(widest, TextWidth(r.hdc, r.legendText[i]));
    double pad = kLegendPadMm * r.mm, row = r.legend.ascent + r.legend.descent + kLegendRowGapMm * r.mm;
    r.legendWidth = pad + kSamplePixels + pad + widest + pad;
    r.legendHeight = 2 * pad + r.legendRows * row - kLegendRowGapMm * r.mm;
}

int PlaceLegendInside(REPORTPAINT& r)
{
    if (r.legendRows == 0) return 0;
    BOXD area = Grown(r.plot, -kLegendPadMm * r.mm);
    double w = r.legendWidth, h = r.legendHeight;
    double midX = (area.left + area.right - w) / 2, midY = (area.top + area.bottom - h) / 2;
    const double corners[8][2] = {
        {area.right - w, area.top},   {area.left, area.top}, {area.right - w, area.bottom - h},
        {area.left, area.bottom - h}, {midX, area.top},      {midX, area.bottom - h},
        {area.right - w, midY},       {area.left, midY}};
    for (const auto& c : corners) {
        BOXD box{c[0], c[1], c[0] + w, c[1] + h};
        if (!BoxInside(box, area)) continue;
        if (!Clear(r, Grown(box, kLegendClearMm * r.mm), true)) continue;
        r.legendBox = box;
        return 1;
    }
    return 0;
}

void DrawReportCurves(const REPORTPAINT& r)
{
    HGDIOBJ own = SelectObject(r.hdc, r.pens[0]);
    for (int k = 0; k < r.runCount; ++k) {
        const CURVERUN& run = r.runs[k];
        if (run.count < 2) continue;
        SelectObject(r.hdc, r.pens[std::clamp(run.curve, 0, kReportCurves - 1)]);
        PolylineD(r.hdc, r.points + run.start, run.count);
    }
    SelectObject(r.hdc, own);
}

void DrawReportWells(const REPORTPAINT& r)
{
    HDC hdc = r.hdc;
    if (r.in->wellCount <= 0) return;
    // The lines from measurements to the model, the model's crosses, then
    // the measurements on top; on the contours the wells' squares.
    HGDIOBJ own = SelectObject(hdc, r.pens[2]);
    int marks[2];
    POINTD at[2];
    for (int i = 0; i < r.in->wellCount; ++i)
        if (WellMarks(r, i, marks, at) == 2) PolylineD(hdc, at, 2);
    SelectObject(hdc, r.pens[0]);
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < r.in->wellCount; ++i) {
            int n = WellMarks(r, i, marks, at);
            for (int m = 0; m < n; ++m)
                if ((marks[m] == MARK_MODELLED) == (pass == 0))
                    DrawMarkerD(hdc, marks[m], at[m].x, at[m].y, r.markerRadius);
        }
    SelectObject(hdc, own);

    SelectObject(hdc, r.well.font);
    SetTextAlign(hdc, TA_LEFT | TA_BASELINE);
    for (int k = 0; k < r.nameCount; ++k) {
        const char* own = r.in->wells[r.names[k].well].name;
        char name[2 * kReceptorNameSize];
        CopyUtf8(own, int(strnlen(own, kReceptorNameSize - 1)), name, sizeof name);
        TextAt(hdc, r.names[k].x, r.names[k].baseline, name);
    }
}

void DrawLegendBox(const REPORTPAINT& r)
{
    HDC hdc = r.hdc;
    const BOXD& b = r.legendBox;
    HGDIOBJ ownBrush = SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    const POINTD frame[4] = {
        {b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}};
    PolygonD(hdc, frame, 4);
    SelectObject(hdc, ownBrush);
    SelectObject(hdc, r.legend.font);
    SetTextAlign(hdc, TA_LEFT | TA_BASELINE);
    double pad = kLegendPadMm * r.mm, sample = kSamplePixels;
    double row = r.legend.ascent + r.legend.descent + kLegendRowGapMm * r.mm;
    HGDIOBJ ownPen = SelectObject(hdc, r.pens[0]);
    for (int i = 0; i < r.legendRows; ++i) {
        double top = b.top + pad + i * row;
        double y = top + (r.legend.ascent + r.legend.descent) / 2;
        if (r.legendMark[i] < 0) {
            SelectObject(hdc, r.pens[std::clamp(-1 - r.legendMark[i], 0, kReportCurves - 1)]);
            const POINTD stroke[2] = {{b.left + pad, y}, {b.left + pad + sample, y}};
            PolylineD(hdc, stroke, 2);
        } else {
            SelectObject(hdc, r.pens[0]);
            DrawMarkerD(hdc, r.legendMark[i], b.left + pad + sample / 2, y, r.markerRadius);
        }
        TextAt(hdc, b.left + pad + sample + pad, top + r.legend.ascent, r.legendText[i]);
    }
    SelectObject(hdc, ownPen);
}
