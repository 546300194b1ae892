// The layer's vector device contexts: a 96-dpi screen of the size asked
// (pixels = mm x 96 / 25.4), lines through the screen pixels' centres with
// real dashes, text as text in the face the screen draws with, a window's
// paint drawn into one, PNGs rendered at their resolution; rectangles; and
// clipboard formats beside the bitmap.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/figures.h"
#include "platform/platform.h"
#include "platform/testing/testing.h"
#include "support/file_support.h"
#include "support/process_support.h"
#include "support/svg_support.h"

using namespace testsupport;

namespace {

LRESULT VECTORTESTWNDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

HPEN MakePen(int style)
{
    LOGPEN lp{};
    lp.lopnStyle = UINT(style);
    return CreatePenIndirect(&lp);
}

// The bytes of a closed vector DC.
std::string Close(HDC hdc)
{
    DWORD size = 0;
    HGLOBAL block = CloseVectorDC(hdc, &size);
    if (!block) return "";
    const char* data = static_cast<const char*>(GlobalLock(block));
    std::string bytes(data, size);
    GlobalUnlock(block);
    GlobalFree(block);
    return bytes;
}

class PlatformVector : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static bool registered = false;
        if (registered) return;
        WNDCLASS wc{};
        wc.lpfnWndProc = VECTORTESTWNDPROC;
        wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
        wc.lpszClassName = "VectorTestClass";
        registered = RegisterClass(&wc);
    }
    void SetUp() override
    {
        contexts = PlatformLiveDeviceContexts();
        objects = PlatformLiveGdiObjects();
        blocks = PlatformLiveGlobalBlocks();
    }
    void TearDown() override
    {
        if (hwnd) DestroyWindow(hwnd);
        PlatformPumpMessages();
        // Every DC, GDI object and memory block of the test was released.
        EXPECT_EQ(PlatformLiveDeviceContexts(), contexts);
        EXPECT_EQ(PlatformLiveGdiObjects(), objects);
        EXPECT_EQ(PlatformLiveGlobalBlocks(), blocks);
    }
    HWND MakeWindow()
    {
        hwnd = CreateWindow("VectorTestClass", "vector", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                            nullptr, nullptr, nullptr);
        EXPECT_TRUE(hwnd);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        PlatformPumpMessages();
        return hwnd;
    }
    HWND hwnd = nullptr;
    int contexts = 0, objects = 0, blocks = 0;
};

TEST_F(PlatformVector, CapabilitiesAreThoseOfA96DpiScreenOfTheSizeAsked)
{
    struct Case {
        int widthMm, heightMm, cx, cy;
    } cases[] = {
        {160, 110, 605, 416},  // 604.7 and 415.7 pixels
        {100, 50, 378, 189},   // 377.95 and 188.98
        {254, 127, 960, 480},  // ten and five inches
    };
    for (const Case& c : cases)
        for (UINT format : {VDC_SVG, VDC_PDF, VDC_PNG}) {
            HDC hdc = CreateVectorDC(format, c.widthMm, c.heightMm, 300);
            ASSERT_TRUE(hdc) << c.widthMm << " " << format;
            EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), c.cx) << c.widthMm;
            EXPECT_EQ(GetDeviceCaps(hdc, VERTRES), c.cy) << c.heightMm;
            EXPECT_EQ(GetDeviceCaps(hdc, HORZSIZE), c.widthMm);
            EXPECT_EQ(GetDeviceCaps(hdc, VERTSIZE), c.heightMm);
            EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSX), 96);
            EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSY), 96);
            EXPECT_FALSE(Close(hdc).empty());
        }
}

TEST_F(PlatformVector, UnknownFormatsNoSizeAndHugeImagesAreRefused)
{
    EXPECT_FALSE(CreateVectorDC(0, 100, 100, 300));
    EXPECT_FALSE(CreateVectorDC(7, 100, 100, 300));
    EXPECT_FALSE(CreateVectorDC(VDC_SVG, 0, 100, 300));
    EXPECT_FALSE(CreateVectorDC(VDC_PDF, 100, -5, 300));
    // A metre square at 1200 dpi is 47244 pixels across.
    EXPECT_FALSE(CreateVectorDC(VDC_PNG, 1000, 1000, 1200));
    EXPECT_FALSE(CreateVectorDC(VDC_PNG, 100, 100, 0));
    DWORD size = 1;
    EXPECT_FALSE(CloseVectorDC(nullptr, &size));
    EXPECT_EQ(size, 0u);
}

