// Model > Uncertain Parameters: the dialog "RangesBox" on the ranges file
// beside the document.  It opens with what the file holds; on OK every
// parameter ticked is checked in order, and only a set that passes replaces
// the file.  The fields of a row that is not ticked are grayed, and the mode
// is open to a triangular range only.
#include <initializer_list>

#include "document/study_inputs.h"
#include "shared/app_state.h"
#include "shared/ids.h"
#include "shared/messages.h"
#include "shared/study_files.h"
#include "shared/text_fit.h"

// The dialog's file and the set it opens with, from EditRanges to
// WM_INITDIALOG.
static char szRangesFile[512];
static RANGESET OpeningSet;

static int SelectedDistribution(HWND hDlg, int r)
{
    LRESULT d = SendDlgItemMessage(hDlg, IDC_FIRSTRANGEDIST + r, CB_GETCURSEL, 0, 0);
    return d >= 0 && d < kDistributionCount ? int(d) : DIST_UNIFORM;
}

static void EnableRow(HWND hDlg, int r)
{
    BOOL varies = IsDlgButtonChecked(hDlg, IDC_FIRSTRANGECHECK + r) == BST_CHECKED;
    for (int column : {IDC_FIRSTRANGELOW, IDC_FIRSTRANGEHIGH, IDC_FIRSTRANGEDIST})
        EnableWindow(GetDlgItem(hDlg, column + r), varies);
    EnableWindow(GetDlgItem(hDlg, IDC_FIRSTRANGEMODE + r),
                 varies && SelectedDistribution(hDlg, r) == DIST_TRIANGULAR);
}

static void OnInitDialog(HWND hDlg)
{
    SetDlgItemText(hDlg, IDC_RANGESFILE, szRangesFile);
    for (int r = 0; r < kRangedCount; r++) {
        const RANGE& range = OpeningSet.rows[r];
        CheckDlgButton(hDlg, IDC_FIRSTRANGECHECK + r, range.bVaries ? BST_CHECKED : BST_UNCHECKED);
        for (const char* name : DistributionNames)
            SendDlgItemMessage(hDlg, IDC_FIRSTRANGEDIST + r, CB_ADDSTRING, 0,
                               reinterpret_cast<LPARAM>(name));
        SendDlgItemMessage(hDlg, IDC_FIRSTRANGEDIST + r, CB_SETCURSEL, WPARAM(range.distribution), 0);
        const struct {
            int base;
            const char* text;
        } fields[] = {{IDC_FIRSTRANGELOW, range.szLow},
                      {IDC_FIRSTRANGEHIGH, range.szHigh},
                      {IDC_FIRSTRANGEMODE, range.szMode}};
        for (const auto& f : fields) {
            SetDlgItemText(hDlg, f.base + r, f.text);
            SendDlgItemMessage(hDlg, f.base + r, EM_LIMITTEXT, kValueLimit, 0);
        }
        EnableRow(hDlg, r);
    }
}

static void ReadDialog(HWND hDlg, RANGESET* set)
{
    *set = RANGESET{};
    for (int r = 0; r < kRangedCount; r++) {
        RANGE& range = set->rows[r];
        range.bVaries = IsDlgButtonChecked(hDlg, IDC_FIRSTRANGECHECK + r) == BST_CHECKED;
        range.distribution = int16_t(SelectedDistribution(hDlg, r));
        GetDlgItemText(hDlg, IDC_FIRSTRANGELOW + r, range.szLow, sizeof range.szLow);
        GetDlgItemText(hDlg, IDC_FIRSTRANGEHIGH + r, range.szHigh, sizeof range.szHigh);
        GetDlgItemText(hDlg, IDC_FIRSTRANGEMODE + r, range.szMode, sizeof range.szMode);
    }
}

static void OnOk(HWND hDlg)
{
    RANGESET set;
    ReadDialog(hDlg, &set);
    for (int r = 0; r < kRangedCount; r++) EnableRow(hDlg, r);
    int row = 0, controlBase = 0;
    if (UINT rule = CheckRanges(&set, ParamText, &row, &controlBase)) {
        ShowMessage(hDlg, rule, nullptr);
        SetFocus(GetDlgItem(hDlg, controlBase + row));
        return;
    }
    // A file that cannot be written keeps the dialog open with what was typed.
    if (!WriteRangesFile(hDlg, szRangesFile, &set)) return;
    EndDialog(hDlg, IDOK);
}

BOOL RANGESDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        OnInitDialog(hDlg);
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    int id = LOWORD(wParam);
    switch (id) {
    case IDOK: OnOk(hDlg); return TRUE;
    case IDCANCEL: EndDialog(hDlg, IDCANCEL); return TRUE;
    }
    if (id >= IDC_FIRSTRANGECHECK && id < IDC_FIRSTRANGECHECK + kRangedCount &&
        HIWORD(wParam) == BN_CLICKED) {
        EnableRow(hDlg, id - IDC_FIRSTRANGECHECK);
        return TRUE;
    }
    if (id >= IDC_FIRSTRANGEDIST && id < IDC_FIRSTRANGEDIST + kRangedCount &&
        HIWORD(wParam) == CBN_SELCHANGE) {
        EnableRow(hDlg, id - IDC_FIRSTRANGEDIST);
        return TRUE;
    }
    return FALSE;
}

// Says why the file was not read; the dialog then opens empty.
static void ReportUnreadable(HWND hwndOwner, int faultLine)
{
    char line[32];
    LineNote(faultLine, line, sizeof line);
    const LPCSTR texts[] = {szRangesFile, line};
    ShowFilledMessage(hwndOwner, MSG_RANGES_UNREADABLE, texts, 2);
}

int EditRanges(HINSTANCE hInst, HWND hwndOwner)
{
    if (!StudyFileName(AppState.szBaseName, kRangesExt, szRangesFile, sizeof szRangesFile))
        return IDCANCEL;
    int faultLine = 0;
    if (ReadRangesFile(szRangesFile, &OpeningSet, &faultLine) == STUDYFILE_UNREADABLE)
        ReportUnreadable(hwndOwner, faultLine);
    DLGPROC proc = MakeProcInstance(RANGESDLGPROC, hInst);
    int result = DialogBox(hInst, "RangesBox", hwndOwner, proc);
    FreeProcInstance(proc);
    return result;
}
