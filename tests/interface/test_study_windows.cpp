// The study windows: OpenStudyGraph opens an MDI child on what the study
// program wrote, the tornado on the well chosen in "WellBox" (the first
// without an observation at first), PROB and WELLS with the run's title and
// the standard; a file that does not read opens nothing after its message;
// each window keeps its own snapshot until it closes, and the Graph menu's
// commands take it as a graph.
#include <cmath>
#include <string>
#include <vector>

#include "graphs/study_data.h"
#include "support/frame_support.h"
#include "support/graph_window_support.h"
#include "support/process_support.h"

using namespace testsupport;

namespace {

// Opens study windows on CSV files written by the fixture and checks the caption, the kind and the
// data each one holds. OpenStudyGraph reads the files, asks for a well in "WellBox" when a
// tornado's file has several, and creates an MDI child whose snapshot sits in a global memory
// block attached to the window. The dialog is answered while OpenStudyGraph is still running, so
// its handler must be set before that call. The count of live blocks taken at the end of SetUp is
// the baseline that cancelled, refused and closed windows must return to.
class StudyWindows : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        WriteFile("SITE.PAR", "Example site\r\n");
        // Four rows but three wells: Supply has two ranges, so the list should hold MW-1, Supply
        // and MW-2, in the order of their first rows.
        WriteFile("SITE.sensitivity.csv",
                  "well,parameter,low,high,c_low,c_base,c_high\n"
                  "MW-1,aL,5,50,0.01,0.02,0.03\n"
                  "Supply,lam,0,0.001,0.004,0.002,0.001\n"
                  "Supply,aL,5,50,0.001,0.002,0.003\n"
                  "MW-2,aL,5,50,0.1,0.2,0.3\n");
        // Supply is the only well with an empty observed field. MW-1 stands before it with a
        // value, so a list that simply began at the top would show index 0 instead of 1.
        WriteFile("SITE.receptors.csv",
                  "well,x,y,modelled,observed,ratio\n"
                  "MW-1,30,0,0.02,0.03,0.66\n"
                  "Supply,600,40,0.002,,\n"
                  "MW-2,80,0,0.2,<0.005,\n");
        WriteFile("SITE.uncertainty.csv",
                  "well,x,y,observed,mean,p05,p50,p95,p_exceed,p_exceed_low,p_exceed_high\n"
                  "MW-1,30,0,0.03,0.02,0.01,0.02,0.04,0.9,0.88,0.92\n"
                  "Supply,600,40,,0.002,0.0005,0.0015,0.006,0.2,0.18,0.22\n");
        // A full grid of two x by two y values, with a chance of exceedance from 1 at the origin
        // down to 0 at the far corner.
        WriteFile("SITE.map.csv",
                  "x,y,p05,p50,p95,p_exceed\n0,0,1,1,1,1\n100,0,1,1,1,0.5\n"
                  "0,10,1,1,1,0.5\n100,10,1,1,1,0\n");
        WriteFile("SITE.study.ini", "[study]\r\nruns=1000\r\nseed=1\r\nstandard=0.005\r\nrisk=\r\n");
        SetTime("SITE.study.ini", 1700000000, 0);
        // Counted last, so that blocks the frame already holds are part of the baseline.
        blocks = PlatformLiveGlobalBlocks();
    }
    // The snapshot a study window keeps, copied out with its wells.
    STUDYSNAPSHOT Snapshot(HWND hwnd, std::vector<STUDYWELL>* wells = nullptr)
    {
        // A window without a snapshot gives back this zeroed copy, so the caller's checks fail
        // instead of reading through a null pointer.
        STUDYSNAPSHOT copy{};
        HGLOBAL block = GetWindowHandle(hwnd, GWH_SNAPSHOT);
        auto* s = block ? static_cast<STUDYSNAPSHOT*>(GlobalLock(block)) : nullptr;
        if (!s) return copy;
        copy = *s;
        // The wells are found through the locked snapshot and are not carried by the copied
        // struct, so they must be copied out before the unlock.
        if (wells) wells->assign(StudyWells(s), StudyWells(s) + s->wellCount);
        GlobalUnlock(block);
        return copy;
    }
    // Answers "WellBox": notes the well shown first and how many the list
    // holds, then picks `pick` and presses OK, or Cancel for -1.
    void AnswerWellBox(int pick)
    {
        modal.dialog = [this, pick](ModalEvent& e) {
            HWND list = GetDlgItem(e.hwnd, IDC_WELLLIST);
            // Read before the counting below, which moves the selection.
            shownFirst = int(SendMessage(list, CB_GETCURSEL, 0, 0));
            // Items are counted by choosing 0, 1, 2 and so on until one is refused: with three
            // wells, index 3 fails and listed stays at 3.
            listed = 0;
            while (PlatformChooseListItemForTests(list, listed)) ++listed;
            if (pick < 0) {
                SendMessage(e.hwnd, WM_COMMAND, IDCANCEL, 0);
                return;
            }
            // The counting left the last item selected, so the wanted one is chosen again before
            // OK.
            PlatformChooseListItemForTests(list, pick);
            SendMessage(e.hwnd, WM_COMMAND, IDOK, 0);
        };
    }
    int blocks = 0;
    // -2 is neither an index nor the -1 a combo box returns for no selection, so a dialog that
    // never opened can be told apart.
    int shownFirst = -2, listed = 0;
};

