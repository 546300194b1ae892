// The dialog "WellBox" that chooses the well of a sensitivity study's
// tornado: the study's wells in a drop-down list.
#include "platform/resource_types.h"
#include "shared/ids.h"

// Describes a small dialog with one drop-down list and two buttons, found by FindDialogResource as
// "WellBox". The list has no entries here; they have to be added through IDC_WELLLIST once the
// dialog exists.
extern const DLGRES WellBoxDialog;

// The list's height of 120 counts its dropped part, which is why it can exceed the dialog's 50.
static const DLGITEMRES WellBoxItems[] = {
    {DLGCLASS_STATIC, "Show the sensitivity at the well:", -1, 10, 8, 150, 8, SS_LEFT},
    {DLGCLASS_COMBOBOX, "", IDC_WELLLIST, 10, 20, 150, 120, CBS_DROPDOWNLIST | WS_TABSTOP},
    {DLGCLASS_BUTTON, "OK", IDOK, 170, 8, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {DLGCLASS_BUTTON, "Cancel", IDCANCEL, 170, 28, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

// The height of 50 needs to hold only the closed list and the buttons, the lower of which ends at
// 28 + 14 = 42.
const DLGRES WellBoxDialog = {"WellBox",
                              "Sensitivity",
                              48,
                              40,
                              220,
                              50,
                              WS_POPUP | WS_CAPTION | WS_SYSMENU,
                              "Helv",
                              8,
                              WellBoxItems,
                              sizeof WellBoxItems / sizeof WellBoxItems[0]};