TEST_F(PlatformVector, LinesRunThroughPixelCentresWithRealDashes)
{
    HDC hdc = CreateVectorDC(VDC_SVG, 100, 50, 300);
    ASSERT_TRUE(hdc);
    HPEN dash = MakePen(PS_DASH), dot = MakePen(PS_DOT);
    HGDIOBJ own = SelectObject(hdc, dash);
    MoveTo(hdc, 10, 20);
    LineTo(hdc, 110, 20);
    SelectObject(hdc, dot);
    const POINT corner[3] = {{10, 40}, {60, 40}, {60, 90}};
    Polyline(hdc, corner, 3);
    SelectObject(hdc, own);
    MoveTo(hdc, 5, 5);
    LineTo(hdc, 5, 25);
    DeleteObject(dash);
    DeleteObject(dot);
    SvgPicture svg = ParseSvg(Close(hdc));
    ASSERT_TRUE(svg.parsed);
    ASSERT_EQ(svg.lines.size(), 3u);
    using P = std::vector<std::pair<double, double>>;
    EXPECT_EQ(svg.lines[0].points, (P{{10.5, 20.5}, {110.5, 20.5}}));
    // A polyline stays one line, so that its dashes go on round the corner.
    EXPECT_EQ(svg.lines[1].points, (P{{10.5, 40.5}, {60.5, 40.5}, {60.5, 90.5}}));
    EXPECT_EQ(svg.lines[2].points, (P{{5.5, 5.5}, {5.5, 25.5}}));
    EXPECT_NE(svg.lines[0].dash, "");
    EXPECT_NE(svg.lines[1].dash, "");
    EXPECT_NE(svg.lines[0].dash, svg.lines[1].dash);
    EXPECT_EQ(svg.lines[2].dash, "") << "the DC's own pen is solid";
    EXPECT_EQ(svg.viewBox, "0 0 378 189");
}

TEST_F(PlatformVector, TextIsTextAtItsReferencePointInTheFaceTheScreenUses)
{
    HDC hdc = CreateVectorDC(VDC_SVG, 100, 50, 300);
    ASSERT_TRUE(hdc);
    LOGFONT lf{};
    lf.lfHeight = -8;
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "Helv");
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ own = SelectObject(hdc, font);
    SetTextAlign(hdc, TA_LEFT | TA_BASELINE);
    TextOut(hdc, 30, 40, "Conc (mg/L)", 11);
    SelectObject(hdc, own);
    DeleteObject(font);
    SvgPicture svg = ParseSvg(Close(hdc));
    ASSERT_EQ(svg.texts.size(), 1u);
    EXPECT_EQ(svg.texts[0].text, "Conc (mg/L)");
    EXPECT_EQ(svg.texts[0].x, 30);
    EXPECT_EQ(svg.texts[0].y, 40);
    // Named by the face drawn, not by the old name asked for.
    EXPECT_EQ(svg.texts[0].family, QFontInfo(QFont("Helv")).family().toStdString());
    EXPECT_NE(svg.texts[0].family, "Helv");
}

// The calls that keep fractions: a vector DC draws them where they are, a
// line through x + 0.5 as for the whole-number calls, mapped without rounding.
TEST_F(PlatformVector, ExactCoordinatesReachTheSvgOffThePixelGrid)
{
    HDC hdc = CreateVectorDC(VDC_SVG, 100, 50, 300);
    ASSERT_TRUE(hdc);
    const POINTD curve[3] = {{10.25, 20.75}, {50.5, 33.125}, {90, 40}};
    EXPECT_TRUE(PolylineD(hdc, curve, 3));
    SetTextAlign(hdc, TA_LEFT | TA_BASELINE);
    EXPECT_TRUE(TextOutD(hdc, 30.25, 40.5, "x = 125 m", 9));
    // The graphs' mapping: y up from a bottom-left origin at (40, 150).
    SetMapMode(hdc, MM_ANISOTROPIC);
    SetWindowExt(hdc, 378, 189);
    SetViewportExt(hdc, 378, -189);
    SetViewportOrg(hdc, 40, 150);
    const POINTD mapped[2] = {{0.5, 0.25}, {100.25, 50.5}};
    EXPECT_TRUE(PolylineD(hdc, mapped, 2));
    SvgPicture svg = ParseSvg(Close(hdc));
    ASSERT_EQ(svg.lines.size(), 2u);
    using P = std::vector<std::pair<double, double>>;
    EXPECT_EQ(svg.lines[0].points, (P{{10.75, 21.25}, {51, 33.625}, {90.5, 40.5}}));
    EXPECT_EQ(svg.lines[1].points, (P{{41, 150.25}, {140.75, 100}}));
    ASSERT_EQ(svg.texts.size(), 1u);
    EXPECT_EQ(svg.texts[0].x, 30.25);
    EXPECT_EQ(svg.texts[0].y, 40.5);
}

// Shapes keep their fractions too: the SVG's path runs through the corners
// given, each + 0.5.
TEST_F(PlatformVector, ExactShapesKeepTheirFractions)
{
    HDC hdc = CreateVectorDC(VDC_SVG, 100, 50, 300);
    ASSERT_TRUE(hdc);
    const POINTD triangle[3] = {{10.25, 10.25}, {20.75, 10.25}, {15.5, 18.125}};
    EXPECT_TRUE(PolygonD(hdc, triangle, 3));
    std::string bytes = Close(hdc);
    for (const char* corner : {"10.75,10.75", "21.25,10.75", "16,18.625"})
        EXPECT_NE(bytes.find(corner), std::string::npos) << corner << " in\n" << bytes;
    hdc = CreateVectorDC(VDC_SVG, 100, 50, 300);
    ASSERT_TRUE(hdc);
    // The ellipse inside 10.25..21.25 across: from 10.75 to 20.75, centre 15.75.
    EXPECT_TRUE(EllipseD(hdc, 10.25, 10.5, 21.25, 20.5));
    bytes = Close(hdc);
    EXPECT_NE(bytes.find("20.75,15.5"), std::string::npos) << bytes;
}

