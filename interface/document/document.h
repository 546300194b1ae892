// The parameter document: its text, New, Open and Save with the file step
// that writes it, the editor and the file time check.  Open and Save read
// and write through the shared file buffer (shared/file_buffer.h).
#pragma once

#include "platform/platform.h"

constexpr int kParamCount = 25;

extern char ParamTitle[60];
extern char ParamText[kParamCount][8];

void NewDocument();
int OpenDocument(HINSTANCE hInst, HWND hwndOwner, LPSTR name, BOOL withDialog);
int SaveDocument(HINSTANCE hInst, HWND hwndOwner, LPSTR name, BOOL withDialog);
// 1 when the last SaveDocument wrote nothing because its dialog was cancelled,
// 0 when it wrote the file or failed with a message.
int LastSaveCancelled();
// Writes the text in FileBuffer to the named file (after the Save As dialog
// on the name buffer when withDialog is set).  1 done, 0 failed (message
// shown), 2 dialog cancelled; on 0 and 2 the name buffer holds its name from
// before.
int WriteParameterFile(HINSTANCE hInst, HWND hwndOwner, LPSTR name, BOOL withDialog);

int EditParameters(HINSTANCE hInst, HWND hwndOwner);
BOOL EDITDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

int ResultsAreCurrent(HWND hwndOwner, LPCSTR parFile, LPCSTR datFile);
