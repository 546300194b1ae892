// The graph selection dialog "GraphBox".
#include "platform/resource_types.h"
#include "shared/ids.h"

// Lays out a dialog with a check box and a separate label for each of three graphs, under the
// current file's name. The template at the end refers to the private control list, and
// FindDialogResource finds it by name. The file name and the graph labels are empty here, so their
// controls have ids through which text can be set.
extern const DLGRES GraphBoxDialog;

// Graph g has its box at y 63 + 15 * g and its label 2 units lower; the ids follow the same
// pattern, 1001 + 10 * g and 1000 + 10 * g.
static const DLGITEMRES GraphBoxItems[] = {
    {DLGCLASS_STATIC, "Current file:", -1, 15, 15, 100, 8, SS_LEFT},
    {DLGCLASS_STATIC, "", IDC_CURRENTFILE, 15, 30, 100, 10, SS_LEFT},
    {DLGCLASS_STATIC, "Display graphs:", -1, 15, 50, 100, 8, SS_LEFT},
    {DLGCLASS_BUTTON, "", IDC_GRAPHBOX0, 15, 63, 12, 12, BS_AUTOCHECKBOX | WS_TABSTOP},
    {DLGCLASS_STATIC, "", IDC_GRAPHLABEL0, 30, 65, 135, 8, SS_LEFT},
    {DLGCLASS_BUTTON, "", IDC_GRAPHBOX1, 15, 78, 12, 12, BS_AUTOCHECKBOX | WS_TABSTOP},
    {DLGCLASS_STATIC, "", IDC_GRAPHLABEL1, 30, 80, 135, 8, SS_LEFT},
    {DLGCLASS_BUTTON, "", IDC_GRAPHBOX2, 15, 93, 12, 12, BS_AUTOCHECKBOX | WS_TABSTOP},
    {DLGCLASS_STATIC, "", IDC_GRAPHLABEL2, 30, 95, 135, 8, SS_LEFT},
    {DLGCLASS_BUTTON, "OK", IDOK, 127, 10, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {DLGCLASS_BUTTON, "Cancel", IDCANCEL, 127, 30, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

// The last row ends at 93 + 12 = 105 of 120 units. A fourth row would start at 108 and end on the
// lower edge, so it needs more height.
const DLGRES GraphBoxDialog = {"GraphBox",
                               "Display Graphs",
                               48,
                               40,
                               180,
                               120,
                               WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               "Helv",
                               8,
                               GraphBoxItems,
                               sizeof GraphBoxItems / sizeof GraphBoxItems[0]};
