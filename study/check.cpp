// The check subcommand: the closed form beside the exact solution at each
// well, as a CSV file (or on standard output), and the summary a fit's
// report repeats at the fitted values.

#include "check.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "exact.h"
#include "format.h"
#include "study.h"
#include "study_messages.h"
#include "value_text.h"

namespace {

// Most wells a warning names; it counts the others.
constexpr int kWarningNames = 10;

// Adds a number cell (the shortest text) and its comma to the row.
void AddNumber(char* szRow, int& length, int bHas, double value) {
  // A missing value leaves its cell empty but still gets its comma, so the columns after it stay
  // in place.
  if (bHas) length += ShortestText(value, szRow + length);
  szRow[length++] = ',';
}

// The CSV row of a well, its line end "\n" (written as CR LF into a file).
void CheckRow(const Well& well, const WellCheck& c, char* szRow) {
  int length = NameCell(well.szName, szRow);
  szRow[length++] = ',';
  AddNumber(szRow, length, 1, well.x);
  AddNumber(szRow, length, 1, well.y);
  AddNumber(szRow, length, c.bClosed, c.closed);
  AddNumber(szRow, length, c.bExact, c.exact);
  // The last cell goes without AddNumber, since no comma may follow it.
  if (c.bDifference) length += ShortestText(c.difference, szRow + length);
  szRow[length++] = '\n';
  szRow[length] = '\0';
}

// Shows a fraction as a percentage of three significant digits, sign kept: -0.0512 gives "-5.12%".
void PutPercent(FILE* file, double difference) {
  char szText[kNumberText];
  std::snprintf(szText, sizeof szText, "%.3g%%", 100.0 * difference);
  PutText(file, szText);
}

}  // namespace

WellCheck CheckWell(const PlumeParams& p, const PlumeSource& s,
                    const Well& well) {
  // Zeroed first, so a well that cannot be compared keeps bDifference at 0.
  WellCheck c = {};
  c.bClosed = WellConcentration(p, s, well.x, well.y, &c.closed);
  c.bExact = ExactConcentration(p, s, well.x, well.y, &c.exact);
  // An exact value of zero would make the division meaningless. With closed 1.1 and exact 1.0 the
  // difference is 0.1, positive where the closed form is the higher.
  if (c.bClosed && c.bExact && c.exact > 0) {
    c.difference = (c.closed - c.exact) / c.exact;
    // A tiny exact value can overflow the quotient; such a well then counts as not compared.
    c.bDifference = std::isfinite(c.difference);
  }
  return c;
}

