// The layer's drawing: the mapping mode, the pens' dash patterns, text
// alignment and background modes, text metrics, the recording DC, window DCs
// over the window's own image, and monochrome bitmap transfers.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/testing/testing.h"

namespace {

// Both colours have full alpha. Pixels are compared as whole 32-bit values, so even a slightly
// grey or transparent pixel counts as not white.
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;

// A copy of an image, one ARGB value for each pixel, row after row from the top. In an image 120
// wide, pixel (5, 2) is entry 245.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
    // Does no range check, so the caller must stay inside the image. Ink is the one to use where a
    // position may fall outside.
    uint32_t At(int x, int y) const { return argb[size_t(y) * width + x]; }
    // A position outside the image counts as blank, so a test can ask about the pixel just before
    // or after a shape without minding the edges.
    bool Ink(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height && At(x, y) != kWhite;
    }
    // The box around every pixel that is not white; false when there is none.
    bool InkBox(int* left, int* top, int* right, int* bottom) const
    {
        *left = width, *top = height, *right = -1, *bottom = -1;
        // The box starts inside out, and the first inked pixel pulls its four sides onto itself.
        // The sides are inclusive: ink in columns 5 to 7 gives left 5 and right 7. Without ink,
        // right stays -1 and the result is false.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (Ink(x, y)) {
                    *left = std::min(*left, x), *right = std::max(*right, x);
                    *top = std::min(*top, y), *bottom = std::max(*bottom, y);
                }
        return *right >= 0;
    }
};

Pixels BitmapPixels(HBITMAP bitmap)
{
    Pixels p;
    EXPECT_TRUE(PlatformBitmapPixels(bitmap, &p.width, &p.height, &p.argb));
    return p;
}

Pixels WindowPixels(HWND hwnd)
{
    Pixels p;
    EXPECT_TRUE(PlatformWindowPixels(hwnd, &p.width, &p.height, &p.argb));
    return p;
}

// A one-bit bitmap, all white, selected into its own memory DC.
struct MonoCanvas {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;

    MonoCanvas(int width, int height)
    {
        // Rows of a bitmap given to CreateBitmap are padded to whole 16-bit words. A width of 120
        // takes 16 bytes and a width of 10 takes 2. Set bits are white, so filling with 0xFF gives
        // blank paper.
        int stride = ((width + 15) / 16) * 2;
        std::vector<unsigned char> bits(size_t(stride) * height, 0xFF);
        bitmap = CreateBitmap(width, height, 1, 1, bits.data());
        dc = CreateCompatibleDC(nullptr);
        old = SelectObject(dc, bitmap);
    }
    ~MonoCanvas()
    {
        // The order matters: a bitmap that is still selected into a DC cannot be deleted. The old
        // one goes back in first, then the DC goes, then the bitmap.
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    // Reads the bitmap while it is still selected, so a test can look at its drawing before the
    // canvas is destroyed.
    Pixels Read() const { return BitmapPixels(bitmap); }
};

// The width stays 0 from the cleared structure, which in GDI means a line one pixel wide whatever
// the mapping mode. The caller deletes the pen, after selecting it out of its DC.
HPEN MakePen(int style, COLORREF color = RGB(0, 0, 0))
{
    LOGPEN lp{};
    lp.lopnStyle = UINT(style);
    lp.lopnColor = color;
    return CreatePenIndirect(&lp);
}

// A negative height asks for a character height, a positive one for the height of the whole cell,
// internal leading included. The caller deletes the font once it is out of the DC.
HFONT MakeFont(int height, int weight = FW_BOLD)
{
    LOGFONT lf{};
    lf.lfHeight = int16_t(height);
    lf.lfWeight = int16_t(weight);
    std::strcpy(lf.lfFaceName, "Helv");
    return CreateFontIndirect(&lf);
}

// The runs of a row as lengths, starting with an "on" run.
std::vector<int> Runs(const Pixels& p, int y, int from, int to)
{
    // Columns run from `from` up to but not including `to`. Three inked pixels and then two blank
    // ones give {3, 2}. A row that starts blank gives 0 as its first run, so the even entries stay
    // the inked ones.
    std::vector<int> runs;
    bool on = true;
    int length = 0;
    for (int x = from; x < to; ++x) {
        if (p.Ink(x, y) == on) {
            ++length;
        } else {
            runs.push_back(length);
            on = !on;
            length = 1;
        }
    }
    runs.push_back(length);
    return runs;
}

// The pattern repeated over `length` pixels, as runs.
std::vector<int> Repeat(const std::vector<int>& pattern, int length)
{
    // The last run is cut where the length ends: {18, 6} over 100 pixels gives four full pairs, 96
    // pixels, and then a run of 4. The pattern must have at least one length above zero, or the
    // loop would never reach the end.
    std::vector<int> runs;
    bool on = true;
    int used = 0;
    for (size_t k = 0; used < length; k = (k + 1) % pattern.size()) {
        int part = std::min(pattern[k], length - used);
        if (!runs.empty() && ((runs.size() % 2 == 1) == on)) runs.back() += part;
        else runs.push_back(part);
        used += part;
        on = !on;
    }
    return runs;
}

// Leaves each message to DefWindowProc, so the class brush erases the window and nothing is drawn
// but what the tests draw themselves.
LRESULT TestWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class PlatformDrawing : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Qt needs its argument strings for as long as the application object lives, so they are
        // static and not on the stack of this function.
        static char arg0[] = "test_platform_drawing";
        static char* argv[] = {arg0, nullptr};
        PlatformStartForTests(1, argv);
        // The class name can be registered once in a process. The flag keeps a repeated run of the
        // suite from registering it again.
        static bool registered = false;
        if (!registered) {
            WNDCLASS wc{};
            wc.lpfnWndProc = TestWndProc;
            // Erasing with white makes an untouched window read as having no ink.
            wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
            wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
            wc.lpszClassName = "DrawingTestClass";
            registered = RegisterClass(&wc);
        }
    }

    // Returns a window that is already shown and painted, with its queue emptied, so that no late
    // repaint can wipe out what a test draws. The test has to destroy it.
    HWND MakeWindow()
    {
        HWND hwnd = CreateWindow("DrawingTestClass", "drawing", WS_OVERLAPPEDWINDOW, 0, 0, 420, 320,
                                 nullptr, nullptr, nullptr, nullptr);
        EXPECT_TRUE(hwnd);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        UpdateWindow(hwnd);
        PlatformPumpMessages();
        return hwnd;
    }
};

