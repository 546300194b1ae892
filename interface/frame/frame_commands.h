// The frame's command steps, shared by its window procedure and the launch.
#pragma once

#include "platform/platform.h"

// Document commands: New and Open return 0 when the save question was
// cancelled (the command then ends in the frame's default processing);
// Save and Save As return 1 when the document was written.
int CommandNew(HWND hwnd);
int CommandOpen(HWND hwnd);
int CommandSave(HWND hwnd);
int CommandSaveAs(HWND hwnd);
void CommandCheckFileTimes();
// Opens the named parameter file as Open does after its dialog, the file's
// folder then current; 1 when the document is now that file's.
int OpenNamedDocument(HWND hwnd, LPCSTR path);

// Graph and window commands.
HWND ActiveGraphWindow();
void CommandGraphResults(HWND hwnd);
void CommandCopyGraph(HWND hwnd);
void CommandPrintGraph(HWND hwnd);
void CommandCloseGraph();
void CommandExportGraph(HWND hwnd);
void CommandShowLegend();
void CommandShowWells();
void CommandReportStyle();
void CommandLogScale();
// Repaints the graph windows that are not minimised: those of the kinds k
// whose bits (1 << k) `kinds` holds, every one for 0.
void RepaintGraphWindows(int kinds = 0);
