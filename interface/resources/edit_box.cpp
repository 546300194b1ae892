// The parameter editor's dialog "EditBox".
#include "platform/resource_types.h"

extern const DLGRES EditBoxDialog;

// Placeholder until the editor is laid out.
static const DLGITEMRES EditBoxItems[] = {
    {DLGCLASS_BUTTON, "OK", 1, 10, 10, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {DLGCLASS_BUTTON, "Cancel", 2, 60, 10, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

const DLGRES EditBoxDialog = {"EditBox", "Parameter File Editor for Kestrune", 10, 10, 355, 220,
                              WS_POPUP | WS_CAPTION | WS_SYSMENU, "Helv", 8, EditBoxItems,
                              sizeof EditBoxItems / sizeof EditBoxItems[0]};
