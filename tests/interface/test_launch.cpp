// Starting the real model from Run and finding its files beside the parameter
// file, Run's refusals, the file time check, and the two help commands.
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>

#include "support/frame_support.h"

using namespace testsupport;

namespace {

// A full report of a 51 x 51 run is several kilobytes; the data file too.
const size_t kMinResultBytes = 4000;

// Waits until the model's file holds at least `minBytes` and has stopped growing.
bool WaitForFile(const std::string& path, size_t minBytes)
{
    return WaitForFiles({path}, [minBytes](const std::vector<std::string>& contents) {
        return contents[0].size() >= minBytes;
    });
}

class Launch : public FrameTest {
protected:
    void OpenParams(const std::string& name)
    {
        WriteFile(folder.File(name), ParamFileText(ValidParams()));
        // The parameters were saved well before the run.
        SetFileTime(folder.File(name), time(nullptr) - 100);
        Open(folder.File(name));
        ASSERT_TRUE(AppState.bHaveParams);
        modal.Clear();
    }
};

TEST_F(Launch, RunWritesTheModelsFilesBesideTheParameterFile)
{
    OpenParams("case1.par");
    Command(IDM_RUN);
    EXPECT_TRUE(modal.boxes.empty()) << modal.boxes[0].text;
    // The model finds case1.par under the name CASE1.PAR; its own files are
    // created with the names it was given.
    EXPECT_TRUE(WaitForFile(folder.File("CASE1.TXT"), kMinResultBytes));
    EXPECT_TRUE(WaitForFile(folder.File("CASE1.DAT"), kMinResultBytes));
    std::string data = ReadFile(folder.File("CASE1.DAT"));
    EXPECT_EQ(data.substr(0, data.find("\r\n")), ValidParams().title);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"CASE1.DAT", "CASE1.TXT", "case1.par"}));
    EXPECT_EQ(ResultsAreCurrent(frame, AppState.szParFile, AppState.szDatFile), 1);
    EXPECT_TRUE(modal.boxes.empty());
}

TEST_F(Launch, NamesWithBlanksReachTheModelWhole)
{
    // The model itself in a folder whose name holds a blank.
    std::filesystem::path modelDir = folder.path / "model dir";
    std::filesystem::create_directory(modelDir);
    std::filesystem::copy_file(std::string(QV_BIN_DIR) + "/kestrune", modelDir / "kestrune");
    std::snprintf(AppState.szModelPath, sizeof AppState.szModelPath, "%s",
                  (modelDir / "kestrune").c_str());
    OpenParams("my run.par");
    EXPECT_STREQ(AppState.szParFile, "MY RUN.PAR");
    Command(IDM_RUN);
    EXPECT_TRUE(modal.boxes.empty()) << modal.boxes[0].text;
    EXPECT_TRUE(WaitForFile(folder.File("MY RUN.TXT"), kMinResultBytes));
    EXPECT_TRUE(WaitForFile(folder.File("MY RUN.DAT"), kMinResultBytes));
}

