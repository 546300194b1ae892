// The frame's graph and window commands: the graph items' graying, Close
// Graph and Close All, commands on a minimised graph, Graph Results without a
// data file, commands passed on to the active graph, and the memory check.
#include "support/frame_support.h"
#include "graphs/graph_data.h"

using namespace testsupport;

namespace {

// The WM_COMMAND messages that reached the windows of the recording class.
struct CommandSeen {
    HWND hwnd;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<CommandSeen> ChildCommands;

LRESULT COMMANDCHILDWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) ChildCommands.push_back({hwnd, wParam, lParam});
    return DefMDIChildProc(hwnd, message, wParam, lParam);
}

class FrameWindows : public FrameTest {
protected:
    // A graph window of kind k made as the graph commands make them.
    HWND MakeGraph(int k)
    {
        GraphData.RowCount[k] = 0;
        GraphData.ColumnCount[k] = k == 0 ? 1 : 5;
        MDICREATESTRUCT mcs{};
        mcs.szClass = GraphText[k][GT_CLASS];
        mcs.szTitle = "test graph";
        mcs.hOwner = AppState.hInst;
        mcs.x = 0;
        mcs.y = 0;
        mcs.cx = 200;
        mcs.cy = 150;
        HWND graph = (HWND)SendMessage(AppState.hwndClient, WM_MDICREATE, 0, (LPARAM)&mcs);
        PlatformPumpMessages();
        return graph;
    }
    HWND ActiveChild() const { return (HWND)SendMessage(AppState.hwndClient, WM_MDIGETACTIVE, 0, 0); }

    // An MDI child that records the commands it receives.
    HWND MakeRecordingChild(const char* title)
    {
        WNDCLASS wc{};
        wc.lpfnWndProc = COMMANDCHILDWNDPROC;
        wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
        wc.lpszClassName = "CommandChild";
        RegisterClass(&wc);  // fails harmlessly when already registered
        MDICREATESTRUCT mcs{};
        mcs.szClass = "CommandChild";
        mcs.szTitle = title;
        mcs.hOwner = AppState.hInst;
        mcs.cx = 200;
        mcs.cy = 150;
        HWND child = (HWND)SendMessage(AppState.hwndClient, WM_MDICREATE, 0, (LPARAM)&mcs);
        PlatformPumpMessages();
        return child;
    }
    int GraphCount() const
    {
        int n = 0;
        for (HWND w = GetWindow(AppState.hwndClient, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
            if (!GetWindow(w, GW_OWNER)) n++;
        return n;
    }
};

TEST_F(FrameWindows, GraphItemsNeedAGraphWindow)
{
    const UINT graphItems[] = {IDM_CLOSEGRAPH, IDM_COPY,    IDM_PRINT,   IDM_TILE,
                               IDM_CASCADE,    IDM_ARRANGE, IDM_CLOSEALL};
    for (UINT id : graphItems) EXPECT_TRUE(Grayed(id)) << id;
    HWND graph = MakeGraph(0);
    ASSERT_TRUE(graph);
    for (UINT id : graphItems) EXPECT_FALSE(Grayed(id)) << id;
    Command(IDM_CLOSEGRAPH);
    EXPECT_FALSE(IsWindow(graph));
    for (UINT id : graphItems) EXPECT_TRUE(Grayed(id)) << id;
}

TEST_F(FrameWindows, CloseAllClosesEveryGraph)
{
    HWND graphs[3] = {MakeGraph(0), MakeGraph(1), MakeGraph(2)};
    ShowWindow(graphs[1], SW_MINIMIZE);
    PlatformPumpMessages();
    ASSERT_EQ(GraphCount(), 3);
    Command(IDM_CASCADE);
    Command(IDM_TILE);
    Command(IDM_ARRANGE);
    EXPECT_EQ(GraphCount(), 3);
    Command(IDM_CLOSEALL);
    EXPECT_EQ(GraphCount(), 0);
    for (HWND g : graphs) EXPECT_FALSE(IsWindow(g));
    EXPECT_TRUE(modal.boxes.empty());
}

TEST_F(FrameWindows, ClosingWithChangesClosesTheGraphsFirst)
{
    WriteFile(folder.File("RUN1.PAR"), ParamFileText(ValidParams()));
    Open(folder.File("RUN1.PAR"));
    ASSERT_EQ(EditAll(ValidParams()).message, "");
    HWND graph = MakeGraph(1);
    ASSERT_TRUE(graph);
    modal.answer = [](const MessageBoxSeen&) { return IDNO; };
    SendMessage(frame, WM_CLOSE, 0, 0);
    PlatformPumpMessages();
    EXPECT_FALSE(IsWindow(graph));
    EXPECT_FALSE(IsWindow(frame));
}

TEST_F(FrameWindows, MinimisedGraphIsNeitherCopiedNorPrinted)
{
    HWND graph = MakeGraph(0);
    ShowWindow(graph, SW_MINIMIZE);
    PlatformPumpMessages();
    ASSERT_TRUE(IsIconic(graph));
    Command(IDM_COPY);
    Command(IDM_PRINT);
    EXPECT_EQ(modal.Texts(), (std::vector<std::string>{"Restore graph window from iconic state.",
                                                       "Restore graph window from iconic state."}));
    EXPECT_EQ(AppState.bPrinting, 0);
}

TEST_F(FrameWindows, GraphResultsWithoutDataFileShowsOnlyTheHint)
{
    WriteFile(folder.File("RUN1.PAR"), ParamFileText(ValidParams()));
    Open(folder.File("RUN1.PAR"));
    modal.Clear();
    Command(IDM_GRAPH);
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{"Run Kestrune model to generate plot file\n\n"});
    EXPECT_TRUE(modal.dialogs.empty());
    EXPECT_EQ(AppState.bGraphData, 0);
}

// An id the frame does not know reaches the active window of the MDI client
// as the same WM_COMMAND, and then the frame's default processing, where an
// id of the window list (IDM_FIRSTCHILD for the first window made, the next
// for the second) activates its window.  The frame's own commands are not passed on.
TEST_F(FrameWindows, UnknownCommandGoesToTheActiveWindowThenToTheWindowList)
{
    HWND first = MakeRecordingChild("first");
    HWND second = MakeRecordingChild("second");
    ASSERT_TRUE(first && second);
    ASSERT_EQ(ActiveChild(), second);

    struct Case {
        WPARAM wParam;
        LPARAM lParam;
        HWND receiver;  // the window active when it is sent; null: none gets it
        HWND activeAfter;
    } cases[] = {
        {MAKEWPARAM(160, 0), 0, second, second},
        {MAKEWPARAM(4321, 1), 0x5678, second, second},
        {MAKEWPARAM(IDM_FIRSTCHILD, 0), 0, second, first},
        {MAKEWPARAM(IDM_FIRSTCHILD + 1, 0), 0x42, first, second},
        {MAKEWPARAM(IDM_CASCADE, 0), 0, nullptr, second},
        {MAKEWPARAM(IDM_CHECKTIMES, 0), 0, nullptr, second},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << LOWORD(c.wParam));
        ChildCommands.clear();
        SendMessage(frame, WM_COMMAND, c.wParam, c.lParam);
        PlatformPumpMessages();
        if (c.receiver) {
            ASSERT_EQ(ChildCommands.size(), 1u);
            EXPECT_EQ(ChildCommands[0].hwnd, c.receiver);
            EXPECT_EQ(ChildCommands[0].wParam, c.wParam);
            EXPECT_EQ(ChildCommands[0].lParam, c.lParam);
        } else {
            EXPECT_TRUE(ChildCommands.empty());
        }
        EXPECT_EQ(ActiveChild(), c.activeAfter);
    }
    EXPECT_TRUE(modal.boxes.empty());

