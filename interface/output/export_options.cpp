// The Export Graph options dialog: the figure's style, the report style (the
// default) or the classic, and the report style's log scale (transects) and
// equal aspect (contours), each grayed where it does not apply.
#include "output/export_options.h"
#include "shared/ids.h"

namespace {

// The figure the open dialog asks about, and the style it started from.
struct FIGURECHOICE {
    int kind;
    LPCSTR path;
    GRAPHSTYLE style;
};
FIGURECHOICE Choice{};

// The options of the report style are grayed without it, and where the
// graph has no such axis.
void EnableOptions(HWND hDlg)
{
    int report = IsDlgButtonChecked(hDlg, IDC_EXPORTREPORT) ? 1 : 0;
    EnableWindow(GetDlgItem(hDlg, IDC_EXPORTASPECT), report && Choice.kind == 2);
    EnableWindow(GetDlgItem(hDlg, IDC_EXPORTLOG), report && Choice.kind != 2);
}

}  // namespace

GRAPHSTYLE StyleForGraph(int kind, int bReport, int bLogScale, int bEqualAspect)
{
    GRAPHSTYLE style{};
    if (!bReport) return style;
    style.bReport = 1;
    style.bLogScale = bLogScale && kind != 2 ? 1 : 0;
    style.bEqualAspect = bEqualAspect && kind == 2 ? 1 : 0;
    return style;
}

int ChooseFigureStyle(HINSTANCE hInst, HWND hwndOwner, int kind, LPCSTR path, GRAPHSTYLE* style)
{
    Choice = FIGURECHOICE{kind, path, *style};
    DLGPROC proc = MakeProcInstance(static_cast<DLGPROC>(EXPORTDLGPROC), hInst);
    int result = DialogBox(hInst, "ExportBox", hwndOwner, proc);
    FreeProcInstance(proc);
    if (result != IDOK) return 0;
    *style = Choice.style;
    return 1;
}

BOOL EXPORTDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        SetDlgItemText(hDlg, IDC_EXPORTFILE, Choice.path);
        CheckDlgButton(hDlg, IDC_EXPORTREPORT, Choice.style.bReport ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(hDlg, IDC_EXPORTASPECT, Choice.style.bEqualAspect ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(hDlg, IDC_EXPORTLOG, Choice.style.bLogScale ? BST_CHECKED : BST_UNCHECKED);
        EnableOptions(hDlg);
        return TRUE;

    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_EXPORTREPORT: EnableOptions(hDlg); return TRUE;
        case IDOK:
            Choice.style = StyleForGraph(Choice.kind, IsDlgButtonChecked(hDlg, IDC_EXPORTREPORT),
                                         IsDlgButtonChecked(hDlg, IDC_EXPORTLOG),
                                         IsDlgButtonChecked(hDlg, IDC_EXPORTASPECT));
            EndDialog(hDlg, IDOK);
            return TRUE;
        case IDCANCEL: EndDialog(hDlg, IDCANCEL); return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}
