// The drawing of a graph, read back from the layer's drawing record with
// fixed device capabilities (3 pixels per millimetre) and font metrics
// (height 13, external leading 0, average and widest character 7), unless a
// test sets densities of its own or gives the title font its own metrics.
// Expected coordinates follow from the layout formulas and the scaling
// examples:
//   L = (wY + 1) cA, R = ((wX + 1) div 2) cA + 2, T = 2 hT + 3 eT + hA + eA,
//   B = 2 hA + 3 eA + 1, PW = W - L - R, PH = H - T - B,
// logical (x, y) on client pixel (L + x, PH + T - y).
#include <cmath>
#include <cstring>

#include "graphs/graph_data.h"
#include "graphs/graph_fonts.h"
#include "support/frame_support.h"
#include "support/modal_support.h"

using namespace testsupport;

namespace {

// Metrics of the recording: every font reports them.
const int cA = 7, hA = 13, eA = 0, hT = 13, eT = 0, mT = 7, cT = 7;
const int T = 2 * hT + 3 * eT + hA + eA;  // 39
const int B = 2 * hA + 3 * eA + 1;        // 27

struct Line {
    int x0, y0, x1, y1;
    bool operator==(const Line& o) const
    {
        return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1;
    }
};

GRAPHSNAPSHOT TestSnapshot;
int TestKind = 0;

LRESULT PAINTTESTWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) return PaintGraph(hwnd, TestKind, &TestSnapshot);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class GraphPaint : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        StartInterface();
        WNDCLASS wc{};
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = PAINTTESTWNDPROC;
        wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
        wc.lpszClassName = "GraphPaintTest";
        RegisterClass(&wc);
    }

    void SetUp() override
    {
        SetDefaultFonts();
        // Titles italic, so that the font in force tells titles from axis texts.
        GraphFonts.titleFont.lfItalic = 1;
        std::memset(&TestSnapshot, 0, sizeof TestSnapshot);
        std::strcpy(TestSnapshot.title, "Run title of the test");
    }

    void TearDown() override
    {
        if (hwnd) DestroyWindow(hwnd);
        PlatformRecordDrawing(nullptr);
        SetDefaultFonts();
    }

    void SetTable(int kind, int rows, const std::vector<std::vector<double>>& columns)
    {
        TestKind = kind;
        TestSnapshot.rowCount = static_cast<int16_t>(rows);
        TestSnapshot.columnCount = kind == 0 ? 1 : 5;
        for (size_t c = 0; c < columns.size(); ++c)
            for (size_t r = 0; r < columns[c].size(); ++r)
                TestSnapshot.table[c * kGraphRows + r] = static_cast<float>(columns[c][r]);
    }

    // Paints the snapshot into a child window whose client area is W x H and
    // keeps the record.
    void Paint(int W, int H, const RecordingSetup& setup = RecordingSetup{})
    {
        static HWND parent = CreateWindow("GraphPaintTest", "parent", WS_POPUP | WS_VISIBLE, 0, 0, 900,
                                          700, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(parent);
        if (!hwnd)
            hwnd = CreateWindow("GraphPaintTest", "paint", WS_CHILD | WS_VISIBLE, 0, 0, W, H, parent,
                                nullptr, nullptr, nullptr);
        ASSERT_TRUE(hwnd);
        MoveWindow(hwnd, 0, 0, W, H, TRUE);
        PlatformPumpMessages();
        RECT rc;
        GetClientRect(hwnd, &rc);
        ASSERT_EQ(rc.right, W);
        ASSERT_EQ(rc.bottom, H);
        // By default 1024 x 768 pixels over 341 x 256 mm: 3 per mm.
        PlatformRecordDrawing(&setup);
        PlatformClearDrawLog();
        int contexts = PlatformLiveDeviceContexts(), objects = PlatformLiveGdiObjects();
        InvalidateRect(hwnd, nullptr, TRUE);
        UpdateWindow(hwnd);
        PlatformPumpMessages();
        // Every font, pen and device context of the paint is released.
        EXPECT_EQ(PlatformLiveDeviceContexts(), contexts);
        EXPECT_EQ(PlatformLiveGdiObjects(), objects);
        log = PlatformDrawLog();
        PlatformRecordDrawing(nullptr);
        W_ = W;
        H_ = H;
    }

    std::vector<Line> Lines() const
    {
        std::vector<Line> lines;
        for (size_t i = 0; i + 1 < log.size(); ++i)
            if (log[i].op == "MoveTo" && log[i + 1].op == "LineTo")
                lines.push_back({log[i].x, log[i].y, log[i + 1].x, log[i + 1].y});
        return lines;
    }
    bool HasLine(const Line& l) const
    {
        for (const Line& m : Lines())
            if (m == l) return true;
        return false;
    }
    std::vector<const DrawCall*> Calls(const char* op) const
    {
        std::vector<const DrawCall*> calls;
        for (const DrawCall& c : log)
            if (c.op == op) calls.push_back(&c);
        return calls;
    }
    // The text written with the given alignment (any alignment by default).
    const DrawCall* Text(const std::string& text, UINT align = ~0u) const
    {
        for (const DrawCall& c : log)
            if (c.op == "TextOut" && c.text == text && (align == ~0u || c.align == align)) return &c;
        return nullptr;
    }

    // Checks a text at logical (x, y) with its alignment, client pixel and font.
    void ExpectText(const std::string& text, int x, int y, UINT align, int L, int PH,
                    bool title = false)
    {
        const DrawCall* c = Text(text, align);
        ASSERT_TRUE(c) << "no text [" << text << "] aligned " << align;
        EXPECT_EQ(c->x, x) << text;
        EXPECT_EQ(c->y, y) << text;
        EXPECT_EQ(c->dx, L + x) << text;
        EXPECT_EQ(c->dy, PH + T - y) << text;
        EXPECT_EQ(c->align, align) << text;
        EXPECT_EQ(c->font.lfItalic, title ? 1 : 0) << text;
        EXPECT_EQ(c->bkMode, title ? OPAQUE : TRANSPARENT) << text;
    }

    // The X axis of PW pixels with n major and m minor intervals and its labels
    // (centred, bottom hA + eA + 1 below the axis) at x = j PW / n; ticks of
    // pxX and 2 pxX pixels.
    void ExpectXAxis(int PW, int PH, int L, int n, int m, const std::vector<std::string>& labels,
                     int pxX = 3)
    {
        EXPECT_TRUE(HasLine({0, 0, PW, 0}));
        for (int j = 0; j <= m; ++j) {
            int x = static_cast<int>(static_cast<double>(j) * PW / m);
            EXPECT_TRUE(HasLine({x, 0, x, pxX})) << "minor X tick " << j;
        }
        ASSERT_EQ(static_cast<int>(labels.size()), n + 1);
        for (int j = 0; j <= n; ++j) {
            int x = static_cast<int>(static_cast<double>(j) * PW / n);
            EXPECT_TRUE(HasLine({x, 0, x, 2 * pxX})) << "major X tick " << j;
            ExpectText(labels[j], x - cA, hA + 2 * eA - B, TA_CENTER | TA_BOTTOM, L, PH);
        }
    }

    // The Y axis of PH pixels; labels start half a character from the left
    // edge of the window, their baseline on the tick; ticks of pxY and 2 pxY
    // pixels.
    void ExpectYAxis(int PH, int L, int n, int m, const std::vector<std::string>& labels, int pxY = 3)
    {
        EXPECT_TRUE(HasLine({0, 0, 0, PH}));
        for (int j = 0; j <= m; ++j) {
            int y = static_cast<int>(static_cast<double>(j) * PH / m);
            EXPECT_TRUE(HasLine({0, y, pxY, y})) << "minor Y tick " << j;
        }
        ASSERT_EQ(static_cast<int>(labels.size()), n + 1);
        for (int j = 0; j <= n; ++j) {
            int y = static_cast<int>(static_cast<double>(j) * PH / n);
            EXPECT_TRUE(HasLine({0, y, 2 * pxY, y})) << "major Y tick " << j;
            ExpectText(labels[j], cA / 2 - L, y, TA_LEFT | TA_BASELINE, L, PH);
        }
    }

    // Graph title centred when it fits, run title from the left edge.
    void ExpectTitles(const std::string& graphTitle, int L, int PH, bool centred = true)
    {
        int yT = PH + T - (hT + eT), yR = PH + T - 2 * (hT + eT);
        if (centred)
            ExpectText(graphTitle, (W_ - L) / 2 - 2 * cT, yT, TA_CENTER | TA_BOTTOM, L, PH, true);
        else ExpectText(graphTitle, mT / 2 - L, yT, TA_LEFT | TA_BOTTOM, L, PH, true);
        ExpectText(TestSnapshot.title, mT / 2 - L, yR, TA_LEFT | TA_BOTTOM, L, PH, true);
        // On the client area the two title lines end 13 and 26 pixels down.
        EXPECT_EQ(Text(graphTitle)->dy, hT + eT);
        EXPECT_EQ(Text(TestSnapshot.title)->dy, 2 * (hT + eT));
    }

    // A text at logical (x, y) with its alignment, on client pixel
    // (L + x, top - y), in the given face; top is PH + T.
    void ExpectTextAt(const std::string& text, int x, int y, UINT align, int L, int top,
                      const char* face)
    {
        const DrawCall* c = Text(text, align);
        ASSERT_TRUE(c) << "no text [" << text << "] aligned " << align;
        EXPECT_EQ(c->x, x) << text;
        EXPECT_EQ(c->y, y) << text;
        EXPECT_EQ(c->dx, L + x) << text;
        EXPECT_EQ(c->dy, top - y) << text;
        EXPECT_STREQ(c->font.lfFaceName, face) << text;
    }

    static int Tr(double v) { return static_cast<int>(v); }

    HWND hwnd = nullptr;
    std::vector<DrawCall> log;
    int W_ = 0, H_ = 0;
    ModalRecorder modal;
};

