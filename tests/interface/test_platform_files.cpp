// The layer's files and programs: names matched without regard to case, '\\'
// as a folder separator, the atomic replacement of a file and its short-write
// path, file status, OpenFile's program search (never the current directory),
// the system directory, and WinExec's argument vector.
#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/platform.h"
#include "platform/testing/testing.h"
#include "support/process_support.h"

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

void WriteScript(const std::string& path, const std::string& body)
{
    WriteFile(path, "#!/bin/sh\n" + body);
    chmod(path.c_str(), 0755);
}

std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    while (dirent* e = readdir(dir))
        if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..")) names.push_back(e->d_name);
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// A started program writes its file aside and renames it into place, so the
// file is complete once it exists.
bool WaitForFile(const std::string& path)
{
    for (int i = 0; i < 400; ++i) {
        struct stat st;
        if (stat(path.c_str(), &st) == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
}

// A fresh folder that is the current directory while the test runs, with a
// "bin" folder that stands for the interface's program folder.
class PlatformFiles : public ::testing::Test {
protected:
    std::string dir, bin, oldCwd, oldPath;

    void SetUp() override
    {
        char templ[] = "/tmp/qv-files-XXXXXX";
        ASSERT_TRUE(mkdtemp(templ));
        dir = templ;
        bin = dir + "/bin";
        mkdir(bin.c_str(), 0755);
        char cwd[4096];
        oldCwd = getcwd(cwd, sizeof cwd);
        ASSERT_EQ(chdir(dir.c_str()), 0);
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "";
        PlatformSetProgramFolderForTests(bin);
    }
    void TearDown() override
    {
        PlatformSetProgramFolderForTests("");
        PlatformLimitFileWritesForTests(-1);
        PlatformRefuseUnnamedFilesForTests(false);
        PlatformWatchReplacementsForTests({});
        setenv("PATH", oldPath.c_str(), 1);
        // The programs WinExec started in the folder end with it, however
        // the test ended.
        for (pid_t pid : testsupport::ProcessesIn(dir)) EXPECT_TRUE(testsupport::EndProcess(pid));
        ASSERT_EQ(chdir(oldCwd.c_str()), 0);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        EXPECT_FALSE(ec) << ec.message();
    }
};

// ---------------------------------------------------------------- names

TEST_F(PlatformFiles, NamesMatchWithoutRegardToCaseAndBackslashSeparatesFolders)
{
    mkdir((dir + "/Runs").c_str(), 0755);
    WriteFile(dir + "/Runs/case1.par", "hello");
    struct Case {
        const char* name;
    };
    for (Case c : {Case{"Runs/case1.par"}, Case{"RUNS/CASE1.PAR"}, Case{"runs\\Case1.Par"},
                   Case{"./RUNS\\CASE1.PAR"}}) {
        HFILE f = _lopen(c.name, OF_READ);
        ASSERT_NE(f, HFILE_ERROR) << c.name;
        char buffer[16] = {};
        EXPECT_EQ(_lread(f, buffer, sizeof buffer), 5u) << c.name;
        EXPECT_STREQ(buffer, "hello");
        EXPECT_EQ(_lclose(f), 0);
    }
    std::string absolute = dir + "\\RUNS\\CASE1.PAR";
    FILESTATUS st;
    EXPECT_EQ(_stat(absolute.c_str(), &st), 0);
    EXPECT_EQ(st.size, 5);
    EXPECT_EQ(_lopen("RUNS/CASE2.PAR", OF_READ), HFILE_ERROR);
    EXPECT_EQ(_stat("RUNS/CASE2.PAR", &st), -1);
}

// The table of names that the model's matcher is tested on too: a name given
// finds the file on disk exactly when the table says the two match.
TEST_F(PlatformFiles, NamesMatchAsTheSharedTableSays)
{
    std::ifstream table(QV_SOURCE_DIR "/tests/fixtures/case_names.txt");
    ASSERT_TRUE(table) << "no table of names";
    std::string line;
    int cases = 0;
    while (std::getline(table, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string onDisk, given, verdict;
        ASSERT_TRUE(std::getline(fields, onDisk, '\t') && std::getline(fields, given, '\t') &&
                    std::getline(fields, verdict))
            << line;
        std::string folder = dir + "/case" + std::to_string(++cases);
        mkdir(folder.c_str(), 0755);
        WriteFile(folder + "/" + onDisk, "x");
        std::string found = PlatformMatchPathForTests(folder + "/" + given);
        if (verdict == "match")
            EXPECT_EQ(found, folder + "/" + onDisk) << given << " should find " << onDisk;
        else EXPECT_EQ(found, folder + "/" + given) << given << " should not find " << onDisk;
    }
    EXPECT_GT(cases, 20);
}

TEST_F(PlatformFiles, CreateKeepsAnExistingMatchAndNamesANewFileAsGiven)
{
    WriteFile(dir + "/case1.par", "old old old");
    HFILE f = _lcreat("CASE1.PAR", 0);
    ASSERT_NE(f, HFILE_ERROR);
    EXPECT_EQ(_lwrite(f, "new", 3), 3u);
    _lclose(f);
    EXPECT_EQ(ReadAll(dir + "/case1.par"), "new");
    f = _lcreat("Fresh.DAT", 0);
    ASSERT_NE(f, HFILE_ERROR);
    _lclose(f);
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"Fresh.DAT", "bin", "case1.par"}));
}

