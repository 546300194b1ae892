// The file time check: graphs are current when the data file was written after
// the parameter file was last saved.
#include "document/document.h"
#include "frame/app_state.h"

static int FileTime(HWND hwndOwner, LPCSTR name, DWORD* time)
{
    FILESTATUS status{};
    if (_stat(name, &status) != 0) {
        ShowMessage(hwndOwner, 450, name);
        return 0;
    }
    *time = status.mtime;
    return 1;
}

int ResultsAreCurrent(HWND hwndOwner, LPCSTR parFile, LPCSTR datFile)
{
    if (!AppState.bCheckFileTimes) return 1;
    DWORD parTime = 0, datTime = 0;
    if (!FileTime(hwndOwner, parFile, &parTime)) return 0;
    if (!FileTime(hwndOwner, datFile, &datTime)) return 0;
    return parTime < datTime ? 1 : 0;
}