// X data 0 to 7.3 on 500 pixels: w = 5, axis 0 to 10.000001, n = 5, m = 50.
// Y data 0 to 0.0042 on 300 pixels: w = 8 exponent, 0 to 0.0050000005, n = 5, m = 50.
TEST_F(GraphPaint, AxesTicksLabelsCurveAndTitles)
{
    const std::vector<double> X = {0.0, 1.3, 4.1, 7.3}, Y = {0.0, 0.0042, 0.0011, 0.0031};
    SetTable(0, 4, {X, Y});
    const int L = (8 + 1) * cA, R = ((5 + 1) / 2) * cA + 2;  // 63, 23
    const int PW = 500, PH = 300;
    Paint(L + R + PW, T + B + PH);

    ExpectXAxis(PW, PH, L, 5, 50, {" 0.00", " 2.00", " 4.00", " 6.00", " 8.00", " 10.0"});
    ExpectYAxis(PH, L, 5, 50, {" 0.00e-1", " 1.00e-3", " 2.00e-3", " 3.00e-3", " 4.00e-3", " 5.00e-3"});
    ExpectText("X coordinate (m)", PW / 2 - 2 * cA, eA + 1 - B, TA_CENTER | TA_BOTTOM, L, PH);
    ExpectText("Conc (mg/L)", cA, PH + eA + 1, TA_LEFT | TA_BOTTOM, L, PH);
    ExpectTitles("X Transect", L, PH);

    // Axes, 51 + 6 ticks on each, and no zero line: both axes start at exactly 0.
    EXPECT_EQ(Lines().size(), 2u + 51 + 6 + 51 + 6);

    auto polylines = Calls("Polyline");
    ASSERT_EQ(polylines.size(), 1u);
    EXPECT_EQ(polylines[0]->penStyle, PS_SOLID);
    ASSERT_EQ(polylines[0]->points.size(), 4u);
    for (int r = 0; r < 4; ++r) {
        double x = static_cast<float>(X[r]), y = static_cast<float>(Y[r]);
        EXPECT_EQ(polylines[0]->points[r].x, Tr(x * PW / 10.000001)) << r;
        EXPECT_EQ(polylines[0]->points[r].y, Tr(y * PH / 0.0050000005)) << r;
    }
    EXPECT_EQ(Text("NO DATA"), nullptr);
    EXPECT_TRUE(modal.boxes.empty());
}

