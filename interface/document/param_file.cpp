// The file steps of the parameter document: the Open and Save As dialogs,
// reading a whole file into FileBuffer, writing the text in FileBuffer to a
// file, and the token scanner over the text read.
#include <cstring>

#include "document/document.h"
#include "shared/file_dialog.h"
#include "shared/ids.h"
#include "shared/messages.h"
#include "shared/text_fit.h"

char* FileBuffer = nullptr;

constexpr int kNameSize = 512;

// The filter list of the file dialogs: description and pattern, each
// zero-terminated, then the empty entry that ends the list.
static char szFilter[40];

int BuildFileFilter(HINSTANCE hInst, HWND hwndOwner)
{
    if (BuildFilterList(hInst, IDS_PARFILTER, szFilter, sizeof szFilter)) return 1;
    ShowMessage(hwndOwner, IDS_PARFILTER, nullptr);
    return 0;
}

LONG FileLength(HFILE file)
{
    LONG position = _llseek(file, 0, 1);
    LONG length = _llseek(file, 0, 2);
    _llseek(file, position, 0);
    return length;
}

// Runs the Open or Save As dialog on the name buffer.  Returns 1 with the
// chosen full path in the buffer, 2 for a cancel, 0 after a failure; on 0
// and 2 the buffer holds its name from before.
static int RunFileDialog(HINSTANCE hInst, HWND hwndOwner, LPSTR name, bool save, const char* nameBefore)
{
    if (!BuildFileFilter(hInst, hwndOwner)) {
        ShowMessage(hwndOwner, MSG_CANNOT_OPEN, name);
        return 0;
    }
    OPENFILENAME ofn{};
    ofn.lStructSize = OPENFILENAME_SIZE;
    ofn.hwndOwner = hwndOwner;
    ofn.lpstrFilter = szFilter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = name;
    ofn.nMaxFile = kNameSize;
    ofn.lpstrDefExt = "";
    ofn.Flags = save ? (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST)
                     : (OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_NOREADONLYRETURN);
    BOOL chosen = save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn);
    if (chosen) return 1;
    DWORD error = CommDlgExtendedError();
    CopyText(name, kNameSize, nameBefore);
    if (error == 0) return 2;
    ShowMessage(hwndOwner, MSG_COMMDLG_ERROR, nullptr);
    return 0;
}

// After a failed file step the name goes back to what it was before a dialog.
static void RestoreName(LPSTR name, BOOL withDialog, const char* nameBefore)
{
    if (withDialog) CopyText(name, kNameSize, nameBefore);
}

static char szReadName[kNameSize];

LPCSTR LastReadFileName() { return szReadName; }

int ReadParameterFile(HINSTANCE hInst, HWND hwndOwner, LPSTR name, BOOL withDialog)
{
    char nameBefore[kNameSize];
    CopyText(nameBefore, sizeof nameBefore, name);
    CopyText(szReadName, sizeof szReadName, name);
    if (withDialog) {
        int chosen = RunFileDialog(hInst, hwndOwner, name, false, nameBefore);
        if (chosen != 1) return chosen;
        CopyText(szReadName, sizeof szReadName, name);
    }
    HFILE file = _lopen(name, OF_READ);
    if (file == HFILE_ERROR) {
        ShowMessage(hwndOwner, MSG_CANNOT_OPEN, name);
        RestoreName(name, withDialog, nameBefore);
        return 0;
    }
    LONG length = FileLength(file);
    if (length < 0 || length >= kFileBufferSize) {
        _lclose(file);
        ShowMessage(hwndOwner, MSG_FILE_TOO_LARGE, name);
        RestoreName(name, withDialog, nameBefore);
        return 0;
    }
    // The block is zero-filled, so a short read only gives a shorter text.
    _lread(file, FileBuffer, (UINT)length);
    _lclose(file);
    return 1;
}

int WriteParameterFile(HINSTANCE hInst, HWND hwndOwner, LPSTR name, BOOL withDialog)
{
    char nameBefore[kNameSize];
    CopyText(nameBefore, sizeof nameBefore, name);
    if (withDialog) {
        int chosen = RunFileDialog(hInst, hwndOwner, name, true, nameBefore);
        if (chosen != 1) return chosen;
    }
    // The file is replaced as a whole or not at all, unless only writing it
    // in place keeps its links, its owner or its folder's protection.
    UINT count = (UINT)strnlen(FileBuffer, kFileBufferSize);
    long written = ReplaceFileContents(name, FileBuffer, count);
    if (written < 0) {
        ShowMessage(hwndOwner, MSG_CANNOT_CREATE, name);
        RestoreName(name, withDialog, nameBefore);
        return 0;
    }
    if ((UINT)written < count) {
        ShowMessage(hwndOwner, MSG_CANNOT_WRITE, name);
        RestoreName(name, withDialog, nameBefore);
        return 0;
    }
    return 1;
}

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
