// The study windows on the screen, on paper, on the clipboard and in files:
// each paints its figure in its window; Print Graph prints the window's
// page; Copy Graph puts its bitmap and its SVG on the clipboard; Export
// Graph writes SVG, PDF, PNG or CSV at the window's size without asking for
// a style, titled with the run and the figure; and no figure replaces a
// file of the study or of its run.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <string>
#include <vector>

#include "graphs/study_data.h"
#include "output/export_graph.h"
#include "platform/figures.h"
#include "support/frame_support.h"
#include "support/graph_window_support.h"
#include "support/process_support.h"
#include "support/svg_support.h"

using namespace testsupport;

namespace {

// Drives a real tornado window through painting, exporting, copying and printing, and calls the
// export that scripts use directly. The fixture writes a one-well sensitivity file and opens it
// before each test; a test then sends a menu command to the frame and inspects the file, the
// clipboard or the page count it leaves. Messages shown on the way are gathered in modal, so an
// empty list of texts means the command had nothing to report. Commands act on the active graph,
// so a test that opens a further window exports that one.
const char Sensitivity[] =
    "well,parameter,low,high,c_low,c_base,c_high\n"
    "MW-9,lam,0,0.001,0.0123,0.0031,0.00012\n"
    "MW-9,aL,5,50,0.0011,0.0031,0.0042\n";

class StudyOutput : public FrameTest {
protected:
    // Both files must exist before the window opens: the run's title comes from SITE.PAR, the bars
    // from the CSV. With a single well no list of wells comes up to be answered. The recorder is
    // cleared last, so a test sees only the dialogs and messages it causes itself.
    void SetUp() override
    {
        FrameTest::SetUp();
        WriteFile("SITE.PAR", "Test run\r\n");
        WriteFile("SITE.sensitivity.csv", Sensitivity);
        ASSERT_EQ(OpenStudyGraph(STUDY_TORNADO, "SITE.sensitivity.csv", nullptr), 1);
        PlatformPumpMessages();
        tornado = FindGraph("site - Sensitivity - MW-9");
        ASSERT_TRUE(tornado);
        modal.Clear();
    }
    void TearDown() override
    {
        // TearDown runs even after a failed ASSERT, so the page file set by the print test does
        // not stay the printer for later tests.
        PlatformSetTestPrinter("");
        FrameTest::TearDown();
    }
    // Export Graph answered with `path` ("" cancels), noting the name the
    // Save As dialog offered.
    void Export(const std::string& path)
    {
        // The handler stands in for the recorder during this one command. Anything but a Save As
        // dialog is still passed to modal, so refusals raised while exporting are recorded as
        // usual.
        PlatformSetModalHandler([this, path](ModalEvent& e) {
            if (e.kind != ModalKind::SaveFile) {
                modal.Handle(e);
                return;
            }
            offered.push_back(e.ofn->lpstrFile);
            e.path = path;
            e.answer = path.empty() ? 0 : 1;
        });
        Command(IDM_EXPORT);
        PlatformSetModalHandler([this](ModalEvent& e) { modal.Handle(e); });
    }
    HWND tornado = nullptr;
    // Names pile up over the Export calls of a test, so a test compares the whole list in call
    // order.
    std::vector<std::string> offered;
};

TEST_F(StudyOutput, TheWindowPaintsItsFigure)
{
    Pixels shown = WindowPixels(tornado);
    RECT rc;
    GetClientRect(tornado, &rc);
    ASSERT_EQ(shown.width, rc.right);
    int ink = 0;
    // The mask drops the alpha byte, so a pixel counts as ink when its colour is not pure white.
    // More than a fiftieth of the window must be ink: for 400 by 300 pixels, over 2400.
    for (uint32_t p : shown.argb) ink += (p & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_GT(ink, shown.width * shown.height / 50) << "bars, axes and texts";
}

TEST_F(StudyOutput, ExportWritesEachFormatAtTheWindowsSizeWithoutAStyle)
{
    int widthMm, heightMm;
    GraphWindowMillimetres(tornado, &widthMm, &heightMm);
    Export("t.svg");
    Export("t.pdf");
    Export("t.png");
    Export("t.csv");
    EXPECT_EQ(modal.dialogs, std::vector<std::string>{}) << "no choice of style";
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{});
    EXPECT_EQ(offered.size(), 4u);

    SvgPicture svg = ParseSvg(ReadFile("t.svg"));
    ASSERT_TRUE(svg.parsed);
    EXPECT_EQ(svg.width, std::to_string(widthMm) + "mm");
    std::string texts;
    // The newline after each text keeps a search from matching across two neighbouring texts.
    for (const SvgText& t : svg.texts) texts += t.utf8 + "\n";
    EXPECT_NE(texts.find("Sensitivity of the concentration at MW-9"), std::string::npos) << texts;
    EXPECT_NE(texts.find("lam, 0 to 0.001"), std::string::npos);

    std::string info = folder.File("info.txt");
    ASSERT_TRUE(RunProgram({"pdfinfo", "t.pdf"}, info));
    // The space before and the newline after pin both ends of the value pdfinfo prints, so a
    // longer or shortened title fails.
    EXPECT_NE(ReadFile(info).find(" Test run - Sensitivity of the concentration at MW-9\n"),
              std::string::npos)
        << ReadFile(info);

    QImage png(QString::fromStdString(folder.File("t.png")));
    // VectorImagePixels also does the rounding here, so the expected size cannot differ from the
    // millimetres by a stray pixel.
    EXPECT_EQ(png.width(), VectorImagePixels(widthMm, 300));
    EXPECT_EQ(png.height(), VectorImagePixels(heightMm, 300));
    // The numbers come out as they stood in the study's file, while the concentration headings
    // gain their unit and the lines end in CR LF instead of LF.
    EXPECT_EQ(ReadFile("t.csv"),
              "well,parameter,low,high,c_low (mg/L),c_base (mg/L),c_high (mg/L)\r\n"
              "MW-9,lam,0,0.001,0.0123,0.0031,0.00012\r\n"
              "MW-9,aL,5,50,0.0011,0.0031,0.0042\r\n");
}

TEST_F(StudyOutput, TheDefaultNameNamesTheRunTheKindAndTheWell)
{
    Export("");
    EXPECT_EQ(offered, std::vector<std::string>{"site-TORNADO-MW-9.svg"});
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{}) << "a cancelled dialog says nothing";
    WriteFile("SITE.uncertainty.csv",
              "well,x,y,observed,mean,p05,p50,p95,p_exceed,p_exceed_low,p_exceed_high\n"
              "\"Farm, supply\",600,40,,0.002,0.0002,0.0015,0.006,0.21,0.2,0.22\n");
    // A WELLS figure covers the whole file, so its name carries no well even though the file has
    // just one row.
    ASSERT_EQ(OpenStudyGraph(STUDY_WELLS, "SITE.uncertainty.csv", nullptr), 1);
    Export("");
    // What a file name should not hold becomes "_".
    WriteFile("SITE.sensitivity.csv",
              "well,parameter,low,high,c_low,c_base,c_high\n"
              "\"Farm, supply/1\",aL,5,50,1,2,3\n");
    // Comma, space and slash are replaced one for one: "Farm, supply/1" gives "Farm__supply_1",
    // with two underscores for the comma and the space.
    ASSERT_EQ(OpenStudyGraph(STUDY_TORNADO, "SITE.sensitivity.csv", nullptr), 1);
    Export("");
    EXPECT_EQ(offered, (std::vector<std::string>{"site-TORNADO-MW-9.svg", "site-WELLS.svg",
                                                 "site-TORNADO-Farm__supply_1.svg"}));
}

