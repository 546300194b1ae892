// The study commands of the Model menu against a stand-in for the study
// program: their items' texts and states, the command line each builds, and
// what follows the end of a run the interface watched without waiting: Fit
// to Wells' report and question (Yes takes the fitted values as the editor
// would, No leaves the document), the graphs of Sensitivity and Uncertainty,
// the reports of Uncertainty and Target Loading, and a run that failed,
// which changes nothing.  OpenStudyGraph is wrapped at link time (--wrap in
// CMakeLists.txt), so that the test sees every graph a command opens.
#include <QApplication>
#include <QPlainTextEdit>
#include <sys/stat.h>

#include "graphs/study_graphs.h"
#include "support/frame_support.h"

using namespace testsupport;

namespace {

// The graphs opened: "kind file file2" each.
std::vector<std::string> Graphs;

}  // namespace

extern "C" int __real__Z14OpenStudyGraphiPKcS0_(int kind, LPCSTR csvFile, LPCSTR csvFile2);
extern "C" int __wrap__Z14OpenStudyGraphiPKcS0_(int kind, LPCSTR csvFile, LPCSTR csvFile2)
{
    Graphs.push_back(std::to_string(kind) + " " + (csvFile ? csvFile : "(null)") + " " +
                     (csvFile2 ? csvFile2 : "(null)"));
    return __real__Z14OpenStudyGraphiPKcS0_(kind, csvFile, csvFile2);
}

