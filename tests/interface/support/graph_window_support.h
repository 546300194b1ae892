// Graph windows for the interface tests: the windows of the MDI client and
// their titles, one made from a small data set, every one closed, the drawing
// calls of one paint, and the client area's pixels as the screen shows them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "graphs/graph_data.h"
#include "platform/testing/testing.h"
#include "shared/app_state.h"
#include "shared/ids.h"
#include "support/frame_support.h"

namespace testsupport {

// The windows of the MDI client, from the top one down.
inline std::vector<HWND> GraphWindows()
{
    std::vector<HWND> graphs;
    for (HWND w = GetWindow(AppState.hwndClient, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        graphs.push_back(w);
    return graphs;
}

inline std::string WindowTitle(HWND hwnd)
{
    char text[128];
    GetWindowText(hwnd, text, sizeof text);
    return text;
}

// The graph window of the given title, or null.
inline HWND FindGraph(const std::string& title)
{
    for (HWND w : GraphWindows())
        if (WindowTitle(w) == title) return w;
    return nullptr;
}

// The drawing calls of one paint of a window.
inline std::vector<DrawCall> PaintRecord(HWND window)
{
    static const RecordingSetup setup{};
    PlatformRecordDrawing(&setup);
    PlatformClearDrawLog();
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    std::vector<DrawCall> log = PlatformDrawLog();
    PlatformRecordDrawing(nullptr);
    return log;
}

// Loads a small data set into GraphData: X from 0 to 100 m, every curve a
// straight line from 0 to 7.3 (so the Y labels are 5 characters wide).
inline void LoadLineData()
{
    GRAPHDATA& g = GraphData;
    std::memset(&g, 0, sizeof g);
    std::snprintf(g.GraphTitle, sizeof g.GraphTitle, "%s", "Output test run");
    const int rows = 11;
    g.ColumnCount[0] = 1;
    g.ColumnCount[1] = 5;
    g.ColumnCount[2] = 5;
    for (int k = 0; k < 3; k++) g.RowCount[k] = rows;
    for (int r = 0; r < rows; r++) {
        float x = 10.0f * r, y = 0.73f * r;
        g.XSecTable[r] = x;
        g.XSecTable[kGraphRows + r] = y;
        g.YSecTable[r] = x;
        g.ContourTable[r] = x;
        for (int c = 1; c <= 5; c++) {
            g.YSecTable[c * kGraphRows + r] = y * c / 5.0f;
            g.ContourTable[c * kGraphRows + r] = y * c / 5.0f;
        }
    }
    AppState.bGraphData = 1;
}

// Makes one graph window of the given kind in the MDI client from the small
// data set, painted, and returns it (it is then the active one).
inline HWND MakeGraph(int kind)
{
    LoadLineData();
    for (int k = 0; k < 3; k++) AppState.graphChosen[k] = k == kind;
    CreateGraphWindows(AppState.hInst, AppState.hwndClient);
    PlatformPumpMessages();
    return (HWND)SendMessage(AppState.hwndClient, WM_MDIGETACTIVE, 0, 0);
}

// Closes every graph window with Close All.
inline void CloseGraphs()
{
    SendMessage(ProgramFrame(), WM_COMMAND, IDM_CLOSEALL, 0);
    PlatformPumpMessages();
}

// The window's client area as the screen shows it.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
    uint32_t At(int x, int y) const { return argb[(size_t)y * width + x]; }
    bool IsWhite(int x, int y) const { return (At(x, y) & 0xFFFFFF) == 0xFFFFFF; }
};
inline Pixels WindowPixels(HWND hwnd)
{
    Pixels p;
    PlatformWindowPixels(hwnd, &p.width, &p.height, &p.argb);
    return p;
}

// Draws a light grey diagonal over the client area: not white, so a copy
// of the window must show it in black.
inline void DrawGreyLine(HWND hwnd)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    HDC hdc = GetDC(hwnd);
    LOGPEN lp{};
    lp.lopnStyle = PS_SOLID;
    lp.lopnColor = RGB(200, 200, 200);
    HPEN pen = CreatePenIndirect(&lp);
    HGDIOBJ old = SelectObject(hdc, pen);
    MoveTo(hdc, 0, rc.bottom - 1);
    LineTo(hdc, rc.right - 1, 0);
    SelectObject(hdc, old);
    DeleteObject(pen);
    ReleaseDC(hwnd, hdc);
}

}  // namespace testsupport
