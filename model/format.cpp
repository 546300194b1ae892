// Number and line-end formatting shared by the data file and the report.
// The readers of these files expect three-digit exponents and CR LF line
// ends, whatever the platform's C library does by itself.
//
// The output files' "%.NE" numbers are rounded from the value scaled by
// exact powers of ten (see ScaleAndRound); the few values that way cannot be
// sure of, and "%g", take std::to_chars, which gives the digits printf's
// exact conversion gives.

#include "format.h"

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// The forms the output files use: "%.NE" (scientific, N digits after the
// point, capital E) and "%g" (general, six significant digits).
struct NumberForm {
  std::chars_format style;
  int precision;
  bool upper;
};

NumberForm FormOf(const char* szFormat) {
  if (szFormat[0] == '%' && szFormat[1] == '.' && szFormat[2] >= '0' &&
      szFormat[2] <= '9' && (szFormat[3] == 'E' || szFormat[3] == 'e'))
    return {std::chars_format::scientific, szFormat[2] - '0',
            szFormat[3] == 'E'};
  return {std::chars_format::general, 6, false};
}

// "00" to "99": two digits at a time.
constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536"
    "37383940414243444546474849505152535455565758596061626364656667686970717273"
    "7475767778798081828384858687888990919293949596979899";

[[gnu::always_inline]] inline char* PutPair(char* out, unsigned pair) {
  std::memcpy(out, kPairs + 2 * pair, 2);
  return out + 2;
}

// Writes the exponent letter, the sign and at least three digits of
// exponent at out; returns the end.
[[gnu::always_inline]] inline char* PutExponent(char* out, bool upper,
                                                bool negative, int exponent) {
  *out++ = upper ? 'E' : 'e';
  *out++ = negative ? '-' : '+';
  *out++ = static_cast<char>('0' + exponent / 100);
  std::memcpy(out, kPairs + 2 * (exponent % 100), 2);
  return out + 2;
}

// Reads the exponent that to_chars wrote after its 'e' (sign and digits).
int ReadExponent(const char* p, const char* end, bool* negative) {
  *negative = *p == '-';
  int exponent = 0;
  for (++p; p < end; ++p) exponent = exponent * 10 + (*p - '0');
  return exponent;
}

// Powers of ten from 1e-44 to 1e44, each the double nearest to it (the
// compiler rounds the literals correctly).
constexpr int kLowestPower = -44;
constexpr double kPowers[] = {
    1e-44, 1e-43, 1e-42, 1e-41, 1e-40, 1e-39, 1e-38, 1e-37, 1e-36, 1e-35,
    1e-34, 1e-33, 1e-32, 1e-31, 1e-30, 1e-29, 1e-28, 1e-27, 1e-26, 1e-25,
    1e-24, 1e-23, 1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15,
    1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9,  1e-8,  1e-7,  1e-6,  1e-5,
    1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,   1e2,   1e3,   1e4,   1e5,
    1e6,   1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13,  1e14,  1e15,
    1e16,  1e17,  1e18,  1e19,  1e20,  1e21,  1e22,  1e23,  1e24,  1e25,
    1e26,  1e27,  1e28,  1e29,  1e30,  1e31,  1e32,  1e33,  1e34,  1e35,
    1e36,  1e37,  1e38,  1e39,  1e40,  1e41,  1e42,  1e43,  1e44,
};
constexpr int kPowerCount =
    static_cast<int>(sizeof kPowers / sizeof kPowers[0]);

// Writes the digits of whole (precision + 1 of them, precision at most 5)
// with the point after the first; returns the end. The output files' two
// precisions divide by constants.
[[gnu::always_inline]] inline char* PutDigits(char* out, int precision,
                                              std::uint32_t whole) {
  if (precision == 4) {
    const std::uint32_t first = whole / 10000, rest = whole % 10000;
    *out++ = static_cast<char>('0' + first);
    *out++ = '.';
    out = PutPair(out, rest / 100);
    return PutPair(out, rest % 100);
  }
  if (precision == 2) {
    *out++ = static_cast<char>('0' + whole / 100);
    *out++ = '.';
    return PutPair(out, whole % 100);
  }
  char text[8] = {};
  for (int i = precision; i >= 0; --i, whole /= 10)
    text[i] = static_cast<char>('0' + whole % 10);
  *out++ = text[0];
  if (precision > 0) {
    *out++ = '.';
    std::memcpy(out, text + 1, static_cast<std::size_t>(precision));
    out += precision;
  }
  return out;
}

