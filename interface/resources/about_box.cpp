// The About boxes: "AboutBox" for the interface, "ModelBox" for the model.
#include "platform/resource_types.h"

// Holds two dialog templates as constant data, each pairing a title, place, size, style and font
// with a table of its items. Nothing runs here; code that shows a dialog reads the template and
// walks the items by the stored count. The extern declarations matter because a const object at
// namespace scope is otherwise local to its file in C++.
extern const DLGRES AboutBoxDialog;
extern const DLGRES ModelBoxDialog;

// The first item's text is not shown as words: with SS_ICON it names the icon. Texts have the id
// -1, as no code needs to address them singly; only the button has an id to answer with.
static const DLGITEMRES AboutBoxItems[] = {
    {DLGCLASS_STATIC, "QVicon", -1, 10, 10, 20, 26, SS_ICON},
    {DLGCLASS_STATIC, "QuorVale 2 Modeling Interface", -1, 40, 10, 100, 8, SS_CENTER},
    {DLGCLASS_STATIC, "Version 2.11", -1, 40, 22, 100, 8, SS_CENTER},
    {DLGCLASS_STATIC, "29 February 1996", -1, 40, 34, 100, 8, SS_CENTER},
    {DLGCLASS_STATIC, "Released under the MIT licence.", -1, 10, 50, 140, 8, SS_CENTER},
    {DLGCLASS_BUTTON, "OK", IDOK, 40, 90, 80, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};

// The item count is computed from the table, so a line added there needs no change here. The style
// has no WS_VISIBLE, so the template itself does not ask to be shown.
const DLGRES AboutBoxDialog = {"AboutBox",
                               "About QuorVale",
                               50,
                               30,
                               160,
                               120,
                               WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               "Helv",
                               8,
                               AboutBoxItems,
                               sizeof AboutBoxItems / sizeof AboutBoxItems[0]};

// The model's title, who developed and coded it, where, and where it is described.
static const DLGITEMRES ModelBoxItems[] = {
    {DLGCLASS_STATIC, "Steady State Gaussian Plume", -1, 0, 10, 200, 8, SS_CENTER},
    {DLGCLASS_STATIC, "Exposure Assessment Model", -1, 0, 20, 200, 8, SS_CENTER},

    {DLGCLASS_STATIC, "developed by", -1, 0, 40, 100, 8, SS_CENTER},
    {DLGCLASS_STATIC, "P. Alder", -1, 0, 48, 100, 8, SS_CENTER},
    {DLGCLASS_STATIC, "and M. Birch", -1, 0, 56, 100, 8, SS_CENTER},
    {DLGCLASS_STATIC, "KESTRUNE.CPP", -1, 100, 40, 100, 8, SS_CENTER},
    {DLGCLASS_STATIC, "coded by", -1, 100, 48, 100, 8, SS_CENTER},
    {DLGCLASS_STATIC, "T. Rowan", -1, 100, 56, 100, 8, SS_CENTER},

    {DLGCLASS_STATIC, "Groundwater Assessment Laboratory", -1, 0, 75, 200, 8, SS_CENTER},
    {DLGCLASS_STATIC, "Department of Environmental Modeling", -1, 0, 85, 200, 8, SS_CENTER},

    {DLGCLASS_BUTTON, "OK", IDOK, 80, 100, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},

    {DLGCLASS_STATIC, "Alder, P. and M. Birch. 1994.", -1, 0, 125, 200, 8, SS_CENTER},
    {DLGCLASS_STATIC, "A Steady-State Gaussian Plume Model", -1, 0, 133, 200, 8, SS_CENTER},
    {DLGCLASS_STATIC, "for Exposure Assessment of Leachate", -1, 0, 141, 200, 8, SS_CENTER},
    {DLGCLASS_STATIC, "from Contaminated Land.", -1, 0, 149, 200, 8, SS_CENTER},
    {DLGCLASS_STATIC, "Technical Report GAL-94-07.", -1, 0, 157, 200, 8, SS_CENTER},
};

// The width of 200 fits the items' two columns of 100, at x 0 and 100. The last text ends at 157 +
// 8 = 165, inside the height of 175.
const DLGRES ModelBoxDialog = {"ModelBox",
                               "About the Model",
                               41,
                               38,
                               200,
                               175,
                               WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               "Helv",
                               8,
                               ModelBoxItems,
                               sizeof ModelBoxItems / sizeof ModelBoxItems[0]};