// With whole numbers the calls that keep fractions draw what the
// whole-number calls draw, to the byte.
TEST_F(PlatformVector, WholeNumbersDrawAsTheWholeNumberCalls)
{
    LOGFONT lf{};
    lf.lfHeight = -8;
    std::strcpy(lf.lfFaceName, "Helv");
    HFONT font = CreateFontIndirect(&lf);
    HPEN dash = MakePen(PS_DASHDOT);
    std::string pictures[2];
    for (int exact = 0; exact < 2; ++exact) {
        HDC hdc = CreateVectorDC(VDC_SVG, 100, 50, 300);
        ASSERT_TRUE(hdc);
        SetMapMode(hdc, MM_ANISOTROPIC);
        SetWindowExt(hdc, 378, 189);
        SetViewportExt(hdc, 378, -189);
        SetViewportOrg(hdc, 40, 150);
        HGDIOBJ ownPen = SelectObject(hdc, dash);
        HGDIOBJ ownFont = SelectObject(hdc, font);
        SetTextAlign(hdc, TA_CENTER | TA_BOTTOM);
        const POINT line[3] = {{0, 0}, {50, 30}, {120, 35}};
        const POINT shape[3] = {{5, 5}, {15, 5}, {10, 12}};
        if (exact) {
            const POINTD lineD[3] = {{0, 0}, {50, 30}, {120, 35}};
            const POINTD shapeD[3] = {{5, 5}, {15, 5}, {10, 12}};
            PolylineD(hdc, lineD, 3);
            PolygonD(hdc, shapeD, 3);
            EllipseD(hdc, 60, 20, 71, 9);
            TextOutD(hdc, 100, 60, "MW-1", 4);
        } else {
            Polyline(hdc, line, 3);
            Polygon(hdc, shape, 3);
            Ellipse(hdc, 60, 20, 71, 9);
            TextOut(hdc, 100, 60, "MW-1", 4);
        }
        SelectObject(hdc, ownPen);
        SelectObject(hdc, ownFont);
        pictures[exact] = Close(hdc);
    }
    DeleteObject(font);
    DeleteObject(dash);
    EXPECT_FALSE(pictures[0].empty());
    EXPECT_TRUE(pictures[0] == pictures[1]) << pictures[0] << "\n---\n" << pictures[1];
}

// Every other DC rounds to the nearest logical unit and draws as the
// whole-number call does; a recording DC logs the values given.
TEST_F(PlatformVector, OtherDcsRoundExactCoordinatesToTheNearestUnit)
{
    MakeWindow();
    RecordingSetup setup;
    PlatformRecordDrawing(&setup);
    PlatformClearDrawLog();
    HDC hdc = GetDC(hwnd);
    const POINTD line[2] = {{10.4, 5.6}, {30.6, 5.4}};
    EXPECT_TRUE(PolylineD(hdc, line, 2));
    ReleaseDC(hwnd, hdc);
    std::vector<DrawCall> log = PlatformDrawLog();
    PlatformRecordDrawing(nullptr);
    std::vector<uint32_t> argb;
    int w = 0, h = 0;
    ASSERT_TRUE(PlatformWindowPixels(hwnd, &w, &h, &argb));
    auto ink = [&](int x, int y) { return (argb[size_t(y) * w + x] & 0xFFFFFF) != 0xFFFFFF; };
    // From (10, 6) to (31, 5), the end left out as ever.
    for (int x = 8; x < 34; ++x) {
        bool drawn = ink(x, 5) || ink(x, 6);
        EXPECT_EQ(drawn, x >= 10 && x <= 30) << x;
    }
    EXPECT_TRUE(ink(10, 6));
    EXPECT_TRUE(ink(30, 5));
    const DrawCall* call = nullptr;
    for (const DrawCall& c : log)
        if (c.op == "PolylineD") call = &c;
    ASSERT_TRUE(call);
    ASSERT_EQ(call->points.size(), 2u);
    EXPECT_EQ(call->points[0].x, 10);
    EXPECT_EQ(call->points[0].y, 6);
    EXPECT_EQ(call->points[1].x, 31);
    EXPECT_EQ(call->points[1].y, 5);
    ASSERT_EQ(call->exact.size(), 2u);
    EXPECT_EQ(call->exact[0].x, 10.4);
    EXPECT_EQ(call->exact[1].y, 5.4);
}