// X and Y data from -500 to 500: w = 7, the axes run from -1000.0001 to
// 1000.0001 with n = 4 and m = 40; zero lines cross the plot in the middle.
// Five curves in the five pen styles.
TEST_F(GraphPaint, ZeroLinesAndFivePens)
{
    const std::vector<double> X = {-500.0, -200.0, 500.0};
    std::vector<std::vector<double>> columns = {X};
    for (int c = 0; c < 5; ++c) columns.push_back({-500.0 + 60 * c, 500.0 - 70 * c, 250.0 - 90 * c});
    SetTable(1, 3, columns);
    const int L = (7 + 1) * cA, R = ((7 + 1) / 2) * cA + 2;  // 56, 30
    const int PW = 500, PH = 300;
    Paint(L + R + PW, T + B + PH);

    const std::vector<std::string> labels = {"-1000.0", "-500.00", " 0.0000", " 500.00", " 1000.0"};
    ExpectXAxis(PW, PH, L, 4, 40, labels);
    ExpectYAxis(PH, L, 4, 40, labels);
    EXPECT_TRUE(HasLine({PW / 2, 0, PW / 2, PH})) << "vertical zero line";
    EXPECT_TRUE(HasLine({0, PH / 2, PW, PH / 2})) << "horizontal zero line";
    ExpectText("Y coordinate (m)", PW / 2 - 2 * cA, eA + 1 - B, TA_CENTER | TA_BOTTOM, L, PH);
    ExpectTitles("Y Transects", L, PH);

    auto polylines = Calls("Polyline");
    ASSERT_EQ(polylines.size(), 5u);
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(polylines[c]->penStyle, PS_SOLID + c) << c;
        ASSERT_EQ(polylines[c]->points.size(), 3u);
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(polylines[c]->points[r].x, Tr((X[r] + 1000.0001) * PW / 2000.0002));
            EXPECT_EQ(polylines[c]->points[r].y, Tr((columns[c + 1][r] + 1000.0001) * PH / 2000.0002));
        }
    }
}

