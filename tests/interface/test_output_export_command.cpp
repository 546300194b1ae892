// quorvale --export for scripts, run as a process with no display and no Qt
// platform named: the figure of the model's own data file, its format from
// the extension, its size from --size and --dpi; the data file's checks and
// every other error as "QuorVale: ..." lines on standard error with exit
// status 1 and no file left behind; --help lists the form.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <cstdio>
#include <filesystem>
#include <map>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/file_support.h"
#include "support/process_support.h"
#include "support/result_file_support.h"
#include "support/svg_support.h"

using namespace testsupport;

namespace {

struct Outcome {
    int status = -1;
    std::string out, err;
};

// Runs the program with the arguments in `folder`, without DISPLAY,
// WAYLAND_DISPLAY or QT_QPA_PLATFORM.
Outcome RunQuorVale(const TempFolder& folder, const std::vector<std::string>& args)
{
    std::string out = folder.File(".stdout"), err = folder.File(".stderr");
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.path.c_str()) != 0) _exit(126);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("QT_QPA_PLATFORM");
        // Under the leak checker, its list of suppressions used is no message
        // of the program's (a leak itself is still reported).
        if (const char* lsan = std::getenv("LSAN_OPTIONS")) {
            std::string options = std::string(lsan) + ":print_suppressions=0";
            setenv("LSAN_OPTIONS", options.c_str(), 1);
        }
        FILE* o = std::fopen(out.c_str(), "wb");
        FILE* e = std::fopen(err.c_str(), "wb");
        if (!o || !e) _exit(126);
        dup2(fileno(o), 1);
        dup2(fileno(e), 2);
        std::string program = std::string(QV_BIN_DIR) + "/quorvale";
        std::vector<char*> argv{program.data()};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    ChildProcess child(pid);
    int status = child.Wait(kProgramSeconds);
    Outcome o;
    o.status = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    o.out = ReadFile(out);
    o.err = ReadFile(err);
    std::remove(out.c_str());
    std::remove(err.c_str());
    return o;
}

class ExportCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The model's result data file for the example, made by the model itself.
        std::string par = std::string(QV_SOURCE_DIR) + "/examples/EXAMPLE.PAR";
        WriteFile(folder.File("EXAMPLE.PAR"), ReadFile(par));
        ASSERT_TRUE(RunProgram({std::string(QV_BIN_DIR) + "/kestrune", folder.File("EXAMPLE.PAR"),
                                folder.File("EXAMPLE.DAT"), folder.File("EXAMPLE.TXT")},
                               folder.File("model.txt")));
        std::remove(folder.File("model.txt").c_str());
        title = ReadFile(folder.File("EXAMPLE.PAR"));
        title = title.substr(0, title.find('\r'));
        before = folder.Names();
    }
    // The files that are new since SetUp.
    std::vector<std::string> NewFiles() const
    {
        std::vector<std::string> now = folder.Names(), added;
        for (const std::string& n : now)
            if (std::find(before.begin(), before.end(), n) == before.end()) added.push_back(n);
        return added;
    }
    TempFolder folder;
    std::string title;
    std::vector<std::string> before;
};

TEST_F(ExportCommand, ThePdfOfTheExampleHoldsItsTextsWithTheLegend)
{
    Outcome o = RunQuorVale(folder, {"--export", "EXAMPLE.DAT", "CONC", "conc.pdf", "--legend"});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.out, "");
    ASSERT_EQ(NewFiles(), std::vector<std::string>{"conc.pdf"});
    ASSERT_TRUE(RunProgram({"pdftotext", folder.File("conc.pdf"), folder.File("conc.txt")}));
    std::string text = ReadFile(folder.File("conc.txt"));
    // The report style's texts: its title, the run's, the X axis's, and the
    // contours named by their levels.
    for (const std::string& expected :
         {std::string("Concentration contours in plan view"), title,
          std::string("Distance along the plume, x (m)"), std::string("4.22E-3 mg/L (0.1 Cmax)"),
          std::string("2.11E-2 mg/L (0.5 Cmax)"), std::string("3.80E-2 mg/L (0.9 Cmax)")})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
}

