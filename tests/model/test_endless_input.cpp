// Parameter files that never end: the model reads a bounded first line and
// 25 numbers at most, so it ends on any input, and refuses what it read.
// Each run has a generous limit only so that a hang fails the test instead
// of blocking the suite.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "messages.h"
#include "support.h"

namespace {

const char* const kSchmidt = MSG_SCHMIDT_RANGE;
const char* const kExiting = MSG_EXITING;
constexpr int kHangLimitSeconds = 60;

struct EndlessCase {
  const char* name;
  std::string start;   // written first
  std::string filler;  // then written again and again
};

void PrintTo(const EndlessCase& c, std::ostream* os) { *os << c.name; }

class EndlessInputTest : public testing::TestWithParam<EndlessCase> {};

// A writer process feeds the FIFO RUN.PAR until the model stops reading.
TEST_P(EndlessInputTest, ReadingEndsAndTheRunIsRefused) {
  const EndlessCase& c = GetParam();
  TempDir dir;
  const std::string fifo = dir / "RUN.PAR";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const FifoWriter writer(fifo, c.start, c.filler);
  ASSERT_GT(writer.pid, 0);

  const RunResult run =
      FinishModel(StartModel(dir.path(), {"RUN.PAR", "RUN.DAT", "RUN.TXT"}),
                  kHangLimitSeconds);

  ASSERT_EQ(run.status, 2) << "the model did not end: " << run.output;
  EXPECT_NE(run.output.find(kSchmidt), std::string::npos) << run.output;
  EXPECT_TRUE(run.output.ends_with(kExiting));
  EXPECT_EQ(ReadBytes(dir / "RUN.DAT"), "");
  EXPECT_EQ(ReadBytes(dir / "RUN.TXT"), "");
}

INSTANTIATE_TEST_SUITE_P(
    Fifo, EndlessInputTest,
    testing::Values(
        EndlessCase{"EndlessFirstLine", "", "Title "},
        EndlessCase{"EndlessBlanksAfterTheTitle", "Title\r\n", " \t\r\n"},
        EndlessCase{"EndlessDigitsAfterTheTitle", "Title\r\n", "1234567890"},
        EndlessCase{"EndlessNumbersAfterTheFirst", "Title\r\n1\r\n2\r\n", "1"},
        EndlessCase{"EndlessZeroBytes", "", std::string(1, '\0')}),
    [](const testing::TestParamInfo<EndlessCase>& info) {
      return std::string(info.param.name);
    });

TEST(EndlessInput, ZeroDeviceAsTheParameterFile) {
  TempDir dir;
  const RunResult run =
      FinishModel(StartModel(dir.path(), {"/dev/zero", "RUN.DAT", "RUN.TXT"}),
                  kHangLimitSeconds);
  ASSERT_EQ(run.status, 2) << "the model did not end: " << run.output;
  EXPECT_NE(run.output.find(kSchmidt), std::string::npos) << run.output;
  EXPECT_EQ(ReadBytes(dir / "RUN.DAT"), "");
  EXPECT_EQ(ReadBytes(dir / "RUN.TXT"), "");
}

// A file of ten million blanks, or of one ten-million-digit number, after the
// title: reading stops long before the end and leaves the parameters at 0.0.
TEST(EndlessInput, HugeFilesAreNotReadToTheEnd) {
  for (const char filler : {' ', '7'}) {
    TempDir dir;
    WriteBytes(dir / "RUN.PAR",
               "Title\r\n" + std::string(10000000, filler) + "\r\n");
    const RunResult run =
        FinishModel(StartModel(dir.path(), {"RUN.PAR", "RUN.DAT", "RUN.TXT"}),
                    kHangLimitSeconds);
    ASSERT_EQ(run.status, 2) << filler;
    EXPECT_NE(run.output.find(kSchmidt), std::string::npos) << filler;
    EXPECT_EQ(ReadBytes(dir / "RUN.DAT"), "") << filler;
  }
}

}  // namespace
