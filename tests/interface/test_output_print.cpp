// Printing a graph: the printed size, the five results each produced for
// real, the page read back from the PDF the test printer writes, the abort
// box while the job runs, and the commands that arrive during printing.
#include <algorithm>
#include <fstream>

#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include "output/print_graph.h"
#include "support/file_support.h"
#include "support/frame_support.h"
#include "support/graph_window_support.h"
#include "support/modal_support.h"
#include "support/process_support.h"

using namespace testsupport;

namespace {

// ---------------------------------------------------------------- size arithmetic

TEST(PrintTargetSize, KeepsMillimetresAndFitsOneAxis)
{
    // Screen: 640 pixels across 208 mm, 480 down 156 mm; printer: 2400
    // across 203 mm, 3150 down 266 mm.
    const DEVICESIZE screen{640, 480, 208, 156};
    const DEVICESIZE printer{2400, 3150, 203, 266};
    struct Case {
        int w, h, W, H;
    } cases[] = {
        {400, 300, 1536, 1154},    // 400 * 0.325 * 2400/203 = 1536.9
        {2000, 300, 2400, 360},    // 7684 x 1154, too wide: 1154 * 2400/7684 = 360.4
        {400, 3000, 419, 3150},    // 1536 x 11546, too high: 1536 * 3150/11546 = 419.07
        {2000, 3000, 2400, 3606},  // fitted across only; the height is not tested again
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int W = -1, H = -1;
        PrintTargetSize(c.w, c.h, screen, printer, &W, &H);
        EXPECT_EQ(W, c.W) << c.w << " x " << c.h;
        EXPECT_EQ(H, c.H) << c.w << " x " << c.h;
    }
}

// ---------------------------------------------------------------- PDF pages

// pdftoppm's grey image of the top-left part of page 1, at `pixelsAcross`
// pixels over the width of the page.
struct Page {
    int width = 0, height = 0;
    std::vector<uint8_t> grey;
    bool Black(int x, int y) const { return grey[(size_t)y * width + x] < 128; }
};

bool ReadPgm(const std::string& path, Page* page)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> page->width >> page->height >> maxval;
    in.get();
    if (magic != "P5" || maxval != 255) return false;
    page->grey.resize((size_t)page->width * page->height);
    in.read((char*)page->grey.data(), (std::streamsize)page->grey.size());
    return (bool)in;
}

// Renders the area cx by cy from the page's top-left corner, with the page
// scaled to pageCx by pageCy pixels.
bool RenderPage(const std::string& pdf, int pageCx, int pageCy, int cx, int cy, Page* page)
{
    std::string base = pdf + ".render";
    if (!RunProgram({"pdftoppm",
                     "-gray",
                     "-singlefile",
                     "-aa",
                     "no",
                     "-aaVector",
                     "no",
                     "-scale-to-x",
                     std::to_string(pageCx),
                     "-scale-to-y",
                     std::to_string(pageCy),
                     "-x",
                     "0",
                     "-y",
                     "0",
                     "-W",
                     std::to_string(cx),
                     "-H",
                     std::to_string(cy),
                     pdf,
                     base}))
        return false;
    return ReadPgm(base + ".pgm", page);
}

// The number of pages of a PDF file as pdfinfo reads it; 0 when there is no
// file or it holds no readable document.
int PdfPages(const std::string& pdf)
{
    if (!std::filesystem::exists(pdf)) return 0;
    std::string info = pdf + ".info";
    if (!RunProgram({"pdfinfo", pdf}, info)) return 0;
    std::ifstream in(info);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("Pages:", 0) == 0) return std::atoi(line.c_str() + 6);
    return 0;
}

DEVICESIZE CapsOf(HDC hdc)
{
    return {GetDeviceCaps(hdc, HORZRES), GetDeviceCaps(hdc, VERTRES), GetDeviceCaps(hdc, HORZSIZE),
            GetDeviceCaps(hdc, VERTSIZE)};
}

// ---------------------------------------------------------------- a hook in the print

