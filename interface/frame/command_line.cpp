// The command-line forms of the program: figures for scripts, the list of
// forms and the version.  `quorvale --export DATAFILE GRAPH OUTFILE [--size WxH] [--dpi N]
// [--legend] [--no-wells] [--style report|classic] [--log] [--aspect equal]` loads the
// result data file with the checks of Graph Results, and the wells of a
// receptors file beside it as Graph Results does, draws one graph into a
// file as Export Graph does (in the report style unless --style classic),
// and ends: 0 when the file was written, 1 otherwise (its messages are on
// standard error).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "frame/frame.h"
#include "graphs/graph_data.h"
#include "graphs/graph_fonts.h"
#include "graphs/receptors.h"
#include "output/export_graph.h"
#include "output/export_options.h"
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
    "                [--no-wells] [--style report|classic] [--log] [--aspect equal]\n"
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
    "  --legend       names the curves in a box: in the report style where it covers\n"
    "                 nothing, in the classic style in the plot's upper right corner\n"
    "  --no-wells     leaves out the wells that NAME.receptors.csv beside the data\n"
    "                 file gives (shown when it is not older than the data file;\n"
    "                 when NAME.wells.csv is there and they are not, a line on\n"
    "                 standard error says why)\n"
    "  --style STYLE  report (the default): type in points, margins, round ticks,\n"
    "                 contours and transects named by their values; classic: the\n"
    "                 graph as its window draws it, at that size\n"
    "  --log          X-SEC and Y-SEC: the concentration axis on a log10 scale\n"
    "  --aspect equal CONC: metres at the same scale on both axes\n"
    "                 (both apply to the report style only; other graphs ignore them)\n"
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
    GRAPHSTYLE style;
};

void ShowUsage()
{
    // Longer than the message buffer of ShowMessage.
    ShowFilledMessage(nullptr, MSG_USAGE, nullptr, 0);
}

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
    const char* style = nullptr;
    const char* aspect = nullptr;
    int logScale = 0;
    // The options that take a value, and where it goes.
    const struct {
        const char* name;
        const char** value;
    } valued[] = {{"--size", &size}, {"--dpi", &dpi}, {"--style", &style}, {"--aspect", &aspect}};
    for (int i = 0; i < argc; ++i) {
        const char* arg = argv[i];
        const char** value = nullptr;
        for (const auto& option : valued)
            if (std::strcmp(arg, option.name) == 0) value = option.value;
        if (value) {
            if (i + 1 >= argc) {
                ShowUsage();
                return 0;
            }
            *value = argv[++i];
        } else if (std::strcmp(arg, "--log") == 0) {
            logScale = 1;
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
            ShowUsage();
            return 0;
        }
    }
    if (count < 3) {
        ShowUsage();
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
    if (style && std::strcmp(style, "report") != 0 && std::strcmp(style, "classic") != 0) {
        ShowMessage(nullptr, MSG_UNKNOWN_STYLE, style);
        return 0;
    }
    if (aspect && std::strcmp(aspect, "equal") != 0) {
        ShowMessage(nullptr, MSG_UNKNOWN_ASPECT, aspect);
        return 0;
    }
    // The classic style is the graph windows' own and has no options.
    int report = !style || std::strcmp(style, "report") == 0;
    if (!report && (logScale || aspect)) {
        ShowMessage(nullptr, MSG_REPORT_OPTIONS, nullptr);
        return 0;
    }
    request->style = StyleForGraph(request->kind, report, logScale, aspect != nullptr);
    return 1;
}

}  // namespace

int ExportFromCommandLine(int argc, char** argv)
{
    EXPORTREQUEST request{
        nullptr, nullptr, -1, kFigureDefaultWidth, kFigureDefaultHeight, kFigureDefaultDpi, 0, 0, {},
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
    const GRAPHSTYLE* style = request.style.bReport ? &request.style : nullptr;
    return ExportGraph(nullptr, request.kind, &snapshot, request.outFile, request.widthMm,
                       request.heightMm, request.dpi, wells, wellCount, style)
               ? 0
               : 1;
}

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
