// The routines every subsystem calls to report to the user: the message box
// of a string-table message, and the memory check before new windows.
#pragma once

#include <cstddef>

#include "platform/platform.h"

// Shows string id (an IDS_ or MSG_ name of shared/ids.h) with the optional
// suffix appended, in a box captioned with the program's name.
void ShowMessage(HWND hwndOwner, UINT id, LPCSTR suffix);
// ShowMessage for a string that holds "%d": the number stands in its place.
void ShowNumberedMessage(HWND hwndOwner, UINT id, int number, LPCSTR suffix);
// Shows string id with each "%s" in it replaced by the next of the `count`
// texts given, in order (a null text as nothing).  The text is composed in a
// buffer of its own, kFilledMessageSize bytes, so that two whole file names fit.
constexpr int kFilledMessageSize = 1280;
void ShowFilledMessage(HWND hwndOwner, UINT id, const LPCSTR* texts, int count);
// The text ShowFilledMessage shows, composed into the caller's buffer (cut
// to its size), for a box of another kind.
void FillMessage(UINT id, const LPCSTR* texts, int count, LPSTR text, size_t size);
// The note " at line N" (IDS_AT_LINE) of a file's line, "" for a line of 0.
void LineNote(int line, LPSTR note, size_t size);
// 1 when enough memory is free; else 0 after MSG_LOW_MEMORY.  Sets bLowMemory.
int CheckMemory(HWND hwndOwner);
