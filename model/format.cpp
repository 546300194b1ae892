// Number and line-end formatting shared by the data file and the report.
// The readers of these files expect three-digit exponents and CR LF line
// ends, whatever the platform's C library does by itself.

#include "format.h"

#include <algorithm>
#include <cstring>

namespace {

// Copies szText into szOut of size bytes, cut to fit, always terminated.
void CopyCut(char* szOut, std::size_t size, const char* szText) {
  if (size == 0) return;
  const std::size_t length = std::min(std::strlen(szText), size - 1);
  std::memcpy(szOut, szText, length);
  szOut[length] = '\0';
}

}  // namespace

void FormatNumber(char* szOut, std::size_t size, const char* szFormat,
                  double value) {
  char szRaw[kNumberText];
  std::snprintf(szRaw, sizeof szRaw, szFormat, value);

  const char* exponent = std::strpbrk(szRaw, "eE");
  if (!exponent) {
    CopyCut(szOut, size, szRaw);
    return;
  }
  // The mantissa and the exponent letter, the exponent's sign, then its
  // digits, with zeros in front up to three.
  char szWide[kNumberText + 4];
  std::size_t at = static_cast<std::size_t>(exponent - szRaw) + 1;
  std::memcpy(szWide, szRaw, at);
  const char* digits = exponent + 1;
  szWide[at++] = (*digits == '+' || *digits == '-') ? *digits++ : '+';
  for (std::size_t width = std::strlen(digits); width < 3; ++width)
    szWide[at++] = '0';
  std::strcpy(szWide + at, digits);
  CopyCut(szOut, size, szWide);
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
