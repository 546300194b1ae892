// Figures of a graph in files, for reports: the graph's own paint drawn into
// a vector device context of the chosen size (SVG, PDF, or PNG rendered at
// the chosen resolution) through a hidden window of that size, or its table
// as CSV; each written atomically, in the style given.  Export Graph asks
// for the file and, for a picture, its style, and takes the size of the
// graph window in millimetres; the command line gives all three.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "graphs/graph_data.h"
#include "graphs/study_data.h"
#include "output/export_graph.h"
#include "output/export_options.h"
#include "output/graph_table_csv.h"
#include "output/study_table_csv.h"
#include "platform/figures.h"
#include "shared/app_state.h"
#include "shared/file_dialog.h"
#include "shared/ids.h"
#include "shared/messages.h"
#include "shared/text_fit.h"

constexpr int kNameSize = 512;

namespace {

constexpr char kFigureClass[] = "QuorValeFigure";

// The graph the hidden window paints while a figure is drawn.
int FigureKind = 0;
const GRAPHSNAPSHOT* FigureSnapshot = nullptr;
const RECEPTOR* FigureWells = nullptr;
int FigureWellCount = 0;
const GRAPHSTYLE* FigureStyle = nullptr;
// Or the study window's snapshot it paints.
const STUDYSNAPSHOT* FigureStudy = nullptr;

LRESULT FIGUREWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT && FigureStudy) return PaintStudyGraph(hwnd, FigureStudy);
    if (message == WM_PAINT && FigureSnapshot)
        return PaintGraph(hwnd, FigureKind, FigureSnapshot, FigureWells, FigureWellCount, FigureStyle);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int RegisterFigureClass()
{
    static int registered = 0;
    if (registered) return 1;
    WNDCLASS wc{};
    wc.lpfnWndProc = FIGUREWNDPROC;
    wc.hInstance = AppState.hInst;
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = kFigureClass;
    registered = RegisterClass(&wc) ? 1 : 0;
    return registered;
}

UINT VectorFormatOf(int format)
{
    switch (format) {
    case FIGURE_SVG: return VDC_SVG;
    case FIGURE_PDF: return VDC_PDF;
    case FIGURE_PNG: return VDC_PNG;
    default: return 0;
    }
}

// A hidden window whose client area is exactly cx by cy pixels: a child of a
// hidden top-level window, since a top-level window's size includes a frame.
HWND MakeFigureWindow(int cx, int cy, HWND* shell)
{
    *shell = CreateWindow(kFigureClass, "", WS_POPUP, 0, 0, cx, cy, nullptr, nullptr, AppState.hInst,
                          nullptr);
    if (!*shell) return nullptr;
    HWND hwnd = CreateWindow(kFigureClass, "", WS_CHILD, 0, 0, cx, cy, *shell, nullptr, AppState.hInst,
                             nullptr);
    RECT rc{0, 0, 0, 0};
    if (hwnd) GetClientRect(hwnd, &rc);
    if (!hwnd || rc.right != cx || rc.bottom != cy) {
        DestroyWindow(*shell);
        *shell = nullptr;
        return nullptr;
    }
    return hwnd;
}

// The default name of a graph window's figure: the base name its title
// begins with and the graph's suffix ("case1-X-SEC.svg").
void DefaultFigureName(HWND hwndGraph, int kind, LPSTR name, int size)
{
    char title[128];
    GetWindowText(hwndGraph, title, sizeof title);
    char* dash = std::strstr(title, " - ");
    if (dash) *dash = '\0';
    else title[0] = '\0';
    name[0] = '\0';
    if (title[0]) {
        AppendText(name, size, title);
        AppendText(name, size, "-");
    }
    AppendText(name, size, GraphText[kind][GT_SUFFIX]);
    AppendText(name, size, ".svg");
}

// 1 when a PNG of widthMm by heightMm at dpi is larger than the layer
// renders; then says so, naming the file, the size asked for and the limit.
int RefuseLargeImage(HWND hwndOwner, LPCSTR path, int widthMm, int heightMm, int dpi)
{
    int w = VectorImagePixels(widthMm, dpi), h = VectorImagePixels(heightMm, dpi);
    if (int64_t(w) * h <= VDC_MAX_IMAGE_PIXELS) return 0;
    char width[16], height[16], mega[24], limit[24];
    std::snprintf(width, sizeof width, "%d", w);
    std::snprintf(height, sizeof height, "%d", h);
    // Megapixels to one decimal, without the locale's decimal sign.
    long tenths = (VDC_MAX_IMAGE_PIXELS + 50000L) / 100000L;
    std::snprintf(mega, sizeof mega, "%ld.%ld", tenths / 10, tenths % 10);
    std::snprintf(limit, sizeof limit, "%ld", long(VDC_MAX_IMAGE_PIXELS));
    const LPCSTR texts[] = {path, width, height, mega, limit};
    ShowFilledMessage(hwndOwner, MSG_PNG_TOO_LARGE, texts, 5);
    return 1;
}

