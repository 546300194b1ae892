// The parameter document on disk: the names of a run's files, Save and Save
// As byte for byte, Open of good and bad files, and file names matched without
// regard to case.
#include <sys/stat.h>
#include <unistd.h>

#include "support/frame_support.h"
#include "support/permission_support.h"

using namespace testsupport;

namespace {

// Drives the parameter document to and from disk through the menu commands and checks names,
// bytes, message boxes and flags afterwards. Most tests write a file into a scratch folder, open
// it through a scripted file dialog, change it with the editor and save it, then compare the bytes
// on disk with ParamFileText of the expected set. The results are read from the global AppState
// and from what modal recorded, so modal is cleared before a step whose boxes are to be counted.
// Failure tests open a good document first and compare a snapshot taken before the failure with
// one taken after it.
class DocumentFiles : public FrameTest {
protected:
    // The document, names, flags and caption, to show that a failure left them.
    struct Snapshot {
        ParamSet doc;
        std::string par, dat, txt, base, caption;
        int modified, haveParams;
        // Compares member by member, so a field added to the struct joins the check by itself,
        // provided its type has an equality operator.
        bool operator==(const Snapshot&) const = default;
    };
    // Copies the AppState buffers into strings, so a later change to the globals does not reach an
    // earlier snapshot. The values must follow the member order: par, dat, txt, base and caption
    // are all strings, and a swap would still compile.
    Snapshot Take() const
    {
        return {DocumentNow(),       AppState.szParFile, AppState.szDatFile, AppState.szTxtFile,
                AppState.szBaseName, Caption(),          AppState.bModified, AppState.bHaveParams};
    }
    // A document CASE1.PAR held and saved, to fail other opens against.
    void OpenGoodDocument()
    {
        WriteFile(folder.File("CASE1.PAR"), ParamFileText(ValidParams()));
        Open(folder.File("CASE1.PAR"));
        // A failed ASSERT leaves only this helper, not the test that called it; the test would go
        // on with the wrong document.
        ASSERT_EQ(DocumentNow(), ValidParams());
        // Drops what the opening recorded, so that the caller's checks see only the boxes of its
        // own steps.
        modal.Clear();
    }
};

struct NameCase {
    const char* path;
    const char* base;
};

TEST(DocumentNames, DerivedFromTheChosenPath)
{
    // These tests use no fixture, so the interface has to be started here before the names are
    // set.
    StartInterface();
    // The folder ends at a slash, a backslash or a drive colon, and the rest is put in capitals. A
    // dot at the start does not begin an extension, so .hidden stays whole, while the dot that
    // ends trailing. goes as an empty extension.
    const NameCase cases[] = {
        {"D:\\RUNS\\case1.par", "CASE1"},
        {"/home/user/runs/case2.par", "CASE2"},
        {"RUN1.TXT", "RUN1"},
        {"C:run3.par", "RUN3"},
        // Only the last extension goes; leading dots stay with the name.
        {"/tmp/site.v2.par", "SITE.V2"},
        {"/tmp/Mixed.Case.Name.par", "MIXED.CASE.NAME"},
        {"/tmp/a.b.c.par", "A.B.C"},
        {"/tmp/..dots.par", "..DOTS"},
        {"/tmp/.hidden.par", ".HIDDEN"},
        {"/tmp/.hidden", ".HIDDEN"},
        {"/tmp/noext", "NOEXT"},
        {"/tmp/trailing.", "TRAILING"},
        {"/tmp/with blank.par", "WITH BLANK"},
    };
    for (const NameCase& c : cases) {
        char path[512];
        std::snprintf(path, sizeof path, "%s", c.path);
        SetDocumentNames(path);
        std::string base = c.base;
        EXPECT_EQ(std::string(AppState.szBaseName), base) << c.path;
        EXPECT_EQ(std::string(AppState.szParFile), base + ".PAR") << c.path;
        EXPECT_EQ(std::string(AppState.szDatFile), base + ".DAT") << c.path;
        EXPECT_EQ(std::string(AppState.szTxtFile), base + ".TXT") << c.path;
    }
}

TEST(DocumentNames, LongBaseNameKeepsTheFilesWhole)
{
    StartInterface();
    // The path is 5 + 200 + 4 = 209 characters, which fits the 512-byte buffer, so any cut seen
    // below comes from SetDocumentNames.
    std::string base(200, 'A');
    char path[512];
    std::snprintf(path, sizeof path, "/tmp/%s.par", base.c_str());
    SetDocumentNames(path);
    // Only the base name is cut, to 127 characters. The file names keep all 204, since a shortened
    // one would name a different file on disk.
    EXPECT_EQ(std::string(AppState.szBaseName), base.substr(0, 127));
    EXPECT_EQ(std::string(AppState.szParFile), base + ".PAR");
    EXPECT_EQ(std::string(AppState.szTxtFile), base + ".TXT");
}

TEST_F(DocumentFiles, OpenTakesTitleAndValuesAndNamesTheRun)
{
    // Values may share lines, blanks and tabs; empty lines before the title go.
    std::string text = "\r\n\r\nSite A\twith  tabs \r\n";
    ParamSet p = ValidParams();
    // Gives five values a line: after positions 4, 9, 14, 19 and 24 comes a line end, after other
    // odd positions a tab and after other even ones two blanks.
    for (int i = 0; i < 25; i++) text += p.values[i] + (i % 5 == 4 ? "\r\n" : (i % 2 ? "\t" : "  "));
    // Reading stops after the 25th value, so a line left over behind it must neither fail the open
    // nor change a value.
    text += "99 trailing text of an older file\r\n";
    WriteFile(folder.File("d1.par"), text);
    Open(folder.File("d1.par"));
    // The text after << is evaluated only when the check fails, and then there is at least one
    // box, so the index 0 is valid.
    EXPECT_TRUE(modal.boxes.empty()) << modal.boxes[0].text;
    p.title = "Site A\twith  tabs ";
    EXPECT_EQ(DocumentNow(), p);
    EXPECT_STREQ(AppState.szParFile, "D1.PAR");
    EXPECT_STREQ(AppState.szDatFile, "D1.DAT");
    EXPECT_STREQ(AppState.szTxtFile, "D1.TXT");
    EXPECT_EQ(AppState.bHaveParams, 1);
    EXPECT_EQ(AppState.bModified, 0);
    EXPECT_EQ(Caption(), "QuorVale - D1");
    ASSERT_EQ(modal.fileDialogRecords.size(), 1u);
    const OPENFILENAME& ofn = modal.fileDialogRecords[0];
    EXPECT_EQ(ofn.lStructSize, 72u);
    EXPECT_EQ(ofn.Flags, 0x9004u);
    EXPECT_EQ(ofn.nFilterIndex, 1u);
    EXPECT_EQ(ofn.nMaxFile, 512u);
    // The filter holds NULs between its strings, so it is compared by length: 24 characters of
    // label, one NUL and 5 of pattern make 30. The next check finds the NUL that ends the pattern.
    EXPECT_EQ(std::string(ofn.lpstrFilter, 30), std::string("QuorVale 2 Input (*.PAR)\0*.par\0", 30));
    EXPECT_EQ(ofn.lpstrFilter[30], '\0');
}

TEST_F(DocumentFiles, OpenOfALargestFileAndAOneSpaceTitle)
{
    std::string text = " \r\n";
    for (const std::string& v : ValidParams().values) text += v + "\r\n";
    // Pads with blanks to 17999 bytes, the largest size accepted; the test of failed opens shows
    // that 18000 is refused. The subtraction is unsigned, so the text before it must be shorter
    // than that.
    text += std::string(17999 - text.size(), ' ');
    ASSERT_EQ(text.size(), 17999u);
    WriteFile(folder.File("big.par"), text);
    Open(folder.File("big.par"));
    EXPECT_TRUE(modal.boxes.empty()) << modal.boxes[0].text;
    EXPECT_EQ(std::string(ParamTitle), " ");
    EXPECT_EQ(DocumentNow().values, ValidParams().values);
}

TEST_F(DocumentFiles, OverlongTitleIsCutTo59)
{
    std::string title(80, 't');
    ParamSet p = ValidParams();
    p.title = title;
    WriteFile(folder.File("long.par"), ParamFileText(p));
    Open(folder.File("long.par"));
    EXPECT_TRUE(modal.boxes.empty());
    // Of the 80 characters 59 are kept. The other 21 must be passed over with the rest of the
    // line, or they would be read as the first value and shift the others, which the next check
    // would show.
    EXPECT_EQ(std::string(ParamTitle), title.substr(0, 59));
    EXPECT_EQ(DocumentNow().values, p.values);
}

struct BadFile {
    const char* what;
    std::string bytes;
    // The boxes in the order they must appear; an oversized file brings two, the others here one.
    std::vector<std::string> messages;  // with NAME for the full path
};

TEST_F(DocumentFiles, FailedOpenLeavesEverythingAsItWas)
{
    ParamSet p = ValidParams();
    // One value short of a full set: the title and 24 values, so the reader meets the end of the
    // file while looking for the 25th.
    std::string twentyFour = p.title + "\r\n";
    for (int i = 0; i < 24; i++) twentyFour += p.values[i] + "\r\n";
    ParamSet longValue = p;
    longValue.values[7] = "10000.00";
    // Pads a valid document to exactly 18000 bytes, so that its size is the only thing wrong with
    // it.
    std::string tooLarge = ParamFileText(p) + std::string(18000 - ParamFileText(p).size(), ' ');
    // The row that starts with a NUL gives its length, 11, because a string built from the bare
    // literal would stop at that NUL and repeat the empty case.
    const BadFile cases[] = {
        {"18000 bytes", tooLarge, {"File is too large: NAME", "Error reading file NAME"}},
        {"empty", "", {"File is empty: NAME"}},
        {"NUL first", std::string("\0Title\r\n1\r\n", 11), {"File is empty: NAME"}},
        {"only line ends", "\r\n\r\n\r\n", {"End of file reached in NAME"}},
        {"24 values", twentyFour, {"End of file reached in NAME"}},
        {"8-character value",
         ParamFileText(longValue),
         {"A value is longer than 7 characters on line 9 of NAME"}},
    };
    OpenGoodDocument();
    // Taken once for all rows: each failure must leave this same state, so a change made by one
    // row would also show in those after it.
    Snapshot before = Take();
    for (const BadFile& c : cases) {
        std::string path = folder.File("bad.par");
        WriteFile(path, c.bytes);
        modal.Clear();
        Open(path);
        std::vector<std::string> expected;
        // The loop variable is a copy, so putting the full path in place of NAME leaves the table
        // as it is.
        for (std::string m : c.messages) expected.push_back(m.replace(m.find("NAME"), 4, path));
        EXPECT_EQ(modal.Texts(), expected) << c.what;
        EXPECT_TRUE(Take() == before) << c.what;
    }
}

// A value too long for its slot is named by its line in the file: the title
// is line 1 and, one value a line, the values lines 2 to 26; blank lines and
// values that share a line count as the file lays them out.  The first value
// too long is the one named, and the document stays as it was.
TEST_F(DocumentFiles, ValueTooLongIsNamedByItsLine)
{
    ParamSet p = ValidParams();
    auto oneALine = [&](std::vector<int> longAt) {
        ParamSet q = p;
        for (int i : longAt) q.values[i] = "12345678";
        return ParamFileText(q);
    };
    // Five values a line after the title: value i stands on line 2 + i / 5.
    auto fiveALine = [&](int longAt) {
        std::string text = p.title + "\r\n";
        // The long text replaces one value and leaves the layout alone. Position 5 is the first of
        // the second value line, 2 + 5 / 5 = 3, and position 24 is on 2 + 24 / 5 = 6.
        for (int i = 0; i < 25; i++)
            text +=
                (i == longAt ? std::string("0.0000001") : p.values[i]) + (i % 5 == 4 ? "\r\n" : " \t");
        return text;
    };
    struct Case {
        const char* what;
        std::string bytes;
        int line;
    };
    const Case cases[] = {
        {"first value", oneALine({0}), 2},
        {"thirteenth value", oneALine({12}), 14},
        {"last value", oneALine({24}), 26},
        {"two too long", oneALine({3, 9}), 5},
        {"blank lines before the title", "\r\n\r\n" + oneALine({0}), 4},
        {"blank lines between values", p.title + "\r\n1\r\n\r\n\r\n123456789\r\n", 5},
        {"line ends without CR", p.title + "\n0\n500\n" + "-1234567\n", 4},
        {"sixth of five a line", fiveALine(5), 3},
        {"last of five a line", fiveALine(24), 6},
    };
    OpenGoodDocument();
    Snapshot before = Take();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = folder.File("long.par");
        WriteFile(path, c.bytes);
        modal.Clear();
        Open(path);
        EXPECT_EQ(modal.Texts(),
                  std::vector<std::string>{"A value is longer than 7 characters on line " +
                                           std::to_string(c.line) + " of " + path});
        EXPECT_TRUE(Take() == before);
    }

