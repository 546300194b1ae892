// The study windows: OpenStudyGraph reads what the study program wrote
// into a snapshot of its own, asks for the tornado's well in "WellBox" when
// the study has more than one, and opens an MDI child that keeps the
// snapshot from its creation to its destruction and paints it in the report
// style.  The windows answer GM_GRAPHKIND as the graph windows do, so that
// Copy, Print, Export and Close Graph take them.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "graphs/graph_data.h"
#include "graphs/study_data.h"
#include "shared/app_state.h"
#include "shared/ids.h"
#include "shared/messages.h"
#include "shared/text_fit.h"

namespace {

constexpr char kStudyClass[] = "StudyGraphClass";

// The wells the open "WellBox" lists and the one chosen.
struct WELLCHOICE {
    SENSITIVITY* sensitivity;
    int chosen;
};
WELLCHOICE Choice{};

// Set by a study window's WM_CREATE once it holds the snapshot it was given.
int SnapshotTaken = 0;

int RegisterStudyClass()
{
    static int registered = 0;
    if (registered) return 1;
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = STUDYWNDPROC;
    wc.cbWndExtra = GRAPH_WND_EXTRA;
    wc.hInstance = AppState.hInst;
    wc.hIcon = LoadIcon(AppState.hInst, "Graph0Icon");
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = kStudyClass;
    registered = RegisterClass(&wc) ? 1 : 0;
    return registered;
}

// A string of the table with its "%s" replaced by `text`.
void FilledString(UINT id, LPCSTR text, LPSTR buffer, int size)
{
    char form[128];
    if (!LoadString(AppState.hInst, id, form, sizeof form)) form[0] = '\0';
    char* mark = std::strstr(form, "%s");
    if (mark) *mark = '\0';
    CopyText(buffer, size_t(size), form);
    if (!mark) return;
    AppendText(buffer, size_t(size), text);
    AppendText(buffer, size_t(size), mark + 2);
}

// "example - Sensitivity - MW-1": the base name's file part in lower case, as
// the graph windows name theirs, then what the window shows.
void StudyWindowTitle(const STUDYSNAPSHOT* snapshot, LPSTR title, int size)
{
    const char* name = snapshot->base;
    for (const char* c = snapshot->base; *c; ++c)
        if (*c == '/' || *c == '\\' || *c == ':') name = c + 1;
    CopyText(title, size_t(size), name);
    AnsiLower(title);
    if (title[0]) AppendText(title, size_t(size), " - ");
    char shown[kStudyNameSize + 64];
    static const UINT ids[kStudyKinds] = {IDS_TORNADO_WINDOW, IDS_PROB_WINDOW, IDS_WELLS_WINDOW};
    FilledString(ids[std::clamp<int>(snapshot->kind, 0, kStudyKinds - 1)], snapshot->well, shown,
                 sizeof shown);
    AppendText(title, size_t(size), shown);
}

// Opens the window on the snapshot's block, which it then owns; 1 when it
// opened.  A block no window took is freed.
int CreateStudyWindow(HGLOBAL block)
{
    HWND client = AppState.hwndClient;
    auto* snapshot = static_cast<STUDYSNAPSHOT*>(GlobalLock(block));
    if (!snapshot || !client || !RegisterStudyClass() || !CheckMemory(client)) {
        if (snapshot) GlobalUnlock(block);
        GlobalFree(block);
        return 0;
    }
    char title[kStudyNameSize + 192];
    StudyWindowTitle(snapshot, title, sizeof title);
    int kind = snapshot->kind;
    GlobalUnlock(block);

    // Beneath the result data's graphs, which take the upper half: the
    // wells' ranges on the right, the other two on the left.
    RECT rc;
    GetClientRect(client, &rc);
    MDICREATESTRUCT mdi{};
    mdi.szClass = kStudyClass;
    mdi.szTitle = title;
    mdi.hOwner = AppState.hInst;
    mdi.x = kind == STUDY_WELLS ? rc.right / 2 : 0;
    mdi.y = rc.bottom / 2;
    mdi.cx = rc.right / 2;
    mdi.cy = rc.bottom / 2;
    mdi.lParam = reinterpret_cast<LPARAM>(block);
    SnapshotTaken = 0;
    LRESULT created = SendMessage(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mdi));
    if (!SnapshotTaken) GlobalFree(block);
    SnapshotTaken = 0;
    return created != 0;
}

