// Axis scaling: epsilon, data extent, label width and form, axis range and
// tick counts, on an axis-label font with cA = 7, hA = 13, eA = 0 and a
// display of 3 pixels per millimetre.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "graphs/axis_scaling.h"
#include "graphs/label_format.h"

namespace {

constexpr int kCA = 7;
constexpr int kHA = 13;
constexpr int kEA = 0;
constexpr double kPx = 3.0;

AxisScale Scale(AxisKind axis, double min, double max, double plot)
{
    std::int16_t w = 0;
    LabelFormat format = -1;
    ChooseLabelFormat(min, max, &w, &format);
    return ScaleAxis(axis, min, max, plot, w, format, kHA, kEA, kCA, kPx);
}

// Label of major tick j, or w blanks when it does not fit, as drawn.
std::string TickLabel(const AxisScale& s, int j)
{
    char buffer[128];
    double v = j * s.len / s.n - s.off;
    if (!FormatAxisLabel(buffer, v, s.w, s.format)) return std::string(s.w, ' ');
    return std::string(buffer, s.w);
}

TEST(AxisEpsilon, IsTwoToTheMinus64) { EXPECT_EQ(AxisEpsilon(), std::ldexp(1.0L, -64)); }

TEST(ChooseLabelFormat, WidthAndForm)
{
    struct Case {
        double min, max;
        int w;
        LabelFormat format;
    } cases[] = {
        {0.0, 0.05, 6, LABEL_FIXED},  // below 1: one more decimal
        {0.0, 7.3, 5, LABEL_FIXED},         {0.0, 500.0, 7, LABEL_FIXED},
        {-500.0, 500.0, 7, LABEL_FIXED},    {0.0, 0.0042, 8, LABEL_EXPONENT},
        {-50.0, 1234.0, 8, LABEL_EXPONENT}, {0.0, 2000.0, 8, LABEL_EXPONENT},
        {0.005, 0.005, 8, LABEL_EXPONENT},  {0.0, 0.0, 4, LABEL_FIXED},
        {-2000.0, 0.0, 4, LABEL_FIXED},  // all at most eps, large
        {-0.001, -0.0001, 4, LABEL_FIXED},
        // The fixed form's open bounds: 0.01 and 1000 themselves are
        // written with exponents, just inside them fixed.
        {0.0, 0.01, 8, LABEL_EXPONENT},     {0.0, 0.011, 7, LABEL_FIXED},
        {0.0, 1000.0, 8, LABEL_EXPONENT},   {0.0, 999.0, 7, LABEL_FIXED},
        // Round maxima: the 0.9 keeps 10 and 100 at the width of 9 and 90.
        {0.0, 10.0, 5, LABEL_FIXED},        {0.0, 100.0, 6, LABEL_FIXED},
    };
    for (const Case& c : cases) {
        std::int16_t w = 0;
        LabelFormat format = -1;
        ChooseLabelFormat(c.min, c.max, &w, &format);
        EXPECT_EQ(w, c.w) << c.min << ".." << c.max;
        EXPECT_EQ(format, c.format) << c.min << ".." << c.max;
    }
}

struct ScaleCase {
    const char* name;
    AxisKind axis;
    double min, max, plot;
    int w;
    LabelFormat format;
    double len, off;
    int n, m;
};

const ScaleCase kScales[] = {
    {"X 0..7.3 on 500", AXIS_X, 0.0, 7.3, 500, 5, LABEL_FIXED, 10.000001, 0.0, 5, 50},
    {"X 0..7.3 on 0", AXIS_X, 0.0, 7.3, 0, 5, LABEL_FIXED, 15.0000015, 0.0, 2, 3},
    {"X 0..7.3 on -40", AXIS_X, 0.0, 7.3, -40, 5, LABEL_FIXED, 15.0000015, 0.0, 2, 3},
    {"Y 0..0.0042 on 300", AXIS_Y, 0.0, 0.0042, 300, 8, LABEL_EXPONENT, 0.0050000005, 0.0, 5, 50},
    {"X -500..500 on 500", AXIS_X, -500.0, 500.0, 500, 7, LABEL_FIXED, 2000.0002, 1000.0001, 4, 40},
    {"X -50..1234 on 500", AXIS_X, -50.0, 1234.0, 500, 8, LABEL_EXPONENT, 2000.0003, 500.00015, 4, 40},
    {"X 0..2000 on 120", AXIS_X, 0.0, 2000.0, 120, 8, LABEL_EXPONENT, 2000.0003, 0.0, 2, 20},
    // Labels that just fit: 7 x 8 x 2 = 112 pixels take the same major
    // step; minor steps of 100 would be 5.6 pixels apart, below 2 mm, so
    // the step 200 gives m = 10.
    {"X 0..2000 on 112", AXIS_X, 0.0, 2000.0, 112, 8, LABEL_EXPONENT, 2000.0003, 0.0, 2, 10},
    // The Y fit test only asks for one line of text: 13 pixels take n = 5,
    // 12 pixels fit nothing and the ninth multiplier gives n = 2.
    {"Y 0..7.3 on 13", AXIS_Y, 0.0, 7.3, 13, 5, LABEL_FIXED, 10.000001, 0.0, 5, 2},
    {"Y 0..7.3 on 12", AXIS_Y, 0.0, 7.3, 12, 5, LABEL_FIXED, 15.0000015, 0.0, 2, 3},
    // No spread: from 0 to |max| + 1 whatever the sign, w = 4.
    {"all 5", AXIS_Y, 5.0, 5.0, 300, 4, LABEL_FIXED, 6.0, 0.0, 2, 10},
    {"all -5", AXIS_Y, -5.0, -5.0, 300, 4, LABEL_FIXED, 6.0, 0.0, 2, 10},
    {"all zero", AXIS_X, 0.0, 0.0, 500, 4, LABEL_FIXED, 1.0, 0.0, 2, 10},
    {"all 0.005", AXIS_Y, 0.005, 0.005, 300, 4, LABEL_EXPONENT, 1.005, 0.0, 2, 10},
};

TEST(ScaleAxis, Examples)
{
    for (const ScaleCase& c : kScales) {
        SCOPED_TRACE(c.name);
        AxisScale s = Scale(c.axis, c.min, c.max, c.plot);
        EXPECT_EQ(s.w, c.w);
        EXPECT_EQ(s.format, c.format);
        // The stated bounds carry the 1.0000001 factor in their 8th digit;
        // a relative 1e-10 tells them from the round values.
        EXPECT_NEAR(s.len, c.len, 1e-10 * c.len);
        EXPECT_NEAR(s.off, c.off, 1e-10 * std::fabs(c.len));
        EXPECT_EQ(s.n, c.n);
        EXPECT_EQ(s.m, c.m);
    }
}

TEST(ScaleAxis, TickLabels)
{
    struct Case {
        const char* name;
        AxisKind axis;
        double min, max, plot;
        std::vector<std::string> labels;
    } cases[] = {
        {"X 0..7.3 on 500",
         AXIS_X,
         0.0,
         7.3,
         500,
         {" 0.00", " 2.00", " 4.00", " 6.00", " 8.00", " 10.0"}},
        {"X -500..500 on 500",
         AXIS_X,
         -500.0,
         500.0,
         500,
         {"-1000.0", "-500.00", " 0.0000", " 500.00", " 1000.0"}},
        // The tick at zero is 0.000075 below it.
        {"X -50..1234 on 500",
         AXIS_X,
         -50.0,
         1234.0,
         500,
         {"-5.000e2", "-7.50e-5", " 5.000e2", " 1.000e3", " 1.500e3"}},
        {"all 5", AXIS_Y, 5.0, 5.0, 300, {" 0.0", " 3.0", " 6.0"}},
        {"all zero", AXIS_X, 0.0, 0.0, 500, {" 0.0", " 0.5", " 1.0"}},
        // Exponent labels in four characters never fit: all blank.
        {"all 0.005", AXIS_Y, 0.005, 0.005, 300, {"    ", "    ", "    "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AxisScale s = Scale(c.axis, c.min, c.max, c.plot);
        ASSERT_EQ(static_cast<size_t>(s.n) + 1, c.labels.size());
        for (int j = 0; j <= s.n; ++j) EXPECT_EQ(TickLabel(s, j), c.labels[j]) << "tick " << j;
    }
}

TEST(ScaleAxis, MiddleTickOfSymmetricAxisIsExactlyZero)
{
    AxisScale s = Scale(AXIS_X, -500.0, 500.0, 500);
    ASSERT_EQ(s.n, 4);
    EXPECT_EQ(2 * s.len / s.n - s.off, 0.0);
}

// A spread far below double precision's 2^-53 is still a spread.
TEST(ScaleAxis, SpreadAboveExtendedEpsilonIsScaled)
{
    AxisScale s = Scale(AXIS_X, 0.0, 1e-17, 500);
    EXPECT_EQ(s.format, LABEL_EXPONENT);
    EXPECT_EQ(s.w, 8);
    EXPECT_GE(s.len, 1e-17);
    EXPECT_LT(s.len, 3e-17);
    EXPECT_LE(s.n, 5);
}

// A step below eps is raised to eps: the range 1e-19 takes step 2^-64, two
// intervals, and the bounds move out by q * step * 1e-7 with q = 2.
TEST(ScaleAxis, StepIsAtLeastEpsilon)
{
    const double eps = std::ldexp(1.0, -64);
    AxisScale s = Scale(AXIS_X, 0.0, 1e-19, 500);
    EXPECT_EQ(s.n, 2);
    EXPECT_NEAR(s.len, 2 * eps * 1.0000001, 1e-10 * eps);
    EXPECT_EQ(s.off, 0.0);
}

TEST(ScaleAxis, SpreadAtEpsilonCountsAsNone)
{
    AxisScale s =
        ScaleAxis(AXIS_X, 1.0, 1.0 + std::ldexp(1.0, -64), 500, 5, LABEL_FIXED, kHA, kEA, kCA, kPx);
    EXPECT_EQ(s.len, 2.0);
    EXPECT_EQ(s.n, 2);
    EXPECT_EQ(s.m, 10);
    EXPECT_EQ(s.w, 4);
}

TEST(ScaleAxis, ExtentWithoutNumbersGivesUnitAxis)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double pairs[][2] = {{0.0, inf}, {-inf, 0.0}, {std::nan(""), 1.0}};
    for (const auto& p : pairs) {
        AxisScale s = ScaleAxis(AXIS_Y, p[0], p[1], 300, 8, LABEL_EXPONENT, kHA, kEA, kCA, kPx);
        EXPECT_EQ(s.len, 1.0);
        EXPECT_EQ(s.off, 0.0);
        EXPECT_EQ(s.n, 2);
        EXPECT_EQ(s.m, 10);
    }
}

// Extents so large that the step or the widened bounds overflow take the
// unit axis, as extents that are not finite do.
TEST(ScaleAxis, ExtentThatOverflowsGivesUnitAxis)
{
    const double big = std::numeric_limits<double>::max();
    const double pairs[][2] = {
        {-8.5e307, 8.5e307}, {0.0, 1.7e308},   {0.0, big},       {-big, 0.0},
        {big / 2, big},      {-big, -big / 4}, {1e308, 1.5e308},
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE(testing::Message() << p[0] << ".." << p[1]);
        for (AxisKind axis : {AXIS_X, AXIS_Y}) {
            AxisScale s = ScaleAxis(axis, p[0], p[1], 500, 8, LABEL_EXPONENT, kHA, kEA, kCA, kPx);
            EXPECT_EQ(s.len, 1.0);
            EXPECT_EQ(s.off, 0.0);
            EXPECT_EQ(s.n, 2);
            EXPECT_EQ(s.m, 10);
            EXPECT_EQ(s.w, 4);
            EXPECT_EQ(s.format, LABEL_EXPONENT);
        }
    }
}

// Far from overflow a huge extent scales as its small counterpart: 0 to
// 7.3e300 on 500 pixels as 0 to 7.3, with the step 2e300.
TEST(ScaleAxis, HugeExtentBelowOverflowIsScaled)
{
    AxisScale s = Scale(AXIS_X, 0.0, 7.3e300, 500);
    EXPECT_EQ(s.format, LABEL_EXPONENT);
    EXPECT_NEAR(s.len, 10.000001e300, 1e-10 * 1e301);
    EXPECT_EQ(s.off, 0.0);
    EXPECT_EQ(s.n, 5);
    EXPECT_EQ(s.m, 50);
}

class AxisDataRangeTest : public ::testing::Test {
protected:
    float table[6 * kAxisColumnLength] = {};
    float& at(int c, int r) { return table[c * kAxisColumnLength + r]; }
};

TEST_F(AxisDataRangeTest, OverColumnsAndRows)
{
    at(0, 0) = 3.0f;
    at(0, 1) = -2.0f;
    at(0, 2) = 8.0f;
    at(1, 0) = 0.5f;
    at(3, 4) = 9.5f;
    at(5, 1) = -7.25f;
    at(2, 5) = 100.0f;  // beyond the rows asked for
    at(5, 100) = 1e6f;  // row 100 is never data

    double min = 0.0, max = 0.0;
    AxisDataRange(table, 0, 0, 3, &min, &max);
    EXPECT_EQ(min, -2.0);
    EXPECT_EQ(max, 8.0);

    AxisDataRange(table, 1, 5, 5, &min, &max);
    EXPECT_EQ(min, -7.25);
    EXPECT_EQ(max, 9.5);

    AxisDataRange(table, 1, 5, 100, &min, &max);
    EXPECT_EQ(min, -7.25);
    EXPECT_EQ(max, 100.0);
}

TEST_F(AxisDataRangeTest, NoRowsGivesRowZeroOfFirstColumn)
{
    at(1, 0) = 4.5f;
    at(2, 0) = 99.0f;
    for (int rows : {0, -1}) {
        double min = 0.0, max = 0.0;
        AxisDataRange(table, 1, 5, rows, &min, &max);
        EXPECT_EQ(min, 4.5);
        EXPECT_EQ(max, 4.5);
    }
}

// Values are read as floats widened to double.
TEST_F(AxisDataRangeTest, ValuesAreTheFloats)
{
    at(0, 0) = 0.0f;
    at(0, 1) = 0.0042f;
    double min = 1.0, max = 0.0;
    AxisDataRange(table, 0, 0, 2, &min, &max);
    EXPECT_EQ(min, 0.0);
    EXPECT_EQ(max, static_cast<double>(0.0042f));
}

}  // namespace