TEST_F(PlatformVector, AWindowsPaintDrawsIntoTheVectorDcUntilItIsClosed)
{
    MakeWindow();
    HDC vector = CreateVectorDC(VDC_SVG, 100, 50, 300);
    ASSERT_TRUE(PaintIntoDC(hwnd, vector));
    InvalidateRect(hwnd, nullptr, TRUE);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    EXPECT_EQ(hdc, vector);
    MoveTo(hdc, 0, 10);
    LineTo(hdc, 200, 10);
    EndPaint(hwnd, &ps);
    // The paint took the update, left the window's own pixels white, and
    // the DC stays open for more.
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, hwnd, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    std::vector<uint32_t> argb;
    int w = 0, h = 0;
    ASSERT_TRUE(PlatformWindowPixels(hwnd, &w, &h, &argb));
    for (uint32_t p : argb) ASSERT_EQ(p & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(GetDeviceCaps(vector, HORZRES), 378);
    SvgPicture svg = ParseSvg(Close(vector));
    EXPECT_EQ(svg.lines.size(), 1u);

    // Closed, the DC is gone and the window paints itself again.
    EXPECT_EQ(GetDeviceCaps(vector, HORZRES), 0);
    InvalidateRect(hwnd, nullptr, TRUE);
    hdc = BeginPaint(hwnd, &ps);
    EXPECT_TRUE(hdc);
    EXPECT_NE(hdc, vector);
    EndPaint(hwnd, &ps);
}

TEST_F(PlatformVector, PngIsRenderedAtItsResolution)
{
    // 100 x 50 mm at 288 dpi: 1134 x 567 pixels, three for each screen pixel.
    HDC hdc = CreateVectorDC(VDC_PNG, 100, 50, 288);
    ASSERT_TRUE(hdc);
    MoveTo(hdc, 10, 20);
    LineTo(hdc, 110, 20);
    std::string bytes = Close(hdc);
    QImage image;
    ASSERT_TRUE(image.loadFromData(QByteArray(bytes.data(), qsizetype(bytes.size())), "PNG"));
    EXPECT_EQ(image.width(), 1134);
    EXPECT_EQ(image.height(), 567);
    EXPECT_NEAR(image.dotsPerMeterX(), 288 / 0.0254, 1.0);
    // Screen row 20 is image rows 60 to 62 (scale 1134 / 378 = 3).
    auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    EXPECT_TRUE(dark(200, 61));
    EXPECT_FALSE(dark(200, 56));
    EXPECT_FALSE(dark(200, 66));
    EXPECT_FALSE(dark(20, 61)) << "the line starts at screen x 10, image x 30";
}

// A PNG of black, white and greys is 8-bit grey; one with a colour is colour.
TEST_F(PlatformVector, PngIsGreyUnlessItHasAColour)
{
    for (COLORREF color : {RGB(0, 0, 0), RGB(200, 0, 0)}) {
        HDC hdc = CreateVectorDC(VDC_PNG, 20, 10, 96);
        ASSERT_TRUE(hdc);
        LOGPEN lp{};
        lp.lopnStyle = PS_SOLID;
        lp.lopnColor = color;
        HPEN pen = CreatePenIndirect(&lp);
        HGDIOBJ own = SelectObject(hdc, pen);
        MoveTo(hdc, 2, 5);
        LineTo(hdc, 60, 5);
        SelectObject(hdc, own);
        DeleteObject(pen);
        std::string bytes = Close(hdc);
        ASSERT_GT(bytes.size(), 26u);
        ASSERT_EQ(bytes.substr(12, 4), "IHDR");
        // Bit depth 8; colour type 0 is grey, 2 colour (6 with alpha).
        EXPECT_EQ(int(bytes[24]), 8);
        bool grey = color == RGB(0, 0, 0);
        if (grey) EXPECT_EQ(int(bytes[25]), 0);
        else EXPECT_TRUE(bytes[25] == 2 || bytes[25] == 6) << int(bytes[25]);
        QImage image;
        ASSERT_TRUE(image.loadFromData(QByteArray(bytes.data(), qsizetype(bytes.size())), "PNG"));
        EXPECT_EQ(image.pixel(30, 5), grey ? 0xFF000000u : 0xFFC80000u);
        EXPECT_EQ(image.pixel(30, 8), 0xFFFFFFFFu);
        EXPECT_NEAR(image.dotsPerMeterX(), 96 / 0.0254, 1.0);
    }
}

// The title set is the SVG's title and the PDF's; only a vector DC has one.
TEST_F(PlatformVector, TheTitleSetIsThePicturesTitle)
{
    HDC svg = CreateVectorDC(VDC_SVG, 20, 10, 96);
    EXPECT_TRUE(SetVectorTitle(svg, "Run (1) - X Transect"));
    std::string bytes = Close(svg);
    EXPECT_NE(bytes.find("<title>Run (1) - X Transect</title>"), std::string::npos) << bytes;
    HDC pdf = CreateVectorDC(VDC_PDF, 20, 10, 96);
    EXPECT_TRUE(SetVectorTitle(pdf, "Run"));
    bytes = Close(pdf);
    EXPECT_NE(bytes.find(std::string("/Title (\xFE\xFF\0R\0u\0n)", 17)), std::string::npos);
    // Without a title set, the program's own.
    bytes = Close(CreateVectorDC(VDC_SVG, 20, 10, 96));
    EXPECT_NE(bytes.find("<title>QuorVale graph</title>"), std::string::npos);
    // At most 255 characters of a longer one.
    std::string longTitle(300, 'a');
    svg = CreateVectorDC(VDC_SVG, 20, 10, 96);
    EXPECT_TRUE(SetVectorTitle(svg, longTitle.c_str()));
    bytes = Close(svg);
    EXPECT_NE(bytes.find("<title>" + std::string(255, 'a') + "</title>"), std::string::npos);
    MakeWindow();
    HDC hdc = GetDC(hwnd);
    EXPECT_FALSE(SetVectorTitle(hdc, "Run"));
    ReleaseDC(hwnd, hdc);
}

TEST_F(PlatformVector, RectangleFillsWithTheBrushAndFramesWithThePenLeavingRightAndBottomOut)
{
    MakeWindow();
    HDC hdc = GetDC(hwnd);
    HGDIOBJ ownBrush = SelectObject(hdc, GetStockObject(BLACK_BRUSH));
    EXPECT_TRUE(Rectangle(hdc, 10, 10, 20, 15));
    SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(Rectangle(hdc, 30, 10, 40, 15));
    SelectObject(hdc, ownBrush);
    ReleaseDC(hwnd, hdc);
    std::vector<uint32_t> argb;
    int w = 0, h = 0;
    ASSERT_TRUE(PlatformWindowPixels(hwnd, &w, &h, &argb));
    auto ink = [&](int x, int y) { return (argb[size_t(y) * w + x] & 0xFFFFFF) != 0xFFFFFF; };
    for (int y = 8; y < 17; ++y)
        for (int x = 8; x < 22; ++x)
            EXPECT_EQ(ink(x, y), x >= 10 && x <= 19 && y >= 10 && y <= 14) << x << "," << y;
    for (int y = 8; y < 17; ++y)
        for (int x = 28; x < 42; ++x) {
            bool inside = x >= 30 && x <= 39 && y >= 10 && y <= 14;
            bool frame = inside && (x == 30 || x == 39 || y == 10 || y == 14);
            EXPECT_EQ(ink(x, y), frame) << x << "," << y;
        }
}

TEST_F(PlatformVector, RegisteredFormatsGoOnTheClipboardBesideTheBitmap)
{
    UINT svg = RegisterClipboardFormat("image/svg+xml");
    EXPECT_GE(svg, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat("IMAGE/SVG+XML"), svg);
    UINT csv = RegisterClipboardFormat("text/csv");
    EXPECT_GE(csv, 0xC000u);
    EXPECT_NE(csv, svg);
    EXPECT_EQ(RegisterClipboardFormat(""), 0u);

    const char picture[] = "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof picture - 1);
    std::memcpy(GlobalLock(block), picture, sizeof picture - 1);
    GlobalUnlock(block);
    EXPECT_EQ(GlobalSize(block), sizeof picture - 1);
    HBITMAP bitmap = CreateBitmap(8, 4, 1, 1, nullptr);

    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    EXPECT_TRUE(SetClipboardData(CF_BITMAP, BitmapAsHandle(bitmap)));
    EXPECT_TRUE(SetClipboardData(svg, block));
    EXPECT_FALSE(SetClipboardData(0xC000 + 999, nullptr)) << "a format never registered";
    CloseClipboard();
    // The clipboard owns the block: it is freed (see TearDown).
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->hasImage());
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(8, 4));
    EXPECT_EQ(data->data("image/svg+xml").toStdString(), picture);
}

