// Drawing of one graph: the plot area with its two axes, ticks, tick labels,
// zero lines and axis labels, the curves in five pen styles, and the graph and
// run titles above; with Show Wells on, the wells' markers; with Show Legend
// on, the legend of the curves and markers.  Logical units are device pixels
// with y growing upward and the origin at the bottom-left corner of the plot
// area.  That is the classic style; PaintGraph gathers what both styles draw
// and hands the report style to report_paint.cpp.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "graphs/axis_scaling.h"
#include "graphs/graph_data.h"
#include "graphs/graph_fonts.h"
#include "graphs/graph_legend.h"
#include "graphs/label_format.h"
#include "graphs/report_paint.h"
#include "graphs/well_markers.h"
#include "shared/app_state.h"
#include "shared/ids.h"

namespace {

constexpr int kCurvePens = 5;
constexpr int kMaxColumns = 5;

// The state of one paint. The short names are the layout's own:
//   W, H      the client area's width and height, in device pixels
//   pxX, pxY  device pixels per millimetre across and down
//   hA eA cA  the axis font's height, external leading and average character
//             width (tmHeight, tmExternalLeading, tmAveCharWidth)
//   hT eT cT  the same of the title font, and mT its widest character
//   L R T B   the margins left, right, top and bottom around the plot area
//   PW, PH    the plot area's width and height (W - L - R, H - T - B), kept
//             as doubles: a narrow window gives zero or less
//   rows, C   the rows in use and the number of curve columns of the table
struct GRAPHPAINT {
    HDC hdc;
    int W, H;            // client area
    double pxX, pxY;     // device pixels per millimetre
    int hA, eA, cA;      // axis font: height, external leading, average width
    int hT, eT, cT, mT;  // title font: the same and the widest character
    HFONT axisFont, titleFont;
    HGDIOBJ ownFont;
    HPEN pens[kCurvePens];
    int L, R, T, B;  // margins
    double PW, PH;   // plot area
    int rows, C;     // rows in use and curve columns of the table
    const float* table;
    const RECEPTOR* wells;  // the wells shown, null for none
    int wellCount;
};

// Truncation toward zero of a coordinate into the 16-bit range of the
// drawing calls; a value outside it sticks at its end.
int Tr(double x)
{
    if (std::isnan(x)) return 0;
    if (x <= -32768.0) return -32768;
    if (x >= 32767.0) return 32767;
    return static_cast<int>(x);
}

double PixelsPerMillimetre(HDC hdc, int resIndex, int sizeIndex)
{
    int size = GetDeviceCaps(hdc, sizeIndex);
    // Integer division on purpose: the density is whole pixels per
    // millimetre, and every tick length and position follows from it.
    return size > 0 ? static_cast<double>(GetDeviceCaps(hdc, resIndex) / size) : 1.0;
}

void MakeFontsAndPens(GRAPHPAINT& p)
{
    TEXTMETRIC tm{};
    p.axisFont = CreateFontIndirect(&GraphFonts.axisFont);
    p.ownFont = SelectObject(p.hdc, p.axisFont);
    GetTextMetrics(p.hdc, &tm);
    p.hA = tm.tmHeight;
    p.eA = tm.tmExternalLeading;
    p.cA = tm.tmAveCharWidth;

    tm = TEXTMETRIC{};
    p.titleFont = CreateFontIndirect(&GraphFonts.titleFont);
    SelectObject(p.hdc, p.titleFont);
    GetTextMetrics(p.hdc, &tm);
    p.hT = tm.tmHeight;
    p.eT = tm.tmExternalLeading;
    p.cT = tm.tmAveCharWidth;
    p.mT = tm.tmMaxCharWidth;
    SelectObject(p.hdc, p.ownFont);

    for (int i = 0; i < kCurvePens; ++i) {
        LOGPEN pen{};
        pen.lopnStyle = static_cast<UINT>(PS_SOLID + i);
        p.pens[i] = CreatePenIndirect(&pen);
    }
}

void DeleteFontsAndPens(GRAPHPAINT& p)
{
    SelectObject(p.hdc, p.ownFont);
    DeleteObject(p.axisFont);
    DeleteObject(p.titleFont);
    for (HPEN pen : p.pens) DeleteObject(pen);
}

void Line(HDC hdc, int x0, int y0, int x1, int y1)
{
    MoveTo(hdc, x0, y0);
    LineTo(hdc, x1, y1);
}

// Writes the label of tick value v in exactly w characters; a value that does
// not fit its width leaves the tick unlabelled (w blanks).
void TickLabel(HDC hdc, int x, int y, double v, const AxisScale& scale)
{
    char* text = AppState.szMessage;
    const int room = static_cast<int>(sizeof AppState.szMessage) - 2;
    int w = std::clamp<int>(scale.w, 0, room);
    if (!FormatAxisLabel(text, v, static_cast<int16_t>(w), scale.format)) {
        std::memset(text, ' ', w);
        text[w] = '\0';
    }
    int length = static_cast<int>(strnlen(text, w));
    if (length < w) std::memset(text + length, ' ', w - length);
    TextOut(hdc, x, y, text, w);
}

double TickValue(int j, const AxisScale& s) { return j * s.len / s.n - s.off; }

void DrawXAxis(const GRAPHPAINT& p, const AxisScale& sx, const char* label)
{
    HDC hdc = p.hdc;
    Line(hdc, 0, 0, Tr(p.PW), 0);
    for (int j = 0; j <= sx.m; ++j) {
        int x = Tr(j * p.PW / sx.m);
        Line(hdc, x, 0, x, Tr(p.pxX));
    }
    for (int j = 0; j <= sx.n; ++j) {
        int x = Tr(j * p.PW / sx.n);
        Line(hdc, x, 0, x, 2 * Tr(p.pxX));
        SetTextAlign(hdc, TA_CENTER | TA_BOTTOM);
        TickLabel(hdc, x - p.cA, p.hA + 2 * p.eA - p.B, TickValue(j, sx), sx);
    }
    double z = sx.off * p.PW / sx.len;
    if (sx.off > 0 && z < p.PW) Line(hdc, Tr(z), 0, Tr(z), Tr(p.PH));
    SetTextAlign(hdc, TA_CENTER | TA_BOTTOM);
    TextOut(hdc, Tr(p.PW / 2) - 2 * p.cA, p.eA + 1 - p.B, label, static_cast<int>(std::strlen(label)));
}

void DrawYAxis(const GRAPHPAINT& p, const AxisScale& sy, const char* label)
{
    HDC hdc = p.hdc;
    Line(hdc, 0, 0, 0, Tr(p.PH));
    for (int j = 0; j <= sy.m; ++j) {
        int y = Tr(j * p.PH / sy.m);
        Line(hdc, 0, y, Tr(p.pxY), y);
    }
    for (int j = 0; j <= sy.n; ++j) {
        int y = Tr(j * p.PH / sy.n);
        Line(hdc, 0, y, Tr(2 * p.pxY), y);
        SetTextAlign(hdc, TA_LEFT | TA_BASELINE);
        TickLabel(hdc, p.cA / 2 - p.L, y, TickValue(j, sy), sy);
    }
    double z = sy.off * p.PH / sy.len;
    if (sy.off > 0 && z < p.PH) Line(hdc, 0, Tr(z), Tr(p.PW), Tr(z));
    SetTextAlign(hdc, TA_LEFT | TA_BOTTOM);
    TextOut(hdc, p.cA, Tr(p.PH) + p.eA + 1, label, static_cast<int>(std::strlen(label)));
}

void DrawCurves(const GRAPHPAINT& p, const AxisScale& sx, const AxisScale& sy)
{
    POINT points[kGraphRows];
    int rows = std::clamp(p.rows, 0, kGraphRows);
    const float* X = p.table;
    HGDIOBJ ownPen = nullptr;
    for (int c = 0; c < p.C; ++c) {
        const float* Y = p.table + (c + 1) * kGraphRows;
        for (int r = 0; r < rows; ++r) {
            points[r].x = Tr((static_cast<double>(X[r]) + sx.off) * p.PW / sx.len);
            points[r].y = Tr((static_cast<double>(Y[r]) + sy.off) * p.PH / sy.len);
        }
        HGDIOBJ previous = SelectObject(p.hdc, p.pens[c < kCurvePens ? c : 0]);
        if (c == 0) ownPen = previous;
        if (rows > 0) Polyline(p.hdc, points, rows);
    }
    if (ownPen) SelectObject(p.hdc, ownPen);
}

// The place of a value on a scaled axis of the given plot size.
int Place(double v, const AxisScale& s, double size) { return Tr((v + s.off) * size / s.len); }

// Widens [*min, *max] to take v in.
void TakeIn(double v, double* min, double* max)
{
    *min = std::min(*min, v);
    *max = std::max(*max, v);
}

// The data extents widened by the values the wells are drawn at: on the X
// transect each measurement (or limit) and model value at its x, on the
// contour graph each well at (x, |y|).
void TakeInWells(const GRAPHPAINT& p, int k, double* xMin, double* xMax, double* yMin, double* yMax)
{
    for (int i = 0; i < p.wellCount; ++i) {
        const RECEPTOR& well = p.wells[i];
        if (k == 2) {
            TakeIn(well.x, xMin, xMax);
            TakeIn(std::fabs(well.y), yMin, yMax);
            continue;
        }
        if (MeasurementMark(well) >= 0) {
            TakeIn(well.x, xMin, xMax);
            TakeIn(well.observed, yMin, yMax);
        }
        if (well.bModelled) {
            TakeIn(well.x, xMin, xMax);
            TakeIn(well.modelled, yMin, yMax);
        }
    }
}

// The wells on the X transect: a dotted line from each measurement to the
// model's value at the well, the model's cross, then the measurement's marker
// on top.  On the contour graph: each well's square at (x, |y|) and its name.
void DrawWells(const GRAPHPAINT& p, int k, const AxisScale& sx, const AxisScale& sy)
{
    HDC hdc = p.hdc;
    int r = MarkerRadius(p.cA);
    HGDIOBJ ownPen = SelectObject(hdc, p.pens[0]);
    if (k == 2) {
        for (int i = 0; i < p.wellCount; ++i) {
            const RECEPTOR& well = p.wells[i];
            int x = Place(well.x, sx, p.PW), y = Place(std::fabs(well.y), sy, p.PH);
            DrawMarker(hdc, MARK_WELL, x, y, r);
            int length = static_cast<int>(strnlen(well.name, kReceptorNameSize - 1));
            if (length <= 0) continue;
            // A name that would run past the window's right edge goes to the
            // marker's left.
            int width = LOWORD(GetTextExtent(hdc, well.name, length));
            bool left = x + r + 2 + width > p.W - p.L;
            SetTextAlign(hdc, (left ? TA_RIGHT : TA_LEFT) | TA_BOTTOM);
            TextOut(hdc, left ? x - r - 2 : x + r + 2, y + 1, well.name, length);
        }
        SelectObject(hdc, ownPen);
        return;
    }
    for (int i = 0; i < p.wellCount; ++i) {
        const RECEPTOR& well = p.wells[i];
        if (!well.bModelled || MeasurementMark(well) < 0) continue;
        int x = Place(well.x, sx, p.PW);
        SelectObject(hdc, p.pens[2]);
        Line(hdc, x, Place(well.observed, sy, p.PH), x, Place(well.modelled, sy, p.PH));
    }
    SelectObject(hdc, p.pens[0]);
    for (int i = 0; i < p.wellCount; ++i) {
        const RECEPTOR& well = p.wells[i];
        int x = Place(well.x, sx, p.PW);
        if (well.bModelled) DrawMarker(hdc, MARK_MODELLED, x, Place(well.modelled, sy, p.PH), r);
    }
    for (int i = 0; i < p.wellCount; ++i) {
        const RECEPTOR& well = p.wells[i];
        int mark = MeasurementMark(well);
        if (mark >= 0)
            DrawMarker(hdc, mark, Place(well.x, sx, p.PW), Place(well.observed, sy, p.PH), r);
    }
    SelectObject(hdc, ownPen);
}

// "NO DATA" in the middle of the plot area of a table without rows.
void DrawNoData(const GRAPHPAINT& p)
{
    char text[32];
    int length = LoadString(AppState.hInst, MSG_NO_DATA, text, sizeof text);
    if (length <= 0) return;
    SetTextAlign(p.hdc, TA_CENTER | TA_TOP);
    TextOut(p.hdc, Tr(p.PW) / 2, Tr(p.PH) / 2, text, length);
}

void DrawTitles(const GRAPHPAINT& p, const char* graphTitle, const char* runTitle)
{
    HDC hdc = p.hdc;
    SelectObject(hdc, p.titleFont);
    int yT = Tr(p.PH) + p.T - (p.hT + p.eT);
    int yR = Tr(p.PH) + p.T - 2 * (p.hT + p.eT);

    int length = static_cast<int>(std::strlen(graphTitle));
    int width = LOWORD(GetTextExtent(hdc, graphTitle, length));
    int x;
    if (width + 3 * p.mT < p.W) {
        SetTextAlign(hdc, TA_CENTER | TA_BOTTOM);
        x = (p.W - p.L) / 2 - 2 * p.cT;
    } else {
        SetTextAlign(hdc, TA_LEFT | TA_BOTTOM);
        x = p.mT / 2 - p.L;
    }
    TextOut(hdc, x, yT, graphTitle, length);

    SetTextAlign(hdc, TA_LEFT | TA_BOTTOM);
    TextOut(hdc, p.mT / 2 - p.L, yR, runTitle,
            static_cast<int>(strnlen(runTitle, kGraphTitleSize - 1)));
}

}  // namespace

