// Wells on the graphs: the receptors file read only when whole and not older
// than the data file; the markers drawn where the axes put their values, the
// axes widened to take them in, the legend naming the marker kinds, and the
// Show Wells item of the Graph menu (every font 13 pixels high, 7 wide).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

#include "graphs/graph_data.h"
#include "graphs/graph_fonts.h"
#include "graphs/receptors.h"
#include "shared/app_state.h"
#include "shared/ids.h"
#include "support/frame_support.h"
#include "support/graph_window_support.h"
#include "support/modal_support.h"
#include "support/permission_support.h"
#include "support/result_file_support.h"

using namespace testsupport;

namespace {

// Sets a file's modification time to seconds and nanoseconds.
const char Header[] = "well,x,y,modelled,observed,ratio\r\n";

// ---------------------------------------------------------------- reading

class ReceptorsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(folder.Enter());
        WriteFile(folder.File("RUN.DAT"), "data\r\n");
        SetTime(folder.File("RUN.DAT"), 1700000000, 500000000);
    }
    void TearDown() override { folder.Leave(); }
    int Load(const std::string& text, long secondsAfter = 1, long nanoseconds = 500000000)
    {
        WriteFile(folder.File("RUN.receptors.csv"), text);
        SetTime(folder.File("RUN.receptors.csv"), 1700000000 + secondsAfter, nanoseconds);
        return LoadReceptors("RUN.receptors.csv", "RUN.DAT");
    }
    TempFolder folder;
};

TEST_F(ReceptorsFile, RowsReadAsTheModelWritesThem)
{
    std::string text = std::string(Header) +
                       "MW-1,30,0,0.037685332402435254,0.031,1.2156558839495244\r\n"
                       "\"Supply well, \"\"Farm\"\"\",600,-40,0.0039,,\r\n"
                       ",-20,5,,<0.002,\r\n";
    ASSERT_EQ(Load(text), 3);
    const RECEPTOR* w = ReceptorData.rows;
    EXPECT_STREQ(w[0].name, "MW-1");
    EXPECT_EQ(w[0].x, 30.0);
    EXPECT_EQ(w[0].y, 0.0);
    EXPECT_EQ(w[0].bModelled, 1);
    EXPECT_EQ(w[0].modelled, 0.037685332402435254);
    EXPECT_EQ(w[0].observedKind, OBSERVED_VALUE);
    EXPECT_EQ(w[0].observed, 0.031);
    EXPECT_STREQ(w[1].name, "Supply well, \"Farm\"");
    EXPECT_EQ(w[1].y, -40.0);
    EXPECT_EQ(w[1].observedKind, OBSERVED_NONE);
    EXPECT_STREQ(w[2].name, "");
    EXPECT_EQ(w[2].bModelled, 0);
    EXPECT_EQ(w[2].observedKind, OBSERVED_BELOW);
    EXPECT_EQ(w[2].observed, 0.002);
    // LF line ends read the same.
    EXPECT_EQ(Load(std::string(Header) + "A,1,2,3,4,0.75\n"), 1);
    EXPECT_EQ(ReceptorData.rows[0].modelled, 3.0);
}

// Names arrive in UTF-8 as the model writes them, and stay so: every script,
// four-byte characters and combining marks alike.
TEST_F(ReceptorsFile, NamesInEveryScriptStayAsWritten)
{
    const char* names[] = {"Brunnen M\xC3\xBCller",                     // ü
                           "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1",  // Ωμέγα
                           "\xD0\xA1\xD0\xBA\xD0\xB2-1",                // Скв-1
                           "\xE4\xBA\x95 5",                            // 井, three bytes
                           "\xF0\x9F\x8C\x8A",                          // a four-byte character
                           "e\xCC\x81"};                                // e and a combining acute
    std::string text = Header;
    for (int i = 0; i < 6; ++i)
        text += std::string(names[i]) + "," + std::to_string(i + 1) + ",0,1,,\r\n";
    ASSERT_EQ(Load(text), 6);
    for (int i = 0; i < 6; ++i) EXPECT_STREQ(ReceptorData.rows[i].name, names[i]);
}