// A stand-in for the model that records its arguments, each followed by a NUL
// byte, in ARGV.OUT of the current folder.
void WriteRecorder(const std::filesystem::path& program)
{
    WriteFile(program.string(),
              "#!/bin/sh\nprintf '%s\\0' \"$@\" > ARGV.TMP && /bin/mv ARGV.TMP ARGV.OUT\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
}

TEST_F(Launch, EveryNameReachesTheModelAsOneArgument)
{
    // The model's folder holds a double quote as well.
    std::filesystem::path modelDir = folder.path / "my \"models\"";
    std::filesystem::create_directory(modelDir);
    WriteRecorder(modelDir / "kestrune");
    const struct {
        const char *par, *dat, *txt;
    } cases[] = {
        {"X\" \"Y.PAR", "X\" \"Y.DAT", "X\" \"Y.TXT"},
        {"MY RUN.PAR", "MY  RUN.DAT", "MY\tRUN.TXT"},
        {"RUN1.PAR", "ENDS IN\\", "ENDS\\"},
        {"RUN1.PAR", "\\\"", "\\\" \"\\"},
        {"RUN1.PAR", "\"", "\"\""},
    };
    for (const auto& c : cases) {
        WriteFile(folder.File(c.par), ParamFileText(ValidParams()));
        std::snprintf(AppState.szModelPath, sizeof AppState.szModelPath, "%s",
                      (modelDir / "kestrune").c_str());
        std::snprintf(AppState.szParFile, sizeof AppState.szParFile, "%s", c.par);
        std::snprintf(AppState.szDatFile, sizeof AppState.szDatFile, "%s", c.dat);
        std::snprintf(AppState.szTxtFile, sizeof AppState.szTxtFile, "%s", c.txt);
        std::remove(folder.File("ARGV.OUT").c_str());
        Command(IDM_RUN);
        EXPECT_TRUE(modal.boxes.empty()) << c.par;
        modal.Clear();
        ASSERT_TRUE(WaitForFile(folder.File("ARGV.OUT"), 1)) << c.par;
        std::string expected = std::string(c.par) + '\0' + c.dat + '\0' + c.txt + '\0';
        EXPECT_EQ(ReadFile(folder.File("ARGV.OUT")), expected) << c.par;
    }
}

// The wells file, matched without regard to case, adds the wells and
// receptors names; without it the command line is the three names alone.
TEST_F(Launch, WellsFileBesideTheParametersReachesTheModel)
{
    WriteRecorder(folder.path / "kestrune");
    std::snprintf(AppState.szModelPath, sizeof AppState.szModelPath, "%s",
                  (folder.path / "kestrune").c_str());
    OpenParams("site.par");
    const std::string three = std::string("SITE.PAR") + '\0' + "SITE.DAT" + '\0' + "SITE.TXT" + '\0';
    Command(IDM_RUN);
    ASSERT_TRUE(WaitForFile(folder.File("ARGV.OUT"), 1));
    EXPECT_EQ(ReadFile(folder.File("ARGV.OUT")), three);

    WriteFile(folder.File("site.WELLS.csv"), "well,x,y\r\nMW-1,10,0\r\n");
    std::remove(folder.File("ARGV.OUT").c_str());
    Command(IDM_RUN);
    EXPECT_TRUE(modal.boxes.empty()) << modal.boxes[0].text;
    ASSERT_TRUE(WaitForFile(folder.File("ARGV.OUT"), 1));
    EXPECT_EQ(ReadFile(folder.File("ARGV.OUT")),
              three + "SITE.wells.csv" + '\0' + "SITE.receptors.csv" + '\0');
}

// The real model with a wells file written by a spreadsheet with semicolons
// and decimal commas: the report holds the wells and the receptors file one
// row per well.
TEST_F(Launch, RunWithWellsWritesTheReceptorsFile)
{
    OpenParams("site.par");
    WriteFile(folder.File("site.wells.csv"),
              "well;x;y;observed\r\nMW-1;30;0;0,031\r\nMW-5;300;60;<0,005\r\nSupply;600;40;\r\n");
    Command(IDM_RUN);
    EXPECT_TRUE(modal.boxes.empty()) << modal.boxes[0].text;
    ASSERT_TRUE(WaitForFile(folder.File("SITE.receptors.csv"), 40));
    ASSERT_TRUE(WaitForFile(folder.File("SITE.TXT"), kMinResultBytes));
    std::string receptors = ReadFile(folder.File("SITE.receptors.csv"));
    EXPECT_EQ(receptors.rfind("well,x,y,modelled,observed,ratio\r\nMW-1,30,0,", 0), 0u) << receptors;
    EXPECT_NE(receptors.find(",<0.005,"), std::string::npos) << receptors;
    EXPECT_NE(ReadFile(folder.File("SITE.TXT")).find("MW-5"), std::string::npos);
}

TEST_F(Launch, QuotedNameRunsTheModelOnItsOwnFilesOnly)
{
    // The real model in a folder whose name holds a double quote, and files
    // named like the pieces of the document's name beside it.
    std::filesystem::path modelDir = folder.path / "model \"dir\"";
    std::filesystem::create_directory(modelDir);
    std::filesystem::copy_file(std::string(QV_BIN_DIR) + "/kestrune", modelDir / "kestrune");
    std::snprintf(AppState.szModelPath, sizeof AppState.szModelPath, "%s",
                  (modelDir / "kestrune").c_str());
    const std::string bystander = "not part of the run\r\n";
    for (const char* name : {"X", "Y.PAR", "X\"", "Y.DAT", "\"Y.TXT"})
        WriteFile(folder.File(name), bystander);
    OpenParams("X\" \"Y.PAR");
    EXPECT_STREQ(AppState.szParFile, "X\" \"Y.PAR");
    Command(IDM_RUN);
    EXPECT_TRUE(modal.boxes.empty()) << modal.boxes[0].text;
    EXPECT_TRUE(WaitForFile(folder.File("X\" \"Y.TXT"), kMinResultBytes));
    EXPECT_TRUE(WaitForFile(folder.File("X\" \"Y.DAT"), kMinResultBytes));
    for (const char* name : {"X", "Y.PAR", "X\"", "Y.DAT", "\"Y.TXT"})
        EXPECT_EQ(ReadFile(folder.File(name)), bystander) << name;
    EXPECT_EQ(ReadFile(folder.File("X\" \"Y.PAR")), ParamFileText(ValidParams()));
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"\"Y.TXT", "X", "X\"", "X\" \"Y.DAT", "X\" \"Y.PAR",
                                        "X\" \"Y.TXT", "Y.DAT", "Y.PAR", "model \"dir\""}));
}