    // A name too long for the 128-character message is cut at its end.
    std::string deep = folder.path.string() + "/" + std::string(120, 'd');
    std::filesystem::create_directory(deep);
    std::string path = deep + "/long.par";
    WriteFile(path, oneALine({24}));
    modal.Clear();
    Open(path);
    std::string expected = "A value is longer than 7 characters on line 26 of " + path;
    // The box shows 127 characters, the 128th place being the terminator; the 120-character folder
    // name alone makes the full message longer than that.
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{expected.substr(0, 127)});
}

TEST_F(DocumentFiles, OpenOfAMissingFileAndCancelledOpen)
{
    OpenGoodDocument();
    Snapshot before = Take();
    std::string missing = folder.File("missing.par");
    Open(missing);
    // A file that cannot be opened brings two boxes, first the cause and then the general read
    // error.
    EXPECT_EQ(modal.Texts(), (std::vector<std::string>{"Cannot open file " + missing,
                                                       "Error reading file " + missing}));
    EXPECT_TRUE(Take() == before);
    modal.Clear();
    // An empty path plays the cancelled dialog, which must bring no box and change nothing.
    Open("");
    EXPECT_TRUE(modal.boxes.empty());
    EXPECT_TRUE(Take() == before);
}

TEST_F(DocumentFiles, SaveWritesTwentySixLinesByteForByte)
{
    Command(IDM_NEW);
    ParamSet p = ValidParams();
    p.values[3] = "0.00001";  // seven characters, kept as typed
    p.values[9] = "5E-4";
    ASSERT_EQ(EditAll(p).message, "");
    // Queues the answer to the file dialog. A new document has no file name yet, so a plain Save
    // has to ask for one.
    modal.savePaths.push_back(folder.File("run1.par"));
    EXPECT_EQ(Command(IDM_SAVE), 1);
    EXPECT_EQ(modal.fileDialogs, std::vector<ModalKind>{ModalKind::SaveFile});
    ASSERT_EQ(modal.fileDialogRecords.size(), 1u);
    EXPECT_EQ(modal.fileDialogRecords[0].Flags, 0x0806u);

    std::string expected = ParamFileText(p);
    EXPECT_EQ(ReadFile(folder.File("run1.par")), expected);
    // The derived RUN1.PAR is the same file.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"run1.par"});
    EXPECT_EQ(AppState.bModified, 0);
    EXPECT_EQ(Caption(), "QuorVale - RUN1");

    size_t lines = 0;
    // Counts CR LF pairs; the bound i + 1 keeps the look at the next character inside the text.
    // The title and 25 values make 26.
    for (size_t i = 0; i + 1 < expected.size(); i++)
        if (expected[i] == '\r' && expected[i + 1] == '\n') lines++;
    EXPECT_EQ(lines, 26u);
    EXPECT_EQ(expected.back(), '\n');

    // Saving over a longer file leaves exactly the new text.
    WriteFile(folder.File("run1.par"), expected + std::string(500, 'x'));
    modal.Clear();
    EXPECT_EQ(Command(IDM_SAVE), 1);
    // The first Save gave the document its name, so the second one must not ask again.
    EXPECT_TRUE(modal.fileDialogs.empty());
    EXPECT_EQ(ReadFile(folder.File("run1.par")), expected);
}