// Names in any script on the command line: a data file in a folder named in
// Cyrillic with a Greek title, exported to an SVG named in CJK.
TEST_F(ExportCommand, NamesAndTitlesInAnyScript)
{
    const std::string dir = "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82";  // Проект
    const std::string greek = "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1";        // Ωμέγα
    std::filesystem::create_directory(folder.path / dir);
    std::string dat = ReadFile(folder.File("EXAMPLE.DAT"));
    WriteFile(folder.File(dir + "/\xCE\xB1.DAT"), greek + dat.substr(dat.find("\r\n")));
    const std::string out = dir + "/\xE5\xB1\xB1.svg";  // 山.svg
    Outcome o = RunQuorVale(folder, {"--export", dir + "/\xCE\xB1.DAT", "X-SEC", out});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    bool found = false;
    for (const SvgText& t : ParseSvg(ReadFile(folder.File(out))).texts)
        found |= t.utf8.find(greek) != std::string::npos;
    EXPECT_TRUE(found);
}

TEST_F(ExportCommand, TheFormatFollowsTheExtensionAndTheGraphNameAnyCase)
{
    struct Case {
        const char* graph;
        const char* file;
        const char* magic;
    } cases[] = {
        {"x-sec", "a.svg", "<?xml"},
        {"Y-Sec", "b.PDF", "%PDF-"},
        {"conc", "c.png", "\x89PNG"},
        {"X-SEC", "d.csv", "x (m),C at Y = 0 (mg/L)\r\n"},
    };
    for (const Case& c : cases) {
        Outcome o = RunQuorVale(folder, {"--export", "EXAMPLE.DAT", c.graph, c.file});
        EXPECT_EQ(o.status, 0) << c.file << ": " << o.err;
        std::string bytes = ReadFile(folder.File(c.file));
        EXPECT_EQ(bytes.substr(0, std::string(c.magic).size()), c.magic) << c.file;
    }
    // Without a legend asked for, there is none.
    SvgPicture svg = ParseSvg(ReadFile(folder.File("a.svg")));
    std::vector<std::string> texts = SvgTexts(svg);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Concentration along the plume axis"), texts.end());
    // The run's title begins the line under the graph's.
    EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                           [&](const std::string& t) { return t.rfind(title, 0) == 0; }),
              texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Model on the axis (y = 0)"), texts.end());
    EXPECT_EQ(svg.width, "160mm");
    EXPECT_EQ(svg.height, "110mm");
}

TEST_F(ExportCommand, PngSizeFollowsSizeAndDpi)
{
    struct Case {
        std::vector<std::string> options;
        int w, h;
    } cases[] = {
        {{}, 1890, 1299},                                   // 160 x 110 mm at 300 dpi
        {{"--dpi", "150"}, 945, 650},                       // 944.9 x 649.6
        {{"--size", "80x60", "--dpi", "600"}, 1890, 1417},  // 1889.8 x 1417.3
        {{"--size", "254X127", "--dpi", "100"}, 1000, 500},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--export", "EXAMPLE.DAT", "Y-SEC", "y.png"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        Outcome o = RunQuorVale(folder, args);
        ASSERT_EQ(o.status, 0) << o.err;
        QImage image(QString::fromStdString(folder.File("y.png")), "PNG");
        EXPECT_EQ(image.width(), c.w);
        EXPECT_EQ(image.height(), c.h);
    }
}

// The usage line, too long for the message buffer of a box.
const std::string kUsage =
    "QuorVale: Usage: quorvale --export DATAFILE GRAPH OUTFILE [--size WxH] [--dpi N] [--legend] "
    "[--no-wells] [--style report|classic] [--log] [--aspect equal]\n";