TEST_F(Launch, CommandLineThatCannotHoldTheNamesStartsNothing)
{
    // Every name is a double quote at every place, so each takes twice its
    // length and more on the command line: the model's path (511
    // characters) and three names of 254 do not fit whole.
    std::filesystem::path modelDir = folder.path / std::string(250, '"');
    modelDir /= std::string(511 - modelDir.string().size() - std::strlen("//kestrune"), '"');
    std::filesystem::create_directories(modelDir);
    std::string modelPath = (modelDir / "kestrune").string();
    ASSERT_EQ(modelPath.size(), 511u);
    WriteRecorder(modelDir / "kestrune");
    std::string base(250, '"');
    WriteFile(folder.File(base + ".PAR"), ParamFileText(ValidParams()));
    std::snprintf(AppState.szModelPath, sizeof AppState.szModelPath, "%s", modelPath.c_str());
    std::snprintf(AppState.szParFile, sizeof AppState.szParFile, "%s.PAR", base.c_str());
    std::snprintf(AppState.szDatFile, sizeof AppState.szDatFile, "%s.DAT", base.c_str());
    std::snprintf(AppState.szTxtFile, sizeof AppState.szTxtFile, "%s.TXT", base.c_str());
    Command(IDM_RUN);
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{"WinExec error in spawning model KESTRUNE.EXE"});
    // The same model with names that fit starts.
    modal.Clear();
    WriteFile(folder.File("RUN1.PAR"), ParamFileText(ValidParams()));
    std::snprintf(AppState.szParFile, sizeof AppState.szParFile, "RUN1.PAR");
    Command(IDM_RUN);
    EXPECT_TRUE(modal.boxes.empty());
    ASSERT_TRUE(WaitForFile(folder.File("ARGV.OUT"), 1));
    EXPECT_EQ(ReadFile(folder.File("ARGV.OUT")),
              "RUN1.PAR" + std::string(1, '\0') + base + ".DAT" + '\0' + base + ".TXT" + '\0');
}

