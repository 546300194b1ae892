// The fitted values as the parameter editor takes them: at most 7
// characters of the digits, "-", "+", ".", "E" (one point, one E), with as
// many significant digits as fit, reading back within the range.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "value_text.h"

namespace {

std::string Text(double value, double low, double high) {
  char szText[kValueTextSize] = "";
  EXPECT_EQ(ValueText(value, low, high, szText), 1) << value;
  return szText;
}

std::string Text(double value) { return Text(value, -INFINITY, INFINITY); }

TEST(ValueText, AsManyDigitsAsFitInSevenCharacters) {
  const double pi = 3.14159265358979;
  EXPECT_EQ(Text(pi), "3.14159");          // 3.141593 takes 8
  EXPECT_EQ(Text(pi * 1e6), "3141593");    // seven digits, no point
  EXPECT_EQ(Text(pi * 1e7), "3.142E7");    // 31415927 takes 8
  EXPECT_EQ(Text(pi * 1e-5), "3.14E-5");   // 0.00003 has one digit
  EXPECT_EQ(Text(pi * 1e-2), "0.03142");   // 3.142E-2 takes 8
  EXPECT_EQ(Text(-pi), "-3.1416");         // the sign takes one
  EXPECT_EQ(Text(pi * 1e-300), "3E-300");  // 3.1E-300 takes 8
}

TEST(ValueText, NoDigitsBeyondTheValuesOwn) {
  EXPECT_EQ(Text(0.3), "0.3");
  EXPECT_EQ(Text(100), "100");
  EXPECT_EQ(Text(0.0001), "0.0001");
  EXPECT_EQ(Text(1e-5), "0.00001");
  EXPECT_EQ(Text(1e-6), "1E-6");
  EXPECT_EQ(Text(2.5e12), "2.5E12");
  EXPECT_EQ(Text(0), "0");
}

// A value rounded beyond a bound is taken to the nearest text within it.
TEST(ValueText, StaysWithinTheRange) {
  EXPECT_EQ(Text(0.12346, 0.1, 0.1234567), "0.12345");
  EXPECT_EQ(Text(0.0999999999, 0.1, 1), "0.1");
  EXPECT_EQ(Text(9.99999999, 1, 9.999999), "9.99999");
  EXPECT_EQ(Text(1.0000004, 1.0000001, 2), "1.00001");  // 1.000001 takes 8
  char szText[kValueTextSize];
  // No text of 7 characters lies between two values this close.
  EXPECT_EQ(ValueText(1.00000001, 1.000000005, 1.000000015, szText), 0);
}

TEST(ValueText, ReadsBackWithinTheRangeAndNearTheValue) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> exponent(-12, 12), unit(0, 1);
  for (int i = 0; i < 20000; ++i) {
    const double scale = std::pow(10.0, exponent(random));
    const double low = scale * unit(random);
    const double high = low + scale * (0.2 + unit(random));
    const double value = low + (high - low) * unit(random);
    const std::string text = Text(value, low, high);
    ASSERT_TRUE(IsEditorText(text.c_str())) << text;
    const double back = std::strtod(text.c_str(), nullptr);
    ASSERT_GE(back, low) << text;
    ASSERT_LE(back, high) << text;
    // Three significant digits fit with a one-digit exponent (d.ddE-n),
    // two with any (d.dE-nnn); a bound may take the last one unit further.
    const double digit = value >= 1e-9 && value < 1e9 ? 1e-2 : 1e-1;
    ASSERT_LE(std::fabs(back - value), digit * value) << value << " " << text;
  }
}

TEST(IsEditorText, TheEditorsCharacters) {
  for (const char* szGood : {"0", "100", "1E-3", "2.5E+2", "-3", "0.00001"})
    EXPECT_TRUE(IsEditorText(szGood)) << szGood;
  for (const char* szBad :
       {"", "1e-3", "1.2.3", "1E5E2", "12345678", "1 2", "0x10", "inf"})
    EXPECT_FALSE(IsEditorText(szBad)) << szBad;
}

TEST(ShortestText, ReadsBackToTheSameDouble) {
  char szText[kShortestSize];
  ShortestText(0.1, szText);
  EXPECT_STREQ(szText, "0.1");
  ShortestText(-0.0, szText);
  EXPECT_STREQ(szText, "0");
  std::mt19937_64 random(3);
  for (int i = 0; i < 1000; ++i) {
    const double value = std::ldexp(static_cast<double>(random() >> 11),
                                    static_cast<int>(random() % 200) - 150);
    ShortestText(value, szText);
    EXPECT_EQ(std::strtod(szText, nullptr), value) << szText;
  }
}

}  // namespace
