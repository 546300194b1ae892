// Axis scaling of a graph: the label width and form chosen from the data
// extent, then the axis range, major and minor interval counts chosen from the
// data extent and the size of the plot area. Plain arithmetic, no window.
#pragma once

#include <cstdint>

// Form of the tick labels of one axis.
using LabelFormat = std::int16_t;
constexpr LabelFormat LABEL_FIXED = 0;
constexpr LabelFormat LABEL_EXPONENT = 1;

// Which axis is being scaled: the fit test of the labels differs.
enum AxisKind { AXIS_X = 0, AXIS_Y = 1 };

// The scale of one axis in one paint. The axis runs from -off to len - off;
// major tick j (0..n) stands for j * len / n - off.
struct AxisScale {
    std::int16_t w;      // label width in characters
    LabelFormat format;  // LABEL_FIXED or LABEL_EXPONENT
    double len;          // length of the axis in data units
    double off;          // added to a value to measure it from the axis start
    std::int16_t n;      // major intervals, at least 1
    std::int16_t m;      // minor intervals, at least 1
};

// Step multipliers tried in turn, indexed 1 to 9 (element 0 unused).
extern const double StepMultipliers[10];

// Values per column of a graph table: column c, row r is element c * 101 + r.
constexpr int kAxisColumnLength = 101;

// Smallest step of the extended arithmetic: halves 1 until 1 + eps is no
// longer greater than 1 in long double (64-bit mantissa), giving 2^-64.
long double AxisEpsilon();

// Data extent of an axis: min and max over columns firstColumn..lastColumn,
// rows 0..rows-1, both starting from row 0 of firstColumn. With rows <= 0
// both are that row-0 value. Rows beyond a column's length are not read.
void AxisDataRange(const float* table, int firstColumn, int lastColumn, int rows, double* min,
                   double* max);

// Label width and form for data from min to max.
void ChooseLabelFormat(double min, double max, std::int16_t* w, LabelFormat* format);

// Scale of one axis. plotSize is the plot width (X) or height (Y) in pixels;
// w and format come from ChooseLabelFormat; hA, eA, cA are the height,
// external leading and average character width of the label font; px is the
// display's pixels per millimetre along the axis.
AxisScale ScaleAxis(AxisKind axis, double min, double max, double plotSize, std::int16_t w,
                    LabelFormat format, int hA, int eA, int cA, double px);
