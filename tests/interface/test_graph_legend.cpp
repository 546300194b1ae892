// The legend of a graph, read back from the drawing record (every font 13
// pixels high, 7 wide): with Show Legend on, a framed box inside the plot
// area's upper right corner names each curve beside a stroke of its pen, in
// the axis font, after the curves; off, and where the plot is too small for
// the box, there is none.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "graphs/graph_data.h"
#include "graphs/graph_fonts.h"
#include "shared/app_state.h"
#include "support/frame_support.h"
#include "support/modal_support.h"

using namespace testsupport;

namespace {

GRAPHSNAPSHOT LegendSnapshot;
int LegendKind = 0;

LRESULT LEGENDTESTWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) return PaintGraph(hwnd, LegendKind, &LegendSnapshot);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

const std::vector<std::string> LegendTexts[3] = {
    {"Y = 0"},
    {"X = 0.00 Xmax", "X = 0.25 Xmax", "X = 0.50 Xmax", "X = 0.75 Xmax", "X = 1.00 Xmax"},
    {"0.1 Cmax", "0.3 Cmax", "0.5 Cmax", "0.7 Cmax", "0.9 Cmax"},
};

class GraphLegend : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        StartInterface();
        WNDCLASS wc{};
        wc.lpfnWndProc = LEGENDTESTWNDPROC;
        wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
        wc.lpszClassName = "GraphLegendTest";
        RegisterClass(&wc);
    }
    void SetUp() override
    {
        SetDefaultFonts();
        // Titles italic, so that the font in force tells titles from axis texts.
        GraphFonts.titleFont.lfItalic = 1;
        std::memset(&LegendSnapshot, 0, sizeof LegendSnapshot);
        std::strcpy(LegendSnapshot.title, "Legend test run");
    }
    void TearDown() override
    {
        AppState.bShowLegend = 0;
        if (hwnd) DestroyWindow(hwnd);
        if (parent) DestroyWindow(parent);
        SetDefaultFonts();
    }

    // Eleven rows of straight lines, one per curve.
    void Paint(int kind, int W, int H, bool legend)
    {
        LegendKind = kind;
        LegendSnapshot.rowCount = 11;
        LegendSnapshot.columnCount = kind == 0 ? 1 : 5;
        for (int r = 0; r < 11; ++r) {
            LegendSnapshot.table[r] = 10.0f * r;
            for (int c = 1; c <= 5; ++c) LegendSnapshot.table[c * kGraphRows + r] = 0.1f * r * c;
        }
        AppState.bShowLegend = legend ? 1 : 0;
        if (!parent)
            parent = CreateWindow("GraphLegendTest", "parent", WS_POPUP | WS_VISIBLE, 0, 0, 900, 700,
                                  nullptr, nullptr, nullptr, nullptr);
        if (!hwnd)
            hwnd = CreateWindow("GraphLegendTest", "legend", WS_CHILD | WS_VISIBLE, 0, 0, W, H, parent,
                                nullptr, nullptr, nullptr);
        ASSERT_TRUE(hwnd);
        MoveWindow(hwnd, 0, 0, W, H, TRUE);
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
        // The plot area from the two axes, the longest lines from (0, 0).
        PW = PH = -1;
        for (size_t i = 0; i + 1 < log.size(); ++i)
            if (log[i].op == "MoveTo" && log[i + 1].op == "LineTo" && log[i].x == 0 && log[i].y == 0) {
                if (log[i + 1].y == 0) PW = std::max(PW, log[i + 1].x);
                if (log[i + 1].x == 0) PH = std::max(PH, log[i + 1].y);
            }
    }

    int Index(const std::string& op, const std::string& text = "") const
    {
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i].op == op && (text.empty() || log[i].text == text)) return int(i);
        return -1;
    }
    int LastIndex(const std::string& op) const
    {
        int last = -1;
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i].op == op) last = int(i);
        return last;
    }
    int Count(const std::string& op) const
    {
        int n = 0;
        for (const DrawCall& c : log) n += c.op == op;
        return n;
    }

    HWND parent = nullptr, hwnd = nullptr;
    std::vector<DrawCall> log;
    int PW = -1, PH = -1;
    ModalRecorder modal;
};

