// The graph selection dialog "GraphBox".
#include "platform/resource_types.h"

extern const DLGRES GraphBoxDialog;

static const DLGITEMRES GraphBoxItems[] = {
    {DLGCLASS_STATIC, "Current file:", -1, 15, 15, 100, 8, SS_LEFT},
    {DLGCLASS_STATIC, "", 100, 15, 30, 100, 10, SS_LEFT},
    {DLGCLASS_STATIC, "Display graphs:", -1, 15, 50, 100, 8, SS_LEFT},
    {DLGCLASS_BUTTON, "", 1001, 15, 63, 12, 12, BS_AUTOCHECKBOX | WS_TABSTOP},
    {DLGCLASS_STATIC, "", 1000, 30, 65, 135, 8, SS_LEFT},
    {DLGCLASS_BUTTON, "", 1011, 15, 78, 12, 12, BS_AUTOCHECKBOX | WS_TABSTOP},
    {DLGCLASS_STATIC, "", 1010, 30, 80, 135, 8, SS_LEFT},
    {DLGCLASS_BUTTON, "", 1021, 15, 93, 12, 12, BS_AUTOCHECKBOX | WS_TABSTOP},
    {DLGCLASS_STATIC, "", 1020, 30, 95, 135, 8, SS_LEFT},
    {DLGCLASS_BUTTON, "OK", 1, 127, 10, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {DLGCLASS_BUTTON, "Cancel", 2, 127, 30, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

const DLGRES GraphBoxDialog = {"GraphBox", "Display Graphs", 48, 40, 180, 120,
                               WS_POPUP | WS_CAPTION | WS_SYSMENU, "Helv", 8, GraphBoxItems,
                               sizeof GraphBoxItems / sizeof GraphBoxItems[0]};
