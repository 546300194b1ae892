// Writing the text in FileBuffer to the parameter file, after the Save As
// dialog when asked: the file is replaced as a whole or not at all.
#include <cstring>

#include "document/document.h"
#include "shared/file_buffer.h"
#include "shared/file_dialog.h"
#include "shared/ids.h"
#include "shared/messages.h"
#include "shared/text_fit.h"

int WriteParameterFile(HINSTANCE hInst, HWND hwndOwner, LPSTR name, BOOL withDialog)
{
    char nameBefore[kFileNameSize];
    CopyText(nameBefore, sizeof nameBefore, name);
    if (withDialog) {
        int chosen = RunFileDialog(hInst, hwndOwner, name, TRUE, nameBefore);
        if (chosen != 1) return chosen;
    }
    // The file is replaced as a whole or not at all, unless only writing it
    // in place keeps its links, its owner or its folder's protection.
    UINT count = (UINT)strnlen(FileBuffer, kFileBufferSize);
    long written = ReplaceFileContents(name, FileBuffer, count);
    if (written < 0) {
        ShowMessage(hwndOwner, MSG_CANNOT_CREATE, name);
        RestoreFileName(name, withDialog, nameBefore);
        return 0;
    }
    if ((UINT)written < count) {
        ShowMessage(hwndOwner, MSG_CANNOT_WRITE, name);
        RestoreFileName(name, withDialog, nameBefore);
        return 0;
    }
    return 1;
}
