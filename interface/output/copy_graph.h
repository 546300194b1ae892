// Copying a graph to the clipboard.
#pragma once

#include "platform/platform.h"

// Puts the graph window's client area on the clipboard as one black-and-white
// bitmap, and beside it the same graph drawn as an SVG picture.
void CopyGraph(HWND hwndGraph);
