// The frame's routines: start-up, the frame window and its commands, model
// launch, help and the About boxes.
#pragma once

#include <cstddef>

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
// What a run asks before it starts: the save question when the document has
// changes (as QuerySaveChanges; changes not saved stay marked), then the
// parameter file, which must be there (else message 447).  1 when the run
// may start.
int ReadyToRun(HWND hwndFrame);
// Appends one argument to a command line so that WinExec gives it back whole:
// a name holding a blank, a tab or a double quote (or an empty one) is quoted,
// a quote in it is written \", and the backslashes before a quote or before
// the closing quote are doubled.  Returns 0, with the line as it was, when the
// argument does not fit.
int AppendArgument(char* line, size_t size, const char* argument);
void ShowHelp(HWND hwndFrame, int commandId);
// View Report: the run's text report in the help viewer, read-only.
void ShowReport(HWND hwndFrame);
// A text file beside the document in the help viewer, read-only.
void ViewTextFile(HWND hwndFrame, LPCSTR name);

// The site studies of the Model menu (study_commands.cpp): Uncertain
// Parameters, Fit to Wells, Sensitivity, Uncertainty and Target Loading;
// the end of a study, watched on the frame's timer; and the items' states.
void StudyCommand(HWND hwndFrame, int commandId);
void StudyTimer(HWND hwndFrame, WPARAM timerId);
void UpdateStudyMenuState();
// The frame goes: a study that runs is no longer watched.
void EndStudyWatch();
void ShowModelChoice(HWND hwndFrame, int commandId);
void ShowAboutBox(HWND hwndFrame, int commandId);
BOOL ABOUTDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
