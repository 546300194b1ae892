// The document commands of the frame (New, Open, Save, Save As, Check File
// Times), the save question, the caption and the names of a run's files.
#include <cstring>

#include "document/document.h"
#include "frame/frame.h"
#include "frame/frame_commands.h"
#include "shared/text_fit.h"

// A name longer than this is reported after Open and Save As.
constexpr size_t kLongestFileSpec = 128;

int QuerySaveChanges(HWND hwnd)
{
    if (!LoadString(AppState.hInst, MSG_SAVE_CHANGES, AppState.szMessage, sizeof AppState.szMessage))
        AppState.szMessage[0] = '\0';
    AppendText(AppState.szMessage, sizeof AppState.szMessage, AppState.szParFile);
    int answer =
        MessageBox(hwnd, AppState.szMessage, AppStrings.szAppName, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDYES) {
        if (SendMessage(hwnd, WM_COMMAND, IDM_SAVE, 0)) return IDYES;
        // A save that failed (its message shown) keeps the changes: what
        // would lose them waits, as after Cancel.  A cancelled Save As
        // dialog drops them.
        if (!LastSaveCancelled()) return IDCANCEL;
        AppState.bModified = 0;
        return IDNO;
    }
    if (answer == IDNO) {
        AppState.bModified = 0;
        return IDNO;
    }
    return IDCANCEL;
}

void UpdateCaption(HWND hwnd)
{
    const char* name = AppState.szBaseName[0] ? AppState.szBaseName : AppStrings.szUntitled;
    CopyText(AppStrings.szCaption, sizeof AppStrings.szCaption, AppStrings.szAppName);
    AppendText(AppStrings.szCaption, sizeof AppStrings.szCaption, " - ");
    AppendText(AppStrings.szCaption, sizeof AppStrings.szCaption, name);
    SetWindowText(hwnd, AppStrings.szCaption);
}

// The file part of a path: the text after its last ':', '\' or '/'.
static const char* FilePart(const char* path)
{
    const char* part = path;
    for (const char* p = path; *p; p++)
        if (*p == ':' || *p == '\\' || *p == '/') part = p + 1;
    return part;
}

void SetDocumentNames(LPSTR path)
{
    OemToAnsi(path, path);
    AnsiUpper(path);

    // The base name runs to the last dot after any leading dots, so that
    // SITE.V2.PAR names the run SITE.V2 and its files are the file chosen.
    char base[512];
    CopyText(base, sizeof base, FilePart(path));
    char* dot = std::strrchr(base + std::strspn(base, "."), '.');
    if (dot) *dot = '\0';

    // The run's files are named after the whole base name, so that they are
    // the files chosen; the caption and graph titles show what fits.
    CopyText(AppState.szBaseName, sizeof AppState.szBaseName, base);
    struct {
        char* file;
        const char* extension;
    } names[] = {{AppState.szParFile, AppStrings.szParExt},
                 {AppState.szDatFile, AppStrings.szDatExt},
                 {AppState.szTxtFile, AppStrings.szTxtExt},
                 {AppState.szWellsFile, AppStrings.szWellsExt},
                 {AppState.szReceptorsFile, AppStrings.szReceptorsExt}};
    for (auto& n : names) {
        CopyText(n.file, sizeof AppState.szParFile, base);
        AppendText(n.file, sizeof AppState.szParFile, n.extension);
    }
}

static void ReportLongFileSpec(HWND hwnd)
{
    if (std::strlen(AppState.szParFile) > kLongestFileSpec)
        ShowMessage(hwnd, MSG_FILESPEC_TOO_LONG, AppState.szParFile);
}

int CommandNew(HWND hwnd)
{
    if (AppState.bModified && QuerySaveChanges(hwnd) == IDCANCEL) return 0;
    AppState.bModified = 0;
    NewDocument();
    UpdateCaption(hwnd);
    AppState.bHaveParams = 0;
    return 1;
}

// The document has been read from `name`: the run's names follow it.
static void TakeOpenedNames(HWND hwnd, LPSTR name)
{
    SetDocumentNames(name);
    UpdateCaption(hwnd);
    AppState.bHaveParams = 1;
    ReportLongFileSpec(hwnd);
}

int CommandOpen(HWND hwnd)
{
    if (AppState.bModified && QuerySaveChanges(hwnd) == IDCANCEL) return 0;
    char name[512];
    CopyText(name, sizeof name, AppState.szParFile);
    if (OpenDocument(AppState.hInst, hwnd, name, TRUE)) TakeOpenedNames(hwnd, name);
    return 1;
}

// The run's files are named without a folder, so the file's folder becomes
// current, as the Open dialog makes it; a file that cannot be read leaves
// the current directory as it was, as a failed Open does.
int OpenNamedDocument(HWND hwnd, LPCSTR path)
{
    char name[512];
    if (std::strlen(path) >= sizeof name) {
        // A cut name could be another file: refused as unopenable.
        ShowMessage(hwnd, MSG_CANNOT_OPEN, path);
        ShowMessage(hwnd, MSG_READ_ERROR, path);
        return 0;
    }
    CopyText(name, sizeof name, path);
    if (!OpenDocument(AppState.hInst, hwnd, name, FALSE)) return 0;
    SetCurrentFolderOf(name);
    TakeOpenedNames(hwnd, name);
    return 1;
}

int CommandSave(HWND hwnd)
{
    if (!AppState.szParFile[0]) return CommandSaveAs(hwnd);
    if (!SaveDocument(AppState.hInst, hwnd, AppState.szParFile, FALSE)) return 0;
    UpdateCaption(hwnd);
    AppState.bModified = 0;
    return 1;
}

// The document goes first to the name chosen in the dialog, then again to the
// derived NAME.PAR in the (now current) folder of that name.
int CommandSaveAs(HWND hwnd)
{
    if (!SaveDocument(AppState.hInst, hwnd, AppState.szParFile, TRUE)) return 0;
    SetDocumentNames(AppState.szParFile);
    UpdateCaption(hwnd);
    SaveDocument(AppState.hInst, hwnd, AppState.szParFile, FALSE);
    AppState.bModified = 0;
    ReportLongFileSpec(hwnd);
    return 1;
}

void CommandCheckFileTimes()
{
    AppState.bCheckFileTimes = AppState.bCheckFileTimes ? 0 : 1;
    CheckMenuItem(AppState.hMenu, IDM_CHECKTIMES,
                  MF_BYCOMMAND | (AppState.bCheckFileTimes ? MF_CHECKED : MF_UNCHECKED));
}