// All Y values -5: no spread, the Y axis runs from 0 to 6 with n = 2, m = 10
// and labels of width 4, while the margin keeps the width 5 of the data; the
// curve lies below the X axis, in the bottom margin.
TEST_F(GraphPaint, CurveOutsideTheScaleIsNotClipped)
{
    const std::vector<double> X = {0.0, 1.3, 4.1, 7.3};
    SetTable(0, 4, {X, {-5.0, -5.0, -5.0, -5.0}});
    const int L = (5 + 1) * cA, R = ((5 + 1) / 2) * cA + 2;  // 42, 23
    const int PW = 500, PH = 300;
    Paint(L + R + PW, T + B + PH);

    ExpectYAxis(PH, L, 2, 10, {" 0.0", " 3.0", " 6.0"});
    auto polylines = Calls("Polyline");
    ASSERT_EQ(polylines.size(), 1u);
    for (const POINT& p : polylines[0]->points) EXPECT_EQ(p.y, Tr(-5.0 * PH / 6.0));
}

// A table without rows: both axes 0 to 1, n = 2, m = 10, labels " 0.0",
// " 0.5", " 1.0"; no curve; "NO DATA" centred on the middle of the plot.
TEST_F(GraphPaint, TableWithoutRowsShowsNoData)
{
    for (int rows : {0, -3}) {
        SetTable(2, rows, {});
        const int L = (4 + 1) * cA, R = ((4 + 1) / 2) * cA + 2;  // 35, 16
        const int PW = 401, PH = 301;
        Paint(L + R + PW, T + B + PH);

        ExpectXAxis(PW, PH, L, 2, 10, {" 0.0", " 0.5", " 1.0"});
        ExpectYAxis(PH, L, 2, 10, {" 0.0", " 0.5", " 1.0"});
        EXPECT_TRUE(Calls("Polyline").empty());
        ExpectText("NO DATA", PW / 2, PH / 2, TA_CENTER | TA_TOP, L, PH);
        ExpectTitles("Concentration Contours", L, PH);

        // Drawn after the curves and before the titles.
        size_t noData = 0, title = 0;
        for (size_t i = 0; i < log.size(); ++i) {
            if (log[i].op == "TextOut" && log[i].text == "NO DATA") noData = i;
            if (log[i].op == "TextOut" && log[i].text == "Concentration Contours") title = i;
        }
        EXPECT_LT(noData, title);
        EXPECT_TRUE(modal.boxes.empty());
        DestroyWindow(hwnd);
        hwnd = nullptr;
    }
}

