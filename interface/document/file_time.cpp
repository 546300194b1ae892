// The file time check: graphs are current when the data file was written after
// the parameter file was last saved.  The times are compared at the file
// system's full resolution, so that a model run that ends within the second of
// the save still counts as later; equal times count as changed.
#include "document/document.h"
#include "shared/app_state.h"
#include "shared/ids.h"
#include "shared/messages.h"

static int FileTime(HWND hwndOwner, LPCSTR name, FILESTATUS* status)
{
    if (_stat(name, status) != 0) {
        ShowMessage(hwndOwner, MSG_FILE_STAT_ERROR, name);
        return 0;
    }
    return 1;
}

int ResultsAreCurrent(HWND hwndOwner, LPCSTR parFile, LPCSTR datFile)
{
    if (!AppState.bCheckFileTimes) return 1;
    FILESTATUS par{}, dat{};
    if (!FileTime(hwndOwner, parFile, &par)) return 0;
    if (!FileTime(hwndOwner, datFile, &dat)) return 0;
    if (par.mtime != dat.mtime) return par.mtime < dat.mtime ? 1 : 0;
    return par.mtimeNsec < dat.mtimeNsec ? 1 : 0;
}
