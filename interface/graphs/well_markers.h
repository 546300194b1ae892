// The markers of the wells on the graphs: what each kind looks like, which
// kinds a graph shows, and their names in the legend.
#pragma once

#include "graphs/receptors.h"
#include "platform/platform.h"

// Marker kinds, in the order of the legend.
enum {
    MARK_MEASURED_ON = 0,   // filled circle: measured on the X axis
    MARK_MEASURED_OFF = 1,  // open circle: measured off it
    MARK_BELOW_ON = 2,      // filled triangle pointing down: non-detect on the axis, at its limit
    MARK_BELOW_OFF = 3,     // open triangle pointing down: non-detect off the axis
    MARK_MODELLED = 4,      // cross: the model's concentration at a well
    MARK_WELL = 5,          // filled square: a well's place on the contour graph
    MARK_KINDS = 6
};

// The half-size of a marker in device pixels for an axis font of average
// character width cA: the marker is 2r + 1 pixels across.
int MarkerRadius(int cA);

// The measurement marker of a well on the X transect, -1 for none.
int MeasurementMark(const RECEPTOR& well);

// The marker kinds graph k shows for these wells, bit (1 << kind) each.
UINT MarkKindsOf(int kind, const RECEPTOR* wells, int count);

// Draws marker `mark` centred on (x, y) with half-size r, in logical units of
// device pixels with y growing upward, with the device context's pen.
void DrawMarker(HDC hdc, int mark, int x, int y, int r);

// The same marker with coordinates that keep their fractions, in device
// pixels with y growing downward (a line at x is drawn through x + 0.5, as
// every line of the platform is, and so is the marker): for figures.
void DrawMarkerD(HDC hdc, int mark, double x, double y, double r);

// The legend's name of a marker kind from the string table; its length.
int MarkText(int mark, LPSTR buffer, int size);