TEST_F(GraphLegend, NamesEachCurveWithItsPenInABoxInThePlotsUpperRightCorner)
{
    const int cA = 7;
    for (int kind = 0; kind < 3; ++kind) {
        Paint(kind, 640, 420, true);
        ASSERT_GT(PW, 300);
        ASSERT_GT(PH, 200);
        ASSERT_EQ(Count("Rectangle"), 1) << "kind " << kind;
        const DrawCall& box = log[size_t(Index("Rectangle"))];
        int left = box.points[0].x, top = box.points[0].y;
        int right = box.points[1].x, bottom = box.points[1].y;
        // Inside the plot area, in its upper right corner.
        EXPECT_LE(right, PW);
        EXPECT_LE(top, PH);
        EXPECT_GE(right, PW - cA) << "kind " << kind;
        EXPECT_GE(top, PH - cA) << "kind " << kind;
        EXPECT_GT(left, PW / 2);
        EXPECT_GT(bottom, PH / 2);
        EXPECT_LT(bottom, top);
        // Over the curves.
        EXPECT_GT(Index("Rectangle"), LastIndex("Polyline"));

        const std::vector<std::string>& texts = LegendTexts[kind];
        int previousText = Index("Rectangle"), previousY = top;
        for (size_t c = 0; c < texts.size(); ++c) {
            int at = Index("TextOut", texts[c]);
            ASSERT_GT(at, previousText) << texts[c];
            const DrawCall& t = log[size_t(at)];
            EXPECT_EQ(t.font.lfItalic, 0) << "axis font: " << texts[c];
            EXPECT_EQ(t.font.lfWeight, 700);
            // Inside the box, one line below the other.
            EXPECT_GT(t.x, left);
            EXPECT_LE(t.x + int(texts[c].size()) * cA, right) << texts[c];
            EXPECT_GE(t.y, bottom);
            EXPECT_LT(t.y, previousY);
            // The stroke before it: a horizontal line in the curve's pen, left of the text.
            const DrawCall& to = log[size_t(at - 1)];
            const DrawCall& from = log[size_t(at - 2)];
            ASSERT_EQ(from.op, "MoveTo") << texts[c];
            ASSERT_EQ(to.op, "LineTo") << texts[c];
            EXPECT_EQ(to.penStyle, PS_SOLID + int(c)) << texts[c];
            EXPECT_EQ(from.y, to.y);
            EXPECT_GT(from.x, left);
            EXPECT_LT(to.x, t.x);
            EXPECT_GT(to.x - from.x, 2 * cA) << "long enough to show the pen";
            EXPECT_GT(to.y, bottom);
            EXPECT_LT(to.y, top);
            previousText = at;
            previousY = t.y;
        }
        EXPECT_EQ(Index("TextOut", kind == 0 ? "X = 0.00 Xmax" : "Y = 0"), -1);
        DestroyWindow(hwnd);
        hwnd = nullptr;
    }
    EXPECT_TRUE(modal.boxes.empty());
}

TEST_F(GraphLegend, OffThereIsNone)
{
    for (int kind = 0; kind < 3; ++kind) {
        Paint(kind, 640, 420, false);
        EXPECT_EQ(Count("Rectangle"), 0) << "kind " << kind;
        for (const std::string& text : LegendTexts[kind]) EXPECT_EQ(Index("TextOut", text), -1) << text;
        DestroyWindow(hwnd);
        hwnd = nullptr;
    }
}

// The five-line box does not fit a plot 54 pixels high (a 120-pixel window,
// 66 of them margins) or 100 wide, where the one-line box still does.
TEST_F(GraphLegend, APlotTooSmallForTheBoxGoesWithout)
{
    struct Case {
        int kind, W, H;
        bool fits;
    } cases[] = {
        {1, 640, 120, false}, {2, 640, 120, false}, {0, 640, 120, true},
        {1, 170, 420, false}, {0, 640, 420, true},
    };
    for (const Case& c : cases) {
        Paint(c.kind, c.W, c.H, true);
        ASSERT_GT(PH, 0) << "the plot itself is drawn";
        EXPECT_EQ(Count("Rectangle"), c.fits ? 1 : 0) << c.kind << " " << c.W << "x" << c.H;
        EXPECT_EQ(Index("TextOut", LegendTexts[c.kind][0]) >= 0, c.fits) << c.kind << " " << c.W;
        if (c.fits) {
            const DrawCall& box = log[size_t(Index("Rectangle"))];
            EXPECT_GE(box.points[0].x, 0);
            EXPECT_GE(box.points[1].y, 0);
        }
        DestroyWindow(hwnd);
        hwnd = nullptr;
    }
}

}  // namespace