TEST_F(DocumentFiles, SaveAsOtherExtensionWritesItAndTheParFile)
{
    OpenGoodDocument();
    ASSERT_EQ(std::filesystem::create_directory(folder.path / "other"), true);
    // The chosen extension is not .PAR, so two files are expected: the one chosen and RUN1.PAR
    // beside it, with the same bytes. The document then goes by the .PAR name.
    std::string chosen = (folder.path / "other" / "RUN1.TXT").string();
    modal.savePaths.push_back(chosen);
    EXPECT_EQ(Command(IDM_SAVEAS), 1);
    std::string expected = ParamFileText(ValidParams());
    EXPECT_EQ(ReadFile(chosen), expected);
    EXPECT_EQ(ReadFile((folder.path / "other" / "RUN1.PAR").string()), expected);
    EXPECT_EQ(Caption(), "QuorVale - RUN1");
    EXPECT_STREQ(AppState.szParFile, "RUN1.PAR");
    EXPECT_STREQ(AppState.szDatFile, "RUN1.DAT");
    EXPECT_STREQ(AppState.szTxtFile, "RUN1.TXT");
    // The chosen file's folder is now the current one.
    char cwd[4096];
    ASSERT_TRUE(getcwd(cwd, sizeof cwd));
    // The current folder is reported with links resolved, so the expected path is resolved too;
    // otherwise a scratch folder reached through a link would fail the check.
    EXPECT_EQ(std::filesystem::path(cwd), std::filesystem::canonical(folder.path / "other"));
}

