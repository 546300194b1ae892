// The parameter editor: the dialog "EditBox" with the run title and the 25
// values; on OK every field is validated in order and only a fully valid set
// goes into the document.
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "document/document.h"
#include "shared/app_state.h"
#include "shared/ids.h"
#include "shared/messages.h"
#include "shared/text_fit.h"

constexpr int kTitleLimit = 59;
constexpr int kValueLimit = 7;

// Positions with a rule of their own.
enum {
    POS_XRES = 2,
    POS_YRES = 5,
    POS_IF = 9,
    POS_LV = 10,
    POS_LU = 11,
    POS_BW = 14,
    POS_KH = 15,
    POS_SCH = 16,
    POS_RET = 20,
    POS_IR = 22,
    POS_NAQ = 24,
};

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
        SendDlgItemMessage(hDlg, IDC_FIRSTVALUE + p, EM_LIMITTEXT, kValueLimit, 0);
    }
    EnableOkByTitle(hDlg);
}

static bool DigitsAt(const char*& p)
{
    const char* start = p;
    while (std::isdigit((unsigned char)*p)) p++;
    return p != start;
}

// One complete decimal number: an optional sign, digits with an optional
// point (a digit on at least one side), and an optional exponent E with an
// optional sign and digits.  Texts such as 1-2, "." or "E" are not numbers.
static bool IsDecimalNumber(const char* text)
{
    const char* p = text;
    if (*p == '+' || *p == '-') p++;
    bool whole = DigitsAt(p);
    bool fraction = false;
    if (*p == '.') {
        p++;
        fraction = DigitsAt(p);
    }
    if (!whole && !fraction) return false;
    if (*p == 'E') {
        p++;
        if (*p == '+' || *p == '-') p++;
        if (!DigitsAt(p)) return false;
    }
    return *p == '\0';
}

static bool HasIllegalData(const char* text)
{
    if (std::strspn(text, AppStrings.szRealChars) != std::strlen(text)) return true;
    if (std::strchr(text, ' ')) return true;
    const char* dot = std::strchr(text, '.');
    if (dot && std::strchr(dot + 1, '.')) return true;
    const char* e = std::strchr(text, 'E');
    if (e && std::strchr(e + 1, 'E')) return true;
    return !IsDecimalNumber(text);
}

// The message of the rule that the value of position p breaks, or 0.
static UINT PositionRule(int p, double v, double vadoseThickness)
{
    switch (p) {
    case POS_XRES:
    case POS_YRES: return v <= 100.0 ? 0 : MSG_DOMAIN_RESOLUTION;
    case POS_IF:
    case POS_IR: return v != 0.0 ? 0 : MSG_NON_ZERO;
    case POS_LU: return v <= vadoseThickness ? 0 : MSG_CONTAM_THICKER;
    case POS_BW:
    case POS_KH:
    case POS_NAQ: return (v >= 0.0 && v <= 1.0) ? 0 : MSG_RANGE_ZERO_ONE;
    case POS_SCH: return (v >= 0.2 && v <= 5.0) ? 0 : MSG_SCHMIDT_RANGE;
    case POS_RET: return v >= 1.0 ? 0 : MSG_ONE_OR_GREATER;
    }
    return 0;
}

// The message of the first test that the field's text fails, or 0.
static UINT FieldRule(int p, const char* text, double vadoseThickness)
{
    if (!text[0]) return MSG_FIELD_EMPTY;
    if (HasIllegalData(text)) return MSG_FIELD_ILLEGAL;
    double v = std::atof(text);
    if (v < 0.0) return MSG_NON_NEGATIVE;
    return PositionRule(p, v, vadoseThickness);
}

static void OnOk(HWND hDlg)
{
    char title[sizeof ParamTitle];
    char values[kParamCount][sizeof ParamText[0]];
    GetDlgItemText(hDlg, IDC_TITLE, title, kTitleLimit + 1);
    // The parameter file's first line is never empty.
    if (!title[0]) CopyText(title, sizeof title, " ");

    double vadoseThickness = 0.0;
    for (int p = 0; p < kParamCount; p++) {
        GetDlgItemText(hDlg, IDC_FIRSTVALUE + p, values[p], kValueLimit + 1);
        UINT rule = FieldRule(p, values[p], vadoseThickness);
        if (rule) {
            ShowMessage(hDlg, rule, nullptr);
            SetFocus(GetDlgItem(hDlg, IDC_FIRSTVALUE + p));
            return;
        }
        if (p == POS_LV) vadoseThickness = std::atof(values[p]);
    }
    CopyText(ParamTitle, sizeof ParamTitle, title);
    std::memcpy(ParamText, values, sizeof ParamText);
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
    FreeProcInstance(proc);
    return result;
}