TEST_F(PlatformVector, WholeFilesReplaceTheOldOneAtOnceOrNotAtAll)
{
    TempFolder folder;
    std::string path = folder.File("fig.svg");
    EXPECT_EQ(WriteWholeFile(path.c_str(), "first", 5), 5);
    EXPECT_EQ(ReadFile(path), "first");
    // A replacement keeps the file's mode and leaves no temporary.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    EXPECT_EQ(WriteWholeFile(path.c_str(), "second", 6), 6);
    EXPECT_EQ(ReadFile(path), "second");
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // Through a link, the file linked to is replaced and the link stays.
    std::string link = folder.File("link.svg");
    ASSERT_EQ(symlink(path.c_str(), link.c_str()), 0);
    EXPECT_EQ(WriteWholeFile(link.c_str(), "third", 5), 5);
    EXPECT_EQ(ReadFile(path), "third");
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    // A disk that takes 3 bytes: the old contents stay.
    PlatformLimitFileWritesForTests(3);
    EXPECT_EQ(WriteWholeFile(path.c_str(), "fourth", 6), 3);
    PlatformLimitFileWritesForTests(-1);
    EXPECT_EQ(ReadFile(path), "third");
    // A folder, or a name in no folder, takes no file.
    EXPECT_EQ(WriteWholeFile(folder.path.c_str(), "x", 1), -1);
    EXPECT_EQ(WriteWholeFile(folder.File("none/x.svg").c_str(), "x", 1), -1);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"fig.svg", "link.svg"}));
}

// ---------------------------------------------------------------- type in points

// The rows of a PNG's pixels that hold ink (darker than mid-grey).
int InkRows(const std::string& png)
{
    QImage image;
    if (!image.loadFromData(QByteArray(png.data(), qsizetype(png.size())), "PNG")) return -1;
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x) ink = qGray(image.pixel(x, y)) < 128;
        rows += ink;
    }
    return rows;
}

LOGFONT HelvFont()
{
    LOGFONT lf{};
    lf.lfHeight = -8;
    std::strcpy(lf.lfFaceName, "Helv");
    return lf;
}

// "H" drawn in a font of em `height` (CreateFontIndirectD when exact, else
// CreateFontIndirect of -height) into a PNG at six times the screen's
// resolution; the picture's bytes.
std::string CapitalAt(double height, bool exact)
{
    HDC hdc = CreateVectorDC(VDC_PNG, 20, 10, 576);
    if (!hdc) return "";
    LOGFONT lf = HelvFont();
    lf.lfHeight = int16_t(-height);
    HFONT font = exact ? CreateFontIndirectD(&lf, height) : CreateFontIndirect(&lf);
    HGDIOBJ own = SelectObject(hdc, font);
    SetTextAlign(hdc, TA_LEFT | TA_BASELINE);
    TextOut(hdc, 10, 30, "H", 1);
    SelectObject(hdc, own);
    DeleteObject(font);
    return Close(hdc);
}

