// The site studies of the Model menu.  Uncertain Parameters edits the ranges
// file beside the document.  Fit to Wells, Sensitivity, Uncertainty and
// Target Loading start the study program on the document's files in a
// console window of its own, as Run starts the model, and do not wait for it:
// a timer of the frame asks whether it still runs, and once it has ended well
// the command goes on with what it wrote.  Fit to Wells shows the fit's
// report and asks whether to take the fitted values; Sensitivity opens the
// tornado; Uncertainty its report, the map of probabilities and the wells'
// ranges; Target Loading its report.  One study runs at a time.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "document/document.h"
#include "document/study_inputs.h"
#include "frame/frame.h"
#include "graphs/study_graphs.h"
#include "shared/study_files.h"
#include "shared/text_fit.h"

namespace {

enum { STUDY_FIT, STUDY_SENSITIVITY, STUDY_UNCERTAINTY, STUDY_TARGET };

// The frame's timer that watches a study, and how often it asks.
constexpr UINT kStudyTimer = 1;
constexpr UINT kStudyPollMs = 200;

// The study program's exit statuses besides 0, for its console window's title.
constexpr int kStudyFault = 1;
constexpr int kStudyRefused = 2;

// The most arguments a study takes (Target Loading's with the ranges and the
// risk), and the longest command line: the program and those arguments, each
// of 511 characters quoted.
constexpr int kStudyArguments = 16;
constexpr int kStudyLineSize = (kStudyArguments + 1) * 514;

constexpr int kNameSize = 512;

// The study that runs: its kind, the program's instance, and the document it
// was started on.
struct STUDYRUN {
    int16_t bRunning;
    int kind;
    HINSTANCE hProgram;
    char szBaseName[128];
};
STUDYRUN StudyRun;

// The name of a study file of the document, or of the one the study ran on;
// "" when untitled.
typedef char NAME[kNameSize];
void Name(NAME name, LPCSTR extension, LPCSTR base = AppState.szBaseName)
{
    StudyFileName(base, extension, name, kNameSize);
}

// Whether the document has the files the study reads: a name, the wells and,
// but for Target Loading, the ranges.
int HaveInputs(int kind)
{
    if (!AppState.bHaveParams || !AppState.szBaseName[0]) return 0;
    if (!FileExists(AppState.szWellsFile)) return 0;
    NAME ranges;
    Name(ranges, kRangesExt);
    return kind == STUDY_TARGET || FileExists(ranges);
}

void LoadText(UINT id, char* text, int size)
{
    if (!LoadString(AppState.hInst, id, text, size)) text[0] = '\0';
}

// The study program, found as the model is: beside the interface, then on PATH.
int FindStudyProgram(HWND hwndFrame, LPCSTR exe, char* path, size_t size)
{
    OFSTRUCT of{};
    if (OpenFile(exe, &of, OF_EXIST) == HFILE_ERROR) {
        ShowMessage(hwndFrame, MSG_MODEL_NOT_FOUND, exe);
        return 0;
    }
    CopyText(path, size, of.szPathName);
    return 1;
}

// The console window's title says what the study's statuses mean.
void NameStudyStatuses(LPCSTR path)
{
    char text[32];
    LoadText(IDS_STUDY_FAULT, text, sizeof text);
    SetConsoleExitText(path, kStudyFault, text);
    LoadText(IDS_STUDY_REFUSED, text, sizeof text);
    SetConsoleExitText(path, kStudyRefused, text);
}

// Starts the study program with the arguments and watches it; 0 after a
// message when it cannot be started.
int StartStudy(HWND hwndFrame, int kind, const LPCSTR* args, int count)
{
    char exe[32];
    LoadText(IDS_STUDYEXE, exe, sizeof exe);
    char path[kNameSize];
    if (!FindStudyProgram(hwndFrame, exe, path, sizeof path)) return 0;
    char line[kStudyLineSize];
    line[0] = '\0';
    int fits = count <= kStudyArguments && AppendArgument(line, sizeof line, path);
    for (int i = 0; fits && i < count; i++) fits = AppendArgument(line, sizeof line, args[i]);
    UINT result = 0;
    if (fits) {
        NameStudyStatuses(path);
        HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        result = WinExec(line, SW_SHOWNORMAL);
        SetCursor(previous);
    }
    if (result <= 32) {
        ShowMessage(hwndFrame, MSG_WINEXEC_ERROR, exe);
        return 0;
    }
    StudyRun.kind = kind;
    StudyRun.hProgram = ProgramInstance(result);
    CopyText(StudyRun.szBaseName, sizeof StudyRun.szBaseName, AppState.szBaseName);
    StudyRun.bRunning = SetTimer(hwndFrame, kStudyTimer, kStudyPollMs, nullptr) != 0;
    return 1;
}

void CommandFit(HWND hwndFrame)
{
    if (!ReadyToRun(hwndFrame)) return;
    NAME ranges, fitPar, fitReport;
    Name(ranges, kRangesExt);
    Name(fitPar, kFitParExt);
    Name(fitReport, kFitReportExt);
    const LPCSTR args[] = {"fit", AppState.szParFile, AppState.szWellsFile, ranges, fitPar, fitReport};
    StartStudy(hwndFrame, STUDY_FIT, args, int(std::size(args)));
}

void CommandSensitivity(HWND hwndFrame)
{
    if (!ReadyToRun(hwndFrame)) return;
    NAME ranges, sensitivity;
    Name(ranges, kRangesExt);
    Name(sensitivity, kSensitivityExt);
    const LPCSTR args[] = {"sensitivity", AppState.szParFile, AppState.szWellsFile, ranges,
                           sensitivity};
    StartStudy(hwndFrame, STUDY_SENSITIVITY, args, int(std::size(args)));
}

void CommandUncertainty(HWND hwndFrame)
{
    if (!ReadyToRun(hwndFrame)) return;
    STUDYSETTINGS s;
    if (!AskStudySettings(AppState.hInst, hwndFrame, 0, &s)) return;
    NAME ranges, out, map, report;
    Name(ranges, kRangesExt);
    Name(out, kUncertaintyExt);
    Name(map, kMapExt);
    Name(report, kUncertaintyReportExt);
    const LPCSTR args[] = {"uncertainty",
                           AppState.szParFile,
                           AppState.szWellsFile,
                           ranges,
                           out,
                           "--runs",
                           s.szRuns,
                           "--seed",
                           s.szSeed,
                           "--standard",
                           s.szStandard,
                           "--map",
                           map,
                           "--report",
                           report};
    StartStudy(hwndFrame, STUDY_UNCERTAINTY, args, int(std::size(args)));
}

// The standard kept beside the document, or asked for in the settings'
// dialog when there is none; with the ranges and the risk when both are there.
void CommandTarget(HWND hwndFrame)
{
    if (!ReadyToRun(hwndFrame)) return;
    STUDYSETTINGS s;
    if (!LoadStudySettings(&s) && !AskStudySettings(AppState.hInst, hwndFrame, IDS_TARGET_CAPTION, &s))
        return;
    NAME ranges, out, report;
    Name(ranges, kRangesExt);
    Name(out, kTargetExt);
    Name(report, kTargetReportExt);
    LPCSTR args[kStudyArguments];
    int count = 0;
    for (LPCSTR a : {"target", (LPCSTR)AppState.szParFile, (LPCSTR)AppState.szWellsFile, "--standard",
                     (LPCSTR)s.szStandard, (LPCSTR)out})
        args[count++] = a;
    if (FileExists(ranges) && s.szRisk[0])
        for (LPCSTR a : {"--ranges", (LPCSTR)ranges, "--risk", (LPCSTR)s.szRisk, "--runs",
                         (LPCSTR)s.szRuns, "--seed", (LPCSTR)s.szSeed})
            args[count++] = a;
    args[count++] = "--report";
    args[count++] = report;
    StartStudy(hwndFrame, STUDY_TARGET, args, count);
}

// Whether the study wrote the file; else why nothing follows.
int Written(HWND hwndFrame, LPCSTR name)
{
    if (FileExists(name)) return 1;
    const LPCSTR texts[] = {name};
    ShowFilledMessage(hwndFrame, MSG_STUDY_NO_OUTPUT, texts, 1);
    return 0;
}

// The fit's report, then the question; the values go only into the document
// the fit was made of.
void FitEnded(HWND hwndFrame)
{
    NAME fitPar, fitReport;
    Name(fitPar, kFitParExt, StudyRun.szBaseName);
    Name(fitReport, kFitReportExt, StudyRun.szBaseName);
    if (!Written(hwndFrame, fitPar) || !Written(hwndFrame, fitReport)) return;
    ViewTextFile(hwndFrame, fitReport);
    if (!AppState.bHaveParams || std::strcmp(StudyRun.szBaseName, AppState.szBaseName) != 0) {
        char parFile[kNameSize];
        StudyFileName(StudyRun.szBaseName, AppStrings.szParExt, parFile, sizeof parFile);
        const LPCSTR texts[] = {parFile, fitPar};
        ShowFilledMessage(hwndFrame, MSG_FIT_OTHER_DOCUMENT, texts, 2);
        return;
    }
    char question[kFilledMessageSize];
    const LPCSTR texts[] = {fitPar};
    FillMessage(MSG_USE_FITTED, texts, 1, question, sizeof question);
    // The viewer, a program of its own, may come up over the frame: the
    // question stays above it.
    UINT style = MB_YESNO | MB_ICONQUESTION | MB_SYSTEMMODAL;
    if (MessageBox(hwndFrame, question, AppStrings.szAppName, style) == IDYES)
        TakeFittedValues(AppState.hInst, hwndFrame, fitPar);
}

void StudyEnded(HWND hwndFrame)
{
    const char* base = StudyRun.szBaseName;
    switch (StudyRun.kind) {
    case STUDY_FIT: FitEnded(hwndFrame); break;
    case STUDY_SENSITIVITY: {
        NAME out;
        Name(out, kSensitivityExt, base);
        if (Written(hwndFrame, out)) OpenStudyGraph(STUDY_TORNADO, out, nullptr);
        break;
    }
    case STUDY_UNCERTAINTY: {
        NAME out, map, report;
        Name(out, kUncertaintyExt, base);
        Name(map, kMapExt, base);
        Name(report, kUncertaintyReportExt, base);
        if (!Written(hwndFrame, out) || !Written(hwndFrame, map) || !Written(hwndFrame, report)) break;
        ViewTextFile(hwndFrame, report);
        OpenStudyGraph(STUDY_PROB, map, out);
        OpenStudyGraph(STUDY_WELLS, out, nullptr);
        break;
    }
    case STUDY_TARGET: {
        NAME out, report;
        Name(out, kTargetExt, base);
        Name(report, kTargetReportExt, base);
        if (Written(hwndFrame, out) && Written(hwndFrame, report)) ViewTextFile(hwndFrame, report);
        break;
    }
    }
}

void EnableItem(UINT id, int enabled)
{
    EnableMenuItem(AppState.hMenu, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

}  // namespace

void StudyCommand(HWND hwndFrame, int commandId)
{
    if (commandId == IDM_RANGES) {
        if (AppState.bHaveParams) EditRanges(AppState.hInst, hwndFrame);
        return;
    }
    const struct {
        int command, kind;
        void (*run)(HWND);
    } commands[] = {{IDM_FIT, STUDY_FIT, CommandFit},
                    {IDM_SENSITIVITY, STUDY_SENSITIVITY, CommandSensitivity},
                    {IDM_UNCERTAINTY, STUDY_UNCERTAINTY, CommandUncertainty},
                    {IDM_TARGET, STUDY_TARGET, CommandTarget}};
    for (const auto& c : commands)
        if (c.command == commandId && !StudyRun.bRunning && HaveInputs(c.kind)) c.run(hwndFrame);
}

void StudyTimer(HWND hwndFrame, WPARAM timerId)
{
    if (timerId != kStudyTimer) return;
    if (StudyRun.bRunning && GetModuleUsage(StudyRun.hProgram) > 0) return;
    // A modal box is open (it disables the frame): what follows the end
    // waits until it has closed.
    if (StudyRun.bRunning && !IsWindowEnabled(hwndFrame)) return;
    KillTimer(hwndFrame, kStudyTimer);
    if (!StudyRun.bRunning) return;
    StudyRun.bRunning = 0;
    int status = 0;
    if (!GetProgramExitStatus(StudyRun.hProgram, &status)) {
        ShowMessage(hwndFrame, MSG_STUDY_STOPPED, nullptr);
        return;
    }
    if (status != 0) {
        char digits[12];
        std::snprintf(digits, sizeof digits, "%d", status);
        const LPCSTR texts[] = {digits};
        ShowFilledMessage(hwndFrame, MSG_STUDY_FAILED, texts, 1);
        return;
    }
    StudyEnded(hwndFrame);
}

void EndStudyWatch() { StudyRun = STUDYRUN{}; }

void UpdateStudyMenuState()
{
    int document = AppState.bHaveParams && AppState.szBaseName[0];
    EnableItem(IDM_RANGES, document);
    EnableItem(IDM_FIT, !StudyRun.bRunning && HaveInputs(STUDY_FIT));
    EnableItem(IDM_SENSITIVITY, !StudyRun.bRunning && HaveInputs(STUDY_SENSITIVITY));
    EnableItem(IDM_UNCERTAINTY, !StudyRun.bRunning && HaveInputs(STUDY_UNCERTAINTY));
    EnableItem(IDM_TARGET, !StudyRun.bRunning && HaveInputs(STUDY_TARGET));
}
