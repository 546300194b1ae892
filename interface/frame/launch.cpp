// Starting the model on the current parameter file, the check for the model
// and the file dialog library at start, the two help commands and the two
// boxes of the Select Model menu.
#include <cstring>

#include "frame/frame.h"
#include "shared/text_fit.h"

constexpr char kCommonDialogLibrary[] = "COMMDLG.DLL";

// The model's exit status for a run that its checks refused or whose results
// could not be computed (1 is for files it cannot open or write).
constexpr int kModelRunRefused = 2;

// The model is looked for beside the interface's program file and then on
// PATH.  Its path is kept only when it was found, so that a failed search
// leaves nothing for Run to start.
static int SearchModelProgram()
{
    OFSTRUCT of{};
    if (OpenFile(AppStrings.szModelExe, &of, OF_EXIST) == HFILE_ERROR) {
        AppState.szModelPath[0] = '\0';
        return 0;
    }
    CopyText(AppState.szModelPath, sizeof AppState.szModelPath, of.szPathName);
    return 1;
}

static int FindModelProgram(HWND hwndOwner)
{
    if (SearchModelProgram()) return 1;
    ShowMessage(hwndOwner, MSG_MODEL_NOT_FOUND, AppStrings.szModelExe);
    return 0;
}

static int FindCommonDialogLibrary(HWND hwndOwner)
{
    char path[512];
    UINT length = GetSystemDirectory(path, sizeof path);
    if (length >= sizeof path) length = 0;
    path[length] = '\0';
    if (length == 0 || path[length - 1] != '\\') AppendText(path, sizeof path, "\\");
    AppendText(path, sizeof path, kCommonDialogLibrary);
    OFSTRUCT of{};
    if (OpenFile(path, &of, OF_EXIST) != HFILE_ERROR) return 1;
    if (OpenFile(kCommonDialogLibrary, &of, OF_EXIST) != HFILE_ERROR) return 1;
    ShowMessage(hwndOwner, MSG_DLL_NOT_FOUND, kCommonDialogLibrary);
    return 0;
}

int CheckComponents(HWND hwndOwner)
{
    int haveModel = FindModelProgram(hwndOwner);
    int haveLibrary = FindCommonDialogLibrary(hwndOwner);
    return haveModel && haveLibrary;
}

// Four names of at most 511 characters, each quoted, and the blanks between;
// the wells and receptors names, of the parameter file's length, fit beside
// names of ordinary length.  A line that cannot hold every name starts nothing.
constexpr int kCommandLineSize = 4 * 514;

static int PutChar(char* line, size_t size, size_t* at, char c)
{
    if (*at + 1 >= size) return 0;
    line[(*at)++] = c;
    return 1;
}

static int PutBackslashes(char* line, size_t size, size_t* at, size_t count)
{
    for (; count > 0; count--)
        if (!PutChar(line, size, at, '\\')) return 0;
    return 1;
}

int AppendArgument(char* line, size_t size, const char* argument)
{
    size_t length = std::strlen(line);
    size_t at = length;
    bool quote = !argument[0] || std::strpbrk(argument, " \t\"");
    int fits = at == 0 || PutChar(line, size, &at, ' ');
    if (quote) fits = fits && PutChar(line, size, &at, '"');
    size_t backslashes = 0;
    for (const char* p = argument; fits && *p; p++) {
        if (*p == '"') fits = PutBackslashes(line, size, &at, backslashes + 1);
        backslashes = *p == '\\' ? backslashes + 1 : 0;
        fits = fits && PutChar(line, size, &at, *p);
    }
    if (quote)
        fits = fits && PutBackslashes(line, size, &at, backslashes) && PutChar(line, size, &at, '"');
    line[fits ? at : length] = '\0';
    return fits;
}

// The file's length in bytes, -1 when it cannot be opened for reading (its
// name matched without regard to case, as every name the programs open).
static LONG FileLength(LPCSTR name)
{
    if (!name[0]) return -1;
    HFILE file = _lopen(name, OF_READ);
    if (file == HFILE_ERROR) return -1;
    LONG length = _llseek(file, 0, 2);
    _lclose(file);
    return length;
}

static int FileExists(LPCSTR name) { return FileLength(name) >= 0; }

// The model's console window says a refused run was refused; the status means
// nothing of the kind to other console programs.
static void NameRefusedRun()
{
    char text[32];
    if (!LoadString(AppState.hInst, IDS_RUN_REFUSED, text, sizeof text)) return;
    SetConsoleExitText(AppState.szModelPath, kModelRunRefused, text);
}

