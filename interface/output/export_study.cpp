// Export Graph, Copy Graph's picture and scripts for the study windows: the
// figure's title and default name, the Save As dialog without a choice of
// style (the study's figures have the report style only), and the files a
// figure may never replace: those of the study it shows and of its run.
#include <cstdio>
#include <cstring>

#include "graphs/graph_data.h"
#include "graphs/study_data.h"
#include "output/export_graph.h"
#include "platform/figures.h"
#include "shared/app_state.h"
#include "shared/file_dialog.h"
#include "shared/ids.h"
#include "shared/messages.h"
#include "shared/text_fit.h"

namespace {

constexpr int kNameSize = 512;

// The study's files beside its tables, which no figure may replace.
const char* const kStudyExtensions[] = {".sensitivity.csv", ".uncertainty.csv", ".map.csv",
                                        ".ranges.csv",      ".study.ini",       ".fit.par",
                                        ".fit.txt",         ".target.csv"};

// The string with its "%s" filled.
void Filled(UINT id, LPCSTR text, LPSTR buffer, int size)
{
    char form[128];
    if (LoadString(AppState.hInst, id, form, sizeof form) <= 0) form[0] = '\0';
    char* mark = std::strstr(form, "%s");
    if (mark) *mark = '\0';
    CopyText(buffer, size_t(size), form);
    if (!mark) return;
    AppendText(buffer, size_t(size), text);
    AppendText(buffer, size_t(size), mark + 2);
}

// "example-TORNADO-MW-1.svg": the start of the window's title, the kind's
// name and, for the tornado, the well, with what a file name should not
// hold as "_".
void DefaultStudyFigureName(HWND hwnd, const STUDYSNAPSHOT* study, LPSTR name, int size)
{
    static const UINT suffixes[kStudyKinds] = {IDS_TORNADO_SUFFIX, IDS_PROB_SUFFIX, IDS_WELLS_SUFFIX};
    char title[kStudyNameSize + 192];
    GetWindowText(hwnd, title, sizeof title);
    char* dash = std::strstr(title, " - ");
    if (dash) *dash = '\0';
    else title[0] = '\0';
    char suffix[32];
    if (LoadString(AppState.hInst, suffixes[study->kind % kStudyKinds], suffix, sizeof suffix) <= 0)
        suffix[0] = '\0';
    name[0] = '\0';
    if (title[0]) {
        AppendText(name, size_t(size), title);
        AppendText(name, size_t(size), "-");
    }
    AppendText(name, size_t(size), suffix);
    if (study->kind == STUDY_TORNADO && study->well[0]) {
        char well[kStudyNameSize];
        CopyText(well, sizeof well, study->well);
        for (char* c = well; *c; ++c) {
            unsigned char u = static_cast<unsigned char>(*c);
            // Letters of any script (UTF-8 bytes from 0x80 up) stay.
            bool plain = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
                         u == '-' || u == '.' || u >= 0x80;
            if (!plain) *c = '_';
        }
        AppendText(name, size_t(size), "-");
        AppendText(name, size_t(size), well);
    }
    AppendText(name, size_t(size), ".svg");
}

// 1 after a message when `path` is a file the study's figure was drawn from,
// or a file of its run or of the document's run; else 0.
int RefuseStudyFile(HWND owner, LPCSTR path, const STUDYSNAPSHOT* study)
{
    char name[kNameSize];
    for (const char* file : study->files)
        if (file[0] && IsSameFile(path, file)) {
            const LPCSTR texts[] = {path, file};
            ShowFilledMessage(owner, MSG_FIGURE_IS_STUDY, texts, 2);
            return 1;
        }
    for (const char* extension : kStudyExtensions) {
        if (std::strlen(study->base) + std::strlen(extension) + 1 > sizeof name) continue;
        CopyText(name, sizeof name, study->base);
        AppendText(name, sizeof name, extension);
        if (!IsSameFile(path, name)) continue;
        const LPCSTR texts[] = {path, name};
        ShowFilledMessage(owner, MSG_FIGURE_IS_STUDY, texts, 2);
        return 1;
    }
    // The run the study was made on: its data file, report, parameters,
    // wells and receptors.
    CopyText(name, sizeof name, study->base);
    AppendText(name, sizeof name, AppStrings.szDatExt[0] ? AppStrings.szDatExt : ".DAT");
    if (study->base[0] && RefuseRunFile(owner, path, name)) return 1;
    return RefuseRunFile(owner, path, AppState.szDatFile);
}

}  // namespace

