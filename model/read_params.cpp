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

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "data.h"
#include "messages.h"

namespace {

// Longest number text converted; a longer one counts as a failed conversion.
constexpr int kNumberSize = 512;

// Bytes of the parameter file read at most.
constexpr long kReadLimit = 65536;

// Bytes taken from the file so far.
long nBytesRead;

// The next byte of the file, or EOF at its end or at the read limit.
int NextChar(FILE* file) {
  if (nBytesRead >= kReadLimit) return EOF;
  const int c = std::getc(file);
  if (c != EOF) ++nBytesRead;
  return c;
}

// Puts back the byte NextChar gave last.
void PutBack(int c, FILE* file) {
  if (c == EOF) return;
  std::ungetc(c, file);
  --nBytesRead;
}

// Set once a conversion has failed: the unread text that made it fail is
// still in front of every later one.
bool bScanStuck;

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// Appends c to the number text; false when the text is full.
bool Keep(char* szText, int& length, int c) {
  if (length == kNumberSize - 1) return false;
  szText[length++] = static_cast<char>(c);
  return true;
}

// Appends the run of digits starting with c; returns how many were taken and
// leaves in c the first character after them.
int KeepDigits(FILE* file, char* szText, int& length, int& c, bool& bFull) {
  int count = 0;
  while (IsDigit(c)) {
    if (!Keep(szText, length, c)) bFull = true;
    ++count;
    c = NextChar(file);
  }
  return count;
}

// One "%lf"-style conversion from file into value. Returns 1 when a number was
// read, 0 when the conversion failed (value then unchanged).
int ScanNumber(FILE* file, double& value) {
  if (bScanStuck) return 0;

  int c = NextChar(file);
  while (c != EOF && std::isspace(c)) c = NextChar(file);

  char szText[kNumberSize];
  int length = 0;
  bool bFull = false;

  if (c == '+' || c == '-') {
    Keep(szText, length, c);
    c = NextChar(file);
  }
  int digits = KeepDigits(file, szText, length, c, bFull);
  if (c == '.') {
    if (!Keep(szText, length, c)) bFull = true;
    c = NextChar(file);
    digits += KeepDigits(file, szText, length, c, bFull);
  }
  if (digits == 0) {
    // A sign or a point alone, or text that is no number at all.
    bScanStuck = true;
    return 0;
  }

  if (c == 'e' || c == 'E') {
    int next = NextChar(file);
    int afterSign = next;
    if (next == '+' || next == '-') afterSign = NextChar(file);
    if (IsDigit(afterSign)) {
      if (!Keep(szText, length, c)) bFull = true;
      if (afterSign != next && !Keep(szText, length, next)) bFull = true;
      c = afterSign;
      KeepDigits(file, szText, length, c, bFull);
    } else {
      // No exponent after all: the number ends before the e, and the e that
      // stays in front of the next conversion makes it fail.
      bScanStuck = true;
      c = EOF;
    }
  }
  PutBack(c, file);

  if (bFull) {
    bScanStuck = true;
    return 0;
  }
  szText[length] = '\0';
  // The text is plain decimal by now; strtod gives the nearest double, and
  // infinity for a magnitude beyond the range of doubles.
  value = std::strtod(szText, nullptr);
  return 1;
}

// Reads the title: the first line up to CR, LF or the end of the file, at
// most 129 characters; the rest of a longer first line is dropped.
void ReadTitle(FILE* file) {
  int length = 0;
  int c = NextChar(file);
  while (c != EOF && c != '\r' && c != '\n') {
    szTitle[length++] = static_cast<char>(c);
    if (length == kTitleSize - 1) break;
    c = NextChar(file);
  }
  szTitle[length] = '\0';
  if (length == kTitleSize - 1) {
    do {
      c = NextChar(file);
    } while (c != EOF && c != '\r' && c != '\n');
  }
}

}  // namespace

void ReadInputData() {
  std::printf(MSG_READING_INPUT, szInputFile);

  // Every run starts from a clean data set: what does not read stays 0.0.
  szTitle[0] = '\0';
  for (const ParamSlot& slot : ParamTable) *slot.value = 0.0;
  bScanStuck = false;
  nBytesRead = 0;

  ReadTitle(fileInput);
  for (const ParamSlot& slot : ParamTable) ScanNumber(fileInput, *slot.value);
}
