// A parameter file named on the command line: opened once the frame is shown,
// as File Open opens a chosen file (names, caption, folder, messages); an
// empty command line starts the program as before, with no document.
#include <unistd.h>

#include <filesystem>

#include "frame/frame_commands.h"
#include "support/frame_support.h"

using namespace testsupport;

namespace {

std::string CurrentFolder()
{
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) ? buffer : "";
}

class OpenAtStart : public FrameTest {
protected:
    // The state a start or an Open leaves, to hold the two side by side.
    struct Outcome {
        ParamSet doc;
        std::string par, dat, txt, base, caption, folder;
        int haveParams;
        std::vector<std::string> messages;
        bool operator==(const Outcome&) const = default;
    };
    Outcome Take()
    {
        Outcome o{DocumentNow(),      AppState.szParFile,   AppState.szDatFile,
                  AppState.szTxtFile, AppState.szBaseName,  Caption(),
                  CurrentFolder(),    AppState.bHaveParams, modal.Texts()};
        modal.Clear();
        return o;
    }
    // The command line as WinMain hands it on, then what became of it.
    Outcome StartWith(const char* commandLine)
    {
        OpenStartDocument(frame, commandLine);
        PlatformPumpMessages();
        return Take();
    }
    // A fresh frame in the test's folder, as the program starts.
    void Restart()
    {
        ASSERT_EQ(chdir(folder.path.c_str()), 0);
        modal.answer = [](const MessageBoxSeen&) { return IDNO; };
        DestroyWindow(frame);
        PlatformPumpMessages();
        ResetProgramState();
        frame = CreateFrame(SW_SHOWNORMAL);
        ASSERT_TRUE(frame);
        PlatformPumpMessages();
        modal.answer = nullptr;
        modal.Clear();
    }
};

TEST_F(OpenAtStart, NoFileNamedStartsWithoutADocument)
{
    const char* lines[] = {nullptr, ""};
    for (const char* line : lines) {
        SCOPED_TRACE(line ? "an empty command line" : "no command line");
        ASSERT_NO_FATAL_FAILURE(Restart());
        Outcome o = StartWith(line);
        EXPECT_EQ(o.caption, "QuorVale 2 Modeling Interface for Kestrune");
        EXPECT_TRUE(o.messages.empty());
        EXPECT_EQ(o.haveParams, 0);
        EXPECT_EQ(o.par, "");
        EXPECT_EQ(o.folder, folder.path.string());
        EXPECT_TRUE(Grayed(IDM_RUN));
    }
}