// Below 5 (hA + eA) + 2 (hT + eT) + 2 = 93 pixels only the two titles show.
TEST_F(GraphPaint, LowWindowShowsTitlesOnly)
{
    SetTable(0, 4, {{0.0, 1.3, 4.1, 7.3}, {0.0, 0.0042, 0.0011, 0.0031}});
    const int L = 63, R = 23, W = L + R + 500;
    const int limit = 5 * (hA + eA) + 2 * (hT + eT) + 2;

    Paint(W, limit - 1);
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(Calls("Polyline").empty());
    EXPECT_EQ(Calls("TextOut").size(), 2u);
    ExpectTitles("X Transect", L, limit - 1 - T - B);

    Paint(W, limit);
    EXPECT_FALSE(Lines().empty());
    EXPECT_EQ(Calls("Polyline").size(), 1u);
    ExpectTitles("X Transect", L, limit - T - B);
}

// A plot width of zero or less: the X scale takes the ninth multiplier with
// n = 2 (0 to 15.0000015, m = 3) and everything lands at or left of the origin.
TEST_F(GraphPaint, NarrowWindowStillPaints)
{
    const std::vector<double> X = {0.0, 1.3, 4.1, 7.3};
    SetTable(0, 4, {X, {0.0, 0.0042, 0.0011, 0.0031}});
    const int L = 63, R = 23, PH = 300;
    for (int PW : {0, -26}) {
        Paint(L + R + PW, T + B + PH);
        ExpectXAxis(PW, PH, L, 2, 3, {" 0.00", " 7.50", " 15.0"});
        auto polylines = Calls("Polyline");
        ASSERT_EQ(polylines.size(), 1u);
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(polylines[0]->points[r].x, Tr(static_cast<float>(X[r]) * PW / 15.0000015));
        // "X Transect" (70 pixels) plus 3 mT is not less than W: from the left edge.
        ExpectTitles("X Transect", L, PH, false);
    }
}

// A graph title wider than W - 3 mT starts at the left edge of the window.
TEST_F(GraphPaint, WideTitleStartsAtTheLeftEdge)
{
    SetTable(2, 4, {{0.0, 1.3, 4.1, 7.3}});
    const int L = (4 + 1) * cA;      // the curves are all 0: w = 4
    const int titleWidth = 22 * cA;  // "Concentration Contours"
    Paint(titleWidth + 3 * mT + 1, 366);
    ExpectTitles("Concentration Contours", L, 366 - T - B, true);
    Paint(titleWidth + 3 * mT, 366);
    ExpectTitles("Concentration Contours", L, 366 - T - B, false);
}