TEST_F(Launch, UnsavedChangesAreSavedBeforeTheRun)
{
    OpenParams("RUN1.PAR");
    ParamSet p = ValidParams();
    p.title = "Saved before the run";
    ASSERT_EQ(EditAll(p).message, "");
    modal.answer = [](const MessageBoxSeen&) { return IDYES; };
    Command(IDM_RUN);
    ASSERT_EQ(modal.Texts(), std::vector<std::string>{"Save current changes to RUN1.PAR"});
    EXPECT_EQ(ReadFile(folder.File("RUN1.PAR")), ParamFileText(p));
    ASSERT_TRUE(WaitForFile(folder.File("RUN1.TXT"), kMinResultBytes));
    ASSERT_TRUE(WaitForFile(folder.File("RUN1.DAT"), kMinResultBytes));
    std::string data = ReadFile(folder.File("RUN1.DAT"));
    EXPECT_EQ(data.substr(0, data.find("\r\n")), p.title);
}

TEST_F(Launch, UntitledDocumentStartsNothing)
{
    Command(IDM_NEW);
    // Without changes: nothing at all.
    Command(IDM_RUN);
    EXPECT_TRUE(modal.boxes.empty());
    // With changes: the question ends after "to "; Yes leads to Save As, whose
    // cancel starts nothing and leaves the changes marked, since they are
    // still only in memory.
    ASSERT_EQ(EditAll(ValidParams()).message, "");
    modal.answer = [](const MessageBoxSeen&) { return IDYES; };
    Command(IDM_RUN);
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{"Save current changes to "});
    EXPECT_EQ(modal.fileDialogs, std::vector<ModalKind>{ModalKind::SaveFile});
    EXPECT_EQ(AppState.bModified, 1);
    EXPECT_EQ(DocumentNow(), ValidParams());
    EXPECT_TRUE(folder.Names().empty());
}

// No to the question runs the model on the file as saved; the changes stay in
// the document, still marked, so that Exit asks about them again instead of
// dropping them.
TEST_F(Launch, DeclinedSaveRunsTheSavedFileAndKeepsTheChangesMarked)
{
    OpenParams("RUN1.PAR");
    const std::string saved = ReadFile(folder.File("RUN1.PAR"));
    ParamSet p = ValidParams();
    p.title = "Not saved";
    ASSERT_EQ(EditAll(p).message, "");
    modal.answer = [](const MessageBoxSeen&) { return IDNO; };
    Command(IDM_RUN);
    ASSERT_EQ(modal.Texts(), std::vector<std::string>{"Save current changes to RUN1.PAR"});
    EXPECT_EQ(ReadFile(folder.File("RUN1.PAR")), saved);
    EXPECT_EQ(AppState.bModified, 1);
    EXPECT_EQ(DocumentNow(), p);
    ASSERT_TRUE(WaitForFile(folder.File("RUN1.DAT"), kMinResultBytes));

    modal.boxes.clear();
    modal.answer = [](const MessageBoxSeen&) { return IDCANCEL; };
    EXPECT_EQ(QuerySaveChanges(frame), IDCANCEL);
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{"Save current changes to RUN1.PAR"});
}

TEST_F(Launch, CancelledQuestionStartsNothing)
{
    OpenParams("RUN1.PAR");
    ASSERT_EQ(EditAll(ValidParams()).message, "");
    modal.answer = [](const MessageBoxSeen&) { return IDCANCEL; };
    Command(IDM_RUN);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"RUN1.PAR"});
}

TEST_F(Launch, MissingParameterFileIsReported)
{
    OpenParams("RUN1.PAR");
    std::remove(folder.File("RUN1.PAR").c_str());
    Command(IDM_RUN);
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{"Kestrune input file not found:\n\nRUN1.PAR"});
    EXPECT_TRUE(folder.Names().empty());
}