// The model's command line: the program and the run's three files, and the
// wells file and the receptors file to write when the wells file exists.
static int BuildModelCommandLine(char* line, size_t size)
{
    line[0] = '\0';
    if (!AppendArgument(line, size, AppState.szModelPath) ||
        !AppendArgument(line, size, AppState.szParFile) ||
        !AppendArgument(line, size, AppState.szDatFile) ||
        !AppendArgument(line, size, AppState.szTxtFile))
        return 0;
    if (!FileExists(AppState.szWellsFile)) return 1;
    return AppendArgument(line, size, AppState.szWellsFile) &&
           AppendArgument(line, size, AppState.szReceptorsFile);
}

int ReadyToRun(HWND hwndFrame)
{
    if (AppState.bModified) {
        int answer = QuerySaveChanges(hwndFrame);
        if (answer == IDCANCEL) return 0;
        // The document stays open after a run: changes that were not saved
        // stay marked, so that Exit, New and Open still ask about them.
        if (answer == IDNO) AppState.bModified = 1;
    }
    if (!AppState.szParFile[0]) return 0;
    HFILE file = _lopen(AppState.szParFile, OF_READ);
    if (file == HFILE_ERROR) {
        ShowMessage(hwndFrame, MSG_INPUT_NOT_FOUND, AppState.szParFile);
        return 0;
    }
    _lclose(file);
    return 1;
}

void RunModel(HWND hwndFrame)
{
    if (!ReadyToRun(hwndFrame)) return;

    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    UINT result = 0;
    char commandLine[kCommandLineSize];
    commandLine[0] = '\0';
    // Not found at start: perhaps installed since.  A command line that
    // cannot hold every name whole starts nothing.
    if ((AppState.szModelPath[0] || SearchModelProgram()) &&
        BuildModelCommandLine(commandLine, sizeof commandLine)) {
        NameRefusedRun();
        result = WinExec(commandLine, SW_SHOWNORMAL);
    }
    SetCursor(previous);
    if (result <= 32) ShowMessage(hwndFrame, MSG_WINEXEC_ERROR, AppStrings.szModelExe);
}

static void ReportViewerResult(HWND hwndFrame, UINT result)
{
    if (result == 0) ShowMessage(hwndFrame, MSG_LOW_MEMORY, nullptr);
    else if (result == 2) ShowMessage(hwndFrame, MSG_WRITE_NOT_FOUND, nullptr);
    else if (result <= 32) ShowMessage(hwndFrame, MSG_HELP_ERROR, nullptr);
}

void ShowHelp(HWND hwndFrame, int commandId)
{
    const char* commandLine = commandId == IDM_HELP_APP ? AppStrings.szAppHelp : AppStrings.szModelHelp;
    ReportViewerResult(hwndFrame, WinExec(commandLine, SW_SHOWNORMAL));
}

// The help viewer shows any text file read-only; the report is named as the
// model wrote it, beside the parameter file in the current folder.  The model
// empties the report before it reads the parameters and writes it only after
// a run that its checks passed, so an empty report is a refused or failed run.
void ShowReport(HWND hwndFrame)
{
    if (!AppState.szTxtFile[0]) return;
    LONG length = FileLength(AppState.szTxtFile);
    if (length < 0) {
        ShowMessage(hwndFrame, MSG_NO_REPORT, AppState.szTxtFile);
        return;
    }
    if (length == 0) {
        ShowMessage(hwndFrame, MSG_EMPTY_REPORT, AppState.szTxtFile);
        return;
    }
    ViewTextFile(hwndFrame, AppState.szTxtFile);
}

void ViewTextFile(HWND hwndFrame, LPCSTR name)
{
    char commandLine[2 * 514];
    commandLine[0] = '\0';
    // The viewer's name is the help command's first word.
    const char* help = AppStrings.szAppHelp;
    size_t programLength = std::strcspn(help, " ");
    if (programLength >= sizeof commandLine) programLength = sizeof commandLine - 1;
    std::memcpy(commandLine, help, programLength);
    commandLine[programLength] = '\0';
    if (!AppendArgument(commandLine, sizeof commandLine, name)) return;
    ReportViewerResult(hwndFrame, WinExec(commandLine, SW_SHOWNORMAL));
}

void ShowModelChoice(HWND hwndFrame, int commandId)
{
    const char* text = commandId == IDM_MODEL_KESTRUNE
                           ? "This is the only model available at this time."
                           : "Maybe someday...";
    MessageBox(hwndFrame, text, AppStrings.szAppName, MB_OK);
}
