// Number texts of the output files: three exponent digits in every form.

#include <gtest/gtest.h>

#include <ostream>

#include "format.h"

namespace {

// Checks FormatNumber row by row against fixed texts, then once with a size too short for the
// whole text. An exponent, where the form prints one, has three digits: 3.8239e-4 becomes
// 3.8239E-004, while "%g" gives 100 none.
struct FormatCase {
  const char* format;
  double value;
  const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FormatCase.
void PrintTo(const FormatCase& c, std::ostream* os) {
  *os << c.format << " " << c.value;
}

class FormatNumberTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTest, GivesThreeExponentDigits) {
  const FormatCase& c = GetParam();
  char text[kNumberText];
  FormatNumber(text, sizeof text, c.format, c.value);
  EXPECT_STREQ(text, c.expected);
}

// 99999.0 in "%.2E" covers a rounding carry: 9.9999 rounds to 10.00, so the text is 1.00E+005.
INSTANTIATE_TEST_SUITE_P(
    Forms, FormatNumberTest,
    testing::Values(FormatCase{"%.4E", 3.8239e-4, "3.8239E-004"},
                    FormatCase{"%.4E", 100.0, "1.0000E+002"},
                    FormatCase{"%.4E", 0.0, "0.0000E+000"},
                    FormatCase{"%.4E", -2.5e-12, "-2.5000E-012"},
                    FormatCase{"%.4E", 1.5e200, "1.5000E+200"},
                    FormatCase{"%.4E", 1e-300, "1.0000E-300"},
                    FormatCase{"%.2E", 3.82e-4, "3.82E-004"},
                    FormatCase{"%.2E", 0.0, "0.00E+000"},
                    FormatCase{"%.2E", 99999.0, "1.00E+005"},
                    FormatCase{"%g", 1e-5, "1e-005"},
                    FormatCase{"%g", 0.0001, "0.0001"},
                    FormatCase{"%g", 100.0, "100"},
                    FormatCase{"%g", 11.0, "11"}, FormatCase{"%g", 0.5, "0.5"},
                    FormatCase{"%g", 123456789.0, "1.23457e+008"},
                    FormatCase{"%g", -3e300, "-3e+300"}));

TEST(FormatNumber, NeverOverrunsASmallBuffer) {
  // The size passed is 5, so 3.8239E-004 is cut to four characters and the terminating null.
  char text[6] = "xxxxx";
  FormatNumber(text, 5, "%.4E", 3.8239e-4);
  EXPECT_STREQ(text, "3.82");
}

}  // namespace