// The model not found when the frame is made: the frame reports it, and Run
// looks again each time before it gives up, so that a model installed while
// the interface runs is found without a restart.
TEST_F(Launch, ModelNotFoundAtStartIsLookedForAgainByRun)
{
    // A program folder without the model, and no model on PATH.
    TempFolder programs, emptyPath;
    struct Restore {
        std::string path = getenv("PATH") ? getenv("PATH") : "";
        ~Restore()
        {
            PlatformSetProgramFolderForTests("");
            setenv("PATH", path.c_str(), 1);
        }
    } restore;
    setenv("PATH", emptyPath.path.c_str(), 1);
    DestroyWindow(frame);
    PlatformPumpMessages();
    PlatformSetProgramFolderForTests(programs.path.string());
    frame = CreateFrame(SW_SHOWNORMAL);
    ASSERT_TRUE(frame);
    std::vector<std::string> texts = modal.Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], "Modeling program not found: KESTRUNE.EXE");
    modal.Clear();
    OpenParams("RUN1.PAR");
    Command(IDM_RUN);
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{"WinExec error in spawning model KESTRUNE.EXE"});

    struct Place {
        const char* what;
        std::filesystem::path folder;
    };
    const Place places[] = {{"beside the interface", programs.path}, {"on PATH", emptyPath.path}};
    for (const Place& place : places) {
        SCOPED_TRACE(place.what);
        modal.Clear();
        std::remove(folder.File("RUN1.TXT").c_str());
        std::remove(folder.File("RUN1.DAT").c_str());
        std::filesystem::remove(programs.path / "kestrune");
        std::filesystem::remove(emptyPath.path / "kestrune");
        AppState.szModelPath[0] = '\0';
        // Installed while the interface runs.
        std::filesystem::copy_file(std::string(QV_BIN_DIR) + "/kestrune", place.folder / "kestrune");
        Command(IDM_RUN);
        EXPECT_TRUE(modal.boxes.empty()) << modal.boxes[0].text;
        EXPECT_TRUE(WaitForFile(folder.File("RUN1.TXT"), kMinResultBytes));
        EXPECT_TRUE(WaitForFile(folder.File("RUN1.DAT"), kMinResultBytes));
    }
}

TEST_F(Launch, FileTimeCheck)
{
    WriteFile(folder.File("T.PAR"), "x");
    WriteFile(folder.File("T.DAT"), "x");
    time_t now = time(nullptr);
    struct Case {
        time_t par, dat;
        int current;
    };
    const Case cases[] = {{now - 10, now, 1}, {now, now, 0}, {now, now - 10, 0}};
    for (const Case& c : cases) {
        SetFileTime(folder.File("T.PAR"), c.par);
        SetFileTime(folder.File("T.DAT"), c.dat);
        EXPECT_EQ(ResultsAreCurrent(frame, "T.PAR", "T.DAT"), c.current) << c.par - c.dat;
    }
    EXPECT_TRUE(modal.boxes.empty());

    // Names are matched without regard to case.
    SetFileTime(folder.File("T.PAR"), now - 10);
    SetFileTime(folder.File("T.DAT"), now);
    EXPECT_EQ(ResultsAreCurrent(frame, "t.par", "t.dat"), 1);

    EXPECT_EQ(ResultsAreCurrent(frame, "T.PAR", "MISSING.DAT"), 0);
    EXPECT_EQ(modal.Texts(),
              std::vector<std::string>{"Error retrieving file stat data for\n\nMISSING.DAT"});
    modal.Clear();
    EXPECT_EQ(ResultsAreCurrent(frame, "MISSING.PAR", "T.DAT"), 0);
    EXPECT_EQ(modal.Texts(),
              std::vector<std::string>{"Error retrieving file stat data for\n\nMISSING.PAR"});

    // Switched off: no file is looked at.
    modal.Clear();
    Command(IDM_CHECKTIMES);
    EXPECT_EQ(ResultsAreCurrent(frame, "MISSING.PAR", "MISSING.DAT"), 1);
    SetFileTime(folder.File("T.PAR"), now);
    EXPECT_EQ(ResultsAreCurrent(frame, "T.PAR", "T.DAT"), 1);
    EXPECT_TRUE(modal.boxes.empty());
}

