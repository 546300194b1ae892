// Shared pieces of the graph output tests: the interface started headless
// with its frame once per test program, message boxes answered and recorded,
// graph windows made from a small data set, a hook that runs test code from
// inside a running print, and temporary folders.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frame/app_state.h"
#include "graphs/graph_data.h"
#include "output/output.h"
#include "platform/testing.h"

namespace outputtest {

// The frame of the interface, started once.
inline HWND Frame()
{
    static HWND frame = nullptr;
    if (frame) return frame;
    static char arg0[] = "qv_output_test";
    static char* argv[] = {arg0, nullptr};
    PlatformStartForTests(1, argv);
    AppState.hInst = nullptr;
    if (!InitApplication(nullptr)) return nullptr;
    frame = CreateFrame(SW_SHOW);
    PlatformPumpMessages();
    return frame;
}

// Records the text of every message box and answers it with OK; font dialogs
// go to `font` (cancelled when it is empty).
struct ModalRecorder {
    std::vector<std::string> messages;
    std::function<void(ModalEvent&)> font;

    ModalRecorder()
    {
        PlatformSetModalHandler([this](ModalEvent& e) {
            switch (e.kind) {
            case ModalKind::MessageBox:
                messages.push_back(e.text);
                e.answer = IDOK;
                break;
            case ModalKind::ChooseFont:
                e.answer = 0;
                if (font) font(e);
                break;
            case ModalKind::Dialog:
                SendMessage(e.hwnd, WM_COMMAND, IDCANCEL, 0);
                break;
            default:
                e.answer = 0;
                break;
            }
        });
    }
    ~ModalRecorder() { PlatformSetModalHandler(nullptr); }
};

// A fresh folder under /tmp, removed at the end.
struct TempFolder {
    std::filesystem::path path;
    TempFolder()
    {
        char pattern[] = "/tmp/qv_out_XXXXXX";
        char* made = mkdtemp(pattern);
        path = made ? made : "/tmp";
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string File(const std::string& name) const { return (path / name).string(); }
};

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
        g.XSecTable[GRAPH_ROWS + r] = y;
        g.YSecTable[r] = x;
        g.ContourTable[r] = x;
        for (int c = 1; c <= 5; c++) {
            g.YSecTable[c * GRAPH_ROWS + r] = y * c / 5.0f;
            g.ContourTable[c * GRAPH_ROWS + r] = y * c / 5.0f;
        }
    }
    AppState.bGraphData = 1;
}

// Makes one graph window of the given kind in the MDI client, painted, and
// returns it (it is then the active one).
inline HWND MakeGraph(int kind)
{
    LoadLineData();
    for (int k = 0; k < 3; k++) AppState.graphChosen[k] = k == kind;
    CreateGraphWindows(AppState.hInst, AppState.hwndClient);
    PlatformPumpMessages();
    return (HWND)SendMessage(AppState.hwndClient, WM_MDIGETACTIVE, 0, 0);
}

// Closes every graph window.
inline void CloseGraphs()
{
    SendMessage(Frame(), WM_COMMAND, IDM_CLOSEALL, 0);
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

// Runs code from inside the next print: a message posted to a hidden window
// of its own is dispatched by the print's abort procedure while the job runs.
inline LRESULT HookWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
inline std::function<void()>& HookAction()
{
    static std::function<void()> action;
    return action;
}
inline LRESULT HookWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER + 1) {
        std::function<void()> action = HookAction();
        HookAction() = nullptr;
        if (action) action();
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}
inline HWND HookWindow()
{
    static HWND hook = nullptr;
    if (hook) return hook;
    WNDCLASS wc{};
    wc.lpfnWndProc = HookWindowProc;
    wc.lpszClassName = "OutputTestHook";
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    RegisterClass(&wc);
    hook = CreateWindow("OutputTestHook", "hook", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                        nullptr, nullptr);
    return hook;
}
// The action runs at the first message dispatch of the next print.
inline void DuringNextPrint(std::function<void()> action)
{
    HookAction() = std::move(action);
    PostMessage(HookWindow(), WM_USER + 1, 0, 0);
}

}  // namespace outputtest
