// Printing a graph: the print job with its abort dialog and procedure, the
// printed size, and the commands a running print allows.
#pragma once

#include "platform/platform.h"

int PrintGraph(HWND hwndGraph);
HDC GetPrinterDC();
BOOL ABORTDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

BOOL ABORTPROC(HDC hdcPrinter, int code);

// The state of a running print: bUserAbort becomes 1 when the user cancels,
// hDlgPrint is the "AbortBox" dialog while it exists, else 0.
extern int16_t bUserAbort;
extern HWND hDlgPrint;

// Size and resolution of a device, as GetDeviceCaps reports them.
struct DEVICESIZE {
    int horzRes, vertRes;    // HORZRES, VERTRES: pixels
    int horzSize, vertSize;  // HORZSIZE, VERTSIZE: millimetres
};
// The printed size (*W, *H) in printer pixels of a client area of w by h
// screen pixels: its size in millimetres kept, then fitted to the page on the
// first axis that is too large.
void PrintTargetSize(int w, int h, const DEVICESIZE& screen, const DEVICESIZE& printer, int* W, int* H);

// Commands while a graph prints.  The job keeps its own bitmap and device
// contexts, so closing graph windows (Close Graph, Close All) and New run
// as usual; closing the frame would pull the job's dialog and the window that
// reports its result away, so Exit is refused.  Each returns 1 to go on and 0
// when refused, after MSG_CLOSE_WHILE_PRINTING.
// CommandAllowedWhilePrinting: for WM_COMMAND, before the command runs.
int CommandAllowedWhilePrinting(HWND hwndFrame, int commandId);
// CloseAllowedWhilePrinting: for WM_CLOSE and WM_QUERYENDSESSION, before
// anything else; on 0 the frame answers 0 (stays open, the end of the session
// is refused).
int CloseAllowedWhilePrinting(HWND hwndFrame);
