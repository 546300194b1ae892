// The ticks of the report style: on a linear axis steps of 1, 2, 2.5 or 5
// times a power of ten, 4 to 8 ticks from a multiple of the step at or below
// the data to one at or above them, every label with the same decimals (zero
// written "0") and no exponent, the common power of ten going into the axis
// title instead; on a log10 axis a tick a decade.  Plain arithmetic, no
// window.  Label texts are UTF-8.
#pragma once

#include <cstdint>

constexpr int kReportMinTicks = 4;
constexpr int kReportMaxTicks = 8;

struct REPORTTICKS {
    int16_t bLog;        // ticks at decades of a log10 axis
    int16_t count;       // ticks, the first and the last at the axis's ends
    double step;         // linear: the step; log: 1, a decade
    int64_t first;       // linear: the first tick is first * step; log: the first decade's exponent
    int16_t decimals;    // of every label but "0"
    int16_t power;       // labels show tick / 10^power; the axis title names 10^power when not 0
    int16_t labelEvery;  // log: the decades whose exponent is a multiple of it are labelled
};

// Linear ticks for data from min to max: the smallest step whose ticks number
// at most maxTicks (held to 4..8), or, when that step gives fewer than 4, the
// step before it.  Labels have the decimals of the step; the power is 0
// unless the step is below 0.001 (then a multiple of 3 that brings the step
// to 0.1 or more and below 100) or a tick is 100,000 or more away from 0
// (then a multiple of 3, at least 3, that brings the farthest tick below
// 100,000 and to 100 or more).  Data without spread are widened by a tenth of
// their size each way (0 to 1 for zero); values that are not finite count as
// 0 to 1.
void ChooseReportTicks(double min, double max, int maxTicks, REPORTTICKS* ticks);

// Log10 ticks for positive data from minPositive to max: the decades from the
// one at or below minPositive to the one at or above max (at least two), the
// labelled ones every 1, 2, 3, 5, 10, 20, ... decades so that at most
// maxLabels are labelled.  With no positive data the axis runs from 0.1 to 1.
void ChooseLogTicks(double minPositive, double max, int maxLabels, REPORTTICKS* ticks);

// The value of tick i (0 to count - 1), and the axis's ends.
double ReportTickValue(const REPORTTICKS& ticks, int i);
double ReportAxisStart(const REPORTTICKS& ticks);
double ReportAxisEnd(const REPORTTICKS& ticks);
// Where a value lies along the axis: 0 at its start, 1 at its end (on a log
// axis by its logarithm; a value that is not above 0 lies at -1).
double ReportAxisFraction(const REPORTTICKS& ticks, double v);

// The label of tick i into buffer (UTF-8, at most size - 1 bytes, always
// terminated): the scaled value with the axis's decimals, "0" for zero, the
// minus sign U+2212; on a log axis "10" and the exponent in superscript
// ("10⁻³"), or "" for a decade left unlabelled.  Returns its length in bytes.
int ReportTickLabel(const REPORTTICKS& ticks, int i, char* buffer, int size);

// "10" with the exponent in superscript digits and minus ("10⁻³"), UTF-8;
// its length in bytes.
int PowerOfTenText(int exponent, char* buffer, int size);
