// The parameter document: its title and 25 value texts, and New, Open and Save.
#include <cstring>

#include "document/document.h"
#include "shared/app_state.h"
#include "shared/file_buffer.h"
#include "shared/file_dialog.h"
#include "shared/ids.h"
#include "shared/messages.h"
#include "shared/text_fit.h"

char ParamTitle[kTitleChars * 4 + 1];
char ParamText[kParamCount][8];

// A value token one character longer than a slot holds shows that it does not fit.
constexpr int kValueTokenSize = sizeof ParamText[0] + 1;

void NewDocument()
{
    AppState.szBaseName[0] = '\0';
    AppState.szParFile[0] = '\0';
    AppState.szDatFile[0] = '\0';
    AppState.szTxtFile[0] = '\0';
    AppState.szWellsFile[0] = '\0';
    AppState.szReceptorsFile[0] = '\0';
    CopyText(ParamTitle, sizeof ParamTitle, " ");
    for (char* value : ParamText) value[0] = '\0';
}

// Reads the title and the 25 values from the text in FileBuffer into the
// caller's buffers; 0 after a message when one of them is missing or does
// not fit.
static int ReadDocumentText(HWND hwndOwner, LPCSTR name, char title[sizeof ParamTitle],
                            char values[kParamCount][sizeof ParamText[0]])
{
    // A title line longer than 59 characters is cut to them.
    char line[kFileBufferSize];
    if (!NextParamToken(line, sizeof line, FileBuffer, "\r\n", hwndOwner, name)) return 0;
    CopyCharacters(title, sizeof ParamTitle, line, kTitleChars);
    for (int p = 0; p < kParamCount; p++) {
        char token[kValueTokenSize];
        if (!NextParamToken(token, sizeof token, nullptr, " \t\r\n", hwndOwner, name)) return 0;
        // Cutting a number would change it: a value that does not fit is
        // refused, and its line named.
        if (std::strlen(token) >= sizeof ParamText[0]) {
            ShowNumberedMessage(hwndOwner, MSG_VALUE_TOO_LONG, LastParamTokenLine(), name);
            return 0;
        }
        CopyText(values[p], sizeof ParamText[0], token);
    }
    return 1;
}

// Takes the title and the 25 values from the text in FileBuffer; the document
// changes only when all of them are there and fit.
static int TakeDocumentText(HWND hwndOwner, LPCSTR name)
{
    char title[sizeof ParamTitle];
    char values[kParamCount][sizeof ParamText[0]];
    if (!ReadDocumentText(hwndOwner, name, title, values)) return 0;
    CopyText(ParamTitle, sizeof ParamTitle, title);
    std::memcpy(ParamText, values, sizeof ParamText);
    return 1;
}

int OpenDocument(HINSTANCE hInst, HWND hwndOwner, LPSTR name, BOOL withDialog)
{
    HGLOBAL block = LockFileBuffer(hwndOwner, name);
    if (!block) return 0;
    // The dialog makes the chosen file's folder current; an Open that fails
    // goes back to the folder of the document still held.
    int folder = withDialog ? HoldCurrentDirectory() : -1;
    int result = ReadParameterFile(hInst, hwndOwner, name, withDialog);
    // Named after the file that was to be read, not the name put back.
    if (result == 0) ShowMessage(hwndOwner, MSG_READ_ERROR, LastReadFileName());
    if (result == 1 && FileBuffer[0] == '\0') {
        ShowMessage(hwndOwner, MSG_FILE_EMPTY, name);
        result = 0;
    }
    if (result == 1) result = TakeDocumentText(hwndOwner, name);
    ReleaseCurrentDirectory(folder, result != 1);
    ReleaseFileBuffer(block);
    return result == 1 ? 1 : 0;
}

static int bSaveCancelled = 0;

int LastSaveCancelled() { return bSaveCancelled; }

int SaveDocument(HINSTANCE hInst, HWND hwndOwner, LPSTR name, BOOL withDialog)
{
    bSaveCancelled = 0;
    HGLOBAL block = LockFileBuffer(hwndOwner, name);
    if (!block) return 0;
    // At most 59 + 2 + 25 * 9 bytes: far inside the block.
    char* text = FileBuffer;
    AppendText(text, kFileBufferSize, ParamTitle);
    AppendText(text, kFileBufferSize, "\r\n");
    for (const char* value : ParamText) {
        AppendText(text, kFileBufferSize, value);
        AppendText(text, kFileBufferSize, "\r\n");
    }
    int folder = withDialog ? HoldCurrentDirectory() : -1;
    int result = WriteParameterFile(hInst, hwndOwner, name, withDialog);
    ReleaseCurrentDirectory(folder, result != 1);
    bSaveCancelled = result == 2;
    ReleaseFileBuffer(block);
    return result == 1 ? 1 : 0;
}

int TakeFittedValues(HINSTANCE hInst, HWND hwndOwner, LPCSTR name)
{
    char nameBuffer[kFileNameSize];
    CopyText(nameBuffer, sizeof nameBuffer, name);
    HGLOBAL block = LockFileBuffer(hwndOwner, nameBuffer);
    if (!block) return 0;
    char title[sizeof ParamTitle];
    char values[kParamCount][sizeof ParamText[0]];
    int result = ReadParameterFile(hInst, hwndOwner, nameBuffer, FALSE);
    if (result == 0) ShowMessage(hwndOwner, MSG_READ_ERROR, nameBuffer);
    if (result == 1 && FileBuffer[0] == '\0') {
        ShowMessage(hwndOwner, MSG_FILE_EMPTY, nameBuffer);
        result = 0;
    }
    if (result == 1) result = ReadDocumentText(hwndOwner, nameBuffer, title, values);
    ReleaseFileBuffer(block);
    if (result != 1) return 0;

    int failing = 0;
    if (UINT rule = CheckParamValues(values, &failing)) {
        char ruleText[128];
        if (!LoadString(AppState.hInst, rule, ruleText, sizeof ruleText)) ruleText[0] = '\0';
        const LPCSTR texts[] = {nameBuffer, ParamNames[failing].name, values[failing], ruleText};
        ShowFilledMessage(hwndOwner, MSG_FITTED_REFUSED, texts, 4);
        return 0;
    }
    std::memcpy(ParamText, values, sizeof ParamText);
    AppState.bModified = 1;
    AppState.bHaveParams = 1;
    return 1;
}
