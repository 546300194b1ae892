// The file buffer that the parameter document and the result data loader
// share: the 18000-byte zero-filled block of one Open, Save or data load,
// the whole-file reader that fills it and the token scanner over its text.
#pragma once

#include "platform/platform.h"

constexpr int kFileBufferSize = 18000;

// The block of one Open, Save or data load, while locked; 0 between them.
extern char* FileBuffer;
// Allocates and locks FileBuffer for one operation: its block, or 0 after the
// message that memory for reading name ran out.
HGLOBAL LockFileBuffer(HWND hwndOwner, LPCSTR name);
// Unlocks and frees the block of LockFileBuffer; FileBuffer becomes 0.
void ReleaseFileBuffer(HGLOBAL block);

// Reads the named file (after the Open dialog on the name buffer when
// withDialog is set) into FileBuffer.  1 done, 0 failed (message shown), 2
// dialog cancelled; on 0 and 2 the name buffer holds its name from before.
int ReadParameterFile(HINSTANCE hInst, HWND hwndOwner, LPSTR name, BOOL withDialog);
// The name of the file the last ReadParameterFile was to read: the chosen one
// after its dialog, even when the name buffer was put back after a failure.
LPCSTR LastReadFileName();
// The length of an open file; its position is kept.
LONG FileLength(HFILE file);

// strtok-style scan of FileBuffer: a non-null text starts a new scan.  Copies
// at most destSize - 1 characters of the token; returns 1, or 0 after "End of
// file reached in " + name when no token is left.
int NextParamToken(LPSTR dest, int destSize, LPSTR text, LPCSTR delimiters, HWND hwndOwner,
                   LPCSTR name);
// The line of the scanned text, from 1, on which the last token stood.
int LastParamTokenLine();