TEST_F(PlatformFiles, SeekReadWriteAndTruncateOnOpenFiles)
{
    HFILE f = _lcreat("data.bin", 0);
    ASSERT_NE(f, HFILE_ERROR);
    EXPECT_EQ(_lwrite(f, "0123456789", 10), 10u);
    EXPECT_EQ(_llseek(f, 0, 1), 10);
    EXPECT_EQ(_llseek(f, 0, 2), 10);
    EXPECT_EQ(_llseek(f, 4, 0), 4);
    char buffer[8] = {};
    EXPECT_EQ(_lread(f, buffer, 3), 3u);
    EXPECT_STREQ(buffer, "456");
    EXPECT_EQ(_lwrite(f, buffer, 0), 0u);  // ends the file here
    EXPECT_EQ(_llseek(f, 0, 2), 7);
    EXPECT_EQ(_lclose(f), 0);
    EXPECT_EQ(ReadAll(dir + "/data.bin"), "0123456");
    // Handles not made by the layer, or closed, are refused.
    EXPECT_EQ(_lread(f, buffer, 1), UINT(HFILE_ERROR));
    EXPECT_EQ(_lclose(f), HFILE_ERROR);
    EXPECT_EQ(_lwrite(1, "x", 1), UINT(HFILE_ERROR));
    // A folder is not a file.
    mkdir((dir + "/folder").c_str(), 0755);
    EXPECT_EQ(_lopen("FOLDER", OF_READ), HFILE_ERROR);
}

TEST_F(PlatformFiles, StatGivesTheModificationTimeInWholeSeconds)
{
    WriteFile(dir + "/Run1.DAT", "x");
    struct timespec times[2] = {{1000000000, 700000000}, {1000000000, 700000000}};
    ASSERT_EQ(utimensat(AT_FDCWD, (dir + "/Run1.DAT").c_str(), times, 0), 0);
    FILESTATUS st;
    ASSERT_EQ(_stat("RUN1.DAT", &st), 0);
    EXPECT_EQ(st.mtime, 1000000000u);
    EXPECT_EQ(st.size, 1);
}

// ---------------------------------------------------------------- atomic replacement

TEST_F(PlatformFiles, AtomicWriteReplacesTheCaseInsensitiveMatchAndLeavesNoTemporaryFile)
{
    WriteFile(dir + "/case1.par", std::string(500, 'o'));
    chmod((dir + "/case1.par").c_str(), 0640);
    const std::string text = "Title\r\n1.0\r\n";
    EXPECT_EQ(ReplaceFileContents("CASE1.PAR", text.data(), UINT(text.size())), long(text.size()));
    EXPECT_EQ(ReadAll(dir + "/case1.par"), text);
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"bin", "case1.par"}));
    struct stat st;
    stat((dir + "/case1.par").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "the file keeps its permissions";
    // A new name is created as given.
    EXPECT_EQ(ReplaceFileContents("NEW.PAR", "a", 1), 1);
    EXPECT_EQ(ReadAll(dir + "/NEW.PAR"), "a");
}

