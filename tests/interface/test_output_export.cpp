// Figures of a graph: the vector DC is given the very calls the recording DC
// gets for the same paint and draws them at the same device pixels; SVG and
// PDF hold real text and lines and read back; the CSV table reads back to the
// loaded floats; Export Graph and Show Legend in the menu; the SVG picture
// beside the bitmap on the clipboard.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "graphs/graph_data.h"
#include "graphs/graph_fonts.h"
#include "output/export_graph.h"
#include "platform/figures.h"
#include "support/frame_support.h"
#include "support/graph_window_support.h"
#include "support/modal_support.h"
#include "support/permission_support.h"
#include "support/process_support.h"
#include "support/result_file_support.h"
#include "support/svg_support.h"

using namespace testsupport;

namespace {

// The window procedure below reads what to paint from these two, so they must be set before a
// window of its class is shown.
GRAPHSNAPSHOT ShownSnapshot;
int ShownKind = 0;

// Hands WM_PAINT to PaintGraph with the shown snapshot and leaves all else to the default
// procedure, which also erases the background with the class's white brush.
LRESULT SHOWNGRAPHWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) return PaintGraph(hwnd, ShownKind, &ShownSnapshot);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Copies the first size bytes of the block and then frees it, so the handle must not be used
// afterwards. A null block gives an empty string, which the caller notices when the picture does
// not parse.
std::string BlockBytes(HGLOBAL block, DWORD size)
{
    if (!block) return "";
    // Built from a length rather than as a C string, so a zero byte would not cut the contents
    // short.
    std::string bytes(static_cast<const char*>(GlobalLock(block)), size);
    GlobalUnlock(block);
    GlobalFree(block);
    return bytes;
}

// The numbers of pdfinfo's "Page size:      453.543 x 311.811 pts" line.
bool PdfPageSize(const std::string& pdf, const TempFolder& folder, double* w, double* h)
{
    // The tool's output goes through a file in the test's folder. The function returns false when
    // the tool fails, when no line starts with "Page size:", or when that line does not yield both
    // numbers.
    std::string info = folder.File("pdfinfo.txt");
    if (!RunProgram({"pdfinfo", pdf}, info)) return false;
    std::istringstream in(ReadFile(info));
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("Page size:", 0) == 0)
            return std::sscanf(line.c_str(), "Page size: %lf x %lf", w, h) == 2;
    return false;
}

// The text pdftotext finds in the file, or an empty string when the tool fails, so that a later
// search for an expected title fails too.
std::string PdfText(const std::string& pdf, const TempFolder& folder)
{
    std::string text = folder.File("pdftext.txt");
    if (!RunProgram({"pdftotext", "-layout", pdf, text})) return "";
    return ReadFile(text);
}

// Fixture for drawing and exporting snapshots directly, without the menu. It counts global memory
// blocks and device contexts before each test and expects the same counts afterwards, so a figure
// that leaves either behind fails its test.
class Figures : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        StartInterface();
        // Registered once for the whole suite, since a class name can be registered only once
        // while it is in use. Both the parent and the graph windows of WindowRecord belong to it.
        WNDCLASS wc{};
        wc.lpfnWndProc = SHOWNGRAPHWNDPROC;
        wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
        wc.lpszClassName = "ShownGraphTest";
        RegisterClass(&wc);
    }
    void SetUp() override
    {
        SetDefaultFonts();
        LoadLineData();
        // Taken after the data and fonts are set up, so that whatever these keep is part of the
        // baseline and not mistaken for a leak.
        blocks = PlatformLiveGlobalBlocks();
        contexts = PlatformLiveDeviceContexts();
    }
    void TearDown() override
    {
        // Recording and the legend are global settings and would carry over into the next test.
        // The parent window goes before the counts are compared, so that nothing it holds is
        // counted.
        PlatformRecordDrawing(nullptr);
        AppState.bShowLegend = 0;
        if (parent) DestroyWindow(parent);
        PlatformPumpMessages();
        EXPECT_EQ(PlatformLiveGlobalBlocks(), blocks);
        EXPECT_EQ(PlatformLiveDeviceContexts(), contexts);
    }
    GRAPHSNAPSHOT Snapshot(int kind)
    {
        GRAPHSNAPSHOT s{};
        CopyGraphData(kind, &s);
        return s;
    }
    // The drawing calls of one paint of the snapshot in a window of W x H.
    std::vector<DrawCall> WindowRecord(int kind, int W, int H, const RecordingSetup& setup)
    {
        // Set before any window is created, because a visible window may paint as soon as it
        // exists. The parent paints the same snapshot, as it shares the class.
        ShownKind = kind;
        ShownSnapshot = Snapshot(kind);
        if (!parent)
            parent = CreateWindow("ShownGraphTest", "parent", WS_POPUP | WS_VISIBLE, 0, 0, 900, 700,
                                  nullptr, nullptr, nullptr, nullptr);
        // A child without a border has a client area of exactly W x H, which a top-level window
        // could not promise. The parent of 900 x 700 is large enough to leave the 605 x 416 used
        // here unclipped.
        HWND hwnd = CreateWindow("ShownGraphTest", "graph", WS_CHILD | WS_VISIBLE, 0, 0, W, H, parent,
                                 nullptr, nullptr, nullptr);
        // Lets the first paint happen before recording starts. The log is then cleared and the
        // window repainted at once by UpdateWindow, so the log holds the calls of one paint and no
        // others.
        PlatformPumpMessages();
        PlatformRecordDrawing(&setup);
        PlatformClearDrawLog();
        InvalidateRect(hwnd, nullptr, TRUE);
        UpdateWindow(hwnd);
        // Kept in a vector of its own, since the caller clears the log again to record the figure.
        std::vector<DrawCall> log = PlatformDrawLog();
        PlatformRecordDrawing(nullptr);
        DestroyWindow(hwnd);
        return log;
    }

    TempFolder folder;
    HWND parent = nullptr;
    int blocks = 0, contexts = 0;
};

