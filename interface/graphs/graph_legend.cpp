// The legend of a graph.  It is drawn after the curves, so that its white box
// covers what runs beneath it, and only when it fits the plot area whole.
#include <algorithm>

#include "graphs/graph_legend.h"
#include "graphs/well_markers.h"
#include "platform/figures.h"
#include "shared/app_state.h"
#include "shared/ids.h"

namespace {

// String of each kind's first curve name, and its number of curves.
const UINT FirstLegendString[3] = {IDS_CURVE_XSEC, IDS_CURVE_YSEC0, IDS_CURVE_CONC0};
constexpr int kLegendCurves[3] = {1, 5, 5};
constexpr int kMaxLegendRows = 5 + MARK_KINDS;

// The shortest stroke that shows each pen's whole dash pattern.
constexpr int kMinSampleLength = 30;

}  // namespace

int LegendText(int kind, int curve, LPSTR buffer, int size)
{
    if (!buffer || size <= 0) return 0;
    buffer[0] = '\0';
    if (kind < 0 || kind > 2 || curve < 0 || curve >= kLegendCurves[kind]) return 0;
    int length = LoadString(AppState.hInst, FirstLegendString[kind] + curve, buffer, size);
    return std::max(length, 0);
}

void DrawLegend(HDC hdc, int kind, int curves, const HPEN* pens, int penCount, int plotWidth,
                int plotHeight, int hA, int eA, int cA, UINT marks)
{
    if (kind < 0 || kind > 2) return;
    int curveRows = std::clamp(std::min(curves, kLegendCurves[kind]), 0, 5);
    if (curveRows == 0) return;

    // Each row is a curve (c below curveRows) or a marker kind (rowMark).
    char texts[kMaxLegendRows][33];
    int lengths[kMaxLegendRows];
    int rowMark[kMaxLegendRows];
    int rows = 0;
    for (int c = 0; c < curveRows; ++c) {
        rowMark[rows] = -1;
        lengths[rows] = LegendText(kind, c, texts[rows], sizeof texts[rows]);
        ++rows;
    }
    for (int mark = 0; mark < MARK_KINDS; ++mark) {
        if (!(marks & (1u << mark))) continue;
        rowMark[rows] = mark;
        lengths[rows] = MarkText(mark, texts[rows], sizeof texts[rows]);
        ++rows;
    }
    int textWidth = 0;
    for (int c = 0; c < rows; ++c)
        textWidth = std::max<int>(textWidth, LOWORD(GetTextExtent(hdc, texts[c], lengths[c])));

    // Box: a gap m to the plot's top and right edges and inside the frame, a
    // stroke of the pen, a character's width, the widest name and a
    // character's width after it (a picture's text runs wider than the
    // screen's metrics by a little).
    int m = std::max(2, cA / 2);
    int rowHeight = hA + eA;
    int sample = std::max(kMinSampleLength, 4 * cA);
    int boxWidth = m + sample + cA + textWidth + cA;
    int boxHeight = m + rows * rowHeight + m;
    int right = plotWidth - m, top = plotHeight - m;
    int left = right - boxWidth, bottom = top - boxHeight;
    if (left < m || bottom < m) return;

    HGDIOBJ ownBrush = SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    Rectangle(hdc, left, top, right, bottom);
    SelectObject(hdc, ownBrush);

    SetTextAlign(hdc, TA_LEFT | TA_BOTTOM);
    HGDIOBJ ownPen = nullptr;
    for (int c = 0; c < rows; ++c) {
        int rowBottom = top - m - (c + 1) * rowHeight;
        int y = rowBottom + rowHeight / 2;
        HGDIOBJ previous = SelectObject(hdc, pens[c < curveRows && c < penCount ? c : 0]);
        if (c == 0) ownPen = previous;
        if (rowMark[c] < 0) {
            MoveTo(hdc, left + m, y);
            LineTo(hdc, left + m + sample, y);
        } else {
            DrawMarker(hdc, rowMark[c], left + m + sample / 2, y, MarkerRadius(cA));
        }
        TextOut(hdc, left + m + sample + cA, rowBottom, texts[c], lengths[c]);
    }
    if (ownPen) SelectObject(hdc, ownPen);
}