TEST_F(DocumentFiles, CancelledSaveAsChangesNothing)
{
    OpenGoodDocument();
    // OK in the editor marks the document changed even when the values are the same, so the
    // snapshot holds that flag set and a cancelled Save As must not clear it.
    ASSERT_EQ(EditAll(ValidParams()).message, "");
    Snapshot before = Take();
    modal.Clear();
    // No path was queued for this dialog, which makes it a cancelled one, and the command returns
    // 0.
    EXPECT_EQ(Command(IDM_SAVEAS), 0);
    EXPECT_TRUE(modal.boxes.empty());
    EXPECT_TRUE(Take() == before);
}

TEST_F(DocumentFiles, ShortWriteIsReportedAndTheOldFileStays)
{
    OpenGoodDocument();
    ParamSet changed = ValidParams();
    changed.title = "Changed";
    ASSERT_EQ(EditAll(changed).message, "");
    modal.Clear();
    // Ten bytes are fewer than the document needs, so the write stops partway.
    PlatformLimitFileWritesForTests(10);
    LRESULT saved = Command(IDM_SAVE);
    // The limit is lifted before the checks, and the result was kept first, so nothing after this
    // line runs under it.
    PlatformLimitFileWritesForTests(-1);
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{"Cannot write to file CASE1.PAR"});
    EXPECT_EQ(AppState.bModified, 1);
    // The old bytes must still be whole and no partial file may lie beside them; the document
    // stays marked as changed, so the edit can be saved again.
    EXPECT_EQ(ReadFile(folder.File("CASE1.PAR")), ParamFileText(ValidParams()));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"CASE1.PAR"});
}