TEST_F(ExportCommand, ErrorsGoToStandardErrorWithStatus1AndLeaveNoFile)
{
    WriteFile(folder.File("EMPTY.DAT"), "");
    WriteFile(folder.File("SHORT.DAT"), "Short run\r\n3\r\n1\t5\r\n");
    WriteFile(folder.File("COUNT.DAT"), "Two tables\r\n2\r\n1\t5\r\n5\t5\r\n");
    WriteFile(folder.File("ROWS.DAT"), "Too many rows\r\n3\r\n1\t101\r\n5\t5\r\n5\t5\r\n");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"MISSING.DAT", "CONC", "out.pdf"}, "QuorVale: Cannot open file MISSING.DAT\n"},
        {{"EMPTY.DAT", "CONC", "out.pdf"}, "QuorVale: File is empty: EMPTY.DAT\n"},
        {{"SHORT.DAT", "CONC", "out.pdf"}, "QuorVale: End of file reached in SHORT.DAT\n"},
        {{"EXAMPLE.DAT", "Z-SEC", "out.pdf"},
         "QuorVale: Unknown graph (X-SEC, Y-SEC or CONC): Z-SEC\n"},
        {{"EXAMPLE.DAT", "CONC", "no/such/folder/out.pdf"},
         "QuorVale: Cannot create file no/such/folder/out.pdf\n"},
        {{"EXAMPLE.DAT", "CONC", "EXAMPLE.PAR/out.pdf"},
         "QuorVale: Cannot create file EXAMPLE.PAR/out.pdf\n"},
        {{"EXAMPLE.DAT", "CONC", "out.jpg"},
         "QuorVale: Unknown figure type (.svg, .pdf, .png or .csv): out.jpg\n"},
        {{"EXAMPLE.DAT", "CONC", "out.pdf", "--size", "160"},
         "QuorVale: Size must be WIDTHxHEIGHT in millimetres, each 10 to 1000: 160\n"},
        {{"EXAMPLE.DAT", "CONC", "out.png", "--dpi", "3000"},
         "QuorVale: Resolution must be 30 to 1200 dpi: 3000\n"},
        {{"EXAMPLE.DAT", "CONC", "out.pdf", "--colour"}, "QuorVale: Unknown option: --colour\n"},
        {{"COUNT.DAT", "CONC", "out.pdf"}, "QuorVale: Error reading file COUNT.DAT\n"},
        {{"ROWS.DAT", "CONC", "out.pdf"}, "QuorVale: Error reading file ROWS.DAT\n"},
        // A3 (297 x 420 mm) at 600 dpi: 7015.7 x 9921.3 pixels, 69.6 megapixels.
        {{"EXAMPLE.DAT", "CONC", "a3.png", "--size", "297x420", "--dpi", "600"},
         "QuorVale: Cannot draw the graph for a3.png: 7016 x 9921 pixels is more than the 67.1 "
         "megapixel limit (67108864 pixels).\n"},
        // 8200 x 8200 pixels: 67240000, just more than 64 x 1024 x 1024.
        {{"EXAMPLE.DAT", "CONC", "big.png", "--size", "820x820", "--dpi", "254"},
         "QuorVale: Cannot draw the graph for big.png: 8200 x 8200 pixels is more than the 67.1 "
         "megapixel limit (67108864 pixels).\n"},
        {{"EXAMPLE.DAT", "CONC"}, kUsage},
        // The style and its options.
        {{"EXAMPLE.DAT", "CONC", "out.svg", "--style", "bold"},
         "QuorVale: Unknown style (report or classic): bold\n"},
        {{"EXAMPLE.DAT", "CONC", "out.svg", "--style", "Classic"},
         "QuorVale: Unknown style (report or classic): Classic\n"},
        {{"EXAMPLE.DAT", "CONC", "out.svg", "--aspect", "wide"},
         "QuorVale: Unknown aspect (equal): wide\n"},
        {{"EXAMPLE.DAT", "X-SEC", "out.svg", "--style", "classic", "--log"},
         "QuorVale: --log and --aspect apply to the report style\n"},
        {{"EXAMPLE.DAT", "CONC", "out.pdf", "--aspect", "equal", "--style", "classic"},
         "QuorVale: --log and --aspect apply to the report style\n"},
        {{"EXAMPLE.DAT", "CONC", "out.pdf", "--style"}, kUsage},
        {{"EXAMPLE.DAT", "CONC", "out.pdf", "--aspect"}, kUsage},
        {{"EXAMPLE.DAT", "CONC", "out.pdf", "--log", "1"}, kUsage},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--export"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Outcome o = RunQuorVale(folder, args);
        EXPECT_EQ(o.status, 1) << c.message;
        EXPECT_EQ(o.err, c.message);
        EXPECT_EQ(o.out, "");
    }
    EXPECT_EQ(NewFiles(),
              (std::vector<std::string>{"COUNT.DAT", "EMPTY.DAT", "ROWS.DAT", "SHORT.DAT"}));
}