// 10 points on the 96-dpi screen of a figure are 13.33 pixels: the SVG states
// that height and the PDF's and PNG's type are drawn at it.
TEST_F(PlatformVector, AFontHeightKeepsItsFractionInPictures)
{
    LOGFONT lf = HelvFont();
    for (double height : {40.0 / 3.0, 12.0, 10.0 + 2.0 / 3.0, 9.3}) {
        HDC hdc = CreateVectorDC(VDC_SVG, 100, 50, 300);
        ASSERT_TRUE(hdc);
        HFONT font = CreateFontIndirectD(&lf, height);
        ASSERT_TRUE(font);
        HGDIOBJ own = SelectObject(hdc, font);
        SetTextAlign(hdc, TA_LEFT | TA_BASELINE);
        TextOutD(hdc, 20.5, 30.25, "Cmax", 4);
        SelectObject(hdc, own);
        DeleteObject(font);
        SvgPicture svg = ParseSvg(Close(hdc));
        ASSERT_EQ(svg.texts.size(), 1u) << height;
        EXPECT_NEAR(svg.texts[0].fontSize, height, 1e-4) << height;
        EXPECT_EQ(svg.texts[0].x, 20.5);
    }
    // A capital's height follows the em: the one of 13.33 pixels lies between
    // those of 13 and 14, by a third of the way, at six device pixels a pixel.
    int h13 = InkRows(CapitalAt(13, false)), h14 = InkRows(CapitalAt(14, false));
    int exact = InkRows(CapitalAt(40.0 / 3.0, true));
    ASSERT_GT(h14, h13 + 3);
    EXPECT_GT(exact, h13);
    EXPECT_LT(exact, h14);
    EXPECT_NEAR(exact, h13 + (h14 - h13) / 3.0, 1.5);
    EXPECT_EQ(InkRows(CapitalAt(13, true)), h13) << "a whole height draws as the whole-number font";
    // So does a PDF's: the box pdftotext gives the word grows with the em.
    double heights[3];
    const double ems[3] = {13, 40.0 / 3.0, 14};
    for (int i = 0; i < 3; ++i) {
        HDC hdc = CreateVectorDC(VDC_PDF, 100, 50, 300);
        lf.lfHeight = int16_t(-ems[i]);
        HFONT font = i == 1 ? CreateFontIndirectD(&lf, ems[i]) : CreateFontIndirect(&lf);
        HGDIOBJ own = SelectObject(hdc, font);
        TextOut(hdc, 20, 30, "Cmax", 4);
        SelectObject(hdc, own);
        DeleteObject(font);
        TempFolder folder;
        WriteFile(folder.File("t.pdf"), Close(hdc));
        ASSERT_TRUE(RunProgram({"pdftotext", "-bbox", folder.File("t.pdf"), folder.File("t.html")}));
        std::string html = ReadFile(folder.File("t.html"));
        double x0, y0, x1, y1;
        size_t at = html.find("<word ");
        ASSERT_NE(at, std::string::npos) << html;
        ASSERT_EQ(
            std::sscanf(html.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"",
                        &x0, &y0, &x1, &y1),
            4);
        heights[i] = y1 - y0;
    }
    EXPECT_NEAR(heights[1], heights[0] * ems[1] / ems[0], 0.02);
    EXPECT_NEAR(heights[1], heights[2] * ems[1] / ems[2], 0.02);
    EXPECT_FALSE(CreateFontIndirectD(&lf, 0));
    EXPECT_FALSE(CreateFontIndirectD(&lf, -3));
    EXPECT_FALSE(CreateFontIndirectD(nullptr, 12));
}

// Elsewhere the height is the nearest whole pixel: the same metrics and the
// same pixels as CreateFontIndirect of it, and the same recorded LOGFONT.
TEST_F(PlatformVector, AFontHeightIsWholePixelsOnTheScreen)
{
    MakeWindow();
    LOGFONT lf = HelvFont();
    for (double height : {40.0 / 3.0, 12.6, 9.33}) {
        int whole = int(std::lround(height));
        std::vector<uint32_t> pixels[2];
        TEXTMETRIC tm[2];
        for (int exact = 0; exact < 2; ++exact) {
            lf.lfHeight = int16_t(-whole);
            HFONT font = exact ? CreateFontIndirectD(&lf, height) : CreateFontIndirect(&lf);
            HDC hdc = GetDC(hwnd);
            RECT rc{0, 0, 300, 200};
            HGDIOBJ ownBrush = SelectObject(hdc, GetStockObject(WHITE_BRUSH));
            HGDIOBJ ownPen = SelectObject(hdc, GetStockObject(WHITE_PEN));
            Rectangle(hdc, rc.left, rc.top, rc.right, rc.bottom);
            SelectObject(hdc, ownPen);
            SelectObject(hdc, ownBrush);
            HGDIOBJ own = SelectObject(hdc, font);
            GetTextMetrics(hdc, &tm[exact]);
            TextOut(hdc, 10, 20, "Example MW-1", 12);
            SelectObject(hdc, own);
            ReleaseDC(hwnd, hdc);
            DeleteObject(font);
            int w = 0, h = 0;
            ASSERT_TRUE(PlatformWindowPixels(hwnd, &w, &h, &pixels[exact]));
        }
        EXPECT_EQ(tm[0].tmHeight, tm[1].tmHeight) << height;
        EXPECT_EQ(tm[0].tmAveCharWidth, tm[1].tmAveCharWidth) << height;
        EXPECT_TRUE(pixels[0] == pixels[1]) << height;
    }
    RecordingSetup setup;
    PlatformRecordDrawing(&setup);
    PlatformClearDrawLog();
    HDC hdc = GetDC(hwnd);
    HFONT font = CreateFontIndirectD(&lf, 10.0 + 2.0 / 3.0);
    HGDIOBJ own = SelectObject(hdc, font);
    TextOutD(hdc, 5.25, 6.5, "x", 1);
    SelectObject(hdc, own);
    DeleteObject(font);
    ReleaseDC(hwnd, hdc);
    std::vector<DrawCall> log = PlatformDrawLog();
    PlatformRecordDrawing(nullptr);
    const DrawCall* text = nullptr;
    for (const DrawCall& c : log)
        if (c.op == "TextOutD") text = &c;
    ASSERT_TRUE(text);
    EXPECT_EQ(text->font.lfHeight, -11);
}

