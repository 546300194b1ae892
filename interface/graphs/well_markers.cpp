// The wells' markers.  Filled means on the X axis, open off it; a triangle
// pointing down is a non-detect drawn at its limit; a cross is the model.
#include <algorithm>
#include <cmath>

#include "graphs/well_markers.h"
#include "platform/figures.h"
#include "shared/app_state.h"
#include "shared/ids.h"

// The marker names follow the marker kinds in the table of ids.
static_assert(IDS_MARK_WELL == IDS_MARK_MEASURED_ON + MARK_WELL);

namespace {

// The sign of y does not matter, and a well at exactly kOnAxisDistance counts as off the axis.
bool OnAxis(const RECEPTOR& well) { return std::fabs(well.y) < kOnAxisDistance; }

}  // namespace

// Integer halving with a floor of 3: cA = 9 gives 4, a marker 9 pixels across, while cA of 7 or
// less gives 3.
int MarkerRadius(int cA) { return std::max(3, cA / 2); }

int MeasurementMark(const RECEPTOR& well)
{
    switch (well.observedKind) {
    case OBSERVED_VALUE: return OnAxis(well) ? MARK_MEASURED_ON : MARK_MEASURED_OFF;
    case OBSERVED_BELOW: return OnAxis(well) ? MARK_BELOW_ON : MARK_BELOW_OFF;
    }
    // Any other observedKind ends here; test for -1 before using the result as a shift count.
    return -1;
}

UINT MarkKindsOf(int kind, const RECEPTOR* wells, int count)
{
    if (!wells || count <= 0) return 0;
    // On graph 2 the wells share one marker, whether or not they were measured.
    if (kind == 2) return 1u << MARK_WELL;
    if (kind != 0) return 0;
    UINT kinds = 0;
    for (int i = 0; i < count; ++i) {
        int mark = MeasurementMark(wells[i]);
        if (mark >= 0) kinds |= 1u << mark;
        // Independent of the measurement, so one well can add two kinds.
        if (wells[i].bModelled) kinds |= 1u << MARK_MODELLED;
    }
    return kinds;
}

void DrawMarker(HDC hdc, int mark, int x, int y, int r)
{
    bool filled = mark == MARK_MEASURED_ON || mark == MARK_BELOW_ON || mark == MARK_WELL;
    HGDIOBJ ownBrush = SelectObject(hdc, GetStockObject(filled ? BLACK_BRUSH : WHITE_BRUSH));
    switch (mark) {
    case MARK_MEASURED_ON:
    // Ellipse leaves out the right and lower edges, hence the extra 1: x = 10, r = 3 spans 7 to 14
    // and fills 7 to 13.
    case MARK_MEASURED_OFF: Ellipse(hdc, x - r, y + r, x + r + 1, y - r - 1); break;
    case MARK_BELOW_ON:
    case MARK_BELOW_OFF: {
        // With y growing upward, y + r is the flat top and y - r the tip.
        const POINT points[3] = {{x - r, y + r}, {x + r, y + r}, {x, y - r}};
        Polygon(hdc, points, 3);
        break;
    }
    case MARK_MODELLED:
        MoveTo(hdc, x - r, y - r);
        // LineTo does not draw its end point, so the stroke aims one pixel past the corner.
        LineTo(hdc, x + r + 1, y + r + 1);
        MoveTo(hdc, x - r, y + r);
        LineTo(hdc, x + r + 1, y - r - 1);
        break;
    case MARK_WELL: Rectangle(hdc, x - r, y + r, x + r + 1, y - r - 1); break;
    }
    SelectObject(hdc, ownBrush);
}

void DrawMarkerD(HDC hdc, int mark, double x, double y, double r)
{
    bool filled = mark == MARK_MEASURED_ON || mark == MARK_BELOW_ON || mark == MARK_WELL;
    HGDIOBJ ownBrush = SelectObject(hdc, GetStockObject(filled ? BLACK_BRUSH : WHITE_BRUSH));
    switch (mark) {
    case MARK_MEASURED_ON:
    // The box from x - r to x + r + 1 is centred on x + 0.5, where a line at x runs.
    case MARK_MEASURED_OFF: EllipseD(hdc, x - r, y - r, x + r + 1, y + r + 1); break;
    case MARK_BELOW_ON:
    case MARK_BELOW_OFF: {
        // The signs of r are swapped from DrawMarker because y grows downward here.
        const POINTD points[3] = {{x - r, y - r}, {x + r, y - r}, {x, y + r}};
        PolygonD(hdc, points, 3);
        break;
    }
    case MARK_MODELLED: {
        const POINTD down[2] = {{x - r, y - r}, {x + r, y + r}};
        const POINTD up[2] = {{x - r, y + r}, {x + r, y - r}};
        PolylineD(hdc, down, 2);
        PolylineD(hdc, up, 2);
        break;
    }
    case MARK_WELL: {
        // Shrunk so that the square's area, 2.89 r², comes near the circle's 3.14 r².
        double s = 0.85 * r;
        const POINTD points[4] = {{x - s, y - s}, {x + s, y - s}, {x + s, y + s}, {x - s, y + s}};
        PolygonD(hdc, points, 4);
        break;
    }
    }
    SelectObject(hdc, ownBrush);
}

int MarkText(int mark, LPSTR buffer, int size)
{
    if (!buffer || size <= 0) return 0;
    buffer[0] = '\0';
    if (mark < 0 || mark >= MARK_KINDS) return 0;
    // Needs the string ids to be consecutive in the order of the marker kinds.
    return std::max(LoadString(AppState.hInst, IDS_MARK_MEASURED_ON + mark, buffer, size), 0);
}