// Runs code from inside the next print: a message posted to a hidden window
// of its own is dispatched by the print's abort procedure while the job runs.
std::function<void()>& HookAction()
{
    static std::function<void()> action;
    return action;
}
LRESULT HookWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER + 1) {
        std::function<void()> action = HookAction();
        HookAction() = nullptr;
        if (action) action();
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}
HWND HookWindow()
{
    static HWND hook = nullptr;
    if (hook) return hook;
    WNDCLASS wc{};
    wc.lpfnWndProc = HookWindowProc;
    wc.lpszClassName = "OutputTestHook";
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    RegisterClass(&wc);
    hook = CreateWindow("OutputTestHook", "hook", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                        nullptr, nullptr);
    return hook;
}
// The action runs at the first message dispatch of the next print.
void DuringNextPrint(std::function<void()> action)
{
    HookAction() = std::move(action);
    PostMessage(HookWindow(), WM_USER + 1, 0, 0);
}

// The abort box's Cancel button, to be pressed as the user does; null when
// no abort box shows.
QPushButton* AbortBoxCancel()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "QuorVale")
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->text().remove('&') == "Cancel") return b;
    return nullptr;
}

// ---------------------------------------------------------------- fixture

class Printing : public ::testing::Test {
protected:
    TempFolder folder;
    std::string pdf;
    HWND frame = nullptr;

    void SetUp() override
    {
        frame = ProgramFrame();
        ASSERT_TRUE(frame);
        pdf = folder.File("page.pdf");
        PlatformSetTestPrinter(pdf);
    }
    void TearDown() override
    {
        CloseGraphs();
        HookAction() = nullptr;
        PlatformSetTestPrinter("");
        PlatformSetDeviceEntryForTests(nullptr);
        PlatformSetBandResultsForTests({});
    }

    // Print Graph as the user gives it, on the active graph window.
    void PrintCommand() { SendMessage(frame, WM_COMMAND, IDM_PRINT, 0); }

    // The printer's size and resolution, as PrintGraph sees them.
    DEVICESIZE PrinterCaps()
    {
        HDC hdc = GetPrinterDC();
        EXPECT_TRUE(hdc);
        DEVICESIZE caps = hdc ? CapsOf(hdc) : DEVICESIZE{};
        if (hdc) DeleteDC(hdc);
        return caps;
    }
    DEVICESIZE ScreenCaps(HWND hwnd)
    {
        HDC hdc = GetDC(hwnd);
        DEVICESIZE caps = CapsOf(hdc);
        ReleaseDC(hwnd, hdc);
        return caps;
    }

    // The printed W x H of the window's client area.
    void TargetSize(HWND graph, int* W, int* H)
    {
        RECT rc;
        GetClientRect(graph, &rc);
        PrintTargetSize(rc.right, rc.bottom, ScreenCaps(graph), PrinterCaps(), W, H);
    }
};

// ---------------------------------------------------------------- the five results

TEST_F(Printing, NoPrinterGives433AndLeavesNothingBehind)
{
    HWND graph = MakeGraph(0);
    ASSERT_TRUE(IsWindow(graph));
    PlatformSetTestPrinter("");
    int dcs = PlatformLiveDeviceContexts(), objects = PlatformLiveGdiObjects();
    EXPECT_EQ(GetPrinterDC(), nullptr);

    ModalRecorder modal;
    PrintCommand();
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{"Printer is not available."});
    EXPECT_EQ(AppState.bPrinting, 0);
    EXPECT_EQ(PrintGraph(graph), MSG_NO_PRINTER);
    EXPECT_EQ(PlatformLiveDeviceContexts(), dcs);
    EXPECT_EQ(PlatformLiveGdiObjects(), objects);
    EXPECT_TRUE(IsWindowEnabled(AppState.hwndClient));
    EXPECT_EQ(hDlgPrint, nullptr);
}

