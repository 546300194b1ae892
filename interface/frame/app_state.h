// The interface's single records: the strings loaded at start-up and the
// application state, with the frame's helpers that other subsystems call.
#pragma once

#include "platform/platform.h"

// Strings loaded once at start-up (capacities count the terminator).
struct APPSTRINGS {
    char szAppName[10];       // 201 "QuorVale"
    char szCaption[60];       // 202, later the composed caption
    char szUntitled[11];      // 203 "(untitled)"
    char szPrintTitle[40];    // 205 print job name
    char szAppHelp[64];       // 206 "WRITE.EXE QVHELP.WRI"
    char szModelHelp[64];     // 207 "WRITE.EXE KESTHELP.WRI"
    char szParExt[128];       // 209 ".PAR"
    char szTxtExt[128];       // 210 ".TXT"
    char szDatExt[128];       // 211 ".DAT"
    char szWellsExt[32];      // 217 ".wells.csv"
    char szReceptorsExt[32];  // 218 ".receptors.csv"
    char szModelExe[128];     // 212 "KESTRUNE.EXE"
    char szRealChars[32];     // 213 characters allowed in a decimal field
};
extern APPSTRINGS AppStrings;

// Per-graph texts: GraphText[g][k] is string 301 + 7g + k.
enum { GT_CLASS = 0, GT_TITLE = 1, GT_XLABEL = 2, GT_YLABEL = 3, GT_SUFFIX = 4 };
extern char GraphText[3][5][33];

// The application state (flags hold 0 or 1).
struct APPSTATE {
    HINSTANCE hInst;
    HMENU hMenu;
    HMENU hWindowMenu;
    HACCEL hAccel;
    HWND hwndFrame;
    HWND hwndClient;
    int16_t bModified;
    int16_t bHaveParams;
    int16_t bLowMemory;
    int16_t bPrinting;
    int16_t bCheckFileTimes;
    int16_t graphChosen[3];
    int16_t bGraphData;
    int16_t bShowLegend;  // the graphs name their curves (Show Legend)
    int16_t bShowWells;   // the graphs show their wells (Show Wells)
    char szBaseName[128];
    char szParFile[512];
    char szDatFile[512];
    char szTxtFile[512];
    char szWellsFile[512];      // the user's wells file, read by the model
    char szReceptorsFile[512];  // the model's receptors file, read by the graphs
    char szModelPath[512];
    char szMessage[128];
};
extern APPSTATE AppState;

// Command ids of the frame's menu and accelerators.
enum {
    IDM_NEW = 111, IDM_OPEN = 112, IDM_SAVE = 113, IDM_SAVEAS = 114, IDM_CHECKTIMES = 115,
    IDM_EXIT = 116,
    IDM_EDIT = 121,
    IDM_RUN = 131, IDM_MODEL_KESTRUNE = 132, IDM_MODEL_YOURS = 133, IDM_REPORT = 134,
    IDM_GRAPH = 141, IDM_COPY = 142, IDM_PRINT = 143, IDM_CLOSEGRAPH = 144,
    IDM_FONT_AXIS = 145, IDM_FONT_SPARE = 146, IDM_FONT_TITLE = 147, IDM_FONT_DEFAULT = 148,
    IDM_EXPORT = 149, IDM_LEGEND = 140,
    // The Graph group's ten ids are taken; Show Wells has a group of its own.
    IDM_WELLS = 170,
    IDM_CASCADE = 151, IDM_TILE = 152, IDM_ARRANGE = 153, IDM_CLOSEALL = 155,
    IDM_HELP_APP = 191, IDM_HELP_MODEL = 192, IDM_ABOUT_MODEL = 197, IDM_ABOUT_APP = 198,
};

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
int InitApplication(HINSTANCE hPrevInstance);
// The two halves of WinMain after InitApplication: the menu, the accelerators
// and the frame shown (0 when the frame cannot be made), and the message loop
// that runs until the quit message and returns its code.
HWND CreateFrame(int nCmdShow);
int RunMessageLoop(HWND hwndFrame);
void ShowMessage(HWND hwndOwner, UINT id, LPCSTR suffix);
// ShowMessage for a string that holds "%d": the number stands in its place.
void ShowNumberedMessage(HWND hwndOwner, UINT id, int number, LPCSTR suffix);

LRESULT QUORVALEWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
int QuerySaveChanges(HWND hwnd);
void UpdateCaption(HWND hwnd);
void SetDocumentNames(LPSTR path);
int CheckMemory(HWND hwndOwner);
BOOL CLOSEENUMPROC(HWND hwnd, LPARAM lParam);
BOOL PAINTENUMPROC(HWND hwnd, LPARAM lParam);

// Model launch, help and the About boxes.
int CheckComponents(HWND hwndOwner);
void RunModel(HWND hwndFrame);
void ShowHelp(HWND hwndFrame, int commandId);
// View Report: the run's text report in the help viewer, read-only.
void ShowReport(HWND hwndFrame);
void ShowModelChoice(HWND hwndFrame, int commandId);
void ShowAboutBox(HWND hwndFrame, int commandId);
BOOL ABOUTDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
