// What the file dialogs of the interface share: the filter list made from a
// string of the table.
#pragma once

#include "platform/platform.h"

// Loads string id into filter (size bytes, zero-filled first) and turns every
// occurrence of its last character, the separator, into a zero byte: pairs of
// zero-terminated description and pattern, then the empty entry that ends
// the list.  Returns 1, or 0 when the string cannot be loaded.
int BuildFilterList(HINSTANCE hInst, UINT id, LPSTR filter, int size);
