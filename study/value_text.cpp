// Number texts of the study's outputs.

#include "value_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Most characters of a value text, its terminator not counted.
constexpr int kValueChars = kValueTextSize - 1;

// The text of the decimal number sign x 0.D x 10^(E + 1), D the digits of
// szDigits (no trailing zero): in plain form where that fits the editor,
// else the shorter of the two. Returns its length; szText has room for 64.
int DecimalText(bool bNegative, const char* szDigits, int exponent,
                char* szText) {
  const int count = static_cast<int>(std::strlen(szDigits));
  char szPlain[64];
  int n = 0;
  if (exponent >= 0 && exponent < 40) {
    for (int i = 0; i <= exponent; ++i)
      szPlain[n++] = i < count ? szDigits[i] : '0';
    if (count > exponent + 1) {
      szPlain[n++] = '.';
      for (int i = exponent + 1; i < count; ++i) szPlain[n++] = szDigits[i];
    }
  } else if (exponent < 0 && exponent > -40) {
    szPlain[n++] = '0';
    szPlain[n++] = '.';
    for (int i = 0; i < -exponent - 1; ++i) szPlain[n++] = '0';
    for (int i = 0; i < count; ++i) szPlain[n++] = szDigits[i];
  } else {
    n = 64;  // far too long: the exponent form it is
  }
  char szPowered[32];
  int m = 0;
  szPowered[m++] = szDigits[0];
  if (count > 1) {
    szPowered[m++] = '.';
    for (int i = 1; i < count; ++i) szPowered[m++] = szDigits[i];
  }
  m += std::snprintf(szPowered + m, sizeof szPowered - m, "E%d", exponent);

  // The plain form where it fits, as people write most values.
  const bool bPlain = n + bNegative <= kValueChars || n <= m;
  const char* szForm = bPlain ? szPlain : szPowered;
  const int length = bPlain ? n : m;
  int out = 0;
  if (bNegative) szText[out++] = '-';
  std::memcpy(szText + out, szForm, static_cast<std::size_t>(length));
  out += length;
  szText[out] = '\0';
  return out;
}

// The digits of mantissa (digits of them) without its trailing zeros, into
// szDigits.
void MantissaDigits(long long mantissa, int digits, char* szDigits) {
  std::snprintf(szDigits, 24, "%0*lld", digits, mantissa);
  int count = digits;
  while (count > 1 && szDigits[count - 1] == '0') --count;
  szDigits[count] = '\0';
}

// Whether the text of sign x mantissa x 10^(exponent - digits + 1) fits the
// editor and reads back from low to high: then it is in szText.
bool Fits(bool bNegative, long long mantissa, int digits, int exponent,
          double low, double high, char* szText) {
  char szDigits[24];
  char szCandidate[80];
  if (mantissa == 0) {
    std::strcpy(szCandidate, "0");
  } else {
    MantissaDigits(mantissa, digits, szDigits);
    if (DecimalText(bNegative, szDigits, exponent, szCandidate) > kValueChars)
      return false;
  }
  const double value = std::strtod(szCandidate, nullptr);
  if (!(value >= low && value <= high)) return false;
  std::strcpy(szText, szCandidate);
  return true;
}

}  // namespace

int ShortestText(double value, char* szText) {
  if (value == 0) value = 0.0;  // no negative zero
  const std::to_chars_result end =
      std::to_chars(szText, szText + kShortestSize - 1, value);
  const int length =
      end.ec == std::errc() ? static_cast<int>(end.ptr - szText) : 0;
  szText[length] = '\0';
  return length;
}

bool IsEditorText(const char* szText) {
  const int length = static_cast<int>(std::strlen(szText));
  if (length < 1 || length > kValueChars) return false;
  int points = 0, exponents = 0;
  for (const char* p = szText; *p; ++p) {
    if (!std::strchr("0123456789-+.E", *p)) return false;
    points += *p == '.';
    exponents += *p == 'E';
  }
  return points <= 1 && exponents <= 1;
}

int ValueText(double value, double low, double high, char* szText) {
  if (!std::isfinite(value)) return 0;
  const bool bNegative = value < 0;
  for (int digits = kValueChars; digits >= 1; --digits) {
    // value rounded to digits significant digits: mantissa and the decimal
    // exponent of its first digit.
    char szRounded[40];
    std::snprintf(szRounded, sizeof szRounded, "%.*e", digits - 1,
                  std::fabs(value));
    long long mantissa = 0;
    const char* p = szRounded;
    for (; *p && *p != 'e'; ++p)
      if (*p >= '0' && *p <= '9') mantissa = mantissa * 10 + (*p - '0');
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    if (Fits(bNegative, mantissa, digits, exponent, low, high, szText))
      return 1;
    // Rounded beyond a bound: one unit of the last digit towards it.
    long long lowest = 1;
    for (int i = 1; i < digits; ++i) lowest *= 10;
    const double rounded = std::strtod(szRounded, nullptr);
    const bool bTowardsZero = bNegative ? -rounded < low : rounded > high;
    long long next = bTowardsZero ? mantissa - 1 : mantissa + 1;
    int nextExponent = exponent;
    if (next >= lowest * 10) {
      next /= 10;
      ++nextExponent;
    } else if (next < lowest && next > 0) {
      next = next * 10 + 9;
      --nextExponent;
    }
    if (Fits(bNegative, next, digits, nextExponent, low, high, szText))
      return 1;
  }
  return 0;
}