TEST_F(StudyWindows, TornadoOpensOnTheWellChosenInTheList)
{
    // Index 2 is MW-2, not the well the list proposes, so the checks below show that the choice is
    // used and not the default.
    AnswerWellBox(2);
    ASSERT_EQ(OpenStudyGraph(STUDY_TORNADO, "SITE.sensitivity.csv", nullptr), 1);
    PlatformPumpMessages();
    EXPECT_EQ(modal.dialogs, std::vector<std::string>{"WellBox"});
    EXPECT_EQ(shownFirst, 1) << "the first well without an observation";
    EXPECT_EQ(listed, 3);
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{});
    HWND tornado = FindGraph("site - Sensitivity - MW-2");
    ASSERT_TRUE(tornado);
    EXPECT_EQ(GraphWindowKind(tornado), kStudyGraphBase + STUDY_TORNADO);
    EXPECT_EQ(GraphWindowWells(tornado), 0);
    STUDYSNAPSHOT s = Snapshot(tornado);
    EXPECT_EQ(s.kind, STUDY_TORNADO);
    EXPECT_STREQ(s.well, "MW-2");
    // MW-2 has one row in the file, where Supply would give two bars; c[1] is the middle
    // concentration, 0.2 of 0.1, 0.2 and 0.3.
    ASSERT_EQ(s.barCount, 1);
    EXPECT_EQ(s.bars[0].c[1], 0.2);
    EXPECT_STREQ(s.runTitle, "Example site");
    EXPECT_STREQ(s.files[0], "SITE.sensitivity.csv");

    // The window keeps what it read: another study leaves it as it was.
    WriteFile("SITE.sensitivity.csv", "well,parameter,low,high,c_low,c_base,c_high\nA,aL,1,2,3,4,5\n");
    ASSERT_EQ(OpenStudyGraph(STUDY_TORNADO, "SITE.sensitivity.csv", nullptr), 1);
    EXPECT_EQ(modal.dialogs.size(), 1u) << "one well needs no list";
    EXPECT_TRUE(FindGraph("site - Sensitivity - A"));
    EXPECT_STREQ(Snapshot(tornado).well, "MW-2");
    EXPECT_EQ(Snapshot(tornado).bars[0].c[1], 0.2);
}

