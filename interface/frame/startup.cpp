// Program entry: the strings of the string table, the four window classes,
// the menu, the accelerators, the frame and the message loop; and the message
// routine through which every error and warning of the interface is shown.
#include <cstdio>
#include <cstring>

#include "frame/app_state.h"
#include "frame/text_fit.h"
#include "graphs/graph_data.h"

APPSTRINGS AppStrings;
char GraphText[3][5][33];

// String 202 goes to the caption, every other start-up string to its field.
struct STRINGSLOT {
    UINT id;
    char* field;
    int capacity;
};

static const STRINGSLOT StartupStrings[] = {
    {201, AppStrings.szAppName, sizeof AppStrings.szAppName},
    {203, AppStrings.szUntitled, sizeof AppStrings.szUntitled},
    {205, AppStrings.szPrintTitle, sizeof AppStrings.szPrintTitle},
    {206, AppStrings.szAppHelp, sizeof AppStrings.szAppHelp},
    {207, AppStrings.szModelHelp, sizeof AppStrings.szModelHelp},
    {209, AppStrings.szParExt, sizeof AppStrings.szParExt},
    {210, AppStrings.szTxtExt, sizeof AppStrings.szTxtExt},
    {211, AppStrings.szDatExt, sizeof AppStrings.szDatExt},
    {217, AppStrings.szWellsExt, sizeof AppStrings.szWellsExt},
    {218, AppStrings.szReceptorsExt, sizeof AppStrings.szReceptorsExt},
    {212, AppStrings.szModelExe, sizeof AppStrings.szModelExe},
    {213, AppStrings.szRealChars, sizeof AppStrings.szRealChars},
};

static void LoadCaptionString()
{
    LoadString(AppState.hInst, 202, AppStrings.szCaption, sizeof AppStrings.szCaption);
}

static void LoadStartupStrings()
{
    for (const STRINGSLOT& s : StartupStrings) LoadString(AppState.hInst, s.id, s.field, s.capacity);
    LoadCaptionString();
    for (int g = 0; g < 3; g++)
        for (int k = 0; k < 5; k++)
            LoadString(AppState.hInst, 301 + 7 * g + k, GraphText[g][k], 32);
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
    if (!RegisterWindowClass(AppStrings.szAppName, QUORVALEWNDPROC, 0, "QVIcon",
                             AppStrings.szAppName))
        return 0;
    static const WNDPROC graphProcs[3] = {GRAPH0WNDPROC, GRAPH1WNDPROC, GRAPH2WNDPROC};
    static const LPCSTR graphIcons[3] = {"Graph0Icon", "Graph1Icon", "Graph2Icon"};
    for (int g = 0; g < 3; g++)
        if (!RegisterWindowClass(GraphText[g][GT_CLASS], graphProcs[g], GRAPH_WND_EXTRA,
                                 graphIcons[g], nullptr))
            return 0;
    return 1;
}

HWND CreateFrame(int nCmdShow)
{
    AppState.hMenu = LoadMenu(AppState.hInst, AppStrings.szAppName);
    AppState.hWindowMenu = GetSubMenu(AppState.hMenu, 4);
    AppState.hAccel = LoadAccelerators(AppState.hInst, AppStrings.szAppName);
    HWND hwnd = CreateWindow(AppStrings.szAppName, AppStrings.szCaption,
                             WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, nullptr, AppState.hMenu, AppState.hInst,
                             nullptr);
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

// The command line is not read: the interface always starts without a document.
int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR, int nCmdShow)
{
    AppState.hInst = hInstance;
    if (!InitApplication(hPrevInstance)) return 0;
    HWND hwndFrame = CreateFrame(nCmdShow);
    if (!hwndFrame) return 0;
    return RunMessageLoop(hwndFrame);
}

void ShowMessage(HWND hwndOwner, UINT id, LPCSTR suffix)
{
    if (!LoadString(AppState.hInst, id, AppState.szMessage, sizeof AppState.szMessage))
        AppState.szMessage[0] = '\0';
    AppendText(AppState.szMessage, sizeof AppState.szMessage, suffix);
    MessageBox(hwndOwner, AppState.szMessage, AppStrings.szAppName, MB_OK | MB_ICONEXCLAMATION);
}

void ShowNumberedMessage(HWND hwndOwner, UINT id, int number, LPCSTR suffix)
{
    char text[sizeof AppState.szMessage];
    if (!LoadString(AppState.hInst, id, text, sizeof text)) text[0] = '\0';
    char* mark = std::strstr(text, "%d");
    if (mark) *mark = '\0';
    CopyText(AppState.szMessage, sizeof AppState.szMessage, text);
    if (mark) {
        char digits[12];
        std::snprintf(digits, sizeof digits, "%d", number);
        AppendText(AppState.szMessage, sizeof AppState.szMessage, digits);
        AppendText(AppState.szMessage, sizeof AppState.szMessage, mark + 2);
    }
    AppendText(AppState.szMessage, sizeof AppState.szMessage, suffix);
    MessageBox(hwndOwner, AppState.szMessage, AppStrings.szAppName, MB_OK | MB_ICONEXCLAMATION);
}