// A file left from an earlier run, one that is not whole, or one the model
// did not write is not shown.
TEST_F(ReceptorsFile, StaleOrMalformedFilesShowNoWells)
{
    const std::string row = "MW-1,30,0,0.03,0.031,0.97\r\n";
    const struct {
        const char* what;
        std::string text;
        long secondsAfter, nanoseconds;
        int wells;
    } cases[] = {
        {"written after the data file", Header + row, 1, 500000000, 1},
        {"written within the same second, later", Header + row, 0, 600000000, 1},
        {"the same time as the data file", Header + row, 0, 500000000, 1},
        {"older by a nanosecond", Header + row, 0, 499999999, 0},
        {"older by a second", Header + row, -1, 500000000, 0},
        {"another header", "well,x,y,observed\r\n" + row, 1, 0, 0},
        {"no header", row, 1, 0, 0},
        {"a last line cut short", Header + std::string("MW-1,30,0,0.03,0.0"), 1, 0, 0},
        {"five cells", Header + std::string("MW-1,30,0,0.03,0.031\r\n"), 1, 0, 0},
        {"seven cells", Header + std::string("MW-1,30,0,0.03,0.031,1,2\r\n"), 1, 0, 0},
        {"x not a number", Header + std::string("MW-1,3O,0,0.03,0.031,1\r\n"), 1, 0, 0},
        {"x empty", Header + std::string("MW-1,,0,0.03,0.031,1\r\n"), 1, 0, 0},
        {"a decimal comma", Header + std::string("MW-1,30,0,\"0,03\",0.031,1\r\n"), 1, 0, 0},
        {"< without a number", Header + std::string("MW-1,30,0,0.03,<,\r\n"), 1, 0, 0},
        {"a negative observation", Header + std::string("MW-1,30,0,0.03,-0.5,\r\n"), 1, 0, 0},
        {"an unended quote", Header + std::string("\"MW-1,30,0,0.03,0.031,1\r\n"), 1, 0, 0},
        {"a name of 128 bytes", Header + std::string(128, 'n') + ",1,0,,,\r\n", 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Load(c.text, c.secondsAfter, c.nanoseconds), c.wells);
        EXPECT_EQ(ReceptorData.count, c.wells);
    }
    std::remove(folder.File("RUN.receptors.csv").c_str());
    EXPECT_EQ(LoadReceptors("RUN.receptors.csv", "RUN.DAT"), 0);
}

TEST_F(ReceptorsFile, TenThousandRowsAtMost)
{
    std::string text = Header;
    for (int i = 0; i < kReceptorRows; ++i) text += "W,1,0,0.5,,\r\n";
    EXPECT_EQ(Load(text), kReceptorRows);
    EXPECT_EQ(Load(text + "W,1,0,0.5,,\r\n"), 0);
}

// ---------------------------------------------------------------- drawing

GRAPHSNAPSHOT WellsSnapshot;
std::vector<RECEPTOR> PaintedWells;
int WellsKind = 0;

LRESULT WELLSTESTWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT)
        return PaintGraph(hwnd, WellsKind, &WellsSnapshot, PaintedWells.data(),
                          int(PaintedWells.size()));
    return DefWindowProc(hwnd, message, wParam, lParam);
}

RECEPTOR Well(const char* name, double x, double y, int observedKind, double observed, bool modelled,
              double model)
{
    RECEPTOR w{};
    std::snprintf(w.name, sizeof w.name, "%s", name);
    w.x = x;
    w.y = y;
    w.observedKind = int16_t(observedKind);
    w.observed = observed;
    w.bModelled = modelled;
    w.modelled = model;
    return w;
}

