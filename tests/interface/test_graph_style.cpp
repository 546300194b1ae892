// The style that reaches the graph's paint.  PaintGraph is wrapped at link
// time (--wrap in CMakeLists.txt), so that every call the graph windows, the
// figures and the command line make is noted with its style before the real
// paint runs.  Graph > Report Style and Log Scale (check marks, grayed
// states, which windows repaint, the style they paint and the picture Copy
// Graph puts beside the bitmap); the Export Graph options dialog's choices;
// and --export's style options.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "graphs/graph_data.h"
#include "output/export_graph.h"
#include "support/file_support.h"
#include "support/frame_support.h"
#include "support/graph_window_support.h"
#include "support/modal_support.h"
#include "support/result_file_support.h"

using namespace testsupport;

namespace {

// One call of PaintGraph: the window, the kind and the style given.
struct PaintSeen {
    HWND hwnd;
    int kind;
    bool graphWindow;  // a window of the MDI client, not a figure's
    std::string style;
};
std::vector<PaintSeen> Paints;

// "classic" for no style (the classic style is given as none), else "report"
// with " log" and " aspect" for the options it holds, or "not report" for a
// style without bReport.
std::string StyleText(const GRAPHSTYLE* style)
{
    if (!style) return "classic";
    std::string text = style->bReport ? "report" : "not report";
    if (style->bLogScale) text += " log";
    if (style->bEqualAspect) text += " aspect";
    return text;
}

}  // namespace

// The paint itself, and the name the program's calls reach instead.
extern "C" int __real__Z10PaintGraphP6HWND__iPK13GRAPHSNAPSHOTPK8RECEPTORiPK10GRAPHSTYLE(
    HWND hwnd, int kind, const GRAPHSNAPSHOT* snapshot, const RECEPTOR* wells, int wellCount,
    const GRAPHSTYLE* style);
extern "C" int __wrap__Z10PaintGraphP6HWND__iPK13GRAPHSNAPSHOTPK8RECEPTORiPK10GRAPHSTYLE(
    HWND hwnd, int kind, const GRAPHSNAPSHOT* snapshot, const RECEPTOR* wells, int wellCount,
    const GRAPHSTYLE* style)
{
    bool graphWindow = AppState.hwndClient && GetParent(hwnd) == AppState.hwndClient;
    Paints.push_back({hwnd, kind, graphWindow, StyleText(style)});
    return __real__Z10PaintGraphP6HWND__iPK13GRAPHSNAPSHOTPK8RECEPTORiPK10GRAPHSTYLE(
        hwnd, kind, snapshot, wells, wellCount, style);
}

namespace {

// The styles of the figures drawn (paints outside the graph windows).
std::vector<std::string> FigureStyles()
{
    std::vector<std::string> styles;
    for (const PaintSeen& p : Paints)
        if (!p.graphWindow) styles.push_back(p.style);
    return styles;
}

class StyleTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        Paints.clear();
    }
    void TearDown() override
    {
        AppState.bShowLegend = 0;
        FrameTest::TearDown();
    }
    // The graph windows repainted since the last look, and the style of each.
    std::vector<std::pair<HWND, std::string>> WindowPaints()
    {
        std::vector<std::pair<HWND, std::string>> seen;
        for (const PaintSeen& p : Paints)
            if (p.graphWindow) seen.push_back({p.hwnd, p.style});
        Paints.clear();
        return seen;
    }
};

// ---------------------------------------------------------------- the menu