// Works in two passes over the wells: the first counts and finds the largest difference, as the
// text gives the totals before any names; the second names the wells beyond the limit.
void PutCheckSummary(FILE* file, const PlumeParams& p) {
  const PlumeSource s = ComputeSource(p);
  int compared = 0, beyond = 0, unresolved = 0, largest = -1;
  double largestDifference = 0.0;
  for (int i = 0; i < WellCount; ++i) {
    const WellCheck c = CheckWell(p, s, Wells[i]);
    // A well where the closed form has no value either is not counted here.
    if (c.bClosed && !c.bExact) ++unresolved;
    if (!c.bDifference) continue;
    ++compared;
    if (std::fabs(c.difference) > kCheckWarning) ++beyond;
    // Magnitudes are compared while the sign is kept; of equal differences the first well stays.
    if (largest < 0 || std::fabs(c.difference) > std::fabs(largestDifference)) {
      largest = i;
      largestDifference = c.difference;
    }
  }
  char szLine[kLineNameSize];
  PutText(file, "\tThe closed form differs from the exact solution by ");
  if (largest >= 0) {
    PutText(file, "at most ");
    PutPercent(file, std::fabs(largestDifference));
  } else {
    PutText(file, "nothing known");
  }
  PutText(file, "\n\tat the ");
  PutNumber(file, "%g", compared);
  PutText(file, compared == 1 ? " well compared" : " wells compared");
  if (largest >= 0) {
    PutText(file, " (the most at ");
    PutText(file, ShownName(Wells[largest], szLine));
    PutText(file, ")");
  }
  PutText(file, ".\n");
  if (beyond > 0) {
    PutText(file, "\tWARNING: at ");
    PutNumber(file, "%g", beyond);
    PutText(file, beyond == 1 ? " well" : " wells");
    // The 5% is written out in the text, so it has to change together with kCheckWarning.
    PutText(file,
            " the closed form differs from the exact\n\tsolution by more than"
            " 5%:");
    int named = 0;
    // Ends at kWarningNames, which also spares the remaining wells a second quadrature.
    for (int i = 0; i < WellCount && named < kWarningNames; ++i) {
      const WellCheck c = CheckWell(p, s, Wells[i]);
      // The same test as in the first pass, so named never passes beyond: with 13 wells beyond, 10
      // are named and "and 3 more" follows.
      if (!c.bDifference || !(std::fabs(c.difference) > kCheckWarning))
        continue;
      PutText(file, named > 0 ? ", " : " ");
      PutText(file, ShownName(Wells[i], szLine));
      PutText(file, " (");
      // Signed here, unlike the largest difference above, to show which way the closed form is
      // off.
      PutPercent(file, c.difference);
      PutText(file, ")");
      ++named;
    }
    if (beyond > named) {
      PutText(file, " and ");
      PutNumber(file, "%g", beyond - named);
      PutText(file, " more");
    }
    PutText(file, ".\n");
  }
  if (unresolved > 0) {
    PutText(file, "\tThe exact solution is not resolved at ");
    PutNumber(file, "%g", unresolved);
    PutText(file, unresolved == 1 ? " well" : " wells");
    PutText(file, " far off the axis of the plume.\n");
  }
}

int StudyCheck(int argc, char** argv) {
  if (argc < 3 || argc > 4) return UsageFault(MSG_USAGE_CHECK);
  const char* szOut = argc > 3 ? argv[3] : nullptr;
  StudyFiles files = {argv[1], argv[2],          nullptr,
                      {szOut}, {MSG_ROLE_CHECK}, szOut ? 1 : 0};
  // Without a check file the table goes to standard output, alone.
  if (szOut) std::printf(MSG_STUDY_BANNER, "check");
  const int status = OpenStudyFiles(files, szOut != nullptr);
  if (status != kStudyDone) return status;

  if (szOut) std::printf(MSG_INTEGRATING, WellCount);
  FILE* file = szOut ? BeginOutput(0) : stdout;
  if (!file) {
    CloseStudyFiles();
    return kStudyFault;
  }
  const PlumeSource s = ComputeSource(BaseParams);
  // The column order must match the order in which CheckRow adds its cells.
  const char kHeader[] = "well,x,y,closed_form,exact,relative_difference\n";
  if (szOut)
    PutText(file, kHeader);
  else
    std::fputs(kHeader, stdout);
  // Room for the longest name cell and five numbers; the five commas, the line end and the
  // terminator take 7 of the 8 bytes added.
  static char szRow[kNameCellSize + 5 * kShortestSize + 8];
  for (int i = 0; i < WellCount; ++i) {
    CheckRow(Wells[i], CheckWell(BaseParams, s, Wells[i]), szRow);
    if (szOut)
      PutText(file, szRow);
    else
      std::fputs(szRow, stdout);
  }
  // The summary is left out here, as it would mix with the table; the flush brings out a failed
  // write.
  if (!szOut) return std::fflush(stdout) == 0 ? kStudyDone : kStudyFault;
  const int written = FinishOutputs();
  if (written != kStudyDone) return written;
  MemoryText summary;
  // The check file is already finished, so failing to get memory for the summary only drops the
  // summary and the status stays kStudyDone.
  if (OpenMemoryText(summary)) {
    PutCheckSummary(summary.file, BaseParams);
    CloseMemoryText(summary);
    std::printf("\n\n");
    PrintMemoryText(summary);
    FreeMemoryText(summary);
  }
  return kStudyDone;
}
