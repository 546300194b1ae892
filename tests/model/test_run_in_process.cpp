// Whole runs in process, through the library's run sequence: a run that
// ends early returns its status to the caller instead of ending the
// process, with every file it opened closed, so that the next run in the
// same process starts clean.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "messages.h"
#include "support.h"

namespace fs = std::filesystem;

namespace {

// The descriptors this process has open.
int OpenDescriptors() {
  int count = 0;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++count;
  }
  return count;
}

const char* const kBanner = MSG_BANNER;

struct EarlyEndCase {
  const char* name;
  const char* wells;              // the wells file's text, or null for none
  std::vector<std::string> args;  // names in the folder
  std::string message;            // what follows the banner
};

void PrintTo(const EarlyEndCase& c, std::ostream* os) { *os << c.name; }

class EarlyEndTest : public testing::TestWithParam<EarlyEndCase> {};

// Status 1 and the one message, no file touched, nothing left open; a
// complete run follows in the same process.
TEST_P(EarlyEndTest, ReturnsStatusOneWithEverythingClosed) {
  const EarlyEndCase& c = GetParam();
  TempDir dir;
  WriteBytes(dir / "RUN.PAR", ParFile("In process"));
  WriteBytes(dir / "RUN.DAT", "old data");
  if (c.wells) WriteBytes(dir / "RUN.WELLS.CSV", c.wells);
  std::vector<std::string> args;
  for (const std::string& name : c.args) args.push_back(dir / name);
  std::string message = c.message;
  const std::string marker = "DIR/";
  for (std::size_t at; (at = message.find(marker)) != std::string::npos;)
    message.replace(at, marker.size(), dir.path() + "/");
  const std::vector<std::string> before = ListFolder(dir.path());
  const int descriptors = OpenDescriptors();

  const RunResult run = RunInProcess(args);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, kBanner + message);
  EXPECT_EQ(OpenDescriptors(), descriptors);
  EXPECT_EQ(ListFolder(dir.path()), before);
  EXPECT_EQ(ReadBytes(dir / "RUN.DAT"), "old data");

  const RunResult next =
      RunInProcess({dir / "RUN.PAR", dir / "RUN.DAT", dir / "RUN.TXT"});
  EXPECT_EQ(next.status, 0) << next.output;
  EXPECT_EQ(ReadBytes(dir / "RUN.DAT").substr(0, 12), "In process\r\n");
  EXPECT_EQ(OpenDescriptors(), descriptors);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, EarlyEndTest,
    testing::Values(
        EarlyEndCase{"MissingParameterFile",
                     nullptr,
                     {"ABSENT.PAR", "RUN.DAT", "RUN.TXT"},
                     Message(MSG_CANNOT_READ_INPUT, "DIR/ABSENT.PAR")},
        EarlyEndCase{"OutputIsTheInput",
                     nullptr,
                     {"RUN.PAR", "RUN.DAT", "RUN.PAR"},
                     Message(MSG_OUTPUT_CLASH, "DIR/RUN.PAR", MSG_ROLE_TEXT,
                             MSG_ROLE_INPUT, "DIR/RUN.PAR")},
        EarlyEndCase{"OutputInAMissingFolder",
                     nullptr,
                     {"RUN.PAR", "RUN.DAT", "nofolder/RUN.TXT"},
                     Message(MSG_CANNOT_OPEN_OUTPUT, "DIR/nofolder/RUN.TXT")},
        EarlyEndCase{
            "FaultyWellsFile",
            "x,y\n1,abc\n",
            {"RUN.PAR", "RUN.DAT", "RUN.TXT", "RUN.WELLS.CSV"},
            Message(MSG_READING_WELLS, "DIR/RUN.WELLS.CSV") +
                Message(MSG_WELLS_FAULT, "DIR/RUN.WELLS.CSV", 2,
                        Message(MSG_WELLS_COLUMN_NAMED, "y").c_str(),
                        Message(MSG_WELLS_NOT_A_NUMBER, "abc").c_str())}),
    [](const testing::TestParamInfo<EarlyEndCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