TEST_F(OpenAtStart, NamedFileIsTheDocumentAndItsFolderIsCurrent)
{
    std::filesystem::create_directories(folder.path / "runs" / "with blank");
    WriteFile(folder.File("runs/Site1.par"), ParamFileText(ValidParams()));
    WriteFile(folder.File("runs/with blank/Case two.PAR"), ParamFileText(ValidParams()));
    const std::string runs = folder.File("runs");
    struct Case {
        std::string line;
        const char* base;
        std::string folder;
    };
    const Case cases[] = {
        {folder.File("runs/Site1.par"), "SITE1", runs},
        {"runs/Site1.par", "SITE1", runs},
        // Matched without regard to case, as every name the program opens.
        {"RUNS/site1.PAR", "SITE1", runs},
        {"./runs/../runs/Site1.par", "SITE1", runs},
        {"runs/with blank/Case two.PAR", "CASE TWO", folder.File("runs/with blank")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_NO_FATAL_FAILURE(Restart());
        Outcome o = StartWith(c.line.c_str());
        EXPECT_TRUE(o.messages.empty()) << o.messages[0];
        EXPECT_EQ(o.doc, ValidParams());
        EXPECT_EQ(o.base, c.base);
        EXPECT_EQ(o.par, std::string(c.base) + ".PAR");
        EXPECT_EQ(o.dat, std::string(c.base) + ".DAT");
        EXPECT_EQ(o.txt, std::string(c.base) + ".TXT");
        EXPECT_EQ(o.caption, std::string("QuorVale - ") + c.base);
        EXPECT_EQ(o.haveParams, 1);
        EXPECT_EQ(std::filesystem::canonical(o.folder), std::filesystem::canonical(c.folder));
        // The run's files are those of the named file: Save writes it again.
        EXPECT_FALSE(Grayed(IDM_RUN));
    }
}

TEST_F(OpenAtStart, FileThatCannotBeOpenedGivesOpensMessages)
{
    std::filesystem::create_directory(folder.path / "runs");
    WriteFile(folder.File("runs/empty.par"), "");
    ParamSet short24 = ValidParams();
    std::string text = ParamFileText(short24);
    text = text.substr(0, text.rfind("\r\n", text.size() - 3) + 2);  // 24 values
    WriteFile(folder.File("runs/short.par"), text);
    struct Case {
        std::string line;
        std::vector<std::string> messages;
    };
    const std::string missing = folder.File("runs/missing.par");
    const Case cases[] = {
        {missing, {"Cannot open file " + missing, "Error reading file " + missing}},
        {"nowhere/x.par", {"Cannot open file nowhere/x.par", "Error reading file nowhere/x.par"}},
        {"runs/empty.par", {"File is empty: runs/empty.par"}},
        {"runs/short.par", {"End of file reached in runs/short.par"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_NO_FATAL_FAILURE(Restart());
        // Each box shows, and says the same on standard error, for a start
        // from a desktop as from a shell.
        testing::internal::CaptureStderr();
        Outcome o = StartWith(c.line.c_str());
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(o.messages, c.messages);
        std::string lines;
        for (const std::string& m : c.messages) lines += "QuorVale: " + m + "\n";
        EXPECT_EQ(said, lines);
        for (const MessageBoxSeen& box : modal.boxes) EXPECT_EQ(box.caption, "QuorVale");
        EXPECT_EQ(o.caption, "QuorVale 2 Modeling Interface for Kestrune");
        EXPECT_EQ(o.haveParams, 0);
        EXPECT_EQ(o.par, "");
        EXPECT_EQ(o.folder, folder.path.string());
    }
}

// A file in a folder named in another script opens from the command line,
// and later boxes go to the screen alone.
TEST_F(OpenAtStart, NameInAnyScriptOpensAndLaterBoxesStayOnTheScreen)
{
    const std::string dir = "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82";  // Проект
    std::filesystem::create_directory(folder.path / dir);
    const std::string name = dir + "/\xCE\xB1.PAR";  // α.PAR
    WriteFile(folder.File(name), ParamFileText(ValidParams()));
    ASSERT_NO_FATAL_FAILURE(Restart());
    testing::internal::CaptureStderr();
    Outcome o = StartWith(name.c_str());
    EXPECT_TRUE(o.messages.empty());
    EXPECT_EQ(o.haveParams, 1);
    EXPECT_EQ(o.folder, (folder.path / dir).string());
    EXPECT_EQ(o.doc, ValidParams());
    modal.openPaths.push_back((folder.path / "missing.par").string());
    Command(IDM_OPEN);
    EXPECT_FALSE(modal.Texts().empty());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// The same file through the Open dialog and from the command line: the same
// document, names, caption, folder and messages.
TEST_F(OpenAtStart, SameOutcomeAsFileOpen)
{
    std::filesystem::create_directory(folder.path / "runs");
    WriteFile(folder.File("runs/good.par"), ParamFileText(ValidParams()));
    WriteFile(folder.File("runs/empty.par"), "");
    WriteFile(folder.File("runs/huge.par"), std::string(18000, '1'));
    const char* names[] = {"runs/good.par", "runs/empty.par", "runs/huge.par", "runs/gone.par"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::string path = folder.File(name);
        ASSERT_NO_FATAL_FAILURE(Restart());
        Outcome started = StartWith(path.c_str());
        ASSERT_NO_FATAL_FAILURE(Restart());
        Open(path);
        Outcome opened = Take();
        EXPECT_EQ(started.doc, opened.doc);
        EXPECT_EQ(started.par, opened.par);
        EXPECT_EQ(started.base, opened.base);
        EXPECT_EQ(started.caption, opened.caption);
        EXPECT_EQ(started.haveParams, opened.haveParams);
        EXPECT_EQ(started.messages, opened.messages);
        EXPECT_EQ(started.folder, opened.folder);
    }
}

}  // namespace