namespace {

// The stand-in for kestrune-study: records its arguments, each followed by
// a NUL byte, in ARGV.OUT; waits for GO when WAIT is there; ends with the
// status STATUS holds when it is there, writing nothing (and with 0 when
// NOOUT is there); else writes what the subcommand writes (the fit's parameter file only from FIT.SRC)
// and the files named after --map and --report: the study's tables as the
// study program writes them, of one well and a map of two by two points, so
// that the graphs open on them.
const char kStandIn[] =
    "#!/bin/sh\n"
    "printf '%s\\0' \"$@\" > ARGV.TMP && /bin/mv ARGV.TMP ARGV.OUT\n"
    "if [ -e WAIT ]; then while [ ! -e GO ]; do /bin/sleep 0.02; done; fi\n"
    "if [ -e STATUS ]; then echo 'Cannot fit.'; exit \"$(/bin/cat STATUS)\"; fi\n"
    "if [ -e KILL ]; then kill -9 $$; fi\n"
    "if [ -e NOOUT ]; then exit 0; fi\n"
    "case \"$1\" in\n"
    "fit) if [ -e FIT.SRC ]; then /bin/cp FIT.SRC \"$5\"; fi; printf 'fit report\\r\\n' > \"$6\" ;;\n"
    "sensitivity) printf "
    "'well,parameter,low,high,c_low,c_base,c_high\\r\\nMW-1,aL,5,50,0.01,0.02,0.03\\r\\n' "
    "> \"$5\" ;;\n"
    "uncertainty) printf 'well,x,y,observed,mean,p05,p50,p95,p_exceed,p_exceed_low,p_exceed_high\\r\\n"
    "MW-1,30,0,0.03,0.02,0.01,0.02,0.04,0.9,0.88,0.92\\r\\n' > \"$5\" ;;\n"
    "target) printf 'well,x,y\\r\\n' > \"$6\" ;;\n"
    "esac\n"
    "prev=\n"
    "for a in \"$@\"; do\n"
    "  case \"$prev\" in\n"
    "  --map) printf 'x,y,p05,p50,p95,p_exceed\\r\\n0,0,,,,1\\r\\n10,0,,,,0.5\\r\\n0,5,,,,0.5\\r\\n"
    "10,5,,,,0\\r\\n' > \"$a\" ;;\n"
    "  --report) printf 'written\\r\\n' > \"$a\" ;;\n"
    "  esac\n"
    "  prev=$a\n"
    "done\n";

// The viewer's stand-in records what it was given to show in VIEWER.OUT.
const char kViewer[] =
    "#!/bin/sh\nprintf '%s\\n' \"$@\" > VIEWER.TMP && /bin/mv VIEWER.TMP VIEWER.OUT\n";

std::string Args(const std::vector<std::string>& args)
{
    std::string text;
    for (const std::string& a : args) text += a + std::string(1, '\0');
    return text;
}

const UINT kStudyItems[] = {IDM_FIT, IDM_SENSITIVITY, IDM_UNCERTAINTY, IDM_TARGET};

class StudyCommands : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        Graphs.clear();
        bin = folder.path / "bin";
        std::filesystem::create_directory(bin);
        Script(bin / "kestrune-study", kStandIn);
        Script(bin / "quorvale-viewer", kViewer);
        PlatformSetProgramFolderForTests(bin.string());
        WriteFile(folder.File("site.par"), ParamFileText(ValidParams()));
        WriteFile(folder.File("site.wells.csv"), "well,x,y,observed\r\nMW-1,30,0,0.03\r\n");
        WriteFile(folder.File("SITE.ranges.csv"),
                  "parameter,low,high,distribution,mode\r\naL,5,20,,\r\n");
        Open(folder.File("site.par"));
        ASSERT_STREQ(AppState.szBaseName, "SITE");
        modal.Clear();
    }
    void TearDown() override
    {
        PlatformSetProgramFolderForTests("");
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<QPlainTextEdit*>(widget)) widget->close();
        FrameTest::TearDown();
    }
    static void Script(const std::filesystem::path& path, const char* text)
    {
        WriteFile(path.string(), text);
        chmod(path.c_str(), 0755);
    }
    // Lets the interface run (its timer too) until `done` holds.
    bool PumpUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 500; ++i) {
            PlatformPumpMessages();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // Runs the interface for a while, as a person would go on working.
    void PumpFor(int ms)
    {
        for (int waited = 0; waited < ms; waited += 20) {
            PlatformPumpMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    // The stand-in's arguments, once it has recorded them.
    std::string Recorded()
    {
        if (!WaitForFiles({folder.File("ARGV.OUT")},
                          [](const std::vector<std::string>& t) { return !t[0].empty(); }))
            return "";
        return ReadFile(folder.File("ARGV.OUT"));
    }
    // The study has ended and what follows it has been done: its items are
    // open again.
    bool Ended()
    {
        return PumpUntil([this] { return !Grayed(IDM_FIT) || !Grayed(IDM_TARGET); });
    }
    std::string Viewed()
    {
        if (!WaitForFiles({folder.File("VIEWER.OUT")},
                          [](const std::vector<std::string>& t) { return !t[0].empty(); }))
            return "";
        return ReadFile(folder.File("VIEWER.OUT"));
    }
    void Settings(const std::string& text) { WriteFile(folder.File("SITE.study.ini"), text); }

    std::filesystem::path bin;
};

// ---------------------------------------------------------------- the items

TEST_F(StudyCommands, ItemsKeepTheirTextsInTheModelPopup)
{
    const struct {
        UINT id;
        const char* text;
    } items[] = {
        {IDM_RANGES, "Uncertain &Parameters..."}, {IDM_FIT, "&Fit to Wells..."},
        {IDM_SENSITIVITY, "Se&nsitivity..."},     {IDM_UNCERTAINTY, "&Uncertainty..."},
        {IDM_TARGET, "&Target Loading..."},
    };
    HMENU model = GetSubMenu(AppState.hMenu, 2);
    for (const auto& item : items) {
        char text[64] = "";
        GetMenuString(model, item.id, text, sizeof text, MF_BYCOMMAND);
        EXPECT_STREQ(text, item.text) << item.id;
    }
}

TEST_F(StudyCommands, ItemsNeedADocumentWithItsWellsAndRanges)
{
    for (UINT id : kStudyItems) EXPECT_FALSE(Grayed(id)) << id;
    // The ranges are matched without regard to case, as every name.
    std::filesystem::rename(folder.File("SITE.ranges.csv"), folder.File("site.RANGES.csv"));
    for (UINT id : kStudyItems) EXPECT_FALSE(Grayed(id)) << id;
    // Without ranges only Target Loading is left.
    std::filesystem::remove(folder.File("site.RANGES.csv"));
    for (UINT id : {IDM_FIT, IDM_SENSITIVITY, IDM_UNCERTAINTY}) EXPECT_TRUE(Grayed(id)) << id;
    EXPECT_FALSE(Grayed(IDM_TARGET));
    // Without wells, none.
    std::filesystem::remove(folder.File("site.wells.csv"));
    for (UINT id : kStudyItems) EXPECT_TRUE(Grayed(id)) << id;
    EXPECT_FALSE(Grayed(IDM_RANGES));
    // Without a document, not even the ranges.
    Command(IDM_NEW);
    for (UINT id : kStudyItems) EXPECT_TRUE(Grayed(id)) << id;
    EXPECT_TRUE(Grayed(IDM_RANGES));
    // A grayed command sent all the same starts nothing.
    for (UINT id : kStudyItems) Command(id);
    PumpFor(200);
    EXPECT_FALSE(std::filesystem::exists(folder.File("ARGV.OUT")));
    EXPECT_TRUE(modal.boxes.empty());
}

// ---------------------------------------------------------------- command lines

TEST_F(StudyCommands, FitAndSensitivityNameTheDocumentsFiles)
{
    const struct {
        UINT command;
        std::vector<std::string> args;
    } cases[] = {
        {IDM_FIT,
         {"fit", "SITE.PAR", "SITE.wells.csv", "SITE.ranges.csv", "SITE.fit.par", "SITE.fit.txt"}},
        {IDM_SENSITIVITY,
         {"sensitivity", "SITE.PAR", "SITE.wells.csv", "SITE.ranges.csv", "SITE.sensitivity.csv"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        std::remove(folder.File("ARGV.OUT").c_str());
        modal.answer = [](const MessageBoxSeen&) { return IDNO; };
        Command(c.command);
        EXPECT_EQ(Recorded(), Args(c.args));
        ASSERT_TRUE(Ended());
        modal.Clear();
    }
    // Sensitivity ended well: its tornado, on the file it wrote.
    EXPECT_EQ(Graphs,
              std::vector<std::string>{std::to_string(STUDY_TORNADO) + " SITE.sensitivity.csv (null)"});
}

TEST_F(StudyCommands, UncertaintyAsksItsSettingsKeepsThemAndPassesThem)
{
    std::vector<std::string> dialogs;
    modal.dialog = [&](ModalEvent& e) {
        dialogs.push_back(e.templateName);
        SetDlgItemText(e.hwnd, IDC_STUDYRUNS, "20000");
        SetDlgItemText(e.hwnd, IDC_STUDYSEED, "7");
        SetDlgItemText(e.hwnd, IDC_STUDYSTANDARD, "0.005");
        SendMessage(e.hwnd, WM_COMMAND, IDOK, 0);
    };
    Command(IDM_UNCERTAINTY);
    EXPECT_EQ(dialogs, std::vector<std::string>{"StudyBox"});
    EXPECT_EQ(Recorded(), Args({"uncertainty", "SITE.PAR", "SITE.wells.csv", "SITE.ranges.csv",
                                "SITE.uncertainty.csv", "--runs", "20000", "--seed", "7", "--standard",
                                "0.005", "--map", "SITE.map.csv", "--report", "SITE.uncertainty.txt"}));
    EXPECT_EQ(ReadFile(folder.File("SITE.study.ini")),
              "[study]\r\nruns=20000\r\nseed=7\r\nstandard=0.005\r\nrisk=\r\n");
    ASSERT_TRUE(Ended());
    // Ended well: its report in the viewer, the map of probabilities and the
    // wells' ranges, and no message.
    EXPECT_EQ(Viewed(), "SITE.uncertainty.txt\n");
    EXPECT_EQ(Graphs, (std::vector<std::string>{
                          std::to_string(STUDY_PROB) + " SITE.map.csv SITE.uncertainty.csv",
                          std::to_string(STUDY_WELLS) + " SITE.uncertainty.csv (null)"}));
    EXPECT_TRUE(modal.boxes.empty()) << modal.boxes[0].text;

    // Cancelled, the dialog starts nothing.
    std::remove(folder.File("ARGV.OUT").c_str());
    modal.dialog = nullptr;
    Command(IDM_UNCERTAINTY);
    PumpFor(200);
    EXPECT_FALSE(std::filesystem::exists(folder.File("ARGV.OUT")));
}

TEST_F(StudyCommands, TargetTakesTheKeptStandardAndTheRangesWithARisk)
{
    const struct {
        const char* what;
        std::string settings;
        bool ranges;
        std::vector<std::string> args;
    } cases[] = {
        {"no risk",
         "[study]\r\nruns=20000\r\nseed=7\r\nstandard=0.005\r\nrisk=\r\n",
         true,
         {"target", "SITE.PAR", "SITE.wells.csv", "--standard", "0.005", "SITE.target.csv", "--report",
          "SITE.target.txt"}},
        {"a risk and ranges",
         "[study]\r\nruns=20000\r\nseed=7\r\nstandard=0.005\r\nrisk=0.05\r\n",
         true,
         {"target", "SITE.PAR", "SITE.wells.csv", "--standard", "0.005", "SITE.target.csv", "--ranges",
          "SITE.ranges.csv", "--risk", "0.05", "--runs", "20000", "--seed", "7", "--report",
          "SITE.target.txt"}},
        {"a risk and no ranges",
         "[study]\r\nruns=20000\r\nseed=7\r\nstandard=0.005\r\nrisk=0.05\r\n",
         false,
         {"target", "SITE.PAR", "SITE.wells.csv", "--standard", "0.005", "SITE.target.csv", "--report",
          "SITE.target.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        modal.Clear();
        std::remove(folder.File("ARGV.OUT").c_str());
        std::remove(folder.File("VIEWER.OUT").c_str());
        Settings(c.settings);
        if (!c.ranges) std::filesystem::remove(folder.File("SITE.ranges.csv"));
        Command(IDM_TARGET);
        EXPECT_TRUE(modal.dialogs.empty());
        EXPECT_EQ(Recorded(), Args(c.args));
        ASSERT_TRUE(Ended());
        EXPECT_EQ(Viewed(), "SITE.target.txt\n");
        EXPECT_TRUE(modal.boxes.empty()) << modal.boxes[0].text;
    }
}

TEST_F(StudyCommands, TargetWithoutAKeptStandardAsksForIt)
{
    // No settings at all, then settings without a standard: the dialog,
    // captioned for the command.
    for (const char* kept : {"", "[study]\r\nruns=100\r\nseed=3\r\nstandard=\r\nrisk=\r\n"}) {
        SCOPED_TRACE(kept);
        std::remove(folder.File("ARGV.OUT").c_str());
        if (kept[0]) Settings(kept);
        char caption[32] = "";
        modal.dialog = [&](ModalEvent& e) {
            GetWindowText(e.hwnd, caption, sizeof caption);
            SetDlgItemText(e.hwnd, IDC_STUDYSTANDARD, "0.01");
            SendMessage(e.hwnd, WM_COMMAND, IDOK, 0);
        };
        Command(IDM_TARGET);
        modal.dialog = nullptr;
        EXPECT_STREQ(caption, "Target Loading");
        EXPECT_EQ(Recorded(), Args({"target", "SITE.PAR", "SITE.wells.csv", "--standard", "0.01",
                                    "SITE.target.csv", "--report", "SITE.target.txt"}));
        ASSERT_TRUE(Ended());
    }
    // Cancelled: nothing starts.
    std::remove(folder.File("ARGV.OUT").c_str());
    std::remove(folder.File("SITE.study.ini").c_str());
    Command(IDM_TARGET);
    PumpFor(200);
    EXPECT_FALSE(std::filesystem::exists(folder.File("ARGV.OUT")));
}

// ---------------------------------------------------------------- Fit to Wells

// The question stays above the viewer that shows the fit's report.
constexpr UINT kQuestionStyle = MB_YESNO | MB_ICONQUESTION | MB_SYSTEMMODAL;

class FitToWells : public StudyCommands {
protected:
    void SetUp() override
    {
        StudyCommands::SetUp();
        fitted = ValidParams();
        fitted.title = "Test site, fitted";
        fitted.values[18] = "12.5";  // aL
        WriteFile(folder.File("FIT.SRC"), ParamFileText(fitted));
    }
    // Runs Fit to Wells and answers its question; the question asked ("" for none).
    std::string Fit(int answer)
    {
        // The save question, when there is one, is answered Yes.
        modal.answer = [answer](const MessageBoxSeen& b) {
            if (b.style == (MB_YESNOCANCEL | MB_ICONQUESTION)) return IDYES;
            return b.style == kQuestionStyle ? answer : IDOK;
        };
        Command(IDM_FIT);
        if (!Ended()) return "not ended";
        for (const MessageBoxSeen& b : modal.boxes)
            if (b.style == kQuestionStyle) return b.text;
        return "";
    }
    ParamSet fitted;
};

const char kQuestion[] =
    "Use the fitted values of SITE.fit.par?\n\nYes puts them into the document, marked as changed and "
    "not "
    "saved; No leaves the document as it is.";

TEST_F(FitToWells, YesPutsTheFittedValuesIntoTheDocumentAsTheEditorWould)
{
    const std::string saved = ReadFile(folder.File("site.par"));
    EXPECT_EQ(Fit(IDYES), kQuestion);
    EXPECT_EQ(Viewed(), "SITE.fit.txt\n");
    // The values, not the title; marked changed, nothing saved.
    ParamSet expected = fitted;
    expected.title = ValidParams().title;
    EXPECT_EQ(DocumentNow(), expected);
    EXPECT_EQ(AppState.bModified, 1);
    EXPECT_EQ(ReadFile(folder.File("site.par")), saved);
    EXPECT_EQ(modal.boxes.size(), 1u);
}

TEST_F(FitToWells, NoLeavesTheDocumentAsItWas)
{
    EXPECT_EQ(Fit(IDNO), kQuestion);
    EXPECT_EQ(DocumentNow(), ValidParams());
    EXPECT_EQ(AppState.bModified, 0);
}

TEST_F(FitToWells, InterfaceGoesOnWhileTheFitRunsAndItsItemsWait)
{
    WriteFile(folder.File("WAIT"), "");
    modal.answer = [](const MessageBoxSeen&) { return IDNO; };
    Command(IDM_FIT);
    ASSERT_FALSE(Recorded().empty());
    PumpFor(300);
    EXPECT_TRUE(modal.boxes.empty());
    for (UINT id : kStudyItems) EXPECT_TRUE(Grayed(id)) << id;
    EXPECT_FALSE(Grayed(IDM_RANGES));
    // A second study is not started meanwhile; the editor opens and closes.
    std::remove(folder.File("ARGV.OUT").c_str());
    Command(IDM_SENSITIVITY);
    Command(IDM_EDIT);
    EXPECT_EQ(modal.dialogs, std::vector<std::string>{"EditBox"});
    // While a modal box is open the end waits for it.
    EnableWindow(frame, FALSE);
    WriteFile(folder.File("GO"), "");
    PumpFor(600);
    EXPECT_TRUE(modal.boxes.empty());
    EnableWindow(frame, TRUE);
    ASSERT_TRUE(PumpUntil([this] { return !modal.boxes.empty(); }));
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{kQuestion});
    EXPECT_FALSE(std::filesystem::exists(folder.File("ARGV.OUT")));
    for (UINT id : kStudyItems) EXPECT_FALSE(Grayed(id)) << id;
}

TEST_F(FitToWells, UnsavedChangesAreAskedAboutFirstAsRunAsks)
{
    ParamSet edited = ValidParams();
    edited.title = "Edited";
    ASSERT_EQ(EditAll(edited).message, "");
    // Cancel: nothing starts.
    modal.answer = [](const MessageBoxSeen&) { return IDCANCEL; };
    Command(IDM_FIT);
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{"Save current changes to SITE.PAR"});
    PumpFor(200);
    EXPECT_FALSE(std::filesystem::exists(folder.File("ARGV.OUT")));
    // Yes: saved, then the fit of the saved file.
    modal.Clear();
    EXPECT_EQ(Fit(IDNO), kQuestion);
    EXPECT_EQ(modal.Texts(), (std::vector<std::string>{"Save current changes to SITE.PAR", kQuestion}));
    EXPECT_EQ(ReadFile(folder.File("site.par")), ParamFileText(edited));
}

TEST_F(FitToWells, FailedRunSaysWhyAndChangesNothing)
{
    const struct {
        const char* what;
        const char* file;
        std::string message;
    } cases[] = {
        {"exit status 2", "STATUS",
         "Kestrune-study ended with exit status 2: its window says why. Nothing was changed."},
        {"no fitted file", "NOFIT",
         "Kestrune-study ended without writing SITE.fit.par. Nothing was changed."},
        {"killed", "KILL", "Kestrune-study was stopped before its end. Nothing was changed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        modal.Clear();
        std::remove(folder.File("SITE.fit.par").c_str());
        std::remove(folder.File("VIEWER.OUT").c_str());
        if (std::string(c.file) == "STATUS") WriteFile(folder.File("STATUS"), "2");
        if (std::string(c.file) == "NOFIT") std::filesystem::remove(folder.File("FIT.SRC"));
        if (std::string(c.file) == "KILL") WriteFile(folder.File("KILL"), "");
        EXPECT_EQ(Fit(IDYES), "");
        EXPECT_EQ(modal.Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(DocumentNow(), ValidParams());
        EXPECT_EQ(AppState.bModified, 0);
        PumpFor(100);
        EXPECT_FALSE(std::filesystem::exists(folder.File("VIEWER.OUT")));
        for (const char* name : {"STATUS", "KILL"}) std::remove(folder.File(name).c_str());
    }
}

TEST_F(StudyCommands, FailedSensitivityOpensNoGraph)
{
    const struct {
        const char* file;
        const char* text;
        const char* message;
    } cases[] = {
        {"STATUS", "1",
         "Kestrune-study ended with exit status 1: its window says why. Nothing was changed."},
        {"NOOUT", "",
         "Kestrune-study ended without writing SITE.sensitivity.csv. Nothing was changed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        modal.Clear();
        std::remove(folder.File("ARGV.OUT").c_str());
        WriteFile(folder.File(c.file), c.text);
        Command(IDM_SENSITIVITY);
        ASSERT_FALSE(Recorded().empty());
        ASSERT_TRUE(PumpUntil([this] { return !modal.boxes.empty(); }));
        EXPECT_EQ(modal.Texts(), std::vector<std::string>{c.message});
        EXPECT_TRUE(Graphs.empty());
        std::remove(folder.File(c.file).c_str());
        ASSERT_TRUE(Ended());
    }
}

TEST_F(FitToWells, RefusedRunsConsoleTitleSaysTheStudyWasRefused)
{
    WriteFile(folder.File("STATUS"), "2");
    Fit(IDYES);
    std::string title;
    PumpUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<QPlainTextEdit*>(widget) && widget->isVisible())
                title = widget->windowTitle().toStdString();
        return title.find(" - ") != std::string::npos;
    });
    EXPECT_EQ(title, "Kestrune-study - study refused (exit status 2)");
}

TEST_F(FitToWells, FittedValuesTheEditorRefusesAreNotTaken)
{
    fitted.values[18] = "1.2.3";
    WriteFile(folder.File("FIT.SRC"), ParamFileText(fitted));
    EXPECT_EQ(Fit(IDYES), kQuestion);
    EXPECT_EQ(
        modal.Texts().back(),
        "Cannot use the values of SITE.fit.par: the value of aL, 1.2.3, fails the editor's check: "
        "Field contains illegal data. The document is left as it is.");
    EXPECT_EQ(DocumentNow(), ValidParams());
    EXPECT_EQ(AppState.bModified, 0);
}

TEST_F(FitToWells, FitOfADocumentNoLongerOpenAsksNothing)
{
    WriteFile(folder.File("WAIT"), "");
    Command(IDM_FIT);
    ASSERT_FALSE(Recorded().empty());
    WriteFile(folder.File("other.par"), ParamFileText(ValidParams()));
    Open(folder.File("other.par"));
    ASSERT_STREQ(AppState.szBaseName, "OTHER");
    modal.Clear();
    WriteFile(folder.File("GO"), "");
    ASSERT_TRUE(PumpUntil([this] { return !modal.boxes.empty(); }));
    EXPECT_EQ(modal.Texts(),
              std::vector<std::string>{"The fit of SITE.PAR has ended, but another document is "
                                       "open now: the fitted values stay in SITE.fit.par."});
    EXPECT_EQ(Viewed(), "SITE.fit.txt\n");
    EXPECT_EQ(DocumentNow(), ValidParams());
}

TEST_F(FitToWells, StudyProgramNotFoundIsSaid)
{
    TempFolder emptyPath;
    std::string path = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", emptyPath.path.c_str(), 1);
    std::filesystem::remove(bin / "kestrune-study");
    Command(IDM_FIT);
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(modal.Texts(),
              std::vector<std::string>{"Modeling program not found: KESTRUNE-STUDY.EXE"});
    // Found on PATH as the model is.
    modal.Clear();
    Script(emptyPath.path / "kestrune-study", kStandIn);
    setenv("PATH", emptyPath.path.c_str(), 1);
    Command(IDM_FIT);
    setenv("PATH", path.c_str(), 1);
    EXPECT_FALSE(Recorded().empty());
    ASSERT_TRUE(Ended());
}

}  // namespace
