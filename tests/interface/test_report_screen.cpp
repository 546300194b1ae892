// The report style in a window on the screen: type in points set in whole
// pixels (10, 9, 8 and 7 points are 13, 12, 11 and 9 pixels at 96 dpi),
// every mark inside the window, black and white in the window's own pixels
// as every graph is there; and, on a screen of two device pixels a pixel
// (the Scale2Screen run), drawn at the device's resolution, not doubled.
#include <gtest/gtest.h>

#include <QColor>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "graphs/graph_data.h"
#include "graphs/graph_fonts.h"
#include "platform/figures.h"
#include "platform/testing/testing.h"
#include "support/file_support.h"
#include "support/frame_support.h"
#include "support/process_support.h"
#include "support/window_test_support.h"

using namespace testsupport;

namespace {

GRAPHSNAPSHOT Shown{};
int ShownKind = 0;
const RECEPTOR* ShownWells = nullptr;
int ShownWellCount = 0;
GRAPHSTYLE ShownStyle{1, 0, 0};

LRESULT REPORTSCREENWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT)
        return PaintGraph(hwnd, ShownKind, &Shown, ShownWells, ShownWellCount, &ShownStyle);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class ReportScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        StartInterface();
        example = new TempFolder;
        std::string examples = std::string(QV_SOURCE_DIR) + "/examples/";
        WriteFile(example->File("EXAMPLE.PAR"), ReadFile(examples + "EXAMPLE.PAR"));
        WriteFile(example->File("EXAMPLE.wells.csv"), ReadFile(examples + "EXAMPLE.wells.csv"));
        ASSERT_TRUE(
            RunProgram({std::string(QV_BIN_DIR) + "/kestrune", example->File("EXAMPLE.PAR"),
                        example->File("EXAMPLE.DAT"), example->File("EXAMPLE.TXT"),
                        example->File("EXAMPLE.wells.csv"), example->File("EXAMPLE.receptors.csv")},
                       example->File("model.txt")));
    }
    static void TearDownTestSuite()
    {
        delete example;
        example = nullptr;
    }
    void SetUp() override
    {
        SetDefaultFonts();
        AppState.bShowWells = 1;
        AppState.bShowLegend = 1;
        ASSERT_TRUE(LoadGraphData(nullptr, example->File("EXAMPLE.DAT").c_str()));
        ShownWellCount = LoadReceptors(example->File("EXAMPLE.receptors.csv").c_str(),
                                       example->File("EXAMPLE.DAT").c_str());
        ShownWells = ReceptorData.rows;
        ASSERT_TRUE(wintest::RegisterPlainClass("ReportScreenClass", REPORTSCREENWNDPROC));
        objects = PlatformLiveGdiObjects();
        contexts = PlatformLiveDeviceContexts();
    }
    void TearDown() override
    {
        if (hwnd) DestroyWindow(hwnd);
        PlatformPumpMessages();
        AppState.bShowLegend = 0;
        EXPECT_EQ(PlatformLiveGdiObjects(), objects);
        EXPECT_EQ(PlatformLiveDeviceContexts(), contexts);
    }
    // A window of W x H showing graph k in the report style.
    HWND Show(int kind, int W, int H)
    {
        ShownKind = kind;
        CopyGraphData(kind, &Shown);
        if (hwnd) DestroyWindow(hwnd);
        hwnd = CreateWindow("ReportScreenClass", "report", WS_POPUP | WS_VISIBLE, 0, 0, W, H, nullptr,
                            nullptr, nullptr, nullptr);
        PlatformPumpMessages();
        return hwnd;
    }
    static TempFolder* example;
    HWND hwnd = nullptr;
    int objects = 0, contexts = 0;
};

TempFolder* ReportScreen::example = nullptr;

