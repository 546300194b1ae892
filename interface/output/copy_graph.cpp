// Copying a graph to the clipboard: the window's client area as one
// black-and-white bitmap, the only format put there.
#include "frame/app_state.h"
#include "output/output.h"

// The client area of hwnd copied into a new bitmap compatible with a memory
// device context (one bit per pixel); 0 when a device context or the bitmap
// cannot be had.
static HBITMAP CopyClientArea(HWND hwnd)
{
    RECT rect{};
    GetClientRect(hwnd, &rect);
    int w = rect.right - rect.left;
    int h = rect.bottom - rect.top;
    HDC hdc = GetDC(hwnd);
    if (!hdc) return nullptr;
    HDC hdcMem = CreateCompatibleDC(hdc);
    HBITMAP hBitmap = hdcMem ? CreateCompatibleBitmap(hdcMem, w, h) : nullptr;
    if (hBitmap) {
        HGDIOBJ hOldBitmap = SelectObject(hdcMem, hBitmap);
        BitBlt(hdcMem, 0, 0, w, h, hdc, rect.left, rect.top, SRCCOPY);
        SelectObject(hdcMem, hOldBitmap);
    }
    if (hdcMem) DeleteDC(hdcMem);
    ReleaseDC(hwnd, hdc);
    return hBitmap;
}

// Hands the bitmap to the clipboard, which then owns it; 0 when the
// clipboard cannot be opened (its contents then stay) or does not take it.
static int PutOnClipboard(HWND hwndOwner, HBITMAP hBitmap)
{
    if (!OpenClipboard(hwndOwner)) return 0;
    EmptyClipboard();
    int taken = SetClipboardData(CF_BITMAP, BitmapAsHandle(hBitmap)) != nullptr;
    CloseClipboard();
    return taken;
}

void CopyGraph(HWND hwndGraph)
{
    HBITMAP hBitmap = CopyClientArea(hwndGraph);
    if (hBitmap && PutOnClipboard(hwndGraph, hBitmap)) return;
    if (hBitmap) DeleteObject(hBitmap);
    ShowMessage(hwndGraph, 402, nullptr);
}