// ---------------------------------------------------------------- mapping

TEST_F(PlatformDrawing, AnisotropicMappingFlipsTheAxisAndPutsTheOriginAtThePlotCorner)
{
    // A graph's mapping: window extent (W, H), viewport extent (W, -H),
    // viewport origin (L, PH + T): logical (x, y) lands on (L + x, PH + T - y).
    const int W = 300, H = 200, L = 40, T = 30, PH = 120;
    // The extents have equal size and opposite sign in y, so nothing is scaled and only the axis
    // turns over. The origin lands on (40, 150), (10, 20) on (50, 130) and (-30, -40) on (10,
    // 190), which all lie on the canvas.
    MonoCanvas canvas(W, H);
    // The mode is set first because SetWindowExt and SetViewportExt have no effect in MM_TEXT, the
    // mode a new DC starts in.
    SetMapMode(canvas.dc, MM_ANISOTROPIC);
    SetWindowExt(canvas.dc, W, H);
    SetViewportExt(canvas.dc, W, -H);
    SetViewportOrg(canvas.dc, L, PH + T);
    struct Case {
        int x, y;
    };
    for (Case c : {Case{0, 0}, Case{10, 20}, Case{200, 100}, Case{-30, -40}}) {
        MoveTo(canvas.dc, c.x, c.y);
        LineTo(canvas.dc, c.x + 3, c.y);
    }
    Pixels p = canvas.Read();
    for (Case c : {Case{0, 0}, Case{10, 20}, Case{200, 100}, Case{-30, -40}}) {
        // The same mapping worked out by hand. Each line is 3 pixels long to the right, so the
        // pixels on either side of it must be blank.
        int dx = L + c.x, dy = PH + T - c.y;
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(p.Ink(dx + i, dy)) << c.x << "," << c.y << " +" << i;
        EXPECT_FALSE(p.Ink(dx + 3, dy)) << "the end point is not drawn";
        EXPECT_FALSE(p.Ink(dx - 1, dy));
    }
}

TEST_F(PlatformDrawing, TextMappingKeepsOneToOneAndMmTextIgnoresExtents)
{
    MonoCanvas canvas(100, 100);
    // In MM_TEXT the extents do nothing; the viewport origin still moves the picture.
    SetWindowExt(canvas.dc, 10, 10);
    // If these extents counted, everything would be five times larger, and the vertical line would
    // start at (105, 57), off the canvas, in place of (25, 17).
    SetViewportExt(canvas.dc, 50, 50);
    SetViewportOrg(canvas.dc, 5, 7);
    MoveTo(canvas.dc, 0, 0);
    LineTo(canvas.dc, 2, 0);
    // A vertical line goes down in MM_TEXT.
    MoveTo(canvas.dc, 20, 10);
    LineTo(canvas.dc, 20, 14);
    Pixels p = canvas.Read();
    EXPECT_TRUE(p.Ink(5, 7));
    EXPECT_TRUE(p.Ink(6, 7));
    EXPECT_FALSE(p.Ink(7, 7));
    for (int y = 17; y < 21; ++y) EXPECT_TRUE(p.Ink(25, y)) << y;
    EXPECT_FALSE(p.Ink(25, 21));
    // The box takes in both lines, the short one at (5, 7) and the vertical one in column 25 from
    // row 17 to row 20, so stray ink outside that range would show up.
    int l, t, r, b;
    ASSERT_TRUE(p.InkBox(&l, &t, &r, &b));
    EXPECT_EQ(l, 5);
    EXPECT_EQ(t, 7);
    EXPECT_EQ(r, 25);
    EXPECT_EQ(b, 20);
}

// ---------------------------------------------------------------- pens

