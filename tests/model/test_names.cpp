// Names matched regardless of letter case beyond ASCII, on the real program:
// the table of name pairs shared with the interface's tests, and bytes that
// are not UTF-8.

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "messages.h"
#include "support.h"

namespace {

struct NameCase {
  std::string onDisk;  // the parameter file that exists
  std::string given;   // the name the model is given
  bool match;          // the given name finds the file on disk
};

void PrintTo(const NameCase& c, std::ostream* os) {
  *os << c.onDisk << " / " << c.given << (c.match ? " match" : " differ");
}

// The rows of tests/fixtures/case_names.txt.
std::vector<NameCase> SharedTable() {
  std::vector<NameCase> cases;
  std::ifstream in(std::string(KESTRUNE_FIXTURES) + "/case_names.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t tab1 = line.find('\t');
    const std::size_t tab2 = line.find('\t', tab1 + 1);
    if (tab1 == std::string::npos || tab2 == std::string::npos) {
      ADD_FAILURE() << "not a case: " << line;
      continue;
    }
    const std::string verdict = line.substr(tab2 + 1);
    if (verdict != "match" && verdict != "differ")
      ADD_FAILURE() << "neither match nor differ: " << line;
    cases.push_back({line.substr(0, tab1),
                     line.substr(tab1 + 1, tab2 - tab1 - 1),
                     verdict == "match"});
  }
  return cases;
}

class NameMatchTest : public testing::TestWithParam<NameCase> {};

// A matching name runs on the file on disk; any other is a missing file.
TEST_P(NameMatchTest, GivenNameFindsTheFileOrNot) {
  const NameCase& c = GetParam();
  TempDir dir;
  WriteBytes(dir / c.onDisk, ParFile("On disk"));
  const RunResult run = RunModel(dir.path(), {c.given, "out.dat", "out.txt"});
  if (c.match) {
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Reading input parameters from: " + c.given),
              std::string::npos);
    EXPECT_EQ(ReadBytes(dir / "out.dat").substr(0, 9), "On disk\r\n");
  } else {
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find(Message(MSG_CANNOT_READ_INPUT, c.given.c_str())),
              std::string::npos)
        << run.output;
    EXPECT_EQ(ListFolder(dir.path()), std::vector<std::string>{c.onDisk});
  }
}

TEST(NameTable, HoldsCasesOfBothKinds) {
  int matches = 0, differences = 0;
  for (const NameCase& c : SharedTable()) (c.match ? matches : differences)++;
  EXPECT_GT(matches, 0);
  EXPECT_GT(differences, 0);
}

INSTANTIATE_TEST_SUITE_P(SharedTable, NameMatchTest,
                         testing::ValuesIn(SharedTable()));

// Bytes that are not UTF-8 compare as themselves: only ASCII letters around
// them fold.
INSTANTIATE_TEST_SUITE_P(
    NotUtf8, NameMatchTest,
    testing::Values(
        NameCase{"caf\xE9.par", "CAF\xE9.PAR", true},   // Latin-1 é, kept
        NameCase{"caf\xE9.par", "CAF\xC9.PAR", false},  // Latin-1 é, É
        NameCase{"\xC3.par", "\xC3.PAR", true},         // a cut sequence
        NameCase{"\xC3\xA9\xA9.par", "\xC3\x89\xA9.PAR",
                 true},                                   // é, stray byte
        NameCase{"\xC1\xA9.par", "\xC1\x89.PAR", false},  // overlong i, I
        NameCase{"\xED\xA0\x80"
                 "a.par",
                 "\xED\xA0\x80"
                 "A.PAR",
                 true}));  // surrogate

// The outputs are matched as the input is: an existing data file in another
// case is rewritten, not joined by a second file.
TEST(NameMatch, OutputsBeyondAsciiAreMatchedToo) {
  TempDir dir;
  WriteBytes(dir / "café.par", ParFile("Café"));
  WriteBytes(dir / "café.dat", "old");
  const RunResult run =
      RunModel(dir.path(), {"CAFÉ.PAR", "CAFÉ.DAT", "CAFÉ.TXT"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ListFolder(dir.path()),
            (std::vector<std::string>{"CAFÉ.TXT", "café.dat", "café.par"}));
  EXPECT_EQ(ReadBytes(dir / "café.dat").substr(0, 7), "Café\r\n");
}

}  // namespace
