// The style of a figure: what of the report style's options applies to a
// graph, and the Export Graph options dialog "ExportBox" that asks for it.
#pragma once

#include "graphs/graph_data.h"
#include "platform/platform.h"

// The style of graph k's figure from the choices made: the log scale applies
// to the transects (kinds 0 and 1), equal aspect to the contours (kind 2),
// and neither to the classic style.
GRAPHSTYLE StyleForGraph(int kind, int bReport, int bLogScale, int bEqualAspect);
// Asks for the style of graph k's figure `path` after its file was chosen,
// starting from *style; 1 with *style as chosen on OK, 0 (*style as it was)
// when the user cancelled.
int ChooseFigureStyle(HINSTANCE hInst, HWND hwndOwner, int kind, LPCSTR path, GRAPHSTYLE* style);
BOOL EXPORTDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