void PaintStudySnapshot(HWND hwnd)
{
    HGLOBAL block = GetWindowHandle(hwnd, GWH_SNAPSHOT);
    auto* snapshot = block ? static_cast<const STUDYSNAPSHOT*>(GlobalLock(block)) : nullptr;
    if (snapshot) {
        PaintStudyGraph(hwnd, snapshot);
        GlobalUnlock(block);
        return;
    }
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
}

int SnapshotKind(HWND hwnd)
{
    HGLOBAL block = GetWindowHandle(hwnd, GWH_SNAPSHOT);
    auto* snapshot = block ? static_cast<const STUDYSNAPSHOT*>(GlobalLock(block)) : nullptr;
    if (!snapshot) return -1;
    int kind = snapshot->kind;
    GlobalUnlock(block);
    return kind;
}

// The names of the sensitivity's wells into the list, the chosen one shown.
void FillWellList(HWND hDlg)
{
    SENSITIVITYWELL* wells = SensitivityWells(Choice.sensitivity);
    char name[kStudyNameSize + 16];
    for (int i = 0; i < Choice.sensitivity->wellCount; ++i) {
        StudyWellName(wells[i].name, i, name, sizeof name);
        SendDlgItemMessage(hDlg, IDC_WELLLIST, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
    SendDlgItemMessage(hDlg, IDC_WELLLIST, CB_SETCURSEL, WPARAM(Choice.chosen), 0);
}

}  // namespace

LRESULT STUDYWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
        auto* mdi = create ? static_cast<const MDICREATESTRUCT*>(create->lpCreateParams) : nullptr;
        if (mdi && mdi->lParam) {
            SetWindowHandle(hwnd, GWH_SNAPSHOT, reinterpret_cast<HGLOBAL>(mdi->lParam));
            SnapshotTaken = 1;
        }
        return 0;
    }
    case WM_PAINT: PaintStudySnapshot(hwnd); return 0;
    case WM_DESTROY: {
        HGLOBAL block = GetWindowHandle(hwnd, GWH_SNAPSHOT);
        SetWindowHandle(hwnd, GWH_SNAPSHOT, nullptr);
        if (block) GlobalFree(block);
        return 0;
    }
    case GM_GRAPHKIND: {
        int kind = SnapshotKind(hwnd);
        return kind < 0 ? 0 : kStudyGraphBase + kind + 1;
    }
    case GM_GRAPHWELLS: return 0;
    }
    return DefMDIChildProc(hwnd, message, wParam, lParam);
}

BOOL WELLDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: FillWellList(hDlg); return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: {
            LRESULT chosen = SendDlgItemMessage(hDlg, IDC_WELLLIST, CB_GETCURSEL, 0, 0);
            if (chosen >= 0 && chosen < Choice.sensitivity->wellCount) Choice.chosen = int(chosen);
            EndDialog(hDlg, IDOK);
            return TRUE;
        }
        case IDCANCEL: EndDialog(hDlg, IDCANCEL); return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

int ChooseTornadoWell(HWND hwndOwner, SENSITIVITY* sensitivity, int* chosen)
{
    Choice = WELLCHOICE{sensitivity, std::clamp(*chosen, 0, std::max(sensitivity->wellCount - 1, 0))};
    DLGPROC proc = MakeProcInstance(static_cast<DLGPROC>(WELLDLGPROC), AppState.hInst);
    int result = DialogBox(AppState.hInst, "WellBox", hwndOwner, proc);
    FreeProcInstance(proc);
    *chosen = Choice.chosen;
    Choice = WELLCHOICE{};
    return result == IDOK;
}

