// Reading the wells file: a CSV file that a user writes in a spreadsheet or
// by hand, one well per row, read by the rules of csv_file.h.
//
// The header names the columns x and y (required), well and observed
// (optional); other columns are ignored.

#include "wells.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "csv_file.h"
#include "messages.h"

Well Wells[kMaxWells];
int WellCount;
char WellText[kMaxWells * (kWellNameSize + kObservedSize)];
const char* szWellsFile;
const char* szReceptorsFile;
FILE* fileReceptors;

namespace {

// The columns the model reads, in the order of CsvReader's Column.
enum { kColX, kColY, kColWell, kColObserved };
const char* const kWellsColumns[] = {"x", "y", "well", "observed"};
const CsvFormat kWellsFormat = {MSG_WELLS_FAULT, kWellsColumns, 4};

// The reader of the run's wells file. Large: it lives here, not on a stack.
CsvReader reader;

// Bytes of WellText in use; each well adds at most kWellNameSize +
// kObservedSize.
int textUsed;

// Keeps text of length bytes (below the room the caller checked) in
// WellText, terminated.
const char* KeepText(const char* text, int length) {
  char* kept = WellText + textUsed;
  std::memcpy(kept, text, static_cast<std::size_t>(length));
  kept[length] = '\0';
  textUsed += length + 1;
  return kept;
}

// Keeps a well's name as KeepText does, a tab inside it as a blank: the
// report and the receptors file show names on one line of blank-separated
// columns.
const char* KeepName(const char* name, int length) {
  char* kept = WellText + textUsed;
  KeepText(name, length);
  for (int i = 0; i < length; ++i)
    if (kept[i] == '\t') kept[i] = ' ';
  return kept;
}

// A required coordinate.
int ReadCoordinate(CsvReader& r, int column, double& value) {
  const char* text = CsvCell(r, column);
  if (!*text) return CsvFault(r, column, MSG_WELLS_CELL_EMPTY);
  const int result = CsvReadNumber(r, text, value);
  if (result == kNumberBad)
    return CsvCellFault(r, column, text, MSG_WELLS_NOT_A_NUMBER);
  if (result == kNumberRange)
    return CsvCellFault(r, column, text, MSG_WELLS_OUT_OF_RANGE);
  return 1;
}

// The observed cell: empty, a number of at least 0, or < and such a number.
int ReadObserved(CsvReader& r, Well& well) {
  well.observedKind = kObservedNone;
  well.observed = 0.0;
  well.szObserved = "";
  const int column = r.Column[kColObserved];
  if (column < 0) return 1;
  const char* text = CsvCell(r, column);
  if (!*text) return 1;

  const char* number = text;
  int kind = kObservedValue;
  if (*number == '<') {
    kind = kObservedBelow;
    ++number;
    while (*number == ' ' || *number == '\t') ++number;
  }
  double value = 0.0;
  const int result = CsvReadNumber(r, number, value);
  if (result == kNumberBad)
    return CsvCellFault(r, column, text, MSG_WELLS_NOT_A_NUMBER);
  if (result == kNumberRange)
    return CsvCellFault(r, column, text, MSG_WELLS_OUT_OF_RANGE);
  if (value < 0) return CsvCellFault(r, column, text, MSG_WELLS_NEGATIVE);

  // Kept as written, the limit right after its <, a decimal comma a point.
  const int length =
      static_cast<int>(std::strlen(number)) + (kind == kObservedBelow);
  if (length >= kObservedSize) {
    char szShown[kShownSize];
    return CsvFault(r, column, MSG_WELLS_OBSERVED_TOO_LONG,
                    ShortText(text, szShown), kObservedSize - 1);
  }
  char szObserved[kObservedSize];
  int n = 0;
  if (kind == kObservedBelow) szObserved[n++] = '<';
  for (const char* p = number; *p; ++p) szObserved[n++] = *p == ',' ? '.' : *p;
  well.szObserved = KeepText(szObserved, n);
  well.observedKind = kind;
  well.observed = value;
  return 1;
}

int ReadHeader(CsvReader& r) {
  if (r.Column[kColX] < 0) return CsvFault(r, -1, MSG_WELLS_NO_X);
  if (r.Column[kColY] < 0) return CsvFault(r, -1, MSG_WELLS_NO_Y);
  return 1;
}

int ReadRow(CsvReader& r) {
  if (WellCount == kMaxWells)
    return CsvFault(r, -1, MSG_WELLS_TOO_MANY_WELLS, kMaxWells);

  Well& well = Wells[WellCount];
  well.line = r.lineNumber;
  well.modelled = 0.0;
  well.bModelled = 0;
  if (!ReadCoordinate(r, r.Column[kColX], well.x) ||
      !ReadCoordinate(r, r.Column[kColY], well.y))
    return 0;
  const char* name = CsvCell(r, r.Column[kColWell]);
  const int nameLength = static_cast<int>(std::strlen(name));
  if (nameLength >= kWellNameSize)
    return CsvFault(r, r.Column[kColWell], MSG_WELLS_NAME_TOO_LONG,
                    kWellNameSize - 1);
  well.szName = nameLength > 0 ? KeepName(name, nameLength) : "";
  if (!ReadObserved(r, well)) return 0;
  ++WellCount;
  return 1;
}

// Starts the wells over, as at the top of the file.
void ClearWells() {
  WellCount = 0;
  textUsed = 0;
}

// Reads the whole file from the byte source set up for r.
int ReadWells(CsvReader& r) {
  ClearWells();
  return CsvReadAll(r, ReadHeader, ReadRow, ClearWells);
}

}  // namespace

int ReadWellsText(const char* szName, const unsigned char* data,
                  std::size_t size) {
  CsvFromMemory(reader, kWellsFormat, szName, data, size);
  return ReadWells(reader);
}

int ReadWellsFile(const char* szName, const char* szPath) {
  const int result =
      CsvReadFile(reader, kWellsFormat, szName, szPath, ReadWells);
  if (result < 0) std::printf(MSG_CANNOT_READ_WELLS, szName);
  return result > 0;
}

int WellRatio(const Well& well, double* ratio) {
  if (!well.bModelled || well.observedKind != kObservedValue) return 0;
  if (!(well.observed > 0)) return 0;
  const double r = well.modelled / well.observed;
  if (!std::isfinite(r)) return 0;
  *ratio = r;
  return 1;
}