namespace {

// The classic style: the Parts' paint, pixel for pixel.
void PaintClassic(HWND hwnd, HDC hdc, const GRAPHINPUT& in)
{
    int k = in.kind;
    GRAPHPAINT p{};
    p.hdc = hdc;

    // The device in anisotropic mapping, the client size, fonts and pens.
    SetMapMode(hdc, MM_ANISOTROPIC);
    p.pxX = PixelsPerMillimetre(hdc, HORZRES, HORZSIZE);
    p.pxY = PixelsPerMillimetre(hdc, VERTRES, VERTSIZE);
    RECT rc;
    GetClientRect(hwnd, &rc);
    p.W = rc.right;
    p.H = rc.bottom;
    MakeFontsAndPens(p);
    const char* graphTitle = GraphText[k][GT_TITLE];
    const char* xLabel = GraphText[k][GT_XLABEL];
    const char* yLabel = GraphText[k][GT_YLABEL];

    // The label format of each axis from the extents of its data.
    p.table = in.table;
    p.rows = in.rows;
    p.C = in.C;
    double xMin, xMax, yMin, yMax;
    AxisDataRange(p.table, 0, 0, p.rows, &xMin, &xMax);
    AxisDataRange(p.table, 1, std::max(p.C, 1), p.rows, &yMin, &yMax);
    if (in.wells) {
        p.wells = in.wells;
        p.wellCount = in.wellCount;
        TakeInWells(p, k, &xMin, &xMax, &yMin, &yMax);
    }
    int16_t wX, wY;
    LabelFormat fX, fY;
    ChooseLabelFormat(xMin, xMax, &wX, &fX);
    ChooseLabelFormat(yMin, yMax, &wY, &fY);

    // Margins, plot area and the mapping to logical units with y upward and
    // the origin at the plot area's bottom-left corner.
    p.L = (wY + 1) * p.cA;
    // Room for half the last X tick label: the integer division rounds half a
    // character down, as the drawing record expects.
    p.R = ((wX + 1) / 2) * p.cA + 2;
    p.T = 2 * p.hT + 3 * p.eT + p.hA + p.eA;
    p.B = 2 * p.hA + 3 * p.eA + 1;
    p.PW = static_cast<double>(p.W - (p.L + p.R));
    p.PH = static_cast<double>(p.H - (p.T + p.B));
    SetWindowExt(hdc, p.W, p.H);
    SetViewportExt(hdc, p.W, -p.H);
    SetViewportOrg(hdc, p.L, Tr(p.PH) + p.T);

    // A window too low for the plot shows the titles only.
    int bkBefore = -1;
    if (p.H >= 5 * (p.hA + p.eA) + 2 * (p.hT + p.eT) + 2) {
        // The scale of each axis: ticks, label width, offset and length.
        AxisScale sx = ScaleAxis(AXIS_X, xMin, xMax, p.PW, wX, fX, p.hA, p.eA, p.cA, p.pxX);
        AxisScale sy = ScaleAxis(AXIS_Y, yMin, yMax, p.PH, wY, fY, p.hA, p.eA, p.cA, p.pxY);

        // Axes, ticks and labels, then the curves, on a transparent background.
        bkBefore = SetBkMode(hdc, TRANSPARENT);
        SelectObject(hdc, p.axisFont);
        DrawXAxis(p, sx, xLabel);
        DrawYAxis(p, sy, yLabel);
        DrawCurves(p, sx, sy);
        if (p.wells) DrawWells(p, k, sx, sy);
        if (p.rows <= 0) DrawNoData(p);
        if (AppState.bShowLegend && p.rows > 0)
            DrawLegend(hdc, k, p.C, p.pens, kCurvePens, Tr(p.PW), Tr(p.PH), p.hA, p.eA, p.cA,
                       MarkKindsOf(k, p.wells, p.wellCount));
    }

    // The graph and run titles on an opaque background.
    int bkPrevious = SetBkMode(hdc, OPAQUE);
    if (bkBefore < 0) bkBefore = bkPrevious;
    DrawTitles(p, graphTitle, in.runTitle);

    // Restore the background mode and the device context's own font, delete
    // the fonts and pens.
    SetBkMode(hdc, bkBefore);
    DeleteFontsAndPens(p);
}

}  // namespace

int PaintGraph(HWND hwnd, int kind, const GRAPHSNAPSHOT* snapshot, const RECEPTOR* wells, int wellCount,
               const GRAPHSTYLE* style)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (!hdc) return 0;

    // What both styles draw: the snapshot's table and, with Show Wells on,
    // the wells (the Y transects show none).
    GRAPHINPUT in{};
    in.kind = std::clamp(kind, 0, 2);
    in.table = snapshot->table;
    in.rows = snapshot->rowCount;
    in.C = std::clamp<int>(snapshot->columnCount, 0, kMaxColumns);
    in.runTitle = snapshot->title;
    if (AppState.bShowWells && wells && wellCount > 0 && in.kind != 1) {
        in.wells = wells;
        in.wellCount = std::min(wellCount, kReceptorRows);
    }

    if (style && style->bReport) {
        in.facts = RUNFACTS{snapshot->sourceConc, snapshot->xMaximum};
        PaintReport(hwnd, hdc, in, *style);
    } else {
        PaintClassic(hwnd, hdc, in);
    }
    EndPaint(hwnd, &ps);
    return 0;
}
