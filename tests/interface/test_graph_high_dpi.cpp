// Graph windows on a screen of two device pixels a pixel (the program's test
// runs on such a screen only, see CMakeLists.txt): the picture the widget
// shows is drawn at the device's resolution, not the window's pixels
// doubled, while the window's own pixels, which Print Graph and Copy Graph
// copy, keep the client area's size and the Parts' coordinates.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <cstdint>
#include <vector>

#include "platform/platform.h"
#include "platform/testing/testing.h"
#include "support/frame_support.h"
#include "support/graph_window_support.h"
#include "support/window_test_support.h"

using namespace testsupport;

namespace {

// A window's picture as the screen shows it, in device pixels.
struct Picture {
    int width = 0, height = 0;
    double ratio = 0;
    std::vector<uint32_t> argb;
    int Grey(int x, int y) const { return qGray(QRgb(argb[size_t(y) * width + x])); }
};

Picture PictureOf(HWND hwnd)
{
    Picture p;
    EXPECT_TRUE(PlatformWindowPicture(hwnd, &p.width, &p.height, &p.ratio, &p.argb));
    return p;
}

// The 2 x 2 blocks of device pixels, one a window pixel, whose four pixels
// are not all alike: none in a picture of the window's pixels doubled.
int MixedBlocks(const Picture& p)
{
    int mixed = 0;
    for (int y = 0; y + 1 < p.height; y += 2)
        for (int x = 0; x + 1 < p.width; x += 2) {
            uint32_t a = p.argb[size_t(y) * p.width + x];
            mixed += a != p.argb[size_t(y) * p.width + x + 1] ||
                     a != p.argb[size_t(y + 1) * p.width + x] ||
                     a != p.argb[size_t(y + 1) * p.width + x + 1];
        }
    return mixed;
}

// Whether the window pixel's 2 x 2 block holds ink (darker than mid-grey).
bool BlockInked(const Picture& p, int x, int y)
{
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx)
            if (p.Grey(2 * x + dx, 2 * y + dy) < 128) return true;
    return false;
}

class HighDpiGraphs : public FrameTest {};

TEST_F(HighDpiGraphs, TheScreenHasTwoDevicePixelsAPixel)
{
    EXPECT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
}

TEST_F(HighDpiGraphs, EachGraphIsDrawnAtTheDevicesResolution)
{
    for (int kind = 0; kind < 3; kind++) {
        HWND graph = MakeGraph(kind);
        ASSERT_TRUE(IsWindow(graph));
        RECT rc;
        GetClientRect(graph, &rc);
        Pixels window = WindowPixels(graph);
        Picture shown = PictureOf(graph);
        // The window's pixels are the client area's; the picture has twice as many each way.
        EXPECT_EQ(window.width, rc.right) << "kind " << kind;
        EXPECT_EQ(window.height, rc.bottom) << "kind " << kind;
        EXPECT_EQ(shown.ratio, 2.0) << "kind " << kind;
        ASSERT_EQ(shown.width, 2 * rc.right) << "kind " << kind;
        ASSERT_EQ(shown.height, 2 * rc.bottom) << "kind " << kind;
        // Slanting curves and text edges fall within the blocks.
        EXPECT_GT(MixedBlocks(shown), 200) << "kind " << kind;
        // The same picture: ink where the window's pixels have it, none where
        // they have none around; text, smoothed at the finer grid, may
        // differ at its edges.
        int inked = 0, inkMissing = 0, clear = 0, inkAdded = 0;
        for (int y = 1; y + 1 < window.height; y++)
            for (int x = 1; x + 1 < window.width; x++) {
                bool around = false;
                for (int dy = -1; dy <= 1; dy++)
                    for (int dx = -1; dx <= 1; dx++) around |= !window.IsWhite(x + dx, y + dy);
                if (!window.IsWhite(x, y)) {
                    inked++;
                    inkMissing += !BlockInked(shown, x, y);
                } else if (!around) {
                    clear++;
                    inkAdded += BlockInked(shown, x, y);
                }
            }
        EXPECT_GT(inked, 500) << "kind " << kind;
        EXPECT_LT(inkMissing, inked / 20) << "kind " << kind;
        EXPECT_LT(inkAdded, clear / 200) << "kind " << kind;
        CloseGraphs();
    }
}

LRESULT SHARPTESTWNDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class HighDpiLines : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(wintest::RegisterPlainClass("SharpTestClass", SHARPTESTWNDPROC));
        hwnd = CreateWindow("SharpTestClass", "sharp", WS_OVERLAPPEDWINDOW, 0, 0, 200, 150, nullptr,
                            nullptr, nullptr, nullptr);
        ASSERT_TRUE(hwnd);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        PlatformPumpMessages();
    }
    void TearDown() override
    {
        DestroyWindow(hwnd);
        PlatformPumpMessages();
    }
    HWND hwnd = nullptr;
};

// A level line covers exactly the device pixels of its window pixels, its
// dashes included; a slanting one is drawn finer than its pixels doubled.
TEST_F(HighDpiLines, LinesCoverTheDevicePixelsOfTheirPixels)
{
    HDC hdc = GetDC(hwnd);
    MoveTo(hdc, 10, 20);
    LineTo(hdc, 90, 20);
    LOGPEN lp{};
    lp.lopnStyle = PS_DASH;
    HPEN dash = CreatePenIndirect(&lp);
    HGDIOBJ own = SelectObject(hdc, dash);
    MoveTo(hdc, 10, 40);
    LineTo(hdc, 150, 40);
    SelectObject(hdc, own);
    DeleteObject(dash);
    MoveTo(hdc, 10, 60);
    LineTo(hdc, 90, 100);
    ReleaseDC(hwnd, hdc);
    PlatformPumpMessages();
    Pixels window = WindowPixels(hwnd);
    Picture shown = PictureOf(hwnd);
    ASSERT_EQ(shown.width, 2 * window.width);
    for (int y : {20, 40}) {
        int dashes = 0;
        for (int x = 5; x < 160; x++) {
            bool ink = !window.IsWhite(x, y);
            dashes += ink && window.IsWhite(x - 1, y);
            for (int d = 0; d < 4; d++) {
                int dx = 2 * x + d % 2, dy = 2 * y + d / 2;
                EXPECT_EQ(shown.Grey(dx, dy) < 128, ink) << "device " << dx << "," << dy;
            }
            // Nothing above or below.
            EXPECT_GT(shown.Grey(2 * x, 2 * y - 1), 200) << x << "," << y;
            EXPECT_GT(shown.Grey(2 * x, 2 * y + 2), 200) << x << "," << y;
        }
        // The old dash: 18 pixels on, 6 off, so dashes from 10, 34, ... 130.
        EXPECT_EQ(dashes, y == 20 ? 1 : 6) << "row " << y;
    }
    // The slanting line, from (10, 60) to (90, 100): its window pixels as
    // ever, half a pixel down each pixel along, and in the picture finer.
    for (int i = 0; i < 80; i++) EXPECT_FALSE(window.IsWhite(10 + i, 60 + (i + 1) / 2)) << i;
    Picture part = shown;
    int mixed = 0;
    for (int y = 120; y < 200; y += 2)
        for (int x = 20; x < 180; x += 2) {
            int g = part.Grey(x, y);
            mixed +=
                g != part.Grey(x + 1, y) || g != part.Grey(x, y + 1) || g != part.Grey(x + 1, y + 1);
        }
    EXPECT_GT(mixed, 40);
}

}  // namespace