// An entry without its device name, driver or port names no printer.  The
// name ends at a comma; the driver and the port end at a comma or a blank,
// and delimiters in a row count as one.
TEST_F(Printing, IncompleteDeviceEntryGives433)
{
    MakeGraph(0);
    char full[64] = "";
    GetProfileString("windows", "device", "", full, sizeof full);
    const std::string entry = full;
    size_t comma1 = entry.find(','), comma2 = entry.find(',', comma1 + 1);
    ASSERT_NE(comma2, std::string::npos) << entry;
    const std::string name = entry.substr(0, comma1);
    const std::string driver = entry.substr(comma1 + 1, comma2 - comma1 - 1);
    const std::string port = entry.substr(comma2 + 1);

    struct Case {
        std::string entry;
        bool printer;
    } cases[] = {
        {name, false},
        {name + "," + driver, false},
        {name + "," + driver + ",", false},
        {name + "," + driver + " , ", false},
        {"," + driver + "," + port, false},  // the driver is taken for the name: no port left
        {",,,", false},
        {entry, true},
        {name + ", " + driver + " " + port, true},
        {name + ",," + driver + ",," + port, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("[" + c.entry + "]");
        PlatformSetDeviceEntryForTests(c.entry.c_str());
        int dcs = PlatformLiveDeviceContexts();
        HDC hdc = GetPrinterDC();
        EXPECT_EQ(hdc != nullptr, c.printer);
        if (hdc) DeleteDC(hdc);
        EXPECT_EQ(PlatformLiveDeviceContexts(), dcs);
        if (!c.printer) {
            ModalRecorder modal;
            PrintCommand();
            EXPECT_EQ(modal.Texts(), std::vector<std::string>{"Printer is not available."});
            EXPECT_EQ(PlatformLiveDeviceContexts(), dcs);
        }
    }
}

TEST_F(Printing, PrinterWithoutBitmapsGives421)
{
    HWND graph = MakeGraph(0);
    PlatformSetTestPrinter(pdf, false);
    int dcs = PlatformLiveDeviceContexts(), objects = PlatformLiveGdiObjects();

    ModalRecorder modal;
    PrintCommand();
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{"Chosen printer cannot print bitmaps."});
    EXPECT_EQ(PrintGraph(graph), MSG_NO_BITMAP_PRINTER);
    EXPECT_EQ(PlatformLiveDeviceContexts(), dcs);
    EXPECT_EQ(PlatformLiveGdiObjects(), objects);
    EXPECT_EQ(PdfPages(pdf), 0);
    EXPECT_TRUE(IsWindowEnabled(AppState.hwndClient));
}

TEST_F(Printing, FailingJobGives432AndPrintsNothing)
{
    HWND graph = MakeGraph(0);
    int dcs = PlatformLiveDeviceContexts(), objects = PlatformLiveGdiObjects();
    PlatformFailNextPrintJob();

    ModalRecorder modal;
    PrintCommand();
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{"Error encountered during printing."});
    EXPECT_EQ(PlatformPrintedPages(), 0);
    EXPECT_EQ(PdfPages(pdf), 0);
    EXPECT_EQ(hDlgPrint, nullptr);
    EXPECT_TRUE(IsWindowEnabled(AppState.hwndClient));
    EXPECT_TRUE(IsWindow(graph));
    EXPECT_EQ(PlatformLiveDeviceContexts(), dcs);
    EXPECT_EQ(PlatformLiveGdiObjects(), objects);
}

// The pages go out at the end of the document; a printer that cannot take
// them then (here a PDF file that cannot be written) is an error, not a success.
TEST_F(Printing, DocumentRefusedAtItsEndGives432)
{
    HWND graph = MakeGraph(0);
    std::string unwritable = folder.File("missing/page.pdf");
    PlatformSetTestPrinter(unwritable);
    ModalRecorder modal;
    PrintCommand();
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{"Error encountered during printing."});
    EXPECT_EQ(PlatformPrintedPages(), 0);
    EXPECT_FALSE(std::filesystem::exists(unwritable));
    EXPECT_EQ(hDlgPrint, nullptr);
    EXPECT_TRUE(IsWindowEnabled(AppState.hwndClient));
    EXPECT_TRUE(IsWindow(graph));
}

