// Reading the parameter file: the run title from the first line, then the 25
// parameters as numbers in file order.
//
// A number is an optional sign, digits with an optional decimal point, and an
// optional exponent (e or E, an optional sign, digits). Nothing else reads as
// a number: not inf, nan or hexadecimal. A conversion fails at the end of the
// file or at text that does not begin a number; that text stays unread, so
// every later conversion fails too and those parameters stay 0.0.
//
// Only the first kReadLimit bytes of the file are read; what lies beyond reads
// as the end of the file. A parameter file is a few hundred bytes, and the
// limit makes the reader end on any input: an endless first line, endless
// blanks or digits, or a device such as /dev/zero.

#include "param_file.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data.h"
#include "messages.h"
#include "text_encoding.h"

namespace {

// Longest number text converted; a longer one counts as a failed conversion.
constexpr int kNumberSize = 512;

// Bytes of the parameter file read at most.
constexpr long kReadLimit = 65536;

// One reading of a parameter file.
struct ParamScanner {
  FILE* file;
  // Bytes taken from the file so far.
  long nBytesRead;
  // Set once a conversion has failed: the unread text that made it fail is
  // still in front of every later one.
  bool bScanStuck;
};

// The next byte of the file, or EOF at its end or at the read limit.
int NextChar(ParamScanner& s) {
  if (s.nBytesRead >= kReadLimit) return EOF;
  const int c = std::getc(s.file);
  if (c != EOF) ++s.nBytesRead;
  return c;
}

// Puts back the byte NextChar gave last.
void PutBack(ParamScanner& s, int c) {
  if (c == EOF) return;
  std::ungetc(c, s.file);
  --s.nBytesRead;
}

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// Appends c to the number text; false when the text is full.
bool Keep(char* szText, int& length, int c) {
  if (length == kNumberSize - 1) return false;
  szText[length++] = static_cast<char>(c);
  return true;
}

// Appends the run of digits starting with c; returns how many were taken and
// leaves in c the first character after them.
int KeepDigits(ParamScanner& s, char* szText, int& length, int& c,
               bool& bFull) {
  int count = 0;
  while (IsDigit(c)) {
    if (!Keep(szText, length, c)) bFull = true;
    ++count;
    c = NextChar(s);
  }
  return count;
}

// One "%lf"-style conversion from the file into value, its text as read
// into szValue (kValueTextSize bytes; "" when longer). Returns 1 when a
// number was read, 0 when the conversion failed (value then unchanged).
int ScanNumber(ParamScanner& s, double& value, char* szValue) {
  if (s.bScanStuck) return 0;

  int c = NextChar(s);
  while (c != EOF && std::isspace(c)) c = NextChar(s);

  char szText[kNumberSize];
  int length = 0;
  bool bFull = false;

  if (c == '+' || c == '-') {
    Keep(szText, length, c);
    c = NextChar(s);
  }
  int digits = KeepDigits(s, szText, length, c, bFull);
  if (c == '.') {
    if (!Keep(szText, length, c)) bFull = true;
    c = NextChar(s);
    digits += KeepDigits(s, szText, length, c, bFull);
  }
  if (digits == 0) {
    // A sign or a point alone, or text that is no number at all.
    s.bScanStuck = true;
    return 0;
  }

  if (c == 'e' || c == 'E') {
    int next = NextChar(s);
    int afterSign = next;
    if (next == '+' || next == '-') afterSign = NextChar(s);
    if (IsDigit(afterSign)) {
      if (!Keep(szText, length, c)) bFull = true;
      if (afterSign != next && !Keep(szText, length, next)) bFull = true;
      c = afterSign;
      KeepDigits(s, szText, length, c, bFull);
    } else {
      // No exponent after all: the number ends before the e, and the e that
      // stays in front of the next conversion makes it fail.
      s.bScanStuck = true;
      c = EOF;
    }
  }
  PutBack(s, c);

  if (bFull) {
    s.bScanStuck = true;
    return 0;
  }
  szText[length] = '\0';
  // The text is plain decimal by now; strtod gives the nearest double, and
  // infinity for a magnitude beyond the range of doubles.
  value = std::strtod(szText, nullptr);
  if (length < kValueTextSize) std::memcpy(szValue, szText, length + 1);
  return 1;
}

// Reads the title: the first line up to CR, LF or the end of the file, at
// most 129 characters; the rest of a longer first line is dropped. A line
// that is not UTF-8 is read as Windows-1252 and kept as UTF-8.
void ReadTitle(ParamScanner& s, char* szTitle) {
  // 129 characters of UTF-8 take at most this many bytes; a sequence cut at
  // the end of them lies beyond the 129th character.
  char raw[kTitleSize - 1];
  int length = 0;
  int c = NextChar(s);
  while (c != EOF && c != '\r' && c != '\n') {
    raw[length++] = static_cast<char>(c);
    if (length == kTitleSize - 1) break;
    c = NextChar(s);
  }
  if (length == kTitleSize - 1) {
    do {
      c = NextChar(s);
    } while (c != EOF && c != '\r' && c != '\n');
  }
  int checked = length;
  if (length == kTitleSize - 1) {
    // Leave out a sequence the byte limit cut, so that it does not make a
    // UTF-8 line read as Windows-1252.
    int start = length - 1;
    while (start > 0 && length - start < 4 &&
           (static_cast<unsigned char>(raw[start]) & 0xC0) == 0x80)
      --start;
    if (Utf8Length(reinterpret_cast<const unsigned char*>(raw + start),
                   length - start) == 0)
      checked = start;
  }
  bool bConverted = false;
  if (!IsUtf8Text(raw, checked)) checked = length;
  MakeUtf8Text(raw, checked, szTitle, kTitleSize, kTitleChars, &bConverted);
}

}  // namespace

void ReadParamFile(FILE* file, ParamFile& params) {
  // Every reading starts from a clean set: what does not read stays 0.0.
  params.szTitle[0] = '\0';
  for (int i = 0; i < kParamCount; ++i) {
    params.Values[i] = 0.0;
    params.Texts[i][0] = '\0';
  }
  ParamScanner s = {file, 0, false};
  ReadTitle(s, params.szTitle);
  for (int i = 0; i < kParamCount; ++i)
    ScanNumber(s, params.Values[i], params.Texts[i]);
}

void ReadInputData() {
  std::printf(MSG_READING_INPUT, szInputFile);
  ParamFile params;
  ReadParamFile(fileInput, params);
  std::memcpy(szTitle, params.szTitle, sizeof szTitle);
  for (int i = 0; i < kParamCount; ++i) *ParamTable[i].value = params.Values[i];
}