// The calls of one paint: whole pixels of the points asked for, and every
// mark's device point inside the client area.
TEST_F(ReportScreen, TypeIsInWholePixelsOfItsPointsAndMarksStayInside)
{
    for (int kind = 0; kind < 3; ++kind) {
        Show(kind, 640, 440);
        HDC hdc = GetDC(hwnd);
        int dpi = GetDeviceCaps(hdc, LOGPIXELSY);
        ReleaseDC(hwnd, hdc);
        RecordingSetup setup;
        PlatformRecordDrawing(&setup);
        PlatformClearDrawLog();
        InvalidateRect(hwnd, nullptr, TRUE);
        UpdateWindow(hwnd);
        std::vector<DrawCall> log = PlatformDrawLog();
        PlatformRecordDrawing(nullptr);
        std::set<int> heights;
        int texts = 0, lines = 0;
        for (const DrawCall& c : log) {
            if (c.op == "TextOutD") {
                ++texts;
                heights.insert(-c.font.lfHeight);
                EXPECT_TRUE(c.dx >= 0 && c.dx < 640 && c.dy >= 0 && c.dy < 440)
                    << kind << " " << c.text;
            }
            if (c.op == "PolylineD" || c.op == "PolygonD" || c.op == "EllipseD") {
                ++lines;
                for (const POINT& p : c.devicePoints)
                    EXPECT_TRUE(p.x >= 0 && p.x <= 640 && p.y >= 0 && p.y <= 440)
                        << kind << " " << c.op;
            }
            EXPECT_NE(c.op, "TextOut") << "the report style draws with the calls that keep fractions";
        }
        EXPECT_GT(texts, 20) << kind;
        EXPECT_GT(lines, 20) << kind;
        std::set<int> expected;
        for (double points : {10.0, 9.0, 8.0}) expected.insert(int(std::lround(points * dpi / 72)));
        if (kind != 1) expected.insert(int(std::lround(7.0 * dpi / 72)));
        EXPECT_EQ(heights, expected) << kind;
    }
}

// In the window's own pixels, which Print Graph and Copy Graph take, the
// report style is black on white as the classic one is.
TEST_F(ReportScreen, TheWindowsPixelsAreBlackAndWhite)
{
    for (int kind = 0; kind < 3; ++kind) {
        Show(kind, 640, 440);
        std::vector<uint32_t> argb;
        int w = 0, h = 0;
        ASSERT_TRUE(PlatformWindowPixels(hwnd, &w, &h, &argb));
        int black = 0, other = 0;
        for (uint32_t p : argb) {
            uint32_t rgb = p & 0xFFFFFF;
            black += rgb == 0;
            other += rgb != 0 && rgb != 0xFFFFFF;
        }
        EXPECT_GT(black, 2000) << kind;
        EXPECT_EQ(other, 0) << kind;
    }
}

// At two device pixels a pixel the picture shown is drawn anew at the
// device's resolution: its 2 x 2 blocks differ within where text and slanting
// lines run, while it has ink where the window's pixels do.
TEST_F(ReportScreen, AtTwoDevicePixelsAPixelThePictureIsSharp)
{
    for (int kind = 0; kind < 3; ++kind) {
        Show(kind, 640, 440);
        int w = 0, h = 0;
        double ratio = 0;
        std::vector<uint32_t> shown, window;
        ASSERT_TRUE(PlatformWindowPicture(hwnd, &w, &h, &ratio, &shown));
        if (ratio < 2) GTEST_SKIP() << "a screen of one device pixel a pixel";
        int ww = 0, wh = 0;
        ASSERT_TRUE(PlatformWindowPixels(hwnd, &ww, &wh, &window));
        ASSERT_EQ(w, 2 * ww);
        auto grey = [&](int x, int y) { return qGray(QRgb(shown[size_t(y) * w + x])); };
        int mixed = 0, inked = 0, missing = 0;
        for (int y = 0; y + 1 < wh; ++y)
            for (int x = 0; x + 1 < ww; ++x) {
                int g = grey(2 * x, 2 * y);
                mixed += g != grey(2 * x + 1, 2 * y) || g != grey(2 * x, 2 * y + 1) ||
                         g != grey(2 * x + 1, 2 * y + 1);
                if ((window[size_t(y) * ww + x] & 0xFFFFFF) != 0xFFFFFF) {
                    ++inked;
                    bool ink = false;
                    for (int d = 0; d < 4; ++d) ink |= grey(2 * x + d % 2, 2 * y + d / 2) < 160;
                    missing += !ink;
                }
            }
        EXPECT_GT(mixed, 500) << kind;
        EXPECT_GT(inked, 2000) << kind;
        EXPECT_LT(missing, inked / 10) << kind;
    }
}

}  // namespace
