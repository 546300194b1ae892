// Reading the wells file: a CSV file that a user writes in a spreadsheet or
// by hand, one well per row.
//
// The header row names the columns in any order and any case; x and y are
// required, well and observed optional, others ignored. The separator is the
// one of comma, semicolon and tab that the header uses most (a tie goes to
// tab, then semicolon); with a semicolon a decimal comma is read as a point.
// Cells may be quoted as RFC 4180 has it ("" is a quote inside quotes), but
// a quoted cell ends on its own line. UTF-8 with or without a byte-order
// mark; a file that is not valid UTF-8 is read as Windows-1252 (and so
// Latin-1), which spreadsheets write in a Windows code page. Lines end in
// CR LF, LF or CR; blank lines and lines of empty cells are skipped, and so
// are lines starting with # before the header: after it they are rows, since
// well names such as #3 are common.
//
// Everything is bounded: a line of kWellLineLength bytes, kMaxWells rows and
// kMaxWellsFileBytes bytes, so the reader ends on any input. The first fault
// ends the reading with one message.

#include "wells.h"

#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "messages.h"

Well Wells[kMaxWells];
int WellCount;
char WellText[kMaxWells * (kWellNameSize + kObservedSize)];
const char* szWellsFile;
const char* szReceptorsFile;
FILE* fileReceptors;

namespace {

// Longest cell text quoted in a message, and room for it with "..." and the
// terminator.
constexpr int kShownCell = 40;
constexpr int kShownSize = kShownCell + 4;

// A line of kWellLineLength bytes of Windows-1252 takes up to three times
// as many once converted to UTF-8.
constexpr int kWellTextLength = 3 * kWellLineLength;

// Everything the reader keeps while it reads one wells file.
struct WellsReader {
  // The bytes of the file, from a stream or from memory.
  FILE* stream;                // null when reading from memory
  const unsigned char* start;  // the bytes in memory, for a second reading
  std::size_t total;           // their count
  const unsigned char* data;   // the bytes not yet taken
  std::size_t size;
  std::size_t at;
  unsigned char Chunk[1 << 16];  // what was last read from the stream
  long long bytes;               // bytes taken so far
  int Pending[3];                // bytes put back, the next one last
  int pendingCount;
  bool bReadError;

  // The line being read.
  const char* szName;  // the file's name, for messages
  int lineNumber;      // of the line in Line, from 1
  char Line[kWellTextLength + 1];
  int lineLength;

  // How the bytes of the file are read as text.
  bool bWindows1252;    // as Windows-1252: the file is not valid UTF-8
  bool bByteOrderMark;  // the file starts with UTF-8's byte-order mark
  bool bNonAsciiKept;   // a header or row read so far had a byte above 127
  bool bLineNonAscii;   // the line in Line has a byte above 127

  // The cells of Line, unquoted: cell i is CellLength[i] bytes at
  // Cells + CellStart[i], followed by a zero byte. A line of n bytes has at
  // most n + 1 cells, whose texts and terminators fill at most 2 n + 1
  // bytes. The separators are single ASCII bytes, which the conversion from
  // Windows-1252 leaves as they are, so a line has at most
  // kWellLineLength + 1 cells however long its text grows.
  char Cells[2 * kWellTextLength + 2];
  int CellStart[kWellLineLength + 1];
  int CellLength[kWellLineLength + 1];
  int cellCount;

  char separator;  // ',', ';' or '\t'; zero until the header is read

  // The header's cells, kept for the column names in messages.
  char HeaderCells[2 * kWellTextLength + 2];
  int HeaderStart[kWellLineLength + 1];
  int headerCount;
  // Columns of the header that the model reads; -1 when absent.
  int colX, colY, colWell, colObserved;