// The wells beside the data file, as Graph Results takes them: from
// NAME.receptors.csv when it is not older than the data file, and not with
// --no-wells.
TEST_F(ExportCommand, WellsOfACurrentReceptorsFileAreDrawn)
{
    WriteFile(folder.File("EXAMPLE.receptors.csv"),
              "well,x,y,modelled,observed,ratio\r\n"
              "Farm well,300,20,0.01,0.012,0.83\r\n");
    SetTime(folder.File("EXAMPLE.DAT"), 1700000000, 0);
    struct Case {
        long receptorsAfter;  // seconds after the data file
        const char* option;
        bool drawn;
    } cases[] = {
        {1, nullptr, true}, {0, nullptr, true}, {-1, nullptr, false}, {1, "--no-wells", false}};
    for (const Case& c : cases) {
        SetTime(folder.File("EXAMPLE.receptors.csv"), 1700000000 + c.receptorsAfter, 0);
        std::vector<std::string> args{"--export", "EXAMPLE.DAT", "CONC", "wells.svg"};
        if (c.option) args.push_back(c.option);
        Outcome o = RunQuorVale(folder, args);
        ASSERT_EQ(o.status, 0) << o.err;
        std::vector<std::string> texts = SvgTexts(ParseSvg(ReadFile(folder.File("wells.svg"))));
        bool named = std::find(texts.begin(), texts.end(), "Farm well") != texts.end();
        EXPECT_EQ(named, c.drawn) << c.receptorsAfter << " " << (c.option ? c.option : "");
    }
}

// What each name of the folder holds: a file's bytes, a link's target.
std::map<std::string, std::string> Contents(const TempFolder& folder)
{
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path)) {
        std::string name = entry.path().lexically_relative(folder.path).string();
        if (entry.is_symlink()) contents[name] = "-> " + std::filesystem::read_symlink(entry).string();
        else if (entry.is_regular_file()) contents[name] = ReadFile(entry.path().string());
        else contents[name] = "folder";
    }
    return contents;
}

// The names whose contents differ between two looks at a folder, or that only
// one of them has.
std::vector<std::string> Changed(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after)
{
    std::vector<std::string> changed;
    for (const auto& [name, bytes] : before) {
        auto now = after.find(name);
        if (now == after.end() || now->second != bytes) changed.push_back(name);
    }
    for (const auto& [name, bytes] : after)
        if (!before.count(name)) changed.push_back(name);
    return changed;
}