// A text's width and a font's metrics in a font of em `em`, in a PDF's DC
// of its own.
struct ExactMeasure {
    int width, height;
};

ExactMeasure MeasuredAlone(const char* text, double em)
{
    HDC hdc = CreateVectorDC(VDC_PDF, 100, 50, 300);
    if (!hdc) return {-1, -1};
    LOGFONT lf = HelvFont();
    HFONT font = CreateFontIndirectD(&lf, em);
    HGDIOBJ own = SelectObject(hdc, font);
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    ExactMeasure m{LOWORD(GetTextExtent(hdc, text, int(std::strlen(text)))), tm.tmHeight};
    SelectObject(hdc, own);
    DeleteObject(font);
    Close(hdc);
    return m;
}

// Measured again and again, between other texts and other fonts of the same
// DC, a text is as wide and a font as high as each measured alone; texts of
// the same length differ as their letters do, and a font of twice the em
// sets each text twice as wide, to the whole pixel its width rounds up to.
TEST_F(PlatformVector, FractionalFontsMeasureEachTextInItsOwnFont)
{
    const char* texts[] = {"iiii", "WWWW", "Cmax", "4.22E-3 mg/L (0.1 Cmax)", "iiii"};
    const double ems[2] = {12, 24};
    HDC hdc = CreateVectorDC(VDC_PDF, 100, 50, 300);
    ASSERT_TRUE(hdc);
    LOGFONT lf = HelvFont();
    HFONT fonts[2] = {CreateFontIndirectD(&lf, ems[0]), CreateFontIndirectD(&lf, ems[1])};
    HGDIOBJ own = SelectObject(hdc, fonts[0]);
    int widths[2][5];
    for (int round = 0; round < 2; ++round)
        for (int t = 0; t < 5; ++t)
            for (int f = 0; f < 2; ++f) {
                SelectObject(hdc, fonts[f]);
                TEXTMETRIC tm{};
                GetTextMetrics(hdc, &tm);
                widths[f][t] = LOWORD(GetTextExtent(hdc, texts[t], int(std::strlen(texts[t]))));
                ExactMeasure alone = MeasuredAlone(texts[t], ems[f]);
                EXPECT_EQ(widths[f][t], alone.width) << texts[t] << " at " << ems[f];
                EXPECT_EQ(tm.tmHeight, alone.height) << ems[f];
            }
    SelectObject(hdc, own);
    for (HFONT font : fonts) DeleteObject(font);
    Close(hdc);
    EXPECT_GT(widths[0][1], widths[0][0] * 2) << "W is more than twice as wide as i";
    for (int t = 0; t < 5; ++t) {
        EXPECT_GE(widths[1][t], 2 * widths[0][t] - 2) << texts[t];
        EXPECT_LE(widths[1][t], 2 * widths[0][t]) << texts[t];
    }
}

