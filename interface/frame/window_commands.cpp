// The graph and window commands of the frame: Graph Results, Copy, Print and
// Close Graph, closing all graph windows, and repainting them.
#include "frame/frame.h"
#include "frame/frame_commands.h"
#include "graphs/graph_data.h"
#include "output/copy_graph.h"
#include "output/export_graph.h"
#include "output/print_graph.h"

BOOL CLOSEENUMPROC(HWND hwnd, LPARAM)
{
    // Windows with an owner are the titles of iconic windows; they go with their owners.
    if (GetWindow(hwnd, GW_OWNER)) return 1;
    if (!SendMessage(hwnd, WM_QUERYENDSESSION, 0, 0)) return 1;
    SendMessage(GetParent(hwnd), WM_MDIDESTROY, (WPARAM)hwnd, 0);
    return 1;
}

// lParam: the graph kinds to repaint as RepaintGraphWindows takes them.
BOOL PAINTENUMPROC(HWND hwnd, LPARAM lParam)
{
    if (lParam != 0) {
        int kind = GraphWindowKind(hwnd);
        if (kind < 0 || !(lParam & (LPARAM(1) << kind))) return 1;
    }
    if (!IsIconic(hwnd)) InvalidateRect(hwnd, nullptr, TRUE);
    return 1;
}

void RepaintGraphWindows(int kinds) { EnumChildWindows(AppState.hwndClient, PAINTENUMPROC, kinds); }

void CommandGraphResults(HWND hwnd)
{
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    AppState.bGraphData = (int16_t)LoadGraphData(hwnd, AppState.szDatFile);
    SetCursor(previous);
    if (!AppState.bGraphData) {
        ShowMessage(hwnd, MSG_RUN_MODEL, nullptr);
        return;
    }
    if (ShowGraphDialog(AppState.hInst, hwnd) != 1) return;
    previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    // The wells of this run, when the model wrote them with the data file.
    LoadReceptors(AppState.szReceptorsFile, AppState.szDatFile);
    CreateGraphWindows(AppState.hInst, AppState.hwndClient);
    SetCursor(previous);
    // Once for all the windows; the Y transects show no wells.
    if (AppState.graphChosen[0] || AppState.graphChosen[2])
        ReportHiddenWells(hwnd, AppState.szWellsFile, AppState.szReceptorsFile, AppState.szDatFile);
}

// The active graph window for Copy and Print, or 0 (after MSG_RESTORE_ICONIC when it
// is minimised).
static HWND ShownGraphWindow(HWND hwnd)
{
    HWND active = ActiveGraphWindow();
    if (!IsWindow(active)) return nullptr;
    if (IsIconic(active)) {
        ShowMessage(hwnd, MSG_RESTORE_ICONIC, nullptr);
        return nullptr;
    }
    return active;
}

void CommandCopyGraph(HWND hwnd)
{
    HWND graph = ShownGraphWindow(hwnd);
    if (graph) CopyGraph(graph);
}

void CommandPrintGraph(HWND hwnd)
{
    HWND graph = ShownGraphWindow(hwnd);
    if (!graph) return;
    if (AppState.bPrinting) {
        ShowMessage(hwnd, MSG_ALREADY_PRINTING, nullptr);
        return;
    }
    AppState.bPrinting = 1;
    int messageId = PrintGraph(graph);
    if (messageId) ShowMessage(hwnd, messageId, nullptr);
    AppState.bPrinting = 0;
}

void CommandExportGraph(HWND hwnd)
{
    HWND graph = ShownGraphWindow(hwnd);
    if (graph) ExportGraphWindow(graph);
}

void CommandShowLegend()
{
    AppState.bShowLegend = AppState.bShowLegend ? 0 : 1;
    CheckMenuItem(AppState.hMenu, IDM_LEGEND, AppState.bShowLegend ? MF_CHECKED : MF_UNCHECKED);
    RepaintGraphWindows();
}

void CommandShowWells()
{
    AppState.bShowWells = AppState.bShowWells ? 0 : 1;
    CheckMenuItem(AppState.hMenu, IDM_WELLS,
                  MF_BYCOMMAND | (AppState.bShowWells ? MF_CHECKED : MF_UNCHECKED));
    RepaintGraphWindows();
}

void CommandReportStyle()
{
    AppState.bReportStyle = AppState.bReportStyle ? 0 : 1;
    CheckMenuItem(AppState.hMenu, IDM_REPORTSTYLE,
                  MF_BYCOMMAND | (AppState.bReportStyle ? MF_CHECKED : MF_UNCHECKED));
    RepaintGraphWindows();
}

// Only the transects have a concentration axis; the option belongs to the
// report style, and its item is grayed without it.
void CommandLogScale()
{
    if (!AppState.bReportStyle) return;
    AppState.bLogScale = AppState.bLogScale ? 0 : 1;
    CheckMenuItem(AppState.hMenu, IDM_LOGSCALE,
                  MF_BYCOMMAND | (AppState.bLogScale ? MF_CHECKED : MF_UNCHECKED));
    RepaintGraphWindows(1 << 0 | 1 << 1);
}

void CommandCloseGraph()
{
    HWND active = ActiveGraphWindow();
    if (!IsWindow(active)) return;
    if (SendMessage(active, WM_QUERYENDSESSION, 0, 0))
        SendMessage(AppState.hwndClient, WM_MDIDESTROY, (WPARAM)active, 0);
}