// A figure 160 x 110 mm is a screen of 605 x 416 pixels (mm x 96 / 25.4).
TEST_F(Figures, VectorDcGetsTheRecordingDcsCallsAndDrawsThemAtTheSamePixels)
{
    RecordingSetup setup;
    // The recording DC reports the figure's own pixels and millimetres. Whatever the painting
    // derives from the size of the device then comes out alike for window and figure, and the two
    // logs can be compared call by call.
    setup.horzRes = 605, setup.vertRes = 416, setup.horzSize = 160, setup.vertSize = 110;
    for (int legend = 0; legend < 2; ++legend)
        for (int kind = 0; kind < 3; ++kind) {
            AppState.bShowLegend = int16_t(legend);
            std::vector<DrawCall> window = WindowRecord(kind, 605, 416, setup);
            // Two empty logs would agree as well, so the paint must first be shown to have drawn
            // something substantial.
            ASSERT_GT(window.size(), 100u);

            // The figure is drawn under the same setup, with the log cleared so that the window's
            // calls are not mixed in.
            PlatformRecordDrawing(&setup);
            PlatformClearDrawLog();
            GRAPHSNAPSHOT snapshot = Snapshot(kind);
            DWORD size = 0;
            // DrawFigure returns the picture as a memory block and its length in size. BlockBytes
            // frees the block below, which the count in TearDown depends on.
            HGLOBAL block = DrawFigure(kind, &snapshot, FIGURE_SVG, 160, 110, 300, &size);
            std::vector<DrawCall> vector = PlatformDrawLog();
            PlatformRecordDrawing(nullptr);
            SvgPicture svg = ParseSvg(BlockBytes(block, size));
            ASSERT_TRUE(svg.parsed) << kind;
            EXPECT_EQ(svg.viewBox, "0 0 605 416");

            // Same primitives, same coordinates, logical and device.
            ASSERT_EQ(vector.size(), window.size()) << "kind " << kind;
            for (size_t i = 0; i < window.size(); ++i) {
                const DrawCall &a = window[i], &b = vector[i];
                // Fatal, because once the two logs are out of step every later comparison would
                // fail as well and bury the first difference.
                ASSERT_EQ(b.op, a.op) << i;
                EXPECT_EQ(b.x, a.x) << i << " " << a.op;
                EXPECT_EQ(b.y, a.y) << i << " " << a.op;
                EXPECT_EQ(b.dx, a.dx) << i << " " << a.op;
                EXPECT_EQ(b.dy, a.dy) << i << " " << a.op;
                EXPECT_EQ(b.text, a.text) << i;
                EXPECT_EQ(b.align, a.align) << i;
                EXPECT_EQ(b.penStyle, a.penStyle) << i;
                EXPECT_EQ(b.bkMode, a.bkMode) << i;
                ASSERT_EQ(b.devicePoints.size(), a.devicePoints.size()) << i;
                for (size_t k = 0; k < a.devicePoints.size(); ++k) {
                    EXPECT_EQ(b.devicePoints[k].x, a.devicePoints[k].x);
                    EXPECT_EQ(b.devicePoints[k].y, a.devicePoints[k].y);
                }
            }

            // The picture holds every line and polyline at those device
            // pixels (through their centres), in order, and every text.
            std::vector<std::vector<std::pair<double, double>>> lines;
            std::vector<std::string> texts;
            for (size_t i = 0; i < window.size(); ++i) {
                const DrawCall& c = window[i];
                // A LineTo records only its end, so the start comes from the MoveTo just before
                // it. The half pixel moves the line to the pixel centres: from (10, 20) to (30,
                // 20) is expected as (10.5, 20.5) to (30.5, 20.5).
                if (c.op == "LineTo" && i > 0 && window[i - 1].op == "MoveTo")
                    lines.push_back(
                        {{window[i - 1].dx + 0.5, window[i - 1].dy + 0.5}, {c.dx + 0.5, c.dy + 0.5}});
                if (c.op == "Polyline") {
                    lines.emplace_back();
                    for (const POINT& p : c.devicePoints)
                        lines.back().push_back({p.x + 0.5, p.y + 0.5});
                }
                // Empty strings are drawn by the DC but leave no text in the picture, so they are
                // not expected there.
                if (c.op == "TextOut" && !c.text.empty()) texts.push_back(c.text);
            }
            ASSERT_EQ(svg.lines.size(), lines.size()) << "kind " << kind;
            for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(svg.lines[i].points, lines[i]) << i;
            EXPECT_EQ(SvgTexts(svg), texts);
            // Y tick labels are left-aligned on their baseline: the text starts at the reference point.
            size_t t = 0;
            for (const DrawCall& c : window) {
                // This is the condition by which texts was filled, so t stays the index of the
                // same text in the picture. It has to advance for texts of other alignments too.
                if (c.op != "TextOut" || c.text.empty()) continue;
                if (c.align == (TA_LEFT | TA_BASELINE)) {
                    EXPECT_EQ(svg.texts[t].x, c.dx) << c.text;
                    EXPECT_EQ(svg.texts[t].y, c.dy) << c.text;
                }
                ++t;
            }
        }
}