TEST_F(StudyOutput, NoFigureReplacesAFileOfTheStudyOrItsRun)
{
    WriteFile("SITE.study.ini", "[study]\r\nstandard=0.005\r\n");
    WriteFile("SITE.wells.csv", "x,y\n1,2\n");
    // The second case differs from the first in letter case alone and must be refused too; the
    // message then gives the study's own spelling.
    const struct {
        const char *path, *message;
    } cases[] = {
        {"SITE.sensitivity.csv", "it is the study's file SITE.sensitivity.csv."},
        {"site.SENSITIVITY.csv", "it is the study's file SITE.sensitivity.csv."},
        {"SITE.study.ini", "it is the study's file SITE.study.ini."},
        {"SITE.PAR", "it is the parameter file SITE.PAR."},
        {"SITE.wells.csv", "it is the wells file SITE.wells.csv."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string path = folder.File(c.path), before = ReadFile(c.path);
        modal.Clear();
        Export(path);
        EXPECT_EQ(modal.Texts(), std::vector<std::string>{"Cannot write " + path + ": " + c.message});
        EXPECT_EQ(ReadFile(c.path), before);
    }
    // Whatever its name, the file the window was read from.
    WriteFile("mine.csv", Sensitivity);
    // This name has neither the run's prefix nor a study ending, so a check built on the names in
    // the table above would miss it.
    ASSERT_EQ(OpenStudyGraph(STUDY_TORNADO, "mine.csv", nullptr), 1);
    std::string mine = folder.File("mine.csv");
    modal.Clear();
    Export(mine);
    EXPECT_EQ(modal.Texts(),
              std::vector<std::string>{"Cannot write " + mine + ": it is the study's file mine.csv."});
    EXPECT_EQ(ReadFile("mine.csv"), Sensitivity);
    // A name beside them is written.
    modal.Clear();
    Export("SITE.tornado.csv");
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{});
    // rfind from position 0 can match only at the start, so this asks whether the file begins with
    // the CSV heading.
    EXPECT_EQ(ReadFile("SITE.tornado.csv").rfind("well,parameter,", 0), 0u);
}

