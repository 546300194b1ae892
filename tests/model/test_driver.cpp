// The run driver on the real program: names from the command line or the
// prompts, opening the files, and names matched regardless of letter case.

#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <string>
#include <vector>

#include "messages.h"
#include "support.h"

namespace {

const char* const kPromptInput = MSG_PROMPT_INPUT;
const char* const kPromptData = MSG_PROMPT_DATA;
const char* const kPromptText = MSG_PROMPT_TEXT;
const char* const kExiting = MSG_EXITING;
const char* const kBanner = MSG_BANNER;

// The reading stage line for the parameter file szName.
std::string Reading(const char* szName) {
  return Message(MSG_READING_INPUT, szName);
}

// GoogleTest builds a new fixture for each test, so each starts in its own folder holding just
// in.par. That is why a run expected to create nothing is checked against a listing of that one
// name.
class DriverTest : public testing::Test {
 protected:
  void SetUp() override { WriteBytes(dir / "in.par", ParFile("Prompted")); }
  RunResult RunHere(const std::vector<std::string>& args,
                    const std::string& input = "") {
    return RunModel(dir.path(), args, input);
  }
  TempDir dir;
};

struct PromptCase {
  // Also becomes the suffix of the test's name, so it must be unique and made of letters, digits
  // or underscores.
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::vector<std::string> prompts;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter to the fixture; TestWithParam would bring in testing::Test
// a second time beside DriverTest.
class PromptTest : public DriverTest,
                   public testing::WithParamInterface<PromptCase> {};

// The missing names are asked for in order, all before any file is read.
TEST_P(PromptTest, AsksForTheMissingNames) {
  const PromptCase& c = GetParam();
  const RunResult run = RunHere(c.args, c.input);
  ASSERT_EQ(run.status, 0) << run.output;
  // The expected start of the output is the banner, the prompts of the case and the reading line
  // with nothing between them, so an extra, missing or misplaced prompt fails the comparison.
  // Answers do not show up, as standard input is a file.
  std::string expected = kBanner;
  for (const std::string& prompt : c.prompts) expected += prompt;
  expected += Reading("in.par");
  EXPECT_EQ(run.output.substr(0, expected.size()), expected);
  EXPECT_NE(ReadBytes(dir / "out.dat"), "");
  EXPECT_NE(ReadBytes(dir / "out.txt"), "");
}

// Answers may be separated by line ends, blanks or tabs, empty lines before an answer are skipped,
// and the last one needs no line end. The last case gives empty input, so a needless prompt would
// find no answer.
INSTANTIATE_TEST_SUITE_P(
    Arguments, PromptTest,
    testing::Values(
        PromptCase{"NoArguments",
                   {},
                   "in.par\nout.dat\nout.txt\n",
                   {kPromptInput, kPromptData, kPromptText}},
        PromptCase{"AnswersOnOneLine",
                   {},
                   "  in.par out.dat\tout.txt",
                   {kPromptInput, kPromptData, kPromptText}},
        PromptCase{"OneArgument",
                   {"in.par"},
                   "out.dat\r\nout.txt\r\n",
                   {kPromptData, kPromptText}},
        PromptCase{"TwoArguments",
                   {"in.par", "out.dat"},
                   "\n\nout.txt",
                   {kPromptText}},
        PromptCase{"ThreeArguments", {"in.par", "out.dat", "out.txt"}, "", {}}),
    [](const testing::TestParamInfo<PromptCase>& info) {
      return std::string(info.param.name);
    });

// The fourth and fifth names are the wells and receptors files; any after
// them are ignored, never prompted for and never created.
TEST_F(DriverTest, ArgumentsAfterTheFifthIgnored) {
  // The wells file has to exist because the run reads it, while receptors.csv is created by the
  // run, as the listing below shows.
  WriteBytes(dir / "wells.csv", "x,y\n1,0\n");
  const RunResult run = RunHere({"in.par", "out.dat", "out.txt", "wells.csv",
                                 "receptors.csv", "extra.txt"});
  ASSERT_EQ(run.status, 0) << run.output;
  // The wells file is announced before the parameter file, although it comes later among the
  // arguments.
  const std::string expected = std::string(kBanner) +
                               Message(MSG_READING_WELLS, "wells.csv") +
                               Reading("in.par");
  EXPECT_EQ(run.output.substr(0, expected.size()), expected);
  EXPECT_FALSE(FileExists(dir / "extra.txt"));
  EXPECT_EQ(ListFolder(dir.path()),
            (std::vector<std::string>{"in.par", "out.dat", "out.txt",
                                      "receptors.csv", "wells.csv"}));
}

TEST_F(DriverTest, AnswerLongerThan255CharactersIsRefused) {
  const std::string tooLong(256, 'n');
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{"in.par"},
        std::vector<std::string>{"in.par", "out.dat"}}) {
    std::string input;
    // Fills the answers up to the second name, so that the long one is always the third. With no
    // arguments two short names are added, with in.par one, and with two arguments none.
    for (std::size_t i = args.size(); i < 2; ++i) input += "short.name\n";
    input += tooLong + "\n";
    const RunResult run = RunHere(args, input);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find(Message(MSG_NAME_TOO_LONG, 255)),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find(Reading("")), std::string::npos);
    // The run is refused before the data file or the report is created.
    EXPECT_EQ(ListFolder(dir.path()), std::vector<std::string>{"in.par"});
  }
}