// Report Style applies to the graphs to come as the fonts do, so it is never
// grayed; Log Scale is an option of the report style.
TEST_F(StyleTest, ReportStyleIsOffAtStartNeverGrayedAndLogScaleFollowsIt)
{
    EXPECT_EQ(AppState.bReportStyle, 0);
    EXPECT_EQ(AppState.bLogScale, 0);
    EXPECT_FALSE(Checked(IDM_REPORTSTYLE));
    EXPECT_FALSE(Checked(IDM_LOGSCALE));
    // No parameters, no graph.
    EXPECT_FALSE(Grayed(IDM_REPORTSTYLE));
    EXPECT_TRUE(Grayed(IDM_LOGSCALE));
    EXPECT_FALSE(PlatformChooseMenuItemForTests(frame, IDM_LOGSCALE));

    ASSERT_TRUE(PlatformChooseMenuItemForTests(frame, IDM_REPORTSTYLE));
    PlatformPumpMessages();
    EXPECT_EQ(AppState.bReportStyle, 1);
    EXPECT_TRUE(Checked(IDM_REPORTSTYLE));
    EXPECT_FALSE(Grayed(IDM_LOGSCALE));
    ASSERT_TRUE(PlatformChooseMenuItemForTests(frame, IDM_LOGSCALE));
    PlatformPumpMessages();
    EXPECT_EQ(AppState.bLogScale, 1);
    EXPECT_TRUE(Checked(IDM_LOGSCALE));
    Command(IDM_LOGSCALE);
    EXPECT_EQ(AppState.bLogScale, 0);
    EXPECT_FALSE(Checked(IDM_LOGSCALE));
    Command(IDM_LOGSCALE);

    // Without the report style, Log Scale is grayed and keeps its mark.
    Command(IDM_REPORTSTYLE);
    EXPECT_EQ(AppState.bReportStyle, 0);
    EXPECT_FALSE(Checked(IDM_REPORTSTYLE));
    EXPECT_TRUE(Grayed(IDM_LOGSCALE));
    EXPECT_TRUE(Checked(IDM_LOGSCALE));
    // Its command changes nothing then, however it arrives.
    Command(IDM_LOGSCALE);
    EXPECT_EQ(AppState.bLogScale, 1);
    EXPECT_TRUE(Checked(IDM_LOGSCALE));
    // With a graph window open the states are the same.
    MakeGraph(2);
    EXPECT_FALSE(Grayed(IDM_REPORTSTYLE));
    EXPECT_TRUE(Grayed(IDM_LOGSCALE));
    EXPECT_TRUE(modal.boxes.empty());
}