TEST_F(Figures, SvgHoldsTheTitlesAsTextDashedCurvesAndRenders)
{
    GRAPHSNAPSHOT snapshot = Snapshot(1);
    std::string path = folder.File("case1-Y-SEC.svg");
    // The format follows from the extension of the path, and 1 means the file was written.
    ASSERT_EQ(ExportGraph(nullptr, 1, &snapshot, path.c_str(), 160, 110, 300), 1);
    SvgPicture svg = ParseSvg(ReadFile(path));
    ASSERT_TRUE(svg.parsed);
    // The search below compares whole strings, so each title must be one unbroken text in the
    // picture and not split into pieces.
    std::vector<std::string> texts = SvgTexts(svg);
    for (const char* expected : {"Y Transects", "Output test run", "Y coordinate (m)", "Conc (mg/L)"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
    // Its size is the one asked, in millimetres.
    EXPECT_EQ(svg.width, "160mm");
    EXPECT_EQ(svg.height, "110mm");
    // The five curves are the lines of eleven points: one solid, four in
    // dash patterns of their own.
    std::vector<std::string> dashes;
    for (const SvgLine& line : svg.lines)
        if (line.points.size() == 11) dashes.push_back(line.dash);
    ASSERT_EQ(dashes.size(), 5u);
    EXPECT_EQ(dashes[0], "");
    // Each dash pattern is compared with all the earlier ones, because two curves with the same
    // pattern could not be told apart in a black-and-white figure.
    for (size_t i = 1; i < 5; ++i) {
        EXPECT_NE(dashes[i], "") << i;
        for (size_t j = 1; j < i; ++j) EXPECT_NE(dashes[i], dashes[j]) << i << " " << j;
    }
    // Another program draws it: 605 x 416 pixels at 96 dpi.
    std::string png = folder.File("rendered.png");
    // No size is passed, so the program has to take it from the file: 160 mm is 604.7 pixels at 96
    // dpi and comes out as 605.
    ASSERT_TRUE(RunProgram({"rsvg-convert", path, "-o", png}));
    QImage image(QString::fromStdString(png));
    EXPECT_EQ(image.width(), 605);
    EXPECT_EQ(image.height(), 416);
}

TEST_F(Figures, PdfIsAPageOfTheSizeWithTextAndNoImage)
{
    // Switched on because the texts looked for include the contour levels, such as 0.1 Cmax;
    // TearDown switches it off again.
    AppState.bShowLegend = 1;
    GRAPHSNAPSHOT snapshot = Snapshot(2);
    std::string path = folder.File("conc.pdf");
    ASSERT_EQ(ExportGraph(nullptr, 2, &snapshot, path.c_str(), 160, 110, 300), 1);
    // A PDF file begins with this signature, so the check tells at once whether another format was
    // written under the name.
    EXPECT_EQ(ReadFile(path).substr(0, 5), "%PDF-");
    double w = 0, h = 0;
    ASSERT_TRUE(PdfPageSize(path, folder, &w, &h));
    // 160 x 110 mm in points of 1/72 inch.
    EXPECT_NEAR(w, 160 / 25.4 * 72, 0.5);
    EXPECT_NEAR(h, 110 / 25.4 * 72, 0.5);
    std::string text = PdfText(path, folder);
    for (const char* expected :
         {"Concentration Contours", "Output test run", "X coordinate (m)", "0.1 Cmax", "0.9 Cmax"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    // Lines and text, not a picture of them.
    std::string images = folder.File("images.txt");
    ASSERT_TRUE(RunProgram({"pdfimages", "-list", path}, images));
    std::istringstream list(ReadFile(images));
    std::string line;
    // The listing has one row for each image below its headings, so any embedded picture would
    // raise the count above two.
    int rows = 0;
    while (std::getline(list, line)) ++rows;
    EXPECT_EQ(rows, 2) << "only pdfimages' two heading lines:\n" << ReadFile(images);
}

TEST_F(Figures, PngSizeFollowsTheSizeAndResolution)
{
    // The expected pixels are millimetres x dpi / 25.4, rounded to the nearest whole number. The
    // cases cover both directions: 393.7 goes up to 394 and 787.4 goes down to 787.
    struct Case {
        int widthMm, heightMm, dpi, w, h;
    } cases[] = {
        {160, 110, 300, 1890, 1299},  // 1889.8 x 1299.2
        {100, 50, 200, 787, 394},     // 787.4 x 393.7
        {254, 127, 72, 720, 360},     // ten by five inches
    };
    GRAPHSNAPSHOT snapshot = Snapshot(0);
    for (const Case& c : cases) {
        // The same name each time, so the second and third export also have to replace an existing
        // file.
        std::string path = folder.File("x.png");
        ASSERT_EQ(ExportGraph(nullptr, 0, &snapshot, path.c_str(), c.widthMm, c.heightMm, c.dpi), 1);
        QImage image(QString::fromStdString(path), "PNG");
        EXPECT_EQ(image.width(), c.w) << c.widthMm << " mm at " << c.dpi;
        EXPECT_EQ(image.height(), c.h) << c.heightMm << " mm at " << c.dpi;
        // PNG stores its resolution as whole pixels per metre, so 300 dpi, which is 11811.02,
        // cannot be kept exactly. The tolerance of 1 allows for that.
        EXPECT_NEAR(image.dotsPerMeterX(), c.dpi / 0.0254, 1.0);
    }
}

// Values of the model's "%.4E" form and the shortest text that reads back
// to the same float; a contour's 0.0 where its level is not reached is an
// empty cell, while a concentration of 0 stays a number.
TEST_F(Figures, CsvIsTheTableAsLoadedWithUnitsAndShortestNumbers)
{
    // After the title and the number of graphs come three pairs, the curves and the points of
    // each: 1 and 5, then 5 and 2 twice. The rows follow in that order, each with its x or y value
    // first and then one value for each curve.
    const char* data =
        "CSV test run\r\n3\r\n1\t5\r\n5\t2\r\n5\t2\r\n"
        "0.0000E+000 1.2345E+002\r\n"
        "1.0000E-003 -5.0000E+000\r\n"
        "3.3333E-005 2.5000E-001\r\n"
        "1.0000E+001 1.0000E+000\r\n"
        "7.7777E+003 1.2000E+000\r\n"
        "0.0000E+000 1.0000E+000 2.0000E+000 3.0000E+000 4.0000E+000 5.0000E+000\r\n"
        "1.0000E+000 1.1000E+000 0.0000E+000 3.3000E+000 4.4000E+000 5.5000E+000\r\n"
        "0.0000E+000 1.0000E+001 2.0000E+001 3.0000E+001 4.0000E+001 5.0000E+001\r\n"
        "1.0000E+002 1.2000E+001 0.0000E+000 7.0000E+000 0.0000E+000 0.0000E+000\r\n";
    std::string dat = folder.File("CSV.DAT");
    WriteFile(dat, data);
    ModalRecorder modal;
    ASSERT_EQ(LoadGraphData(nullptr, dat.c_str()), 1);

    // The last contour row shows the empty cells: 12, 0, 7, 0, 0 at x = 100 becomes "100,12,,7,,".
    // In the table before it the concentration 0 at y = 1 is written as 0. The number 3.3333E-005
    // shortens to 3.3333e-05 and 1.0000E-003 to 0.001.
    const char* expected[3] = {
        "x (m),C at Y = 0 (mg/L)\r\n"
        "0,123.45\r\n0.001,-5\r\n3.3333e-05,0.25\r\n10,1\r\n7777.7,1.2\r\n",
        "y (m),C at X = 0.00 Xmax (mg/L),C at X = 0.25 Xmax (mg/L),C at X = 0.50 Xmax (mg/L),"
        "C at X = 0.75 Xmax (mg/L),C at X = 1.00 Xmax (mg/L)\r\n"
        "0,1,2,3,4,5\r\n1,1.1,0,3.3,4.4,5.5\r\n",
        "x (m),y at 0.1 Cmax (m),y at 0.3 Cmax (m),y at 0.5 Cmax (m),y at 0.7 Cmax (m),"
        "y at 0.9 Cmax (m)\r\n"
        "0,10,20,30,40,50\r\n100,12,,7,,\r\n",
    };
    // In the order of the kinds, so that the loop can use kind as the index for both the expected
    // text and the loaded table.
    const float* tables[3] = {GraphData.XSecTable, GraphData.YSecTable, GraphData.ContourTable};
    for (int kind = 0; kind < 3; ++kind) {
        GRAPHSNAPSHOT snapshot = Snapshot(kind);
        std::string path = folder.File("table.csv");
        ASSERT_EQ(ExportGraph(nullptr, kind, &snapshot, path.c_str(), 160, 110, 300), 1);
        std::string csv = ReadFile(path);
        EXPECT_EQ(csv, expected[kind]);
        // Every value reads back to the float loaded.
        std::istringstream rows(csv);
        std::string row;
        // Skips the row of headings, which holds no numbers.
        std::getline(rows, row);
        for (int r = 0; std::getline(rows, row); ++r) {
            // Reading up to the line feed leaves the carriage return at the end of the row. It is
            // checked and then cut off, so that it does not become part of the last field.
            ASSERT_EQ(row.back(), '\r');
            std::istringstream fields(row.substr(0, row.size() - 1));
            std::string field;
            // The tables are stored column after column, each kGraphRows long: row 1 of column 3
            // is at 3 * kGraphRows + 1. An empty cell between commas reads as 0 through strtof,
            // which is the value loaded for a level not reached.
            for (int c = 0; std::getline(fields, field, ','); ++c)
                EXPECT_EQ(std::strtof(field.c_str(), nullptr), tables[kind][c * kGraphRows + r])
                    << kind << " " << r << " " << c;
        }
    }
    EXPECT_TRUE(modal.boxes.empty());
}

TEST_F(Figures, AFileThatCannotBeWrittenIsNamedAndNothingIsLeft)
{
    ModalRecorder modal;
    GRAPHSNAPSHOT snapshot = Snapshot(0);
    std::string missing = folder.File("no such folder/x.pdf");
    // A failed export returns 0 and tells the user itself, so the messages of the three failures
    // are gathered and compared in order further down.
    EXPECT_EQ(ExportGraph(nullptr, 0, &snapshot, missing.c_str(), 160, 110, 300), 0);
    std::string unknown = folder.File("x.txt");
    EXPECT_EQ(ExportGraph(nullptr, 0, &snapshot, unknown.c_str(), 160, 110, 300), 0);
    // A disk that takes 100 bytes: the old file stays as it was.
    std::string full = folder.File("full.svg");
    WriteFile(full, "old");
    // Makes the write fail partway instead of at the opening of the file, after output has begun.
    PlatformLimitFileWritesForTests(100);
    EXPECT_EQ(ExportGraph(nullptr, 0, &snapshot, full.c_str(), 160, 110, 300), 0);
    // Lifted straight away, as the limit would otherwise also cut short the files that later tests
    // write.
    PlatformLimitFileWritesForTests(-1);
    EXPECT_EQ(modal.Texts(), (std::vector<std::string>{
                                 "Cannot create file " + missing,
                                 "Unknown figure type (.svg, .pdf, .png or .csv): " + unknown,
                                 "Cannot write to file " + full,
                             }));
    // Neither a partly written figure nor a temporary file may remain beside the old one.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"full.svg"});
    EXPECT_EQ(ReadFile(full), "old");
}

// A file the user has write-protected is refused as Save refuses it (the
// permissions apply even to root here), also through a symbolic link.
TEST_F(Figures, AWriteProtectedFileIsRefusedAsSaveRefusesIt)
{
    ModalRecorder modal;
    GRAPHSNAPSHOT snapshot = Snapshot(0);
    std::string mine = folder.File("mine.svg"), link = folder.File("link.svg");
    WriteFile(mine, "mine");
    ASSERT_EQ(chmod(mine.c_str(), 0444), 0);
    // The target is relative and so is resolved from the folder of the link, where mine.svg lies.
    ASSERT_EQ(symlink("mine.svg", link.c_str()), 0);
    {
        // In force until the end of this block, so only the two exports run under it and not the
        // checks that follow.
        PermissionsApply permissions;
        EXPECT_EQ(ExportGraph(nullptr, 0, &snapshot, mine.c_str(), 160, 110, 300), 0);
        EXPECT_EQ(ExportGraph(nullptr, 0, &snapshot, link.c_str(), 160, 110, 300), 0);
    }
    EXPECT_EQ(modal.Texts(),
              (std::vector<std::string>{"Cannot create file " + mine, "Cannot create file " + link}));
    EXPECT_EQ(ReadFile(mine), "mine");
    struct stat st;
    ASSERT_EQ(stat(mine.c_str(), &st), 0);
    // The mode is compared as well as the contents, since an export that lifted the protection or
    // put a new file in its place would show here.
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"link.svg", "mine.svg"}));
}

// A PNG of more pixels than the layer renders names its size and the limit:
// 820 mm at 254 dpi is 8200 pixels, and 8200 x 8200 is more than 64 x 1024 x 1024.
TEST_F(Figures, APngLargerThanTheLimitNamesItsSizeAndTheLimit)
{
    ModalRecorder modal;
    GRAPHSNAPSHOT snapshot = Snapshot(2);
    std::string big = folder.File("big.png");
    // The product is 67240000 pixels, only 131136 above the limit, so the case lies close to the
    // boundary.
    EXPECT_EQ(ExportGraph(nullptr, 2, &snapshot, big.c_str(), 820, 820, 254), 0);
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{"Cannot draw the graph for " + big +
                                                      ": 8200 x 8200 pixels is more than the 67.1 "
                                                      "megapixel limit (67108864 pixels)."});
    EXPECT_EQ(folder.Names(), std::vector<std::string>{});
}

