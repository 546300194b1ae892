// The dialog "RangesBox" of Model > Uncertain Parameters: the ranges file's
// name, and a row for each of the 19 parameters a study may vary: a check
// box with the editor's label, the model's name of the parameter (as the
// ranges file names it), its low and high, its distribution and its mode.
#include "platform/resource_types.h"
#include "shared/ids.h"
#include "shared/param_names.h"

// Builds a dialog whose body is a table, one row for each parameter that can be varied, from a
// single row macro. RANGE_ROW turns a row number into six controls, taking the texts from
// ParamNames and the position from ROW_Y, and derives the ids of five of them by adding the row to
// the first id of each column. Code that fills or reads the dialog can so reach a control by
// column and row. The static_assert ties the hand-written rows to kRangedCount, and the template
// takes its height from the same row formula.
extern const DLGRES RangesBoxDialog;

// ES_AUTOHSCROLL lets a value run past the visible width of the box, here only 36 units.
#define VALUE_STYLE (ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)

// Rows 14 units apart from y 54; a drop-down list's height counts its list.
#define ROW_Y(r) (54 + 14 * (r))
// Row r shows parameter kFirstRanged + r, so the rows keep the order of ParamNames. For r = 2, y
// is 54 + 28 = 82 and the ids are 3112, 3132, 3152, 3172 and 3192; the name beside the label has
// -1 as it needs no id. The edit boxes start 1 unit and the list 2 units above the row's y, to
// line up with the text. The last comma is left to the place of use.
#define RANGE_ROW(r)                                                                                   \
    {DLGCLASS_BUTTON,                                                                                  \
     ParamNames[kFirstRanged + (r)].label,                                                             \
     IDC_FIRSTRANGECHECK + (r),                                                                        \
     8,                                                                                                \
     ROW_Y(r),                                                                                         \
     150,                                                                                              \
     10,                                                                                               \
     BS_AUTOCHECKBOX | WS_TABSTOP},                                                                    \
        {DLGCLASS_STATIC, ParamNames[kFirstRanged + (r)].name, -1, 162, ROW_Y(r) + 1, 28, 8, SS_LEFT}, \
        {DLGCLASS_EDIT, "", IDC_FIRSTRANGELOW + (r), 192, ROW_Y(r) - 1, 36, 11, VALUE_STYLE},          \
        {DLGCLASS_EDIT, "", IDC_FIRSTRANGEHIGH + (r), 232, ROW_Y(r) - 1, 36, 11, VALUE_STYLE},         \
        {DLGCLASS_COMBOBOX,                                                                            \
         "",                                                                                           \
         IDC_FIRSTRANGEDIST + (r),                                                                     \
         272,                                                                                          \
         ROW_Y(r) - 2,                                                                                 \
         60,                                                                                           \
         70,                                                                                           \
         CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},                                                  \
    {                                                                                                  \
        DLGCLASS_EDIT, "", IDC_FIRSTRANGEMODE + (r), 336, ROW_Y(r) - 1, 36, 11, VALUE_STYLE            \
    }

// The headings share the x of their columns (162, 192, 232, 272, 336), so a column must be moved
// both here and in RANGE_ROW. With 11 fixed items and 19 rows of 6, the list holds 11 + 114 = 125
// items.
static const DLGITEMRES RangesBoxItems[] = {
    {DLGCLASS_STATIC, "Ranges file:", -1, 8, 9, 48, 8, SS_RIGHT},
    {DLGCLASS_STATIC, "", IDC_RANGESFILE, 60, 9, 240, 8, SS_LEFT},
    {DLGCLASS_STATIC, "Tick each parameter a study may vary, between its low and its high value.", -1,
     8, 24, 292, 8, SS_LEFT},
    {DLGCLASS_BUTTON, "OK", IDOK, 322, 6, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {DLGCLASS_BUTTON, "Cancel", IDCANCEL, 322, 24, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},

    {DLGCLASS_STATIC, "Parameter", -1, 8, 42, 100, 8, SS_LEFT},
    {DLGCLASS_STATIC, "Name", -1, 162, 42, 28, 8, SS_LEFT},
    {DLGCLASS_STATIC, "Low", -1, 192, 42, 36, 8, SS_LEFT},
    {DLGCLASS_STATIC, "High", -1, 232, 42, 36, 8, SS_LEFT},
    {DLGCLASS_STATIC, "Distribution", -1, 272, 42, 60, 8, SS_LEFT},
    {DLGCLASS_STATIC, "Mode", -1, 336, 42, 36, 8, SS_LEFT},

    RANGE_ROW(0),
    RANGE_ROW(1),
    RANGE_ROW(2),
    RANGE_ROW(3),
    RANGE_ROW(4),
    RANGE_ROW(5),
    RANGE_ROW(6),
    RANGE_ROW(7),
    RANGE_ROW(8),
    RANGE_ROW(9),
    RANGE_ROW(10),
    RANGE_ROW(11),
    RANGE_ROW(12),
    RANGE_ROW(13),
    RANGE_ROW(14),
    RANGE_ROW(15),
    RANGE_ROW(16),
    RANGE_ROW(17),
    RANGE_ROW(18),
};
// Stops the build when the number of ranged parameters changes. The RANGE_ROW lines, the 19 here
// and the ROW_Y(19) below must then follow by hand. The id columns are 20 apart, so a 21st row
// would take the first id of the next column.
static_assert(kRangedCount == 19, "a row for every parameter a study may vary");

// The height is the place where a 20th row would begin plus a margin: 54 + 14 * 19 + 4 = 324. The
// last row, at y 306, has a check box that ends at 316.
const DLGRES RangesBoxDialog = {"RangesBox",
                                "Uncertain Parameters",
                                10,
                                10,
                                380,
                                ROW_Y(19) + 4,
                                WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                "Helv",
                                8,
                                RangesBoxItems,
                                sizeof RangesBoxItems / sizeof RangesBoxItems[0]};