// A client size in screen pixels as millimetres.
int Millimetres(int pixels, int res, int size)
{
    if (res <= 0 || size <= 0) return std::max(1, int(std::lround(pixels * 25.4 / VDC_SCREEN_DPI)));
    return std::max(1, int(std::lround(double(pixels) * size / res)));
}

}  // namespace

int RunFileName(LPCSTR dataFile, LPCSTR extension, LPSTR name, int size)
{
    name[0] = '\0';
    const char* base = dataFile;
    for (const char* p = dataFile; *p; p++)
        if (*p == '/' || *p == '\\' || *p == ':') base = p + 1;
    const char* dot = std::strrchr(base, '.');
    size_t stem = dot && dot != base ? size_t(dot - dataFile) : std::strlen(dataFile);
    size_t ext = std::strlen(extension);
    if (size <= 0 || stem + ext + 1 > size_t(size)) return 0;
    std::memcpy(name, dataFile, stem);
    std::memcpy(name + stem, extension, ext + 1);
    return 1;
}

int RefuseRunFile(HWND hwndOwner, LPCSTR path, LPCSTR dataFile)
{
    if (!path || !dataFile || !dataFile[0]) return 0;
    const struct {
        const char* extension;  // null: the data file itself
        UINT message;
    } roles[] = {{nullptr, MSG_FIGURE_IS_DATA},
                 {AppStrings.szReceptorsExt, MSG_FIGURE_IS_RECEPTORS},
                 {AppStrings.szWellsExt, MSG_FIGURE_IS_WELLS},
                 {AppStrings.szParExt, MSG_FIGURE_IS_PARAMS},
                 {AppStrings.szTxtExt, MSG_FIGURE_IS_REPORT}};
    char name[kNameSize];
    for (const auto& role : roles) {
        if (!role.extension) CopyText(name, sizeof name, dataFile);
        else if (!RunFileName(dataFile, role.extension, name, sizeof name)) continue;
        if (!IsSameFile(path, name)) continue;
        const LPCSTR texts[] = {path, name};
        ShowFilledMessage(hwndOwner, role.message, texts, 2);
        return 1;
    }
    return 0;
}

int FigureFormat(LPCSTR path)
{
    static const struct {
        const char* extension;
        int format;
    } formats[] = {
        {".svg", FIGURE_SVG}, {".pdf", FIGURE_PDF}, {".png", FIGURE_PNG}, {".csv", FIGURE_CSV}};
    if (!path) return FIGURE_NONE;
    const char* name = path;
    for (const char* c = path; *c; ++c)
        if (*c == '/' || *c == '\\' || *c == ':') name = c + 1;
    const char* dot = std::strrchr(name, '.');
    if (!dot || dot == name) return FIGURE_NONE;
    for (const auto& f : formats)
        if (strcasecmp(dot, f.extension) == 0) return f.format;
    return FIGURE_NONE;
}

namespace {

// The picture the hidden window paints, as the globals above say, in a
// vector DC titled `title`.
HGLOBAL DrawFigureWindow(LPCSTR title, int format, int widthMm, int heightMm, int dpi, DWORD* size)
{
    *size = 0;
    UINT vectorFormat = VectorFormatOf(format);
    if (!vectorFormat || !RegisterFigureClass()) return nullptr;
    HDC hdc = CreateVectorDC(vectorFormat, widthMm, heightMm, dpi);
    if (!hdc) return nullptr;
    SetVectorTitle(hdc, title);
    HWND shell = nullptr;
    HWND hwnd = MakeFigureWindow(GetDeviceCaps(hdc, HORZRES), GetDeviceCaps(hdc, VERTRES), &shell);
    if (!hwnd) {
        CloseVectorDC(hdc, size);
        *size = 0;
        return nullptr;
    }
    PaintIntoDC(hwnd, hdc);
    SendMessage(hwnd, WM_PAINT, 0, 0);
    DestroyWindow(shell);
    return CloseVectorDC(hdc, size);
}

}  // namespace

