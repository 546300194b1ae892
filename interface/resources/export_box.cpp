// The Export Graph options dialog "ExportBox": the figure's name, its style
// and the report style's two options.
#include "platform/resource_types.h"
#include "shared/ids.h"

// Describes a dialog as constant data: a static list of controls, then a template that points to
// the list and adds place, size, caption and font. FindDialogResource hands the template out under
// the name "ExportBox". The extern declaration must stay, because a const object at namespace
// scope is otherwise private to its file and resource_index.cpp could not link to it.
extern const DLGRES ExportBoxDialog;

// The aspect and log boxes stand 12 units in from the report style box (x 22 against 10) because
// they apply to that style. Labels that need no id of their own have -1.
static const DLGITEMRES ExportBoxItems[] = {
    {DLGCLASS_STATIC, "Figure:", -1, 10, 8, 150, 8, SS_LEFT},
    {DLGCLASS_STATIC, "", IDC_EXPORTFILE, 10, 18, 150, 16, SS_LEFT},
    {DLGCLASS_BUTTON, "&Report style", IDC_EXPORTREPORT, 10, 40, 150, 12, BS_AUTOCHECKBOX | WS_TABSTOP},
    {DLGCLASS_STATIC, "Type in points, round ticks, values in mg/L. Clear it for the classic style.",
     -1, 22, 53, 140, 16, SS_LEFT},
    {DLGCLASS_BUTTON, "&Equal aspect (contours)", IDC_EXPORTASPECT, 22, 72, 140, 12,
     BS_AUTOCHECKBOX | WS_TABSTOP},
    {DLGCLASS_BUTTON, "&Log scale (transects)", IDC_EXPORTLOG, 22, 86, 140, 12,
     BS_AUTOCHECKBOX | WS_TABSTOP},
    {DLGCLASS_BUTTON, "OK", IDOK, 170, 8, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {DLGCLASS_BUTTON, "Cancel", IDCANCEL, 170, 28, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

// The item count follows the list by itself, but the height does not: the last check box ends at
// 86 + 12 = 98 of 108 units, so another row needs a taller dialog.
const DLGRES ExportBoxDialog = {"ExportBox",
                                "Export Graph",
                                48,
                                40,
                                220,
                                108,
                                WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                "Helv",
                                8,
                                ExportBoxItems,
                                sizeof ExportBoxItems / sizeof ExportBoxItems[0]};
