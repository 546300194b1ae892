// The whole road through the real program: open the example parameter file,
// run the real model, choose Graph Results, and find the three graphs side by
// side, each keeping its own data after another run is loaded.
#include "support/file_support.h"
#include "support/frame_support.h"
#include "support/graph_window_support.h"
#include "support/modal_support.h"

using namespace testsupport;

namespace {

class GraphProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(folder.Enter());
        ASSERT_TRUE(ProgramFrame());
        MoveWindow(AppState.hwndFrame, 0, 0, 1000, 760, TRUE);
        PlatformPumpMessages();
        modal.dialog = [](ModalEvent& e) {
            if (e.templateName == "GraphBox") SendMessage(e.hwnd, WM_COMMAND, IDOK, 0);
            else SendMessage(e.hwnd, WM_COMMAND, IDCANCEL, 0);
        };
    }

    void TearDown() override
    {
        Command(IDM_CLOSEALL);
        folder.Leave();
    }

    LRESULT Command(int id) { return SendCommand(AppState.hwndFrame, id); }

    // Opens a parameter file through the Open dialog.
    void Open(const std::string& path)
    {
        modal.openPaths.push_back(path);
        Command(IDM_OPEN);
        modal.openPaths.clear();
    }

    // Runs the model on the open document and waits until it has written both
    // of its files.
    void RunModel(const std::string& base)
    {
        std::string dat = folder.File(base + ".DAT"), txt = folder.File(base + ".TXT");
        std::remove(dat.c_str());
        std::remove(txt.c_str());
        Command(IDM_RUN);
        // The data file is complete with its closing empty line.
        bool written = WaitForFiles({dat, txt}, [](const std::vector<std::string>& files) {
            const std::string &d = files[0], &t = files[1];
            return d.size() > 4 && d.compare(d.size() - 4, 4, "\r\n\r\n") == 0 && !t.empty();
        });
        ASSERT_TRUE(written) << "the model wrote no results for " << base;
    }

    static std::vector<std::vector<POINT>> Curves(const std::vector<DrawCall>& log)
    {
        std::vector<std::vector<POINT>> curves;
        for (const DrawCall& c : log)
            if (c.op == "Polyline") curves.push_back(c.points);
        return curves;
    }
    static bool HasText(const std::vector<DrawCall>& log, const std::string& text)
    {
        for (const DrawCall& c : log)
            if (c.op == "TextOut" && c.text == text) return true;
        return false;
    }
    static bool SameCurves(const std::vector<std::vector<POINT>>& a,
                           const std::vector<std::vector<POINT>>& b)
    {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i].size() != b[i].size()) return false;
            for (size_t j = 0; j < a[i].size(); ++j)
                if (a[i][j].x != b[i][j].x || a[i][j].y != b[i][j].y) return false;
        }
        return true;
    }

    TempFolder folder;
    // The model runs ended, whatever happened, before the folder goes.
    ProgramsInFolder programs{folder.path};
    ModalRecorder modal;
};

TEST_F(GraphProgram, ExampleRunGivesThreeGraphsThatKeepTheirData)
{
    std::string example = ReadFile(std::string(QV_SOURCE_DIR) + "/examples/EXAMPLE.PAR");
    ASSERT_FALSE(example.empty());
    std::string exampleTitle = example.substr(0, example.find("\r\n"));
    WriteFile(folder.File("EXAMPLE.PAR"), example);
    // The parameters were saved well before the run.
    SetFileTime(folder.File("EXAMPLE.PAR"), time(nullptr) - 100);

    Open(folder.File("EXAMPLE.PAR"));
    ASSERT_STREQ(AppState.szDatFile, "EXAMPLE.DAT");
    RunModel("EXAMPLE");
    Command(IDM_GRAPH);
    EXPECT_TRUE(modal.boxes.empty()) << modal.boxes[0].text;
    ASSERT_EQ(modal.dialogs, std::vector<std::string>{"GraphBox"});

    RECT client;
    GetClientRect(AppState.hwndClient, &client);
    const char* titles[3] = {"example - X-SEC", "example - Y-SEC", "example - CONC"};
    HWND graphs[3];
    std::vector<std::vector<POINT>> curves[3];
    for (int k = 0; k < 3; ++k) {
        graphs[k] = FindGraph(titles[k]);
        ASSERT_TRUE(graphs[k]) << titles[k];
        RECT wr, cr;
        GetWindowRect(graphs[k], &wr);
        GetWindowRect(AppState.hwndClient, &cr);
        int border = ((cr.right - cr.left) - client.right) / 2;
        EXPECT_EQ(wr.left - cr.left - border, k * client.right / 3) << titles[k];
        EXPECT_EQ(wr.top - cr.top - border, 0) << titles[k];
        EXPECT_EQ(wr.right - wr.left, client.right / 3) << titles[k];
        EXPECT_EQ(wr.bottom - wr.top, client.bottom / 2) << titles[k];

        std::vector<DrawCall> log = PaintRecord(graphs[k]);
        EXPECT_TRUE(HasText(log, exampleTitle)) << titles[k];
        curves[k] = Curves(log);
        EXPECT_EQ(curves[k].size(), k == 0 ? 1u : 5u) << titles[k];
        for (const auto& curve : curves[k]) EXPECT_EQ(curve.size(), size_t(GraphData.RowCount[k]));
    }
    EXPECT_EQ(GraphData.RowCount[0], GraphData.RowCount[2]);

    // The painted pixels are not all white.
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(PlatformWindowPixels(graphs[1], &w, &h, &pixels));
    size_t dark = 0;
    for (uint32_t p : pixels)
        if ((p & 0xFFFFFF) != 0xFFFFFF) ++dark;
    EXPECT_GT(dark, 500u);

    // A second run with another title and a longer domain.
    std::string second = example;
    second.replace(0, exampleTitle.size(), "Second site");
    WriteFile(folder.File("SECOND.PAR"), second);
    SetFileTime(folder.File("SECOND.PAR"), time(nullptr) - 100);
    Open(folder.File("SECOND.PAR"));
    ASSERT_STREQ(AppState.szDatFile, "SECOND.DAT");
    RunModel("SECOND");
    Command(IDM_GRAPH);
    ASSERT_EQ(GraphWindows().size(), 6u);
    HWND newer = FindGraph("second - Y-SEC");
    ASSERT_TRUE(newer);
    EXPECT_TRUE(HasText(PaintRecord(newer), "Second site"));

    // The first three still draw the first run: the same curves at the same size...
    for (int k = 0; k < 3; ++k) {
        std::vector<DrawCall> log = PaintRecord(graphs[k]);
        EXPECT_TRUE(SameCurves(Curves(log), curves[k])) << titles[k];
        EXPECT_TRUE(HasText(log, exampleTitle)) << titles[k];
    }
    // ... and after tiling and cascading, which repaint them at other sizes.
    Command(IDM_TILE);
    Command(IDM_CASCADE);
    for (int k = 0; k < 3; ++k) {
        std::vector<DrawCall> log = PaintRecord(graphs[k]);
        EXPECT_TRUE(HasText(log, exampleTitle)) << titles[k];
        EXPECT_FALSE(HasText(log, "Second site")) << titles[k];
        EXPECT_EQ(Curves(log).size(), curves[k].size()) << titles[k];
    }
    EXPECT_TRUE(modal.boxes.empty()) << modal.boxes[0].text;
}

}  // namespace
