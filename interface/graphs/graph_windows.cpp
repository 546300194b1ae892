// The three graph window procedures.  Each window copies its graph's table
// from GraphData when it is created and paints from that copy for as long as
// it lives, so later loads leave it as it was.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "graphs/graph_data.h"
#include "graphs/run_facts.h"
#include "shared/app_state.h"
#include "shared/ids.h"
#include "shared/messages.h"

namespace {

// Three thin window procedures hand their graph number, 0 to 2, to one shared procedure that does
// the work. What a window keeps lies in two movable memory blocks, the snapshot and the wells,
// whose handles sit in its extra bytes. Creation fills them, a paint locks them only while it
// draws, and destruction frees them. Callers elsewhere learn a window's kind and well count by
// sending it messages.
constexpr int kTableColumns[3] = {2, 6, 6};

}  // namespace

void CopyGraphData(int k, GRAPHSNAPSHOT* snapshot)
{
    std::snprintf(snapshot->title, sizeof snapshot->title, "%s", GraphData.GraphTitle);
    snapshot->rowCount = GraphData.RowCount[k];
    snapshot->columnCount = GraphData.ColumnCount[k];
    // The count leaves out column 0, hence the 1 added; the clamp keeps the copy inside the source
    // table. For graph 0 a count of 1 gives 2 columns, 202 floats, and a count of 9 still gives 2.
    int columns = std::clamp(GraphData.ColumnCount[k] + 1, 0, kTableColumns[k]);
    std::memcpy(snapshot->table, GraphTable(k), sizeof(float) * columns * kGraphRows);
    RUNFACTS facts = GraphDataFacts();
    snapshot->sourceConc = facts.sourceConc;
    snapshot->xMaximum = facts.xMaximum;
}

// The result points into the caller's own GRAPHSTYLE, which must outlive its use.
const GRAPHSTYLE* GraphWindowStyle(int kind, GRAPHSTYLE* style)
{
    *style = GRAPHSTYLE{};
    if (!AppState.bReportStyle) return nullptr;
    style->bReport = 1;
    style->bLogScale = AppState.bLogScale && kind != 2 ? 1 : 0;
    return style;
}

namespace {

// The wells of the last Graph Results in a block of their own, exactly as
// large as they need; 1 when there were none or they were copied.  The Y
// transects show no wells and keep none.
int CopyWells(HWND hwnd, int k)
{
    int count = std::clamp(ReceptorData.count, 0, kReceptorRows);
    if (count == 0 || k == 1) return 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(RECEPTOR) * count);
    if (!block) return 0;
    auto* rows = static_cast<RECEPTOR*>(GlobalLock(block));
    if (!rows) {
        GlobalFree(block);
        return 0;
    }
    std::memcpy(rows, ReceptorData.rows, sizeof(RECEPTOR) * count);
    GlobalUnlock(block);
    // From here the window owns the block, and FreeSnapshot releases it.
    SetWindowHandle(hwnd, GWH_WELLS, block);
    return 1;
}

int WellCountOf(HGLOBAL wells)
{
    // The row count is not stored but worked out from the block's size; the division drops a
    // remainder smaller than one row.
    return wells ? static_cast<int>(GlobalSize(wells) / sizeof(RECEPTOR)) : 0;
}

LRESULT CreateSnapshot(HWND hwnd, int k)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(GRAPHSNAPSHOT));
    if (!block || !CopyWells(hwnd, k)) {
        // The window does not hold this handle yet, so WM_DESTROY would not free it.
        if (block) GlobalFree(block);
        ShowMessage(hwnd, MSG_NO_GRAPH_MEMORY, nullptr);
        // CreateGraphWindows reads this flag after each window and stops making more; a success
        // clears it below.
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
        int wellCount = 0;
        const RECEPTOR* wells = LockGraphWells(hwnd, &wellCount);
        GRAPHSTYLE style;
        PaintGraph(hwnd, k, snapshot, wells, wellCount, GraphWindowStyle(k, &style));
        if (wells) GlobalUnlock(GetWindowHandle(hwnd, GWH_WELLS));
        GlobalUnlock(block);
        return;
    }
    // Without a record there is nothing to draw; validate the window all the same.
    PAINTSTRUCT ps;
    // Without this pair the update region would stay invalid and Windows would keep sending
    // WM_PAINT.
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
}

void FreeSnapshot(HWND hwnd)
{
    for (int index : {GWH_SNAPSHOT, GWH_WELLS}) {
        HGLOBAL block = GetWindowHandle(hwnd, index);
        if (!block) continue;
        // The handle is cleared before the block goes, so a later message finds none instead of a
        // freed one.
        SetWindowHandle(hwnd, index, nullptr);
        GlobalFree(block);
    }
}

LRESULT GraphWndProc(int k, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: return CreateSnapshot(hwnd, k);
    case WM_PAINT: PaintSnapshot(hwnd, k); return 0;
    case WM_DESTROY: FreeSnapshot(hwnd); return 0;
    case GM_GRAPHKIND: return k + 1;
    case GM_GRAPHWELLS: return WellCountOf(GetWindowHandle(hwnd, GWH_WELLS));
    }
    // MDI children need this default procedure, not DefWindowProc, for activation, sizing and menu
    // handling.
    return DefMDIChildProc(hwnd, message, wParam, lParam);
}

}  // namespace

int GraphWindowKind(HWND hwnd)
{
    if (!IsWindow(hwnd)) return -1;
    // Graph 0 answers 1 and becomes 0; a window that does not know the message answers 0 and
    // becomes -1.
    return static_cast<int>(SendMessage(hwnd, GM_GRAPHKIND, 0, 0)) - 1;
}

int GraphWindowWells(HWND hwnd)
{
    if (GraphWindowKind(hwnd) < 0) return 0;
    return static_cast<int>(SendMessage(hwnd, GM_GRAPHWELLS, 0, 0));
}

// The extra bytes are read without asking the window's kind, so hwnd must be a graph window.
const RECEPTOR* LockGraphWells(HWND hwnd, int* count)
{
    *count = 0;
    HGLOBAL block = GetWindowHandle(hwnd, GWH_WELLS);
    auto* rows = block ? static_cast<const RECEPTOR*>(GlobalLock(block)) : nullptr;
    if (rows) *count = WellCountOf(block);
    return rows;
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
