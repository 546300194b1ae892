// Reading a CSV file that a user writes: the bytes, the lines, their text
// as UTF-8 or Windows-1252, the cells and the header, and the message that
// ends the reading at the first fault. What the cells of a row mean is the
// business of the file's own reader (wells.cpp and others).

#include "csv_file.h"

#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "messages.h"
#include "text_encoding.h"

namespace {

// ---- The bytes of the file, from a stream or from memory -----------------

int NextByte(CsvReader& r) {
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

// ---- Messages ------------------------------------------------------------

// Prints the message that ends the reading: the file, the line, the column
// when the fault lies in one, then the fault, formatted from szFormat and
// args. A column is named by its header name, or by its number when the
// header names it not or bByNumber is set. Returns 0.
int PrintFault(CsvReader& r, int column, bool bByNumber, const char* szFormat,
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
  std::printf(r.format->szFault, r.szName, r.lineNumber, szColumn, szWhat);
  return 0;
}

// A fault in column named by its number.
int FaultByNumber(CsvReader& r, int column, const char* szFormat, ...) {
  va_list args;
  va_start(args, szFormat);
  PrintFault(r, column, true, szFormat, args);
  va_end(args);
  return 0;
}

}  // namespace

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

int CsvFault(CsvReader& r, int column, const char* szFormat, ...) {
  va_list args;
  va_start(args, szFormat);
  PrintFault(r, column, false, szFormat, args);
  va_end(args);
  return 0;
}

int CsvCellFault(CsvReader& r, int column, const char* text,
                 const char* szFormat) {
  char szShown[kShownSize];
  return CsvFault(r, column, szFormat, ShortText(text, szShown));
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

namespace {

// ---- Lines ---------------------------------------------------------------

// Reads the next line into Line, without its end (CR LF, LF or CR). Returns
// 1 for a line, 0 at the end of the file, -1 after a fault.
int ReadLine(CsvReader& r) {
  ++r.lineNumber;
  r.lineLength = 0;
  int c = NextByte(r);
  if (c == EOF) {
    if (r.bReadError) return CsvFault(r, -1, MSG_WELLS_UNREADABLE) - 1;
    return 0;
  }
  while (c != EOF && c != '\n' && c != '\r') {
    if (r.lineLength == kCsvLineLength)
      return CsvFault(r, -1, MSG_WELLS_LINE_TOO_LONG, kCsvLineLength) - 1;
    r.Line[r.lineLength++] = static_cast<char>(c);
    // The rest of the line as far as the bytes at hand hold it, in one go.
    while (r.pendingCount == 0 && r.at < r.size &&
           r.lineLength < kCsvLineLength) {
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
  if (r.bReadError) return CsvFault(r, -1, MSG_WELLS_UNREADABLE) - 1;
  if (r.bytes > kMaxCsvFileBytes)
    return CsvFault(r, -1, MSG_WELLS_TOO_LARGE, kMaxCsvFileBytes) - 1;
  r.Line[r.lineLength] = '\0';
  return 1;
}

bool IsBlank(CsvReader& r, char c) {
  return c == ' ' || (c == '\t' && r.separator != '\t');
}

// A line of blanks only, or, before the header, a comment: # as its first
// character after blanks.
bool SkippedLine(CsvReader& r) {
  int i = 0;
  while (i < r.lineLength && (r.Line[i] == ' ' || r.Line[i] == '\t')) ++i;
  return i == r.lineLength || (!r.separator && r.Line[i] == '#');
}

// The separator the header line uses most, outside quotes.
char FindSeparator(CsvReader& r) {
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
int SplitLine(CsvReader& r) {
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
        if (i == r.lineLength) return CsvFault(r, cell, MSG_WELLS_QUOTE_OPEN);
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
        return CsvFault(r, cell, MSG_WELLS_AFTER_QUOTE);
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

// The code point of the well-formed UTF-8 sequence of n bytes at text.
int DecodeUtf8(const unsigned char* text, int n) {
  if (n == 1) return text[0];
  int code = text[0] & (0x7F >> n);
  for (int k = 1; k < n; ++k) code = (code << 6) | (text[k] & 0x3F);
  return code;
}

// Whether Line is UTF-8 text; notes in bLineNonAscii whether it has a byte
// above 127.
bool LineIsUtf8(CsvReader& r) {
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
int NotUtf8Fault(CsvReader& r) {
  if (!r.separator) r.separator = FindSeparator(r);  // the header line
  if (!SplitLine(r)) return 0;
  for (int cell = 0; cell < r.cellCount; ++cell) {
    const unsigned char* text =
        reinterpret_cast<const unsigned char*>(r.Cells + r.CellStart[cell]);
    const int length = r.CellLength[cell];
    for (int i = 0; i < length;) {
      const int n = Utf8Length(text + i, length - i);
      if (n == 0) return CsvFault(r, cell, MSG_WELLS_NOT_UTF8_BYTE, text[i]);
      i += n;
    }
  }
  return CsvFault(r, -1, MSG_WELLS_NOT_UTF8);
}

// Converts Line from Windows-1252 to UTF-8 in place, from its end, so that
// every byte is read before its place is written: the text of the bytes
// before byte i takes at least i bytes.
void ConvertLine(CsvReader& r) {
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

// Whether the file's reader reads or shows the cell: every cell of the
// header, and the cells of the format's columns in a row.
bool CellIsUsed(CsvReader& r, bool bHeader, int cell) {
  if (bHeader) return true;
  for (int k = 0; k < r.format->columnCount; ++k)
    if (cell == r.Column[k]) return true;
  return false;
}

// The cells, UTF-8 text by now, hold no control character other than tab
// (C0 and DEL); the cells the model reads or shows hold no C1 control
// character either, nor a bidirectional formatting character, which would
// reorder the text of the report and of the messages.
int CheckText(CsvReader& r, bool bHeader) {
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
        return CsvFault(r, cell, MSG_WELLS_CONTROL, code);
      if (bUsed && IsBidiControl(code))
        return CsvFault(r, cell, MSG_WELLS_BIDI, code);
      i += n > 0 ? n : 1;
    }
  }
  return 1;
}

// ---- Cells ---------------------------------------------------------------

bool AllCellsEmpty(CsvReader& r) {
  for (int cell = 0; cell < r.cellCount; ++cell)
    if (*CsvCell(r, cell)) return false;
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// ---- The header ----------------------------------------------------------

int ReadHeader(CsvReader& r) {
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
    const char* name = CsvCell(r, cell);
    r.HeaderStart[cell] = out;
    const int length = static_cast<int>(std::strlen(name));
    std::memcpy(r.HeaderCells + out, name,
                static_cast<std::size_t>(length) + 1);
    out += length + 1;
  }

  const CsvFormat& format = *r.format;
  for (int k = 0; k < format.columnCount; ++k) r.Column[k] = -1;
  for (int cell = 0; cell < r.headerCount; ++cell) {
    const char* name = r.HeaderCells + r.HeaderStart[cell];
    for (int k = 0; k < format.columnCount; ++k) {
      if (!SameName(name, format.ColumnNames[k])) continue;
      if (r.Column[k] >= 0) {
        char szShown[kShownSize];
        return FaultByNumber(r, cell, MSG_WELLS_NAMED_TWICE,
                             ShortText(name, szShown));
      }
      r.Column[k] = cell;
    }
  }
  return 1;
}

// ---- The readings of the file --------------------------------------------

// What reading a line as text found.
enum { kTextFault = 0, kTextRead = 1, kTextRestart = 2 };

// Makes Line UTF-8 text: converted when the file is read as Windows-1252;
// else, when it is not UTF-8, the reading turns to Windows-1252, on the spot
// when every header and row read so far was ASCII (which both read alike),
// else by reading the file again from its start. A file that says it is
// UTF-8 with a byte-order mark is refused instead.
int MakeLineText(CsvReader& r) {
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

// Begins a reading of the file at the start of the byte source. Returns 0
// after a fault.
int StartPass(CsvReader& r) {
  r.bPassStarted = true;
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
    return CsvFault(r, -1, MSG_WELLS_UTF16);
  }
  while (count > 0) r.Pending[r.pendingCount++] = start[--count];
  return 1;
}

// Sets the byte source back to its start; false for a stream that cannot
// be read again, such as a pipe.
bool Rewind(CsvReader& r) {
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

// Turns the reading to Windows-1252 from the start of the file.
int Restart(CsvReader& r) {
  // The line that is not UTF-8 is still in Line, for the message.
  if (!Rewind(r)) return NotUtf8Fault(r);
  r.bWindows1252 = true;
  std::printf(MSG_READ_AS_WINDOWS1252);
  r.bPassStarted = false;
  return kCsvRestart;
}

// Sets up what every byte source shares.
void Begin(CsvReader& r, const CsvFormat& format, const char* szName) {
  r.format = &format;
  r.szName = szName;
  r.bWindows1252 = false;
  r.bPassStarted = false;
  r.separator = 0;
  r.headerCount = 0;
  r.lineNumber = 0;
}

}  // namespace

const char* CsvCell(CsvReader& r, int column) {
  if (column < 0 || column >= r.cellCount) return "";
  char* text = r.Cells + r.CellStart[column];
  int length = r.CellLength[column];
  while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\t'))
    --length;
  text[length] = '\0';
  while (*text == ' ' || *text == '\t') ++text;
  return text;
}

int CsvReadNumber(const CsvReader& r, const char* text, double& value) {
  char szCopy[kCsvLineLength + 1];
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

void CsvFromMemory(CsvReader& r, const CsvFormat& format, const char* szName,
                   const unsigned char* data, std::size_t size) {
  Begin(r, format, szName);
  r.stream = nullptr;
  r.start = data;
  r.total = size;
  r.data = data;
  r.size = size;
  r.at = 0;
}

void CsvFromStream(CsvReader& r, const CsvFormat& format, const char* szName,
                   FILE* file) {
  Begin(r, format, szName);
  r.stream = file;
  r.start = nullptr;
  r.total = 0;
  r.data = r.Chunk;
  r.size = 0;
  r.at = 0;
}

int CsvNext(CsvReader& r) {
  if (!r.bPassStarted && !StartPass(r)) return kCsvFault;
  for (;;) {
    const int got = ReadLine(r);
    if (got < 0) return kCsvFault;
    if (got == 0) break;
    if (SkippedLine(r)) continue;
    const int text = MakeLineText(r);
    if (text == kTextFault) return kCsvFault;
    if (text == kTextRestart) return Restart(r);
    int step = kCsvRow;
    if (!r.separator) {
      if (!ReadHeader(r)) return kCsvFault;
      step = r.separator ? kCsvHeader : 0;
    } else {
      if (!SplitLine(r) || !CheckText(r, false)) return kCsvFault;
      if (AllCellsEmpty(r)) step = 0;
      // More cells than columns: most likely a name or a number holding the
      // separator unquoted, which would shift the cells after it.
      for (int cell = r.headerCount; step && cell < r.cellCount; ++cell) {
        if (*CsvCell(r, cell))
          return CsvFault(r, cell, MSG_WELLS_TOO_MANY_CELLS);
      }
    }
    if (r.bLineNonAscii) r.bNonAsciiKept = true;
    if (step) return step;  // else a line of empty cells, skipped
  }
  if (!r.separator) return CsvFault(r, -1, MSG_WELLS_NO_HEADER);
  return kCsvEnd;
}

int CsvReadAll(CsvReader& r, int (*onHeader)(CsvReader&),
               int (*onRow)(CsvReader&), void (*onRestart)()) {
  for (;;) {
    switch (CsvNext(r)) {
      case kCsvHeader:
        if (!onHeader(r)) return 0;
        break;
      case kCsvRow:
        if (!onRow(r)) return 0;
        break;
      case kCsvRestart:
        onRestart();
        break;
      case kCsvEnd:
        return 1;
      default:
        return 0;
    }
  }
}

int CsvReadFile(CsvReader& r, const CsvFormat& format, const char* szName,
                const char* szPath, int (*read)(CsvReader&)) {
  struct stat st;
  FILE* file = nullptr;
  if (stat(szPath, &st) != 0 || !S_ISDIR(st.st_mode))
    file = std::fopen(szPath, "rb");
  if (!file) return -1;
  CsvFromStream(r, format, szName, file);
  const int result = read(r);
  std::fclose(file);
  r.stream = nullptr;
  return result;
}
