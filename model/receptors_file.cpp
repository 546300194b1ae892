// The receptors file: one CSV row per well in the wells file's order,
// well,x,y,modelled,observed,ratio, lines ending in CR LF. Numbers are in
// the shortest form that reads back to the same double; observed is as the
// user wrote it; a cell is empty where its value does not exist.

#include <charconv>
#include <cstdio>
#include <cstring>

#include "format.h"
#include "wells.h"

namespace {

// The row being built, written whole: a quoted name of at most 127 bytes
// doubles to 256, three numbers take at most 24 bytes each, observed 63.
char szRow[512];
int rowLength;

void AddText(const char* szText) {
  for (const char* p = szText;
       *p && rowLength < static_cast<int>(sizeof szRow) - 1; ++p)
    szRow[rowLength++] = *p;
}

// The row has room for the longest number at every place one is added.
void AddShortest(double value) {
  const std::to_chars_result end =
      std::to_chars(szRow + rowLength, szRow + sizeof szRow - 1, value);
  if (end.ec == std::errc()) rowLength = static_cast<int>(end.ptr - szRow);
}

void AddName(const char* szName) {
  char szCell[kNameCellSize];
  NameCell(szName, szCell);
  AddText(szCell);
}

}  // namespace

int NameCell(const char* szName, char* szCell) {
  int length = 0;
  if (!std::strpbrk(szName, ",\"")) {
    for (const char* p = szName; *p && length < kNameCellSize - 1; ++p)
      szCell[length++] = *p;
    szCell[length] = '\0';
    return length;
  }
  // A name holding a comma or a quote is quoted, its quotes doubled.
  szCell[length++] = '"';
  for (const char* p = szName; *p && length < kNameCellSize - 3; ++p) {
    if (*p == '"') szCell[length++] = '"';
    szCell[length++] = *p;
  }
  szCell[length++] = '"';
  szCell[length] = '\0';
  return length;
}

void WriteReceptorsFile() {
  PutText(fileReceptors, "well,x,y,modelled,observed,ratio\n");
  for (int i = 0; i < WellCount; ++i) {
    const Well& well = Wells[i];
    rowLength = 0;
    AddName(well.szName);
    AddText(",");
    AddShortest(well.x);
    AddText(",");
    AddShortest(well.y);
    AddText(",");
    if (well.bModelled) AddShortest(well.modelled);
    AddText(",");
    AddText(well.szObserved);
    AddText(",");
    double ratio = 0.0;
    if (WellRatio(well, &ratio)) AddShortest(ratio);
    AddText("\n");
    szRow[rowLength] = '\0';
    PutText(fileReceptors, szRow);
  }
}
