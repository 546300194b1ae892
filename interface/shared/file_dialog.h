// The file dialogs of the interface: the filter list made from a string of
// the table, and the Open and Save As dialogs of the parameter file steps.
#pragma once

#include "platform/platform.h"

// The name buffers of the file steps and their dialogs.
constexpr int kFileNameSize = 512;

// Loads string id into filter (size bytes, zero-filled first) and turns every
// occurrence of its last character, the separator, into a zero byte: pairs of
// zero-terminated description and pattern, then the empty entry that ends
// the list.  Returns 1, or 0 when the string cannot be loaded.
int BuildFilterList(HINSTANCE hInst, UINT id, LPSTR filter, int size);
// The filter list of the parameter file dialogs; 1, or 0 after the message of
// the filter string's id when that string cannot be loaded.
int BuildFileFilter(HINSTANCE hInst, HWND hwndOwner);
// Runs the Open (save 0) or Save As (save 1) dialog on the name buffer of
// kFileNameSize bytes.  Returns 1 with the chosen full path in the buffer, 2
// for a cancel, 0 after a failure; on 0 and 2 the buffer holds nameBefore.
int RunFileDialog(HINSTANCE hInst, HWND hwndOwner, LPSTR name, BOOL save, LPCSTR nameBefore);
// After a failed file step the name goes back to nameBefore when a dialog ran.
void RestoreFileName(LPSTR name, BOOL withDialog, LPCSTR nameBefore);