// A tick of an axis: its place in logical units and its value.
struct Tick {
    int at;
    double value;
};

class GraphWells : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        StartInterface();
        WNDCLASS wc{};
        wc.lpfnWndProc = WELLSTESTWNDPROC;
        wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
        wc.lpszClassName = "GraphWellsTest";
        RegisterClass(&wc);
    }
    void SetUp() override
    {
        SetDefaultFonts();
        std::memset(&WellsSnapshot, 0, sizeof WellsSnapshot);
        std::strcpy(WellsSnapshot.title, "Wells test run");
        // X from 0 to 100, a concentration falling from 0.01 to 0.
        WellsSnapshot.rowCount = 11;
        WellsSnapshot.columnCount = 1;
        for (int r = 0; r < 11; ++r) {
            WellsSnapshot.table[r] = 10.0f * r;
            WellsSnapshot.table[kGraphRows + r] = 0.001f * (10 - r);
        }
        AppState.bShowWells = 1;
    }
    void TearDown() override
    {
        AppState.bShowLegend = 0;
        AppState.bShowWells = 1;
        PaintedWells.clear();
        if (hwnd) DestroyWindow(hwnd);
        SetDefaultFonts();
    }

    void Paint(int kind)
    {
        WellsKind = kind;
        if (!hwnd)
            hwnd = CreateWindow("GraphWellsTest", "wells", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480,
                                nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(hwnd);
        PlatformPumpMessages();
        static const RecordingSetup setup{};
        PlatformRecordDrawing(&setup);
        PlatformClearDrawLog();
        int objects = PlatformLiveGdiObjects();
        InvalidateRect(hwnd, nullptr, TRUE);
        UpdateWindow(hwnd);
        EXPECT_EQ(PlatformLiveGdiObjects(), objects);
        log = PlatformDrawLog();
        PlatformRecordDrawing(nullptr);
        int w, h;
        PlatformWindowPixels(hwnd, &w, &h, &pixels);
        width = w;
        // The ticks from their labels: an X label is centred a character
        // left of its tick, a Y label's baseline is on its tick.
        xTicks.clear();
        yTicks.clear();
        for (const DrawCall& c : log) {
            if (c.op != "TextOut") continue;
            char* end = nullptr;
            double v = std::strtod(c.text.c_str(), &end);
            if (end == c.text.c_str()) continue;
            if (c.align == (TA_CENTER | TA_BOTTOM) && c.y < 0) xTicks.push_back({c.x + 7, v});
            if (c.align == (TA_LEFT | TA_BASELINE) && c.x < 0) yTicks.push_back({c.y, v});
        }
    }

    // The place of v on an axis, from its first and last ticks.
    static double Place(const std::vector<Tick>& ticks, double v)
    {
        const Tick& a = ticks.front();
        const Tick& b = ticks.back();
        return a.at + (v - a.value) * (b.at - a.at) / (b.value - a.value);
    }
    std::vector<DrawCall> Calls(const std::string& op) const
    {
        std::vector<DrawCall> found;
        for (const DrawCall& c : log)
            if (c.op == op) found.push_back(c);
        return found;
    }
    // The pixel at a device point: black or white.
    bool Black(POINT d) const { return (pixels[size_t(d.y) * width + d.x] & 0xFFFFFF) == 0; }
    int Index(const std::string& op, const std::string& text = "") const
    {
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i].op == op && (text.empty() || log[i].text == text)) return int(i);
        return -1;
    }

    HWND hwnd = nullptr;
    std::vector<DrawCall> log;
    std::vector<uint32_t> pixels;
    int width = 0;
    std::vector<Tick> xTicks, yTicks;
};