// Report Style repaints every graph window, Log Scale the two transects
// (the contours have no concentration axis); each paints the style the menu
// says.
TEST_F(StyleTest, TheWindowsRepaintInTheStyleTheMenuSays)
{
    HWND x = MakeGraph(0), y = MakeGraph(1), conc = MakeGraph(2);
    ASSERT_TRUE(x && y && conc);
    ASSERT_EQ(GraphWindows().size(), 3u);
    // The windows open in the classic style.
    std::vector<std::pair<HWND, std::string>> opened = WindowPaints();
    ASSERT_FALSE(opened.empty());
    for (const auto& [hwnd, style] : opened) EXPECT_EQ(style, "classic");

    using Seen = std::vector<std::pair<HWND, std::string>>;
    auto sorted = [](Seen seen) {
        std::sort(seen.begin(), seen.end());
        return seen;
    };
    const struct {
        const char* what;
        int command;
        Seen painted;
    } steps[] = {
        {"report style on", IDM_REPORTSTYLE, {{x, "report"}, {y, "report"}, {conc, "report"}}},
        {"log scale on", IDM_LOGSCALE, {{x, "report log"}, {y, "report log"}}},
        {"report style off", IDM_REPORTSTYLE, {{x, "classic"}, {y, "classic"}, {conc, "classic"}}},
        {"report style on again",
         IDM_REPORTSTYLE,
         {{x, "report log"}, {y, "report log"}, {conc, "report"}}},
        {"log scale off", IDM_LOGSCALE, {{x, "report"}, {y, "report"}}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        Command(step.command);
        EXPECT_EQ(sorted(WindowPaints()), sorted(step.painted));
    }
    // A window painted for any other reason paints the same style.
    InvalidateRect(conc, nullptr, TRUE);
    UpdateWindow(conc);
    EXPECT_EQ(WindowPaints(), (Seen{{conc, "report"}}));
    EXPECT_TRUE(modal.boxes.empty());
}

// Copy Graph's bitmap is the window's pixels; the picture beside it is drawn
// in the style the window shows.
TEST_F(StyleTest, CopyGraphsPictureIsInTheWindowsStyle)
{
    HWND x = MakeGraph(0);
    ASSERT_TRUE(IsWindow(x));
    const struct {
        int reportStyle, logScale;
        const char* drawn;
    } cases[] = {{0, 0, "classic"}, {1, 0, "report"}, {1, 1, "report log"}, {0, 1, "classic"}};
    for (const auto& c : cases) {
        AppState.bReportStyle = int16_t(c.reportStyle);
        AppState.bLogScale = int16_t(c.logScale);
        Paints.clear();
        Command(IDM_COPY);
        EXPECT_EQ(FigureStyles(), std::vector<std::string>{c.drawn}) << c.reportStyle << c.logScale;
    }
    // The contours take no log scale.
    MakeGraph(2);
    AppState.bReportStyle = 1;
    AppState.bLogScale = 1;
    Paints.clear();
    Command(IDM_COPY);
    EXPECT_EQ(FigureStyles(), std::vector<std::string>{"report"});
    EXPECT_TRUE(modal.boxes.empty());
}

// ---------------------------------------------------------------- Export Graph

// The options dialog's boxes: checked or not, and grayed.
std::string OptionsShown(HWND hDlg)
{
    std::string text;
    const struct {
        const char* name;
        int id;
    } boxes[] = {{"report", IDC_EXPORTREPORT}, {"log", IDC_EXPORTLOG}, {"aspect", IDC_EXPORTASPECT}};
    for (const auto& box : boxes) {
        if (!text.empty()) text += ", ";
        text += std::string(box.name) + (IsDlgButtonChecked(hDlg, box.id) ? " 1" : " 0");
        if (!IsWindowEnabled(GetDlgItem(hDlg, box.id))) text += " grayed";
    }
    return text;
}

// After the file is chosen the dialog offers the report style, with the log
// scale as the graph windows show it; the boxes that do not apply to the
// graph, or without the report style, are grayed and cannot be clicked.
// What the user leaves checked is the figure's style; Cancel draws nothing.
TEST_F(StyleTest, TheOptionsChosenAreTheFiguresStyle)
{
    const struct {
        const char* what;
        int kind;
        int reportStyle, logScale;  // the graph windows'
        std::vector<int> clicks;    // in order; a grayed box takes no click
        int button;
        const char* offered;
        const char* after;  // the boxes after the clicks
        const char* drawn;  // null: no figure
    } cases[] = {
        {"contours as offered",
         2,
         0,
         0,
         {},
         IDOK,
         "report 1, log 0 grayed, aspect 0",
         "report 1, log 0 grayed, aspect 0",
         "report"},
        {"contours, equal aspect",
         2,
         0,
         0,
         {IDC_EXPORTASPECT},
         IDOK,
         "report 1, log 0 grayed, aspect 0",
         "report 1, log 0 grayed, aspect 1",
         "report aspect"},
        {"contours, log scale refused",
         2,
         1,
         1,
         {IDC_EXPORTLOG},
         IDOK,
         "report 1, log 0 grayed, aspect 0",
         "report 1, log 0 grayed, aspect 0",
         "report"},
        {"contours, classic",
         2,
         0,
         0,
         {IDC_EXPORTASPECT, IDC_EXPORTREPORT},
         IDOK,
         "report 1, log 0 grayed, aspect 0",
         "report 0, log 0 grayed, aspect 1 grayed",
         "classic"},
        {"contours, classic and back",
         2,
         0,
         0,
         {IDC_EXPORTASPECT, IDC_EXPORTREPORT, IDC_EXPORTREPORT},
         IDOK,
         "report 1, log 0 grayed, aspect 0",
         "report 1, log 0 grayed, aspect 1",
         "report aspect"},
        {"X transect as the windows show it",
         0,
         1,
         1,
         {},
         IDOK,
         "report 1, log 1, aspect 0 grayed",
         "report 1, log 1, aspect 0 grayed",
         "report log"},
        {"X transect, log scale off",
         0,
         1,
         1,
         {IDC_EXPORTLOG},
         IDOK,
         "report 1, log 1, aspect 0 grayed",
         "report 1, log 0, aspect 0 grayed",
         "report"},
        {"X transect, log of the classic windows",
         0,
         0,
         1,
         {},
         IDOK,
         "report 1, log 0, aspect 0 grayed",
         "report 1, log 0, aspect 0 grayed",
         "report"},
        {"Y transects, log scale",
         1,
         0,
         0,
         {IDC_EXPORTLOG, IDC_EXPORTASPECT},
         IDOK,
         "report 1, log 0, aspect 0 grayed",
         "report 1, log 1, aspect 0 grayed",
         "report log"},
        {"Y transects, classic",
         1,
         1,
         1,
         {IDC_EXPORTREPORT, IDC_EXPORTLOG},
         IDOK,
         "report 1, log 1, aspect 0 grayed",
         "report 0, log 1 grayed, aspect 0 grayed",
         "classic"},
        {"cancelled",
         2,
         0,
         0,
         {IDC_EXPORTASPECT},
         IDCANCEL,
         "report 1, log 0 grayed, aspect 0",
         "report 1, log 0 grayed, aspect 1",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HWND graph = MakeGraph(c.kind);
        ASSERT_TRUE(IsWindow(graph));
        AppState.bReportStyle = int16_t(c.reportStyle);
        AppState.bLogScale = int16_t(c.logScale);
        std::string path = folder.File("figure.svg");
        modal.savePaths.push_back(path);
        std::string offered, after, named;
        modal.dialog = [&](ModalEvent& e) {
            char text[512];
            GetDlgItemText(e.hwnd, IDC_EXPORTFILE, text, sizeof text);
            named = text;
            offered = OptionsShown(e.hwnd);
            for (int id : c.clicks) {
                bool enabled = IsWindowEnabled(GetDlgItem(e.hwnd, id));
                EXPECT_EQ(bool(PlatformClickForTests(GetDlgItem(e.hwnd, id))), enabled) << id;
                PlatformPumpMessages();
            }
            after = OptionsShown(e.hwnd);
            SendMessage(e.hwnd, WM_COMMAND, c.button, 0);
        };
        Paints.clear();
        modal.Clear();
        Command(IDM_EXPORT);
        EXPECT_EQ(modal.dialogs, std::vector<std::string>{"ExportBox"});
        EXPECT_EQ(named, path);
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(after, c.after);
        if (c.drawn) EXPECT_EQ(FigureStyles(), std::vector<std::string>{c.drawn});
        else EXPECT_EQ(FigureStyles(), std::vector<std::string>{});
        EXPECT_EQ(folder.Names(),
                  c.drawn ? std::vector<std::string>{"figure.svg"} : std::vector<std::string>{});
        EXPECT_TRUE(modal.boxes.empty());
        std::remove(path.c_str());
        Command(IDM_CLOSEALL);
    }
}

// The dialog's caption and texts as the user reads them.
TEST_F(StyleTest, TheOptionsDialogReadsAsItsTemplate)
{
    MakeGraph(2);
    modal.savePaths.push_back(folder.File("conc.pdf"));
    std::string caption;
    std::vector<std::string> texts;
    modal.dialog = [&](ModalEvent& e) {
        caption = e.caption;
        char text[256];
        for (int id : {IDC_EXPORTREPORT, IDC_EXPORTASPECT, IDC_EXPORTLOG, IDOK, IDCANCEL}) {
            GetDlgItemText(e.hwnd, id, text, sizeof text);
            texts.push_back(text);
        }
        SendMessage(e.hwnd, WM_COMMAND, IDCANCEL, 0);
    };
    Command(IDM_EXPORT);
    EXPECT_EQ(caption, "Export Graph");
    EXPECT_EQ(texts, (std::vector<std::string>{"&Report style", "&Equal aspect (contours)",
                                               "&Log scale (transects)", "OK", "Cancel"}));
}

// A table is the same in every style, and a name that is no figure has no
// style to ask for: neither shows the options.
TEST_F(StyleTest, ATableOrANameThatIsNoFigureAsksForNoStyle)
{
    MakeGraph(0);
    modal.savePaths.push_back(folder.File("x.csv"));
    Command(IDM_EXPORT);
    EXPECT_EQ(modal.dialogs, std::vector<std::string>{});
    EXPECT_EQ(ReadFile(folder.File("x.csv")).rfind("x (m),", 0), 0u);
    std::string text = folder.File("x.txt");
    modal.savePaths.push_back(text);
    Command(IDM_EXPORT);
    EXPECT_EQ(modal.dialogs, std::vector<std::string>{});
    EXPECT_EQ(modal.Texts(),
              std::vector<std::string>{"Unknown figure type (.svg, .pdf, .png or .csv): " + text});
    EXPECT_EQ(FigureStyles(), std::vector<std::string>{});
}

// ---------------------------------------------------------------- --export

// The form's options as the program reads them after --export, in process:
// the style that reaches the paint, or the message and status 1 with nothing
// drawn and nothing written.  The report style is the default; the classic
// takes no option; each option reaches the graphs it applies to.
TEST_F(StyleTest, TheExportFormsStyleOptions)
{
    WriteFile(folder.File("RUN.DAT"), ResultFileText(MakeTables(10, 10)));
    const std::vector<std::string> before = folder.Names();
    const struct {
        std::vector<std::string> args;  // after --export
        int status;
        const char* drawn;    // null: nothing drawn
        const char* message;  // null: none
    } cases[] = {
        {{"RUN.DAT", "CONC", "f.svg"}, 0, "report", nullptr},
        {{"RUN.DAT", "conc", "f.pdf", "--style", "report"}, 0, "report", nullptr},
        {{"RUN.DAT", "CONC", "f.png", "--style", "classic", "--dpi", "50"}, 0, "classic", nullptr},
        {{"RUN.DAT", "X-SEC", "f.svg", "--log"}, 0, "report log", nullptr},
        {{"RUN.DAT", "Y-SEC", "f.svg", "--style", "report", "--log"}, 0, "report log", nullptr},
        {{"RUN.DAT", "CONC", "f.svg", "--log"}, 0, "report", nullptr},
        {{"RUN.DAT", "CONC", "f.svg", "--aspect", "equal"}, 0, "report aspect", nullptr},
        {{"RUN.DAT", "X-SEC", "f.svg", "--aspect", "equal"}, 0, "report", nullptr},
        {{"RUN.DAT", "CONC", "f.svg", "--aspect", "equal", "--log", "--legend"},
         0,
         "report aspect",
         nullptr},
        {{"RUN.DAT", "Y-SEC", "f.svg", "--log", "--aspect", "equal"}, 0, "report log", nullptr},
        {{"RUN.DAT", "CONC", "f.svg", "--style", "bold"},
         1,
         nullptr,
         "Unknown style (report or classic): bold"},
        {{"RUN.DAT", "CONC", "f.svg", "--style", "REPORT"},
         1,
         nullptr,
         "Unknown style (report or classic): REPORT"},
        {{"RUN.DAT", "CONC", "f.svg", "--aspect", "Equal"},
         1,
         nullptr,
         "Unknown aspect (equal): Equal"},
        {{"RUN.DAT", "X-SEC", "f.svg", "--log", "--style", "classic"},
         1,
         nullptr,
         "--log and --aspect apply to the report style"},
        {{"RUN.DAT", "CONC", "f.svg", "--style", "classic", "--aspect", "equal"},
         1,
         nullptr,
         "--log and --aspect apply to the report style"},
        {{"RUN.DAT", "CONC", "f.svg", "--style"},
         1,
         nullptr,
         "Usage: quorvale --export DATAFILE GRAPH OUTFILE [--size WxH] [--dpi N] [--legend] "
         "[--no-wells] [--style report|classic] [--log] [--aspect equal]"},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        std::vector<std::string> args = c.args;
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        Paints.clear();
        modal.Clear();
        EXPECT_EQ(ExportFromCommandLine(int(argv.size()), argv.data()), c.status);
        if (c.drawn) EXPECT_EQ(FigureStyles(), std::vector<std::string>{c.drawn});
        else EXPECT_EQ(FigureStyles(), std::vector<std::string>{});
        if (c.message) EXPECT_EQ(modal.Texts(), std::vector<std::string>{c.message});
        else EXPECT_EQ(modal.Texts(), std::vector<std::string>{});
        std::vector<std::string> expected = before;
        if (c.status == 0) {
            expected.push_back(c.args[2]);
            std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(folder.Names(), expected);
        if (c.status == 0) std::remove(folder.File(c.args[2]).c_str());
    }
}

// The table is the same whatever the style, and drawing none.
TEST_F(StyleTest, TheExportFormsTableIsTheSameInEveryStyle)
{
    WriteFile(folder.File("RUN.DAT"), ResultFileText(MakeTables(10, 10)));
    std::string first;
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, {"--style", "classic"}, {"--log"}, {"--aspect", "equal"}}) {
        std::vector<std::string> args = {"RUN.DAT", "Y-SEC", "y.csv"};
        args.insert(args.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        Paints.clear();
        ASSERT_EQ(ExportFromCommandLine(int(argv.size()), argv.data()), 0);
        EXPECT_TRUE(Paints.empty());
        std::string csv = ReadFile(folder.File("y.csv"));
        ASSERT_EQ(csv.rfind("y (m),", 0), 0u);
        if (first.empty()) first = csv;
        EXPECT_EQ(csv, first);
    }
}

}  // namespace
