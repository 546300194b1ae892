// The two About boxes: "AboutBox" for the interface, "ModelBox" for the model.
#include "frame/frame.h"

// Only OK (or Enter) closes an About box; Esc and the system menu's Close do not.
BOOL ABOUTDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            EndDialog(hDlg, IDOK);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

void ShowAboutBox(HWND hwndFrame, int commandId)
{
    LPCSTR templateName = commandId == IDM_ABOUT_MODEL ? "ModelBox" : "AboutBox";
    DLGPROC proc = MakeProcInstance(ABOUTDLGPROC, AppState.hInst);
    DialogBox(AppState.hInst, templateName, hwndFrame, proc);
    FreeProcInstance(proc);
}