// Measured on the axis: a filled circle; off it: an open one; a non-detect:
// a triangle pointing down at its limit; the model: a cross at its value,
// joined to the measurement by a line.
TEST_F(GraphWells, MarkersStandWhereTheAxesPutTheirValues)
{
    PaintedWells = {Well("on", 20, 0, OBSERVED_VALUE, 0.006, true, 0.008),
                    Well("off", 50, 12, OBSERVED_VALUE, 0.004, true, 0.002),
                    Well("nd", 70, 0, OBSERVED_BELOW, 0.003, false, 0)};
    Paint(0);
    ASSERT_GE(xTicks.size(), 2u);
    ASSERT_GE(yTicks.size(), 2u);

    std::vector<DrawCall> circles = Calls("Ellipse");
    ASSERT_EQ(circles.size(), 2u);
    const struct {
        double x, v;
        bool filled;
    } expected[] = {{20, 0.006, true}, {50, 0.004, false}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const DrawCall& c = circles[i];
        // The circle's box is centred on the well's place.
        double cx = (c.points[0].x + c.points[1].x - 1) / 2.0;
        double cy = (c.points[0].y + c.points[1].y + 1) / 2.0;
        EXPECT_NEAR(cx, Place(xTicks, expected[i].x), 1.0);
        EXPECT_NEAR(cy, Place(yTicks, expected[i].v), 1.0);
        POINT centre{(c.devicePoints[0].x + c.devicePoints[1].x - 1) / 2,
                     (c.devicePoints[0].y + c.devicePoints[1].y - 1) / 2};
        EXPECT_EQ(Black(centre), expected[i].filled);
        // Round, and larger than a pixel.
        EXPECT_EQ(c.points[1].x - c.points[0].x, c.points[0].y - c.points[1].y);
        EXPECT_GE(c.points[1].x - c.points[0].x, 5);
    }

    std::vector<DrawCall> triangles = Calls("Polygon");
    ASSERT_EQ(triangles.size(), 1u);
    const std::vector<POINT>& t = triangles[0].points;
    ASSERT_EQ(t.size(), 3u);
    // Two corners above, the point below (y grows upward), around the limit.
    std::vector<int> ys = {t[0].y, t[1].y, t[2].y};
    std::sort(ys.begin(), ys.end());
    EXPECT_LT(ys[0], ys[1]);
    EXPECT_EQ(ys[1], ys[2]);
    EXPECT_NEAR((ys[0] + ys[2]) / 2.0, Place(yTicks, 0.003), 1.0);
    int apex = t[0].y == ys[0] ? 0 : t[1].y == ys[0] ? 1 : 2;
    EXPECT_NEAR(t[apex].x, Place(xTicks, 70), 1.0);

    // Each modelled value: two strokes crossing at it, and a line from the
    // measurement to it at the well's x.
    const struct {
        double x, observed, model;
    } models[] = {{20, 0.006, 0.008}, {50, 0.004, 0.002}};
    for (const auto& m : models) {
        SCOPED_TRACE(m.x);
        double x = Place(xTicks, m.x), y = Place(yTicks, m.model);
        double low = std::min(Place(yTicks, m.observed), y),
               high = std::max(Place(yTicks, m.observed), y);
        int strokes = 0;
        bool joined = false;
        for (size_t i = 0; i + 1 < log.size(); ++i) {
            const DrawCall& a = log[i];
            const DrawCall& b = log[i + 1];
            if (a.op != "MoveTo" || b.op != "LineTo") continue;
            if (a.x == b.x && std::abs(a.x - x) <= 1 && std::abs(std::min(a.y, b.y) - low) <= 1.5 &&
                std::abs(std::max(a.y, b.y) - high) <= 1.5)
                joined = true;
            if (a.x == b.x || a.y == b.y) continue;
            // A diagonal stroke, its end point not drawn.
            double mx = (a.x + b.x - 1) / 2.0, my = (a.y + b.y + (b.y > a.y ? -1 : 1)) / 2.0;
            if (std::abs(mx - x) <= 1.5 && std::abs(my - y) <= 1.5) ++strokes;
        }
        EXPECT_EQ(strokes, 2);
        EXPECT_TRUE(joined);
    }
}