// Writes value with precision digits after the point in scientific form;
// returns the end, or nullptr where this quick way cannot be sure (the
// caller then converts exactly).
//
// The value is scaled by a power of ten so that its precision + 1 leading
// digits form the integer part. The power and the product each round once,
// by at most 2^-53, so the scaled value (below 1e6) is within 3e-10 of the
// exact one: its integer part and the rounding are exact unless the fraction
// lies within 1e-9 of one half, which takes in every exact tie. Those values,
// values beyond the table, subnormal ones, and inf and nan are left to the
// exact conversion.
// Inlined where it is called, so that a constant precision folds.
[[gnu::always_inline]] inline char* ScaleAndRound(char* out, int precision,
                                                  bool upper, double value) {
  if (precision > 5) return nullptr;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  if (bits >> 63) *out++ = '-';
  if ((bits << 1) == 0) {
    // Zero, of either sign: 0.00000 cut to the precision.
    static const char kZeros[] = "0.00000";
    const int length = precision > 0 ? precision + 2 : 1;
    std::memcpy(out, kZeros, sizeof kZeros - 1);
    out += length;
    return PutExponent(out, upper, false, 0);
  }
  // Subnormal numbers, inf and nan.
  if (biased == 0 || biased == 0x7FF) return nullptr;
  value = std::fabs(value);

  // The decimal exponent, perhaps one too large; then the value scaled for
  // it is below the least of its digits, and the value scaled for one less
  // is taken. Both are computed at once, so that neither waits on the other.
  int exponent = ((biased - 1022) * 78913) >> 18;  // floor(binary log10(2))
  const int shift = precision - exponent;
  if (shift < kLowestPower || shift + 1 >= kLowestPower + kPowerCount)
    return nullptr;
  const double lowest = kPowers[precision - kLowestPower];
  const double up = value * kPowers[shift - kLowestPower];
  const double down = value * kPowers[shift + 1 - kLowestPower];
  const bool bBelow = up < lowest;
  exponent -= bBelow;
  const double scaled = bBelow ? down : up;
  if (!(scaled >= lowest && scaled < lowest * 10.0)) return nullptr;

  const std::uint32_t truncated = static_cast<std::uint32_t>(scaled);
  const double fraction = scaled - truncated;
  if (std::fabs(fraction - 0.5) < 1e-9) return nullptr;
  // Rounded without a branch: half the values round up, unpredictably.
  std::uint32_t whole = truncated + static_cast<std::uint32_t>(fraction > 0.5);
  if (whole == static_cast<std::uint32_t>(lowest * 10.0)) {
    // 9.99995 rounds up to 10.0000: one digit fewer, one exponent more.
    whole /= 10;
    ++exponent;
  }
  out = PutDigits(out, precision, whole);
  return PutExponent(out, upper, exponent < 0,
                     exponent < 0 ? -exponent : exponent);
}

// Writes value in form with to_chars's exact conversion and the exponent
// widened to three digits; returns the end.
// Kept out of line, so that the quick way's callers stay small.
[[gnu::noinline]] char* ConvertExactly(char* out, NumberForm form,
                                       double value) {
  char raw[kNumberText];
  const std::to_chars_result result =
      std::to_chars(raw, raw + sizeof raw, value, form.style, form.precision);
  const char* exponent =
      static_cast<const char*>(std::memchr(raw, 'e', result.ptr - raw));
  if (!exponent) {
    // Fixed notation, inf and nan: printf writes the last two in the case
    // of the conversion.
    for (const char* p = raw; p < result.ptr; ++p)
      *out++ = (form.upper && *p >= 'a' && *p <= 'z')
                   ? static_cast<char>(*p - 'a' + 'A')
                   : *p;
    return out;
  }
  const std::size_t mantissa = static_cast<std::size_t>(exponent - raw);
  std::memcpy(out, raw, mantissa);
  bool negative = false;
  const int value10 = ReadExponent(exponent + 1, result.ptr, &negative);
  return PutExponent(out + mantissa, form.upper, negative, value10);
}

// Writes value as szFormat gives it at out (room for kNumberText bytes);
// returns the end. The output files' two forms take the quick way with their
// precision a constant; the text of the form is read no further than its
// end.
char* Convert(char* out, const char* szFormat, double value) {
  if (szFormat[0] == '%' && szFormat[1] == '.' && szFormat[2] != '\0' &&
      szFormat[3] == 'E' && szFormat[4] == '\0') {
    if (szFormat[2] == '4') {
      if (char* end = ScaleAndRound(out, 4, true, value)) return end;
      return ConvertExactly(out, {std::chars_format::scientific, 4, true},
                            value);
    }
    if (szFormat[2] == '2') {
      if (char* end = ScaleAndRound(out, 2, true, value)) return end;
      return ConvertExactly(out, {std::chars_format::scientific, 2, true},
                            value);
    }
  }
  const NumberForm form = FormOf(szFormat);
  if (form.style == std::chars_format::scientific) {
    if (char* end = ScaleAndRound(out, form.precision, form.upper, value))
      return end;
  }
  return ConvertExactly(out, form, value);
}

// The text of the file being written, on its way out.
struct TextBlock {
  FILE* file;
  std::size_t used;
  char data[1 << 16];
};
TextBlock block;

void Spill() {
  if (block.used > 0 && block.file)
    std::fwrite(block.data, 1, block.used, block.file);
  block.used = 0;
}

// Makes room for count bytes of file's text.
void Reserve(FILE* file, std::size_t count) {
  if (block.file != file) {
    Spill();
    block.file = file;
  }
  if (block.used + count > sizeof block.data) Spill();
}

}  // namespace

std::size_t FormatNumber(char* szOut, std::size_t size, const char* szFormat,
                         double value) {
  if (size == 0) return 0;
  if (size >= kNumberText) {
    // Room for any number: converted in place.
    char* end = Convert(szOut, szFormat, value);
    *end = '\0';
    return static_cast<std::size_t>(end - szOut);
  }
  char szText[kNumberText];
  std::size_t length =
      static_cast<std::size_t>(Convert(szText, szFormat, value) - szText);
  if (length > size - 1) length = size - 1;
  std::memcpy(szOut, szText, length);
  szOut[length] = '\0';
  return length;
}

void PutText(FILE* file, const char* szText) {
  Reserve(file, 0);
  for (const char* p = szText; *p; ++p) {
    if (block.used + 2 > sizeof block.data) Spill();
    if (*p == '\n') block.data[block.used++] = '\r';
    block.data[block.used++] = *p;
  }
}

void PutNumber(FILE* file, const char* szFormat, double value) {
  Reserve(file, kNumberText);
  char* start = block.data + block.used;
  block.used +=
      static_cast<std::size_t>(Convert(start, szFormat, value) - start);
}

void FlushText(FILE* file) {
  if (block.file != file) return;
  Spill();
  block.file = nullptr;
}