// Cancel pressed in the abort box while the job runs: the job is dropped.
TEST_F(Printing, CancelInTheAbortBoxGives401AndDropsThePage)
{
    MakeGraph(1);
    int dcs = PlatformLiveDeviceContexts(), objects = PlatformLiveGdiObjects();
    bool ran = false, clientDisabled = false, closeGrayed = false;
    std::string caption;
    DuringNextPrint([&] {
        ran = true;
        ASSERT_TRUE(IsWindow(hDlgPrint));
        char text[64] = "";
        GetWindowText(hDlgPrint, text, sizeof text);
        caption = text;
        UINT state = GetMenuState(GetSystemMenu(hDlgPrint, FALSE), SC_CLOSE, MF_BYCOMMAND);
        closeGrayed = state != (UINT)-1 && (state & MF_GRAYED);
        clientDisabled = !IsWindowEnabled(AppState.hwndClient);
        // Press the dialog's Cancel button as the user does.
        QPushButton* cancel = AbortBoxCancel();
        ASSERT_TRUE(cancel);
        cancel->click();
    });

    ModalRecorder modal;
    PrintCommand();
    PlatformPumpMessages();
    EXPECT_TRUE(ran);
    EXPECT_EQ(caption, "QuorVale");
    EXPECT_TRUE(closeGrayed);
    EXPECT_TRUE(clientDisabled);
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{"User has chosen to abort printing."});
    EXPECT_EQ(bUserAbort, 1);
    EXPECT_EQ(hDlgPrint, nullptr);
    EXPECT_EQ(PlatformPrintedPages(), 0);
    EXPECT_EQ(PdfPages(pdf), 0);
    EXPECT_TRUE(IsWindowEnabled(AppState.hwndClient));
    EXPECT_EQ(AppState.bPrinting, 0);
    EXPECT_EQ(PlatformLiveDeviceContexts(), dcs);
    EXPECT_EQ(PlatformLiveGdiObjects(), objects);
}

// NEXTBAND: a first result that is not positive, or a later negative one, is
// an error and nothing is printed; a later 0 is no error; Cancel together
// with an error gives 401.
TEST_F(Printing, BandResults)
{
    const char* error = "Error encountered during printing.";
    struct Case {
        const char* name;
        std::vector<int> results;
        bool cancel;
        const char* message;  // null for none
        int pages;
    } cases[] = {
        {"first band 0", {0}, false, error, 0},
        {"first band negative", {SP_ERROR}, false, error, 0},
        {"later band negative", {1, SP_ERROR}, false, error, 0},
        {"later band 0", {1, 0}, false, nullptr, 1},
        {"later band negative with Cancel",
         {1, SP_ERROR},
         true,
         "User has chosen to abort printing.",
         0},
    };
    HWND graph = MakeGraph(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(pdf);
        int dcs = PlatformLiveDeviceContexts(), objects = PlatformLiveGdiObjects();
        PlatformSetBandResultsForTests(c.results);
        bool cancelled = false;
        if (c.cancel)
            DuringNextPrint([&] {
                QPushButton* cancel = AbortBoxCancel();
                ASSERT_TRUE(cancel);
                cancel->click();
                cancelled = true;
            });

        ModalRecorder modal;
        PrintCommand();
        PlatformPumpMessages();
        EXPECT_EQ(cancelled, c.cancel);
        std::vector<std::string> expected;
        if (c.message) expected.push_back(c.message);
        EXPECT_EQ(modal.Texts(), expected);
        EXPECT_EQ(PlatformPrintedPages(), c.pages);
        EXPECT_EQ(PdfPages(pdf), c.pages);
        EXPECT_EQ(hDlgPrint, nullptr);
        EXPECT_EQ(AppState.bPrinting, 0);
        EXPECT_TRUE(IsWindowEnabled(AppState.hwndClient));
        EXPECT_TRUE(IsWindow(graph));
        EXPECT_EQ(PlatformLiveDeviceContexts(), dcs);
        EXPECT_EQ(PlatformLiveGdiObjects(), objects);
        HookAction() = nullptr;
        PlatformSetBandResultsForTests({});
    }
}

