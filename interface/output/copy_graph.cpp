// Copying a graph to the clipboard: the window's client area as one
// black-and-white bitmap, and beside it the same graph drawn as an SVG
// picture (image/svg+xml) at the window's size.
#include "output/copy_graph.h"
#include "output/export_graph.h"
#include "platform/figures.h"
#include "shared/ids.h"
#include "shared/messages.h"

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

// Hands the bitmap and the picture (when there is one) to the clipboard,
// which then owns them; 0 when the clipboard cannot be opened (its contents
// then stay) or does not take the bitmap.  A picture it does not take is
// freed here; without one the bitmap goes alone.
static int PutOnClipboard(HWND hwndOwner, HBITMAP hBitmap, HGLOBAL picture)
{
    if (!OpenClipboard(hwndOwner)) {
        if (picture) GlobalFree(picture);
        return 0;
    }
    EmptyClipboard();
    int taken = SetClipboardData(CF_BITMAP, BitmapAsHandle(hBitmap)) != nullptr;
    UINT svgFormat = RegisterClipboardFormat("image/svg+xml");
    if (picture && (!taken || !svgFormat || !SetClipboardData(svgFormat, picture))) GlobalFree(picture);
    CloseClipboard();
    return taken;
}

void CopyGraph(HWND hwndGraph)
{
    HBITMAP hBitmap = CopyClientArea(hwndGraph);
    if (hBitmap) {
        // The same graph drawn as vectors, for programs that paste it sharp.
        DWORD size = 0;
        HGLOBAL picture = DrawGraphWindowFigure(hwndGraph, FIGURE_SVG, &size);
        if (PutOnClipboard(hwndGraph, hBitmap, picture)) return;
        DeleteObject(hBitmap);
    }
    ShowMessage(hwndGraph, MSG_NOT_COPIED, nullptr);
}
