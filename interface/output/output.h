// Graph output: printing, the clipboard copy and the graph fonts.
#pragma once

#include "platform/platform.h"

struct GRAPHFONTS {
    LOGFONT titleFont;
    LOGFONT axisFont;
    LOGFONT spareFont;
};
extern GRAPHFONTS GraphFonts;

void SetDefaultFonts();
void ChooseGraphFont(HWND hwndOwner, int commandId);

int PrintGraph(HWND hwndGraph);
HDC GetPrinterDC();
BOOL ABORTDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL ABORTPROC(HDC hdcPrinter, int code);

void CopyGraph(HWND hwndGraph);
