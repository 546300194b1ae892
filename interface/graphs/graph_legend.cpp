// The legend of a graph.  It is drawn after the curves, so that its white box
// covers what runs beneath it, and only when it fits the plot area whole.
#include <algorithm>

#include "graphs/graph_legend.h"
#include "platform/figures.h"
#include "shared/app_state.h"
#include "shared/ids.h"

namespace {

// String of each kind's first curve name, and its number of curves.
const UINT FirstLegendString[3] = {IDS_CURVE_XSEC, IDS_CURVE_YSEC0, IDS_CURVE_CONC0};
constexpr int kLegendCurves[3] = {1, 5, 5};
constexpr int kMaxLegendRows = 5;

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
                int plotHeight, int hA, int eA, int cA)
{
    if (kind < 0 || kind > 2) return;
    int rows = std::clamp(std::min(curves, kLegendCurves[kind]), 0, kMaxLegendRows);
    if (rows == 0) return;

    char texts[kMaxLegendRows][33];
    int lengths[kMaxLegendRows];
    int textWidth = 0;
    for (int c = 0; c < rows; ++c) {
        lengths[c] = LegendText(kind, c, texts[c], sizeof texts[c]);
        textWidth = std::max<int>(textWidth, LOWORD(GetTextExtent(hdc, texts[c], lengths[c])));
    }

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
        HGDIOBJ previous = SelectObject(hdc, pens[c < penCount ? c : 0]);
        if (c == 0) ownPen = previous;
        MoveTo(hdc, left + m, y);
        LineTo(hdc, left + m + sample, y);
        TextOut(hdc, left + m + sample + cA, rowBottom, texts[c], lengths[c]);
    }
    if (ownPen) SelectObject(hdc, ownPen);
}