TEST_F(DocumentFiles, SaveThatTheFileSystemFailsIsReported)
{
    // On a file system that takes no unnamed files (network, removable), as
    // on any other: a rename that fails leaves the old file; a close that
    // fails after a write in place (the file has a second link) is a write
    // that may be lost.
    const struct {
        bool renameFails;
        const char* message;
    } cases[] = {{true, "Cannot create file CASE1.PAR"}, {false, "Cannot write to file CASE1.PAR"}};
    OpenGoodDocument();
    // The rename case has to come first: it expects the old bytes in CASE1.PAR, and the in-place
    // write of the other case may replace them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        ParamSet changed = ValidParams();
        changed.title = "Changed";
        ASSERT_EQ(EditAll(changed).message, "");
        modal.Clear();
        PlatformRefuseUnnamedFilesForTests(true);
        if (c.renameFails) {
            PlatformFailNextRenameForTests();
        } else {
            ASSERT_EQ(link(folder.File("CASE1.PAR").c_str(), folder.File("LINK.PAR").c_str()), 0);
            PlatformFailNextCloseForTests();
        }
        LRESULT saved = Command(IDM_SAVE);
        PlatformRefuseUnnamedFilesForTests(false);
        EXPECT_EQ(saved, 0);
        EXPECT_EQ(modal.Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(AppState.bModified, 1);
        // Only the failed rename promises the old contents. After a failed close the file may hold
        // old or new bytes, so nothing is checked about them.
        if (c.renameFails) {
            EXPECT_EQ(ReadFile(folder.File("CASE1.PAR")), ParamFileText(ValidParams()));
            EXPECT_EQ(folder.Names(), std::vector<std::string>{"CASE1.PAR"});
        }
        // Brings the file back to one link. After the rename case there is no LINK.PAR, and the
        // call then fails without effect.
        unlink(folder.File("LINK.PAR").c_str());
    }
}

