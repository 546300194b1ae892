// The table of a graph as CSV text: the figure of a .csv name.
#pragma once

#include "platform/platform.h"

struct GRAPHSNAPSHOT;

// The graph's table as CSV text in a global memory block of *size bytes, or 0.
HGLOBAL GraphTableCsv(int kind, const GRAPHSNAPSHOT* snapshot, DWORD* size);
