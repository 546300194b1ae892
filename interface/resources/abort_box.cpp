// The modeless dialog "AbortBox" shown while a graph prints.
#include "platform/resource_types.h"

// Describes a small captioned pop-up with one line of text and a Cancel button, as constant data
// that refers to its item table.
extern const DLGRES AbortBoxDialog;

// Both items are centred in the 154 units of width: the button's middle is 57 + 40 / 2 = 77.
static const DLGITEMRES AbortBoxItems[] = {
    {DLGCLASS_STATIC, "Sending graph to print manager.", -1, 0, 10, 154, 8, SS_CENTER},
    {DLGCLASS_BUTTON, "Cancel", IDCANCEL, 57, 26, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};

const DLGRES AbortBoxDialog = {"AbortBox",
                               "Print Graph",
                               40,
                               40,
                               154,
                               50,
                               WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
                               "Helv",
                               8,
                               AbortBoxItems,
                               sizeof AbortBoxItems / sizeof AbortBoxItems[0]};
