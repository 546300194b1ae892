// Number and line-end formatting shared by the data file and the report.
// The readers of these files expect three-digit exponents and CR LF line
// ends, whatever the platform's C library does by itself. Numbers go through
// std::to_chars, which gives the same digits as printf's exact conversion
// without a format string to parse or a locale to consult.

#include "format.h"

#include <charconv>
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

// Writes value in form into out (room for kNumberText bytes) with the
// exponent widened to at least three digits; returns the length.
std::size_t Convert(char* out, NumberForm form, double value) {
  char raw[kNumberText];
  const std::to_chars_result result = std::to_chars(
      raw, raw + sizeof raw, value, form.style, form.precision);
  const std::size_t length = static_cast<std::size_t>(result.ptr - raw);

  const char* exponent =
      static_cast<const char*>(std::memchr(raw, 'e', length));
  if (!exponent) {
    // inf and nan: printf writes them in the case of the conversion.
    for (std::size_t i = 0; i < length; ++i)
      out[i] = (form.upper && raw[i] >= 'a' && raw[i] <= 'z')
                   ? static_cast<char>(raw[i] - 'a' + 'A')
                   : raw[i];
    return length;
  }
  std::size_t at = static_cast<std::size_t>(exponent - raw);
  std::memcpy(out, raw, at);
  out[at++] = form.upper ? 'E' : 'e';
  const char* digits = exponent + 1;
  out[at++] = *digits++;  // to_chars always writes the exponent's sign
  const std::size_t width =
      static_cast<std::size_t>(raw + length - digits);
  for (std::size_t pad = width; pad < 3; ++pad) out[at++] = '0';
  std::memcpy(out + at, digits, width);
  return at + width;
}

}  // namespace

void FormatNumber(char* szOut, std::size_t size, const char* szFormat,
                  double value) {
  if (size == 0) return;
  char szWide[kNumberText];
  std::size_t length = Convert(szWide, FormOf(szFormat), value);
  if (length > size - 1) length = size - 1;
  std::memcpy(szOut, szWide, length);
  szOut[length] = '\0';
}

void PutText(FILE* file, const char* szText) {
  for (const char* p = szText; *p; ++p) {
    if (*p == '\n')
      std::fputs("\r\n", file);
    else
      std::fputc(*p, file);
  }
}

void PutNumber(FILE* file, const char* szFormat, double value) {
  char szText[kNumberText];
  FormatNumber(szText, sizeof szText, szFormat, value);
  std::fputs(szText, file);
}
