// The token scanner over the text in FileBuffer, in the manner of strtok,
// with the line of each token for the messages that name it.
#include <cstring>

#include "shared/file_buffer.h"
#include "shared/ids.h"
#include "shared/messages.h"
#include "shared/text_fit.h"

// The scan position of NextParamToken, kept between calls as strtok keeps it,
// with the line it lies on and the line of the last token.
static char* scanNext = nullptr;
static int scanLine = 1;
static int tokenLine = 0;

int LastParamTokenLine() { return tokenLine; }

int NextParamToken(LPSTR dest, int destSize, LPSTR text, LPCSTR delimiters, HWND hwndOwner, LPCSTR name)
{
    if (text) {
        scanNext = text;
        scanLine = 1;
    }
    char* start = scanNext ? scanNext + std::strspn(scanNext, delimiters) : nullptr;
    for (char* skipped = scanNext; skipped && skipped < start; ++skipped)
        if (*skipped == '\n') ++scanLine;
    if (!start || !*start) {
        scanNext = nullptr;
        if (destSize > 0) dest[0] = '\0';
        ShowMessage(hwndOwner, MSG_END_OF_FILE, name);
        return 0;
    }
    tokenLine = scanLine;
    char* end = start + std::strcspn(start, delimiters);
    if (*end) {
        if (*end == '\n') ++scanLine;
        *end = '\0';
        scanNext = end + 1;
    } else {
        scanNext = end;
    }
    CopyText(dest, destSize > 0 ? (size_t)destSize : 0, start);
    return 1;
}
