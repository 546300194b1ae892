// The dialog "StudyBox": the number of runs, the seed, the standard and the
// risk of the uncertainty and target studies, kept in NAME.study.ini beside
// the document.  It opens with what the file holds (the defaults when there
// is none); on OK the settings are checked and replace the file.
#include "document/study_inputs.h"
#include "shared/app_state.h"
#include "shared/ids.h"
#include "shared/messages.h"
#include "shared/study_files.h"
#include "shared/text_fit.h"

// What the dialog works on, from AskStudySettings to its end.
static char szSettingsFile[512];
// Used once, in OnInitDialog; 0 leaves the caption of the dialog template as it is.
static UINT captionString;
// Both the source of the texts shown and the buffer OnOk reads the controls into. AskStudySettings
// copies it to its caller only after IDOK.
static STUDYSETTINGS Settings;

// Ties an edit control to its text inside Settings; size counts the terminating zero.
struct SETTINGCONTROL {
    int control;
    char* text;
    int size;
};

// The pointers lead into the static Settings, so writing through a text changes Settings itself.
// Filling and reading the dialog share this table and so keep the same pairing.
static void SettingControls(SETTINGCONTROL controls[4])
{
    controls[0] = {IDC_STUDYRUNS, Settings.szRuns, int(sizeof Settings.szRuns)};
    controls[1] = {IDC_STUDYSEED, Settings.szSeed, int(sizeof Settings.szSeed)};
    controls[2] = {IDC_STUDYSTANDARD, Settings.szStandard, int(sizeof Settings.szStandard)};
    controls[3] = {IDC_STUDYRISK, Settings.szRisk, int(sizeof Settings.szRisk)};
}

static void OnInitDialog(HWND hDlg)
{
    if (captionString) {
        char caption[64];
        if (LoadString(AppState.hInst, captionString, caption, sizeof caption))
            SetWindowText(hDlg, caption);
    }
    SetDlgItemText(hDlg, IDC_STUDYFILE, szSettingsFile);
    SETTINGCONTROL controls[4];
    SettingControls(controls);
    for (const SETTINGCONTROL& c : controls) {
        SetDlgItemText(hDlg, c.control, c.text);
        // One less than the array leaves room for the terminating zero: szRuns has 9 bytes, so 8
        // characters can be typed, just enough for 10000000.
        SendDlgItemMessage(hDlg, c.control, EM_LIMITTEXT, WPARAM(c.size - 1), 0);
    }
}

static void OnOk(HWND hDlg)
{
    // The controls are read straight over Settings, so this copy is what a refused OK goes back
    // to.
    STUDYSETTINGS before = Settings;
    SETTINGCONTROL controls[4];
    SettingControls(controls);
    for (const SETTINGCONTROL& c : controls) GetDlgItemText(hDlg, c.control, c.text, c.size);
    int control = 0;
    UINT rule = CheckStudySettings(&Settings, &control);
    // Nothing is written unless the checks pass. A failed write has already shown its own message,
    // so only a broken rule is reported below.
    if (!rule && WriteStudySettings(hDlg, szSettingsFile, &Settings)) {
        EndDialog(hDlg, IDOK);
        return;
    }
    // Only the static copy goes back; the controls keep what was typed for another try.
    Settings = before;
    if (rule) {
        ShowMessage(hDlg, rule, nullptr);
        SetFocus(GetDlgItem(hDlg, control));
    }
}

BOOL STUDYDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        OnInitDialog(hDlg);
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK: OnOk(hDlg); return TRUE;
    case IDCANCEL: EndDialog(hDlg, IDCANCEL); return TRUE;
    }
    return FALSE;
}

int AskStudySettings(HINSTANCE hInst, HWND hwndOwner, UINT captionId, STUDYSETTINGS* settings)
{
    if (!StudyFileName(AppState.szBaseName, kStudySettingsExt, szSettingsFile, sizeof szSettingsFile))
        return 0;
    int faultLine = 0;
    if (ReadStudySettings(szSettingsFile, &Settings, &faultLine) == STUDYFILE_UNREADABLE) {
        char line[32];
        LineNote(faultLine, line, sizeof line);
        const LPCSTR texts[] = {szSettingsFile, line};
        ShowFilledMessage(hwndOwner, MSG_SETTINGS_UNREADABLE, texts, 2);
        DefaultStudySettings(&Settings);
    }
    // Must be set before DialogBox, which sends WM_INITDIALOG before it returns.
    captionString = captionId;
    DLGPROC proc = MakeProcInstance(STUDYDLGPROC, hInst);
    int result = DialogBox(hInst, "StudyBox", hwndOwner, proc);
    FreeProcInstance(proc);
    // Cancel and a dialog that could not be created both end here, with the caller's settings
    // untouched.
    if (result != IDOK) return 0;
    *settings = Settings;
    return 1;
}
