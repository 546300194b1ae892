// The graph selection dialog "GraphBox" and the creation of the chosen graph
// windows side by side across the upper half of the MDI client.
#include <algorithm>
#include <cstring>

#include "document/document.h"
#include "graphs/graph_data.h"
#include "shared/app_state.h"
#include "shared/ids.h"
#include "shared/messages.h"
#include "shared/text_fit.h"

namespace {

// Each graph's check box and the label beside it.
const int GraphBoxIds[3] = {IDC_GRAPHBOX0, IDC_GRAPHBOX1, IDC_GRAPHBOX2};
const int GraphLabelIds[3] = {IDC_GRAPHLABEL0, IDC_GRAPHLABEL1, IDC_GRAPHLABEL2};

int GraphBox(int k) { return GraphBoxIds[k]; }
int GraphLabel(int k) { return GraphLabelIds[k]; }

// Ticks the boxes from the remembered choices; a graph without data stays clear.
void SetGraphBoxes(HWND hDlg)
{
    for (int k = 0; k < 3; ++k)
        CheckDlgButton(hDlg, GraphBox(k),
                       AppState.bGraphData && AppState.graphChosen[k] ? BST_CHECKED : BST_UNCHECKED);
}

// Warns once and clears every box when a ticked graph would show results
// older than the parameter file.
void CheckStaleResults(HWND hDlg)
{
    for (int k = 0; k < 3; ++k) {
        if (!IsDlgButtonChecked(hDlg, GraphBox(k))) continue;
        if (ResultsAreCurrent(hDlg, AppState.szParFile, AppState.szDatFile)) continue;
        ShowMessage(hDlg, MSG_PARAMS_CHANGED, nullptr);
        for (int j = 0; j < 3; ++j) CheckDlgButton(hDlg, GraphBox(j), BST_UNCHECKED);
        return;
    }
}

// The window title of graph k in szMessage: the base name in lower case,
// " - ", the suffix; a very long base name is cut to fit.
void BuildGraphTitle(int k)
{
    char* title = AppState.szMessage;
    title[0] = '\0';
    AppendText(title, sizeof AppState.szMessage, AppState.szBaseName);
    AnsiLower(title);
    AppendText(title, sizeof AppState.szMessage, " - ");
    AppendText(title, sizeof AppState.szMessage, GraphText[k][GT_SUFFIX]);
}

}  // namespace

int ShowGraphDialog(HINSTANCE hInst, HWND hwndOwner)
{
    DLGPROC proc = MakeProcInstance(static_cast<DLGPROC>(GRAPHDLGPROC), hInst);
    int result = DialogBox(hInst, "GraphBox", hwndOwner, proc);
    FreeProcInstance(proc);
    return result;
}

BOOL GRAPHDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        SetDlgItemText(hDlg, IDC_CURRENTFILE, AppState.szDatFile);
        for (int k = 0; k < 3; ++k) SetDlgItemText(hDlg, GraphLabel(k), GraphText[k][GT_TITLE]);
        SetGraphBoxes(hDlg);
        CheckStaleResults(hDlg);
        return TRUE;

    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            for (int k = 0; k < 3; ++k)
                if (AppState.bGraphData)
                    AppState.graphChosen[k] = IsDlgButtonChecked(hDlg, GraphBox(k)) ? 1 : 0;
            EndDialog(hDlg, IDOK);
            return TRUE;
        case IDCANCEL: EndDialog(hDlg, IDCANCEL); return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

void CreateGraphWindows(HINSTANCE hInst, HWND hwndClient)
{
    if (!CheckMemory(hwndClient)) return;

    RECT rc;
    GetClientRect(hwndClient, &rc);

    int count = 0;
    for (int k = 0; k < 3; ++k)
        if (AppState.graphChosen[k]) ++count;
    int d = count < 2 ? 1 : count;

    MDICREATESTRUCT mdi{};
    mdi.hOwner = hInst;
    mdi.y = rc.top;
    mdi.cx = rc.right / d;
    mdi.cy = rc.bottom / 2;
    mdi.style = 0;
    mdi.lParam = 0;

    int i = 0;
    for (int k = 0; k < 3; ++k) {
        if (!AppState.graphChosen[k] || !AppState.bGraphData) continue;
        BuildGraphTitle(k);
        mdi.szClass = GraphText[k][GT_CLASS];
        mdi.szTitle = AppState.szMessage;
        mdi.x = (i * rc.right) / d;
        ++i;
        LRESULT created = SendMessage(hwndClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mdi));
        if (created == 0 || AppState.bLowMemory) return;
    }
}