HGLOBAL DrawFigure(int kind, const GRAPHSNAPSHOT* snapshot, int format, int widthMm, int heightMm,
                   int dpi, DWORD* size, const RECEPTOR* wells, int wellCount, const GRAPHSTYLE* style)
{
    // The figure's title names the run and the graph.
    char title[sizeof snapshot->title + 3 + sizeof GraphText[0][0]];
    const char* graphName = kind >= 0 && kind < 3 ? GraphText[kind][GT_TITLE] : "";
    size_t runLength = strnlen(snapshot->title, sizeof snapshot->title - 1);
    if (runLength > 0)
        std::snprintf(title, sizeof title, "%.*s - %s", int(runLength), snapshot->title, graphName);
    else std::snprintf(title, sizeof title, "%s", graphName);
    FigureKind = kind;
    FigureSnapshot = snapshot;
    FigureWells = wells;
    FigureWellCount = wellCount;
    FigureStyle = style;
    HGLOBAL picture = DrawFigureWindow(title, format, widthMm, heightMm, dpi, size);
    FigureSnapshot = nullptr;
    FigureWells = nullptr;
    FigureWellCount = 0;
    FigureStyle = nullptr;
    return picture;
}

HGLOBAL DrawStudyFigure(const STUDYSNAPSHOT* study, int format, int widthMm, int heightMm, int dpi,
                        DWORD* size)
{
    char title[kStudyTitleSize + 8 + kStudyNameSize + 64];
    StudyFigureTitle(study, title, sizeof title);
    FigureStudy = study;
    HGLOBAL picture = DrawFigureWindow(title, format, widthMm, heightMm, dpi, size);
    FigureStudy = nullptr;
    return picture;
}

int WriteFigure(HWND hwndOwner, LPCSTR path, HGLOBAL block, DWORD size)
{
    const void* bytes = block ? GlobalLock(block) : nullptr;
    if (!bytes) {
        if (block) GlobalFree(block);
        ShowMessage(hwndOwner, MSG_CANNOT_DRAW, path);
        return 0;
    }
    long written = WriteWholeFile(path, bytes, size);
    GlobalUnlock(block);
    GlobalFree(block);
    if (written < 0) {
        ShowMessage(hwndOwner, MSG_CANNOT_CREATE, path);
        return 0;
    }
    if (written < long(size)) {
        ShowMessage(hwndOwner, MSG_CANNOT_WRITE, path);
        return 0;
    }
    return 1;
}

int ExportStudyGraph(HWND hwndOwner, const STUDYSNAPSHOT* study, LPCSTR path, int widthMm, int heightMm,
                     int dpi)
{
    int format = FigureFormat(path);
    if (format == FIGURE_NONE) {
        ShowMessage(hwndOwner, MSG_UNKNOWN_FIGURE, path);
        return 0;
    }
    if (format == FIGURE_PNG && RefuseLargeImage(hwndOwner, path, widthMm, heightMm, dpi)) return 0;
    DWORD size = 0;
    HGLOBAL block = format == FIGURE_CSV
                        ? StudyTableCsv(study, &size)
                        : DrawStudyFigure(study, format, widthMm, heightMm, dpi, &size);
    return WriteFigure(hwndOwner, path, block, size);
}

int ExportGraph(HWND hwndOwner, int kind, const GRAPHSNAPSHOT* snapshot, LPCSTR path, int widthMm,
                int heightMm, int dpi, const RECEPTOR* wells, int wellCount, const GRAPHSTYLE* style)
{
    int format = FigureFormat(path);
    if (format == FIGURE_NONE) {
        ShowMessage(hwndOwner, MSG_UNKNOWN_FIGURE, path);
        return 0;
    }
    if (format == FIGURE_PNG && RefuseLargeImage(hwndOwner, path, widthMm, heightMm, dpi)) return 0;
    DWORD size = 0;
    HGLOBAL block = format == FIGURE_CSV ? GraphTableCsv(kind, snapshot, &size)
                                         : DrawFigure(kind, snapshot, format, widthMm, heightMm, dpi,
                                                      &size, wells, wellCount, style);
    return WriteFigure(hwndOwner, path, block, size);
}

void GraphWindowMillimetres(HWND hwndGraph, int* widthMm, int* heightMm)
{
    RECT rc;
    GetClientRect(hwndGraph, &rc);
    HDC hdc = GetDC(hwndGraph);
    *widthMm = Millimetres(rc.right, GetDeviceCaps(hdc, HORZRES), GetDeviceCaps(hdc, HORZSIZE));
    *heightMm = Millimetres(rc.bottom, GetDeviceCaps(hdc, VERTRES), GetDeviceCaps(hdc, VERTSIZE));
    if (hdc) ReleaseDC(hwndGraph, hdc);
}