void StudyFigureTitle(const STUDYSNAPSHOT* study, LPSTR title, int size)
{
    char shown[kStudyNameSize + 64];
    static const UINT names[kStudyKinds] = {IDS_TORNADO_TITLE, IDS_PROB_TITLE, IDS_WELLS_TITLE};
    Filled(names[study->kind % kStudyKinds], study->well, shown, sizeof shown);
    size_t runLength = strnlen(study->runTitle, sizeof study->runTitle - 1);
    if (runLength > 0)
        std::snprintf(title, size_t(size), "%.*s - %s", int(runLength), study->runTitle, shown);
    else std::snprintf(title, size_t(size), "%s", shown);
}

HGLOBAL DrawStudyWindowFigure(HWND hwndStudy, int format, DWORD* size)
{
    *size = 0;
    HGLOBAL block = GetWindowHandle(hwndStudy, GWH_SNAPSHOT);
    auto* study = block ? static_cast<const STUDYSNAPSHOT*>(GlobalLock(block)) : nullptr;
    if (!study) return nullptr;
    int widthMm, heightMm;
    GraphWindowMillimetres(hwndStudy, &widthMm, &heightMm);
    HGLOBAL picture = DrawStudyFigure(study, format, widthMm, heightMm, kFigureDefaultDpi, size);
    GlobalUnlock(block);
    return picture;
}

void ExportStudyWindow(HWND hwndStudy)
{
    HWND owner = AppState.hwndFrame;
    HGLOBAL block = GetWindowHandle(hwndStudy, GWH_SNAPSHOT);
    auto* study = block ? static_cast<const STUDYSNAPSHOT*>(GlobalLock(block)) : nullptr;
    if (!study) return;
    char name[kNameSize], filter[160];
    DefaultStudyFigureName(hwndStudy, study, name, sizeof name);
    if (!BuildFilterList(AppState.hInst, IDS_FIGUREFILTER, filter, sizeof filter)) {
        GlobalUnlock(block);
        return;
    }
    OPENFILENAME ofn{};
    ofn.lStructSize = OPENFILENAME_SIZE;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = name;
    ofn.nMaxFile = sizeof name;
    ofn.lpstrDefExt = "svg";
    // The study's files are named relative to the current folder: keep it.
    ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    if (!GetSaveFileName(&ofn)) {
        if (CommDlgExtendedError() != 0) ShowMessage(owner, MSG_COMMDLG_ERROR, nullptr);
    } else if (!RefuseStudyFile(owner, name, study)) {
        int widthMm, heightMm;
        GraphWindowMillimetres(hwndStudy, &widthMm, &heightMm);
        HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        ExportStudyGraph(owner, study, name, widthMm, heightMm, kFigureDefaultDpi);
        SetCursor(previous);
    }
    GlobalUnlock(block);
}

int ExportStudyFile(HWND hwndOwner, int kind, LPCSTR csvFile, LPCSTR csvFile2, LPCSTR well, LPCSTR path,
                    int widthMm, int heightMm, int dpi)
{
    if (kind < 0 || kind >= kStudyKinds) return 0;
    if (FigureFormat(path) == FIGURE_NONE) {
        ShowMessage(hwndOwner, MSG_UNKNOWN_FIGURE, path);
        return 0;
    }
    HGLOBAL block = LoadStudySnapshot(hwndOwner, kind, csvFile, csvFile2, well);
    auto* study = block ? static_cast<const STUDYSNAPSHOT*>(GlobalLock(block)) : nullptr;
    if (!study) {
        if (block) GlobalFree(block);
        return 0;
    }
    int written = !RefuseStudyFile(hwndOwner, path, study) &&
                  ExportStudyGraph(hwndOwner, study, path, widthMm, heightMm, dpi);
    GlobalUnlock(block);
    GlobalFree(block);
    return written;
}
