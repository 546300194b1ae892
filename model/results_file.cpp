// The results file: one CSV row per well in the wells file's order,
// well,x,y,modelled,observed,ratio, lines ending in CR LF. Numbers are in
// the shortest form that reads back to the same double; observed is as the
// user wrote it; a cell is empty where its value does not exist.

#include <charconv>
#include <cstdio>
#include <cstring>

#include "format.h"
#include "wells.h"

namespace {

void PutShortest(double value) {
  char szText[32];
  const std::to_chars_result end =
      std::to_chars(szText, szText + sizeof szText - 1, value);
  *end.ptr = '\0';
  PutText(fileResults, szText);
}

// A name holding a comma or a quote is quoted, its quotes doubled.
void PutName(const char* szName) {
  if (!std::strpbrk(szName, ",\"")) {
    PutText(fileResults, szName);
    return;
  }
  char szQuoted[2 * kWellNameSize + 2];
  int at = 0;
  szQuoted[at++] = '"';
  for (const char* p = szName; *p; ++p) {
    if (*p == '"') szQuoted[at++] = '"';
    szQuoted[at++] = *p;
  }
  szQuoted[at++] = '"';
  szQuoted[at] = '\0';
  PutText(fileResults, szQuoted);
}

}  // namespace

void WriteResultsFile() {
  PutText(fileResults, "well,x,y,modelled,observed,ratio\n");
  for (int i = 0; i < WellCount; ++i) {
    const Well& well = Wells[i];
    PutName(well.szName);
    PutText(fileResults, ",");
    PutShortest(well.x);
    PutText(fileResults, ",");
    PutShortest(well.y);
    PutText(fileResults, ",");
    if (well.bModelled) PutShortest(well.modelled);
    PutText(fileResults, ",");
    PutText(fileResults, well.szObserved);
    PutText(fileResults, ",");
    double ratio = 0.0;
    if (WellRatio(well, &ratio)) PutShortest(ratio);
    PutText(fileResults, "\n");
  }
}