TEST_F(PlatformDrawing, PenStylesDrawTheOldDashPatterns)
{
    struct Style {
        int style;
        std::vector<int> pattern;
    };
    const std::vector<Style> styles = {
        {PS_DASH, {18, 6}},
        {PS_DOT, {3, 3}},
        {PS_DASHDOT, {9, 6, 3, 6}},
        {PS_DASHDOTDOT, {9, 3, 3, 3, 3, 3}},
    };
    // 100 is not a multiple of the 24 pixels that a round of the dashed pattern takes, so the
    // comparison also covers a pattern cut off by the end of the line.
    const int length = 100;
    for (const Style& s : styles) {
        MonoCanvas canvas(120, 10);
        HPEN pen = MakePen(s.style);
        HGDIOBJ old = SelectObject(canvas.dc, pen);
        MoveTo(canvas.dc, 0, 5);
        LineTo(canvas.dc, length, 5);
        SelectObject(canvas.dc, old);
        DeleteObject(pen);
        Pixels p = canvas.Read();
        // The whole row is compared run by run, starting with ink at the first pixel: dashes give
        // 18, 6, 18, 6, 18, 6, 18, 6, 4, and dots give threes that end in a single blank pixel.
        EXPECT_EQ(Runs(p, 5, 0, length), Repeat(s.pattern, length)) << "style " << s.style;
        EXPECT_FALSE(p.Ink(length, 5)) << "style " << s.style;
    }
}

TEST_F(PlatformDrawing, SolidPenDrawsEveryPixelButTheEndPoint)
{
    MonoCanvas canvas(50, 50);
    HPEN pen = MakePen(PS_SOLID);
    HGDIOBJ old = SelectObject(canvas.dc, pen);
    MoveTo(canvas.dc, 2, 2);
    LineTo(canvas.dc, 12, 12);  // a diagonal: pixels (2,2) .. (11,11)
    SelectObject(canvas.dc, old);
    DeleteObject(pen);
    Pixels p = canvas.Read();
    for (int i = 2; i < 12; ++i) EXPECT_TRUE(p.Ink(i, i)) << i;
    EXPECT_FALSE(p.Ink(12, 12));
    int l, t, r, b;
    ASSERT_TRUE(p.InkBox(&l, &t, &r, &b));
    // The last inked column is 11, since LineTo leaves out its end point. That pixel belongs to
    // whatever line starts there next.
    EXPECT_EQ(r, 11);
}

TEST_F(PlatformDrawing, DashPatternGoesOnAlongAPolylineAndConnectedLines)
{
    // Segments of 10 and 50 pixels drawn dotted: the second segment starts
    // where the pattern stood at the end of the first (pixel 10 is "off" in
    // 3 on, 3 off), so the whole reads like one 60-pixel line.
    const std::vector<int> expected = Repeat({3, 3}, 60);
    {
        MonoCanvas canvas(80, 10);
        HPEN pen = MakePen(PS_DOT);
        HGDIOBJ old = SelectObject(canvas.dc, pen);
        // With the pattern running on, the blank run covers pixels 9 to 11, across the joint at
        // 10. A pattern started afresh at the joint would cut it to one pixel.
        POINT pts[] = {{0, 4}, {10, 4}, {60, 4}};
        Polyline(canvas.dc, pts, 3);
        SelectObject(canvas.dc, old);
        DeleteObject(pen);
        EXPECT_EQ(Runs(canvas.Read(), 4, 0, 60), expected);
    }
    {
        MonoCanvas canvas(80, 10);
        HPEN pen = MakePen(PS_DOT);
        HGDIOBJ old = SelectObject(canvas.dc, pen);
        // The first LineTo leaves the current position at (10, 4), so the second joins on there,
        // and the dots must come out as in the polyline.
        MoveTo(canvas.dc, 0, 4);
        LineTo(canvas.dc, 10, 4);
        LineTo(canvas.dc, 60, 4);
        SelectObject(canvas.dc, old);
        DeleteObject(pen);
        EXPECT_EQ(Runs(canvas.Read(), 4, 0, 60), expected);
    }
}

TEST_F(PlatformDrawing, LinesFarOutsideTheSurfaceAreClippedNotWrapped)
{
    MonoCanvas canvas(40, 40);
    // Both ends lie far outside, yet each of the 40 columns must be inked. The second line misses
    // the canvas altogether, and the box around the ink must still be row 20 alone.
    MoveTo(canvas.dc, -30000, 20);
    LineTo(canvas.dc, 30000, 20);
    MoveTo(canvas.dc, 100000, 100000);
    LineTo(canvas.dc, 200000, 100000);
    Pixels p = canvas.Read();
    for (int x = 0; x < 40; ++x) EXPECT_TRUE(p.Ink(x, 20)) << x;
    int l, t, r, b;
    ASSERT_TRUE(p.InkBox(&l, &t, &r, &b));
    EXPECT_EQ(t, 20);
    EXPECT_EQ(b, 20);
}

// ---------------------------------------------------------------- text

