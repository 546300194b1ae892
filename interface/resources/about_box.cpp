// The About boxes: "AboutBox" for the interface, "ModelBox" for the model.
#include "platform/resource_types.h"

extern const DLGRES AboutBoxDialog;
extern const DLGRES ModelBoxDialog;

static const DLGITEMRES AboutBoxItems[] = {
    {DLGCLASS_STATIC, "QVicon", -1, 10, 10, 20, 26, SS_ICON},
    {DLGCLASS_STATIC, "QuorVale 2 Modeling Interface", -1, 40, 10, 100, 8, SS_CENTER},
    {DLGCLASS_STATIC, "Version 2.11", -1, 40, 22, 100, 8, SS_CENTER},
    {DLGCLASS_STATIC, "29 February 1996", -1, 40, 34, 100, 8, SS_CENTER},
    {DLGCLASS_STATIC, "Free software: use, copy and change it at will.", -1, 10, 50, 140, 8,
     SS_CENTER},
    {DLGCLASS_BUTTON, "OK", 1, 40, 90, 80, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};

const DLGRES AboutBoxDialog = {"AboutBox", "About QuorVale", 50, 30, 160, 120,
                               WS_POPUP | WS_CAPTION | WS_SYSMENU, "Helv", 8, AboutBoxItems,
                               sizeof AboutBoxItems / sizeof AboutBoxItems[0]};

// Placeholder until the model's About box is laid out.
static const DLGITEMRES ModelBoxItems[] = {
    {DLGCLASS_BUTTON, "OK", 1, 80, 100, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};

const DLGRES ModelBoxDialog = {"ModelBox", "About the Model", 41, 38, 200, 175,
                               WS_POPUP | WS_CAPTION | WS_SYSMENU, "Helv", 8, ModelBoxItems,
                               sizeof ModelBoxItems / sizeof ModelBoxItems[0]};