TEST_F(Launch, FileTimesAreComparedBelowTheSecond)
{
    WriteFile(folder.File("T.PAR"), "x");
    WriteFile(folder.File("T.DAT"), "x");
    const time_t second = 1700000000;
    struct Case {
        long parNsec, datNsec;
        int current;
    };
    // Within one second: data written 1 ms after the save is current; the
    // same instant or earlier counts as changed.
    const Case cases[] = {{500000000, 501000000, 1},
                          {500000000, 500000000, 0},
                          {501000000, 500000000, 0},
                          {999999999, 0, 0}};
    for (const Case& c : cases) {
        struct timespec par[2] = {{second, c.parNsec}, {second, c.parNsec}};
        struct timespec dat[2] = {{second, c.datNsec}, {second, c.datNsec}};
        ASSERT_EQ(utimensat(AT_FDCWD, folder.File("T.PAR").c_str(), par, 0), 0);
        ASSERT_EQ(utimensat(AT_FDCWD, folder.File("T.DAT").c_str(), dat, 0), 0);
        EXPECT_EQ(ResultsAreCurrent(frame, "T.PAR", "T.DAT"), c.current)
            << c.parNsec << " " << c.datNsec;
    }
    // A data file of the next second is later, whatever the nanoseconds.
    struct timespec par[2] = {{second, 999999999}, {second, 999999999}};
    struct timespec dat[2] = {{second + 1, 0}, {second + 1, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, folder.File("T.PAR").c_str(), par, 0), 0);
    ASSERT_EQ(utimensat(AT_FDCWD, folder.File("T.DAT").c_str(), dat, 0), 0);
    EXPECT_EQ(ResultsAreCurrent(frame, "T.PAR", "T.DAT"), 1);
    EXPECT_TRUE(modal.boxes.empty());
}

TEST_F(Launch, ResultsOfARunJustAfterItsSaveAreCurrent)
{
    // Run saves the document and the model ends well within the second.
    OpenParams("RUN1.PAR");
    ASSERT_EQ(EditAll(ValidParams()).message, "");
    modal.answer = [](const MessageBoxSeen&) { return IDYES; };
    Command(IDM_RUN);
    ASSERT_TRUE(WaitForFile(folder.File("RUN1.TXT"), kMinResultBytes));
    ASSERT_TRUE(WaitForFile(folder.File("RUN1.DAT"), kMinResultBytes));
    modal.Clear();
    bool ticked = false;
    modal.dialog = [&ticked](ModalEvent& e) {
        ticked = IsDlgButtonChecked(e.hwnd, IDC_GRAPHBOX0) &&
                 IsDlgButtonChecked(e.hwnd, IDC_GRAPHBOX1) && IsDlgButtonChecked(e.hwnd, IDC_GRAPHBOX2);
        SendMessage(e.hwnd, WM_COMMAND, IDCANCEL, 0);
    };
    Command(IDM_GRAPH);
    EXPECT_EQ(modal.dialogs, std::vector<std::string>{"GraphBox"});
    EXPECT_TRUE(modal.boxes.empty()) << modal.boxes[0].text;
    EXPECT_TRUE(ticked);
}

// The viewers running in the given folder: programs are started detached,
// so the one this test started is known by its current folder.  Any left
// when the test ends, however it ends, are ended with the test's folder.
std::vector<pid_t> ViewersIn(const std::filesystem::path& folder)
{
    std::vector<pid_t> viewers;
    for (pid_t pid : ProcessesIn(folder))
        if (ProcText("/proc/" + std::to_string(pid) + "/comm").rfind("quorvale-view", 0) == 0)
            viewers.push_back(pid);
    return viewers;
}