TEST_F(PlatformDrawing, TextAlignmentPlacesTheCellAroundTheReferencePoint)
{
    HFONT font = MakeFont(-13);
    struct Case {
        UINT align;
        const char* text;
    };
    for (Case c : {Case{TA_CENTER | TA_BOTTOM, "Hg"}, Case{TA_LEFT | TA_BASELINE, "HHH"},
                   Case{TA_LEFT | TA_BOTTOM, "Hg"}, Case{TA_CENTER | TA_TOP, "Hg"},
                   Case{TA_RIGHT | TA_TOP, "HH"}}) {
        MonoCanvas canvas(200, 120);
        HGDIOBJ oldFont = SelectObject(canvas.dc, font);
        TEXTMETRIC tm;
        ASSERT_TRUE(GetTextMetrics(canvas.dc, &tm));
        // GetTextExtent packs the width into the low word and the height into the high word. The
        // width is measured with the font selected, as that is the cell the text is placed by.
        int width = LOWORD(GetTextExtent(canvas.dc, c.text, int(std::strlen(c.text))));
        SetBkMode(canvas.dc, TRANSPARENT);
        SetTextAlign(canvas.dc, c.align);
        // The reference point is the middle of the canvas, so the text has room on whichever side
        // of it the alignment puts the cell.
        const int x = 100, y = 60;
        TextOut(canvas.dc, x, y, c.text, int(std::strlen(c.text)));
        SelectObject(canvas.dc, oldFont);
        Pixels p = canvas.Read();
        int l, t, r, b;
        ASSERT_TRUE(p.InkBox(&l, &t, &r, &b)) << c.align;
        SCOPED_TRACE(testing::Message()
                     << "align " << c.align << " ink " << l << "," << t << ".." << r << "," << b);
        // Horizontal: the cell of `width` pixels starts at, ends at or is centred on x.
        switch (c.align & TA_CENTER) {
        // TA_CENTER has the bits of TA_RIGHT in it, so as a mask it separates all three horizontal
        // cases. Here the cell covers columns x to x + width - 1, and the ink may start up to 2
        // pixels in, for the blank edge of the letter.
        case TA_LEFT:
            EXPECT_GE(l, x);
            EXPECT_LE(r, x + width - 1);
            EXPECT_LE(l, x + 2);
            break;
        case TA_RIGHT:
            // The cell ends just before the reference point: its last column is x - 1, not x.
            EXPECT_LE(r, x - 1);
            EXPECT_GE(l, x - width);
            EXPECT_GE(r, x - 3);
            break;
        case TA_CENTER: EXPECT_NEAR((l + r) / 2.0, x, 2.0); break;
        }
        // Vertical: the cell of tmHeight rows ends on y (bottom), starts on y
        // (top), or has its baseline on y.
        switch (c.align & TA_BASELINE) {
        case TA_BOTTOM:
            // The last row of the cell is y - 1. The g must reach into the lowest tmDescent rows,
            // which shows that the cell and not the baseline stands on y.
            EXPECT_LE(b, y - 1);
            if (std::strchr(c.text, 'g')) {
                EXPECT_GE(b, y - tm.tmDescent);  // the descender of g
            }
            EXPECT_GE(t, y - tm.tmHeight);
            break;
        case TA_TOP:
            EXPECT_GE(t, y);
            EXPECT_LE(b, y + tm.tmHeight - 1);
            if (std::strchr(c.text, 'g')) {
                // With the top on y the baseline is at y + tmAscent, so only a letter with a
                // descender can have ink from that row on.
                EXPECT_GE(b, y + tm.tmAscent);  // the descender of g
            }
            break;
        case TA_BASELINE:
            // Row y is the first one below the baseline. Capitals have no descender, so their
            // lowest ink is exactly one row above it.
            EXPECT_EQ(b, y - 1);  // capitals stand on the baseline
            EXPECT_GE(t, y - tm.tmAscent);
            break;
        }
    }
    DeleteObject(font);
}

TEST_F(PlatformDrawing, TextStaysUprightWhenTheMappingFlipsTheYAxis)
{
    MonoCanvas canvas(120, 100);
    SetMapMode(canvas.dc, MM_ANISOTROPIC);
    SetWindowExt(canvas.dc, 120, 100);
    SetViewportExt(canvas.dc, 120, -100);
    SetViewportOrg(canvas.dc, 0, 100);
    HFONT font = MakeFont(-20);
    HGDIOBJ old = SelectObject(canvas.dc, font);
    SetTextAlign(canvas.dc, TA_LEFT | TA_TOP);
    TextOut(canvas.dc, 10, 80, "T", 1);  // device (10, 20), text below it
    SelectObject(canvas.dc, old);
    DeleteObject(font);
    Pixels p = canvas.Read();
    int l, t, r, b;
    ASSERT_TRUE(p.InkBox(&l, &t, &r, &b));
    EXPECT_GE(t, 20);
    // The letter hangs down from row 20 although logical y grows upward. A cell placed on the
    // other side of the point would have its ink above row 20.
    EXPECT_LT(b, 20 + 25);
    // Upright: the T's bar is its widest row and the top row of its ink.
    int widest = t, most = 0;
    // Finds the row with the most ink; on a tie the upper one wins. In an upside-down T the bar
    // would be at the bottom and `widest` far from t.
    for (int y = t; y <= b; ++y) {
        int n = 0;
        for (int x = l; x <= r; ++x) n += p.Ink(x, y);
        if (n > most) most = n, widest = y;
    }
    EXPECT_LE(widest, t + 2);
}

