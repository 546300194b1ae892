// The legend of a graph: each curve's name beside a stroke of its pen, in a
// framed box inside the plot area's upper right corner.
#pragma once

#include "platform/platform.h"

// The name of curve c of graph kind k ("Y = 0", "X = 0.25 Xmax", "0.3 Cmax")
// from the string table into buffer; its length, 0 for no such curve.
int LegendText(int kind, int curve, LPSTR buffer, int size);

// Draws the legend of the first `curves` curves of kind k with their pens and
// then of the well markers whose bits (1 << MARK_*) are set in marks, in
// the font selected now (the axis font, of height hA, external leading eA and
// average width cA), in logical units whose origin is the plot area's lower
// left corner and whose y grows upward; a plot of plotWidth by plotHeight too
// small for the box gets none.
void DrawLegend(HDC hdc, int kind, int curves, const HPEN* pens, int penCount, int plotWidth,
                int plotHeight, int hA, int eA, int cA, UINT marks = 0);
