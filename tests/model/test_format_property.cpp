// The number formatter against the C library: for every form the output
// files use, the text must be exactly what printf gives, with the exponent
// widened to three digits. Millions of values: random bit patterns (every
// exponent, subnormals, infinities and NaNs), values of the sizes a run
// produces, exact decimal ties, and the ends of the range.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "format.h"

namespace {

// printf's text with the exponent, if any, widened to three digits.
std::string Reference(const char* format, double value) {
  char raw[64];
  std::snprintf(raw, sizeof raw, format, value);
  const char* e = std::strpbrk(raw, "eE");
  if (!e) return raw;
  const char* digits = e + 1;
  if (*digits == '+' || *digits == '-') ++digits;
  std::string text(static_cast<const char*>(raw), digits);
  for (std::size_t width = std::strlen(digits); width < 3; ++width) text += '0';
  return text + digits;
}

const char* const kForms[] = {"%.4E", "%.2E", "%g"};

// Counts the values whose text differs from the reference, and reports the
// first few.
int Mismatches(const char* format, double value) {
  char text[kNumberText];
  FormatNumber(text, sizeof text, format, value);
  const std::string expected = Reference(format, value);
  if (expected == text) return 0;
  ADD_FAILURE() << format << " of " << std::hexfloat << value << ": got "
                << text << ", printf gives " << expected;
  return 1;
}

double FromBits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

TEST(FormatNumberProperty, RandomBitPatternsMatchPrintf) {
  std::mt19937_64 random(20261222);
  int failures = 0;
  for (int i = 0; i < 1000000 && failures < 10; ++i) {
    const double value = FromBits(random());
    for (const char* form : kForms) failures += Mismatches(form, value);
  }
}

TEST(FormatNumberProperty, ValuesOfARunMatchPrintf) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> exponent(-40.0, 10.0);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  int failures = 0;
  for (int i = 0; i < 1000000 && failures < 10; ++i) {
    const double value = mantissa(random) * std::pow(10.0, exponent(random));
    for (const char* form : kForms) failures += Mismatches(form, value);
  }
}

// Subnormal values, whose few significant bits give wide rounding intervals,
// and the normal values just above them.
TEST(FormatNumberProperty, SubnormalValuesMatchPrintf) {
  std::mt19937_64 random(1022);
  int failures = 0;
  for (std::uint64_t m = 1; m < 100000 && failures < 10; ++m)
    for (const char* form : kForms) failures += Mismatches(form, FromBits(m));
  for (int i = 0; i < 200000 && failures < 10; ++i) {
    const std::uint64_t bits = random() >> (12 + random() % 52);
    for (const char* form : kForms) {
      failures += Mismatches(form, FromBits(bits));
      failures += Mismatches(form, FromBits(bits | (std::uint64_t{1} << 52)));
    }
  }
}

// Values that lie exactly half-way between two texts of a form: printf
// rounds the exact binary value, ties to even, and so must the formatter.
TEST(FormatNumberProperty, ExactDecimalTiesMatchPrintf) {
  int failures = 0;
  // Integers ending in 5 are ties for every form that keeps all the digits
  // before it: 1235 for "%.2E", 123455 for "%.4E", 1234565 for "%g".
  for (std::int64_t n = 1; n < 2000000 && failures < 10; ++n) {
    const double tie = static_cast<double>(n * 10 + 5);
    for (const char* form : kForms) failures += Mismatches(form, tie);
  }
  // Binary fractions whose decimal expansion ends in 5: 1.125, 0.0625, ...
  for (int k = 1; k <= 60 && failures < 10; ++k) {
    for (std::int64_t m = 1; m < 4096; m += 2) {
      const double tie = std::ldexp(static_cast<double>(m), -k);
      for (const char* form : kForms) failures += Mismatches(form, tie);
    }
  }
}

TEST(FormatNumberProperty, EndsOfTheRangeMatchPrintf) {
  const double values[] = {0.0,
                           -0.0,
                           DBL_MIN,
                           -DBL_MIN,
                           DBL_TRUE_MIN,
                           -DBL_TRUE_MIN,
                           std::nextafter(DBL_MIN, 0.0),
                           DBL_MAX,
                           -DBL_MAX,
                           std::nextafter(DBL_MAX, 0.0),
                           9.99995e99,
                           9.99995e100,
                           9.9999499999e-100,
                           9.999995e-5,
                           1e-5,
                           1e-4,
                           999999.5,
                           1e300,
                           1e-300,
                           HUGE_VAL,
                           -HUGE_VAL,
                           std::nan(""),
                           -std::nan("")};
  for (double value : values)
    for (const char* form : kForms) Mismatches(form, value);
  // Every power of ten, and its neighbours, where the exponent changes.
  for (int e = -323; e <= 308; ++e) {
    const double power = std::pow(10.0, e);
    for (double value :
         {power, std::nextafter(power, 0.0), std::nextafter(power, HUGE_VAL)})
      for (const char* form : kForms) Mismatches(form, value);
  }
}

// Values whose rounding carries into a new leading digit (9.99995 to
// 1.0000E+1 in "%.4E", 9.995 to 1.00E+1 in "%.2E") and their neighbours, at
// every decimal exponent, of both signs: two- and three-digit exponents, the
// ends of a quick way's table of powers, and the subnormal range.
TEST(FormatNumberProperty, RoundingCarriesMatchPrintf) {
  const double mantissas[] = {9.99995,    9.9999499999, 9.999950001, 9.995,
                              9.99499999, 9.995000001,  9.9999999,   1.0};
  int failures = 0;
  for (int e = -324; e <= 308 && failures < 10; ++e) {
    for (double m : mantissas) {
      const double value = m * std::pow(10.0, e);
      if (!std::isfinite(value)) continue;
      for (double v :
           {value, std::nextafter(value, 0.0), std::nextafter(value, HUGE_VAL)})
        for (double signed_v : {v, -v})
          for (const char* form : kForms)
            failures += Mismatches(form, signed_v);
    }
  }
}

// The text a writer adds to a file, through its stream's collected text,
// is the formatter's: the same values written with PutNumber and read back.
TEST(FormatNumberProperty, WrittenNumbersMatchPrintf) {
  std::mt19937_64 random(23);
  std::uniform_real_distribution<double> exponent(-120.0, 120.0);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::vector<double> values = {0.0,        -0.0,         HUGE_VAL,
                                -HUGE_VAL,  std::nan(""), DBL_TRUE_MIN,
                                9.99995e-5, 9.995e100};
  for (int i = 0; i < 20000; ++i)
    values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::string expected;
  for (double value : values) {
    for (const char* form : kForms) {
      PutNumber(file, form, value);
      PutText(file, "\n");
      expected += Reference(form, value) + "\r\n";
    }
  }
  FlushText(file);
  std::rewind(file);
  std::string written;
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
    written.append(chunk, n);
  std::fclose(file);
  EXPECT_EQ(written, expected);
}

}  // namespace