TEST_F(DocumentFiles, UnwritableFolderGivesCannotCreate)
{
    OpenGoodDocument();
    // The folder in this path does not exist, so the file cannot be created, and the document must
    // keep its former name.
    std::string chosen = folder.File("no such folder/RUN2.PAR");
    modal.savePaths.push_back(chosen);
    EXPECT_EQ(Command(IDM_SAVEAS), 0);
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{"Cannot create file " + chosen});
    EXPECT_STREQ(AppState.szParFile, "CASE1.PAR");
}

TEST_F(DocumentFiles, LongFileNameIsReportedAndStillOpened)
{
    std::string base(130, 'a');
    WriteFile(folder.File(base + ".par"), ParamFileText(ValidParams()));
    Open(folder.File(base + ".par"));
    std::string par = std::string(130, 'A') + ".PAR";
    EXPECT_EQ(std::string(AppState.szParFile), par);
    std::string message = "File specification is too long:\n\n" + par;
    // The heading takes 33 characters, so 94 of the 134 in the name fit into the 127 of the box.
    // The box only informs: the open goes on and the full name is kept.
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{message.substr(0, 127)});
    EXPECT_EQ(AppState.bHaveParams, 1);
    EXPECT_EQ(DocumentNow(), ValidParams());
    // Saving goes to the same long name.
    EXPECT_EQ(Command(IDM_SAVE), 1);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{base + ".par"});
}

TEST_F(DocumentFiles, FailedOpenOrSaveAsKeepsTheDocumentsFolder)
{
    namespace fs = std::filesystem;
    fs::create_directory(folder.path / "one");
    fs::create_directory(folder.path / "two");
    // A folder bearing a .PAR name: Save As cannot put a file in its place, which makes the save
    // fail after a path was chosen.
    fs::create_directory(folder.path / "two" / "DIR.PAR");
    const std::string bad = "A title and no values\r\n";
    WriteFile(folder.File("two/BAD.PAR"), bad);
    WriteFile(folder.File("one/A.PAR"), ParamFileText(ValidParams()));
    Open(folder.File("one/A.PAR"));
    ASSERT_EQ(DocumentNow(), ValidParams());

    const struct {
        const char* what;
        bool save;
        std::string path;
    } cases[] = {
        {"malformed file", false, folder.File("two/BAD.PAR")},
        {"missing file", false, folder.File("two/MISSING.PAR")},
        {"cancelled Open", false, ""},
        {"Save As onto a folder", true, folder.File("two/DIR.PAR")},
        {"cancelled Save As", true, ""},
    };
    for (const auto& c : cases) {
        modal.Clear();
        if (c.save) {
            modal.savePaths.push_back(c.path);
            EXPECT_EQ(Command(IDM_SAVEAS), 0) << c.what;
        } else {
            Open(c.path);
        }
        // The document's name is held without a folder, so a failed or cancelled command that
        // moved the current folder would part the name from its file.
        EXPECT_EQ(fs::current_path(), fs::canonical(folder.path / "one")) << c.what;
        EXPECT_STREQ(AppState.szParFile, "A.PAR") << c.what;
        // A Save after it updates the document's own file.
        ParamSet p = ValidParams();
        // A different title for each row, so bytes left by an earlier row's Save cannot pass for
        // this one's.
        p.title = std::string("After the ") + c.what;
        ASSERT_EQ(EditAll(p).message, "");
        EXPECT_EQ(Command(IDM_SAVE), 1) << c.what;
        EXPECT_EQ(ReadFile(folder.File("one/A.PAR")), ParamFileText(p)) << c.what;
        EXPECT_EQ(ReadFile(folder.File("two/BAD.PAR")), bad) << c.what;
        std::vector<std::string> two;
        for (const auto& entry : fs::directory_iterator(folder.path / "two"))
            two.push_back(entry.path().filename().string());
        // A directory is listed in no set order, so the names are sorted before comparing. An
        // A.PAR in this list would mean that the Save had gone to the wrong folder.
        std::sort(two.begin(), two.end());
        EXPECT_EQ(two, (std::vector<std::string>{"BAD.PAR", "DIR.PAR"})) << c.what;
    }
}