TEST_F(StudyOutput, CopyPutsTheBitmapAndThePictureOnTheClipboard)
{
    // Known text goes in first, so an image or SVG found afterwards must come from this command
    // and not from an earlier test.
    QGuiApplication::clipboard()->setText("before");
    Command(IDM_COPY);
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{});
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    ASSERT_TRUE(data->hasImage());
    RECT rc;
    GetClientRect(tornado, &rc);
    QImage image = QGuiApplication::clipboard()->image();
    EXPECT_EQ(image.width(), rc.right);
    EXPECT_EQ(image.height(), rc.bottom);
    ASSERT_TRUE(data->hasFormat("image/svg+xml"));
    QByteArray bytes = data->data("image/svg+xml");
    SvgPicture svg = ParseSvg(std::string(bytes.constData(), size_t(bytes.size())));
    ASSERT_TRUE(svg.parsed);
    bool title = false;
    for (const SvgText& t : svg.texts)
        title = title || t.utf8 == "Sensitivity of the concentration at MW-9";
    EXPECT_TRUE(title);
}

TEST_F(StudyOutput, PrintPrintsTheWindowsPage)
{
    std::string pdf = folder.File("page.pdf");
    PlatformSetTestPrinter(pdf);
    // The page counter is not reset here, so the test compares it with its value just before the
    // command.
    int pages = PlatformPrintedPages();
    Command(IDM_PRINT);
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{});
    EXPECT_EQ(PlatformPrintedPages(), pages + 1);
    EXPECT_GT(ReadFile(pdf).size(), 0u);
}

TEST_F(StudyOutput, ScriptsExportAStudyWithoutAWindow)
{
    // Without a window to take them from, the size and the well are passed as arguments. The two
    // calls after this one return 0: the first names a well the file lacks, the second a file type
    // that is not offered.
    EXPECT_EQ(ExportStudyFile(nullptr, STUDY_TORNADO, "SITE.sensitivity.csv", nullptr, "MW-9", "s.csv",
                              160, 110, 300),
              1);
    EXPECT_EQ(ReadFile("s.csv").rfind("well,parameter,", 0), 0u);
    EXPECT_EQ(ExportStudyFile(nullptr, STUDY_TORNADO, "SITE.sensitivity.csv", nullptr, "MW-1", "n.csv",
                              160, 110, 300),
              0);
    EXPECT_EQ(ExportStudyFile(nullptr, STUDY_TORNADO, "SITE.sensitivity.csv", nullptr, nullptr, "n.txt",
                              160, 110, 300),
              0);
    EXPECT_EQ(modal.Texts(),
              (std::vector<std::string>{"Study file SITE.sensitivity.csv holds no well named MW-1.",
                                        "Unknown figure type (.svg, .pdf, .png or .csv): n.txt"}));
    EXPECT_EQ(ReadFile("n.csv"), "");
}

}  // namespace
