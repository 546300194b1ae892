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

void CopyGraph(HWND hwndGraph);

// Figures of a graph in files: SVG, PDF or PNG drawn by PaintGraph as on a
// 96-dpi screen of widthMm by heightMm (a PNG at dpi), or the table as CSV;
// the kind follows the name's extension (FigureFormat).
struct GRAPHSNAPSHOT;
struct RECEPTOR;
constexpr int kFigureDefaultWidth = 160;   // mm
constexpr int kFigureDefaultHeight = 110;  // mm
constexpr int kFigureDefaultDpi = 300;     // PNG
enum { FIGURE_NONE = 0, FIGURE_SVG, FIGURE_PDF, FIGURE_PNG, FIGURE_CSV };
int FigureFormat(LPCSTR path);
// The name of a file of the run of dataFile: its name up to the extension,
// then `extension` (".receptors.csv"); 0 when it does not fit size bytes.
int RunFileName(LPCSTR dataFile, LPCSTR extension, LPSTR name, int size);
// 1 when the figure file `path` is a file of the run of dataFile (the data
// file itself, or the receptors file, wells file, parameter file or report of
// its base name, however the name reaches it), after a message naming both;
// 0 when it is none of them, or dataFile is empty.
int RefuseRunFile(HWND hwndOwner, LPCSTR path, LPCSTR dataFile);
// Writes the figure atomically; 1 when written, 0 after a message (owned by
// hwndOwner) that names the file; nothing is left of a file not written.  A
// PNG larger than the layer renders is refused before it is drawn.
// The picture shows the wells given, as the graph window does.
int ExportGraph(HWND hwndOwner, int kind, const GRAPHSNAPSHOT* snapshot, LPCSTR path, int widthMm,
                int heightMm, int dpi, const RECEPTOR* wells = nullptr, int wellCount = 0);
// The picture as a global memory block of *size bytes, or 0.
HGLOBAL DrawFigure(int kind, const GRAPHSNAPSHOT* snapshot, int format, int widthMm, int heightMm,
                   int dpi, DWORD* size, const RECEPTOR* wells = nullptr, int wellCount = 0);
// Export Graph of a graph window: the Save As dialog, then ExportGraph at
// the window's size in millimetres.
void ExportGraphWindow(HWND hwndGraph);
// The client area of a graph window in millimetres, as on the screen.
void GraphWindowMillimetres(HWND hwndGraph, int* widthMm, int* heightMm);
// The picture of a graph window at its size on the screen, in a global memory
// block of *size bytes, or 0.
HGLOBAL DrawGraphWindowFigure(HWND hwndGraph, int format, DWORD* size);
// The graph's table as CSV text in a global memory block of *size bytes, or 0.
HGLOBAL GraphTableCsv(int kind, const GRAPHSNAPSHOT* snapshot, DWORD* size);
