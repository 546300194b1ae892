// The string table: every text of the interface that other code refers to by
// number, made from the table of ids.
#include "platform/resource_types.h"
#include "shared/ids.h"

extern const STRINGRES StringTable[];
extern const int StringTableCount;

#define STRING_ENTRY(name, number, text) {name, text},
const STRINGRES StringTable[] = {STRING_IDS(STRING_ENTRY)};
#undef STRING_ENTRY
const int StringTableCount = sizeof StringTable / sizeof StringTable[0];