namespace {

// What a graph window's figure is drawn from: its kind, its snapshot and
// wells locked for reading, and its size on the screen in millimetres.
struct WINDOWFIGURE {
    int kind;
    HGLOBAL block;
    const GRAPHSNAPSHOT* snapshot;
    const RECEPTOR* wells;
    int wellCount;
    int widthMm, heightMm;
};

// Locks the window's snapshot and wells; 0 when it is no graph window or
// has no snapshot.  UnlockWindowFigure after a 1.
int LockWindowFigure(HWND hwndGraph, WINDOWFIGURE* figure)
{
    *figure = WINDOWFIGURE{};
    figure->kind = GraphWindowKind(hwndGraph);
    figure->block = figure->kind >= 0 ? GetWindowHandle(hwndGraph, GWH_SNAPSHOT) : nullptr;
    figure->snapshot =
        figure->block ? static_cast<const GRAPHSNAPSHOT*>(GlobalLock(figure->block)) : nullptr;
    if (!figure->snapshot) return 0;
    GraphWindowMillimetres(hwndGraph, &figure->widthMm, &figure->heightMm);
    figure->wells = LockGraphWells(hwndGraph, &figure->wellCount);
    return 1;
}

void UnlockWindowFigure(HWND hwndGraph, const WINDOWFIGURE& figure)
{
    if (figure.wells) GlobalUnlock(GetWindowHandle(hwndGraph, GWH_WELLS));
    GlobalUnlock(figure.block);
}

}  // namespace

HGLOBAL DrawGraphWindowFigure(HWND hwndGraph, int format, DWORD* size)
{
    *size = 0;
    if (GraphWindowKind(hwndGraph) >= kStudyGraphBase)
        return DrawStudyWindowFigure(hwndGraph, format, size);
    WINDOWFIGURE figure;
    if (!LockWindowFigure(hwndGraph, &figure)) return nullptr;
    GRAPHSTYLE style;
    HGLOBAL picture = DrawFigure(figure.kind, figure.snapshot, format, figure.widthMm, figure.heightMm,
                                 kFigureDefaultDpi, size, figure.wells, figure.wellCount,
                                 GraphWindowStyle(figure.kind, &style));
    UnlockWindowFigure(hwndGraph, figure);
    return picture;
}

void ExportGraphWindow(HWND hwndGraph)
{
    HWND owner = AppState.hwndFrame;
    int kind = GraphWindowKind(hwndGraph);
    if (kind < 0) return;
    if (kind >= kStudyGraphBase) {
        ExportStudyWindow(hwndGraph);
        return;
    }
    char name[kNameSize];
    DefaultFigureName(hwndGraph, kind, name, sizeof name);
    char filter[160];
    if (!BuildFilterList(AppState.hInst, IDS_FIGUREFILTER, filter, sizeof filter)) return;

    OPENFILENAME ofn{};
    ofn.lStructSize = OPENFILENAME_SIZE;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = name;
    ofn.nMaxFile = sizeof name;
    ofn.lpstrDefExt = "svg";
    // The run's files are named relative to the current folder: keep it.
    ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    if (!GetSaveFileName(&ofn)) {
        if (CommDlgExtendedError() != 0) ShowMessage(owner, MSG_COMMDLG_ERROR, nullptr);
        return;
    }

    // The files of the document's run are never replaced by a figure.
    if (RefuseRunFile(owner, name, AppState.szDatFile)) return;

    // A picture is drawn in the report style unless the user asks for the
    // classic; the log scale starts as the graph windows show it.  A table,
    // or a name that is no figure, has no style to ask for.
    GRAPHSTYLE shown;
    const GRAPHSTYLE* windowStyle = GraphWindowStyle(kind, &shown);
    GRAPHSTYLE style = StyleForGraph(kind, 1, windowStyle && windowStyle->bLogScale, 0);
    int format = FigureFormat(name);
    int picture = format == FIGURE_SVG || format == FIGURE_PDF || format == FIGURE_PNG;
    if (picture && !ChooseFigureStyle(AppState.hInst, owner, kind, name, &style)) return;

    WINDOWFIGURE figure;
    if (!LockWindowFigure(hwndGraph, &figure)) return;
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    ExportGraph(owner, figure.kind, figure.snapshot, name, figure.widthMm, figure.heightMm,
                kFigureDefaultDpi, figure.wells, figure.wellCount, style.bReport ? &style : nullptr);
    SetCursor(previous);
    UnlockWindowFigure(hwndGraph, figure);
}
