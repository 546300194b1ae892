// The report's last section when wells are given: one row per well with its
// name, X, Y, the modelled and the observed concentration and their ratio,
// then the fit of the model to the wells measured above zero.
//
// Every cell is ten characters wide, right-aligned, and followed by a blank,
// so that a minus sign or a non-detect's < keeps the columns in line; a name
// is cut to kNameColumn characters on a UTF-8 character boundary. A row that
// tells against the model ends in a note after its cells: a well measured
// above zero that the plume does not reach (no modelled concentration above
// zero), and a non-detect whose modelled concentration is above its limit.
//
// The fit covers the wells measured above zero (an observed value, not a
// non-detect, above 0) whose modelled concentration is above zero too; its
// heading says how many of the measured wells it covers, and the wells the
// plume does not reach are counted and named in a warning, so that a fit
// over the few wells the plume reaches cannot pass for one over them all.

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
// Most wells a warning names; it counts the others.
constexpr int kWarningNames = 10;

// The notes at the end of a row.
const char kNotReachedNote[] = "not reached by the plume";
const char kContradictNote[] = "contradicts the model";

// The column headings over the five number cells, and their units.
const char* const kHeadings[] = {"X (m)", "Y (m)", "Modelled", "Observed",
                                 "Ratio"};
const char* const kUnits[] = {"", "", "(mg/L)", "(mg/L)", "mod/obs"};

// The report's dot-leader labels, 55 characters each.
const char kFitCount[] =
    "wells in the fit.....................................: ";
const char kNotReachedCount[] =
    "wells not reached by the plume.......................: ";
const char kContradictCount[] =
    "non-detects that contradict the model................: ";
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

void PutRow(FILE* file) {
  AddText("\n", 1);
  szRow[rowLength] = '\0';
  PutText(file, szRow);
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

// A measurement above zero: an observed value, not a non-detect, above 0.
bool Measured(const Well& well) {
  return well.observedKind == kObservedValue && well.observed > 0;
}

bool ModelledAboveZero(const Well& well) {
  return well.bModelled && well.modelled > 0;
}

// Measured, and the plume gives it nothing: left out of the fit.
bool NotReached(const Well& well) {
  return Measured(well) && !ModelledAboveZero(well);
}

// A non-detect where the model gives more than the limit.
bool Contradicts(const Well& well) {
  return well.observedKind == kObservedBelow && well.bModelled &&
         well.modelled > well.observed;
}

void PutWellRow(FILE* file, const Well& well) {
  AddText("\t", 1);
  char szLine[kLineNameSize];
  AddNameCell(ShownName(well, szLine));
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
  if (NotReached(well)) AddText(kNotReachedNote, sizeof kNotReachedNote - 1);
  if (Contradicts(well)) AddText(kContradictNote, sizeof kContradictNote - 1);
  PutRow(file);
}

void PutFitLine(FILE* file, const char* szLabel, double value) {
  PutText(file, "\t");
  PutText(file, szLabel);
  PutNumber(file, "%g", value);
  PutText(file, "\n");
}

void PutCount(FILE* file, const char* szLabel, int count) {
  PutText(file, "\t");
  PutText(file, szLabel);
  PutNumber(file, "%g", count);
  PutText(file, "\n");
}

// "WARNING: " with the text for one well or for several, and the names of
// the first kWarningNames wells not reached (bNotReached) or contradicting.
void PutWarning(FILE* file, const Well* wells, int wellCount, int count,
                const char* szOne, const char* szMany, bool bNotReached) {
  PutText(file, "\tWARNING: ");
  PutNumber(file, "%g", count);
  PutText(file, count == 1 ? szOne : szMany);
  int named = 0;
  for (int i = 0; i < wellCount && named < kWarningNames; ++i) {
    const Well& well = wells[i];
    if (!(bNotReached ? NotReached(well) : Contradicts(well))) continue;
    char szLine[kLineNameSize];
    PutText(file, named > 0 ? ", " : " ");
    PutText(file, ShownName(well, szLine));
    ++named;
  }
  if (count > named) {
    PutText(file, " and ");
    PutNumber(file, "%g", count - named);
    PutText(file, " more");
  }
  PutText(file, ".\n");
}

// The fit and the wells it leaves out that tell against the model.
void PutFit(FILE* file, const Well* wells, int wellCount) {
  const WellsFit fit = FitToWells(wells, wellCount);
  PutText(file, "\n\tFit over ");
  PutNumber(file, "%g", fit.count);
  PutText(file, " of ");
  PutNumber(file, "%g", fit.measured);
  PutText(file, fit.measured == 1 ? " well" : " wells");
  PutText(file, " with an observed concentration above zero:\n");
  PutCount(file, kFitCount, fit.count);
  if (fit.count > 0) {
    PutFitLine(file, kFitMean, fit.mean);
    PutFitLine(file, kFitSpread, fit.rms);
  }
  PutCount(file, kNotReachedCount, fit.notReached);
  PutCount(file, kContradictCount, fit.contradicting);
  PutText(file, "\tNon-detects (<) are listed and left out of the fit.\n");
  if (fit.notReached > 0)
    PutWarning(file, wells, wellCount, fit.notReached,
               " well measured above zero is not reached by the plume and is"
               " left out of the fit:",
               " wells measured above zero are not reached by the plume and"
               " are left out of the fit:",
               true);
  if (fit.contradicting > 0)
    PutWarning(file, wells, wellCount, fit.contradicting,
               " non-detect has a modelled concentration above its limit,"
               " which contradicts the model:",
               " non-detects have a modelled concentration above their limit,"
               " which contradicts the model:",
               false);
  if (fit.upstream > 0)
    PutText(file,
            "\tWells upstream of the source (X below 0) have no modelled"
            " concentration.\n");
}

}  // namespace

