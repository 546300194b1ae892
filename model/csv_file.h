// Reading a CSV file that a user writes in a spreadsheet or by hand, one
// record per row: the rules the wells file and every other such file of the
// programs follow, and the messages of their faults.
//
// The header row names the columns in any order and any case; the format
// names the columns it reads, others are ignored. The separator is the one
// of comma, semicolon and tab that the header uses most (a tie goes to tab,
// then semicolon); with a semicolon a decimal comma is read as a point.
// Cells may be quoted as RFC 4180 has it ("" is a quote inside quotes), but
// a quoted cell ends on its own line. UTF-8 with or without a byte-order
// mark; a file that is not valid UTF-8 is read as Windows-1252 (and so
// Latin-1), which spreadsheets write in a Windows code page. Lines end in
// CR LF, LF or CR; blank lines and lines of empty cells are skipped, and so
// are lines starting with # before the header: after it they are rows, since
// names such as #3 are common.
//
// Everything is bounded: a line of kCsvLineLength bytes and kMaxCsvFileBytes
// bytes, so the reader ends on any input. The first fault ends the reading
// with one message naming the file, the line and the column.
#pragma once

#include <cstddef>
#include <cstdio>

// Longest line of a file, its line end not counted.
constexpr int kCsvLineLength = 4096;
// Largest file read, in bytes.
constexpr long long kMaxCsvFileBytes = 64LL << 20;
// A line of kCsvLineLength bytes of Windows-1252 takes up to three times as
// many once converted to UTF-8.
constexpr int kCsvTextLength = 3 * kCsvLineLength;
// Most columns a format reads.
constexpr int kCsvColumns = 8;
// Longest cell text quoted in a message, and room for it with "..." and the
// terminator.
constexpr int kShownCell = 40;
constexpr int kShownSize = kShownCell + 4;

// What a kind of file tells the reader: how its faults begin, and the
// columns it reads, by name.
struct CsvFormat {
  // "\n\nWells file %s, line %d%s: %s.\n": the file, the line, the column
  // part (", column ..." or nothing) and the fault.
  const char* szFault;
  const char* const* ColumnNames;
  int columnCount;  // at most kCsvColumns
};

// Everything the reader keeps while it reads one file.
struct CsvReader {
  const CsvFormat* format;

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
  bool bPassStarted;  // the current reading of the file has begun

  // The line being read.
  const char* szName;  // the file's name, for messages
  int lineNumber;      // of the line in Line, from 1
  char Line[kCsvTextLength + 1];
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
  // kCsvLineLength + 1 cells however long its text grows.
  char Cells[2 * kCsvTextLength + 2];
  int CellStart[kCsvLineLength + 1];
  int CellLength[kCsvLineLength + 1];
  int cellCount;

  char separator;  // ',', ';' or '\t'; zero until the header is read

  // The header's cells, kept for the column names in messages.
  char HeaderCells[2 * kCsvTextLength + 2];
  int HeaderStart[kCsvLineLength + 1];
  int headerCount;
  // The cell of each column the format reads; -1 when absent.
  int Column[kCsvColumns];
};

// What CsvNext found.
enum CsvStep {
  kCsvFault = 0,   // a fault, whose message is printed: the reading ends
  kCsvHeader = 1,  // the header: Column tells where the format's columns are
  kCsvRow = 2,     // a row that is not empty: its cells are at hand
  kCsvEnd = 3,     // the end of the file, after a header
  // The file is read again from its start as Windows-1252: whatever was
  // kept of its rows is to be forgotten; the header comes again.
  kCsvRestart = 4
};

// Sets r up to read size bytes at data (kept by the caller until the end),
// or the stream file (opened by the caller, read from its start), as a file
// of format whose name in messages is szName.
void CsvFromMemory(CsvReader& r, const CsvFormat& format, const char* szName,
                   const unsigned char* data, std::size_t size);
void CsvFromStream(CsvReader& r, const CsvFormat& format, const char* szName,
                   FILE* file);

// Reads the whole file set up for r: onHeader at its header, onRow at each
// row, onRestart where the reading starts over from the top (as Windows-1252);
// 1 at the end, 0 at the first fault, whose message is printed.
int CsvReadAll(CsvReader& r, int (*onHeader)(CsvReader&),
               int (*onRow)(CsvReader&), void (*onRestart)());

// Sets r up for the file szPath and reads it with read; -1 where it is a
// folder or cannot be opened (the caller says so), else read's result.
int CsvReadFile(CsvReader& r, const CsvFormat& format, const char* szName,
                const char* szPath, int (*read)(CsvReader&));

// Reads on to the next header or row. When the file turns out not to be
// UTF-8, the reading turns to Windows-1252 and prints " (read as
// Windows-1252)", which completes the stage line the caller printed.
int CsvNext(CsvReader& r);

// The text of cell column of the row, the blanks around it dropped; an
// empty text for a column the row does not reach or that is absent (-1).
const char* CsvCell(CsvReader& r, int column);

// Prints the message of a fault in column (-1 for none), named by its
// header name, formatted from szFormat and what follows. Returns 0.
int CsvFault(CsvReader& r, int column, const char* szFormat, ...)
    __attribute__((format(printf, 3, 4)));

// A fault about a cell's text, which szFormat quotes: "\"%s\" is not a
// number". Returns 0.
int CsvCellFault(CsvReader& r, int column, const char* text,
                 const char* szFormat);

// text as a message shows it, into szShown (kShownSize bytes): at most
// kShownCell bytes, cut on a UTF-8 character boundary, with "..." when cut.
const char* ShortText(const char* text, char* szShown);

// Whether two names are equal ignoring ASCII letter case.
bool SameName(const char* a, const char* b);

// How reading a number went.
enum { kNumberRead, kNumberBad, kNumberRange };

// Reads text as a number: an optional sign, digits with an optional decimal
// point (a comma as well when the separator is a semicolon), an optional
// exponent. Not inf, nan or hexadecimal. The result is a finite double; a
// magnitude beyond the range of doubles, or so small that it reads as zero,
// is out of range.
int CsvReadNumber(const CsvReader& r, const char* text, double& value);