// Wells beyond the data widen the axes so that every marker is inside the
// plot area; with Show Wells off the axes are those of the data alone.
TEST_F(GraphWells, AxesTakeTheWellsIn)
{
    Paint(0);
    std::vector<Tick> dataX = xTicks, dataY = yTicks;
    ASSERT_GE(dataX.size(), 2u);
    EXPECT_LT(dataX.back().value, 150);
    EXPECT_LT(dataY.back().value, 0.02);

    PaintedWells = {Well("far", 150, 0, OBSERVED_VALUE, 0.02, true, 0.0005),
                    Well("up", -30, 5, OBSERVED_BELOW, 0.001, false, 0)};
    Paint(0);
    EXPECT_GE(xTicks.back().value, 150);
    EXPECT_LE(xTicks.front().value, -30);
    EXPECT_GE(yTicks.back().value, 0.02);
    for (const DrawCall& c : log)
        if (c.op == "Ellipse" || c.op == "Polygon")
            for (const POINT& p : c.points) {
                EXPECT_GE(p.x, xTicks.front().at - 8);
                EXPECT_LE(p.x, xTicks.back().at + 8);
                EXPECT_LE(p.y, yTicks.back().at + 8);
            }

    AppState.bShowWells = 0;
    Paint(0);
    EXPECT_TRUE(Calls("Ellipse").empty());
    EXPECT_TRUE(Calls("Polygon").empty());
    ASSERT_EQ(xTicks.size(), dataX.size());
    for (size_t i = 0; i < xTicks.size(); ++i) EXPECT_EQ(xTicks[i].value, dataX[i].value);
    ASSERT_EQ(yTicks.size(), dataY.size());
    for (size_t i = 0; i < yTicks.size(); ++i) EXPECT_EQ(yTicks[i].value, dataY[i].value);
}

// The contour graph: each well at (x, |y|) with its name beside it in the
// axis font; the Y transects show none.
TEST_F(GraphWells, ContourGraphShowsEachWellWithItsName)
{
    WellsSnapshot.columnCount = 5;
    for (int c = 1; c <= 5; ++c)
        for (int r = 0; r < 11; ++r) WellsSnapshot.table[c * kGraphRows + r] = float(c * r);
    PaintedWells = {Well("North", 40, 30, OBSERVED_NONE, 0, true, 0.1),
                    Well("South", 80, -70, OBSERVED_VALUE, 0.2, true, 0.1)};
    Paint(2);
    EXPECT_GE(yTicks.back().value, 70);
    const struct {
        const char* name;
        double x, y;
    } expected[] = {{"North", 40, 30}, {"South", 80, 70}};
    std::vector<DrawCall> marks = Calls("Rectangle");
    ASSERT_EQ(marks.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i].name);
        double cx = (marks[i].points[0].x + marks[i].points[1].x - 1) / 2.0;
        double cy = (marks[i].points[0].y + marks[i].points[1].y + 1) / 2.0;
        EXPECT_NEAR(cx, Place(xTicks, expected[i].x), 1.0);
        EXPECT_NEAR(cy, Place(yTicks, expected[i].y), 1.0);
        int at = Index("TextOut", expected[i].name);
        ASSERT_GE(at, 0);
        EXPECT_NEAR(log[size_t(at)].y, cy, 8);
        EXPECT_GT(log[size_t(at)].x, cx);
        EXPECT_STREQ(log[size_t(at)].font.lfFaceName, GraphFonts.axisFont.lfFaceName);
    }

    Paint(1);
    EXPECT_TRUE(Calls("Rectangle").empty());
    EXPECT_EQ(Index("TextOut", "North"), -1);
}

