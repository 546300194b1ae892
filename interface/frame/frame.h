// The frame's routines: start-up, the frame window and its commands, model
// launch, help and the About boxes.
#pragma once

#include "platform/platform.h"
#include "shared/app_state.h"
#include "shared/ids.h"
#include "shared/messages.h"

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
int InitApplication(HINSTANCE hPrevInstance);
// The steps of WinMain after InitApplication: the menu, the accelerators and
// the frame shown (0 when the frame cannot be made); the parameter file the
// command line names opened (nothing for an empty one); and the message loop
// that runs until the quit message and returns its code.
HWND CreateFrame(int nCmdShow);
void OpenStartDocument(HWND hwndFrame, LPCSTR lpCmdLine);
int RunMessageLoop(HWND hwndFrame);
// The --export form, given the arguments after --export, once the strings
// are loaded: 0 when the figure was written, 1 after its messages.
int ExportFromCommandLine(int argc, char** argv);

LRESULT QUORVALEWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
int QuerySaveChanges(HWND hwnd);
void UpdateCaption(HWND hwnd);
void SetDocumentNames(LPSTR path);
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
