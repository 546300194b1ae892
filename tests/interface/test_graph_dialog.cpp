// The graph selection dialog with its remembered choices and staleness
// warning, and the graph windows it creates across the top half of the MDI
// client, each with its own copy of the data.
#include <cstring>

#include "support/file_support.h"
#include "support/frame_support.h"
#include "support/graph_window_support.h"
#include "support/modal_support.h"
#include "support/result_file_support.h"

using namespace testsupport;

namespace {

// The members follow the order of IDC_GRAPHBOX0 to 2 and of AppState.graphChosen, so {false, true,
// false} means the second box and graphChosen[1]. It serves both for the ticks read from a dialog
// and for those a test sets.
struct BoxState {
    bool x, y, conc;
};

// Each test gets a new fixture object, but the frame and AppState are shared by the whole suite.
// SetUp therefore rewrites every choice, name and file time the tests depend on, and graph windows
// are destroyed both before and after a test.
class GraphDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ProgramFrame();
        MoveWindow(AppState.hwndFrame, 0, 0, 900, 700, TRUE);
        PlatformPumpMessages();
    }

    void SetUp() override
    {
        ASSERT_TRUE(AppState.hwndClient);
        DestroyGraphs();
        // A test may leave choices at 0 in the global state; ticking all three here makes the
        // starting point independent of test order.
        for (int16_t& chosen : AppState.graphChosen) chosen = 1;
        AppState.bCheckFileTimes = 1;
        std::snprintf(AppState.szBaseName, sizeof AppState.szBaseName, "RUN-7B");
        std::snprintf(AppState.szParFile, sizeof AppState.szParFile, "%s",
                      folder.File("RUN-7B.PAR").c_str());
        std::snprintf(AppState.szDatFile, sizeof AppState.szDatFile, "%s",
                      folder.File("RUN-7B.DAT").c_str());
        WriteFile(AppState.szParFile, "parameters\r\n");
        WriteFile(AppState.szDatFile, ResultFileText(MakeTables(5, 4)));
        // Results written after the parameters.
        SetFileTime(AppState.szParFile, 1700000000);
        // 100 seconds after the parameter file, so a test that leaves the times alone gets no
        // warning. Tests make the results stale by moving the parameter time to this second or
        // later.
        SetFileTime(AppState.szDatFile, 1700000100);
        // Tests call CreateGraphWindows directly, so the tables must already be loaded; the
        // assertion stops a test whose graphs would have no data.
        AppState.bGraphData = static_cast<int16_t>(LoadGraphData(nullptr, AppState.szDatFile));
        ASSERT_EQ(AppState.bGraphData, 1);
    }

    void TearDown() override { DestroyGraphs(); }

    // Destroys the graph windows one by one through the MDI client.
    static void DestroyGraphs()
    {
        // The first child is fetched anew on each pass because destroying a window changes the
        // list. The loop ends when GetWindow returns null, so it relies on every WM_MDIDESTROY
        // really removing its child.
        while (HWND child = GetWindow(AppState.hwndClient, GW_CHILD)) {
            SendMessage(AppState.hwndClient, WM_MDIDESTROY, (WPARAM)child, 0);
            PlatformPumpMessages();
        }
    }

    // Runs the dialog: `act` sees it open, then presses a button.
    int RunDialog(std::function<void(HWND)> act)
    {
        // This handler runs while ShowGraphDialog is still in progress. A failed ASSERT inside it
        // returns from the handler alone, so act is then not called and presses no button.
        modal.dialog = [&](ModalEvent& e) {
            ASSERT_EQ(e.templateName, "GraphBox");
            // The ticks are read before act runs, so seen holds the state the dialog opened with,
            // not what the test sets afterwards.
            seen = {IsDlgButtonChecked(e.hwnd, IDC_GRAPHBOX0) != 0,
                    IsDlgButtonChecked(e.hwnd, IDC_GRAPHBOX1) != 0,
                    IsDlgButtonChecked(e.hwnd, IDC_GRAPHBOX2) != 0};
            char text[128];
            GetDlgItemText(e.hwnd, IDC_CURRENTFILE, text, sizeof text);
            fileShown = text;
            const int labelIds[3] = {IDC_GRAPHLABEL0, IDC_GRAPHLABEL1, IDC_GRAPHLABEL2};
            for (int k = 0; k < 3; ++k) {
                GetDlgItemText(e.hwnd, labelIds[k], text, sizeof text);
                titlesShown[k] = text;
            }
            act(e.hwnd);
        };
        return ShowGraphDialog(AppState.hInst, AppState.hwndFrame);
    }

    static void Press(HWND hDlg, int id)
    {
        // SendMessage returns after the dialog has handled the command, so ticks made by Set just
        // before are in place when the button is processed.
        SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }
    static void Set(HWND hDlg, BoxState s)
    {
        CheckDlgButton(hDlg, IDC_GRAPHBOX0, s.x);
        CheckDlgButton(hDlg, IDC_GRAPHBOX1, s.y);
        CheckDlgButton(hDlg, IDC_GRAPHBOX2, s.conc);
    }

    // Position and size of a child in the client's coordinates.
    static RECT Place(HWND child)
    {
        RECT c, p;
        GetWindowRect(child, &c);
        GetWindowRect(AppState.hwndClient, &p);
        RECT client;
        GetClientRect(AppState.hwndClient, &client);
        // The client's own border, if any, sits evenly around its client area.
        int border = ((p.right - p.left) - client.right) / 2;
        // The last two values are width and height, not the right and bottom edges, so callers
        // compare place.right with a width. For example, a client window 904 wide with a client
        // area of 900 gives a border of 2, and a child 302 from the window's left edge has left =
        // 300.
        return {c.left - p.left - border, c.top - p.top - border, c.right - c.left, c.bottom - c.top};
    }

    TempFolder folder;
    ModalRecorder modal;
    // Overwritten by each RunDialog, so after two dialogs in one test it describes the second.
    BoxState seen{};
    std::string fileShown, titlesShown[3];
};