// External leading and the widest character enter the layout: with eA = eT =
// 2 and mT = 9, T = 2 hT + 3 eT + hA + eA = 47, B = 2 hA + 3 eA + 1 = 33 and
// the size limit is 5 (hA + eA) + 2 (hT + eT) + 2 = 107.
TEST_F(GraphPaint, ExternalLeadingAndWidestCharacterEnterTheLayout)
{
    SetTable(0, 4, {{0.0, 1.3, 4.1, 7.3}, {0.0, 0.0042, 0.0011, 0.0031}});
    RecordingSetup setup;
    setup.externalLeading = 2;
    setup.maxCharWidth = 9;
    const int L = 63, R = 23, W = L + R + 500, T2 = 47, B2 = 33, PH = 300;
    Paint(W, T2 + B2 + PH, setup);

    auto expect = [&](const std::string& text, int x, int y, UINT align) {
        const DrawCall* c = Text(text, align);
        ASSERT_TRUE(c) << text;
        EXPECT_EQ(c->x, x) << text;
        EXPECT_EQ(c->y, y) << text;
        EXPECT_EQ(c->dx, L + x) << text;
        EXPECT_EQ(c->dy, PH + T2 - y) << text;
    };
    expect(" 0.00", 0 - cA, hA + 2 * 2 - B2, TA_CENTER | TA_BOTTOM);  // (-7, -16)
    expect(" 10.0", 500 - cA, -16, TA_CENTER | TA_BOTTOM);
    expect("X coordinate (m)", 250 - 2 * cA, 2 + 1 - B2, TA_CENTER | TA_BOTTOM);  // -30
    expect("Conc (mg/L)", cA, PH + 2 + 1, TA_LEFT | TA_BOTTOM);
    expect(" 5.00e-3", cA / 2 - L, PH, TA_LEFT | TA_BASELINE);
    expect("X Transect", (W - L) / 2 - 2 * cT, PH + T2 - 15, TA_CENTER | TA_BOTTOM);
    expect(TestSnapshot.title, 9 / 2 - L, PH + T2 - 30, TA_LEFT | TA_BOTTOM);

    Paint(W, 106, setup);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(Calls("TextOut").size(), 2u);
    Paint(W, 107, setup);
    EXPECT_FALSE(Lines().empty());
}

// 3 pixels per millimetre across (1024 over 341 mm) and 5 down (768 over
// 153 mm, 5.02 cut to 5): X ticks are 3 and 6 pixels long, Y ticks 5 and 10.
// The same data as above: the X axis keeps m = 50 (500 / 50 >= 2 * 3), while
// on the Y axis 300 / 50 < 2 * 5 refuses the minor step 0.0001 and the step
// 0.0002 gives m = 25.
TEST_F(GraphPaint, DensitiesAcrossAndDownScaleTheirOwnAxis)
{
    const std::vector<double> X = {0.0, 1.3, 4.1, 7.3}, Y = {0.0, 0.0042, 0.0011, 0.0031};
    SetTable(0, 4, {X, Y});
    RecordingSetup setup;
    setup.vertSize = 153;
    const int L = 63, R = 23, PW = 500, PH = 300;
    Paint(L + R + PW, T + B + PH, setup);

    ExpectXAxis(PW, PH, L, 5, 50, {" 0.00", " 2.00", " 4.00", " 6.00", " 8.00", " 10.0"}, 3);
    ExpectYAxis(PH, L, 5, 25, {" 0.00e-1", " 1.00e-3", " 2.00e-3", " 3.00e-3", " 4.00e-3", " 5.00e-3"},
                5);
    EXPECT_EQ(Lines().size(), 2u + 51 + 6 + 26 + 6);
    auto polylines = Calls("Polyline");
    ASSERT_EQ(polylines.size(), 1u);
    for (int r = 0; r < 4; ++r) {
        double x = static_cast<float>(X[r]), y = static_cast<float>(Y[r]);
        EXPECT_EQ(polylines[0]->points[r].x, Tr(x * PW / 10.000001)) << r;
        EXPECT_EQ(polylines[0]->points[r].y, Tr(y * PH / 0.0050000005)) << r;
    }
}

