// The file dialogs of the parameter file steps, Open and Save As, and the
// filter lists of every file dialog, made from the strings of the table.
#include <cstring>

#include "shared/file_dialog.h"
#include "shared/ids.h"
#include "shared/messages.h"
#include "shared/text_fit.h"

// The filter list of the parameter file dialogs: description and pattern,
// each zero-terminated, then the empty entry that ends the list.
static char szFilter[40];

int BuildFilterList(HINSTANCE hInst, UINT id, LPSTR filter, int size)
{
    if (size <= 0) return 0;
    std::memset(filter, 0, size_t(size));
    int length = LoadString(hInst, id, filter, size);
    if (length <= 0) return 0;
    char separator = filter[length - 1];
    for (int i = 0; i < length; i++)
        if (filter[i] == separator) filter[i] = '\0';
    return 1;
}

int BuildFileFilter(HINSTANCE hInst, HWND hwndOwner)
{
    if (BuildFilterList(hInst, IDS_PARFILTER, szFilter, sizeof szFilter)) return 1;
    ShowMessage(hwndOwner, IDS_PARFILTER, nullptr);
    return 0;
}

int RunFileDialog(HINSTANCE hInst, HWND hwndOwner, LPSTR name, BOOL save, LPCSTR nameBefore)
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
    ofn.nMaxFile = kFileNameSize;
    ofn.lpstrDefExt = "";
    ofn.Flags = save ? (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST)
                     : (OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_NOREADONLYRETURN);
    BOOL chosen = save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn);
    if (chosen) return 1;
    DWORD error = CommDlgExtendedError();
    CopyText(name, kFileNameSize, nameBefore);
    if (error == 0) return 2;
    ShowMessage(hwndOwner, MSG_COMMDLG_ERROR, nullptr);
    return 0;
}

void RestoreFileName(LPSTR name, BOOL withDialog, LPCSTR nameBefore)
{
    if (withDialog) CopyText(name, kFileNameSize, nameBefore);
}