// The counterpart of the test above: 255 characters pass the length check, and the run fails later
// because no such file exists, which is why the message expected is the one for an unreadable
// file.
TEST_F(DriverTest, AnswerOf255CharactersIsAName) {
  const std::string longest(255, 'n');
  const RunResult run = RunHere({}, longest + "\nout.dat\nout.txt\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find(Message(MSG_CANNOT_READ_INPUT, longest.c_str())),
            std::string::npos);
  EXPECT_EQ(ListFolder(dir.path()), std::vector<std::string>{"in.par"});
}

TEST_F(DriverTest, MissingParameterFile) {
  const RunResult run = RunHere({"absent.par", "out.dat", "out.txt"});
  EXPECT_EQ(run.status, 1);
  // Compares the whole output, so nothing may follow the message, not even the exiting line.
  EXPECT_EQ(run.output, kBanner + Message(MSG_CANNOT_READ_INPUT, "absent.par"));
  EXPECT_EQ(ListFolder(dir.path()), std::vector<std::string>{"in.par"});
}

// On Linux, fopen can open a folder for reading and only the reads fail, so a check that the open
// succeeded would not catch this case.
TEST_F(DriverTest, FolderGivenAsParameterFile) {
  const RunResult run = RunHere({".", "out.dat", "out.txt"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find(Message(MSG_CANNOT_READ_INPUT, ".")),
            std::string::npos);
}

TEST_F(DriverTest, DataFileCannotBeCreated) {
  const RunResult run = RunHere({"in.par", "nofolder/out.dat", "out.txt"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(
      run.output.find(Message(MSG_CANNOT_OPEN_OUTPUT, "nofolder/out.dat")),
      std::string::npos);
  // The report must not be left behind either, although out.txt could have been created.
  EXPECT_EQ(ListFolder(dir.path()), std::vector<std::string>{"in.par"});
}

TEST_F(DriverTest, ReportCannotBeCreated) {
  const RunResult run = RunHere({"in.par", "out.dat", "nofolder/out.txt"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(
      run.output.find(Message(MSG_CANNOT_OPEN_OUTPUT, "nofolder/out.txt")),
      std::string::npos);
  EXPECT_EQ(run.output.find(Reading("")), std::string::npos);
  // Found before the data file is created.
  EXPECT_EQ(ListFolder(dir.path()), std::vector<std::string>{"in.par"});
}

TEST_F(DriverTest, EndOfInputAtThePrompts) {
  const RunResult run = RunHere({}, "");
  EXPECT_EQ(run.status, 1);
  // Joining the two texts requires the message to follow the last prompt directly: the prompts are
  // still printed at the end of input, and the name left empty is then reported as unreadable.
  EXPECT_NE(run.output.find(std::string(kPromptText) +
                            Message(MSG_CANNOT_READ_INPUT, "")),
            std::string::npos)
      << run.output;
}

TEST_F(DriverTest, NamesMatchRegardlessOfCase) {
  // The interface passes upper-cased names; the files exist in lower case.
  WriteBytes(dir / "case1.par", ParFile("Lower case"));
  // The old content shows that the file is replaced: its first 12 bytes must become the ten
  // letters and blank of the title plus CR LF.
  WriteBytes(dir / "case1.dat", "old");
  const RunResult run = RunHere({"CASE1.PAR", "CASE1.DAT", "CASE1.TXT"});
  ASSERT_EQ(run.status, 0) << run.output;
  // The existing data file is rewritten; the report is new, named as given.
  EXPECT_EQ(ListFolder(dir.path()),
            (std::vector<std::string>{"CASE1.TXT", "case1.dat", "case1.par",
                                      "in.par"}));
  EXPECT_EQ(ReadBytes(dir / "case1.dat").substr(0, 12), "Lower case\r\n");
  EXPECT_EQ(ReadBytes(dir / "CASE1.TXT").substr(0, 13), "\tLower case\r\n");
  // The message shows the name as given on the command line, not as the file is spelt in the
  // folder.
  EXPECT_NE(run.output.find(Reading("CASE1.PAR")), std::string::npos);
}

// Both files match the name when case is ignored, so the exact spelling has to win over the other.
// The title, which is the first line of the data file, tells which one was read. The folder part
// shows that matching also works below the current folder.
TEST_F(DriverTest, ExactNameComesFirst) {
  std::filesystem::create_directory(dir / "Sub");
  WriteBytes(dir / "Sub/Run.par", ParFile("Mixed"));
  // This needs a file system that distinguishes case; otherwise it would overwrite Run.par and
  // leave a single file.
  WriteBytes(dir / "Sub/RUN.PAR", ParFile("Exact"));
  const RunResult run = RunHere({"Sub/RUN.PAR", "Sub/run.dat", "Sub/run.txt"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ReadBytes(dir / "Sub/run.dat").substr(0, 7), "Exact\r\n");
}

// The folder matches result.dat when case is ignored, but it cannot be written as a file, so the
// run must pass over it and create result.dat under the given name.
TEST_F(DriverTest, FolderIsNotTakenForAFileOfTheSameName) {
  std::filesystem::create_directory(dir / "RESULT.DAT");
  const RunResult run = RunHere({"in.par", "result.dat", "out.txt"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(ReadBytes(dir / "result.dat"), "");
}

// An answer at a prompt ends at a blank, as the case AnswersOnOneLine shows, but an argument must
// be taken whole.
TEST_F(DriverTest, NameWithBlanksOnTheCommandLine) {
  WriteBytes(dir / "my run.par", ParFile("Blanks"));
  const RunResult run = RunHere({"my run.par", "my run.dat", "my run.txt"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ReadBytes(dir / "my run.dat").substr(0, 8), "Blanks\r\n");
  // The exiting line must be the last output of a completed run.
  EXPECT_TRUE(run.output.ends_with(kExiting));
}

}  // namespace
