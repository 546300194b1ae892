// Reading a whole file into FileBuffer, after the Open dialog when asked:
// the parameter file of Open and the result data file of the graphs.
#include <cstring>

#include "shared/file_buffer.h"
#include "shared/file_dialog.h"
#include "shared/ids.h"
#include "shared/messages.h"
#include "shared/text_fit.h"

static char szReadName[kFileNameSize];

LPCSTR LastReadFileName() { return szReadName; }

LONG FileLength(HFILE file)
{
    LONG position = _llseek(file, 0, 1);
    LONG length = _llseek(file, 0, 2);
    _llseek(file, position, 0);
    return length;
}

int ReadParameterFile(HINSTANCE hInst, HWND hwndOwner, LPSTR name, BOOL withDialog)
{
    char nameBefore[kFileNameSize];
    CopyText(nameBefore, sizeof nameBefore, name);
    CopyText(szReadName, sizeof szReadName, name);
    if (withDialog) {
        int chosen = RunFileDialog(hInst, hwndOwner, name, FALSE, nameBefore);
        if (chosen != 1) return chosen;
        CopyText(szReadName, sizeof szReadName, name);
    }
    HFILE file = _lopen(name, OF_READ);
    if (file == HFILE_ERROR) {
        ShowMessage(hwndOwner, MSG_CANNOT_OPEN, name);
        RestoreFileName(name, withDialog, nameBefore);
        return 0;
    }
    LONG length = FileLength(file);
    if (length < 0 || length >= kFileBufferSize) {
        _lclose(file);
        ShowMessage(hwndOwner, MSG_FILE_TOO_LARGE, name);
        RestoreFileName(name, withDialog, nameBefore);
        return 0;
    }
    // The block is zero-filled, so a short read only gives a shorter text.
    UINT got = _lread(file, FileBuffer, (UINT)length);
    _lclose(file);
    // An old 8-bit file (not UTF-8) reads as Windows-1252, turned into UTF-8;
    // one whose text then would not fit is refused as too large.
    if (got == UINT(-1)) got = 0;
    if (FileTextToUtf8(FileBuffer, int(got), kFileBufferSize) < 0) {
        std::memset(FileBuffer, 0, kFileBufferSize);
        ShowMessage(hwndOwner, MSG_FILE_TOO_LARGE, name);
        RestoreFileName(name, withDialog, nameBefore);
        return 0;
    }
    return 1;
}
