// The program's options on the real program: --help and --version answer only
// as the first argument and end with status 0 without touching a file; in any
// other place, or spelled otherwise, they are file names as ever.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messages.h"
#include "support.h"

namespace {

// Runs the model in a fresh folder for each argument list and judges it by exit status, printed
// text and the folder's listing afterwards. The listing tells an option from a name: an answered
// option leaves the folder as it was, while a name in an output's place becomes a file. The banner
// separates them too, being absent from the help and first in an ordinary run.
const char* const kBanner = MSG_BANNER;

// The name becomes the end of the test's name, so it must be unique in the suite and hold only
// characters GoogleTest accepts there.
struct OptionCase {
  const char* name;
  std::vector<std::string> args;
};

void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

class HelpTest : public testing::TestWithParam<OptionCase> {};

// The usage names the command forms, every file and the exit status.
TEST_P(HelpTest, PrintsTheUsageAndTouchesNoFile) {
  TempDir dir;
  // With a real parameter file present, the BeforeNames case could run and write out.dat if the
  // names after --help were acted on.
  WriteBytes(dir / "in.par", ParFile("Help"));
  const RunResult run = RunModel(dir.path(), GetParam().args);
  EXPECT_EQ(run.status, 0);
  // A reverse search limited to position 0 finds the text only at the very start, so nothing may
  // be printed before the usage.
  EXPECT_EQ(run.output.rfind("Usage: kestrune [IN.PAR [OUT.DAT [OUT.TXT "
                             "[WELLS.CSV [RECEPTORS.CSV]]]]]\n",
                             0),
            0u)
      << run.output;
  for (const char* text :
       {"kestrune --help", "kestrune --version", "IN.PAR", "OUT.DAT", "OUT.TXT",
        "WELLS.CSV", "RECEPTORS.CSV", "well,x,y,modelled,observed,ratio"})
    EXPECT_NE(run.output.find(text), std::string::npos) << text;
  // Each exit status with every cause of it, in the order 0, 1, 2.
  const std::size_t status0 = run.output.find("Exit status:\n  0  ");
  const std::size_t status1 = run.output.find("\n  1  ");
  const std::size_t status2 = run.output.find("\n  2  ");
  // These must stop the test: substr throws when its start is npos.
  ASSERT_NE(status0, std::string::npos) << run.output;
  ASSERT_NE(status1, std::string::npos) << run.output;
  ASSERT_NE(status2, std::string::npos) << run.output;
  EXPECT_LT(status0, status1);
  EXPECT_LT(status1, status2);
  // Each status's text is cut out on its own, so a cause listed under the wrong status is not
  // found. The last piece runs to the end of the output.
  const std::string causes0 = run.output.substr(status0, status1 - status0);
  const std::string causes1 = run.output.substr(status1, status2 - status1);
  const std::string causes2 = run.output.substr(status2);
  for (const char* text : {"wrote every output", "--help and --version"})
    EXPECT_NE(causes0.find(text), std::string::npos) << text;
  for (const char* text :
       {"parameter file or the wells file cannot be opened",
        "cannot be created", "folder is missing", "it is a folder",
        "write-protected", "another output", "wells file has a fault",
        "cannot be written in full", "longer than 255 characters"})
    EXPECT_NE(causes1.find(text), std::string::npos) << text;
  for (const char* text :
       {"refused", "parameter checks refuse", "cannot be computed", "empty"})
    EXPECT_NE(causes2.find(text), std::string::npos) << text;
  EXPECT_EQ(run.output.find(kBanner), std::string::npos);
  EXPECT_EQ(ListFolder(dir.path()), std::vector<std::string>{"in.par"});
}

INSTANTIATE_TEST_SUITE_P(Options, HelpTest,
                         testing::Values(OptionCase{"Alone", {"--help"}},
                                         OptionCase{"BeforeNames",
                                                    {"--help", "in.par",
                                                     "out.dat", "out.txt"}}),
                         [](const testing::TestParamInfo<OptionCase>& info) {
                           return info.param.name;
                         });

TEST(Options, VersionIsTheProjectsVersion) {
  TempDir dir;
  const std::vector<std::vector<std::string>> argsList = {
      {"--version"}, {"--version", "in.par"}};
  for (const auto& args : argsList) {
    const RunResult run = RunModel(dir.path(), args);
    EXPECT_EQ(run.status, 0);
    // The literal pins the number and the next check ties it to the build's KESTRUNE_VERSION, so a
    // new version needs this line changed as well.
    EXPECT_EQ(run.output, "kestrune 2.11\n");
    EXPECT_EQ(run.output, std::string("kestrune ") + KESTRUNE_VERSION + "\n");
    // No in.par is written here, so the second list also shows that the name after --version is
    // not opened.
    EXPECT_TRUE(ListFolder(dir.path()).empty());
  }
}

// Elsewhere an option's spelling is a file's name: the run goes on and
// writes it, or cannot open it as the parameter file.
TEST(Options, AnywhereElseTheyAreFileNames) {
  // The files are compared as a list, order included, so they stand in byte order: "--help" before
  // "in.par".
  struct Case {
    std::vector<std::string> args;
    int status;
    std::vector<std::string> files;  // the folder afterwards
    std::string failure;             // the open failure printed, if any
  };
  // The first two cases put a true option in the data file's and the text file's place; the other
  // three put a near miss first, by letter case, short form or an added character.
  const Case cases[] = {
      {{"in.par", "--help", "out.txt"}, 0, {"--help", "in.par", "out.txt"}, ""},
      {{"in.par", "out.dat", "--version"},
       0,
       {"--version", "in.par", "out.dat"},
       ""},
      {{"--Help", "out.dat", "out.txt"},
       1,
       {"in.par"},
       Message(MSG_CANNOT_READ_INPUT, "--Help")},
      {{"-h", "out.dat", "out.txt"},
       1,
       {"in.par"},
       Message(MSG_CANNOT_READ_INPUT, "-h")},
      {{"--version2", "out.dat", "out.txt"},
       1,
       {"in.par"},
       Message(MSG_CANNOT_READ_INPUT, "--version2")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1] + " " + c.args[2]);
    TempDir dir;
    WriteBytes(dir / "in.par", ParFile("Names"));
    const RunResult run = RunModel(dir.path(), c.args);
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_EQ(run.output.rfind(kBanner, 0), 0u) << run.output;
    EXPECT_EQ(ListFolder(dir.path()), c.files);
    if (!c.failure.empty()) {
      EXPECT_NE(run.output.find(c.failure), std::string::npos) << run.output;
    } else {
      for (const std::string& name : c.files) {
        // The test wrote in.par itself, so only the outputs show that the run filled the files it
        // created.
        if (name == "in.par") continue;
        EXPECT_NE(ReadBytes(dir / name), "") << name;
      }
    }
  }
}

}  // namespace
