// The parameter document: its text, the shared file buffer and the file steps
// that the result data loader uses too.
#pragma once

#include "platform/platform.h"

constexpr int kParamCount = 25;
constexpr int kFileBufferSize = 18000;

extern char ParamTitle[60];
extern char ParamText[kParamCount][8];

// The 18000-byte zero-filled block of one Open, Save or data load, while locked.
extern char* FileBuffer;
// Allocates and locks FileBuffer for one operation: its block, or 0 after the
// message that memory for reading name ran out.
HGLOBAL LockFileBuffer(HWND hwndOwner, LPCSTR name);
// Unlocks and frees the block of LockFileBuffer; FileBuffer becomes 0.
void ReleaseFileBuffer(HGLOBAL block);

void NewDocument();
int OpenDocument(HINSTANCE hInst, HWND hwndOwner, LPSTR name, BOOL withDialog);
int SaveDocument(HINSTANCE hInst, HWND hwndOwner, LPSTR name, BOOL withDialog);
// 1 when the last SaveDocument wrote nothing because its dialog was cancelled,
// 0 when it wrote the file or failed with a message.
int LastSaveCancelled();
// 1 done, 0 failed (message shown), 2 dialog cancelled.
int ReadParameterFile(HINSTANCE hInst, HWND hwndOwner, LPSTR name, BOOL withDialog);
int WriteParameterFile(HINSTANCE hInst, HWND hwndOwner, LPSTR name, BOOL withDialog);
// The name of the file the last ReadParameterFile was to read: the chosen one
// after its dialog, even when the name buffer was put back after a failure.
LPCSTR LastReadFileName();
int BuildFileFilter(HINSTANCE hInst, HWND hwndOwner);
LONG FileLength(HFILE file);
// strtok-style scan of FileBuffer: a non-null text starts a new scan.  Copies
// at most destSize - 1 characters of the token; returns 1, or 0 after "End of
// file reached in " + name when no token is left.
// The line of the scanned text, from 1, on which the last token stood.
int LastParamTokenLine();
int NextParamToken(LPSTR dest, int destSize, LPSTR text, LPCSTR delimiters, HWND hwndOwner,
                   LPCSTR name);

int EditParameters(HINSTANCE hInst, HWND hwndOwner);
BOOL EDITDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

int ResultsAreCurrent(HWND hwndOwner, LPCSTR parFile, LPCSTR datFile);
