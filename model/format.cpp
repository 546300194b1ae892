// Number and line-end formatting shared by the data file and the report.
// The readers of these files expect three-digit exponents and CR LF line
// ends, whatever the platform's C library does by itself.

#include "format.h"

#include <cstring>

void FormatNumber(char* szOut, std::size_t size, const char* szFormat,
                  double value) {
  char szRaw[kNumberText];
  std::snprintf(szRaw, sizeof szRaw, szFormat, value);

  const char* exponent = std::strpbrk(szRaw, "eE");
  if (!exponent) {
    std::snprintf(szOut, size, "%s", szRaw);
    return;
  }
  // Mantissa and exponent letter, then the sign, then the digits padded to 3.
  const char* digits = exponent + 1;
  const char sign = (*digits == '+' || *digits == '-') ? *digits++ : '+';
  const int width = static_cast<int>(std::strlen(digits));
  const int zeros = width < 3 ? 3 - width : 0;
  std::snprintf(szOut, size, "%.*s%c%.*s%s",
                static_cast<int>(exponent - szRaw + 1), szRaw, sign, zeros,
                "000", digits);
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