TEST_F(Printing, SuccessPrintsOnePageAndCleansUp)
{
    HWND graph = MakeGraph(2);
    int dcs = PlatformLiveDeviceContexts(), objects = PlatformLiveGdiObjects();
    bool dialogShown = false;
    DuringNextPrint([&] { dialogShown = IsWindow(hDlgPrint) && IsWindowVisible(hDlgPrint); });

    ModalRecorder modal;
    PrintCommand();
    EXPECT_TRUE(dialogShown);
    EXPECT_TRUE(modal.boxes.empty());
    EXPECT_EQ(PlatformPrintedPages(), 1);
    EXPECT_EQ(PdfPages(pdf), 1);
    EXPECT_EQ(hDlgPrint, nullptr);
    EXPECT_EQ(bUserAbort, 0);
    EXPECT_TRUE(IsWindowEnabled(AppState.hwndClient));
    EXPECT_TRUE(IsWindow(graph));
    EXPECT_EQ(PlatformLiveDeviceContexts(), dcs);
    EXPECT_EQ(PlatformLiveGdiObjects(), objects);
}

// ---------------------------------------------------------------- the page

// Black pixels of the page inside the W x H box from its top-left corner,
// nothing outside it, and the picture inside is the window's.
void ExpectPageHoldsWindow(const Page& page, const Pixels& window, int W, int H)
{
    int minX = page.width, minY = page.height, maxX = -1, maxY = -1;
    for (int y = 0; y < page.height; y++)
        for (int x = 0; x < page.width; x++)
            if (page.Black(x, y)) {
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
    // The window carries a black frame on its outermost pixels.
    EXPECT_LE(minX, 1);
    EXPECT_LE(minY, 1);
    EXPECT_NEAR(maxX, W - 1, 1.0);
    EXPECT_NEAR(maxY, H - 1, 1.0);

    // Each window pixel, sampled at the middle of its printed cell.
    int compared = 0, differ = 0;
    for (int y = 0; y < window.height; y++)
        for (int x = 0; x < window.width; x++) {
            int px = (int)((x + 0.5) * W / window.width);
            int py = (int)((y + 0.5) * H / window.height);
            if (px >= page.width || py >= page.height) continue;
            compared++;
            if (page.Black(px, py) != !window.IsWhite(x, y)) differ++;
        }
    EXPECT_GT(compared, window.width * window.height / 2);
    EXPECT_LE(differ, compared / 100) << differ << " of " << compared << " pixels differ";
}

// Draws a one-pixel black frame around the window's client area, over the graph.
void FrameClientArea(HWND hwnd)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    HDC hdc = GetDC(hwnd);
    MoveTo(hdc, 0, 0);
    LineTo(hdc, rc.right - 1, 0);
    LineTo(hdc, rc.right - 1, rc.bottom - 1);
    LineTo(hdc, 0, rc.bottom - 1);
    LineTo(hdc, 0, 0);
    ReleaseDC(hwnd, hdc);
}

TEST_F(Printing, PageHoldsTheGraphAtItsSizeFromTheTopLeftCorner)
{
    HWND graph = MakeGraph(1);
    FrameClientArea(graph);
    DrawGreyLine(graph);
    Pixels window = WindowPixels(graph);
    ASSERT_GT(window.width, 50);
    ASSERT_GT(window.height, 50);
    int W = 0, H = 0;
    TargetSize(graph, &W, &H);
    DEVICESIZE printer = PrinterCaps();
    DEVICESIZE screen = ScreenCaps(graph);
    // Same size in millimetres on paper as on the screen, within a printer pixel.
    EXPECT_NEAR(W * (double)printer.horzSize / printer.horzRes,
                window.width * (double)screen.horzSize / screen.horzRes,
                (double)printer.horzSize / printer.horzRes + 1e-9);
    ASSERT_LT(W, printer.horzRes);
    ASSERT_LT(H, printer.vertRes);

    ModalRecorder modal;
    EXPECT_EQ(PrintGraph(graph), 0);
    ASSERT_EQ(PdfPages(pdf), 1);
    Page page;
    ASSERT_TRUE(RenderPage(pdf, printer.horzRes, printer.vertRes, W + 40, H + 40, &page));
    ExpectPageHoldsWindow(page, window, W, H);
    EXPECT_TRUE(modal.boxes.empty());
}