// ---------------------------------------------------------------- the menu

class FigureCommands : public FrameTest {
protected:
    // Answers the Save As dialog with `path`, noting what it offered.
    void AnswerSaveAs(const std::string& path)
    {
        // Replaces the recorder's handler, passing on everything but the Save As dialog so that
        // message boxes and the options box are still recorded. The path is captured by value
        // because the handler runs after this function has returned.
        PlatformSetModalHandler([this, path](ModalEvent& e) {
            if (e.kind != ModalKind::SaveFile) {
                modal.Handle(e);
                return;
            }
            // Read before the answer is given, so this is the name the program proposed and not
            // the one the test chose.
            offered = e.ofn->lpstrFile;
            flags = e.ofn->Flags;
            // The filter list up to the empty entry that ends it.
            filter.clear();
            // The list is a run of strings, each ended by a zero byte. Stepping by the length plus
            // one reaches the next string, and an empty one ends the loop.
            for (const char* entry = e.ofn->lpstrFilter; entry && *entry;
                 entry += std::strlen(entry) + 1)
                filter.push_back(entry);
            e.path = path;
            // An empty path stands for Cancel, so a test can look at what the dialog offers
            // without writing a file.
            e.answer = path.empty() ? 0 : 1;
        });
    }
    void TearDown() override
    {
        // From here on all dialogs go to the recorder again, so that nothing raised while the
        // frame is taken down gets the Save As answer.
        PlatformSetModalHandler([this](ModalEvent& e) { modal.Handle(e); });
        AppState.bShowLegend = 0;
        FrameTest::TearDown();
    }
    HWND Graph(int kind)
    {
        // The name offered for a figure is made from this one in lower case, with the kind of
        // graph added: CASE1 gives case1-CONC.svg for kind 2.
        std::strcpy(AppState.szBaseName, "CASE1");
        return MakeGraph(kind);
    }
    // Takes the Export Graph options as they are offered.
    void AcceptOptions()
    {
        // Presses OK as soon as the options box appears. In a test that does not call this the box
        // ends as cancelled, which the test of cancelling relies on.
        modal.dialog = [](ModalEvent& e) { SendMessage(e.hwnd, WM_COMMAND, IDOK, 0); };
    }
    std::string offered;
    DWORD flags = 0;
    std::vector<std::string> filter;
};

