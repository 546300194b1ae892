// The report style's ticks: the step chosen from 1, 2, 2.5 and 5 times a
// power of ten, the decimals and common power of ten of the labels, and the
// decades of a log10 axis; the labels' texts.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "graphs/report_ticks.h"

namespace {

constexpr double kMantissas[4] = {1.0, 2.0, 2.5, 5.0};
// How far a quotient may miss a whole number and still count as one: data
// read as floats and steps that are not exact in binary.
constexpr double kWhole = 1e-9;

// The largest whole k with 10^k at or below v (v above 0), exact at powers of ten.
int FloorLog10(double v)
{
    int k = int(std::floor(std::log10(v)));
    if (std::pow(10.0, k + 1) <= v) ++k;
    if (std::pow(10.0, k) > v) --k;
    return k;
}

int CeilLog10(double v)
{
    int k = FloorLog10(v);
    return std::pow(10.0, k) < v ? k + 1 : k;
}

// A multiple of 3, the largest at or below v.
int FloorToThree(double v) { return 3 * int(std::floor(v / 3.0)); }

struct STEP {
    double value;
    int mantissa;  // index into kMantissas
    int exponent;
};

STEP StepAt(int index)
{
    // index 4e + j is mantissa j times 10^e (e may be negative).
    int e = index >= 0 ? index / 4 : -((-index + 3) / 4);
    int j = index - 4 * e;
    return {kMantissas[j] * std::pow(10.0, e), j, e};
}

int StepIndexBelow(double range) { return 4 * (FloorLog10(range) - 2); }

void TicksOf(const STEP& step, double min, double max, int64_t* first, int* count)
{
    double lo = std::floor(min / step.value + kWhole);
    double hi = std::ceil(max / step.value - kWhole);
    *first = int64_t(lo);
    *count = int(std::min(hi - lo + 1.0, 1e6));
}

// Decimals of a mantissa times 10^exponent written in full.
int DecimalsOf(int mantissa, int exponent)
{
    int decimals = -exponent + (kMantissas[mantissa] == 2.5 ? 1 : 0);
    return std::max(0, decimals);
}

int AppendUtf8(char* buffer, int size, int length, const char* text)
{
    int n = int(std::strlen(text));
    if (length + n >= size) return length;
    std::memcpy(buffer + length, text, size_t(n) + 1);
    return length + n;
}

}  // namespace

void ChooseReportTicks(double min, double max, int maxTicks, REPORTTICKS* ticks)
{
    *ticks = REPORTTICKS{};
    if (!std::isfinite(min) || !std::isfinite(max)) min = 0, max = 1;
    if (min > max) std::swap(min, max);
    if (max - min <= std::max(std::fabs(min), std::fabs(max)) * 1e-12) {
        double half = min == 0 ? 0.5 : std::fabs(min) * 0.1;
        if (min == 0) max = 1;
        else min -= half, max += half;
    }
    maxTicks = std::clamp(maxTicks, kReportMinTicks, kReportMaxTicks);
    int index = StepIndexBelow(max - min);
    STEP step = StepAt(index), before = step;
    int64_t first = 0, firstBefore = 0;
    int count = 0, countBefore = 0;
    TicksOf(step, min, max, &first, &count);
    while (count > maxTicks) {
        before = step, firstBefore = first, countBefore = count;
        step = StepAt(++index);
        TicksOf(step, min, max, &first, &count);
    }
    if (count < kReportMinTicks && countBefore > 0)
        step = before, first = firstBefore, count = countBefore;

    ticks->step = step.value;
    ticks->first = first;
    ticks->count = int16_t(count);
    double far = std::max(std::fabs(double(first)), std::fabs(double(first + count - 1))) * step.value;
    int power = 0;
    if (far >= 100000.0) power = std::max(3, FloorToThree(std::log10(far) - 2.0));
    else if (step.value < 0.001) power = FloorToThree(std::log10(step.value) + 1.0);
    ticks->power = int16_t(power);
    ticks->decimals = int16_t(DecimalsOf(step.mantissa, step.exponent - power));
    ticks->labelEvery = 1;
}