// A graph wider than the page is fitted across it, keeping its proportions.
TEST_F(Printing, WideGraphIsFittedToThePageWidth)
{
    HWND graph = MakeGraph(0);
    DEVICESIZE printer = PrinterCaps();
    DEVICESIZE screen = ScreenCaps(graph);
    // A client area wider than the printable width in millimetres.
    int wide = (int)(1.3 * printer.horzSize * screen.horzRes / screen.horzSize);
    RECT outer, client;
    GetWindowRect(graph, &outer);
    GetClientRect(graph, &client);
    MoveWindow(graph, 0, 0, wide + (outer.right - outer.left - client.right), 200, TRUE);
    PlatformPumpMessages();
    FrameClientArea(graph);
    Pixels window = WindowPixels(graph);
    int W = 0, H = 0;
    TargetSize(graph, &W, &H);
    ASSERT_EQ(W, printer.horzRes) << "client " << window.width << " x " << window.height;

    EXPECT_EQ(PrintGraph(graph), 0);
    Page page;
    ASSERT_TRUE(RenderPage(pdf, printer.horzRes, printer.vertRes, W, H + 40, &page));
    ExpectPageHoldsWindow(page, window, W, H);
}

// ---------------------------------------------------------------- commands while printing

TEST_F(Printing, SecondPrintIsRefusedWhileOneRuns)
{
    MakeGraph(0);
    ModalRecorder modal;
    DuringNextPrint([&] { SendMessage(frame, WM_COMMAND, IDM_PRINT, 0); });
    PrintCommand();
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{"Graph is already being printed."});
    EXPECT_EQ(PlatformPrintedPages(), 1);
}

// Closing the graph being printed does not touch the job: the page still
// holds the picture taken when the print started.
TEST_F(Printing, CloseGraphDuringPrintingClosesItAndThePagePrints)
{
    HWND graph = MakeGraph(0);
    FrameClientArea(graph);
    Pixels window = WindowPixels(graph);
    int W = 0, H = 0;
    TargetSize(graph, &W, &H);
    DEVICESIZE printer = PrinterCaps();
    bool closed = false;
    DuringNextPrint([&] {
        EXPECT_EQ(CommandAllowedWhilePrinting(frame, IDM_CLOSEGRAPH), 1);
        SendMessage(frame, WM_COMMAND, IDM_CLOSEGRAPH, 0);
        closed = !IsWindow(graph);
    });

    ModalRecorder modal;
    PrintCommand();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(modal.boxes.empty());
    EXPECT_EQ(PlatformPrintedPages(), 1);
    EXPECT_TRUE(IsWindowEnabled(AppState.hwndClient));
    Page page;
    ASSERT_TRUE(RenderPage(pdf, printer.horzRes, printer.vertRes, W + 40, H + 40, &page));
    ExpectPageHoldsWindow(page, window, W, H);
}

TEST_F(Printing, CloseAllDuringPrintingClosesEveryGraphAndKeepsTheAbortBox)
{
    MakeGraph(1);
    MakeGraph(2);
    bool allClosed = false, dialogKept = false;
    DuringNextPrint([&] {
        EXPECT_EQ(CommandAllowedWhilePrinting(frame, IDM_CLOSEALL), 1);
        SendMessage(frame, WM_COMMAND, IDM_CLOSEALL, 0);
        allClosed = GetWindow(AppState.hwndClient, GW_CHILD) == nullptr;
        dialogKept = IsWindow(hDlgPrint);
    });

    ModalRecorder modal;
    PrintCommand();
    EXPECT_TRUE(allClosed);
    EXPECT_TRUE(dialogKept);
    EXPECT_TRUE(modal.boxes.empty());
    EXPECT_EQ(PlatformPrintedPages(), 1);
    EXPECT_EQ(hDlgPrint, nullptr);
    EXPECT_TRUE(IsWindowEnabled(AppState.hwndClient));
}

