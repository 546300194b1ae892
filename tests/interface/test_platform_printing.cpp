// The layer's printing and clipboard: the "device" entry of the test printer,
// the printer's capabilities, the bands of a page, a PDF page that holds a
// bitmap at W x H printer pixels from its top-left corner, ABORTDOC and a
// failing job leaving no page, and a bitmap on the clipboard.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/platform.h"
#include "platform/testing/testing.h"
#include "support/process_support.h"

namespace {

// True for a directory as well as a file, and false whenever stat fails for any reason. The job
// tests use it to show that an aborted or failed job left no PDF behind.
bool FileExists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// A one-bit bitmap of w x h: black on the left half, white on the right, with
// a black frame one pixel wide all round.
HBITMAP TestBitmap(int w, int h)
{
    // CreateBitmap expects each row padded to a whole 16-bit word. A width of 60 gives (75 / 16) *
    // 2 = 8 bytes a row, a width of 80 gives 10.
    int stride = ((w + 15) / 16) * 2;
    std::vector<unsigned char> bits(size_t(stride) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool black = x < w / 2 || x == w - 1 || y == 0 || y == h - 1;
            // The buffer starts as zeros, which print black, so just the white pixels are set. The
            // leftmost pixel is the high bit of its byte: x = 45 goes to byte 5 with mask 0x80 >>
            // 5 = 0x04. The left frame column needs no test of its own because the left half is
            // black anyway.
            if (!black) bits[size_t(y) * stride + x / 8] |= 0x80 >> (x % 8);
        }
    return CreateBitmap(w, h, 1, 1, bits.data());
}

// A page rendered from the PDF at the printer's own resolution, in grey.
struct Page {
    int width = 0, height = 0;
    std::vector<unsigned char> grey;
    // The threshold of 128 tolerates grey edge pixels from the renderer. Nothing checks the range,
    // so x and y must lie inside the rendered page.
    bool Black(int x, int y) const { return grey[size_t(y) * width + x] < 128; }
};

// Has pdftoppm write a grey image and reads it back into `page`. At 300 dots per inch one rendered
// pixel is one printer pixel, so tests can use printer coordinates directly. With -singlefile the
// output name is the prefix plus ".pgm", without a page number. False means the program failed or
// its output could not be read, and `page` may then be partly filled.
bool Render(const std::string& pdf, const std::string& prefix, Page* page)
{
    if (!testsupport::RunProgram({"pdftoppm", "-r", "300", "-gray", "-singlefile", pdf, prefix}))
        return false;
    std::ifstream in(prefix + ".pgm", std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> page->width >> page->height >> maxValue;
    // Exactly one whitespace byte separates the header from the pixels. Left unread, it would
    // become the first pixel and shift the whole image by one.
    in.get();
    // P5 is the binary grey format, and a maximum of 255 means one byte a pixel, as the read below
    // assumes. A missing file also ends here, because `magic` stays empty.
    if (magic != "P5" || maxValue != 255) return false;
    page->grey.resize(size_t(page->width) * page->height);
    in.read(reinterpret_cast<char*>(page->grey.data()), std::streamsize(page->grey.size()));
    // A file shorter than width * height sets the stream's fail bit, so a truncated image is
    // reported as a failure.
    return bool(in);
}

class PlatformPrinting : public ::testing::Test {
protected:
    std::string dir;

    // Runs once before the first test of the suite. The argument strings are static so that they
    // outlive this call.
    static void SetUpTestSuite()
    {
        static char arg0[] = "test_platform_printing";
        static char* argv[] = {arg0, nullptr};
        PlatformStartForTests(1, argv);
    }
    void SetUp() override
    {
        // mkdtemp overwrites the X's in place, so this must be a writable array and not a pointer
        // to a literal. Each test gets a directory of its own.
        char templ[] = "/tmp/qv-print-XXXXXX";
        ASSERT_TRUE(mkdtemp(templ));
        dir = templ;
    }
    void TearDown() override
    {
        // The printer and the clipboard hold are state of the whole process, so they are reset
        // here, even after a failed assertion, before the next test runs.
        PlatformSetTestPrinter("");
        PlatformHoldClipboardForTests(false);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        EXPECT_FALSE(ec) << ec.message();
    }

    // The printer of the "device" entry, read as the interface reads it.
    static HDC PrinterFromEntry()
    {
        char entry[64];
        GetProfileString("windows", "device", "", entry, sizeof entry);
        // The device name ends only at a comma because it may contain spaces, while driver and
        // port also end at a space. "QuorVale PDF,QVPDF,FILE:" splits into those three parts. The
        // entry lists the device first, but CreateDC takes the driver first.
        char* device = std::strtok(entry, ",");
        char* driver = std::strtok(nullptr, ", ");
        char* port = std::strtok(nullptr, ", ");
        if (!device || !driver || !port) return nullptr;
        return CreateDC(driver, device, port, nullptr);
    }

    // A memory DC holding the test bitmap.
    struct Source {
        HDC dc;
        HBITMAP bitmap;
        HGDIOBJ old;
        Source(int w, int h) : dc(CreateCompatibleDC(nullptr)), bitmap(TestBitmap(w, h))
        {
            old = SelectObject(dc, bitmap);
        }
        ~Source()
        {
            // A bitmap cannot be deleted while it is selected into a DC, so the old object goes
            // back first, then the DC and the bitmap are released.
            SelectObject(dc, old);
            DeleteDC(dc);
            DeleteObject(bitmap);
        }
    };

    // STARTDOC, the band loop with one StretchBlt, and then `ending`.
    static void PrintBitmap(HDC printer, const Source& source, int w, int h, int W, int H, int ending)
    {
        const char* title = "QuorVale - Printing a graph.";
        // A failed ASSERT returns from this helper only; the calling test goes on with its own
        // checks.
        ASSERT_GT(Escape(printer, STARTDOC, int(std::strlen(title)), title, nullptr), 0);
        RECT band;
        ASSERT_GT(Escape(printer, NEXTBAND, 0, nullptr, &band), 0);
        // An empty band marks the end of the page. The whole picture is drawn again for each band,
        // so the loop does not depend on how many bands a page has.
        while (band.right > band.left && band.bottom > band.top) {
            EXPECT_TRUE(StretchBlt(printer, 0, 0, W, H, source.dc, 0, 0, w, h, SRCCOPY));
            ASSERT_GE(Escape(printer, NEXTBAND, 0, nullptr, &band), 0);
        }
        EXPECT_GT(Escape(printer, ending, 0, nullptr, nullptr), 0);
    }
};

// ---------------------------------------------------------------- the device entry

TEST_F(PlatformPrinting, DeviceEntryOfTheTestPrinterIsShortEvenForALongPdfPath)
{
    // The folder name alone is longer than the 64-byte entry buffer, so the entry can fit only if
    // it does not carry the path.
    std::string folder = dir + "/" + std::string(120, 'p');
    mkdir(folder.c_str(), 0755);
    PlatformSetTestPrinter(folder + "/page.pdf");
    char entry[64];
    int n = GetProfileString("windows", "device", "", entry, sizeof entry);
    EXPECT_EQ(n, int(std::strlen(entry)));
    // A truncated entry would return 63, the buffer size less the terminator, so a smaller result
    // proves that nothing was cut off.
    EXPECT_LT(n, 63) << "the whole entry fits the interface's 64-byte buffer";
    EXPECT_EQ(std::count(entry, entry + n, ','), 2) << entry;
    HDC printer = PrinterFromEntry();
    ASSERT_TRUE(printer) << entry;
    EXPECT_TRUE(DeleteDC(printer));

    // Names are compared without regard to case; anything else gets the default.
    char other[64];
    EXPECT_EQ(GetProfileString("Windows", "Device", "", other, sizeof other), n);
    EXPECT_EQ(GetProfileString("windows", "spooler", "yes", other, sizeof other), 3);
    EXPECT_STREQ(other, "yes");
    // A short buffer gets what fits, terminated.
    char tiny[5];
    // Five bytes hold four characters and the terminator, and the result counts only the
    // characters.
    EXPECT_EQ(GetProfileString("windows", "device", "", tiny, sizeof tiny), 4);
    EXPECT_EQ(std::string(tiny), std::string(entry, 4));
}

TEST_F(PlatformPrinting, NoPrinterGivesTheDefaultTextAndNoDc)
{
    PlatformSetTestPrinter("");
    char entry[64];
    EXPECT_EQ(GetProfileString("windows", "device", "", entry, sizeof entry), 0);
    EXPECT_STREQ(entry, "");
    EXPECT_EQ(PrinterFromEntry(), nullptr);
    // Naming driver, device and port directly gives no DC either, so the refusal does not depend
    // on reading the entry.
    EXPECT_EQ(CreateDC("QVPDF", "QuorVale PDF", "FILE:", nullptr), nullptr);
}

TEST_F(PlatformPrinting, PrinterReportsItsPageAndWhetherItPrintsBitmaps)
{
    PlatformSetTestPrinter(dir + "/caps.pdf");
    HDC printer = PrinterFromEntry();
    ASSERT_TRUE(printer);
    // An A4 page at 300 dots per inch.
    EXPECT_EQ(GetDeviceCaps(printer, HORZSIZE), 210);
    EXPECT_EQ(GetDeviceCaps(printer, VERTSIZE), 297);
    // 210 mm comes to 2480.3 dots and 297 mm to 3507.9; the tolerance leaves room for rounding
    // either way.
    EXPECT_NEAR(GetDeviceCaps(printer, HORZRES), 210 / 25.4 * 300, 1.5);
    EXPECT_NEAR(GetDeviceCaps(printer, VERTRES), 297 / 25.4 * 300, 1.5);
    EXPECT_EQ(GetDeviceCaps(printer, RASTERCAPS) & RC_BITMAP, RC_BITMAP);
    DeleteDC(printer);

    PlatformSetTestPrinter(dir + "/caps.pdf", false);
    printer = PrinterFromEntry();
    ASSERT_TRUE(printer);
    EXPECT_EQ(GetDeviceCaps(printer, RASTERCAPS) & RC_BITMAP, 0);
    DeleteDC(printer);
}

// ---------------------------------------------------------------- jobs and pages

TEST_F(PlatformPrinting, NextBandGivesThePageAndThenAnEmptyBandThatEndsIt)
{
    PlatformSetTestPrinter(dir + "/bands.pdf");
    HDC printer = PrinterFromEntry();
    ASSERT_TRUE(printer);
    RECT band;
    EXPECT_LE(Escape(printer, NEXTBAND, 0, nullptr, &band), 0) << "no band before STARTDOC";
    ASSERT_GT(Escape(printer, STARTDOC, 4, "band", nullptr), 0);
    ASSERT_GT(Escape(printer, NEXTBAND, 0, nullptr, &band), 0);
    EXPECT_EQ(band.left, 0);
    EXPECT_EQ(band.top, 0);
    EXPECT_EQ(band.right, GetDeviceCaps(printer, HORZRES));
    EXPECT_EQ(band.bottom, GetDeviceCaps(printer, VERTRES));
    ASSERT_GT(Escape(printer, NEXTBAND, 0, nullptr, &band), 0);
    // The second call succeeds yet returns an empty rectangle. The loop in PrintBitmap relies on
    // this to stop without treating the end of the page as an error.
    EXPECT_TRUE(band.right <= band.left || band.bottom <= band.top);
    EXPECT_GT(Escape(printer, ENDDOC, 0, nullptr, nullptr), 0);
    DeleteDC(printer);
}

TEST_F(PlatformPrinting, PdfPageHoldsTheBitmapAtItsTargetSizeFromTheTopLeftCorner)
{
    const std::string pdf = dir + "/graph.pdf";
    PlatformSetTestPrinter(pdf);
    const int w = 80, h = 50, W = 400, H = 250;
    // The counts are taken before the source and the printer exist and compared after the inner
    // block has destroyed both, so a leaked handle shows up as a difference.
    int dcs = PlatformLiveDeviceContexts(), objects = PlatformLiveGdiObjects();
    {
        Source source(w, h);
        HDC printer = PrinterFromEntry();
        ASSERT_TRUE(printer);
        PrintBitmap(printer, source, w, h, W, H, ENDDOC);
        DeleteDC(printer);
    }
    EXPECT_EQ(PlatformPrintedPages(), 1);
    EXPECT_EQ(PlatformLiveDeviceContexts(), dcs);
    EXPECT_EQ(PlatformLiveGdiObjects(), objects);

    Page page;
    ASSERT_TRUE(Render(pdf, dir + "/page", &page));
    EXPECT_NEAR(page.width, 2480, 2);
    EXPECT_NEAR(page.height, 3508, 2);
    // The black area ends at W x H: the frame's right column and bottom row.
    int right = -1, bottom = -1;
    // Finds the last black column and row. The frame closes the picture on the right and at the
    // bottom, so these should be 399 and 249.
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            if (page.Black(x, y)) right = std::max(right, x), bottom = std::max(bottom, y);
    EXPECT_NEAR(right, W - 1, 1);
    EXPECT_NEAR(bottom, H - 1, 1);
    // Each bitmap pixel is 5 x 5 printer pixels: the left half black, the
    // right half white inside the frame, the frame 5 pixels wide.
    EXPECT_TRUE(page.Black(2, 2));
    // The samples sit a few pixels either side of each edge: x = 197 is in the black half and 203
    // in the white, 392 is just inside the right frame, which covers 395 to 399, and 397 is on it.
    EXPECT_TRUE(page.Black(W / 2 - 3, H / 2));
    EXPECT_FALSE(page.Black(W / 2 + 3, H / 2));
    EXPECT_FALSE(page.Black(W - 8, H / 2));
    EXPECT_TRUE(page.Black(W - 3, H / 2));
    EXPECT_TRUE(page.Black(W * 3 / 4, 2));
    EXPECT_FALSE(page.Black(W * 3 / 4, 8));
    EXPECT_TRUE(page.Black(W * 3 / 4, H - 3));
    EXPECT_FALSE(page.Black(W + 3, H / 2));
    EXPECT_FALSE(page.Black(W / 4, H + 3));
}

TEST_F(PlatformPrinting, AbortDocLeavesNoPage)
{
    const std::string pdf = dir + "/aborted.pdf";
    PlatformSetTestPrinter(pdf);
    Source source(40, 30);
    HDC printer = PrinterFromEntry();
    ASSERT_TRUE(printer);
    const char* title = "QuorVale - Printing a graph.";
    ASSERT_GT(Escape(printer, STARTDOC, int(std::strlen(title)), title, nullptr), 0);
    RECT band;
    ASSERT_GT(Escape(printer, NEXTBAND, 0, nullptr, &band), 0);
    EXPECT_TRUE(StretchBlt(printer, 0, 0, 200, 150, source.dc, 0, 0, 40, 30, SRCCOPY));
    // Cancelled in the middle of the page.
    EXPECT_GT(Escape(printer, ABORTDOC, 0, nullptr, nullptr), 0);
    DeleteDC(printer);
    EXPECT_EQ(PlatformPrintedPages(), 0);
    EXPECT_FALSE(FileExists(pdf));

    // A printer DC deleted before ENDDOC prints nothing either.
    printer = PrinterFromEntry();
    // The source bitmap is still selected from the first job and serves again here.
    ASSERT_TRUE(printer);
    ASSERT_GT(Escape(printer, STARTDOC, 4, "lost", nullptr), 0);
    ASSERT_GT(Escape(printer, NEXTBAND, 0, nullptr, &band), 0);
    StretchBlt(printer, 0, 0, 200, 150, source.dc, 0, 0, 40, 30, SRCCOPY);
    DeleteDC(printer);
    EXPECT_FALSE(FileExists(pdf));
}

TEST_F(PlatformPrinting, AFailingJobFailsAtStartDocOnce)
{
    const std::string pdf = dir + "/failed.pdf";
    PlatformSetTestPrinter(pdf);
    HDC printer = PrinterFromEntry();
    ASSERT_TRUE(printer);
    // The failure is armed after the DC exists, so it strikes STARTDOC and not CreateDC. The same
    // DC then starts the next job.
    PlatformFailNextPrintJob();
    EXPECT_LE(Escape(printer, STARTDOC, 4, "fail", nullptr), 0);
    EXPECT_FALSE(FileExists(pdf));
    EXPECT_GT(Escape(printer, STARTDOC, 4, "next", nullptr), 0) << "only the next job fails";
    EXPECT_GT(Escape(printer, ABORTDOC, 0, nullptr, nullptr), 0);
    DeleteDC(printer);
}

// ---------------------------------------------------------------- clipboard

TEST_F(PlatformPrinting, ClipboardTakesOneBitmapOfItsSizeAndOwnsIt)
{
    int objects = PlatformLiveGdiObjects();
    const int w = 60, h = 40;
    HDC mem = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = TestBitmap(w, h);
    HGDIOBJ old = SelectObject(mem, bitmap);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr)) << "already open";
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_BITMAP, BitmapAsHandle(bitmap)), BitmapAsHandle(bitmap));
    EXPECT_TRUE(CloseClipboard());
    // The bitmap stays selected while the clipboard takes it, and is deselected before the DC
    // goes.
    SelectObject(mem, old);
    DeleteDC(mem);
    EXPECT_FALSE(DeleteObject(bitmap)) << "the clipboard owns it";
    // The bitmap was created after the first count, so an equal count shows that it no longer
    // counts as a live object once handed over.
    EXPECT_EQ(PlatformLiveGdiObjects(), objects);

    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_TRUE(clipboard->mimeData()->hasImage());
    QImage image = clipboard->image();
    EXPECT_EQ(image.width(), w);
    EXPECT_EQ(image.height(), h);
    // With w = 60 the halves meet at x = 30, so 5 is black and 45 white; the last two samples hit
    // the right and top frame. Together they would reveal swapped colours or a mirrored image.
    EXPECT_EQ(qGray(image.pixel(5, 20)), 0);
    EXPECT_EQ(qGray(image.pixel(45, 20)), 255);
    EXPECT_EQ(qGray(image.pixel(w - 1, 20)), 0);
    EXPECT_EQ(qGray(image.pixel(45, 0)), 0);
}

TEST_F(PlatformPrinting, ClipboardHeldByAnotherProgramCannotBeOpenedAndStaysAsItWas)
{
    // The text must be set before the hold begins; it is the content that the refused calls have
    // to leave untouched.
    QGuiApplication::clipboard()->setText("keep me");
    PlatformHoldClipboardForTests(true);
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_FALSE(EmptyClipboard());
    HBITMAP bitmap = TestBitmap(10, 10);
    EXPECT_EQ(SetClipboardData(CF_BITMAP, BitmapAsHandle(bitmap)), nullptr);
    // Ownership passes only when SetClipboardData succeeds, so after a null result the caller
    // still has to delete the bitmap.
    EXPECT_TRUE(DeleteObject(bitmap)) << "a bitmap the clipboard did not take is still ours";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "keep me");
    PlatformHoldClipboardForTests(false);
    EXPECT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(CloseClipboard());
}

}  // namespace