// The example site's sensitivity as the study program writes it: the
// tornado opens on the supply well, the one well without an observation,
// with a bar for each of the three ranges.
TEST_F(StudyWindows, TheExamplesTornadoOpensOnItsSupplyWell)
{
    std::string examples = std::string(QV_SOURCE_DIR) + "/examples/";
    for (const char* name : {"EXAMPLE.PAR", "EXAMPLE.wells.csv", "EXAMPLE.ranges.csv"})
        WriteFile(name, ReadFile(examples + name));
    std::string bin = std::string(QV_BIN_DIR) + "/";
    // The project's own programs write the files here: first the model, which produces the
    // receptors file, then the study, which produces the sensitivity file opened below.
    ASSERT_TRUE(RunProgram({bin + "kestrune", "EXAMPLE.PAR", "EXAMPLE.DAT", "EXAMPLE.TXT",
                            "EXAMPLE.wells.csv", "EXAMPLE.receptors.csv"},
                           folder.File("model.txt")));
    ASSERT_TRUE(RunProgram({bin + "kestrune-study", "sensitivity", "EXAMPLE.PAR", "EXAMPLE.wells.csv",
                            "EXAMPLE.ranges.csv", "EXAMPLE.sensitivity.csv"},
                           folder.File("study.txt")));
    AnswerWellBox(-1);
    // Presses OK without touching the list, so the window that opens shows the well the list
    // proposed by itself.
    modal.dialog = [this](ModalEvent& e) {
        shownFirst = int(SendMessage(GetDlgItem(e.hwnd, IDC_WELLLIST), CB_GETCURSEL, 0, 0));
        SendMessage(e.hwnd, WM_COMMAND, IDOK, 0);
    };
    ASSERT_EQ(OpenStudyGraph(STUDY_TORNADO, "EXAMPLE.sensitivity.csv", nullptr), 1);
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{});
    EXPECT_EQ(shownFirst, 6) << "the seventh well, the first without an observation";
    HWND tornado = FindGraph("example - Sensitivity - Supply well, Hollins Farm");
    ASSERT_TRUE(tornado);
    STUDYSNAPSHOT s = Snapshot(tornado);
    EXPECT_EQ(s.barCount, 3);
    // The expected title is the parameter file's first line, cut before its carriage return.
    EXPECT_STREQ(s.runTitle,
                 ReadFile("EXAMPLE.PAR").substr(0, ReadFile("EXAMPLE.PAR").find('\r')).c_str());
}

TEST_F(StudyWindows, CancelInTheListOpensNothing)
{
    AnswerWellBox(-1);
    EXPECT_EQ(OpenStudyGraph(STUDY_TORNADO, "SITE.sensitivity.csv", nullptr), 0);
    PlatformPumpMessages();
    EXPECT_EQ(modal.dialogs.size(), 1u);
    EXPECT_EQ(GraphWindows().size(), 0u);
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{});
    // By the time the list is shown the file has been read, so a cancel must also give back any
    // block taken for it.
    EXPECT_EQ(PlatformLiveGlobalBlocks(), blocks);
}