TEST_F(PlatformFiles, ShortAtomicWriteLeavesTheOldFileUntouched)
{
    const std::string old = "the old parameter file\r\n";
    WriteFile(dir + "/run.par", old);
    PlatformLimitFileWritesForTests(10);
    const std::string text(100, 'n');
    EXPECT_EQ(ReplaceFileContents("RUN.PAR", text.data(), UINT(text.size())), 10);
    EXPECT_EQ(ReadAll(dir + "/run.par"), old);
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"bin", "run.par"}));
    PlatformLimitFileWritesForTests(-1);
    EXPECT_EQ(ReplaceFileContents("RUN.PAR", text.data(), UINT(text.size())), 100);
    EXPECT_EQ(ReadAll(dir + "/run.par"), text);
}

TEST_F(PlatformFiles, ShortWriteInPlaceLeavesTheOldFileUntouched)
{
    // A second hard link makes the write go in place; the room for the new
    // text is made sure of before the old is overwritten.
    const std::string old = "the old parameter file\r\n";
    WriteFile(dir + "/run.par", old);
    ASSERT_EQ(link((dir + "/run.par").c_str(), (dir + "/other.par").c_str()), 0);
    PlatformLimitFileWritesForTests(10);
    const std::string text(100, 'n');
    EXPECT_LT(ReplaceFileContents("RUN.PAR", text.data(), UINT(text.size())), 100);
    EXPECT_EQ(ReadAll(dir + "/run.par"), old);
    EXPECT_EQ(ReadAll(dir + "/other.par"), old);
    PlatformLimitFileWritesForTests(-1);
    EXPECT_EQ(ReplaceFileContents("RUN.PAR", text.data(), UINT(text.size())), 100);
    EXPECT_EQ(ReadAll(dir + "/other.par"), text);
    EXPECT_EQ(ReplaceFileContents("RUN.PAR", "x", 1), 1);
    EXPECT_EQ(ReadAll(dir + "/other.par"), "x");
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"bin", "other.par", "run.par"}));
}

TEST_F(PlatformFiles, SaveRemovesTheTemporaryFileAKilledSaveLeft)
{
    WriteFile(dir + "/RUN.PAR", "old");
    // Left by a save killed between naming its file and renaming it.
    WriteFile(dir + "/.RUN.PAR.k1Ll3d.saving", "new");
    // Held by a save under way: locked.
    WriteFile(dir + "/.RUN.PAR.Busy42.saving", "new");
    int busy = open((dir + "/.RUN.PAR.Busy42.saving").c_str(), O_RDONLY);
    ASSERT_EQ(flock(busy, LOCK_EX), 0);
    // A user's own files, and another file's temporary one.
    for (const char* name : {".RUN.PAR.backup", ".RUN.PAR.k1Ll3d.saving~", ".RUN.PAR.a-b-c-.saving",
                             ".OTHER.PAR.k1Ll3d.saving"})
        WriteFile(dir + "/" + name, "mine");
    EXPECT_EQ(ReplaceFileContents("RUN.PAR", "saved", 5), 5);
    close(busy);
    EXPECT_EQ(ReadAll(dir + "/RUN.PAR"), "saved");
    EXPECT_EQ(Entries(dir),
              (std::vector<std::string>{".OTHER.PAR.k1Ll3d.saving", ".RUN.PAR.Busy42.saving",
                                        ".RUN.PAR.a-b-c-.saving", ".RUN.PAR.backup",
                                        ".RUN.PAR.k1Ll3d.saving~", "RUN.PAR", "bin"}));
}

// ---------------------------------------------------------------- folders without unnamed files

// A folder that takes files without a name (a local file system), and one
// that takes none (a network or removable one): there the new file is a
// named temporary from the start.
const bool kUnnamedFilesRefused[] = {false, true};