TEST_F(PlatformDrawing, OpaqueTextFillsItsCellWhiteAndTransparentTextDoesNot)
{
    // Text is drawn on black here so that the white background of OPAQUE shows. In TRANSPARENT
    // mode black letters on black must leave no white pixel at all.
    for (int mode : {OPAQUE, TRANSPARENT}) {
        HBITMAP bitmap = CreateBitmap(100, 40, 1, 32, nullptr);  // all black
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        SetBkMode(dc, mode);
        SetTextAlign(dc, TA_LEFT | TA_TOP);
        TextOut(dc, 10, 5, "ab", 2);
        DWORD extent = GetTextExtent(dc, "ab", 2);
        // The bitmap is taken out and the DC deleted before its pixels are read, and DeleteObject
        // can then succeed.
        SelectObject(dc, old);
        DeleteDC(dc);
        Pixels p = BitmapPixels(bitmap);
        DeleteObject(bitmap);
        int white = 0;
        for (uint32_t v : p.argb) white += (v == kWhite);
        int cell = LOWORD(extent) * HIWORD(extent);
        if (mode == OPAQUE) {
            // The glyphs of "ab" cover less than half of the cell, so more than half must be
            // white, and white beyond the cell's area would mean the fill ran over. The pixels at
            // columns 9 and 10 pin down its left edge.
            EXPECT_GT(white, cell / 2);  // the cell but for the black glyphs
            EXPECT_LE(white, cell);
            EXPECT_EQ(p.At(10, 5), kWhite);
            EXPECT_EQ(p.At(9, 5), kBlack);
        } else {
            EXPECT_EQ(white, 0);
        }
    }
}

TEST_F(PlatformDrawing, FontHeightsFollowTheLogfontRules)
{
    MonoCanvas canvas(10, 10);
    // Negative: the character height without internal leading.
    for (int h : {8, 10, 13, 20}) {
        HFONT font = MakeFont(-h);
        HGDIOBJ old = SelectObject(canvas.dc, font);
        TEXTMETRIC tm;
        ASSERT_TRUE(GetTextMetrics(canvas.dc, &tm));
        // tmHeight includes the internal leading, so taking it off must give back exactly the size
        // asked for, 13 for a height of -13.
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, h);
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
        EXPECT_GT(tm.tmAveCharWidth, 0);
        EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
        EXPECT_EQ(HIWORD(GetTextExtent(canvas.dc, "x", 1)), tm.tmHeight);
        SelectObject(canvas.dc, old);
        DeleteObject(font);
    }
    // Positive: the cell height.
    HFONT font = MakeFont(20);
    HGDIOBJ old = SelectObject(canvas.dc, font);
    TEXTMETRIC tm;
    GetTextMetrics(canvas.dc, &tm);
    // A cell height is an upper limit: the font chosen may be up to 2 pixels lower than asked, but
    // not taller.
    EXPECT_LE(tm.tmHeight, 20);
    EXPECT_GE(tm.tmHeight, 18);
    // Widths add up: no kerning between characters.
    EXPECT_EQ(LOWORD(GetTextExtent(canvas.dc, "WWW", 3)), 3 * LOWORD(GetTextExtent(canvas.dc, "W", 1)));
    SelectObject(canvas.dc, old);
    DeleteObject(font);
}

// Small text on the screen as a bitmap face drew it: in whole pixels of ink,
// each letter at its whole-pixel advance, the letters of a word evenly
// spaced.  The graphs' own font is 8-pixel bold Helv.
TEST_F(PlatformDrawing, SmallTextIsWholePixelsEvenlySpaced)
{
    HWND hwnd = MakeWindow();
    for (int weight : {FW_BOLD, FW_NORMAL})
        for (const char* word :
             {"Example", "Contours", "Concentration", "coordinate", "landfill", "MW-1"}) {
            // Erases the word of the round before, so the pixels compared below belong to this
            // word alone.
            InvalidateRect(hwnd, nullptr, TRUE);
            UpdateWindow(hwnd);
            HDC hdc = GetDC(hwnd);
            HFONT font = MakeFont(-8, weight);
            HGDIOBJ old = SelectObject(hdc, font);
            SetBkMode(hdc, TRANSPARENT);
            SetTextAlign(hdc, TA_LEFT | TA_TOP);
            int n = int(std::strlen(word));
            // The word whole on row 10, its letters one by one on row 40, each
            // where the extent of the letters before it ends.
            TextOut(hdc, 10, 10, word, n);
            // `starts` holds the column where each letter begins, the left edge of 10 plus the
            // extent of the letters before it. For the first letter that extent is of no
            // characters, so it starts at 10.
            std::vector<int> starts;
            int sum = 0;
            for (int i = 0; i < n; ++i) {
                starts.push_back(10 + LOWORD(GetTextExtent(hdc, word, i)));
                TextOut(hdc, starts.back(), 40, word + i, 1);
                sum += LOWORD(GetTextExtent(hdc, word + i, 1));
            }
            EXPECT_EQ(LOWORD(GetTextExtent(hdc, word, n)), sum) << word << ": whole-pixel advances";
            SelectObject(hdc, old);
            DeleteObject(font);
            ReleaseDC(hwnd, hdc);
            Pixels p = WindowPixels(hwnd);
            int grey = 0, differ = 0;
            // Rows 0 to 29 hold the whole word and rows 30 to 59 the separate letters, drawn 30
            // rows lower. A pixel that is neither black nor white counts as grey, which smoothed
            // edges would produce.
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 200; ++x) {
                    grey += p.At(x, y) != kWhite && p.At(x, y) != kBlack;
                    differ += p.Ink(x, y) != p.Ink(x, y + 30);
                }
            EXPECT_EQ(grey, 0) << word;
            EXPECT_EQ(differ, 0) << word << ": the letters are where the word puts them";
            // The blank columns between one letter's ink and the next one's
            // differ by at most a pixel along the word (the hyphen's and the
            // digit's own room aside).
            std::vector<int> gaps;
            int previousRight = -1;
            for (int i = 0; i < n; ++i) {
                int to = i + 1 < n ? starts[size_t(i) + 1] : starts[size_t(i)] + 20;
                int left = -1, right = -1;
                // The scan begins two columns early, but ink left of the start counts for the
                // first letter only. For a later one it could be the end of the letter before.
                for (int x = starts[size_t(i)] - 2; x < to; ++x)
                    for (int y = 35; y < 60; ++y)
                        if (p.Ink(x, y) && (x >= starts[size_t(i)] || left >= 0 || i == 0)) {
                            if (left < 0) left = x;
                            right = x;
                        }
                // A hyphen or digit breaks the chain: no gap is measured before it or after it.
                // "MW-1" therefore gives one gap, the one between M and W.
                if (left < 0 || !std::isalpha((unsigned char)word[i])) {
                    previousRight = -1;
                    continue;
                }
                // Counts the blank columns between two letters: ink ending in column 15 and
                // starting again in column 17 leaves one.
                if (previousRight >= 0) gaps.push_back(left - previousRight - 1);
                previousRight = right;
            }
            ASSERT_FALSE(gaps.empty()) << word;
            int least = *std::min_element(gaps.begin(), gaps.end());
            int most = *std::max_element(gaps.begin(), gaps.end());
            EXPECT_LE(most - least, 1) << word << (weight == FW_BOLD ? " bold" : "");
        }
    DestroyWindow(hwnd);
}