TEST_F(Printing, NewDuringPrintingEmptiesTheDocumentAndThePagePrints)
{
    MakeGraph(0);
    std::snprintf(AppState.szBaseName, sizeof AppState.szBaseName, "RUN1");
    std::snprintf(AppState.szParFile, sizeof AppState.szParFile, "RUN1.PAR");
    AppState.bHaveParams = 1;
    AppState.bModified = 0;
    DuringNextPrint([&] {
        EXPECT_EQ(CommandAllowedWhilePrinting(frame, IDM_NEW), 1);
        SendMessage(frame, WM_COMMAND, IDM_NEW, 0);
    });

    ModalRecorder modal;
    PrintCommand();
    EXPECT_TRUE(modal.boxes.empty());
    EXPECT_STREQ(AppState.szParFile, "");
    EXPECT_EQ(AppState.bHaveParams, 0);
    EXPECT_EQ(PlatformPrintedPages(), 1);
}

// Exit, the close button and the end of the session are refused while a
// graph prints: the frame stays, with MSG_CLOSE_WHILE_PRINTING, and the job completes.
TEST_F(Printing, ClosingTheFrameDuringPrintingIsRefused)
{
    MakeGraph(0);
    AppState.bModified = 0;
    LRESULT sessionAnswer = -1;
    bool frameKept = false, exitAllowed = true;
    DuringNextPrint([&] {
        exitAllowed = CommandAllowedWhilePrinting(frame, IDM_EXIT);
        SendMessage(frame, WM_COMMAND, IDM_EXIT, 0);
        SendMessage(frame, WM_CLOSE, 0, 0);
        sessionAnswer = SendMessage(frame, WM_QUERYENDSESSION, 0, 0);
        frameKept = IsWindow(frame) && IsWindow(AppState.hwndClient) && IsWindow(hDlgPrint);
    });

    ModalRecorder modal;
    PrintCommand();
    EXPECT_FALSE(exitAllowed);
    EXPECT_EQ(sessionAnswer, 0);
    EXPECT_TRUE(frameKept);
    const std::string refused = "Cannot close QuorVale while a graph is being printed.";
    EXPECT_EQ(modal.Texts(), std::vector<std::string>(4, refused));
    EXPECT_EQ(PlatformPrintedPages(), 1);
    EXPECT_TRUE(IsWindow(frame));

    // Once the job has ended, closing is no longer held up by printing.
    EXPECT_EQ(CloseAllowedWhilePrinting(frame), 1);
    EXPECT_EQ(CommandAllowedWhilePrinting(frame, IDM_EXIT), 1);
}

// A quit message met by the abort procedure is left for the program's own
// message loop, and the job still completes.
TEST_F(Printing, QuitMessageDuringPrintingIsKeptForTheMessageLoop)
{
    MakeGraph(0);
    DuringNextPrint([] { PostQuitMessage(7); });
    ModalRecorder modal;
    PrintCommand();
    EXPECT_TRUE(modal.boxes.empty());
    EXPECT_EQ(PlatformPrintedPages(), 1);
    MSG msg{};
    bool quit = false;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        if (msg.message == WM_QUIT) {
            quit = true;
            break;
        }
    ASSERT_TRUE(quit);
    EXPECT_EQ(msg.wParam, 7u);
}

TEST(CommandsWhilePrinting, OnlyExitIsRefused)
{
    ASSERT_TRUE(ProgramFrame());
    ModalRecorder modal;
    const int ids[] = {IDM_NEW,       IDM_OPEN,         IDM_SAVE,     IDM_EDIT,
                       IDM_RUN,       IDM_GRAPH,        IDM_COPY,     IDM_CLOSEGRAPH,
                       IDM_FONT_AXIS, IDM_FONT_DEFAULT, IDM_CLOSEALL, IDM_EXIT};
    for (int printing = 0; printing <= 1; printing++) {
        AppState.bPrinting = (int16_t)printing;
        for (int id : ids)
            EXPECT_EQ(CommandAllowedWhilePrinting(ProgramFrame(), id),
                      printing && id == IDM_EXIT ? 0 : 1)
                << id << (printing ? " while printing" : "");
        EXPECT_EQ(CloseAllowedWhilePrinting(ProgramFrame()), printing ? 0 : 1);
    }
    AppState.bPrinting = 0;
    const std::string refused = "Cannot close QuorVale while a graph is being printed.";
    EXPECT_EQ(modal.Texts(), std::vector<std::string>(2, refused));
}

}  // namespace
