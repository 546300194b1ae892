// The report's last section when wells are given: one row per well with its
// name, X, Y, the modelled and the observed concentration and their ratio,
// then the fit of the model to the wells measured above zero.
//
// Every cell is ten characters wide, right-aligned, and followed by a blank,
// so that a minus sign or a non-detect's < keeps the columns in line; a name
// is cut to kNameColumn characters on a UTF-8 character boundary.

#include <cmath>
#include <cstdio>
#include <cstring>

#include "data.h"
#include "format.h"
#include "wells.h"

namespace {

// Characters of a name shown in the report.
constexpr int kNameColumn = 16;
// Width of a number cell.
constexpr int kCellWidth = 10;

// The column headings over the five number cells, and their units.
const char* const kHeadings[] = {"X (m)", "Y (m)", "Modelled", "Observed",
                                 "Ratio"};
const char* const kUnits[] = {"", "", "(mg/L)", "(mg/L)", "mod/obs"};

// The report's dot-leader labels, 55 characters each.
const char kFitCount[] =
    "wells in the fit.....................................: ";
const char kFitMean[] =
    "geometric mean of modelled / observed................: ";
const char kFitSpread[] =
    "root mean square of log10(modelled / observed).......: ";

// The line being built, written whole by PutRow: one write per line keeps
// ten thousand wells cheap.
char szRow[256];
int rowLength;

void AddText(const char* szText, int length) {
  if (length > static_cast<int>(sizeof szRow) - 1 - rowLength)
    length = static_cast<int>(sizeof szRow) - 1 - rowLength;
  std::memcpy(szRow + rowLength, szText, static_cast<std::size_t>(length));
  rowLength += length;
}

void AddBlanks(int count) {
  for (; count > 0 && rowLength < static_cast<int>(sizeof szRow) - 1; --count)
    szRow[rowLength++] = ' ';
}

void PutRow() {
  AddText("\n", 1);
  szRow[rowLength] = '\0';
  PutText(fileText, szRow);
  rowLength = 0;
}

// A cell: text of length bytes right-aligned in kCellWidth characters, and
// a blank.
void AddCell(const char* text, int length) {
  AddBlanks(kCellWidth - length);
  AddText(text, length);
  AddBlanks(1);
}

void AddCell(const char* szText) {
  AddCell(szText, static_cast<int>(std::strlen(szText)));
}

void AddNumberCell(double value) {
  char szNumber[kNumberText];
  const std::size_t length =
      FormatNumber(szNumber, sizeof szNumber, "%.2E", value);
  AddCell(szNumber, static_cast<int>(length));
}

// The name column: at most kNameColumn characters of szName, cut on a
// character boundary, padded with blanks to kNameColumn characters, and one
// blank after it.
void AddNameCell(const char* szName) {
  int length = 0;
  int characters = 0;
  for (const char* p = szName; *p; ++p, ++length) {
    const bool bStartsCharacter =
        (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
    if (bStartsCharacter && characters == kNameColumn) break;
    if (bStartsCharacter) ++characters;
  }
  AddText(szName, length);
  AddBlanks(kNameColumn - characters + 1);
}

void PutWellRow(const Well& well) {
  AddText("\t", 1);
  if (well.szName[0]) {
    AddNameCell(well.szName);
  } else {
    // A well without a name is known by its line in the wells file.
    char szLine[24];
    std::snprintf(szLine, sizeof szLine, "line %d", well.line);
    AddNameCell(szLine);
  }
  AddNumberCell(well.x);
  AddNumberCell(well.y);
  if (well.bModelled)
    AddNumberCell(well.modelled);
  else
    AddCell("");
  if (well.observedKind == kObservedNone) {
    AddCell("");
  } else {
    char szObserved[kNumberText + 1];
    const int length = static_cast<int>(FormatNumber(
        szObserved + 1, sizeof szObserved - 1, "%.2E", well.observed));
    szObserved[0] = '<';
    if (well.observedKind == kObservedBelow)
      AddCell(szObserved, length + 1);
    else
      AddCell(szObserved + 1, length);
  }
  double ratio = 0.0;
  if (WellRatio(well, &ratio))
    AddNumberCell(ratio);
  else
    AddCell("");
  PutRow();
}

void PutFitLine(const char* szLabel, double value) {
  PutText(fileText, "\t");
  PutText(fileText, szLabel);
  PutNumber(fileText, "%g", value);
  PutText(fileText, "\n");
}

// The fit over the wells measured above zero whose modelled concentration
// is above zero as well: their number, the geometric mean of modelled /
// observed and the root mean square of its log10.
void PutFit() {
  int count = 0;
  int unmodelled = 0;
  int upstream = 0;
  double sum = 0.0;
  double sumSquares = 0.0;
  for (int i = 0; i < WellCount; ++i) {
    const Well& well = Wells[i];
    if (well.x < 0) ++upstream;
    if (well.observedKind != kObservedValue || !(well.observed > 0)) continue;
    double ratio = 0.0;
    if (!WellRatio(well, &ratio) || !(ratio > 0)) {
      ++unmodelled;
      continue;
    }
    const double logRatio = std::log10(ratio);
    sum += logRatio;
    sumSquares += logRatio * logRatio;
    ++count;
  }

  PutText(fileText, "\n\t");
  PutText(fileText,
          "Fit over the wells with an observed concentration above zero:");
  PutText(fileText, "\n");
  PutFitLine(kFitCount, count);
  if (count > 0) {
    PutFitLine(kFitMean, std::pow(10.0, sum / count));
    PutFitLine(kFitSpread, std::sqrt(sumSquares / count));
  }
  PutText(fileText, "\tNon-detects (<) are listed and left out of the fit.\n");
  if (unmodelled > 0)
    PutText(fileText,
            "\tWells without a modelled concentration above zero are left out"
            " of the fit.\n");
  if (upstream > 0)
    PutText(fileText,
            "\tWells upstream of the source (X below 0) have no modelled"
            " concentration.\n");
}

}  // namespace

void WriteWellsReport() {
  PutText(fileText, "\n\t");
  PutText(fileText, "Concentrations at the wells:");
  PutText(fileText, "\n\t");
  PutText(fileText, "Wells from ");
  PutText(fileText, szWellsFile);
  PutText(fileText, "; the ratio is modelled / observed.");
  PutText(fileText, "\n\n");
  AddText("\t", 1);
  AddNameCell("Well");
  for (const char* szHead : kHeadings) AddCell(szHead);
  PutRow();
  AddText("\t", 1);
  AddNameCell("");
  for (const char* szUnit : kUnits) AddCell(szUnit);
  PutRow();
  PutText(fileText, "\n");

  for (int i = 0; i < WellCount; ++i) PutWellRow(Wells[i]);
  PutFit();
}