// Every DC reads its text as UTF-8: the characters beyond Latin-1 draw and
// text is measured by its characters; a byte of no valid sequence draws as
// U+FFFD, in its place, and the text after it stays.
TEST_F(PlatformVector, TextIsUtf8ForCharactersBeyondLatin1)
{
    const char power[] = "10\xE2\x81\xBB\xC2\xB3 mg/L";  // "10⁻³ mg/L"
    const int bytes = int(sizeof power - 1);
    HDC hdc = CreateVectorDC(VDC_SVG, 100, 50, 300);
    ASSERT_TRUE(hdc);
    LOGFONT lf = HelvFont();
    HFONT font = CreateFontIndirectD(&lf, 12);
    HGDIOBJ own = SelectObject(hdc, font);
    DWORD utf8 = GetTextExtent(hdc, "\xC2\xB5g/L", 5);  // "µg/L"
    TextOut(hdc, 10, 10, "\xC2\xB5g/L", 5);
    EXPECT_EQ(SetTextEncoding(hdc, TEXT_UTF8), UINT(TEXT_UTF8));
    DWORD mu = GetTextExtent(hdc, "\xCE\xBCg/L", 5);  // "μg/L", Greek mu
    TextOutD(hdc, 10, 30, power, bytes);
    EXPECT_EQ(SetTextEncoding(hdc, 7), UINT(-1));
    EXPECT_EQ(SetTextEncoding(hdc, 0), UINT(-1)) << "UTF-8 is the only encoding";
    TextOut(hdc, 10, 50, "\xB5g/L", 4);  // an old Latin-1 byte: not UTF-8
    SelectObject(hdc, own);
    DeleteObject(font);
    EXPECT_GT(LOWORD(utf8), 0);
    EXPECT_GT(LOWORD(mu), 0);
    // The face lacks the superscript minus: the SVG writes the text in the
    // pieces of each face it is drawn in, one after the other on its line.
    SvgPicture svg = ParseSvg(Close(hdc));
    std::string lines[3];
    for (const SvgText& t : svg.texts) {
        int line = int(t.y) / 20 - 1;
        ASSERT_TRUE(line >= 0 && line < 3) << t.y;
        lines[line] += t.utf8;
    }
    EXPECT_EQ(lines[0], "\xC2\xB5g/L");
    EXPECT_EQ(lines[1], power);
    EXPECT_EQ(lines[2], "\xEF\xBF\xBDg/L");
    EXPECT_EQ(SetTextEncoding(nullptr, TEXT_UTF8), UINT(-1));

    // A recording DC logs the call and the bytes, and counts characters.
    MakeWindow();
    RecordingSetup setup;
    PlatformRecordDrawing(&setup);
    PlatformClearDrawLog();
    hdc = GetDC(hwnd);
    SetTextEncoding(hdc, TEXT_UTF8);
    DWORD extent = GetTextExtent(hdc, power, bytes);
    TextOut(hdc, 5, 5, power, bytes);
    ReleaseDC(hwnd, hdc);
    std::vector<DrawCall> log = PlatformDrawLog();
    PlatformRecordDrawing(nullptr);
    EXPECT_EQ(LOWORD(extent), 9 * setup.aveCharWidth) << "10, the superscripts, a blank and mg/L";
    bool set = false, drawn = false;
    for (const DrawCall& c : log) {
        set |= c.op == "SetTextEncoding" && c.x == TEXT_UTF8;
        drawn |= c.op == "TextOut" && c.text == power;
    }
    EXPECT_TRUE(set);
    EXPECT_TRUE(drawn);
}

// A font's escapement turns its text about the reference point: 900 reads
// upward, the alignment taken along the turned baseline.
TEST_F(PlatformVector, AnEscapementTurnsTheText)
{
    LOGFONT lf = HelvFont();
    lf.lfEscapement = 900;
    HDC hdc = CreateVectorDC(VDC_SVG, 100, 50, 300);
    ASSERT_TRUE(hdc);
    HFONT font = CreateFontIndirectD(&lf, 12);
    HGDIOBJ own = SelectObject(hdc, font);
    SetTextAlign(hdc, TA_CENTER | TA_BASELINE);
    int width = LOWORD(GetTextExtent(hdc, "Conc (mg/L)", 11));
    TextOutD(hdc, 50, 100, "Conc (mg/L)", 11);
    SelectObject(hdc, own);
    DeleteObject(font);
    SvgPicture svg = ParseSvg(Close(hdc));
    ASSERT_EQ(svg.texts.size(), 1u);
    const SvgText& t = svg.texts[0];
    // Turned a quarter counter-clockwise: x runs up the page.
    EXPECT_NEAR(t.matrix[0], 0, 1e-9);
    EXPECT_NEAR(t.matrix[1], -1, 1e-9);
    EXPECT_NEAR(t.matrix[2], 1, 1e-9);
    EXPECT_NEAR(t.matrix[3], 0, 1e-9);
    // It starts half its width below the point, on the baseline x = 50.
    double x = t.matrix[0] * t.x + t.matrix[2] * t.y + t.matrix[4];
    double y = t.matrix[1] * t.x + t.matrix[3] * t.y + t.matrix[5];
    EXPECT_NEAR(x, 50, 0.01);
    EXPECT_NEAR(y, 100 + width / 2.0, 1.0);

    // On a window: the ink stands upright, left of the baseline (the
    // glyphs' tops point left), centred on the point along it.
    MakeWindow();
    hdc = GetDC(hwnd);
    lf.lfHeight = -12;
    font = CreateFontIndirect(&lf);
    own = SelectObject(hdc, font);
    SetTextAlign(hdc, TA_CENTER | TA_BASELINE);
    width = LOWORD(GetTextExtent(hdc, "Conc (mg/L)", 11));
    TextOut(hdc, 60, 90, "Conc (mg/L)", 11);
    SelectObject(hdc, own);
    DeleteObject(font);
    ReleaseDC(hwnd, hdc);
    std::vector<uint32_t> argb;
    int w = 0, h = 0;
    ASSERT_TRUE(PlatformWindowPixels(hwnd, &w, &h, &argb));
    int left = w, right = -1, top = h, bottom = -1;
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px)
            if ((argb[size_t(py) * w + px] & 0xFFFFFF) != 0xFFFFFF) {
                left = std::min(left, px), right = std::max(right, px);
                top = std::min(top, py), bottom = std::max(bottom, py);
            }
    ASSERT_GE(right, left);
    EXPECT_GT(bottom - top, 3 * (right - left)) << "upright";
    EXPECT_LE(right, 60 + 4) << "little below the baseline";
    EXPECT_GE(left, 60 - 14) << "a capital's height above it";
    EXPECT_NEAR((top + bottom) / 2.0, 90, 3);
    EXPECT_NEAR(bottom - top, width, 3);
}

}  // namespace