const char* ShownName(const Well& well, char* szLine) {
  if (well.szName[0]) return well.szName;
  std::snprintf(szLine, kLineNameSize, "line %d", well.line);
  return szLine;
}

WellsFit FitToWells(const Well* wells, int wellCount) {
  WellsFit fit = {};
  double sum = 0.0;
  double sumSquares = 0.0;
  for (int i = 0; i < wellCount; ++i) {
    const Well& well = wells[i];
    if (well.x < 0) ++fit.upstream;
    if (Contradicts(well)) ++fit.contradicting;
    if (!Measured(well)) continue;
    ++fit.measured;
    if (!ModelledAboveZero(well)) {
      ++fit.notReached;
      continue;
    }
    // The difference of the logarithms, finite where the ratio of two
    // finite values above zero may not be.
    const double logRatio =
        std::log10(well.modelled) - std::log10(well.observed);
    sum += logRatio;
    sumSquares += logRatio * logRatio;
    ++fit.count;
  }
  if (fit.count > 0) {
    fit.mean = std::pow(10.0, sum / fit.count);
    fit.rms = std::sqrt(sumSquares / fit.count);
  }
  return fit;
}

void WriteWellsSection(FILE* file, const char* szWellsName, const Well* wells,
                       int wellCount) {
  PutText(file, "\n\t");
  PutText(file, "Concentrations at the wells:");
  PutText(file, "\n\t");
  PutText(file, "Wells from ");
  PutText(file, szWellsName);
  PutText(file, "; the ratio is modelled / observed.");
  PutText(file, "\n\n");
  AddText("\t", 1);
  AddNameCell("Well");
  for (const char* szHead : kHeadings) AddCell(szHead);
  PutRow(file);
  AddText("\t", 1);
  AddNameCell("");
  for (const char* szUnit : kUnits) AddCell(szUnit);
  PutRow(file);
  PutText(file, "\n");

  for (int i = 0; i < wellCount; ++i) PutWellRow(file, wells[i]);
  PutFit(file, wells, wellCount);
}

void WriteWellsReport() {
  WriteWellsSection(fileText, szWellsFile, Wells, WellCount);
}