    // Without a window in the MDI client the id goes nowhere and nothing fails.
    SendMessage(AppState.hwndClient, WM_MDIDESTROY, (WPARAM)first, 0);
    SendMessage(AppState.hwndClient, WM_MDIDESTROY, (WPARAM)second, 0);
    PlatformPumpMessages();
    ASSERT_FALSE(IsWindow(ActiveChild()));
    ChildCommands.clear();
    EXPECT_EQ(SendMessage(frame, WM_COMMAND, MAKEWPARAM(4321, 0), 0), 0);
    EXPECT_TRUE(ChildCommands.empty());
    EXPECT_TRUE(modal.boxes.empty());
}

TEST_F(FrameWindows, MemoryCheckWantsOneHundredKilobytes)
{
    const struct {
        DWORD bytes;
        int passes;
    } cases[] = {{100 * 1024, 1}, {100 * 1024 - 1, 0}, {0xF0000000u, 1}, {1024, 0}};
    for (const auto& c : cases) {
        modal.Clear();
        PlatformSetFreeMemoryForTests(c.bytes);
        int result = CheckMemory(frame);
        PlatformSetFreeMemoryForTests(0);
        EXPECT_EQ(result, c.passes) << c.bytes;
        EXPECT_EQ(AppState.bLowMemory, c.passes ? 0 : 1) << c.bytes;
        if (c.passes) EXPECT_TRUE(modal.boxes.empty()) << c.bytes;
        else
            EXPECT_EQ(modal.Texts(),
                      std::vector<std::string>{"Low on memory. Please close some windows."});
    }
}

}  // namespace