TEST_F(FigureCommands, ExportGraphIsGrayedAsCopyGraphIs)
{
    // Both items are looked at before and after a graph exists, so that they are shown to change
    // together.
    EXPECT_TRUE(Grayed(IDM_EXPORT));
    EXPECT_TRUE(Grayed(IDM_COPY));
    HWND graph = Graph(0);
    ASSERT_TRUE(IsWindow(graph));
    EXPECT_FALSE(Grayed(IDM_EXPORT));
    EXPECT_FALSE(Grayed(IDM_COPY));
    // The item reads as its text.
    char text[64];
    GetMenuString(AppState.hMenu, IDM_EXPORT, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "E&xport Graph...");
}

TEST_F(FigureCommands, ExportGraphOffersEachKindOfFigureInItsFilter)
{
    HWND graph = Graph(1);
    ASSERT_TRUE(IsWindow(graph));
    // Cancels the dialog, as only its filter list matters here.
    AnswerSaveAs("");
    Command(IDM_EXPORT);
    EXPECT_EQ(filter,
              (std::vector<std::string>{"SVG picture (*.svg)", "*.svg", "PDF document (*.pdf)", "*.pdf",
                                        "PNG image (*.png)", "*.png", "CSV table (*.csv)", "*.csv"}));
    EXPECT_TRUE(modal.boxes.empty());
}

