// The command-line forms of the program: figures for scripts, the list of
// forms and the version.  `quorvale --export DATAFILE GRAPH OUTFILE [--size WxH] [--dpi N]
// [--legend] [--no-wells]` loads the result data file with the checks of
// Graph Results, and the wells of a receptors file beside it as Graph Results
// does, draws one graph into a file as Export Graph does, and ends: 0 when the
// file was written, 1 otherwise (its messages are on standard error).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "frame/frame.h"
#include "graphs/graph_data.h"
#include "graphs/graph_fonts.h"
#include "graphs/receptors.h"
#include "output/export_graph.h"
#include "platform/figures.h"

#ifndef QUORVALE_VERSION
#define QUORVALE_VERSION "unknown"
#endif

#define TEXT_OF(x) #x
#define TEXT_OF_VALUE(x) TEXT_OF(x)
#define PIXEL_LIMIT_TEXT TEXT_OF_VALUE(VDC_MAX_IMAGE_PIXELS)
static_assert((VDC_MAX_IMAGE_PIXELS + 50000) / 100000 == 671, "the usage text names the limit");

namespace {

constexpr char kUsageText[] =
    "Usage: quorvale [FILE.PAR]\n"
    "       quorvale --export DATAFILE GRAPH OUTFILE [--size WIDTHxHEIGHT] [--dpi N] [--legend]\n"
    "                [--no-wells]\n"
    "       quorvale --help\n"
    "       quorvale --version\n"
    "\n"
    "Without arguments QuorVale opens its window; with a parameter file it opens\n"
    "the window and that file in it, as File Open does.\n"
    "\n"
    "--export draws one graph of a result data file (NAME.DAT, written by Kestrune)\n"
    "into a file, without a display, and ends:\n"
    "  GRAPH          X-SEC, Y-SEC or CONC (any case)\n"
    "  OUTFILE        .svg, .pdf, .png or .csv: the format follows the extension;\n"
    "                 a CSV file holds the graph's table\n"
    "  --size WxH     the figure's width and height in millimetres (default 160x110),\n"
    "                 laid out as on a 96-dpi screen of that size\n"
    "  --dpi N        the resolution of a PNG (default 300); a PNG has at most\n"
    "                 " PIXEL_LIMIT_TEXT
    " pixels (67.1 megapixels), width times height\n"
    "  --legend       names the curves in a box in the plot's upper right corner\n"
    "  --no-wells     leaves out the wells that NAME.receptors.csv beside the data\n"
    "                 file gives (shown when it is not older than the data file;\n"
    "                 when NAME.wells.csv is there and they are not, a line on\n"
    "                 standard error says why)\n"
    "OUTFILE is never the data file nor the NAME.PAR, NAME.TXT, NAME.wells.csv or\n"
    "NAME.receptors.csv of its base name, nor a write-protected file.\n"
    "Exit status 0 when the file was written, 1 on any error (messages on standard\n"
    "error; no file is left behind).\n"
    "\n"
    "Example: quorvale --export EXAMPLE.DAT CONC conc.pdf --legend\n"
    "\n"
    "See quorvale(1).\n";

struct EXPORTREQUEST {
    const char* dataFile;
    const char* outFile;
    int kind;
    int widthMm, heightMm;
    int dpi;
    int16_t legend;
    int16_t noWells;
};

// A whole decimal number from lo to hi; 0 for anything else.
int ParseNumber(const char* text, int lo, int hi, int* value)
{
    if (!text || *text < '0' || *text > '9') return 0;
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (*end != '\0' || v < lo || v > hi) return 0;
    *value = int(v);
    return 1;
}

// "WIDTHxHEIGHT" in millimetres.
int ParseSize(const char* text, int* width, int* height)
{
    char buffer[32];
    if (std::strlen(text) >= sizeof buffer) return 0;
    std::strcpy(buffer, text);
    char* x = std::strpbrk(buffer, "xX");
    if (!x) return 0;
    *x = '\0';
    return ParseNumber(buffer, 10, 1000, width) && ParseNumber(x + 1, 10, 1000, height);
}

int GraphKindNamed(const char* name)
{
    for (int k = 0; k < 3; ++k)
        if (strcasecmp(name, GraphText[k][GT_SUFFIX]) == 0) return k;
    return -1;
}

// The request from the arguments after --export; 0 after a message.
int ParseExport(int argc, char** argv, EXPORTREQUEST* request)
{
    const char* positional[3] = {nullptr, nullptr, nullptr};
    int count = 0;
    const char* size = nullptr;
    const char* dpi = nullptr;
    for (int i = 0; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--size") == 0 || std::strcmp(arg, "--dpi") == 0) {
            if (i + 1 >= argc) {
                ShowMessage(nullptr, MSG_USAGE, nullptr);
                return 0;
            }
            if (arg[2] == 's') size = argv[++i];
            else dpi = argv[++i];
        } else if (std::strcmp(arg, "--legend") == 0) {
            request->legend = 1;
        } else if (std::strcmp(arg, "--no-wells") == 0) {
            request->noWells = 1;
        } else if (arg[0] == '-' && arg[1] == '-') {
            ShowMessage(nullptr, MSG_UNKNOWN_OPTION, arg);
            return 0;
        } else if (count < 3) {
            positional[count++] = arg;
        } else {
            ShowMessage(nullptr, MSG_USAGE, nullptr);
            return 0;
        }
    }
    if (count < 3) {
        ShowMessage(nullptr, MSG_USAGE, nullptr);
        return 0;
    }
    request->dataFile = positional[0];
    request->kind = GraphKindNamed(positional[1]);
    request->outFile = positional[2];
    if (request->kind < 0) {
        ShowMessage(nullptr, MSG_UNKNOWN_GRAPH, positional[1]);
        return 0;
    }
    if (FigureFormat(request->outFile) == FIGURE_NONE) {
        ShowMessage(nullptr, MSG_UNKNOWN_FIGURE, request->outFile);
        return 0;
    }
    if (size && !ParseSize(size, &request->widthMm, &request->heightMm)) {
        ShowMessage(nullptr, MSG_BAD_SIZE, size);
        return 0;
    }
    if (dpi && !ParseNumber(dpi, 30, 1200, &request->dpi)) {
        ShowMessage(nullptr, MSG_BAD_DPI, dpi);
        return 0;
    }
    return 1;
}

