// The parameter editor: the dialog "EditBox" with the run title and the 25
// values; on OK every field is validated in order and only a fully valid set
// goes into the document.
#include <cstring>

#include "document/document.h"
#include "shared/app_state.h"
#include "shared/ids.h"
#include "shared/messages.h"
#include "shared/text_fit.h"

// Fills the dialog's controls from ParamTitle and ParamText when it opens and copies them back on
// OK, so until then edits live in the controls alone and Cancel has nothing to undo. Value p sits
// in control IDC_FIRSTVALUE + p, which ties the control ids to the order of ParamText.
// EditParameters hands back the code given to EndDialog, IDOK or IDCANCEL.
constexpr int kTitleLimit = 59;

static void EnableOkByTitle(HWND hDlg)
{
    LRESULT length = SendDlgItemMessage(hDlg, IDC_TITLE, WM_GETTEXTLENGTH, 0, 0);
    EnableWindow(GetDlgItem(hDlg, IDOK), length != 0);
}

static void OnInitDialog(HWND hDlg)
{
    SetDlgItemText(hDlg, IDC_CURRENTFILE, AppState.szParFile);
    SetDlgItemText(hDlg, IDC_TITLE, ParamTitle);
    SendDlgItemMessage(hDlg, IDC_TITLE, EM_SETSEL, 0, MAKELPARAM(0, 32767));
    SendDlgItemMessage(hDlg, IDC_TITLE, EM_LIMITTEXT, kTitleLimit, 0);
    SetFocus(GetDlgItem(hDlg, IDC_TITLE));
    for (int p = 0; p < kParamCount; p++) {
        SetDlgItemText(hDlg, IDC_FIRSTVALUE + p, ParamText[p]);
        // Seven characters and the terminating zero fill a slot of 8.
        SendDlgItemMessage(hDlg, IDC_FIRSTVALUE + p, EM_LIMITTEXT, kValueLimit, 0);
    }
    EnableOkByTitle(hDlg);
}

static void OnOk(HWND hDlg)
{
    char title[sizeof ParamTitle];
    char values[kParamCount][sizeof ParamText[0]];
    GetDlgItemText(hDlg, IDC_TITLE, title, sizeof title);
    // The parameter file's first line is never empty.
    if (!title[0]) CopyText(title, sizeof title, " ");

    for (int p = 0; p < kParamCount; p++)
        GetDlgItemText(hDlg, IDC_FIRSTVALUE + p, values[p], kValueLimit + 1);
    int failing = 0;
    // The check reads the local copies, so a refusal leaves the document as it was and the dialog
    // open; with failing at 3, the focus goes to IDC_FIRSTVALUE + 3.
    if (UINT rule = CheckParamValues(values, &failing)) {
        ShowMessage(hDlg, rule, nullptr);
        SetFocus(GetDlgItem(hDlg, IDC_FIRSTVALUE + failing));
        return;
    }
    CopyText(ParamTitle, sizeof ParamTitle, title);
    std::memcpy(ParamText, values, sizeof ParamText);
    // Set on every accepted OK, even when no text differs from before.
    AppState.bModified = 1;
    AppState.bHaveParams = 1;
    EndDialog(hDlg, IDOK);
}

BOOL EDITDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        OnInitDialog(hDlg);
        return FALSE;  // the focus is set already
    }
    if (message != WM_COMMAND) return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK: OnOk(hDlg); return TRUE;
    case IDCANCEL: EndDialog(hDlg, IDCANCEL); return TRUE;
    case IDC_TITLE:
        if (HIWORD(wParam) == EN_CHANGE) EnableOkByTitle(hDlg);
        return TRUE;
    }
    return FALSE;
}

int EditParameters(HINSTANCE hInst, HWND hwndOwner)
{
    DLGPROC proc = MakeProcInstance(EDITDLGPROC, hInst);
    int result = DialogBox(hInst, "EditBox", hwndOwner, proc);
    // DialogBox returns only once the dialog has ended, so proc is no longer in use here.
    FreeProcInstance(proc);
    return result;
}
