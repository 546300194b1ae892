// The frame's graph and window commands: the graph items' graying, Close
// Graph and Close All, commands on a minimised graph, Graph Results without a
// data file, commands passed on to the active graph, and the memory check.
#include "support/frame_support.h"
#include "graphs/graph_data.h"

using namespace testsupport;

namespace {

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
    EXPECT_EQ(modal.Texts(),
              std::vector<std::string>{"Run Kestrune model to generate plot file\n\n"});
    EXPECT_TRUE(modal.dialogs.empty());
    EXPECT_EQ(AppState.bGraphData, 0);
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
        if (c.passes)
            EXPECT_TRUE(modal.boxes.empty()) << c.bytes;
        else
            EXPECT_EQ(modal.Texts(),
                      std::vector<std::string>{"Low on memory. Please close some windows."});
    }
}

}  // namespace
