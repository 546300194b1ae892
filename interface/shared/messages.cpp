// The message routine through which every error and warning of the interface
// is shown, and the memory check made before graph windows are created.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "shared/app_state.h"
#include "shared/ids.h"
#include "shared/messages.h"
#include "shared/text_fit.h"

// Loads texts from the string table, completes them and shows them in message boxes. ShowMessage
// and ShowNumberedMessage compose in the shared AppState.szMessage, so each call overwrites the
// text before it. FillMessage writes to its caller's buffer instead; ShowFilledMessage and
// LineNote build on it. CheckMemory reports through ShowMessage and leaves its result in
// AppState.bLowMemory.
void ShowMessage(HWND hwndOwner, UINT id, LPCSTR suffix)
{
    if (!LoadString(AppState.hInst, id, AppState.szMessage, sizeof AppState.szMessage))
        AppState.szMessage[0] = '\0';
    AppendText(AppState.szMessage, sizeof AppState.szMessage, suffix);
    MessageBox(hwndOwner, AppState.szMessage, AppStrings.szAppName, MB_OK | MB_ICONEXCLAMATION);
}

void ShowNumberedMessage(HWND hwndOwner, UINT id, int number, LPCSTR suffix)
{
    char text[sizeof AppState.szMessage];
    if (!LoadString(AppState.hInst, id, text, sizeof text)) text[0] = '\0';
    // The string is split at the mark, not used as a printf format, so other percent signs in it
    // stay literal.
    char* mark = std::strstr(text, "%d");
    if (mark) *mark = '\0';
    CopyText(AppState.szMessage, sizeof AppState.szMessage, text);
    if (mark) {
        // Holds the longest int, "-2147483648": 11 characters and the terminator.
        char digits[12];
        std::snprintf(digits, sizeof digits, "%d", number);
        AppendText(AppState.szMessage, sizeof AppState.szMessage, digits);
        AppendText(AppState.szMessage, sizeof AppState.szMessage, mark + 2);
    }
    AppendText(AppState.szMessage, sizeof AppState.szMessage, suffix);
    MessageBox(hwndOwner, AppState.szMessage, AppStrings.szAppName, MB_OK | MB_ICONEXCLAMATION);
}

void FillMessage(UINT id, const LPCSTR* texts, int count, LPSTR text, size_t size)
{
    if (size == 0) return;
    char table[256];
    if (!LoadString(AppState.hInst, id, table, sizeof table)) table[0] = '\0';
    text[0] = '\0';
    const char* rest = table;
    for (int i = 0; i < count; i++) {
        const char* mark = std::strstr(rest, "%s");
        if (!mark) break;
        size_t used = std::strlen(text);
        // Relies on text staying terminated within size, so that used is at most size - 1 and the
        // subtraction cannot wrap.
        size_t take = std::min(size_t(mark - rest), size - 1 - used);
        std::memcpy(text + used, rest, take);
        text[used + take] = '\0';
        AppendText(text, size, texts[i]);
        // The search goes on in table, so a "%s" inside an inserted text stays: "%s, %s" with
        // "a%s" and "b" gives "a%s, b".
        rest = mark + 2;
    }
    // Marks beyond count are shown as they stand.
    AppendText(text, size, rest);
}

void ShowFilledMessage(HWND hwndOwner, UINT id, const LPCSTR* texts, int count)
{
    char text[kFilledMessageSize];
    FillMessage(id, texts, count, text, sizeof text);
    MessageBox(hwndOwner, text, AppStrings.szAppName, MB_OK | MB_ICONEXCLAMATION);
}

void LineNote(int line, LPSTR note, size_t size)
{
    // Cleared first, so a line of 0 or less leaves an empty note.
    if (size) note[0] = '\0';
    if (line <= 0) return;
    char number[12];
    std::snprintf(number, sizeof number, "%d", line);
    const LPCSTR texts[] = {number};
    FillMessage(IDS_AT_LINE, texts, 1, note, size);
}

int CheckMemory(HWND hwndOwner)
{
    // The division rounds down: 102399 bytes give 99 and fail, 102400 pass.
    DWORD freeKilobytes = GlobalCompact(0) / 1024;
    if (freeKilobytes < 100) {
        ShowMessage(hwndOwner, MSG_LOW_MEMORY, nullptr);
        AppState.bLowMemory = 1;
        return 0;
    }
    AppState.bLowMemory = 0;
    return 1;
}
