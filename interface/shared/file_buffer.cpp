// The file buffer of one Open, Save or data load: allocated zero-filled and
// locked for the operation, released when it ends, on every path.
#include "shared/file_buffer.h"
#include "shared/ids.h"
#include "shared/messages.h"

char* FileBuffer = nullptr;

HGLOBAL LockFileBuffer(HWND hwndOwner, LPCSTR name)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kFileBufferSize);
    FileBuffer = block ? (char*)GlobalLock(block) : nullptr;
    if (!FileBuffer) {
        if (block) GlobalFree(block);
        ShowMessage(hwndOwner, MSG_NO_FILE_MEMORY, name);
        return nullptr;
    }
    return block;
}

void ReleaseFileBuffer(HGLOBAL block)
{
    GlobalUnlock(block);
    GlobalFree(block);
    FileBuffer = nullptr;
}