TEST_F(FigureCommands, ExportGraphWritesTheActiveGraphAtTheWindowsSize)
{
    HWND graph = Graph(2);
    ASSERT_TRUE(IsWindow(graph));
    // A folder apart from the document's own, so that a dialog which moved the working directory
    // to the chosen file would be noticed below.
    TempFolder elsewhere;
    std::string path = elsewhere.File("figure.pdf");
    AnswerSaveAs(path);
    AcceptOptions();
    char before[4096];
    ASSERT_TRUE(getcwd(before, sizeof before));
    Command(IDM_EXPORT);
    EXPECT_EQ(offered, "case1-CONC.svg");
    EXPECT_EQ(modal.dialogs, std::vector<std::string>{"ExportBox"});
    // The text after the macro is evaluated only when the check fails, so the first message is not
    // asked for while the list is empty.
    EXPECT_TRUE(modal.boxes.empty()) << modal.Texts()[0];
    // The run's files stay relative to the document's folder.
    char after[4096];
    ASSERT_TRUE(getcwd(after, sizeof after));
    EXPECT_STREQ(after, before);
    // With this flag the dialog itself asks before an existing file is chosen.
    EXPECT_TRUE(flags & OFN_OVERWRITEPROMPT);

    // The page is the window's client area in millimetres as on the screen.
    RECT rc;
    GetClientRect(graph, &rc);
    int horzRes, vertRes, horzSize, vertSize;
    PlatformScreenSize(&horzRes, &vertRes, &horzSize, &vertSize);
    double w = 0, h = 0;
    ASSERT_TRUE(PdfPageSize(path, elsewhere, &w, &h));
    // Points are turned back into millimetres and compared with the client area on the screen. For
    // example, 800 pixels on a screen 1280 pixels and 320 mm wide make 200 mm, a page of about 567
    // points.
    EXPECT_NEAR(w / 72 * 25.4, double(rc.right) * horzSize / horzRes, 1.0);
    EXPECT_NEAR(h / 72 * 25.4, double(rc.bottom) * vertSize / vertRes, 1.0);
    std::string text = PdfText(path, elsewhere);
    EXPECT_NE(text.find("Concentration contours in plan view"), std::string::npos) << text;
    EXPECT_NE(text.find("Output test run"), std::string::npos);
}