// Title and axis fonts of different metrics, each in its own place: axis font
// hA = 13, eA = 2, cA = 7 (widest 9); title font hT = 20, eT = 3, cT = 11,
// mT = 16.  T = 2 hT + 3 eT + hA + eA = 64, B = 2 hA + 3 eA + 1 = 33,
// L = 9 cA = 63, R = 3 cA + 2 = 23; the size limit is
// 5 (hA + eA) + 2 (hT + eT) + 2 = 123.
TEST_F(GraphPaint, TitleAndAxisFontsKeepTheirOwnMetrics)
{
    const char* titleFace = "Title Test Face";
    const char* axisFace = GraphFonts.axisFont.lfFaceName;
    std::strcpy(GraphFonts.titleFont.lfFaceName, titleFace);
    RecordingSetup setup;
    setup.externalLeading = 2;
    setup.maxCharWidth = 9;
    setup.otherFace = titleFace;
    setup.otherHeight = 20;
    setup.otherExternalLeading = 3;
    setup.otherAveCharWidth = 11;
    setup.otherMaxCharWidth = 16;
    const int T2 = 64, B2 = 33, L = 63, R = 23, PW = 500, PH = 300;
    const int W = L + R + PW, top = PH + T2;

    SetTable(0, 4, {{0.0, 1.3, 4.1, 7.3}, {0.0, 0.0042, 0.0011, 0.0031}});
    Paint(W, T2 + B2 + PH, setup);
    // X tick labels at (x - cA, hA + 2 eA - B), the X label at
    // (PW / 2 - 2 cA, eA + 1 - B), Y tick labels at (cA div 2 - L, y), the Y
    // label at (cA, PH + eA + 1).
    ExpectTextAt(" 0.00", -7, -16, TA_CENTER | TA_BOTTOM, L, top, axisFace);
    ExpectTextAt(" 10.0", 493, -16, TA_CENTER | TA_BOTTOM, L, top, axisFace);
    ExpectTextAt("X coordinate (m)", 236, -30, TA_CENTER | TA_BOTTOM, L, top, axisFace);
    ExpectTextAt(" 0.00e-1", -60, 0, TA_LEFT | TA_BASELINE, L, top, axisFace);
    ExpectTextAt(" 5.00e-3", -60, 300, TA_LEFT | TA_BASELINE, L, top, axisFace);
    ExpectTextAt("Conc (mg/L)", 7, 303, TA_LEFT | TA_BOTTOM, L, top, axisFace);
    // "X Transect" is 110 pixels wide, + 3 mT < W: centred at (W - L) div 2 -
    // 2 cT = 239, bottom at PH + T - (hT + eT); the run title at mT div 2 - L
    // = -55, bottom at PH + T - 2 (hT + eT).
    ExpectTextAt("X Transect", 239, 341, TA_CENTER | TA_BOTTOM, L, top, titleFace);
    ExpectTextAt(TestSnapshot.title, -55, 318, TA_LEFT | TA_BOTTOM, L, top, titleFace);

    Paint(W, 122, setup);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(Calls("TextOut").size(), 2u);
    Paint(W, 123, setup);
    EXPECT_FALSE(Lines().empty());

    // "Concentration Contours" in the title font: 22 cT + 3 mT = 290 pixels.
    // All curves 0: w = 4 and L = 5 cA = 35; 366 pixels high, PH = 269.
    std::memset(TestSnapshot.table, 0, sizeof TestSnapshot.table);
    SetTable(2, 4, {{0.0, 1.3, 4.1, 7.3}});
    const int L2 = 35, top2 = 366 - B2;
    Paint(291, 366, setup);
    ExpectTextAt("Concentration Contours", (291 - L2) / 2 - 22, top2 - 23, TA_CENTER | TA_BOTTOM, L2,
                 top2, titleFace);
    Paint(290, 366, setup);
    ExpectTextAt("Concentration Contours", 16 / 2 - L2, top2 - 23, TA_LEFT | TA_BOTTOM, L2, top2,
                 titleFace);
}

// Values at the ends of the float range still scale and paint: every
// coordinate stays within the 16-bit range of the drawing calls.
TEST_F(GraphPaint, ExtremeValuesStillPaint)
{
    const double big = 3.4e38;
    SetTable(1, 3, {{-big, 0.0, big}, {1e-30, big, -big}, {0.0, 0.0, 0.0}, {big, big, big}});
    Paint(600, 400);
    auto polylines = Calls("Polyline");
    ASSERT_EQ(polylines.size(), 5u);
    for (const DrawCall* p : polylines)
        for (const POINT& pt : p->points) {
            EXPECT_GE(pt.x, -32768);
            EXPECT_LE(pt.x, 32767);
            EXPECT_GE(pt.y, -32768);
            EXPECT_LE(pt.y, 32767);
        }
    EXPECT_TRUE(Text("Y Transects"));
}

}  // namespace
