// The string table: every text of the interface that other code refers to by
// number, made from the table of ids.
#include "platform/resource_types.h"
#include "shared/ids.h"

extern const STRINGRES StringTable[];
extern const int StringTableCount;

#define STRING_ENTRY(name, number, text) {name, text},
const STRINGRES StringTable[] = {STRING_IDS(STRING_ENTRY) STUDY_STRING_IDS(STRING_ENTRY)
                                     STUDY_GRAPH_STRING_IDS(STRING_ENTRY)};
#undef STRING_ENTRY
const int StringTableCount = sizeof StringTable / sizeof StringTable[0];

// Two strings under one number would leave one of them unreachable.
#define STRING_NUMBER(name, number, text) number,
constexpr int kStringNumbers[] = {STRING_IDS(STRING_NUMBER) STUDY_STRING_IDS(STRING_NUMBER)
                                      STUDY_GRAPH_STRING_IDS(STRING_NUMBER)};
#undef STRING_NUMBER
constexpr bool StringNumbersAreDistinct()
{
    constexpr int count = sizeof kStringNumbers / sizeof kStringNumbers[0];
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j)
            if (kStringNumbers[i] == kStringNumbers[j]) return false;
    return true;
}
static_assert(StringNumbersAreDistinct(), "two strings share a number");