// The legend names the marker kinds present, after the curves.
TEST_F(GraphWells, LegendNamesTheMarkerKindsPresent)
{
    AppState.bShowLegend = 1;
    PaintedWells = {Well("on", 20, 0, OBSERVED_VALUE, 0.006, true, 0.008),
                    Well("nd", 70, 5, OBSERVED_BELOW, 0.003, false, 0)};
    Paint(0);
    int curve = Index("TextOut", "Y = 0");
    int on = Index("TextOut", "Measured, on the axis");
    int below = Index("TextOut", "Non-detect, off the axis");
    int model = Index("TextOut", "Modelled at the well");
    ASSERT_GE(curve, 0);
    EXPECT_GT(on, curve);
    EXPECT_GT(below, on);
    EXPECT_GT(model, below);
    EXPECT_EQ(Index("TextOut", "Measured, off the axis"), -1);
    EXPECT_EQ(Index("TextOut", "Non-detect, on the axis"), -1);
    // Each name has its marker beside it in the box: three circles, two
    // triangles (plot and legend).
    EXPECT_EQ(Calls("Ellipse").size(), 2u);
    EXPECT_EQ(Calls("Polygon").size(), 2u);

    WellsSnapshot.columnCount = 5;
    Paint(2);
    EXPECT_GT(Index("TextOut", "Well"), Index("TextOut", "0.9 Cmax"));

    AppState.bShowWells = 0;
    Paint(0);
    EXPECT_EQ(Index("TextOut", "Measured, on the axis"), -1);
}

// ---------------------------------------------------------------- the menu item

class ShowWellsItem : public FrameTest {
protected:
    HWND MakeGraph(int k, int wells)
    {
        ReceptorData.count = wells;
        for (int i = 0; i < wells; ++i)
            ReceptorData.rows[i] = Well("W", 10.0 * i, 0, OBSERVED_VALUE, 0.001, true, 0.001);
        AppState.bGraphData = 1;
        GraphData.RowCount[k] = 5;
        GraphData.ColumnCount[k] = k == 0 ? 1 : 5;
        for (int16_t& chosen : AppState.graphChosen) chosen = 0;
        AppState.graphChosen[k] = 1;
        CreateGraphWindows(AppState.hInst, AppState.hwndClient);
        PlatformPumpMessages();
        ReceptorData.count = 0;
        return (HWND)SendMessage(AppState.hwndClient, WM_MDIGETACTIVE, 0, 0);
    }
};

TEST_F(ShowWellsItem, CheckedAtStartFlippedByItsCommandGrayedWithoutWells)
{
    EXPECT_TRUE(Checked(IDM_WELLS));
    EXPECT_TRUE(Grayed(IDM_WELLS));  // no graph

    HWND withWells = MakeGraph(0, 3);
    ASSERT_TRUE(IsWindow(withWells));
    EXPECT_EQ(GraphWindowWells(withWells), 3);
    EXPECT_FALSE(Grayed(IDM_WELLS));
    Command(IDM_WELLS);
    EXPECT_FALSE(Checked(IDM_WELLS));
    EXPECT_EQ(AppState.bShowWells, 0);
    Command(IDM_WELLS);
    EXPECT_TRUE(Checked(IDM_WELLS));
    EXPECT_EQ(AppState.bShowWells, 1);

    // A window of the same run without wells, and a Y transect, which shows none.
    HWND without = MakeGraph(0, 0);
    ASSERT_NE(without, withWells);
    EXPECT_TRUE(Grayed(IDM_WELLS));
    MakeGraph(1, 3);
    EXPECT_TRUE(Grayed(IDM_WELLS));
    // The first window keeps its own wells.
    SendMessage(AppState.hwndClient, WM_MDIACTIVATE, (WPARAM)withWells, 0);
    PlatformPumpMessages();
    EXPECT_FALSE(Grayed(IDM_WELLS));
    EXPECT_EQ(GraphWindowWells(withWells), 3);
    int blocks = PlatformLiveGlobalBlocks();
    Command(IDM_CLOSEALL);
    EXPECT_EQ(PlatformLiveGlobalBlocks(), blocks - 3 - 1);  // three snapshots, one wells block
}

