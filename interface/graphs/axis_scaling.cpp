// Axis scaling: label width and form, axis range and tick counts.
#include "graphs/axis_scaling.h"

#include <algorithm>
#include <cmath>
#include <limits>

const double StepMultipliers[10] = {0.0, 0.1, 0.2, 0.5, 1.0, 1.5, 2.0, 3.0, 4.0, 5.0};

namespace {

// Truncation toward zero into a 16-bit count; values beyond the range stick
// at its ends, so an oversized count is still refused as too many intervals.
int TruncCount(double x)
{
    if (!(x > -32768.0)) return -32768;
    if (!(x < 32768.0)) return 32767;
    return static_cast<int>(x);
}

// Index of the first multiplier to try for a step near 10^t (t offset by
// 1000 so that it is positive): 1 to 4 by the leading digits.
int FirstMultiplier(double t) { return TruncCount(std::floor(std::fmod(t, 1.0) * 2.857 + 1.4969)); }

// Axis used when the data have no spread, or no usable extent at all.
AxisScale FlatAxis(double len, LabelFormat format) { return AxisScale{4, format, len, 0.0, 2, 10}; }

}  // namespace

long double AxisEpsilon()
{
    volatile long double eps = 1.0f;
    while (1.0L + eps > 1.0L) eps = eps / 2.0L;
    return eps;
}

void AxisDataRange(const float* table, int firstColumn, int lastColumn, int rows, double* min,
                   double* max)
{
    const float* first = table + firstColumn * kAxisColumnLength;
    double lo = first[0];
    double hi = first[0];
    rows = std::min(rows, kAxisColumnLength);
    for (int c = firstColumn; c <= lastColumn; ++c) {
        const float* column = table + c * kAxisColumnLength;
        for (int r = 0; r < rows; ++r) {
            double v = column[r];
            if (v < lo) lo = v;
            if (v > hi) hi = v;
        }
    }
    *min = lo;
    *max = hi;
}

void ChooseLabelFormat(double min, double max, std::int16_t* w, LabelFormat* format)
{
    const long double eps = AxisEpsilon();
    double big = std::max(std::fabs(min), std::fabs(max));
    if (big > 0.01 && big < 1000.0) {
        // Values below 1 count by their negative logarithm: more decimals.
        *w = static_cast<std::int16_t>(TruncCount(std::fabs(std::log10(0.9 * big))) + 5);
        *format = LABEL_FIXED;
    } else if (max > eps || min > eps) {
        *w = 8;
        *format = LABEL_EXPONENT;
    } else {
        *w = 4;
        *format = LABEL_FIXED;
    }
}

AxisScale ScaleAxis(AxisKind axis, double min, double max, double plotSize, std::int16_t w,
                    LabelFormat format, int hA, int eA, int cA, double px)
{
    const long double eps = AxisEpsilon();
    double range = max - min;
    if (!std::isfinite(range)) return FlatAxis(1.0, format);  // no usable extent
    if (range <= eps) {
        double len = std::fabs(max) + 1.0;
        if (len <= eps) len = 1.0;
        return FlatAxis(len, format);
    }

    AxisScale s{w, format, 0.0, 0.0, 0, 0};
    const int plot = TruncCount(plotSize);

    // Major step: widen the bounds to a step grid, larger steps in turn,
    // until at most 5 intervals whose labels fit the plot.
    double lo = min;
    double hi = max;
    double t = std::log10(range) + 1000.0;
    double power = std::pow(10.0, std::floor(t) - 1000.0);
    for (int i = FirstMultiplier(t);; ++i) {
        double step = StepMultipliers[i] * power;
        if (step <= eps) step = static_cast<double>(eps);
        // A whole number of steps beyond both bounds keeps the remainders
        // below of a fixed sign; the factor leaves the bounds just outside
        // the grid so that the end ticks keep their labels.
        double q = std::trunc(std::max(std::fabs(hi), std::fabs(lo)) / step + 1.0);
        double shift = q * (step * 1.0000001);
        lo = lo - std::fmod(lo + shift, step);
        hi = hi - std::fmod(hi - shift, step);
        if (std::fabs(lo / step) < 0.01) lo = 0.0;
        if (std::fabs(hi / step) < 0.01) hi = 0.0;
        int n = TruncCount((hi - lo) / step);
        if (n <= 0) n = 2;
        s.len = std::fabs(hi - lo);
        if (s.len <= eps) s.len = 1.0;
        s.off = 0.0 - lo;
        bool fits = axis == AXIS_X ? plot >= cA * w * n : plot >= eA * n + hA;
        if (n <= 5 && fits) {
            s.n = static_cast<std::int16_t>(n);
            break;
        }
        if (i >= 9) {
            s.n = 2;
            break;
        }
    }
    if (s.n <= 0) s.n = 2;
    // An extent near the largest double overflows the step or the widened
    // bounds; like an extent that is not finite, it gets the unit axis.
    if (!std::isfinite(s.len) || !std::isfinite(s.off)) return FlatAxis(1.0, format);

    // Minor step: ticks at least 2 mm apart, a whole number per major
    // interval and at most 10 of them; the last multiplier is taken as is.
    double t2 = std::log10(s.len / s.n) + 1000.0;
    double power2 = std::pow(10.0, std::floor(t2) - 1000.0);
    for (int i = FirstMultiplier(t2);; ++i) {
        double step2 = StepMultipliers[i] * power2;
        int m = TruncCount(s.len / step2);
        if (m <= 0) m = 1;
        s.m = static_cast<std::int16_t>(m);
        if (i >= 9) break;
        if (plotSize / m >= 2.0 * px && std::fmod(m, s.n) == 0.0 && m / s.n <= 10) break;
    }
    return s;
}