TEST_F(DocumentFiles, NameWithTwoDotsIsSavedUnderItsOwnName)
{
    // A file of the name cut at the first dot lies beside it and stays.
    const std::string other = "Another run\r\n";
    WriteFile(folder.File("SITE.PAR"), other);
    ParamSet p = ValidParams();
    WriteFile(folder.File("site.v2.par"), ParamFileText(p));
    Open(folder.File("site.v2.par"));
    EXPECT_EQ(Caption(), "QuorVale - SITE.V2");
    EXPECT_STREQ(AppState.szParFile, "SITE.V2.PAR");
    EXPECT_STREQ(AppState.szDatFile, "SITE.V2.DAT");
    EXPECT_STREQ(AppState.szTxtFile, "SITE.V2.TXT");
    p.title = "Edited";
    ASSERT_EQ(EditAll(p).message, "");
    EXPECT_EQ(Command(IDM_SAVE), 1);
    EXPECT_EQ(ReadFile(folder.File("site.v2.par")), ParamFileText(p));
    // Saving SITE.V2 must not fall on SITE.PAR, the name that would come from cutting at the first
    // dot.
    EXPECT_EQ(ReadFile(folder.File("SITE.PAR")), other);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"SITE.PAR", "site.v2.par"}));
}

struct SaveCase {
    const char* what;
    bool asRoot;   // root's, who may write another user's file; else a user's
    bool refused;  // "Cannot create file " and the old bytes stay
    bool inPlace;  // the file keeps its inode
};

