// The numbers behind a study window's figure as CSV.
#pragma once

#include "platform/platform.h"

struct STUDYSNAPSHOT;
// The table of what the figure plots, in a global memory block of *size
// bytes, or 0: the tornado's rows of its well, the wells' ranges, or the
// probability map's lines.
HGLOBAL StudyTableCsv(const STUDYSNAPSHOT* snapshot, DWORD* size);