int ExportFromCommandLine(int argc, char** argv)
{
    EXPORTREQUEST request{
        nullptr, nullptr, -1, kFigureDefaultWidth, kFigureDefaultHeight, kFigureDefaultDpi, 0, 0,
    };
    if (!ParseExport(argc, argv, &request)) return 1;
    // Nothing of the run is read or written when the figure would replace
    // one of its files.
    if (RefuseRunFile(nullptr, request.outFile, request.dataFile)) return 1;
    // The loader passes over a missing file in silence (Graph Results then
    // says to run the model); here it is the error.
    HFILE file = _lopen(request.dataFile, OF_READ);
    if (file == HFILE_ERROR) {
        ShowMessage(nullptr, MSG_CANNOT_OPEN, request.dataFile);
        return 1;
    }
    _lclose(file);
    if (!LoadGraphData(nullptr, request.dataFile)) return 1;
    GRAPHSNAPSHOT snapshot{};
    CopyGraphData(request.kind, &snapshot);
    AppState.bShowLegend = request.legend;
    // The wells the model wrote beside the data file, as Graph Results takes
    // them: NAME.receptors.csv, when it is not older than the data file; why
    // they are not drawn when NAME.wells.csv is there.  The Y transects show
    // no wells.
    const RECEPTOR* wells = nullptr;
    int wellCount = 0;
    char receptors[512], wellsFile[512];
    if (!request.noWells && request.kind != 1 &&
        RunFileName(request.dataFile, AppStrings.szReceptorsExt, receptors, sizeof receptors)) {
        if (LoadReceptors(receptors, request.dataFile) > 0) {
            wells = ReceptorData.rows;
            wellCount = ReceptorData.count;
        } else if (RunFileName(request.dataFile, AppStrings.szWellsExt, wellsFile, sizeof wellsFile)) {
            ReportHiddenWells(nullptr, wellsFile, receptors, request.dataFile);
        }
    }
    return ExportGraph(nullptr, request.kind, &snapshot, request.outFile, request.widthMm,
                       request.heightMm, request.dpi, wells, wellCount)
               ? 0
               : 1;
}

}  // namespace

int CommandLineMain(HINSTANCE hInstance, int argc, char** argv)
{
    if (argc < 2) return 1;
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::fputs(kUsageText, stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("quorvale %s\n", QUORVALE_VERSION);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    AppState.hInst = hInstance;
    if (!InitApplication(nullptr)) return 1;
    SetDefaultFonts();
    return ExportFromCommandLine(argc - 2, argv + 2);
}
