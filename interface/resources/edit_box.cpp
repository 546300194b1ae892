// The parameter editor's dialog "EditBox": the current file, the run title and
// the 25 values in four sections, each value with a dotted leader up to its
// edit box.  Texts are UTF-8 ("\xC2\xB2" is the superscript two, "\xC2\xB0"
// the degree sign).
#include "platform/resource_types.h"
#include "shared/ids.h"

extern const DLGRES EditBoxDialog;

// The leader runs on past the label's box, which cuts it at its right edge.
#define LEADER " . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . ."

#define LABEL_STYLE SS_LEFT
#define VALUE_STYLE (ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)
#define HEADING_STYLE SS_CENTER

// Left column: labels at x 10, edit boxes at x 136; right column: 183 and 309.
// A label is 8 units high on its row; its edit box, 36 by 11, stands 2 above.
// The value boxes count from IDC_FIRSTVALUE in the order of the parameter file.
#define VALUE_ROW(labelX, editX, y, id, text)                                            \
    {DLGCLASS_STATIC, text LEADER, -1, labelX, y, (editX) - (labelX)-2, 8, LABEL_STYLE}, \
    {                                                                                    \
        DLGCLASS_EDIT, "", id, editX, (y)-2, 36, 11, VALUE_STYLE                         \
    }
#define LEFT_ROW(y, id, text) VALUE_ROW(10, 136, y, id, text)
#define RIGHT_ROW(y, id, text) VALUE_ROW(183, 309, y, id, text)

static const DLGITEMRES EditBoxItems[] = {
    {DLGCLASS_STATIC, "Current File:", -1, 10, 9, 52, 8, SS_RIGHT},
    {DLGCLASS_STATIC, "", IDC_CURRENTFILE, 66, 9, 210, 8, SS_LEFT},
    {DLGCLASS_STATIC, "Run Title: ", -1, 10, 28, 40, 8, SS_LEFT},
    {DLGCLASS_EDIT, "", IDC_TITLE, 52, 26, 224, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},

    {DLGCLASS_STATIC, "SITE DESCRIPTION:", -1, 10, 47, 162, 8, HEADING_STYLE},
    LEFT_ROW(60, IDC_FIRSTVALUE + 0, "X minimum point (m)"),
    LEFT_ROW(70, IDC_FIRSTVALUE + 1, "X maximum point (m)"),
    LEFT_ROW(80, IDC_FIRSTVALUE + 2, "X resolution (number of points)"),
    LEFT_ROW(90, IDC_FIRSTVALUE + 3, "Y minimum point (m)"),
    LEFT_ROW(100, IDC_FIRSTVALUE + 4, "Y maximum point (m)"),
    LEFT_ROW(110, IDC_FIRSTVALUE + 5, "Y resolution (number of points)"),
    LEFT_ROW(120, IDC_FIRSTVALUE + 6, "Width of facility (m)"),
    LEFT_ROW(130, IDC_FIRSTVALUE + 7, "Area of facility (m\xC2\xB2)"),
    LEFT_ROW(140, IDC_FIRSTVALUE + 8, "10-meter wind velocity (m/s)"),
    LEFT_ROW(150, IDC_FIRSTVALUE + 9, "Water infiltration rate (m/d)"),

    {DLGCLASS_STATIC, "VADOSE ZONE CHARACTERISTICS:", -1, 10, 172, 162, 8, HEADING_STYLE},
    LEFT_ROW(185, IDC_FIRSTVALUE + 10, "Vadose zone thickness (m)"),
    LEFT_ROW(195, IDC_FIRSTVALUE + 11, "Contaminated zone thickness (m)"),
    LEFT_ROW(205, IDC_FIRSTVALUE + 12, "1\xC2\xB0 degradation rate constant (1/d)"),

    {DLGCLASS_STATIC, "CONTAMINANT CHARACTERISTICS:", -1, 183, 47, 162, 8, HEADING_STYLE},
    RIGHT_ROW(60, IDC_FIRSTVALUE + 13, "Loading rate (g/m\xC2\xB2-d)"),
    RIGHT_ROW(70, IDC_FIRSTVALUE + 14, "Water bulk partition coefficient"),
    RIGHT_ROW(80, IDC_FIRSTVALUE + 15, "Henry's Law constant (no dim)"),
    RIGHT_ROW(90, IDC_FIRSTVALUE + 16, "Schmidt number"),
    {DLGCLASS_STATIC, " (Range 0.2 to 5.0; 1.0 typical)", -1, 183, 100, 162, 8, SS_LEFT},

    {DLGCLASS_STATIC, "AQUIFER CHARACTERISTICS:", -1, 183, 122, 162, 8, HEADING_STYLE},
    RIGHT_ROW(135, IDC_FIRSTVALUE + 17, "Seepage velocity along X (m/d)"),
    RIGHT_ROW(145, IDC_FIRSTVALUE + 18, "Dispersivity in X (m)"),
    RIGHT_ROW(155, IDC_FIRSTVALUE + 19, "Dispersivity in Y (m)"),
    RIGHT_ROW(165, IDC_FIRSTVALUE + 20, "Retardation factor"),
    RIGHT_ROW(175, IDC_FIRSTVALUE + 21, "1\xC2\xB0 degradation rate constant (1/d)"),
    RIGHT_ROW(185, IDC_FIRSTVALUE + 22, "Regional infiltration rate (m/d)"),
    RIGHT_ROW(195, IDC_FIRSTVALUE + 23, "Saturated thickness (m)"),
    RIGHT_ROW(205, IDC_FIRSTVALUE + 24, "Porosity"),

    {DLGCLASS_BUTTON, "OK", IDOK, 296, 6, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {DLGCLASS_BUTTON, "Cancel", IDCANCEL, 296, 24, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

const DLGRES EditBoxDialog = {"EditBox",
                              "Parameter File Editor for Kestrune",
                              10,
                              10,
                              355,
                              220,
                              WS_POPUP | WS_CAPTION | WS_SYSMENU,
                              "Helv",
                              8,
                              EditBoxItems,
                              sizeof EditBoxItems / sizeof EditBoxItems[0]};