// A figure never replaces a file of its run: the data file, or the receptors
// file, wells file, parameter file or report of its base name, whatever name
// reaches it (another case, ./, a symbolic or a hard link) and whether it
// exists yet or not.  It is refused before the data file is even read.
TEST_F(ExportCommand, AFigureThatIsAFileOfItsRunIsRefusedAndNothingIsTouched)
{
    WriteFile(folder.File("EXAMPLE.wells.csv"), "well,x,y,observed\r\nMW-1,30,0,0.031\r\n");
    WriteFile(folder.File("EXAMPLE.receptors.csv"),
              "well,x,y,modelled,observed,ratio\r\nMW-1,30,0,0.03,0.031,1.03\r\n");
    WriteFile(folder.File("run.csv"), ReadFile(folder.File("EXAMPLE.DAT")));
    std::filesystem::create_directory(folder.File("site"));
    WriteFile(folder.File("site/S.DAT"), ReadFile(folder.File("EXAMPLE.DAT")));
    ASSERT_EQ(symlink("EXAMPLE.PAR", folder.File("p.svg").c_str()), 0);
    ASSERT_EQ(symlink("EXAMPLE.DAT", folder.File("d.png").c_str()), 0);
    ASSERT_EQ(symlink("EXAMPLE.TXT", folder.File("d.pdf").c_str()), 0);
    ASSERT_EQ(link(folder.File("EXAMPLE.receptors.csv").c_str(), folder.File("r.csv").c_str()), 0);
    const std::map<std::string, std::string> contents = Contents(folder);

    struct Case {
        const char* dataFile;
        const char* outFile;
        const char* message;  // null: written
    } cases[] = {
        {"EXAMPLE.DAT", "EXAMPLE.wells.csv",
         "Cannot write EXAMPLE.wells.csv: it is the wells file EXAMPLE.wells.csv."},
        {"EXAMPLE.DAT", "EXAMPLE.receptors.csv",
         "Cannot write EXAMPLE.receptors.csv: it is the receptors file EXAMPLE.receptors.csv."},
        {"EXAMPLE.DAT", "example.RECEPTORS.CSV",
         "Cannot write example.RECEPTORS.CSV: it is the receptors file EXAMPLE.receptors.csv."},
        {"EXAMPLE.DAT", "r.csv", "Cannot write r.csv: it is the receptors file EXAMPLE.receptors.csv."},
        {"run.csv", "run.csv", "Cannot write run.csv: it is the data file run.csv."},
        {"run.csv", "RUN.CSV", "Cannot write RUN.CSV: it is the data file run.csv."},
        {"run.csv", "./run.csv", "Cannot write ./run.csv: it is the data file run.csv."},
        {"./RUN.CSV", "site/../run.csv",
         "Cannot write site/../run.csv: it is the data file ./RUN.CSV."},
        {"EXAMPLE.DAT", "p.svg", "Cannot write p.svg: it is the parameter file EXAMPLE.PAR."},
        {"EXAMPLE.DAT", "d.png", "Cannot write d.png: it is the data file EXAMPLE.DAT."},
        {"EXAMPLE.DAT", "d.pdf", "Cannot write d.pdf: it is the report EXAMPLE.TXT."},
        // Files of the run that do not exist yet, and a data file never read.
        {"run.csv", "run.receptors.csv",
         "Cannot write run.receptors.csv: it is the receptors file run.receptors.csv."},
        {"run.csv", "Run.Wells.CSV", "Cannot write Run.Wells.CSV: it is the wells file run.wells.csv."},
        {"site/S.DAT", "./site/../site/s.wells.csv",
         "Cannot write ./site/../site/s.wells.csv: it is the wells file site/S.wells.csv."},
        {"MISSING.DAT", "missing.wells.csv",
         "Cannot write missing.wells.csv: it is the wells file MISSING.wells.csv."},
        // Names of other runs are figures like any other.
        {"EXAMPLE.DAT", "EXAMPLE.csv", nullptr},
        {"run.csv", "site/run.wells.csv", nullptr},
        {"site/S.DAT", "S.receptors.csv", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dataFile) + " " + c.outFile);
        Outcome o = RunQuorVale(folder, {"--export", c.dataFile, "X-SEC", c.outFile});
        EXPECT_EQ(o.out, "");
        if (c.message) {
            EXPECT_EQ(o.status, 1);
            EXPECT_EQ(o.err, std::string("QuorVale: ") + c.message + "\n");
        } else {
            EXPECT_EQ(o.status, 0) << o.err;
            EXPECT_EQ(o.err, "");
            EXPECT_EQ(ReadFile(folder.File(c.outFile)).rfind("x (m),", 0), 0u);
            std::remove(folder.File(c.outFile).c_str());
        }
        EXPECT_EQ(Changed(contents, Contents(folder)), std::vector<std::string>{});
    }
}