HGLOBAL TornadoSnapshot(HWND hwndOwner, SENSITIVITY* sensitivity, int well, LPCSTR file)
{
    if (well < 0 || well >= sensitivity->wellCount) return nullptr;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(STUDYSNAPSHOT));
    auto* snapshot = block ? static_cast<STUDYSNAPSHOT*>(GlobalLock(block)) : nullptr;
    if (!snapshot) {
        if (block) GlobalFree(block);
        ShowMessage(hwndOwner, MSG_NO_GRAPH_MEMORY, nullptr);
        return nullptr;
    }
    const SENSITIVITYWELL& chosen = SensitivityWells(sensitivity)[well];
    snapshot->kind = STUDY_TORNADO;
    StudyWellName(chosen.name, well, snapshot->well, sizeof snapshot->well);
    snapshot->barCount = std::clamp(chosen.count, 0, kStudyParameters);
    std::memcpy(snapshot->bars, SensitivityBars(sensitivity) + chosen.first,
                sizeof(TORNADOBAR) * size_t(snapshot->barCount));
    CopyText(snapshot->files[0], sizeof snapshot->files[0], file);
    ReadStudyContext(snapshot, file);
    GlobalUnlock(block);
    return block;
}

HGLOBAL LoadStudySnapshot(HWND hwndOwner, int kind, LPCSTR file, LPCSTR file2, LPCSTR wellName)
{
    if (!file || !file[0]) return nullptr;
    if (kind == STUDY_TORNADO) {
        HGLOBAL loaded = LoadSensitivity(hwndOwner, file);
        auto* sensitivity = loaded ? static_cast<SENSITIVITY*>(GlobalLock(loaded)) : nullptr;
        if (!sensitivity) {
            if (loaded) GlobalFree(loaded);
            return nullptr;
        }
        int well = DefaultTornadoWell(sensitivity, file);
        if (wellName) {
            well = -1;
            char name[kStudyNameSize + 16];
            for (int i = 0; i < sensitivity->wellCount && well < 0; ++i) {
                StudyWellName(SensitivityWells(sensitivity)[i].name, i, name, sizeof name);
                if (std::strcmp(name, wellName) == 0) well = i;
            }
            if (well < 0) {
                const LPCSTR texts[] = {file, wellName};
                ShowFilledMessage(hwndOwner, MSG_STUDY_NO_WELL, texts, 2);
            }
        }
        HGLOBAL block = well >= 0 ? TornadoSnapshot(hwndOwner, sensitivity, well, file) : nullptr;
        GlobalUnlock(loaded);
        GlobalFree(loaded);
        return block;
    }
    // PROB and WELLS: the uncertainty table's wells (PROB's second file),
    // and PROB's map.
    LPCSTR wellsFile = kind == STUDY_PROB ? file2 : file;
    HGLOBAL block = wellsFile ? LoadUncertaintyWells(hwndOwner, wellsFile, kind) : nullptr;
    auto* snapshot = block ? static_cast<STUDYSNAPSHOT*>(GlobalLock(block)) : nullptr;
    if (!snapshot) {
        if (block) GlobalFree(block);
        return nullptr;
    }
    int read = kind != STUDY_PROB || LoadStudyMap(hwndOwner, file, &snapshot->map);
    CopyText(snapshot->files[0], sizeof snapshot->files[0], file);
    if (file2 && kind == STUDY_PROB) CopyText(snapshot->files[1], sizeof snapshot->files[1], file2);
    ReadStudyContext(snapshot, wellsFile);
    GlobalUnlock(block);
    if (!read) {
        GlobalFree(block);
        return nullptr;
    }
    return block;
}

int OpenStudyGraph(int kind, LPCSTR csvFile, LPCSTR csvFile2)
{
    HWND owner = AppState.hwndFrame;
    if (kind < 0 || kind >= kStudyKinds || !csvFile || !csvFile[0]) return 0;
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    HGLOBAL block = nullptr;
    if (kind == STUDY_TORNADO) {
        // The tornado's well: the first without an observation, or the one
        // the user picks from the list.
        HGLOBAL loaded = LoadSensitivity(owner, csvFile);
        auto* sensitivity = loaded ? static_cast<SENSITIVITY*>(GlobalLock(loaded)) : nullptr;
        if (sensitivity) {
            int well = DefaultTornadoWell(sensitivity, csvFile);
            SetCursor(previous);
            int chosen = sensitivity->wellCount < 2 || ChooseTornadoWell(owner, sensitivity, &well);
            previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
            if (chosen) block = TornadoSnapshot(owner, sensitivity, well, csvFile);
            GlobalUnlock(loaded);
        }
        if (loaded) GlobalFree(loaded);
    } else {
        block = LoadStudySnapshot(owner, kind, csvFile, csvFile2, nullptr);
    }
    int opened = block && CreateStudyWindow(block);
    SetCursor(previous);
    return opened;
}