TEST_F(StudyWindows, ProbAndWellsOpenWithTheStandard)
{
    // PROB takes the map first and the file with the wells second; WELLS needs only the latter.
    ASSERT_EQ(OpenStudyGraph(STUDY_PROB, "SITE.map.csv", "SITE.uncertainty.csv"), 1);
    ASSERT_EQ(OpenStudyGraph(STUDY_WELLS, "SITE.uncertainty.csv", nullptr), 1);
    PlatformPumpMessages();
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{});
    HWND prob = FindGraph("site - Probability of exceedance");
    HWND wells = FindGraph("site - Well ranges");
    ASSERT_TRUE(prob);
    ASSERT_TRUE(wells);
    EXPECT_EQ(GraphWindowKind(prob), kStudyGraphBase + STUDY_PROB);
    EXPECT_EQ(GraphWindowKind(wells), kStudyGraphBase + STUDY_WELLS);

    std::vector<STUDYWELL> rows;
    STUDYSNAPSHOT p = Snapshot(prob, &rows);
    EXPECT_EQ(p.kind, STUDY_PROB);
    EXPECT_EQ(p.map.nx, 2);
    EXPECT_EQ(p.map.ny, 2);
    // Rows of the map lie kMapPoints apart, not nx apart, so the far corner at x = 100, y = 10 is
    // one stride plus one from the start, and its chance is 0.
    EXPECT_EQ(p.map.p[kMapPoints + 1], 0.0);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_STREQ(rows[1].name, "Supply");
    EXPECT_EQ(rows[1].pExceed, 0.2);
    // The standard is kept both as a number and as the text written in SITE.study.ini, so a figure
    // can show it as the user typed it.
    EXPECT_EQ(p.standard, 0.005);
    EXPECT_STREQ(p.standardText, "0.005");
    EXPECT_STREQ(p.runTitle, "Example site");

    // Snapshot refills rows, so the wells of the PROB window are gone from here on.
    STUDYSNAPSHOT w = Snapshot(wells, &rows);
    EXPECT_EQ(w.kind, STUDY_WELLS);
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(w.standard, 0.005);
}

TEST_F(StudyWindows, AFileThatDoesNotReadOpensNothing)
{
    // Two x values and two y values call for four points, and only three are given; x = 10, y = 5
    // is the gap the message names.
    WriteFile("SITE.map.csv", "x,y,p_exceed\n0,0,0.5\n10,0,0.5\n0,5,0.5\n");
    EXPECT_EQ(OpenStudyGraph(STUDY_PROB, "SITE.map.csv", "SITE.uncertainty.csv"), 0);
    EXPECT_EQ(OpenStudyGraph(STUDY_WELLS, "NONE.uncertainty.csv", nullptr), 0);
    WriteFile("SITE.sensitivity.csv", "well,parameter\nA,aL\n");
    EXPECT_EQ(OpenStudyGraph(STUDY_TORNADO, "SITE.sensitivity.csv", nullptr), 0);
    // A null file name and a kind that is none of the three return 0 silently, so the five calls
    // in this test leave just three messages.
    EXPECT_EQ(OpenStudyGraph(STUDY_TORNADO, nullptr, nullptr), 0);
    EXPECT_EQ(OpenStudyGraph(7, "SITE.sensitivity.csv", nullptr), 0);
    PlatformPumpMessages();
    EXPECT_EQ(
        modal.Texts(),
        (std::vector<std::string>{
            "Study file SITE.map.csv: the point x = 10, y = 5 is missing; a map gives every point of "
            "its grid.",
            "Cannot open file NONE.uncertainty.csv",
            "Study file SITE.sensitivity.csv, line 1: there is no column \"low\"."}));
    EXPECT_EQ(GraphWindows().size(), 0u);
    EXPECT_EQ(PlatformLiveGlobalBlocks(), blocks);
}

TEST_F(StudyWindows, AWindowKeepsItsSnapshotUntilItCloses)
{
    ASSERT_EQ(OpenStudyGraph(STUDY_WELLS, "SITE.uncertainty.csv", nullptr), 1);
    PlatformPumpMessages();
    // One open study window accounts for exactly one block, its snapshot; closing the window below
    // must release it.
    EXPECT_EQ(PlatformLiveGlobalBlocks(), blocks + 1);
    // The Graph menu takes it as a graph: Close Graph closes it.
    EXPECT_FALSE(Grayed(IDM_COPY));
    EXPECT_FALSE(Grayed(IDM_PRINT));
    EXPECT_FALSE(Grayed(IDM_EXPORT));
    EXPECT_TRUE(Grayed(IDM_WELLS)) << "Show Wells is for the data file's graphs";
    Command(IDM_CLOSEGRAPH);
    EXPECT_EQ(GraphWindows().size(), 0u);
    EXPECT_EQ(PlatformLiveGlobalBlocks(), blocks);
}

}  // namespace
