// Tick label texts: fixed and exponent forms, widths, failures, and the digit
// conversion with its half-up rounding on the exact decimal expansion.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "graphs/label_format.h"

namespace {

struct LabelCase {
    double v;
    int w;
    int format;
    int ok;
    const char* text;  // the whole buffer: w characters, or the fill on failure
};

const LabelCase kLabels[] = {
    {0.0, 5, LABEL_FIXED, 1, " 0.00"},
    {2.0000002, 5, LABEL_FIXED, 1, " 2.00"},
    {10.000001, 5, LABEL_FIXED, 1, " 10.0"},
    {0.9999995, 5, LABEL_FIXED, 1, " 1.00"},
    {0.5, 4, LABEL_FIXED, 1, " 0.5"},
    {10.0, 4, LABEL_FIXED, 1, " 10."},
    {100.0, 4, LABEL_FIXED, 0, "####"},
    {-1000.0001, 7, LABEL_FIXED, 1, "-1000.0"},
    {0.0, 7, LABEL_FIXED, 1, " 0.0000"},
    {0.005, 6, LABEL_FIXED, 1, " 0.005"},
    {0.000001, 6, LABEL_FIXED, 1, " 1.e-6"},
    {0.0, 8, LABEL_EXPONENT, 1, " 0.00e-1"},
    {0.001, 8, LABEL_EXPONENT, 1, " 1.00e-3"},
    {0.0123, 8, LABEL_EXPONENT, 1, " 1.23e-2"},
    {5000.0, 8, LABEL_EXPONENT, 1, " 5.000e3"},
    {123456.0, 8, LABEL_EXPONENT, 1, " 1.235e5"},
    {-0.000075, 8, LABEL_EXPONENT, 1, "-7.50e-5"},
    {0.0000000000015, 8, LABEL_EXPONENT, 1, " 1.5e-12"},
    {3.0, 4, LABEL_EXPONENT, 0, "####"},
    {1.0, 8, 2, 0, "########"},
    {0.0, 8, 2, 0, "########"},
    // A tiny value falls to the exponent form, whose exponent -17 does not fit.
    {-2.6e-17, 6, LABEL_FIXED, 0, "######"},
    // Examples of the fixed form's two branches.
    {500.0, 7, LABEL_FIXED, 1, " 500.00"},
    {0.05, 6, LABEL_FIXED, 1, " 0.050"},
    // Negative values in both forms keep the width.
    {-0.5, 4, LABEL_FIXED, 1, "-0.5"},
    {-5000.0, 8, LABEL_EXPONENT, 1, "-5.000e3"},
};

TEST(FormatAxisLabel, TableOfLabels)
{
    for (const LabelCase& c : kLabels) {
        char buffer[128];
        std::memset(buffer, 'X', sizeof buffer);
        int ok = FormatAxisLabel(buffer, c.v, static_cast<std::int16_t>(c.w),
                                 static_cast<LabelFormat>(c.format));
        SCOPED_TRACE("v=" + std::to_string(c.v) + " w=" + std::to_string(c.w) +
                     " format=" + std::to_string(c.format));
        EXPECT_EQ(ok, c.ok);
        EXPECT_STREQ(buffer, c.text);
        if (c.ok) {
            EXPECT_EQ(std::strlen(buffer), static_cast<size_t>(c.w));
        }
    }
}

// A label never writes past w characters and its terminator.
TEST(FormatAxisLabel, StaysInsideWPlusOne)
{
    const double values[] = {0.0, -0.000075, 9.9999e9, -1000.0001, 123456.0, 1e-300, -2.6e-17};
    for (int format = 0; format <= 2; ++format) {
        for (int w = 1; w <= 12; ++w) {
            for (double v : values) {
                char buffer[64];
                std::memset(buffer, 'X', sizeof buffer);
                FormatAxisLabel(buffer, v, static_cast<std::int16_t>(w),
                                static_cast<LabelFormat>(format));
                EXPECT_LE(std::strlen(buffer), static_cast<size_t>(w));
                EXPECT_EQ(buffer[w + 1], 'X') << "v=" << v << " w=" << w;
            }
        }
    }
}

// With fewer digits the rounding can carry into a longer exponent: the label
// would take w + 1 characters, of which only the first w are ever shown.
TEST(FormatAxisLabel, CarryIntoLongerExponentKeepsFirstW)
{
    char buffer[128];
    std::memset(buffer, 'X', sizeof buffer);
    EXPECT_EQ(FormatAxisLabel(buffer, 9.9999e9, 8, LABEL_EXPONENT), 1);
    EXPECT_STREQ(buffer, " 1.000e1");
    EXPECT_EQ(buffer[9], 'X');
}

TEST(FormatAxisLabel, FillIsAtMostThirtyCharacters)
{
    char buffer[128];
    EXPECT_EQ(FormatAxisLabel(buffer, 1.0, 40, 2), 0);
    EXPECT_EQ(std::string(buffer), std::string(30, '#'));
}

TEST(FormatAxisLabel, ValueWithoutDigitsFails)
{
    char buffer[128];
    EXPECT_EQ(FormatAxisLabel(buffer, std::numeric_limits<double>::infinity(), 8, LABEL_EXPONENT), 0);
    EXPECT_STREQ(buffer, "########");
    EXPECT_EQ(FormatAxisLabel(buffer, std::nan(""), 5, LABEL_FIXED), 0);
    EXPECT_STREQ(buffer, "#####");
}

struct DigitCase {
    double v;
    int nd;
    const char* digits;
    int decpt;
    int negative;
};

const DigitCase kDigits[] = {
    {9.99, 2, "10", 2, 0},  // carry out of the first digit
    {0.0, 3, "000", 0, 0},
    {500.0, 5, "50000", 3, 0},
    {0.05, 4, "5000", -1, 0},
    {-0.000075, 3, "750", -4, 1},
    {0.125, 2, "13", 0, 0},  // exact tie: half up, not half even
    {2.5, 1, "3", 1, 0},
    {0.15, 1, "1", 0, 0},  // the double lies below 0.15: 0.1499...
    {0.9999995, 6, "100000", 1, 0},
    {123456.0, 4, "1235", 6, 0},
    {1.0, 1, "1", 1, 0},
    {5e-324, 3, "494", -323, 0},  // smallest double: 4.94065...e-324
};

TEST(ConvertDigits, DigitsPointAndSign)
{
    for (const DigitCase& c : kDigits) {
        char digits[128];
        int decpt = 99;
        int negative = 99;
        EXPECT_EQ(ConvertDigits(c.v, c.nd, digits, &decpt, &negative), 1);
        SCOPED_TRACE("v=" + std::to_string(c.v) + " nd=" + std::to_string(c.nd));
        EXPECT_STREQ(digits, c.digits);
        EXPECT_EQ(decpt, c.decpt);
        EXPECT_EQ(negative, c.negative);
    }
}

}  // namespace