// With the user's wells file beside the data file, wells that cannot be drawn
// are named once on standard error with the reason, and the figure is still
// written; without a wells file, with --no-wells, or for the Y transects
// (which show no wells) nothing is said.
TEST_F(ExportCommand, WellsThatCannotBeDrawnAreNamedWithTheReason)
{
    const std::string receptors =
        "well,x,y,modelled,observed,ratio\r\nFarm well,300,20,0.01,0.012,0.83\r\n";
    SetTime(folder.File("EXAMPLE.DAT"), 1700000000, 0);
    struct Case {
        const char* what;
        bool wellsFile;
        const char* receptorsText;  // null: no receptors file
        long receptorsAfter;        // seconds after the data file
        const char* graph;
        const char* option;
        const char* message;  // null: none
    } cases[] = {
        {"missing", true, nullptr, 0, "CONC", nullptr,
         "Wells not shown: EXAMPLE.receptors.csv does not exist; run Kestrune again to write it "
         "from EXAMPLE.wells.csv."},
        {"older", true, receptors.c_str(), -1, "X-SEC", nullptr,
         "Wells not shown: EXAMPLE.receptors.csv is older than the data file EXAMPLE.DAT; run "
         "Kestrune again."},
        {"cut short", true, "well,x,y,modelled,observed,ratio\r\nFarm well,300,20,0.0", 1, "CONC",
         nullptr,
         "Wells not shown: EXAMPLE.receptors.csv is not a whole receptors file; run Kestrune "
         "again."},
        {"another header", true, "well,x,y,observed\r\nFarm well,300,20,0.012\r\n", 1, "CONC", nullptr,
         "Wells not shown: EXAMPLE.receptors.csv is not a whole receptors file; run Kestrune "
         "again."},
        {"current", true, receptors.c_str(), 1, "CONC", nullptr, nullptr},
        {"no wells file", false, nullptr, 0, "CONC", nullptr, nullptr},
        {"no wells file, older", false, receptors.c_str(), -1, "CONC", nullptr, nullptr},
        {"--no-wells", true, nullptr, 0, "CONC", "--no-wells", nullptr},
        {"Y transects", true, nullptr, 0, "Y-SEC", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(folder.File("EXAMPLE.wells.csv").c_str());
        std::remove(folder.File("EXAMPLE.receptors.csv").c_str());
        if (c.wellsFile)
            WriteFile(folder.File("EXAMPLE.wells.csv"),
                      "well,x,y,observed\r\nFarm well,300,20,0.012\r\n");
        if (c.receptorsText) {
            WriteFile(folder.File("EXAMPLE.receptors.csv"), c.receptorsText);
            SetTime(folder.File("EXAMPLE.receptors.csv"), 1700000000 + c.receptorsAfter, 0);
        }
        std::vector<std::string> args{"--export", "EXAMPLE.DAT", c.graph, "wells.svg"};
        if (c.option) args.push_back(c.option);
        Outcome o = RunQuorVale(folder, args);
        EXPECT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(o.err, c.message ? std::string("QuorVale: ") + c.message + "\n" : "");
        std::vector<std::string> texts = SvgTexts(ParseSvg(ReadFile(folder.File("wells.svg"))));
        EXPECT_FALSE(texts.empty());
        bool named = std::find(texts.begin(), texts.end(), "Farm well") != texts.end();
        EXPECT_EQ(named, c.message == nullptr && c.receptorsText && c.receptorsAfter >= 0 && !c.option);
    }
}

TEST_F(ExportCommand, HelpListsTheExportForm)
{
    Outcome o = RunQuorVale(folder, {"--help"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
    EXPECT_NE(
        o.out.find(
            "quorvale --export DATAFILE GRAPH OUTFILE [--size WIDTHxHEIGHT] [--dpi N] [--legend]"),
        std::string::npos)
        << o.out;
    EXPECT_NE(o.out.find("X-SEC, Y-SEC or CONC"), std::string::npos);
    // The style and its options, each with its line.
    EXPECT_NE(o.out.find("[--legend]\n                [--no-wells] [--style report|classic] [--log] "
                         "[--aspect equal]\n"),
              std::string::npos)
        << o.out;
    for (const char* option :
         {"\n  --style STYLE  report (the default)", "\n  --log  ", "\n  --aspect equal "})
        EXPECT_NE(o.out.find(option), std::string::npos) << option << " in\n" << o.out;
    // --dpi states the largest PNG.
    size_t dpi = o.out.find("  --dpi N");
    ASSERT_NE(dpi, std::string::npos) << o.out;
    EXPECT_NE(o.out.find("at most\n                 67108864 pixels (67.1 megapixels)", dpi),
              std::string::npos)
        << o.out;
    EXPECT_EQ(NewFiles(), std::vector<std::string>{});
}

// The other forms the usage names, and the version, all without a display.
TEST_F(ExportCommand, HelpListsTheOpenFormAndTheVersion)
{
    Outcome help = RunQuorVale(folder, {"--help"});
    EXPECT_EQ(help.out.rfind("Usage: quorvale [FILE.PAR]\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("quorvale --version"), std::string::npos) << help.out;
    const std::vector<std::vector<std::string>> versionArgs = {{"--version"},
                                                               {"--version", "EXAMPLE.PAR"}};
    for (const auto& args : versionArgs) {
        Outcome o = RunQuorVale(folder, args);
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.err, "");
        EXPECT_EQ(o.out, "quorvale 2.11\n");
        EXPECT_EQ(o.out, std::string("quorvale ") + QUORVALE_VERSION + "\n");
    }
    EXPECT_EQ(NewFiles(), std::vector<std::string>{});
}

}  // namespace