// A glyph too faint to cover any pixel to the usual degree at small sizes
// (a superscript minus, a thin dash) still draws its strongest pixels, so
// that "10⁻⁴" on a window never reads "10 4".
TEST_F(PlatformDrawing, FaintGlyphsOfSmallTextStillTakeInk)
{
    HWND hwnd = MakeWindow();
    for (int height : {-9, -11, -12, -13})
        for (const char* glyph : {"\xE2\x81\xBB", "\xE2\x80\x93", "."}) {  // "⁻", "–", "."
            InvalidateRect(hwnd, nullptr, TRUE);
            UpdateWindow(hwnd);
            HDC hdc = GetDC(hwnd);
            HFONT font = MakeFont(height, FW_NORMAL);
            HGDIOBJ old = SelectObject(hdc, font);
            SetBkMode(hdc, TRANSPARENT);
            SetTextAlign(hdc, TA_LEFT | TA_TOP);
            // The length is in bytes, not characters: the superscript minus and the dash are three
            // UTF-8 bytes each and must come out as one glyph.
            TextOut(hdc, 10, 10, glyph, int(std::strlen(glyph)));
            SelectObject(hdc, old);
            DeleteObject(font);
            ReleaseDC(hwnd, hdc);
            Pixels p = WindowPixels(hwnd);
            // The area scanned takes in the cell at (10, 10) with room around it. One inked pixel
            // is enough, because the point is that the glyph does not vanish.
            int ink = 0;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x) ink += p.Ink(x, y);
            EXPECT_GT(ink, 0) << "glyph " << glyph << " at " << -height << " px";
        }
    DestroyWindow(hwnd);
}

// ---------------------------------------------------------------- objects

TEST_F(PlatformDrawing, SelectObjectReturnsThePreviousObjectOfItsKindAndStaleHandlesAreRefused)
{
    // The counts are taken before anything is made and compared at the end, so an object or DC
    // left behind by these calls would show.
    int objects = PlatformLiveGdiObjects(), dcs = PlatformLiveDeviceContexts();
    HDC dc = CreateCompatibleDC(nullptr);
    HPEN pen = MakePen(PS_DASH);
    HFONT font = MakeFont(-8);
    // A new DC comes with the stock pen and font, and SelectObject hands them back by kind.
    // Putting the stock objects in again returns the test's own, which are then free to be
    // deleted.
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), (HGDIOBJ)pen);
    EXPECT_EQ(SelectObject(dc, GetStockObject(SYSTEM_FONT)), (HGDIOBJ)font);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(font));
    // The handle is stale now. Deleting it again fails, and selecting it returns null and leaves
    // the DC's pen as it was.
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_EQ(SelectObject(dc, pen), nullptr);
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));  // stock objects stay
    EXPECT_TRUE(GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_FALSE(LineTo(dc, 1, 1));
    EXPECT_EQ(PlatformLiveGdiObjects(), objects);
    EXPECT_EQ(PlatformLiveDeviceContexts(), dcs);
}

TEST_F(PlatformDrawing, MemoryDcStartsMonochromeAndABitmapSelectedIntoItIsItsSurface)
{
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 1);
    // The bitmap takes its depth from the DC it is made compatible with. This memory DC has one
    // bit for each pixel, and so has the bitmap.
    HBITMAP mono = CreateCompatibleBitmap(dc, 30, 20);
    ASSERT_TRUE(mono);
    HGDIOBJ old = SelectObject(dc, mono);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 1);
    EXPECT_FALSE(DeleteObject(mono)) << "a selected bitmap stays";
    // A bitmap selected into one DC cannot go into another at the same time.
    HDC other = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(other, mono), nullptr);
    DeleteDC(other);
    HPEN grey = MakePen(PS_SOLID, RGB(128, 128, 128));
    HGDIOBJ oldPen = SelectObject(dc, grey);
    MoveTo(dc, 0, 0);
    LineTo(dc, 30, 0);
    SelectObject(dc, oldPen);
    DeleteObject(grey);
    // Once the bitmap is out of the DC it keeps its picture after the DC is gone, and the
    // DeleteObject that was refused above succeeds at the end.
    SelectObject(dc, old);
    DeleteDC(dc);
    Pixels p = BitmapPixels(mono);
    EXPECT_EQ(p.width, 30);
    EXPECT_EQ(p.height, 20);
    EXPECT_EQ(p.At(5, 0), kBlack) << "a grey pen draws black on one bit";
    EXPECT_TRUE(DeleteObject(mono));
}

