// The frame window: its creation with the MDI client, closing with the save
// question, the menu's enabled states and the dispatch of every command.
#include "document/document.h"
#include "frame/frame.h"
#include "frame/frame_commands.h"
#include "graphs/graph_data.h"
#include "graphs/graph_fonts.h"
#include "output/print_graph.h"

// Takes every message of the frame window: commands go through one switch that calls the routine
// for each id, and what is not finished here ends in the MDI default processing. Creating the
// frame also creates the MDI client, whose handle in AppState the later steps rely on to find the
// active graph. The menu's states are worked out afresh each time a popup is about to open, so
// commands change the flags in AppState and need not gray items themselves. A request to close
// must pass the printing check and the save question before default processing acts on it.
static LRESULT DefaultProcessing(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefFrameProc(hwnd, AppState.hwndClient, message, wParam, lParam);
}

// Runs inside the frame's own CreateWindow, before that call has returned a handle, so the handle
// is stored here first.
static LRESULT OnCreate(HWND hwnd)
{
    AppState.hwndFrame = hwnd;
    CLIENTCREATESTRUCT ccs{};
    ccs.hWindowMenu = AppState.hWindowMenu;
    ccs.idFirstChild = IDM_FIRSTCHILD;
    // The client starts with no size; default processing of the frame's WM_SIZE later fits it to
    // the frame.
    AppState.hwndClient =
        CreateWindow("MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, hwnd,
                     (HMENU)(uintptr_t)IDC_MDICLIENT, AppState.hInst, &ccs);
    // The result is not used: a missing model or library is reported, and the frame still opens.
    CheckComponents(hwnd);
    SetDefaultFonts();
    return 0;
}

// WM_CLOSE and WM_QUERYENDSESSION: 1 when the frame may go, 0 when it stays.
static int MayClose(HWND hwnd)
{
    // The print job dispatches messages while it runs; the frame it reports
    // to must outlive it.
    if (!CloseAllowedWhilePrinting(hwnd)) return 0;
    if (!AppState.bModified) return 1;
    if (QuerySaveChanges(hwnd) == IDCANCEL) return 0;
    // Sent, not posted, so the enumeration is over before the next line looks for a child still in
    // the client.
    SendMessage(hwnd, WM_COMMAND, IDM_CLOSEALL, 0);
    if (GetWindow(AppState.hwndClient, GW_CHILD)) {
        ShowMessage(hwnd, MSG_CLOSE_CHILDREN, nullptr);
        return 0;
    }
    return 1;
}