TEST_F(FigureCommands, ExportGraphCancelledOrFailingLeavesNothing)
{
    Graph(0);
    AnswerSaveAs("");
    Command(IDM_EXPORT);
    EXPECT_EQ(offered, "case1-X-SEC.svg");
    EXPECT_TRUE(modal.boxes.empty());

    // Cancel in the options writes nothing and says nothing.
    AnswerSaveAs(folder.File("x.svg"));
    // AcceptOptions has not been called yet, so this time a file is chosen but the options box is
    // cancelled.
    Command(IDM_EXPORT);
    // A single entry for both commands shows that the first one, cancelled in Save As, never
    // reached the options.
    EXPECT_EQ(modal.dialogs, std::vector<std::string>{"ExportBox"});
    EXPECT_TRUE(modal.boxes.empty());
    EXPECT_EQ(folder.Names(), std::vector<std::string>{});

    // The folder does not exist, and the last check shows that the export does not create it
    // either.
    std::string missing = folder.File("gone/x.svg");
    AnswerSaveAs(missing);
    AcceptOptions();
    Command(IDM_EXPORT);
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{"Cannot create file " + missing});
    EXPECT_EQ(folder.Names(), std::vector<std::string>{});
}

// Export Graph never replaces a file of the document's run, whatever name
// reaches it; the message names the figure and the file, and nothing changes.
TEST_F(FigureCommands, ExportGraphRefusesTheFilesOfTheRun)
{
    char name[512] = "CASE1.PAR";
    SetDocumentNames(name);
    for (const char* file :
         {"CASE1.PAR", "CASE1.DAT", "CASE1.TXT", "CASE1.wells.csv", "CASE1.receptors.csv"})
        WriteFile(folder.File(file), std::string("the bytes of ") + file);
    // The links give the run's files harmless names with figure extensions, so comparing names
    // alone would let them through. The last one is a hard link, which has no target to follow and
    // can be recognised only as being the same file.
    ASSERT_EQ(symlink("CASE1.DAT", folder.File("data.svg").c_str()), 0);
    ASSERT_EQ(symlink("CASE1.PAR", folder.File("p.svg").c_str()), 0);
    ASSERT_EQ(symlink("CASE1.TXT", folder.File("t.pdf").c_str()), 0);
    ASSERT_EQ(link(folder.File("CASE1.wells.csv").c_str(), folder.File("w.png").c_str()), 0);
    // Taken after the links are made, so that names and contents can be compared with this state
    // once all the exports have been refused.
    const std::vector<std::string> names = folder.Names();
    std::vector<std::string> bytes;
    for (const std::string& n : names) bytes.push_back(ReadFile(folder.File(n)));
    // The receptors case differs from the file of the run only in upper and lower case, and it has
    // to be refused on that account too.
    struct Case {
        const char* figure;
        std::string message;  // after "Cannot write " and the figure's path
    } cases[] = {
        {"data.svg", ": it is the data file CASE1.DAT."},
        {"case1.RECEPTORS.csv", ": it is the receptors file CASE1.receptors.csv."},
        {"w.png", ": it is the wells file CASE1.wells.csv."},
        {"p.svg", ": it is the parameter file CASE1.PAR."},
        {"t.pdf", ": it is the report CASE1.TXT."},
    };
    Graph(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figure);
        std::string path = folder.File(c.figure);
        AnswerSaveAs(path);
        // The options are not accepted here, so the refusal must not depend on pressing OK.
        Command(IDM_EXPORT);
        EXPECT_EQ(modal.Texts(), std::vector<std::string>{"Cannot write " + path + c.message});
        // Each case is then checked against its own message only.
        modal.Clear();
    }
    EXPECT_EQ(folder.Names(), names);
    for (size_t i = 0; i < names.size(); i++)
        EXPECT_TRUE(ReadFile(folder.File(names[i])) == bytes[i]) << names[i] << " changed";
}