// ---------------------------------------------------------------- window DCs

TEST_F(PlatformDrawing, BeginPaintErasesToWhiteAndBitBltFromTheWindowReadsWhatItShows)
{
    HWND hwnd = MakeWindow();
    RECT rc;
    GetClientRect(hwnd, &rc);
    ASSERT_GT(rc.right, 100);
    ASSERT_GT(rc.bottom, 60);
    // Counted once the window exists, so the comparison at the end covers just the DCs and objects
    // made from here on.
    int dcs = PlatformLiveDeviceContexts(), objects = PlatformLiveGdiObjects();

    InvalidateRect(hwnd, nullptr, TRUE);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    ASSERT_TRUE(hdc);
    EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), QGuiApplication::primaryScreen()->geometry().width());
    HPEN grey = MakePen(PS_SOLID, RGB(160, 160, 160));
    HPEN white = MakePen(PS_SOLID, RGB(255, 255, 255));
    MoveTo(hdc, 10, 10);
    LineTo(hdc, 60, 10);  // black
    HGDIOBJ old = SelectObject(hdc, grey);
    MoveTo(hdc, 10, 20);
    LineTo(hdc, 60, 20);
    SelectObject(hdc, old);
    EndPaint(hwnd, &ps);
    Pixels shown = WindowPixels(hwnd);
    EXPECT_EQ(shown.At(5, 5), kWhite);
    EXPECT_EQ(shown.At(10, 10), kBlack);
    // The window keeps grey as grey. That matters for the copy below, where the same pixel must
    // turn black.
    EXPECT_NE(shown.At(10, 20), kWhite);
    EXPECT_NE(shown.At(10, 20), kBlack);

    // The window's pixels through GetDC into a one-bit bitmap, as printing
    // and the clipboard copy take them: white stays white, the rest is black.
    HDC wdc = GetDC(hwnd);
    ASSERT_TRUE(wdc);
    HDC mem = CreateCompatibleDC(wdc);
    HBITMAP bitmap = CreateBitmap(rc.right, rc.bottom, 1, 1, nullptr);
    HGDIOBJ oldBitmap = SelectObject(mem, bitmap);
    // When colour is copied to one bit, pixels of the source's background colour become white and
    // the rest black. The background is white by default, so the grey line comes out black.
    EXPECT_TRUE(BitBlt(mem, 0, 0, rc.right, rc.bottom, wdc, 0, 0, SRCCOPY));
    SelectObject(mem, oldBitmap);
    DeleteDC(mem);
    ReleaseDC(hwnd, wdc);
    Pixels copy = BitmapPixels(bitmap);
    ASSERT_EQ(copy.width, shown.width);
    ASSERT_EQ(copy.height, shown.height);
    for (int y = 0; y < copy.height; ++y)
        for (int x = 0; x < copy.width; ++x)
            ASSERT_EQ(copy.At(x, y), shown.At(x, y) == kWhite ? kWhite : kBlack) << x << "," << y;

    // Drawing through GetDC shows in the window as well.
    wdc = GetDC(hwnd);
    // A white line over the first ten pixels of the black one: pixel (12, 10) was black and must
    // now read white.
    old = SelectObject(wdc, white);
    MoveTo(wdc, 10, 10);
    LineTo(wdc, 20, 10);
    SelectObject(wdc, old);
    ReleaseDC(hwnd, wdc);
    EXPECT_EQ(WindowPixels(hwnd).At(12, 10), kWhite);

    DeleteObject(bitmap);
    DeleteObject(grey);
    DeleteObject(white);
    DestroyWindow(hwnd);
    // The window itself is not in these counts; they return to the starting values once each DC is
    // released and the pens and the bitmap are deleted.
    EXPECT_EQ(PlatformLiveDeviceContexts(), dcs);
    EXPECT_EQ(PlatformLiveGdiObjects(), objects);
}

