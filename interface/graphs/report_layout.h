// Geometry of the report style's layout, in device pixels with y growing
// downward: boxes, whether a box meets another or a line, and texts cut to
// a width.
#pragma once

#include "platform/platform.h"

struct BOXD {
    double left, top, right, bottom;
};

// The box grown by `by` on every side (shrunk for a negative `by`).
BOXD Grown(const BOXD& box, double by);
// Whether two boxes share a point.
bool BoxesMeet(const BOXD& a, const BOXD& b);
// Whether `inner` lies wholly inside `outer`.
bool BoxInside(const BOXD& inner, const BOXD& outer);
// Whether the line from a to b passes through the box.
bool LineMeetsBox(POINTD a, POINTD b, const BOXD& box);

// Draws UTF-8 text at (x, y) by the DC's alignment, half a pixel in each way,
// where the platform draws a line or a marker at (x, y).
void TextAt(HDC hdc, double x, double y, const char* text);
// The width of UTF-8 text in the font selected into hdc, in device pixels
// (the DC reads its text as UTF-8).
double TextWidth(HDC hdc, const char* text);
// The text cut to `width`: whole as it is when it fits, otherwise its longest
// head ending at a word (or, for a single long word, a character) followed
// by an ellipsis, or nothing when not even the ellipsis fits.  UTF-8, in the
// font selected into hdc.  Returns the length written into buffer.
int FitText(HDC hdc, const char* text, double width, char* buffer, int size);