TEST_F(FigureCommands, ExportOfAMinimisedGraphAsksToRestoreIt)
{
    HWND graph = Graph(1);
    ShowWindow(graph, SW_MINIMIZE);
    PlatformPumpMessages();
    AnswerSaveAs(folder.File("x.svg"));
    Command(IDM_EXPORT);
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{"Restore graph window from iconic state."});
    // Still empty, so the message came instead of the Save As dialog and not after it.
    EXPECT_EQ(offered, "");
}

TEST_F(FigureCommands, ShowLegendIsOffAtStartAndTogglesWithItsCheckMark)
{
    EXPECT_EQ(AppState.bShowLegend, 0);
    EXPECT_FALSE(Checked(IDM_LEGEND));
    char text[64];
    GetMenuString(AppState.hMenu, IDM_LEGEND, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "&Show Legend");
    HWND graph = Graph(1);
    // Paints the graph anew on each call and looks for one entry of the legend among the texts
    // drawn, so the result follows the current setting.
    auto hasLegend = [&] {
        for (const DrawCall& c : PaintRecord(graph))
            if (c.op == "TextOut" && c.text == "X = 0.50 Xmax") return true;
        return false;
    };
    EXPECT_FALSE(hasLegend());
    Command(IDM_LEGEND);
    EXPECT_TRUE(Checked(IDM_LEGEND));
    EXPECT_TRUE(hasLegend());
    // The graph repainted when the legend came on.
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, graph, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    Command(IDM_LEGEND);
    EXPECT_FALSE(Checked(IDM_LEGEND));
    EXPECT_FALSE(hasLegend());
}

TEST_F(FigureCommands, CopyGraphPutsTheSvgPictureBesideTheBitmap)
{
    HWND graph = Graph(1);
    RECT rc;
    GetClientRect(graph, &rc);
    // Counted with the graph already open, so that only what the copy itself leaves behind can
    // change the numbers.
    int objects = PlatformLiveGdiObjects(), blocks = PlatformLiveGlobalBlocks();
    Command(IDM_COPY);
    EXPECT_TRUE(modal.boxes.empty());
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(rc.right, rc.bottom));
    // Both formats must come from the one command, so that the receiving program can choose
    // between picture and bitmap.
    ASSERT_TRUE(data->hasFormat("image/svg+xml"));
    SvgPicture svg = ParseSvg(data->data("image/svg+xml").toStdString());
    ASSERT_TRUE(svg.parsed);
    std::vector<std::string> texts = SvgTexts(svg);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Y Transects"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Output test run"), texts.end());
    EXPECT_EQ(PlatformLiveGdiObjects(), objects);
    EXPECT_EQ(PlatformLiveGlobalBlocks(), blocks);

    // A clipboard held elsewhere takes neither, and the picture is freed.
    QGuiApplication::clipboard()->setText("before");
    PlatformHoldClipboardForTests(true);
    Command(IDM_COPY);
    // Released before the checks, which read the clipboard themselves.
    PlatformHoldClipboardForTests(false);
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{"Graph not copied to clipboard."});
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasFormat("image/svg+xml"));
    EXPECT_EQ(PlatformLiveGlobalBlocks(), blocks);
}

}  // namespace
