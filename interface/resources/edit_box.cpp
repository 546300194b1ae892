// The parameter editor's dialog "EditBox": the current file, the run title and
// the 25 values in four sections, each value with a dotted leader up to its
// edit box.  Texts are 8-bit Latin-1 ("\xB2" is the superscript two, "\xB0"
// the degree sign).
#include "platform/resource_types.h"

extern const DLGRES EditBoxDialog;

// The leader runs on past the label's box, which cuts it at its right edge.
#define LEADER " . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . ."

#define LABEL_STYLE SS_LEFT
#define VALUE_STYLE (ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)
#define HEADING_STYLE SS_CENTER

// Left column: labels at x 10, edit boxes at x 136; right column: 183 and 309.
// A label is 8 units high on its row; its edit box, 36 by 11, stands 2 above.
#define VALUE_ROW(labelX, editX, y, id, text)                                               \
    {DLGCLASS_STATIC, text LEADER, -1, labelX, y, (editX) - (labelX) - 2, 8, LABEL_STYLE}, \
        {DLGCLASS_EDIT, "", id, editX, (y) - 2, 36, 11, VALUE_STYLE}
#define LEFT_ROW(y, id, text) VALUE_ROW(10, 136, y, id, text)
#define RIGHT_ROW(y, id, text) VALUE_ROW(183, 309, y, id, text)

static const DLGITEMRES EditBoxItems[] = {
    {DLGCLASS_STATIC, "Current File:", -1, 10, 9, 52, 8, SS_RIGHT},
    {DLGCLASS_STATIC, "", 100, 66, 9, 210, 8, SS_LEFT},
    {DLGCLASS_STATIC, "Run Title: ", -1, 10, 28, 40, 8, SS_LEFT},
    {DLGCLASS_EDIT, "", 2000, 52, 26, 224, 12, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},

    {DLGCLASS_STATIC, "SITE DESCRIPTION:", -1, 10, 47, 162, 8, HEADING_STYLE},
    LEFT_ROW(60, 2100, "X minimum point (m)"),
    LEFT_ROW(70, 2101, "X maximum point (m)"),
    LEFT_ROW(80, 2102, "X resolution (number of points)"),
    LEFT_ROW(90, 2103, "Y minimum point (m)"),
    LEFT_ROW(100, 2104, "Y maximum point (m)"),
    LEFT_ROW(110, 2105, "Y resolution (number of points)"),
    LEFT_ROW(120, 2106, "Width of facility (m)"),
    LEFT_ROW(130, 2107, "Area of facility (m\xB2)"),
    LEFT_ROW(140, 2108, "10-meter wind velocity (m/s)"),
    LEFT_ROW(150, 2109, "Water infiltration rate (m/d)"),

    {DLGCLASS_STATIC, "VADOSE ZONE CHARACTERISTICS:", -1, 10, 172, 162, 8, HEADING_STYLE},
    LEFT_ROW(185, 2110, "Vadose zone thickness (m)"),
    LEFT_ROW(195, 2111, "Contaminated zone thickness (m)"),
    LEFT_ROW(205, 2112, "1\xB0 degradation rate constant (1/d)"),

    {DLGCLASS_STATIC, "CONTAMINANT CHARACTERISTICS:", -1, 183, 47, 162, 8, HEADING_STYLE},
    RIGHT_ROW(60, 2113, "Loading rate (g/m\xB2-d)"),
    RIGHT_ROW(70, 2114, "Water bulk partition coefficient"),
    RIGHT_ROW(80, 2115, "Henry's Law constant (no dim)"),
    RIGHT_ROW(90, 2116, "Schmidt number"),
    {DLGCLASS_STATIC, " (Range 0.2 to 5.0; 1.0 typical)", -1, 183, 100, 162, 8, SS_LEFT},

    {DLGCLASS_STATIC, "AQUIFER CHARACTERISTICS:", -1, 183, 122, 162, 8, HEADING_STYLE},
    RIGHT_ROW(135, 2117, "Seepage velocity along X (m/d)"),
    RIGHT_ROW(145, 2118, "Dispersivity in X (m)"),
    RIGHT_ROW(155, 2119, "Dispersivity in Y (m)"),
    RIGHT_ROW(165, 2120, "Retardation factor"),
    RIGHT_ROW(175, 2121, "1\xB0 degradation rate constant (1/d)"),
    RIGHT_ROW(185, 2122, "Regional infiltration rate (m/d)"),
    RIGHT_ROW(195, 2123, "Saturated thickness (m)"),
    RIGHT_ROW(205, 2124, "Porosity"),

    {DLGCLASS_BUTTON, "OK", 1, 296, 6, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {DLGCLASS_BUTTON, "Cancel", 2, 296, 24, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

const DLGRES EditBoxDialog = {"EditBox", "Parameter File Editor for Kestrune", 10, 10, 355, 220,
                              WS_POPUP | WS_CAPTION | WS_SYSMENU, "Helv", 8, EditBoxItems,
                              sizeof EditBoxItems / sizeof EditBoxItems[0]};