std::string CommandLineOf(pid_t pid)
{
    std::string line = ProcText("/proc/" + std::to_string(pid) + "/cmdline");
    for (char& c : line)
        if (c == '\0') c = ' ';
    return line;
}

// Asks the viewer to end, as the session does, and sees it end.
void EndViewer(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 100 && Running(pid); i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(Running(pid));
}

TEST_F(Launch, HelpCommandsStartTheViewerOnTheirFiles)
{
    const struct {
        int command;
        const char* file;
    } helps[] = {{IDM_HELP_APP, "QVHELP.WRI"}, {IDM_HELP_MODEL, "KESTHELP.WRI"}};
    for (const auto& h : helps) {
        Command(h.command);
        EXPECT_TRUE(modal.boxes.empty()) << modal.boxes[0].text;
        std::vector<pid_t> viewers;
        for (int i = 0; i < 100 && viewers.empty(); i++) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            viewers = ViewersIn(folder.path);
        }
        ASSERT_EQ(viewers.size(), 1u) << h.file;
        EXPECT_NE(CommandLineOf(viewers[0]).find(h.file), std::string::npos)
            << CommandLineOf(viewers[0]);
        EndViewer(viewers[0]);
    }
}

TEST_F(Launch, HelpWithoutTheViewerSaysSo)
{
    TempFolder empty;
    PlatformSetProgramFolderForTests(empty.path.string());
    Command(IDM_HELP_APP);
    PlatformSetProgramFolderForTests("");
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{"WRITE.EXE not found."});
}

TEST_F(Launch, ViewReportStartsTheViewerOnTheReport)
{
    OpenParams("case1.par");
    Command(IDM_REPORT);
    EXPECT_EQ(modal.Texts(),
              std::vector<std::string>{"Run Kestrune model to generate the report\n\nCASE1.TXT"});
    modal.Clear();
    EXPECT_TRUE(ViewersIn(folder.path).empty());

    WriteFile(folder.File("case1.txt"), "report\r\n");
    Command(IDM_REPORT);
    EXPECT_TRUE(modal.boxes.empty()) << modal.boxes[0].text;
    std::vector<pid_t> viewers;
    for (int i = 0; i < 100 && viewers.empty(); i++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        viewers = ViewersIn(folder.path);
    }
    ASSERT_EQ(viewers.size(), 1u);
    EXPECT_NE(CommandLineOf(viewers[0]).find("CASE1.TXT"), std::string::npos)
        << CommandLineOf(viewers[0]);
    EndViewer(viewers[0]);
}

TEST_F(Launch, ViewReportAfterARefusedRunSaysTheReportIsEmpty)
{
    // A porosity of 1 passes the editor; the model refuses the run and leaves
    // the report of the run before it empty.
    ParamSet params = ValidParams();
    params.values[24] = "1";
    WriteFile(folder.File("case1.par"), ParamFileText(params));
    WriteFile(folder.File("CASE1.TXT"), "the report of an earlier run\r\n");
    Open(folder.File("case1.par"));
    modal.Clear();
    Command(IDM_RUN);
    ASSERT_TRUE(modal.boxes.empty()) << modal.boxes[0].text;
    ASSERT_TRUE(WaitForFiles({folder.File("CASE1.TXT")},
                             [](const std::vector<std::string>& t) { return t[0].empty(); }));
    Command(IDM_REPORT);
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{"Report is empty because the last run was "
                                                      "refused or failed; the Kestrune window says "
                                                      "why:\n\nCASE1.TXT"});
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::vector<pid_t> viewers = ViewersIn(folder.path);
    EXPECT_TRUE(viewers.empty());
    for (pid_t viewer : viewers) EndViewer(viewer);
}

}  // namespace
