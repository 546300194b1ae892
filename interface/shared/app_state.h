// The interface's single records: the strings loaded at start-up, the
// per-graph texts and the application state.  Every subsystem reads them;
// the frame fills them.
#pragma once

#include "platform/platform.h"

// Strings loaded once at start-up (capacities count the terminator).
struct APPSTRINGS {
    char szAppName[10];       // IDS_APPNAME
    char szCaption[60];       // IDS_CAPTION, later the composed caption
    char szUntitled[11];      // IDS_UNTITLED
    char szPrintTitle[40];    // IDS_PRINTTITLE, the print job's name
    char szAppHelp[64];       // IDS_APPHELP
    char szModelHelp[64];     // IDS_MODELHELP
    char szParExt[128];       // IDS_PAREXT
    char szTxtExt[128];       // IDS_TXTEXT
    char szDatExt[128];       // IDS_DATEXT
    char szWellsExt[32];      // IDS_WELLSEXT
    char szReceptorsExt[32];  // IDS_RECEPTORSEXT
    char szModelExe[128];     // IDS_MODELEXE
    char szRealChars[32];     // IDS_REALCHARS, characters allowed in a decimal field
};
extern APPSTRINGS AppStrings;

// Per-graph texts: GraphText[g][k] is string IDS_GRAPHg_CLASS + k.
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
    int16_t bShowLegend;   // the graphs name their curves (Show Legend)
    int16_t bShowWells;    // the graphs show their wells (Show Wells)
    int16_t bReportStyle;  // the graph windows draw the report style (Report Style)
    int16_t bLogScale;     // ... with the transects' concentrations on log10 (Log Scale)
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
