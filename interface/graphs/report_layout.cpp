// The report style's geometry: boxes that meet, lines through boxes, and
// texts measured and cut to fit.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "graphs/report_layout.h"
#include "platform/figures.h"

namespace {

constexpr char kEllipsis[] = "\u2026";

// Liang-Barsky: whether some point a + t (b - a), 0 <= t <= 1, lies in the box.
bool Clip(double p, double q, double* t0, double* t1)
{
    if (p == 0) return q >= 0;
    double r = q / p;
    if (p < 0) {
        if (r > *t1) return false;
        *t0 = std::max(*t0, r);
    } else {
        if (r < *t0) return false;
        *t1 = std::min(*t1, r);
    }
    return true;
}

bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

}  // namespace

BOXD Grown(const BOXD& box, double by)
{
    return {box.left - by, box.top - by, box.right + by, box.bottom + by};
}

bool BoxesMeet(const BOXD& a, const BOXD& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool BoxInside(const BOXD& inner, const BOXD& outer)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

bool LineMeetsBox(POINTD a, POINTD b, const BOXD& box)
{
    double dx = b.x - a.x, dy = b.y - a.y, t0 = 0, t1 = 1;
    return Clip(-dx, a.x - box.left, &t0, &t1) && Clip(dx, box.right - a.x, &t0, &t1) &&
           Clip(-dy, a.y - box.top, &t0, &t1) && Clip(dy, box.bottom - a.y, &t0, &t1) && t0 <= t1;
}

void TextAt(HDC hdc, double x, double y, const char* text)
{
    int length = int(std::strlen(text));
    if (length > 0) TextOutD(hdc, x + 0.5, y + 0.5, text, length);
}

double TextWidth(HDC hdc, const char* text)
{
    int length = int(std::strlen(text));
    return length > 0 ? double(LOWORD(GetTextExtent(hdc, text, length))) : 0.0;
}

int FitText(HDC hdc, const char* text, double width, char* buffer, int size)
{
    if (!buffer || size <= 0) return 0;
    buffer[0] = '\0';
    int length = int(std::strlen(text));
    if (length < size && TextWidth(hdc, text) <= width) {
        std::memcpy(buffer, text, size_t(length) + 1);
        return length;
    }
    // The longest head that fits with the ellipsis: at a blank where there is
    // one, else at the start of a character.
    const int ellipsis = int(sizeof kEllipsis) - 1;
    int best = -1, bestAtBlank = -1;
    for (int cut = 1; cut < length && cut + ellipsis < size; ++cut) {
        if (!StartsCharacter(text[cut])) continue;
        std::memcpy(buffer, text, size_t(cut));
        std::memcpy(buffer + cut, kEllipsis, size_t(ellipsis) + 1);
        if (TextWidth(hdc, buffer) > width) break;
        best = cut;
        if (text[cut] == ' ') bestAtBlank = cut;
    }
    int cut = bestAtBlank > 0 ? bestAtBlank : best;
    // No blank to end at: the last character that fits.
    while (cut > 0 && text[cut - 1] == ' ') --cut;
    if (cut <= 0) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, text, size_t(cut));
    std::memcpy(buffer + cut, kEllipsis, size_t(ellipsis) + 1);
    return cut + ellipsis;
}
