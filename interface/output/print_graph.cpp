// Printing a graph: the window's client area is copied into a one-bit bitmap,
// which is sent to the default printer band by band at the graph's size in
// millimetres, while the modeless "AbortBox" lets the user cancel and the
// abort procedure keeps the program's messages flowing.
#include <cstring>

#include "output/print_graph.h"
#include "shared/app_state.h"
#include "shared/ids.h"
#include "shared/messages.h"

int16_t bUserAbort = 0;
HWND hDlgPrint = nullptr;

// The next token of *cursor: delimiters before it are skipped, the one after
// it is cut off.  Null when only delimiters remain.
static char* NextToken(char** cursor, const char* delimiters)
{
    char* start = *cursor + std::strspn(*cursor, delimiters);
    if (*start == '\0') {
        *cursor = start;
        return nullptr;
    }
    char* end = start + std::strcspn(start, delimiters);
    if (*end != '\0') *end++ = '\0';
    *cursor = end;
    return start;
}

HDC GetPrinterDC()
{
    char szPrinter[64];
    GetProfileString("windows", "device", "", szPrinter, sizeof szPrinter);
    char* cursor = szPrinter;
    char* device = NextToken(&cursor, ",");
    char* driver = device ? NextToken(&cursor, ", ") : nullptr;
    char* port = driver ? NextToken(&cursor, ", ") : nullptr;
    if (!port) return nullptr;
    return CreateDC(driver, device, port, nullptr);
}

static int CutToInt(double value) { return (int)value; }

void PrintTargetSize(int w, int h, const DEVICESIZE& screen, const DEVICESIZE& printer, int* W, int* H)
{
    int width = CutToInt(w * ((double)screen.horzSize / screen.horzRes) *
                         ((double)printer.horzRes / printer.horzSize));
    int height = CutToInt(h * ((double)screen.vertSize / screen.vertRes) *
                          ((double)printer.vertRes / printer.vertSize));
    if (width > printer.horzRes) {
        height = CutToInt(height * ((double)printer.horzRes / width));
        width = printer.horzRes;
    } else if (height > printer.vertRes) {
        width = CutToInt(width * ((double)printer.vertRes / height));
        height = printer.vertRes;
    }
    *W = width;
    *H = height;
}

static DEVICESIZE DeviceSize(HDC hdc)
{
    return {GetDeviceCaps(hdc, HORZRES), GetDeviceCaps(hdc, VERTRES), GetDeviceCaps(hdc, HORZSIZE),
            GetDeviceCaps(hdc, VERTSIZE)};
}

static int IsBandEmpty(const RECT& band) { return band.right <= band.left || band.bottom <= band.top; }

// Sends the bitmap held by hdcMem (w by h) to the printer at W by H, band by
// band; 1 when the job went through or was cancelled, 0 on a printing error.
// A started job that fails is dropped; a document the printer refuses at its
// end (the pages are sent then) is an error too.
static int SendBands(HDC hdcPrn, HDC hdcMem, int w, int h, int W, int H)
{
    const char* title = AppStrings.szPrintTitle;
    if (Escape(hdcPrn, STARTDOC, (int)std::strlen(title), title, nullptr) <= 0) return 0;
    RECT band{};
    int ok = Escape(hdcPrn, NEXTBAND, 0, nullptr, &band) > 0;
    while (ok && !IsBandEmpty(band) && !bUserAbort) {
        ABORTPROC(hdcPrn, 0);
        StretchBlt(hdcPrn, 0, 0, W, H, hdcMem, 0, 0, w, h, SRCCOPY);
        ABORTPROC(hdcPrn, 0);
        if (Escape(hdcPrn, NEXTBAND, 0, nullptr, &band) < 0) ok = 0;
    }
    if (!ok || bUserAbort) {
        Escape(hdcPrn, ABORTDOC, 0, nullptr, nullptr);
        return ok;
    }
    return Escape(hdcPrn, ENDDOC, 0, nullptr, nullptr) > 0;
}

