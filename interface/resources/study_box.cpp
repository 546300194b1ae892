// The dialog "StudyBox" of Model > Uncertainty (and of Target Loading when
// no standard is kept): the settings file's name, the number of runs, the
// seed, the standard and the risk.
#include "platform/resource_types.h"
#include "shared/ids.h"

// Lays out four labelled entry fields, each with a hint on the values it takes, above the OK and
// Cancel buttons. The static control list feeds the template, which FindDialogResource returns for
// "StudyBox". The template only displays the limits; it does not enforce them.
extern const DLGRES StudyBoxDialog;

// A local copy of the macro in ranges_box.cpp; a change of look has to be made in both.
#define VALUE_STYLE (ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)

// The field rows are 16 units apart, with each edit box 2 units above its label so that the texts
// line up. The hints repeat the limits in MSG_RUNS_RANGE, MSG_SEED_RANGE and MSG_RISK_RANGE, so a
// changed limit must be changed there as well.
static const DLGITEMRES StudyBoxItems[] = {
    {DLGCLASS_STATIC, "Settings file:", -1, 8, 9, 52, 8, SS_RIGHT},
    {DLGCLASS_STATIC, "", IDC_STUDYFILE, 64, 9, 228, 8, SS_LEFT},

    {DLGCLASS_STATIC, "Number of runs:", -1, 8, 30, 64, 8, SS_LEFT},
    {DLGCLASS_EDIT, "", IDC_STUDYRUNS, 76, 28, 50, 11, VALUE_STYLE},
    {DLGCLASS_STATIC, "10 to 10,000,000", -1, 132, 30, 150, 8, SS_LEFT},
    {DLGCLASS_STATIC, "Seed:", -1, 8, 46, 64, 8, SS_LEFT},
    {DLGCLASS_EDIT, "", IDC_STUDYSEED, 76, 44, 50, 11, VALUE_STYLE},
    {DLGCLASS_STATIC, "a whole number, 0 to 4294967295", -1, 132, 46, 150, 8, SS_LEFT},
    {DLGCLASS_STATIC, "Standard (mg/L):", -1, 8, 62, 64, 8, SS_LEFT},
    {DLGCLASS_EDIT, "", IDC_STUDYSTANDARD, 76, 60, 50, 11, VALUE_STYLE},
    {DLGCLASS_STATIC, "the concentration not to exceed", -1, 132, 62, 150, 8, SS_LEFT},
    {DLGCLASS_STATIC, "Risk:", -1, 8, 78, 64, 8, SS_LEFT},
    {DLGCLASS_EDIT, "", IDC_STUDYRISK, 76, 76, 50, 11, VALUE_STYLE},
    {DLGCLASS_STATIC, "above 0 and below 1, such as 0.05; or empty", -1, 132, 78, 150, 8, SS_LEFT},

    {DLGCLASS_BUTTON, "OK", IDOK, 186, 98, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {DLGCLASS_BUTTON, "Cancel", IDCANCEL, 242, 98, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

// The buttons end at 98 + 14 = 112 of 120 units; a fifth field row at y 94 would run into them.
const DLGRES StudyBoxDialog = {"StudyBox",
                               "Uncertainty",
                               30,
                               30,
                               300,
                               120,
                               WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               "Helv",
                               8,
                               StudyBoxItems,
                               sizeof StudyBoxItems / sizeof StudyBoxItems[0]};
