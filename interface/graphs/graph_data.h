// The loaded result data and the graph windows' own copies of it.
#pragma once

#include "graphs/receptors.h"
#include "platform/platform.h"

constexpr int kGraphRows = 101;
// The run title of a data file: at most 61 characters of up to four bytes.
constexpr int kGraphTitleChars = 61;
constexpr int kGraphTitleSize = kGraphTitleChars * 4 + 1;

struct GRAPHDATA {
    char GraphTitle[kGraphTitleSize];
    float XSecTable[2 * kGraphRows];  // column c, row r at c * 101 + r
    float YSecTable[6 * kGraphRows];
    float ContourTable[6 * kGraphRows];
    int16_t ColumnCount[3];
    int16_t RowCount[3];
};
extern GRAPHDATA GraphData;
// The table of graph k in GraphData: 0 the X transect, 1 the Y transects,
// 2 the contours.
float* GraphTable(int k);

// A graph window's private copy of its title, table and counts.
struct GRAPHSNAPSHOT {
    char title[kGraphTitleSize];
    int16_t rowCount;
    int16_t columnCount;
    float table[6 * kGraphRows];  // C + 1 columns of 101 values are used
    // Facts of the whole run the table alone does not give, for the report
    // style: the source concentration Cmax, which names the contours'
    // levels, and the model's X maximum, which places the Y transects (mg/L
    // and m; 0 where the data file does not give them).
    double sourceConc;
    double xMaximum;
};

// Window extra bytes of the three graph classes: room for the handle of the
// window's GRAPHSNAPSHOT block, kept at index 0 (SetWindowHandle), and for
// the handle of its wells, a block of RECEPTOR rows (none when no wells).
#define GRAPH_WND_EXTRA ((int)(2 * sizeof(HANDLE)))
#define GWH_SNAPSHOT 0
#define GWH_WELLS ((int)sizeof(HANDLE))

// Asks a window for its graph kind: k + 1 from a graph window, 0 from others.
#define GM_GRAPHKIND (WM_USER + 1)
// Asks a graph window for the number of wells it keeps.
#define GM_GRAPHWELLS (WM_USER + 2)
// The graph kind of a window (0, 1 or 2), -1 for a window that is no graph.
int GraphWindowKind(HWND hwnd);
// The number of wells a graph window keeps, 0 for none or for another window.
int GraphWindowWells(HWND hwnd);
// A graph window's wells locked for reading, their count in *count (null and
// 0 when it has none); GlobalUnlock of GetWindowHandle(hwnd, GWH_WELLS) after.
const RECEPTOR* LockGraphWells(HWND hwnd, int* count);

int LoadGraphData(HWND hwndOwner, LPCSTR name);
int ShowGraphDialog(HINSTANCE hInst, HWND hwndOwner);
BOOL GRAPHDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
void CreateGraphWindows(HINSTANCE hInst, HWND hwndClient);

LRESULT GRAPH0WNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT GRAPH1WNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT GRAPH2WNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// How a graph is drawn. The classic style is the graph windows' and print's
// own, pixel for pixel; the report style, for figures that leave the program
// (and on the screen under Graph > Report Style), sets its type in points,
// keeps margins, rounds its ticks and names contours and transects by value.
// The two options belong to the report style and are ignored by the classic.
struct GRAPHSTYLE {
    int16_t bReport;       // the report style
    int16_t bLogScale;     // concentrations of the X and Y transects on log10
    int16_t bEqualAspect;  // contours: metres at the same scale on both axes
};

// Paints graph k from its snapshot, with the wells given when Show Wells is
// on, in the style given (null: the classic style).
int PaintGraph(HWND hwnd, int kind, const GRAPHSNAPSHOT* snapshot, const RECEPTOR* wells = nullptr,
               int wellCount = 0, const GRAPHSTYLE* style = nullptr);
// Copies graph k's title, counts and table from GraphData, as a new graph
// window takes them.
void CopyGraphData(int k, GRAPHSNAPSHOT* snapshot);
// The style the graph windows of kind k draw in, under Graph > Report Style
// and Log Scale: *style filled in and returned for the report style, null
// for the classic.
const GRAPHSTYLE* GraphWindowStyle(int kind, GRAPHSTYLE* style);
