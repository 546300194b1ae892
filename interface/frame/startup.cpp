// Program entry: the strings of the string table, the four window classes,
// the menu, the accelerators, the frame and the message loop.
#include <cstdio>
#include <cstring>

#include "frame/frame.h"
#include "frame/frame_commands.h"
#include "graphs/graph_data.h"
#include "platform/figures.h"
#include "shared/text_fit.h"

// The caption string goes to the caption, every other start-up string to its field.
struct STRINGSLOT {
    UINT id;
    char* field;
    int capacity;
};

static const STRINGSLOT StartupStrings[] = {
    {IDS_APPNAME, AppStrings.szAppName, sizeof AppStrings.szAppName},
    {IDS_UNTITLED, AppStrings.szUntitled, sizeof AppStrings.szUntitled},
    {IDS_PRINTTITLE, AppStrings.szPrintTitle, sizeof AppStrings.szPrintTitle},
    {IDS_APPHELP, AppStrings.szAppHelp, sizeof AppStrings.szAppHelp},
    {IDS_MODELHELP, AppStrings.szModelHelp, sizeof AppStrings.szModelHelp},
    {IDS_PAREXT, AppStrings.szParExt, sizeof AppStrings.szParExt},
    {IDS_TXTEXT, AppStrings.szTxtExt, sizeof AppStrings.szTxtExt},
    {IDS_DATEXT, AppStrings.szDatExt, sizeof AppStrings.szDatExt},
    {IDS_WELLSEXT, AppStrings.szWellsExt, sizeof AppStrings.szWellsExt},
    {IDS_RECEPTORSEXT, AppStrings.szReceptorsExt, sizeof AppStrings.szReceptorsExt},
    {IDS_MODELEXE, AppStrings.szModelExe, sizeof AppStrings.szModelExe},
    {IDS_REALCHARS, AppStrings.szRealChars, sizeof AppStrings.szRealChars},
};

static void LoadCaptionString()
{
    LoadString(AppState.hInst, IDS_CAPTION, AppStrings.szCaption, sizeof AppStrings.szCaption);
}

static void LoadStartupStrings()
{
    for (const STRINGSLOT& s : StartupStrings) LoadString(AppState.hInst, s.id, s.field, s.capacity);
    LoadCaptionString();
    for (int g = 0; g < 3; g++)
        for (int k = 0; k < 5; k++)
            LoadString(AppState.hInst, IDS_GRAPH0_CLASS + 7 * g + k, GraphText[g][k], 32);
}

static int RegisterWindowClass(LPCSTR className, WNDPROC proc, int windowExtra, LPCSTR iconName,
                               LPCSTR menuName)
{
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = proc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = windowExtra;
    wc.hInstance = AppState.hInst;
    wc.hIcon = LoadIcon(AppState.hInst, iconName);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszMenuName = menuName;
    wc.lpszClassName = className;
    return RegisterClass(&wc) ? 1 : 0;
}

int InitApplication(HINSTANCE hPrevInstance)
{
    if (hPrevInstance) {
        // The classes exist already; the strings are the running copy's, but
        // the caption is loaded afresh since that copy has replaced its own.
        GetInstanceData(hPrevInstance, (BYTE*)&AppStrings, sizeof AppStrings);
        GetInstanceData(hPrevInstance, (BYTE*)GraphText, sizeof GraphText);
        LoadCaptionString();
        return 1;
    }
    LoadStartupStrings();
    if (!RegisterWindowClass(AppStrings.szAppName, QUORVALEWNDPROC, 0, "QVIcon", AppStrings.szAppName))
        return 0;
    static const WNDPROC graphProcs[3] = {GRAPH0WNDPROC, GRAPH1WNDPROC, GRAPH2WNDPROC};
    static const LPCSTR graphIcons[3] = {"Graph0Icon", "Graph1Icon", "Graph2Icon"};
    for (int g = 0; g < 3; g++)
        if (!RegisterWindowClass(GraphText[g][GT_CLASS], graphProcs[g], GRAPH_WND_EXTRA, graphIcons[g],
                                 nullptr))
            return 0;
    return 1;
}

HWND CreateFrame(int nCmdShow)
{
    AppState.hMenu = LoadMenu(AppState.hInst, AppStrings.szAppName);
    AppState.hWindowMenu = GetSubMenu(AppState.hMenu, 4);
    AppState.hAccel = LoadAccelerators(AppState.hInst, AppStrings.szAppName);
    HWND hwnd =
        CreateWindow(AppStrings.szAppName, AppStrings.szCaption, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                     AppState.hMenu, AppState.hInst, nullptr);
    if (!hwnd) return nullptr;
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    return hwnd;
}

int RunMessageLoop(HWND hwndFrame)
{
    HWND hwndClient = GetWindow(hwndFrame, GW_CHILD);
    MSG msg{};
    while (GetMessage(&msg, nullptr, 0, 0)) {
        if (TranslateMDISysAccel(hwndClient, &msg)) continue;
        if (TranslateAccelerator(hwndFrame, AppState.hAccel, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}

// A command line names a parameter file to open once the frame is shown;
// without one the interface starts without a document.  Started from a
// desktop, nobody reads standard error, and from a shell a box may go
// unnoticed: why the file does not open goes to both.
void OpenStartDocument(HWND hwndFrame, LPCSTR lpCmdLine)
{
    if (!lpCmdLine || !*lpCmdLine) return;
    SetMessageBoxesAlsoToStandardError(TRUE);
    OpenNamedDocument(hwndFrame, lpCmdLine);
    SetMessageBoxesAlsoToStandardError(FALSE);
}

// The program cannot make its windows: said in a box and on standard error.
static int CannotStart()
{
    SetMessageBoxesAlsoToStandardError(TRUE);
    ShowMessage(nullptr, MSG_CANNOT_START, nullptr);
    SetMessageBoxesAlsoToStandardError(FALSE);
    return 0;
}

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    AppState.hInst = hInstance;
    if (!InitApplication(hPrevInstance)) return CannotStart();
    HWND hwndFrame = CreateFrame(nCmdShow);
    if (!hwndFrame) return CannotStart();
    OpenStartDocument(hwndFrame, lpCmdLine);
    return RunMessageLoop(hwndFrame);
}