// Save of a document opened from CASE1.PAR, made in each case into a file a
// careful editor treats with care.  Mode, owner, group and links stay.
TEST_F(DocumentFiles, SaveKeepsWhatTheFileIs)
{
    namespace fs = std::filesystem;
    // The position of a row selects its preparation in the switch below, so a row added or moved
    // needs its case number changed with it.
    const SaveCase cases[] = {
        {"read-only file", false, true, false},
        {"folder that takes no new file", false, false, true},
        {"file with a second hard link", false, false, true},
        {"symbolic link", false, false, false},
        {"file of mode 0640", false, false, false},
        {"another user's file", true, false, true},
        {"file of another group", true, false, false},
    };
    const std::string old = ParamFileText(ValidParams());
    int index = 0;
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Giving a file to another user or group takes root, so these rows are skipped in a run by
        // anyone else.
        if (c.asRoot && geteuid() != 0) continue;
        fs::path dir = folder.path / ("case" + std::to_string(index++));
        fs::create_directory(dir);
        std::string file = (dir / "CASE1.PAR").string();
        std::string written = file;  // the file whose bytes change
        std::vector<std::string> names = {"CASE1.PAR"};
        // The row number is the distance of c from the start of the table. This works because c is
        // a reference; a copy would have an unrelated address.
        switch (&c - cases) {
        case 0:
            WriteFile(file, old);
            chmod(file.c_str(), 0444);
            break;
        case 1:
            WriteFile(file, old);
            // With no write permission on the folder no new file can be made in it, so the Save
            // can only write into the existing one.
            chmod(dir.c_str(), 0555);
            break;
        case 2:
            WriteFile(file, old);
            ASSERT_EQ(link(file.c_str(), (dir / "OTHER.PAR").c_str()), 0);
            names.push_back("OTHER.PAR");
            break;
        case 3:
            fs::create_directory(dir / "real");
            written = (dir / "real" / "TARGET.PAR").string();
            WriteFile(written, old);
            // The target is relative and is resolved from the folder of the link, not from the
            // current folder.
            fs::create_symlink("real/TARGET.PAR", file);
            names.push_back("real");
            break;
        case 4:
            WriteFile(file, old);
            chmod(file.c_str(), 0640);
            break;
        case 5:
            WriteFile(file, old);
            ASSERT_EQ(chown(file.c_str(), 4242, 4242), 0);
            break;
        case 6:
            WriteFile(file, old);
            // Root stays the owner and only the group differs. Here the file may be replaced by a
            // new one, but the new one must carry the same group.
            ASSERT_EQ(chown(file.c_str(), 0, 4243), 0);
            break;
        }
        Open(file);
        ASSERT_EQ(DocumentNow(), ValidParams());
        ParamSet p = ValidParams();
        p.title = std::string("Saved as a ") + c.what;
        ASSERT_EQ(EditAll(p).message, "");
        modal.Clear();
        struct stat before, after;
        // Follows links and looks at the file whose bytes change, so in the link case it describes
        // TARGET.PAR.
        ASSERT_EQ(stat(written.c_str(), &before), 0);
        LRESULT saved;
        if (c.asRoot) {
            saved = Command(IDM_SAVE);
        } else {
            // Root is not held back by mode bits, so these rows make their Save within the scope
            // of this object, which ends before the checks.
            PermissionsApply permissions;
            saved = Command(IDM_SAVE);
        }
        ASSERT_EQ(stat(written.c_str(), &after), 0);
        // Gives write permission back to the folder that was set to 0555, so that its contents can
        // be removed again.
        chmod(dir.c_str(), 0755);
        if (c.refused) {
            EXPECT_EQ(saved, 0);
            EXPECT_EQ(modal.Texts(), std::vector<std::string>{"Cannot create file CASE1.PAR"});
            EXPECT_EQ(ReadFile(written), old);
            EXPECT_EQ(AppState.bModified, 1);
        } else {
            EXPECT_EQ(saved, 1);
            EXPECT_TRUE(modal.boxes.empty()) << modal.boxes[0].text;
            EXPECT_EQ(ReadFile(written), ParamFileText(p));
            EXPECT_EQ(AppState.bModified, 0);
        }
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_nlink, before.st_nlink);
        // The inode is compared only where the file must stay the same one; in the other rows a
        // replacement is allowed and not demanded.
        if (c.inPlace || c.refused) {
            EXPECT_EQ(after.st_ino, before.st_ino);
        }
        // Both names lead to one inode, so the other name must show the new text. A replaced file
        // would have left the old text there.
        if (&c - cases == 2) {
            EXPECT_EQ(ReadFile((dir / "OTHER.PAR").string()), ParamFileText(p));
        }
        if (&c - cases == 3) {
            EXPECT_TRUE(fs::is_symlink(file));
            EXPECT_EQ(fs::directory_iterator(dir / "real")->path().filename(), "TARGET.PAR");
        }
        // No temporary file stays.
        std::vector<std::string> now;
        for (const auto& entry : fs::directory_iterator(dir))
            now.push_back(entry.path().filename().string());
        std::sort(now.begin(), now.end());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(now, names);
        // The refused Save leaves the flag at 1; it is cleared so that the next row opens its file
        // from an unchanged document.
        AppState.bModified = 0;
    }
}

TEST_F(DocumentFiles, LowerCaseFileIsSavedUnderItsOwnName)
{
    ParamSet p = ValidParams();
    WriteFile(folder.File("case1.par"), ParamFileText(p));
    Open(folder.File("case1.par"));
    EXPECT_STREQ(AppState.szParFile, "CASE1.PAR");
    p.title = "Edited";
    ASSERT_EQ(EditAll(p).message, "");
    EXPECT_EQ(Command(IDM_SAVE), 1);
    // The document is called CASE1.PAR while the file is case1.par. Save must find the file
    // without regard to case and must not add a second one in capitals.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"case1.par"});
    EXPECT_EQ(ReadFile(folder.File("case1.par")), ParamFileText(p));
}

}  // namespace