void ChooseLogTicks(double minPositive, double max, int maxLabels, REPORTTICKS* ticks)
{
    *ticks = REPORTTICKS{};
    ticks->bLog = 1;
    ticks->step = 1.0;
    int lo = -1, hi = 0;
    if (std::isfinite(max) && max > 0) {
        if (!(minPositive > 0) || !std::isfinite(minPositive) || minPositive > max) minPositive = max;
        lo = FloorLog10(minPositive);
        hi = std::max(CeilLog10(max), lo + 1);
    }
    ticks->first = lo;
    ticks->count = int16_t(std::min(hi - lo + 1, 30000));
    maxLabels = std::max(maxLabels, 2);
    static const int kEvery[] = {1, 2, 3, 5, 10, 20, 50, 100, 200, 500, 1000};
    for (int every : kEvery) {
        ticks->labelEvery = int16_t(every);
        int labelled = 0;
        for (int e = lo; e <= lo + ticks->count - 1; ++e) labelled += e % every == 0;
        if (labelled <= maxLabels) break;
    }
}

double ReportTickValue(const REPORTTICKS& t, int i)
{
    if (t.bLog) return std::pow(10.0, double(t.first + i));
    return double(t.first + i) * t.step;
}

double ReportAxisStart(const REPORTTICKS& t) { return ReportTickValue(t, 0); }

double ReportAxisEnd(const REPORTTICKS& t) { return ReportTickValue(t, std::max(t.count - 1, 1)); }

double ReportAxisFraction(const REPORTTICKS& t, double v)
{
    int intervals = std::max(t.count - 1, 1);
    if (t.bLog) {
        if (!(v > 0)) return -1.0;
        return (std::log10(v) - double(t.first)) / intervals;
    }
    return (v - double(t.first) * t.step) / (intervals * t.step);
}

int PowerOfTenText(int exponent, char* buffer, int size)
{
    static const char* const kDigits[10] = {"\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
                                            "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
    if (!buffer || size <= 0) return 0;
    buffer[0] = '\0';
    char power[64];
    int length = AppendUtf8(power, sizeof power, 0, "10");
    if (exponent < 0) length = AppendUtf8(power, sizeof power, length, "\u207B");
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", std::abs(exponent));
    for (const char* d = digits; *d; ++d)
        length = AppendUtf8(power, sizeof power, length, kDigits[*d - '0']);
    // All of it or nothing: a power cut short would be another number.
    if (length >= size) return 0;
    std::memcpy(buffer, power, size_t(length) + 1);
    return length;
}

int ReportTickLabel(const REPORTTICKS& t, int i, char* buffer, int size)
{
    if (!buffer || size <= 0) return 0;
    buffer[0] = '\0';
    if (t.bLog) {
        int64_t exponent = t.first + i;
        if (t.labelEvery > 1 && exponent % t.labelEvery != 0) return 0;
        return PowerOfTenText(int(exponent), buffer, size);
    }
    int64_t multiple = t.first + i;
    char label[80];
    int length = 0;
    if (multiple == 0) {
        length = AppendUtf8(label, sizeof label, 0, "0");
    } else {
        // The multiple of the step scaled once, so that no sum of steps adds its error.
        double scaled = double(multiple) * t.step / std::pow(10.0, t.power);
        char digits[64];
        std::snprintf(digits, sizeof digits, "%.*f", int(t.decimals), std::fabs(scaled));
        if (multiple < 0) length = AppendUtf8(label, sizeof label, 0, "\u2212");
        length = AppendUtf8(label, sizeof label, length, digits);
    }
    // All of it or nothing: a label cut short would be another number.
    if (length >= size) return 0;
    std::memcpy(buffer, label, size_t(length) + 1);
    return length;
}
