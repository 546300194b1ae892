// The three graph window procedures.  Each window copies its graph's table
// from GraphData when it is created and paints from that copy for as long as
// it lives, so later loads leave it as it was.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "graphs/graph_data.h"
#include "shared/app_state.h"
#include "shared/ids.h"
#include "shared/messages.h"

namespace {

constexpr int kTableColumns[3] = {2, 6, 6};

}  // namespace

void CopyGraphData(int k, GRAPHSNAPSHOT* snapshot)
{
    std::snprintf(snapshot->title, sizeof snapshot->title, "%s", GraphData.GraphTitle);
    snapshot->rowCount = GraphData.RowCount[k];
    snapshot->columnCount = GraphData.ColumnCount[k];
    int columns = std::clamp(GraphData.ColumnCount[k] + 1, 0, kTableColumns[k]);
    std::memcpy(snapshot->table, GraphTable(k), sizeof(float) * columns * kGraphRows);
}

namespace {

LRESULT CreateSnapshot(HWND hwnd, int k)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(GRAPHSNAPSHOT));
    if (!block) {
        ShowMessage(hwnd, MSG_NO_GRAPH_MEMORY, nullptr);
        AppState.bLowMemory = 1;
        DestroyWindow(hwnd);
        return 0;
    }
    AppState.bLowMemory = 0;
    SetWindowHandle(hwnd, GWH_SNAPSHOT, block);
    auto* snapshot = static_cast<GRAPHSNAPSHOT*>(GlobalLock(block));
    if (snapshot) {
        CopyGraphData(k, snapshot);
        GlobalUnlock(block);
    }
    return 0;
}

void PaintSnapshot(HWND hwnd, int k)
{
    HGLOBAL block = GetWindowHandle(hwnd, GWH_SNAPSHOT);
    auto* snapshot = block ? static_cast<GRAPHSNAPSHOT*>(GlobalLock(block)) : nullptr;
    if (snapshot) {
        PaintGraph(hwnd, k, snapshot);
        GlobalUnlock(block);
        return;
    }
    // Without a record there is nothing to draw; validate the window all the same.
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
}

void FreeSnapshot(HWND hwnd)
{
    HGLOBAL block = GetWindowHandle(hwnd, GWH_SNAPSHOT);
    if (!block) return;
    SetWindowHandle(hwnd, GWH_SNAPSHOT, nullptr);
    GlobalFree(block);
}

LRESULT GraphWndProc(int k, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: return CreateSnapshot(hwnd, k);
    case WM_PAINT: PaintSnapshot(hwnd, k); return 0;
    case WM_DESTROY: FreeSnapshot(hwnd); return 0;
    case GM_GRAPHKIND: return k + 1;
    }
    return DefMDIChildProc(hwnd, message, wParam, lParam);
}

}  // namespace

int GraphWindowKind(HWND hwnd)
{
    if (!IsWindow(hwnd)) return -1;
    return static_cast<int>(SendMessage(hwnd, GM_GRAPHKIND, 0, 0)) - 1;
}

LRESULT GRAPH0WNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return GraphWndProc(0, hwnd, message, wParam, lParam);
}

LRESULT GRAPH1WNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return GraphWndProc(1, hwnd, message, wParam, lParam);
}

LRESULT GRAPH2WNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return GraphWndProc(2, hwnd, message, wParam, lParam);
}