// ---------------------------------------------------------------- wells not shown

// Graph Results of a run with a wells file: when its wells cannot be shown
// because of the receptors file, one message says so, naming the file and
// the reason, however many graphs open.
class HiddenWells : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        WriteFile(folder.File("RUN.PAR"), ParamFileText(ValidParams()));
        WriteFile(folder.File("RUN.DAT"), ResultFileText(MakeTables(10, 10)));
        SetTime(folder.File("RUN.DAT"), 1700000000, 0);
        Open(folder.File("RUN.PAR"));
        AppState.bCheckFileTimes = 0;
        modal.dialog = [](ModalEvent& e) { SendMessage(e.hwnd, WM_COMMAND, IDOK, 0); };
        modal.Clear();
    }
};

TEST_F(HiddenWells, OneMessageNamesTheReceptorsFileAndWhy)
{
    const std::string row = "MW-1,30,0,0.03,0.031,1.03\r\n";
    struct Case {
        const char* what;
        bool wellsFile;
        std::string receptors;  // "" for none
        long secondsAfter;      // the receptors file's time after the data file's
        int16_t chosen[3];
        bool unreadable;
        std::vector<std::string> messages;
    } cases[] = {
        {"missing",
         true,
         "",
         0,
         {1, 1, 1},
         false,
         {"Wells not shown: RUN.receptors.csv does not exist; run Kestrune again to write it from "
          "RUN.wells.csv."}},
        {"older",
         true,
         Header + row,
         -1,
         {1, 1, 1},
         false,
         {"Wells not shown: RUN.receptors.csv is older than the data file RUN.DAT; run Kestrune "
          "again."}},
        {"malformed",
         true,
         Header + std::string("MW-1,30,0,0.03,0.031\r\n"),
         1,
         {1, 0, 1},
         false,
         {"Wells not shown: RUN.receptors.csv is not a whole receptors file; run Kestrune again."}},
        {"unreadable",
         true,
         Header + row,
         1,
         {0, 0, 1},
         true,
         {"Wells not shown: cannot open file RUN.receptors.csv."}},
        {"current", true, Header + row, 1, {1, 1, 1}, false, {}},
        {"no wells file", false, "", 0, {1, 1, 1}, false, {}},
        {"only the Y transects, which show no wells", true, "", 0, {0, 1, 0}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(folder.File("RUN.wells.csv").c_str());
        std::remove(folder.File("RUN.receptors.csv").c_str());
        if (c.wellsFile)
            WriteFile(folder.File("RUN.wells.csv"), "well,x,y,observed\r\nMW-1,30,0,0.031\r\n");
        if (!c.receptors.empty()) {
            WriteFile(folder.File("RUN.receptors.csv"), c.receptors);
            SetTime(folder.File("RUN.receptors.csv"), 1700000000 + c.secondsAfter, 0);
            if (c.unreadable) chmod(folder.File("RUN.receptors.csv").c_str(), 0);
        }
        std::copy(std::begin(c.chosen), std::end(c.chosen), AppState.graphChosen);
        size_t before = GraphWindows().size();
        if (c.unreadable) {
            PermissionsApply permissions;
            Command(IDM_GRAPH);
        } else {
            Command(IDM_GRAPH);
        }
        EXPECT_EQ(modal.Texts(), c.messages);
        int opened = c.chosen[0] + c.chosen[1] + c.chosen[2];
        EXPECT_EQ(GraphWindows().size(), before + size_t(opened));
        HWND active = (HWND)SendMessage(AppState.hwndClient, WM_MDIGETACTIVE, 0, 0);
        EXPECT_EQ(GraphWindowWells(active), c.what == std::string("current") ? 1 : 0);
        modal.Clear();
    }
}
}  // namespace