TEST_F(GraphDialog, FirstUseTicksAllAndOpensThreeThirds)
{
    EXPECT_EQ(RunDialog([](HWND d) { Press(d, IDOK); }), IDOK);
    EXPECT_TRUE(seen.x && seen.y && seen.conc);
    EXPECT_EQ(fileShown, AppState.szDatFile);
    EXPECT_EQ(titlesShown[0], "X Transect");
    EXPECT_EQ(titlesShown[1], "Y Transects");
    EXPECT_EQ(titlesShown[2], "Concentration Contours");
    EXPECT_TRUE(modal.boxes.empty());

    CreateGraphWindows(AppState.hInst, AppState.hwndClient);
    PlatformPumpMessages();
    RECT client;
    GetClientRect(AppState.hwndClient, &client);
    // The base name was set as "RUN-7B"; the window titles are expected to show it in lower case.
    const char* titles[3] = {"run-7b - X-SEC", "run-7b - Y-SEC", "run-7b - CONC"};
    for (int k = 0; k < 3; ++k) {
        HWND graph = FindGraph(titles[k]);
        ASSERT_TRUE(graph) << titles[k];
        RECT place = Place(graph);
        // Multiplying before dividing matters when the width is no multiple of three: at 896 the
        // left edges are 0, 298 and 597, while k * (896 / 3) would put the last at 596.
        EXPECT_EQ(place.left, k * client.right / 3) << titles[k];
        EXPECT_EQ(place.top, 0);
        EXPECT_EQ(place.right, client.right / 3);
        EXPECT_EQ(place.bottom, client.bottom / 2);
    }
    EXPECT_EQ(GraphWindows().size(), 3u);
    EXPECT_TRUE(modal.boxes.empty());
}

TEST_F(GraphDialog, OnlyYTransectsTakeTheFullWidth)
{
    EXPECT_EQ(RunDialog([](HWND d) {
                  Set(d, {false, true, false});
                  Press(d, IDOK);
              }),
              IDOK);
    EXPECT_EQ(AppState.graphChosen[0], 0);
    EXPECT_EQ(AppState.graphChosen[1], 1);
    EXPECT_EQ(AppState.graphChosen[2], 0);
    CreateGraphWindows(AppState.hInst, AppState.hwndClient);
    PlatformPumpMessages();
    ASSERT_EQ(GraphWindows().size(), 1u);
    HWND graph = GraphWindows()[0];
    EXPECT_EQ(WindowTitle(graph), "run-7b - Y-SEC");
    RECT client, place = Place(graph);
    GetClientRect(AppState.hwndClient, &client);
    EXPECT_EQ(place.left, 0);
    EXPECT_EQ(place.top, 0);
    EXPECT_EQ(place.right, client.right);
    EXPECT_EQ(place.bottom, client.bottom / 2);

    // The next dialog starts from the choice made.
    RunDialog([](HWND d) { Press(d, IDCANCEL); });
    // Cancel is pressed without touching a box, so seen shows purely what the earlier OK stored.
    EXPECT_TRUE(!seen.x && seen.y && !seen.conc);
}