// ".RUN.PAR." and six letters or digits, then ".saving".
bool IsTemporaryOfRunPar(const std::string& path)
{
    std::string name = path.substr(path.rfind('/') + 1);
    const std::string prefix = ".RUN.PAR.", ending = ".saving";
    if (name.size() != prefix.size() + 6 + ending.size()) return false;
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    if (name.compare(prefix.size() + 6, ending.size(), ending) != 0) return false;
    for (size_t i = prefix.size(); i < prefix.size() + 6; ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

TEST_F(PlatformFiles, NoTemporaryStaysWhateverEndsTheReplacement)
{
    enum Ending { kDone, kShortWrite, kRenameFails };
    const struct {
        Ending ending;
        long result;  // what ReplaceFileContents returns for 100 bytes
    } cases[] = {{kDone, 100}, {kShortWrite, 10}, {kRenameFails, -1}};
    const std::string old = "the old parameter file\r\n", text(100, 'n');
    for (bool refused : kUnnamedFilesRefused) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(refused ? "named temporary, " : "unnamed file, ") +
                         std::to_string(int(c.ending)));
            WriteFile(dir + "/RUN.PAR", old);
            PlatformRefuseUnnamedFilesForTests(refused);
            std::vector<std::string> named;
            PlatformWatchReplacementsForTests([&](const std::string& name) { named.push_back(name); });
            if (c.ending == kShortWrite) PlatformLimitFileWritesForTests(10);
            if (c.ending == kRenameFails) PlatformFailNextRenameForTests();
            EXPECT_EQ(ReplaceFileContents("RUN.PAR", text.data(), UINT(text.size())), c.result);
            PlatformLimitFileWritesForTests(-1);
            EXPECT_EQ(ReadAll(dir + "/RUN.PAR"), c.ending == kDone ? text : old);
            // The new file had its name beside the target before it was renamed.
            if (c.ending != kShortWrite) {
                ASSERT_EQ(named.size(), 1u);
                EXPECT_TRUE(IsTemporaryOfRunPar(named[0])) << named[0];
            }
            EXPECT_EQ(Entries(dir), (std::vector<std::string>{"RUN.PAR", "bin"}));
        }
    }
}

TEST_F(PlatformFiles, AReplacementKeepsItsTemporaryLockedAgainstAnotherSave)
{
    for (bool refused : kUnnamedFilesRefused) {
        SCOPED_TRACE(refused ? "named temporary" : "unnamed file");
        WriteFile(dir + "/RUN.PAR", "old");
        PlatformRefuseUnnamedFilesForTests(refused);
        bool lockedWhileNamed = false;
        long otherSave = 0;
        PlatformWatchReplacementsForTests([&](const std::string& name) {
            PlatformWatchReplacementsForTests({});
            int fd = open(name.c_str(), O_RDONLY);
            lockedWhileNamed = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
            if (fd >= 0) close(fd);
            // Another save of the file meanwhile, as from a second QuorVale:
            // the temporary is not one a killed save left.
            otherSave = ReplaceFileContents("RUN.PAR", "other", 5);
        });
        EXPECT_EQ(ReplaceFileContents("RUN.PAR", "first", 5), 5);
        EXPECT_TRUE(lockedWhileNamed);
        EXPECT_EQ(otherSave, 5);
        // The save that renames last wins, whole.
        EXPECT_EQ(ReadAll(dir + "/RUN.PAR"), "first");
        EXPECT_EQ(Entries(dir), (std::vector<std::string>{"RUN.PAR", "bin"}));
    }
}

TEST_F(PlatformFiles, AFailedCloseOfAFileWrittenInPlaceIsAFailedWrite)
{
    // A second hard link makes the write go in place, through the file Save
    // opened; a network file system may report a lost write only when it is
    // closed.
    WriteFile(dir + "/run.par", "old");
    ASSERT_EQ(link((dir + "/run.par").c_str(), (dir + "/other.par").c_str()), 0);
    const std::string text(100, 'n');
    PlatformFailNextCloseForTests();
    EXPECT_LT(ReplaceFileContents("RUN.PAR", text.data(), UINT(text.size())), 100);
    EXPECT_EQ(ReplaceFileContents("RUN.PAR", text.data(), UINT(text.size())), 100);
    EXPECT_EQ(ReadAll(dir + "/other.par"), text);
}

TEST_F(PlatformFiles, AtomicWriteIntoAMissingFolderCannotCreateTheFile)
{
    EXPECT_EQ(ReplaceFileContents("nowhere/RUN.PAR", "x", 1), -1);
    mkdir((dir + "/Folder.PAR").c_str(), 0755);
    EXPECT_EQ(ReplaceFileContents("folder.par", "x", 1), -1);
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"Folder.PAR", "bin"}));
}

