// UTF-8 checks and the Windows-1252 conversion shared by the model's readers.

#include "text_encoding.h"

#include <cstring>

namespace {

// Windows-1252's characters for the bytes 0x80 to 0x9F. The five bytes it
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the C1 control
// characters of the same number, as in Latin-1; the bytes from 0xA0 on are
// Latin-1's, which are Unicode's first 256 characters.
constexpr unsigned short kWindows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes the UTF-8 form of code (below U+10000) at out.
void PutUtf8(int code, char* out) {
  const int n = Utf8Size(code);
  if (n == 1) {
    out[0] = static_cast<char>(code);
  } else if (n == 2) {
    out[0] = static_cast<char>(0xC0 | (code >> 6));
    out[1] = static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out[0] = static_cast<char>(0xE0 | (code >> 12));
    out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

int Utf8Length(const unsigned char* text, int length) {
  const unsigned char c = text[0];
  if (c < 0x80) return 1;
  int count;
  unsigned lowest, highest = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    count = 2;
    lowest = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    count = 3;
    lowest = c == 0xE0 ? 0xA0 : 0x80;
    if (c == 0xED) highest = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    count = 4;
    lowest = c == 0xF0 ? 0x90 : 0x80;
    if (c == 0xF4) highest = 0x8F;
  } else {
    return 0;
  }
  if (length < count) return 0;
  if (text[1] < lowest || text[1] > highest) return 0;
  for (int k = 2; k < count; ++k)
    if (text[k] < 0x80 || text[k] > 0xBF) return 0;
  return count;
}

bool IsUtf8Text(const char* text, int length) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  for (int i = 0; i < length;) {
    const int n = Utf8Length(p + i, length - i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

int Windows1252Code(unsigned char c) {
  return c >= 0x80 && c < 0xA0 ? kWindows1252[c - 0x80] : c;
}

int Utf8Size(int code) { return code < 0x80 ? 1 : code < 0x800 ? 2 : 3; }

int MakeUtf8Text(const char* raw, int length, char* buffer, int size,
                 int maxChars, bool* bConverted) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(raw);
  *bConverted = !IsUtf8Text(raw, length);
  int out = 0;
  int characters = 0;
  for (int i = 0; i < length && characters < maxChars; ++characters) {
    if (*bConverted) {
      const int code = Windows1252Code(p[i]);
      if (out + Utf8Size(code) > size - 1) break;
      PutUtf8(code, buffer + out);
      out += Utf8Size(code);
      ++i;
    } else {
      const int n = Utf8Length(p + i, length - i);
      if (out + n > size - 1) break;
      std::memcpy(buffer + out, raw + i, static_cast<size_t>(n));
      out += n;
      i += n;
    }
  }
  buffer[out] = '\0';
  return out;
}