TEST_F(GraphDialog, NoneTickedCreatesNothingAndSkipsTheTimeTest)
{
    EXPECT_EQ(RunDialog([](HWND d) {
                  Set(d, {false, false, false});
                  Press(d, IDOK);
              }),
              IDOK);
    for (int16_t chosen : AppState.graphChosen) EXPECT_EQ(chosen, 0);
    CreateGraphWindows(AppState.hInst, AppState.hwndClient);
    PlatformPumpMessages();
    EXPECT_TRUE(GraphWindows().empty());

    // Stale results, but no box is ticked: no test, no warning.
    SetFileTime(AppState.szParFile, 1700000200);
    // The zeros stored by the first dialog carry over, so this one opens with no box ticked
    // although the parameter file is now 100 seconds newer than the results.
    RunDialog([](HWND d) { Press(d, IDOK); });
    EXPECT_TRUE(!seen.x && !seen.y && !seen.conc);
    EXPECT_TRUE(modal.boxes.empty());
}

TEST_F(GraphDialog, CancelKeepsTheChoices)
{
    // Stored choices become 1, 1, 0 and the dialog is set to the opposite, 0, 0, 1, so a Cancel
    // that stored any box would be noticed.
    AppState.graphChosen[2] = 0;
    EXPECT_EQ(RunDialog([](HWND d) {
                  Set(d, {false, false, true});
                  Press(d, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(AppState.graphChosen[0], 1);
    EXPECT_EQ(AppState.graphChosen[1], 1);
    EXPECT_EQ(AppState.graphChosen[2], 0);
    EXPECT_TRUE(GraphWindows().empty());
}

TEST_F(GraphDialog, StaleResultsWarnOnceAndClearEveryBox)
{
    const std::string warning = "Parameter input file has been changed since running model.";
    // The data file keeps the time 1700000100 from SetUp; each case moves just the parameter time
    // around it.
    struct Case {
        time_t parTime;
        bool checkTimes;
        bool warned;
    } cases[] = {
        {1700000200, true, true},    // parameters saved after the run
        {1700000100, true, true},    // the same second counts as changed
        {1700000200, false, false},  // checking switched off
        {1700000000, true, false},   // results newer
    };
    for (const Case& c : cases) {
        modal.boxes.clear();
        AppState.bCheckFileTimes = c.checkTimes;
        // A warned case leaves all choices at 0, and with nothing ticked the time test is skipped.
        // Without this reset the later cases would pass without testing anything.
        for (int16_t& chosen : AppState.graphChosen) chosen = 1;
        AppState.graphChosen[0] = 0;  // the warning clears the others too
        SetFileTime(AppState.szParFile, c.parTime);
        RunDialog([](HWND d) { Press(d, IDOK); });
        if (c.warned) {
            ASSERT_EQ(modal.boxes.size(), 1u);
            EXPECT_EQ(modal.boxes[0].text, warning);
            EXPECT_TRUE(!seen.x && !seen.y && !seen.conc);
            // OK straight away stores three cleared states.
            for (int16_t chosen : AppState.graphChosen) EXPECT_EQ(chosen, 0);
        } else {
            EXPECT_TRUE(modal.boxes.empty());
            EXPECT_TRUE(!seen.x && seen.y && seen.conc);
        }
    }
}

TEST_F(GraphDialog, MissingDataFileTimeIsReportedBeforeTheWarning)
{
    std::remove(AppState.szDatFile);
    RunDialog([](HWND d) { Press(d, IDCANCEL); });
    // An unreadable data file time yields two messages, the error first, and then counts as stale.
    // ASSERT is needed because both entries are indexed below.
    ASSERT_EQ(modal.boxes.size(), 2u);
    EXPECT_EQ(modal.boxes[0].text,
              std::string("Error retrieving file stat data for\n\n") + AppState.szDatFile);
    EXPECT_EQ(modal.boxes[1].text, "Parameter input file has been changed since running model.");
    EXPECT_TRUE(!seen.x && !seen.y && !seen.conc);
}

// A window that cannot get its record shows MSG_NO_GRAPH_MEMORY, destroys itself, and the
// graphs after it are not created; every record is freed with its window.
TEST_F(GraphDialog, WindowWithoutMemoryStopsTheCreation)
{
    // Compared as a baseline, not with zero, since other parts of the program may hold blocks of
    // their own.
    int blocks = PlatformLiveGlobalBlocks();
    PlatformFailNextGlobalAlloc();
    CreateGraphWindows(AppState.hInst, AppState.hwndClient);
    PlatformPumpMessages();
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, "Cannot allocate memory for graph data.");
    EXPECT_EQ(AppState.bLowMemory, 1);
    // Three graphs are chosen and just one allocation fails, so a loop that carried on would leave
    // two windows. An empty list shows that creation stopped at the first.
    EXPECT_TRUE(GraphWindows().empty());
    EXPECT_EQ(PlatformLiveGlobalBlocks(), blocks);

    modal.boxes.clear();
    CreateGraphWindows(AppState.hInst, AppState.hwndClient);
    PlatformPumpMessages();
    EXPECT_EQ(GraphWindows().size(), 3u);
    // The flag set by the failed attempt is cleared again by a creation that succeeds.
    EXPECT_EQ(AppState.bLowMemory, 0);
    // One block for each of the three windows; destroying them must bring the count back to the
    // baseline.
    EXPECT_EQ(PlatformLiveGlobalBlocks(), blocks + 3);
    DestroyGraphs();
    EXPECT_EQ(PlatformLiveGlobalBlocks(), blocks);
    EXPECT_TRUE(modal.boxes.empty());
}

TEST_F(GraphDialog, LowMemoryCreatesNoWindow)
{
    PlatformSetFreeMemoryForTests(99 * 1024);
    CreateGraphWindows(AppState.hInst, AppState.hwndClient);
    // Restored before the assertions, because a failing ASSERT returns at once and would leave the
    // setting in force for later tests.
    PlatformSetFreeMemoryForTests(0);
    PlatformPumpMessages();
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, "Low on memory. Please close some windows.");
    EXPECT_TRUE(GraphWindows().empty());
}

// Each window copies its table when it is created; a later load changes only
// the windows created after it.
TEST_F(GraphDialog, WindowsKeepTheirOwnData)
{
    // Leaves the Y transects as the sole choice, so each CreateGraphWindows call adds exactly one
    // window.
    AppState.graphChosen[0] = AppState.graphChosen[2] = 0;
    CreateGraphWindows(AppState.hInst, AppState.hwndClient);
    ASSERT_EQ(GraphWindows().size(), 1u);
    HWND first = GraphWindows()[0];

    ResultTables second = MakeTables(8, 9, 4.0);
    second.title = "Second run";
    WriteFile(AppState.szDatFile, ResultFileText(second));
    ASSERT_EQ(LoadGraphData(nullptr, AppState.szDatFile), 1);
    CreateGraphWindows(AppState.hInst, AppState.hwndClient);
    ASSERT_EQ(GraphWindows().size(), 2u);
    // No order of GraphWindows is assumed; the new window is whichever of the two is not the
    // first.
    HWND later = GraphWindows()[0] == first ? GraphWindows()[1] : GraphWindows()[0];

    // Paints a graph into a drawing record and returns its texts with the total number of points
    // over all polylines, which reveals how many rows the window holds.
    auto curves = [](HWND graph) {
        PlatformPumpMessages();
        std::vector<DrawCall> log = PaintRecord(graph);
        std::vector<std::string> texts;
        size_t points = 0;
        for (const DrawCall& c : log) {
            if (c.op == "TextOut") texts.push_back(c.text);
            if (c.op == "Polyline") points += c.points.size();
        }
        return std::make_pair(texts, points);
    };
    auto [firstTexts, firstPoints] = curves(first);
    auto [laterTexts, laterPoints] = curves(later);
    // 20 points against 45 for the second file's 9 rows. If the windows shared one table, the
    // first would show 45 as well after the second load.
    EXPECT_EQ(firstPoints, 5u * 4);  // five curves of the first file's 4 rows
    EXPECT_EQ(laterPoints, 5u * 9);
    // The run title is part of the copy too: the first window still paints its old one after the
    // load.
    EXPECT_NE(std::find(firstTexts.begin(), firstTexts.end(), "Test run"), firstTexts.end());
    EXPECT_NE(std::find(laterTexts.begin(), laterTexts.end(), "Second run"), laterTexts.end());
}

}  // namespace
