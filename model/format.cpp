// Number and line-end formatting shared by the data file and the report.
// The readers of these files expect three-digit exponents and CR LF line
// ends, whatever the platform's C library does by itself.

#include "format.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

// Copies the length bytes of text into szOut of size bytes, cut to fit,
// always terminated. Returns the length copied.
std::size_t CopyCut(char* szOut, std::size_t size, const char* text,
                    std::size_t length) {
  if (size == 0) return 0;
  length = std::min(length, size - 1);
  std::memcpy(szOut, text, length);
  szOut[length] = '\0';
  return length;
}

// The digits after the point of an exponent format "%.4E" or "%.2E", or -1
// for any other format.
int ExponentPrecision(const char* szFormat) {
  if (std::strcmp(szFormat, "%.4E") == 0) return 4;
  if (std::strcmp(szFormat, "%.2E") == 0) return 2;
  return -1;
}

// Writes into szOut the number text raw (length bytes, unterminated) with
// its exponent, if any, widened to three digits and its letters in upper
// case when bUpper: 3.8239E-004, 1e-005.
std::size_t WidenExponent(char* szOut, std::size_t size, const char* raw,
                          std::size_t length, bool bUpper) {
  char szWide[kNumberText + 8];
  std::size_t at = 0;
  std::size_t i = 0;
  while (i < length && raw[i] != 'e' && raw[i] != 'E' && at < kNumberText) {
    const char c = raw[i++];
    szWide[at++] = bUpper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  if (i < length) {
    // The exponent letter, its sign, then its digits with zeros in front up
    // to three.
    szWide[at++] = bUpper ? 'E' : raw[i];
    ++i;
    szWide[at++] = (raw[i] == '+' || raw[i] == '-') ? raw[i++] : '+';
    for (std::size_t width = length - i; width < 3; ++width) szWide[at++] = '0';
    while (i < length && at < sizeof szWide - 1) szWide[at++] = raw[i++];
  }
  return CopyCut(szOut, size, szWide, at);
}

}  // namespace

std::size_t FormatNumber(char* szOut, std::size_t size, const char* szFormat,
                         double value) {
  char szRaw[kNumberText];
  const int precision = ExponentPrecision(szFormat);
  if (precision >= 0) {
    // The same digits as printf's, without its cost: a run with many wells
    // writes tens of thousands of numbers.
    const std::to_chars_result end =
        std::to_chars(szRaw, szRaw + sizeof szRaw, value,
                      std::chars_format::scientific, precision);
    return WidenExponent(szOut, size, szRaw,
                         static_cast<std::size_t>(end.ptr - szRaw), true);
  }
  const int length = std::snprintf(szRaw, sizeof szRaw, szFormat, value);
  const std::size_t kept =
      length < 0 ? 0 : std::min(static_cast<std::size_t>(length), sizeof szRaw - 1);
  return WidenExponent(szOut, size, szRaw, kept, false);
}

void PutText(FILE* file, const char* szText) {
  for (const char* p = szText; *p;) {
    const std::size_t length = std::strcspn(p, "\n");
    std::fwrite(p, 1, length, file);
    p += length;
    if (*p == '\n') {
      std::fwrite("\r\n", 1, 2, file);
      ++p;
    }
  }
}

void PutNumber(FILE* file, const char* szFormat, double value) {
  char szText[kNumberText];
  FormatNumber(szText, sizeof szText, szFormat, value);
  std::fputs(szText, file);
}