// ---------------------------------------------------------------- OpenFile and the system directory

TEST_F(PlatformFiles, OpenFileFindsAProgramBesideTheInterfaceWithoutItsExeEnding)
{
    WriteScript(bin + "/kestrune", "exit 0\n");
    OFSTRUCT of;
    EXPECT_NE(OpenFile("KESTRUNE.EXE", &of, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(std::string(of.szPathName), bin + "/kestrune");
}

TEST_F(PlatformFiles, OpenFileNeverFindsAProgramInTheCurrentDirectory)
{
    WriteScript(dir + "/lurker", "exit 0\n");
    WriteScript(dir + "/LURKER.EXE", "exit 0\n");
    // Not even through empty or relative entries of PATH, which mean the
    // current directory to a shell.
    setenv("PATH", (std::string(":.:bin/..:") + oldPath).c_str(), 1);
    OFSTRUCT of;
    EXPECT_EQ(OpenFile("LURKER.EXE", &of, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, 2u);
    // PATH's absolute folders are searched after the program folder.
    mkdir((dir + "/tools").c_str(), 0755);
    WriteScript(dir + "/tools/helper", "exit 0\n");
    WriteScript(bin + "/both", "exit 0\n");
    WriteScript(dir + "/tools/both", "exit 0\n");
    setenv("PATH", (dir + "/tools").c_str(), 1);
    EXPECT_NE(OpenFile("HELPER.EXE", &of, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(std::string(of.szPathName), dir + "/tools/helper");
    EXPECT_NE(OpenFile("both.exe", &of, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(std::string(of.szPathName), bin + "/both");
}

TEST_F(PlatformFiles, TheLayersOwnLibrariesExistInTheSystemDirectory)
{
    char system[OFS_MAXPATHNAME];
    UINT n = GetSystemDirectory(system, sizeof system);
    EXPECT_EQ(std::string(system), bin);
    EXPECT_EQ(n, bin.size());
    char tiny[4];
    EXPECT_EQ(GetSystemDirectory(tiny, sizeof tiny), UINT(bin.size() + 1));

    OFSTRUCT of;
    std::string library = std::string(system) + "\\COMMDLG.DLL";
    EXPECT_NE(OpenFile(library.c_str(), &of, OF_EXIST), HFILE_ERROR);
    EXPECT_NE(OpenFile("COMMDLG.DLL", &of, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(std::string(of.szPathName), bin + "/COMMDLG.DLL");
    std::string elsewhere = dir + "\\COMMDLG.DLL";
    EXPECT_EQ(OpenFile(elsewhere.c_str(), &of, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(OpenFile("OTHER.DLL", &of, OF_EXIST), HFILE_ERROR);
}

// ---------------------------------------------------------------- WinExec

TEST_F(PlatformFiles, WinExecSplitsQuotedArgumentsAndStartsTheProgramWithoutAShell)
{
    // The program writes its arguments, one a line, into the current directory.
    WriteScript(
        bin + "/recorder",
        "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > args.tmp && /bin/mv args.tmp args.txt\n");
    UINT result =
        WinExec("RECORDER.EXE RUN1.PAR \"my runs/RUN 2.DAT\" $(touch hacked) 'q' a;b", SW_SHOWNORMAL);
    EXPECT_GE(result, 33u);
    ASSERT_TRUE(WaitForFile(dir + "/args.txt"));
    EXPECT_EQ(ReadAll(dir + "/args.txt"), "RUN1.PAR\nmy runs/RUN 2.DAT\n$(touch\nhacked)\n'q'\na;b\n");
    struct stat st;
    EXPECT_NE(stat((dir + "/hacked").c_str(), &st), 0) << "no shell saw the command line";
}

TEST_F(PlatformFiles, WinExecTakesBackslashQuoteAsAQuoteInAnArgument)
{
    // The program writes each argument followed by a NUL byte.
    WriteScript(bin + "/recorder", "printf '%s\\0' \"$@\" > args.tmp && /bin/mv args.tmp args.txt\n");
    const struct {
        const char* line;
        std::vector<std::string> args;
    } cases[] = {
        {R"(RECORDER "X\" \"Y.PAR")", {"X\" \"Y.PAR"}},
        {R"(RECORDER X\"Y.PAR)", {"X\"Y.PAR"}},
        {R"(RECORDER "ends in\\" next)", {"ends in\\", "next"}},
        {R"(RECORDER a\\b c\ d\\)", {"a\\\\b", "c\\", "d\\\\"}},
        {R"(RECORDER "\\\"" \\\\\\")", {"\\\"", "\\\\\\"}},
        {R"(RECORDER "" a"b c"d)", {"", "ab cd"}},
    };
    for (const auto& c : cases) {
        std::remove((dir + "/args.txt").c_str());
        EXPECT_GE(WinExec(c.line, SW_SHOWNORMAL), 33u) << c.line;
        ASSERT_TRUE(WaitForFile(dir + "/args.txt")) << c.line;
        std::string expected;
        for (const std::string& a : c.args) expected += a + std::string(1, '\0');
        EXPECT_EQ(ReadAll(dir + "/args.txt"), expected) << c.line;
    }
}

TEST_F(PlatformFiles, WinExecRefusesUnknownProgramsAndProgramsOfTheCurrentDirectory)
{
    WriteScript(dir + "/lurker", "touch ran.txt\n");
    setenv("PATH", (std::string(":.:") + oldPath).c_str(), 1);
    EXPECT_EQ(WinExec("NOSUCHPROGRAM.EXE A.PAR", SW_SHOWNORMAL), 2u);
    EXPECT_EQ(WinExec("LURKER.EXE", SW_SHOWNORMAL), 2u);
    EXPECT_EQ(WinExec("lurker", SW_SHOWNORMAL), 2u);
    EXPECT_EQ(WinExec("", SW_SHOWNORMAL), 2u);
    // A file that may not be run is no program.
    WriteFile(bin + "/plain", "exit 0\n");
    EXPECT_EQ(WinExec("PLAIN.EXE", SW_SHOWNORMAL), 2u);
}

TEST_F(PlatformFiles, WriteExeIsAlwaysTheProjectsViewer)
{
    // Without the viewer beside the program, WRITE.EXE is not found, even
    // with a "write" program on PATH.
    mkdir((dir + "/tools").c_str(), 0755);
    WriteScript(dir + "/tools/write", "touch wrong.txt\n");
    setenv("PATH", (dir + "/tools").c_str(), 1);
    EXPECT_EQ(WinExec("WRITE.EXE QVHELP.WRI", SW_SHOWNORMAL), 2u);
    WriteScript(bin + "/quorvale-viewer",
                "printf '%s\\n' \"$@\" > viewer.tmp && /bin/mv viewer.tmp viewer.txt\n");
    EXPECT_GE(WinExec("WRITE.EXE QVHELP.WRI", SW_SHOWNORMAL), 33u);
    ASSERT_TRUE(WaitForFile(dir + "/viewer.txt"));
    EXPECT_EQ(ReadAll(dir + "/viewer.txt"), "QVHELP.WRI\n");
    struct stat st;
    EXPECT_NE(stat((dir + "/wrong.txt").c_str(), &st), 0);
}

TEST_F(PlatformFiles, WinExecRunsAProgramByTheFullPathOpenFileReported)
{
    mkdir((dir + "/My Models").c_str(), 0755);
    WriteScript(dir + "/My Models/kestrune",
                "printf '%s\\n' \"$@\" > model.tmp && /bin/mv model.tmp model.txt\n");
    PlatformSetProgramFolderForTests(dir + "/My Models");
    OFSTRUCT of;
    ASSERT_NE(OpenFile("KESTRUNE.EXE", &of, OF_EXIST), HFILE_ERROR);
    std::string command = std::string("\"") + of.szPathName + "\" RUN1.PAR RUN1.DAT RUN1.TXT";
    EXPECT_GE(WinExec(command.c_str(), SW_SHOWNORMAL), 33u);
    ASSERT_TRUE(WaitForFile(dir + "/model.txt"));
    EXPECT_EQ(ReadAll(dir + "/model.txt"), "RUN1.PAR\nRUN1.DAT\nRUN1.TXT\n");
}

}  // namespace