TEST_F(PlatformDrawing, RecordingDcReportsTheGivenDeviceAndLogsCallsInBothCoordinates)
{
    HWND hwnd = MakeWindow();
    RecordingSetup setup;
    setup.horzRes = 640, setup.vertRes = 480, setup.horzSize = 208, setup.vertSize = 156;
    setup.height = 13, setup.externalLeading = 2, setup.aveCharWidth = 7, setup.maxCharWidth = 11;
    // Recording is switched on before GetDC, so that the DC obtained next reports the given
    // device. The log is cleared as well, since find below takes the first call of a name.
    PlatformRecordDrawing(&setup);
    PlatformClearDrawLog();
    HDC hdc = GetDC(hwnd);
    EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), 640);
    EXPECT_EQ(GetDeviceCaps(hdc, VERTRES), 480);
    EXPECT_EQ(GetDeviceCaps(hdc, HORZSIZE), 208);
    EXPECT_EQ(GetDeviceCaps(hdc, VERTSIZE), 156);
    HFONT font = MakeFont(-20, FW_NORMAL);
    HGDIOBJ oldFont = SelectObject(hdc, font);
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    EXPECT_EQ(tm.tmHeight, 13);
    EXPECT_EQ(tm.tmExternalLeading, 2);
    EXPECT_EQ(tm.tmAveCharWidth, 7);
    EXPECT_EQ(tm.tmMaxCharWidth, 11);
    // The extent comes from the given metrics and not from the real font: four characters of 7
    // pixels are 28 wide, and the height is 13.
    EXPECT_EQ(GetTextExtent(hdc, "abcd", 4), DWORD(MAKELONG(28, 13)));

    SetMapMode(hdc, MM_ANISOTROPIC);
    SetWindowExt(hdc, 300, 200);
    SetViewportExt(hdc, 300, -200);
    SetViewportOrg(hdc, 40, 150);
    // With this mapping a logical point (x, y) lands on (40 + x, 150 - y). So the line ends on
    // (140, 150), the third polyline point (30, 40) on (70, 110), and the title at (50, 60) on
    // (90, 90).
    HPEN pen = MakePen(PS_DASHDOT);
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    MoveTo(hdc, 0, 0);
    LineTo(hdc, 100, 0);
    POINT pts[] = {{0, 0}, {10, 20}, {30, 40}};
    Polyline(hdc, pts, 3);
    SelectObject(hdc, oldPen);
    SetBkMode(hdc, OPAQUE);
    SetTextAlign(hdc, TA_CENTER | TA_BOTTOM);
    TextOut(hdc, 50, 60, "Title", 5);
    SelectObject(hdc, oldFont);
    ReleaseDC(hwnd, hdc);
    // The log can still be read after recording is switched off, and the later drawing calls are
    // not added to it.
    PlatformRecordDrawing(nullptr);
    std::vector<DrawCall> log = PlatformDrawLog();

    // Returns the first logged call of that name, or null, which the callers test before using it.
    // The pointer leads into `log`, so it is good only while that vector stays unchanged.
    auto find = [&](const char* op) -> const DrawCall* {
        for (const DrawCall& c : log)
            if (c.op == op) return &c;
        return nullptr;
    };
    const DrawCall* line = find("LineTo");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->x, 100);
    EXPECT_EQ(line->y, 0);
    EXPECT_EQ(line->dx, 140);
    EXPECT_EQ(line->dy, 150);
    EXPECT_EQ(line->penStyle, PS_DASHDOT);
    const DrawCall* poly = find("Polyline");
    ASSERT_TRUE(poly);
    ASSERT_EQ(poly->points.size(), 3u);
    EXPECT_EQ(poly->points[2].x, 30);
    EXPECT_EQ(poly->points[2].y, 40);
    ASSERT_EQ(poly->devicePoints.size(), 3u);
    EXPECT_EQ(poly->devicePoints[2].x, 70);
    EXPECT_EQ(poly->devicePoints[2].y, 110);
    const DrawCall* text = find("TextOut");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "Title");
    EXPECT_EQ(text->dx, 90);
    EXPECT_EQ(text->dy, 90);
    EXPECT_EQ(text->align, UINT(TA_CENTER | TA_BOTTOM));
    EXPECT_EQ(text->bkMode, OPAQUE);
    EXPECT_EQ(text->font.lfHeight, -20);
    EXPECT_STREQ(text->font.lfFaceName, "Helv");
    const DrawCall* align = find("SetTextAlign");
    ASSERT_TRUE(align);
    EXPECT_EQ(align->align, UINT(TA_CENTER | TA_BOTTOM));

    // It still draws: the dash-dot line's first dash is in the window.
    Pixels p = WindowPixels(hwnd);
    // The dash-dot pattern begins with 9 inked pixels. Starting at device column 40 they fill 40
    // to 48, and column 49 is the first of the gap.
    EXPECT_EQ(p.At(40, 150), kBlack);
    EXPECT_EQ(p.At(48, 150), kBlack);
    EXPECT_EQ(p.At(49, 150), kWhite);

    // Recording off: the real device again.
    hdc = GetDC(hwnd);
    EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), QGuiApplication::primaryScreen()->geometry().width());
    ReleaseDC(hwnd, hdc);
    DeleteObject(pen);
    DeleteObject(font);
    DestroyWindow(hwnd);
}

TEST_F(PlatformDrawing, ScreenSizeComesFromTheQtScreen)
{
    int hr, vr, hs, vs;
    PlatformScreenSize(&hr, &vr, &hs, &vs);
    QScreen* screen = QGuiApplication::primaryScreen();
    EXPECT_EQ(hr, screen->geometry().width());
    EXPECT_EQ(vr, screen->geometry().height());
    // Qt gives the physical size as a fraction of millimetres and the layer gives whole numbers,
    // so the two may differ by the rounding.
    EXPECT_NEAR(hs, screen->physicalSize().width(), 1.0);
    EXPECT_NEAR(vs, screen->physicalSize().height(), 1.0);
    HDC dc = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), hs);
    // RASTERCAPS is a set of flags, so the one of interest is masked out and the others are left
    // open.
    EXPECT_EQ(GetDeviceCaps(dc, RASTERCAPS) & RC_BITMAP, RC_BITMAP);
    ReleaseDC(nullptr, dc);
}

}  // namespace