  // Bytes of WellText in use; each well adds at most kWellNameSize +
  // kObservedSize.
  int textUsed;
};

// The reader of the run's wells file. Large: it lives here, not on a stack.
WellsReader reader;

// ---- The bytes of the file, from a stream or from memory -----------------

int NextByte(WellsReader& r) {
  if (r.pendingCount > 0) return r.Pending[--r.pendingCount];
  if (r.at == r.size) {
    if (!r.stream) return EOF;
    r.size = std::fread(r.Chunk, 1, sizeof r.Chunk, r.stream);
    r.data = r.Chunk;
    r.at = 0;
    if (r.size == 0) {
      if (std::ferror(r.stream)) r.bReadError = true;
      return EOF;
    }
  }
  ++r.bytes;
  return r.data[r.at++];
}

// Keeps text of length bytes (below the room the caller checked) in
// WellText, terminated.
const char* KeepText(WellsReader& r, const char* text, int length) {
  char* kept = WellText + r.textUsed;
  std::memcpy(kept, text, static_cast<std::size_t>(length));
  kept[length] = '\0';
  r.textUsed += length + 1;
  return kept;
}

// Keeps a well's name as KeepText does, a tab inside it as a blank: the
// report and the receptors file show names on one line of blank-separated
// columns.
const char* KeepName(WellsReader& r, const char* name, int length) {
  char* kept = WellText + r.textUsed;
  KeepText(r, name, length);
  for (int i = 0; i < length; ++i)
    if (kept[i] == '\t') kept[i] = ' ';
  return kept;
}

// ---- Messages ------------------------------------------------------------

// text as a message shows it, into szShown (kShownSize bytes): at most
// kShownCell bytes, cut on a UTF-8 character boundary, with "..." when cut.
const char* ShortText(const char* text, char* szShown) {
  const int length = static_cast<int>(std::strlen(text));
  if (length <= kShownCell) {
    std::snprintf(szShown, kShownSize, "%s", text);
    return szShown;
  }
  int cut = kShownCell;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
    --cut;
  std::snprintf(szShown, kShownSize, "%.*s...", cut, text);
  return szShown;
}

// Prints the message that ends the reading: the file, the line, the column
// when the fault lies in one, then the fault, formatted from szFormat and
// args. A column is named by its header name, or by its number when the
// header names it not or bByNumber is set. Returns 0.
int PrintFault(WellsReader& r, int column, bool bByNumber, const char* szFormat,
               va_list args) {
  char szColumn[kShownSize + 16] = "";
  if (column >= 0) {
    const char* name =
        column < r.headerCount ? r.HeaderCells + r.HeaderStart[column] : "";
    char szShown[kShownSize];
    if (!bByNumber && r.separator && *name)
      std::snprintf(szColumn, sizeof szColumn, MSG_WELLS_COLUMN_NAMED,
                    ShortText(name, szShown));
    else
      std::snprintf(szColumn, sizeof szColumn, MSG_WELLS_COLUMN_NUMBER,
                    column + 1);
  }
  char szWhat[256];
  std::vsnprintf(szWhat, sizeof szWhat, szFormat, args);
  std::printf(MSG_WELLS_FAULT, r.szName, r.lineNumber, szColumn, szWhat);
  return 0;
}

// A fault in column (-1 for none), named as PrintFault names it.
int Fault(WellsReader& r, int column, const char* szFormat, ...) {
  va_list args;
  va_start(args, szFormat);
  PrintFault(r, column, false, szFormat, args);
  va_end(args);
  return 0;
}

// A fault in column named by its number.
int FaultByNumber(WellsReader& r, int column, const char* szFormat, ...) {
  va_list args;
  va_start(args, szFormat);
  PrintFault(r, column, true, szFormat, args);
  va_end(args);
  return 0;
}

// A fault about a cell's text, which szFormat quotes: "\"%s\" is not a
// number".
int CellFault(WellsReader& r, int column, const char* text,
              const char* szFormat) {
  char szShown[kShownSize];
  return Fault(r, column, szFormat, ShortText(text, szShown));
}

// ---- Lines ---------------------------------------------------------------

// Reads the next line into Line, without its end (CR LF, LF or CR). Returns
// 1 for a line, 0 at the end of the file, -1 after a fault.
int ReadLine(WellsReader& r) {
  ++r.lineNumber;
  r.lineLength = 0;
  int c = NextByte(r);
  if (c == EOF) {
    if (r.bReadError) return Fault(r, -1, MSG_WELLS_UNREADABLE) - 1;
    return 0;
  }
  while (c != EOF && c != '\n' && c != '\r') {
    if (r.lineLength == kWellLineLength)
      return Fault(r, -1, MSG_WELLS_LINE_TOO_LONG, kWellLineLength) - 1;
    r.Line[r.lineLength++] = static_cast<char>(c);
    // The rest of the line as far as the bytes at hand hold it, in one go.
    while (r.pendingCount == 0 && r.at < r.size &&
           r.lineLength < kWellLineLength) {
      const unsigned char next = r.data[r.at];
      if (next == '\n' || next == '\r') break;
      r.Line[r.lineLength++] = static_cast<char>(next);
      ++r.at;
      ++r.bytes;
    }
    c = NextByte(r);
  }
  if (c == '\r') {
    const int next = NextByte(r);
    if (next != '\n' && next != EOF) r.Pending[r.pendingCount++] = next;
  }
  if (r.bReadError) return Fault(r, -1, MSG_WELLS_UNREADABLE) - 1;
  if (r.bytes > kMaxWellsFileBytes)
    return Fault(r, -1, MSG_WELLS_TOO_LARGE, kMaxWellsFileBytes) - 1;
  r.Line[r.lineLength] = '\0';
  return 1;
}

bool IsBlank(WellsReader& r, char c) {
  return c == ' ' || (c == '\t' && r.separator != '\t');
}

// A line of blanks only, or, before the header, a comment: # as its first
// character after blanks.
bool SkippedLine(WellsReader& r) {
  int i = 0;
  while (i < r.lineLength && (r.Line[i] == ' ' || r.Line[i] == '\t')) ++i;
  return i == r.lineLength || (!r.separator && r.Line[i] == '#');
}

// The separator the header line uses most, outside quotes.
char FindSeparator(WellsReader& r) {
  int commas = 0, semicolons = 0, tabs = 0;
  bool bQuoted = false;
  for (int i = 0; i < r.lineLength; ++i) {
    const char c = r.Line[i];
    if (c == '"') bQuoted = !bQuoted;
    if (bQuoted) continue;
    if (c == ',') ++commas;
    if (c == ';') ++semicolons;
    if (c == '\t') ++tabs;
  }
  if (tabs > 0 && tabs >= semicolons && tabs >= commas) return '\t';
  if (semicolons > 0 && semicolons >= commas) return ';';
  return ',';
}

// Splits Line at the separator into Cells. A cell whose first character
// after blanks is a quote is quoted: it runs to the closing quote, "" being
// one quote, and only blanks may follow before the separator. Returns 1, or
// 0 after a fault.
int SplitLine(WellsReader& r) {
  r.cellCount = 0;
  int out = 0;
  int i = 0;
  for (;;) {
    const int cell = r.cellCount++;
    r.CellStart[cell] = out;
    int lead = i;
    while (lead < r.lineLength && IsBlank(r, r.Line[lead])) ++lead;
    if (lead < r.lineLength && r.Line[lead] == '"') {
      i = lead + 1;
      for (;;) {
        if (i == r.lineLength) return Fault(r, cell, MSG_WELLS_QUOTE_OPEN);
        if (r.Line[i] == '"') {
          if (i + 1 < r.lineLength && r.Line[i + 1] == '"') {
            r.Cells[out++] = '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        r.Cells[out++] = r.Line[i++];
      }
      while (i < r.lineLength && IsBlank(r, r.Line[i])) ++i;
      if (i < r.lineLength && r.Line[i] != r.separator)
        return Fault(r, cell, MSG_WELLS_AFTER_QUOTE);
    } else {
      while (i < r.lineLength && r.Line[i] != r.separator)
        r.Cells[out++] = r.Line[i++];
    }
    r.CellLength[cell] = out - r.CellStart[cell];
    r.Cells[out++] = '\0';
    if (i == r.lineLength) return 1;
    ++i;  // the separator; a cell follows it, if only an empty one
  }
}

// Length of the UTF-8 sequence that starts at text[0] within length bytes,
// or 0 when it is not well formed (overlong forms, surrogates and values
// beyond U+10FFFF are not).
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

// The code point of the well-formed UTF-8 sequence of n bytes at text.
int DecodeUtf8(const unsigned char* text, int n) {
  if (n == 1) return text[0];
  int code = text[0] & (0x7F >> n);
  for (int k = 1; k < n; ++k) code = (code << 6) | (text[k] & 0x3F);
  return code;
}

// Whether Line is UTF-8 text; notes in bLineNonAscii whether it has a byte
// above 127.
bool LineIsUtf8(WellsReader& r) {
  const unsigned char* text = reinterpret_cast<const unsigned char*>(r.Line);
  r.bLineNonAscii = false;
  for (int i = 0; i < r.lineLength;) {
    if (text[i] < 0x80) {
      ++i;
      continue;
    }
    r.bLineNonAscii = true;
    const int n = Utf8Length(text + i, r.lineLength - i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// The message for a file that must be read as UTF-8 and is not: the cell
// and the first byte that is not UTF-8. Returns 0.
int NotUtf8Fault(WellsReader& r) {
  if (!r.separator) r.separator = FindSeparator(r);  // the header line
  if (!SplitLine(r)) return 0;
  for (int cell = 0; cell < r.cellCount; ++cell) {
    const unsigned char* text =
        reinterpret_cast<const unsigned char*>(r.Cells + r.CellStart[cell]);
    const int length = r.CellLength[cell];
    for (int i = 0; i < length;) {
      const int n = Utf8Length(text + i, length - i);
      if (n == 0) return Fault(r, cell, MSG_WELLS_NOT_UTF8_BYTE, text[i]);
      i += n;
    }
  }
  return Fault(r, -1, MSG_WELLS_NOT_UTF8);
}

// Windows-1252's characters for the bytes 0x80 to 0x9F. The five bytes it
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the C1 control
// characters of the same number, as in Latin-1; the bytes from 0xA0 on are
// Latin-1's, which are Unicode's first 256 characters.
constexpr unsigned short kWindows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int Windows1252Code(unsigned char c) {
  return c >= 0x80 && c < 0xA0 ? kWindows1252[c - 0x80] : c;
}

int Utf8Size(int code) { return code < 0x80 ? 1 : code < 0x800 ? 2 : 3; }

// Converts Line from Windows-1252 to UTF-8 in place, from its end, so that
// every byte is read before its place is written: the text of the bytes
// before byte i takes at least i bytes.
void ConvertLine(WellsReader& r) {
  const unsigned char* raw = reinterpret_cast<const unsigned char*>(r.Line);
  int length = 0;
  for (int i = 0; i < r.lineLength; ++i)
    length += Utf8Size(Windows1252Code(raw[i]));
  r.Line[length] = '\0';
  int out = length;
  for (int i = r.lineLength - 1; i >= 0; --i) {
    const int code = Windows1252Code(raw[i]);
    const int n = Utf8Size(code);
    out -= n;
    if (n == 1) {
      r.Line[out] = static_cast<char>(code);
    } else if (n == 2) {
      r.Line[out] = static_cast<char>(0xC0 | (code >> 6));
      r.Line[out + 1] = static_cast<char>(0x80 | (code & 0x3F));
    } else {
      r.Line[out] = static_cast<char>(0xE0 | (code >> 12));
      r.Line[out + 1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      r.Line[out + 2] = static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  r.lineLength = length;
}

bool IsBidiControl(int code) {
  return (code >= 0x202A && code <= 0x202E) ||
         (code >= 0x2066 && code <= 0x2069);
}

// Whether the model reads or shows the cell: every cell of the header, and
// the cells of x, y, well and observed in a row.
bool CellIsUsed(WellsReader& r, bool bHeader, int cell) {
  return bHeader || cell == r.colX || cell == r.colY || cell == r.colWell ||
         cell == r.colObserved;
}

// The cells, UTF-8 text by now, hold no control character other than tab
// (C0 and DEL); the cells the model reads or shows hold no C1 control
// character either, nor a bidirectional formatting character, which would
// reorder the text of the report and of the messages.
int CheckText(WellsReader& r, bool bHeader) {
  for (int cell = 0; cell < r.cellCount; ++cell) {
    const unsigned char* text =
        reinterpret_cast<const unsigned char*>(r.Cells + r.CellStart[cell]);
    const int length = r.CellLength[cell];
    const bool bUsed = CellIsUsed(r, bHeader, cell);
    for (int i = 0; i < length;) {
      const int n = Utf8Length(text + i, length - i);
      const int code = DecodeUtf8(text + i, n > 0 ? n : 1);
      if ((code < 0x20 && code != '\t') || code == 0x7F ||
          (bUsed && code >= 0x80 && code < 0xA0))
        return Fault(r, cell, MSG_WELLS_CONTROL, code);
      if (bUsed && IsBidiControl(code))
        return Fault(r, cell, MSG_WELLS_BIDI, code);
      i += n > 0 ? n : 1;
    }
  }
  return 1;
}

// ---- Cells ---------------------------------------------------------------

// Cell column of the current line with the blanks around it dropped, in
// place; an empty text for a column the line does not reach.
const char* CellText(WellsReader& r, int column) {
  if (column < 0 || column >= r.cellCount) return "";
  char* text = r.Cells + r.CellStart[column];
  int length = r.CellLength[column];
  while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\t'))
    --length;
  text[length] = '\0';
  while (*text == ' ' || *text == '\t') ++text;
  return text;
}

bool AllCellsEmpty(WellsReader& r) {
  for (int cell = 0; cell < r.cellCount; ++cell)
    if (*CellText(r, cell)) return false;
  return true;
}

bool SameName(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    char ca = *a, cb = *b;
    if (ca >= 'A' && ca <= 'Z') ca = static_cast<char>(ca - 'A' + 'a');
    if (cb >= 'A' && cb <= 'Z') cb = static_cast<char>(cb - 'A' + 'a');
    if (ca != cb) return false;
  }
  return *a == *b;
}

enum { kNumberRead, kNumberBad, kNumberRange };

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads text as a number: an optional sign, digits with an optional decimal
// point (a comma as well when the separator is a semicolon), an optional
// exponent. Not inf, nan or hexadecimal. The result is a finite double; a
// magnitude beyond the range of doubles, or so small that it reads as zero,
// is out of range.
int ReadNumber(WellsReader& r, const char* text, double& value) {
  char szCopy[kWellLineLength + 1];
  int n = 0;
  const char* p = text;
  if (*p == '+' || *p == '-') szCopy[n++] = *p++;
  int digits = 0;
  while (IsDigit(*p)) szCopy[n++] = *p++, ++digits;
  if (*p == '.' || (*p == ',' && r.separator == ';')) {
    szCopy[n++] = '.';
    ++p;
    while (IsDigit(*p)) szCopy[n++] = *p++, ++digits;
  }
  if (digits == 0) return kNumberBad;
  if (*p == 'e' || *p == 'E') {
    szCopy[n++] = *p++;
    if (*p == '+' || *p == '-') szCopy[n++] = *p++;
    if (!IsDigit(*p)) return kNumberBad;
    while (IsDigit(*p)) szCopy[n++] = *p++;
  }
  if (*p) return kNumberBad;
  // from_chars takes no plus sign; the text is plain decimal by now.
  const char* first = szCopy[0] == '+' ? szCopy + 1 : szCopy;
  const std::from_chars_result end = std::from_chars(first, szCopy + n, value);
  if (end.ec == std::errc::result_out_of_range) return kNumberRange;
  if (end.ec != std::errc() || end.ptr != szCopy + n) return kNumberBad;
  if (value == 0) value = 0.0;  // -0 is 0: no negative zero in any output
  return std::isfinite(value) ? kNumberRead : kNumberRange;
}

// A required coordinate.
int ReadCoordinate(WellsReader& r, int column, double& value) {
  const char* text = CellText(r, column);
  if (!*text) return Fault(r, column, MSG_WELLS_CELL_EMPTY);
  const int result = ReadNumber(r, text, value);
  if (result == kNumberBad)
    return CellFault(r, column, text, MSG_WELLS_NOT_A_NUMBER);
  if (result == kNumberRange)
    return CellFault(r, column, text, MSG_WELLS_OUT_OF_RANGE);
  return 1;
}

// The observed cell: empty, a number of at least 0, or < and such a number.
int ReadObserved(WellsReader& r, Well& well) {
  well.observedKind = kObservedNone;
  well.observed = 0.0;
  well.szObserved = "";
  if (r.colObserved < 0) return 1;
  const char* text = CellText(r, r.colObserved);
  if (!*text) return 1;

  const char* number = text;
  int kind = kObservedValue;
  if (*number == '<') {
    kind = kObservedBelow;
    ++number;
    while (*number == ' ' || *number == '\t') ++number;
  }
  double value = 0.0;
  const int result = ReadNumber(r, number, value);
  if (result == kNumberBad)
    return CellFault(r, r.colObserved, text, MSG_WELLS_NOT_A_NUMBER);
  if (result == kNumberRange)
    return CellFault(r, r.colObserved, text, MSG_WELLS_OUT_OF_RANGE);
  if (value < 0) return CellFault(r, r.colObserved, text, MSG_WELLS_NEGATIVE);

  // Kept as written, the limit right after its <, a decimal comma a point.
  const int length =
      static_cast<int>(std::strlen(number)) + (kind == kObservedBelow);
  if (length >= kObservedSize) {
    char szShown[kShownSize];
    return Fault(r, r.colObserved, MSG_WELLS_OBSERVED_TOO_LONG,
                 ShortText(text, szShown), kObservedSize - 1);
  }
  char szObserved[kObservedSize];
  int n = 0;
  if (kind == kObservedBelow) szObserved[n++] = '<';
  for (const char* p = number; *p; ++p) szObserved[n++] = *p == ',' ? '.' : *p;
  well.szObserved = KeepText(r, szObserved, n);
  well.observedKind = kind;
  well.observed = value;
  return 1;
}

// ---- The header and the rows ---------------------------------------------

int ReadHeader(WellsReader& r) {
  r.separator = FindSeparator(r);
  if (!SplitLine(r) || !CheckText(r, true)) return 0;
  if (AllCellsEmpty(r)) {
    r.separator = 0;  // a line of empty cells: the header is still to come
    return 1;
  }

  // Keep the names, blanks around them dropped, for the messages.
  r.headerCount = r.cellCount;
  int out = 0;
  for (int cell = 0; cell < r.cellCount; ++cell) {
    const char* name = CellText(r, cell);
    r.HeaderStart[cell] = out;
    const int length = static_cast<int>(std::strlen(name));
    std::memcpy(r.HeaderCells + out, name,
                static_cast<std::size_t>(length) + 1);
    out += length + 1;
  }

  r.colX = r.colY = r.colWell = r.colObserved = -1;
  struct Known {
    const char* szName;
    int* column;
  };
  const Known known[] = {{"x", &r.colX},
                         {"y", &r.colY},
                         {"well", &r.colWell},
                         {"observed", &r.colObserved}};
  for (int cell = 0; cell < r.headerCount; ++cell) {
    const char* name = r.HeaderCells + r.HeaderStart[cell];
    for (const Known& k : known) {
      if (!SameName(name, k.szName)) continue;
      if (*k.column >= 0) {
        char szShown[kShownSize];
        return FaultByNumber(r, cell, MSG_WELLS_NAMED_TWICE,
                             ShortText(name, szShown));
      }
      *k.column = cell;
    }
  }
  if (r.colX < 0) return Fault(r, -1, MSG_WELLS_NO_X);
  if (r.colY < 0) return Fault(r, -1, MSG_WELLS_NO_Y);
  return 1;
}

int ReadRow(WellsReader& r) {
  if (!SplitLine(r) || !CheckText(r, false)) return 0;
  if (AllCellsEmpty(r)) return 1;
  // More cells than columns: most likely a name or a number holding the
  // separator unquoted, which would shift the cells after it.
  for (int cell = r.headerCount; cell < r.cellCount; ++cell) {
    if (*CellText(r, cell)) return Fault(r, cell, MSG_WELLS_TOO_MANY_CELLS);
  }
  if (WellCount == kMaxWells)
    return Fault(r, -1, MSG_WELLS_TOO_MANY_WELLS, kMaxWells);

  Well& well = Wells[WellCount];
  well.line = r.lineNumber;
  well.modelled = 0.0;
  well.bModelled = 0;
  if (!ReadCoordinate(r, r.colX, well.x) || !ReadCoordinate(r, r.colY, well.y))
    return 0;
  const char* name = CellText(r, r.colWell);
  const int nameLength = static_cast<int>(std::strlen(name));
  if (nameLength >= kWellNameSize)
    return Fault(r, r.colWell, MSG_WELLS_NAME_TOO_LONG, kWellNameSize - 1);
  well.szName = nameLength > 0 ? KeepName(r, name, nameLength) : "";
  if (!ReadObserved(r, well)) return 0;
  ++WellCount;
  return 1;
}

// What reading a line as text found.
enum { kTextFault = 0, kTextRead = 1, kTextRestart = 2 };

// Makes Line UTF-8 text: converted when the file is read as Windows-1252;
// else, when it is not UTF-8, the reading turns to Windows-1252, on the spot
// when every header and row read so far was ASCII (which both read alike),
// else by reading the file again from its start. A file that says it is
// UTF-8 with a byte-order mark is refused instead.
int MakeLineText(WellsReader& r) {
  if (r.bWindows1252) {
    ConvertLine(r);
    return kTextRead;
  }
  if (LineIsUtf8(r)) return kTextRead;
  if (r.bByteOrderMark) return NotUtf8Fault(r);
  if (r.bNonAsciiKept) return kTextRestart;
  r.bWindows1252 = true;
  std::printf(MSG_READ_AS_WINDOWS1252);
  ConvertLine(r);
  return kTextRead;
}

// Reads the file once from the start of the byte source: kTextRead when
// every row was read, kTextFault after a fault, kTextRestart when it must be
// read again as Windows-1252.
int ReadPass(WellsReader& r) {
  WellCount = 0;
  r.textUsed = 0;
  r.lineNumber = 0;
  r.separator = 0;
  r.headerCount = 0;
  r.pendingCount = 0;
  r.bytes = 0;
  r.bReadError = false;

  // A byte-order mark: UTF-8's is skipped, UTF-16's is not this format.
  int start[3];
  int count = 0;
  while (count < 3 && (start[count] = NextByte(r)) != EOF) ++count;
  r.bByteOrderMark =
      count == 3 && start[0] == 0xEF && start[1] == 0xBB && start[2] == 0xBF;
  r.bNonAsciiKept = false;
  if (r.bByteOrderMark) count = 0;
  if (count >= 2 && ((start[0] == 0xFF && start[1] == 0xFE) ||
                     (start[0] == 0xFE && start[1] == 0xFF))) {
    r.lineNumber = 1;
    return Fault(r, -1, MSG_WELLS_UTF16);
  }
  while (count > 0) r.Pending[r.pendingCount++] = start[--count];

  for (;;) {
    const int got = ReadLine(r);
    if (got < 0) return 0;
    if (got == 0) break;
    if (SkippedLine(r)) continue;
    const int text = MakeLineText(r);
    if (text != kTextRead) return text;
    if (!r.separator) {
      if (!ReadHeader(r)) return 0;
    } else if (!ReadRow(r)) {
      return 0;
    }
    if (r.bLineNonAscii) r.bNonAsciiKept = true;
  }
  if (!r.separator) return Fault(r, -1, MSG_WELLS_NO_HEADER);
  return 1;
}

// Sets the byte source back to its start; false for a stream that cannot
// be read again, such as a pipe.
bool RewindWells(WellsReader& r) {
  r.pendingCount = 0;
  r.at = 0;
  if (!r.stream) {
    r.data = r.start;
    r.size = r.total;
    return true;
  }
  r.data = r.Chunk;
  r.size = 0;
  if (std::fseek(r.stream, 0, SEEK_SET) != 0) return false;
  std::clearerr(r.stream);
  return true;
}

// Reads the whole file from the byte source set up by the caller, as UTF-8
// and, when it is not, as Windows-1252.
int ReadWells(WellsReader& r) {
  r.bWindows1252 = false;
  const int result = ReadPass(r);
  if (result != kTextRestart) return result;
  // The line that is not UTF-8 is still in Line, for the message.
  if (!RewindWells(r)) return NotUtf8Fault(r);
  r.bWindows1252 = true;
  std::printf(MSG_READ_AS_WINDOWS1252);
  return ReadPass(r);
}

}  // namespace

int ReadWellsText(const char* szName, const unsigned char* data,
                  std::size_t size) {
  WellsReader& r = reader;
  r.szName = szName;
  r.stream = nullptr;
  r.start = data;
  r.total = size;
  r.data = data;
  r.size = size;
  r.at = 0;
  return ReadWells(r);
}

int ReadWellsFile(const char* szName, const char* szPath) {
  struct stat st;
  FILE* file = nullptr;
  if (stat(szPath, &st) != 0 || !S_ISDIR(st.st_mode))
    file = std::fopen(szPath, "rb");
  if (!file) {
    std::printf(MSG_CANNOT_READ_WELLS, szName);
    return 0;
  }
  WellsReader& r = reader;
  r.szName = szName;
  r.stream = file;
  r.data = r.Chunk;
  r.size = 0;
  r.at = 0;
  const int result = ReadWells(r);
  std::fclose(file);
  r.stream = nullptr;
  return result;
}

int WellRatio(const Well& well, double* ratio) {
  if (!well.bModelled || well.observedKind != kObservedValue) return 0;
  if (!(well.observed > 0)) return 0;
  const double r = well.modelled / well.observed;
  if (!std::isfinite(r)) return 0;
  *ratio = r;
  return 1;
}