int PrintGraph(HWND hwndGraph)
{
    HWND hwndParent = GetParent(hwndGraph);
    HDC hdcPrn = GetPrinterDC();
    if (!hdcPrn) return MSG_NO_PRINTER;
    if (!(GetDeviceCaps(hdcPrn, RASTERCAPS) & RC_BITMAP)) {
        DeleteDC(hdcPrn);
        return MSG_NO_BITMAP_PRINTER;
    }

    HDC hdcWin = GetDC(hwndGraph);
    RECT rect{};
    GetClientRect(hwndGraph, &rect);
    int w = rect.right - rect.left;
    int h = rect.bottom - rect.top;
    int W = 0, H = 0;
    PrintTargetSize(w, h, DeviceSize(hdcWin), DeviceSize(hdcPrn), &W, &H);

    HBITMAP hBitmap = hdcWin ? CreateBitmap(w, h, 1, 1, nullptr) : nullptr;
    HDC hdcMem = hBitmap ? CreateCompatibleDC(hdcWin) : nullptr;
    if (!hdcMem) {
        if (hBitmap) DeleteObject(hBitmap);
        DeleteDC(hdcPrn);
        if (hdcWin) ReleaseDC(hwndGraph, hdcWin);
        return MSG_NO_BITMAP;
    }
    HGDIOBJ hOldBitmap = SelectObject(hdcMem, hBitmap);
    BitBlt(hdcMem, 0, 0, w, h, hdcWin, rect.left, rect.top, SRCCOPY);
    ReleaseDC(hwndGraph, hdcWin);
    // From here on only the bitmap and the two device contexts are used: the
    // graph window may be closed while the job runs.

    EnableWindow(hwndParent, FALSE);
    bUserAbort = 0;
    DLGPROC lpfnDlgProc = MakeProcInstance(ABORTDLGPROC, AppState.hInst);
    hDlgPrint = CreateDialog(AppState.hInst, "AbortBox", hwndParent, lpfnDlgProc);
    PRINTABORTPROC lpfnAbortProc = MakeProcInstance(ABORTPROC, AppState.hInst);
    Escape(hdcPrn, SETABORTPROC, 0, reinterpret_cast<const void*>(lpfnAbortProc), nullptr);

    int result = SendBands(hdcPrn, hdcMem, w, h, W, H) ? 0 : MSG_PRINT_ERROR;
    if (bUserAbort) {
        result = MSG_PRINT_ABORTED;
    } else if (IsWindow(hDlgPrint)) {
        DestroyWindow(hDlgPrint);
    }
    hDlgPrint = nullptr;

    if (IsWindow(hwndParent)) EnableWindow(hwndParent, TRUE);
    FreeProcInstance(lpfnDlgProc);
    FreeProcInstance(lpfnAbortProc);
    DeleteDC(hdcPrn);
    SelectObject(hdcMem, hOldBitmap);
    DeleteDC(hdcMem);
    DeleteObject(hBitmap);
    return result;
}

BOOL ABORTPROC(HDC, int)
{
    MSG msg;
    while (!bUserAbort && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The program's end belongs to its message loop: put it back and
            // let the job finish.
            PostQuitMessage((int)msg.wParam);
            break;
        }
        if (!hDlgPrint || !IsDialogMessage(hDlgPrint, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return !bUserAbort;
}

BOOL ABORTDLGPROC(HWND hDlg, UINT message, WPARAM, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        SetWindowText(hDlg, AppStrings.szAppName);
        EnableMenuItem(GetSystemMenu(hDlg, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        return TRUE;
    case WM_COMMAND:
        bUserAbort = 1;
        DestroyWindow(hDlg);
        hDlgPrint = nullptr;
        return TRUE;
    }
    return FALSE;
}

int CommandAllowedWhilePrinting(HWND hwndFrame, int commandId)
{
    if (!AppState.bPrinting || commandId != IDM_EXIT) return 1;
    ShowMessage(hwndFrame, MSG_CLOSE_WHILE_PRINTING, nullptr);
    return 0;
}

int CloseAllowedWhilePrinting(HWND hwndFrame)
{
    if (!AppState.bPrinting) return 1;
    ShowMessage(hwndFrame, MSG_CLOSE_WHILE_PRINTING, nullptr);
    return 0;
}