static void EnableByFlag(UINT id, int enabled)
{
    EnableMenuItem(AppState.hMenu, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

static void UpdateMenuState()
{
    // Open is not in this list: it sets bHaveParams, so it must stay usable while the flag is 0.
    static const UINT documentItems[] = {IDM_NEW, IDM_SAVE, IDM_SAVEAS, IDM_RUN, IDM_REPORT, IDM_GRAPH};
    static const UINT graphItems[] = {IDM_CLOSEGRAPH, IDM_COPY,    IDM_PRINT,   IDM_EXPORT,
                                      IDM_TILE,       IDM_CASCADE, IDM_ARRANGE, IDM_CLOSEALL};
    for (UINT id : documentItems) EnableByFlag(id, AppState.bHaveParams);
    // With no client or no active child the handle is null, IsWindow gives 0 and the graph items
    // are grayed.
    int haveGraph = IsWindow(ActiveGraphWindow());
    for (UINT id : graphItems) EnableByFlag(id, haveGraph);
    EnableByFlag(IDM_WELLS, haveGraph && GraphWindowWells(ActiveGraphWindow()) > 0);
    // Report Style is never grayed, as the fonts are not: it applies to the
    // graphs to come as well.  Log Scale is an option of the report style.
    EnableByFlag(IDM_LOGSCALE, AppState.bReportStyle);
    UpdateStudyMenuState();
}

HWND ActiveGraphWindow()
{
    if (!AppState.hwndClient) return nullptr;
    return (HWND)SendMessage(AppState.hwndClient, WM_MDIGETACTIVE, 0, 0);
}

// A command that reaches the frame's default processing after its own work.
static LRESULT PassOn(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return DefaultProcessing(hwnd, WM_COMMAND, wParam, lParam);
}

static LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    int id = LOWORD(wParam);
    if (!CommandAllowedWhilePrinting(hwnd, id)) return 0;
    switch (id) {
    case IDM_NEW:
        if (!CommandNew(hwnd)) return PassOn(hwnd, wParam, lParam);
        return 0;
    case IDM_OPEN:
        if (!CommandOpen(hwnd)) return PassOn(hwnd, wParam, lParam);
        return 0;
    // The result must be returned: QuerySaveChanges sends this command and takes nonzero as saved,
    // 0 as failed or cancelled.
    case IDM_SAVE: return CommandSave(hwnd);
    case IDM_SAVEAS: return CommandSaveAs(hwnd);
    case IDM_CHECKTIMES: CommandCheckFileTimes(); return 0;
    // Goes through WM_CLOSE so that Exit meets the same checks as the system menu's Close.
    case IDM_EXIT: SendMessage(hwnd, WM_CLOSE, 0, 0); return 0;
    case IDM_EDIT: EditParameters(AppState.hInst, hwnd); return 0;
    case IDM_RUN: RunModel(hwnd); return 0;
    case IDM_REPORT: ShowReport(hwnd); return 0;
    case IDM_RANGES:
    case IDM_FIT:
    case IDM_SENSITIVITY:
    case IDM_UNCERTAINTY:
    case IDM_TARGET: StudyCommand(hwnd, id); return 0;
    case IDM_MODEL_KESTRUNE:
    case IDM_MODEL_YOURS: ShowModelChoice(hwnd, id); return 0;
    case IDM_GRAPH: CommandGraphResults(hwnd); return 0;
    case IDM_COPY: CommandCopyGraph(hwnd); return 0;
    case IDM_PRINT: CommandPrintGraph(hwnd); return 0;
    case IDM_CLOSEGRAPH: CommandCloseGraph(); return 0;
    case IDM_EXPORT: CommandExportGraph(hwnd); return 0;
    case IDM_LEGEND: CommandShowLegend(); return 0;
    case IDM_WELLS: CommandShowWells(); return 0;
    case IDM_REPORTSTYLE: CommandReportStyle(); return 0;
    case IDM_LOGSCALE: CommandLogScale(); return 0;
    case IDM_FONT_AXIS:
    case IDM_FONT_SPARE:
    case IDM_FONT_TITLE:
        ChooseGraphFont(hwnd, id);
        RepaintGraphWindows();
        return 0;
    case IDM_FONT_DEFAULT:
        SetDefaultFonts();
        RepaintGraphWindows();
        return 0;
    case IDM_CASCADE: SendMessage(AppState.hwndClient, WM_MDICASCADE, 0, 0); return 0;
    case IDM_TILE: SendMessage(AppState.hwndClient, WM_MDITILE, 0, 0); return 0;
    case IDM_ARRANGE: SendMessage(AppState.hwndClient, WM_MDIICONARRANGE, 0, 0); return 0;
    case IDM_CLOSEALL: EnumChildWindows(AppState.hwndClient, CLOSEENUMPROC, 0); return 0;
    case IDM_HELP_APP:
    case IDM_HELP_MODEL: ShowHelp(hwnd, id); return 0;
    case IDM_ABOUT_MODEL:
    case IDM_ABOUT_APP: ShowAboutBox(hwnd, id); return PassOn(hwnd, wParam, lParam);
    default: {
        HWND active = ActiveGraphWindow();
        if (IsWindow(active)) SendMessage(active, WM_COMMAND, wParam, lParam);
        // Default processing must see these ids too: those from IDM_FIRSTCHILD up are the Window
        // menu's entries, and it activates the child chosen.
        return PassOn(hwnd, wParam, lParam);
    }
    }
}

LRESULT QUORVALEWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: return OnCreate(hwnd);
    case WM_DESTROY:
        EndStudyWatch();
        PostQuitMessage(0);
        return 0;
    case WM_CLOSE:
    case WM_QUERYENDSESSION:
        // For WM_QUERYENDSESSION the 0 also refuses the end of the session; when closing is
        // allowed, default processing destroys the frame on WM_CLOSE.
        if (!MayClose(hwnd)) return 0;
        break;
    case WM_INITMENUPOPUP: UpdateMenuState(); break;
    case WM_COMMAND: return OnCommand(hwnd, wParam, lParam);
    case WM_TIMER: StudyTimer(hwnd, wParam); return 0;
    }
    return DefaultProcessing(hwnd, message, wParam, lParam);
}
