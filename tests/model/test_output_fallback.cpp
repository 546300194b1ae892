// The outputs where the file system does what a local disk never does, in
// process, through the output calls' seam: a folder that takes no unnamed
// temporary file (network and removable file systems), where the results
// go through named temporary files; a rename that fails; a close that
// fails. Each run reports what failed and leaves no temporary file behind.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "messages.h"
#include "output_files.h"
#include "support.h"

namespace {

// What the replaced calls saw and are to do.
std::vector<std::string> renamedFrom;  // the sources of the renames
std::string failRenameTo;              // a rename onto a path ending so fails

int NoUnnamedFiles(const char*, unsigned) {
  errno = EOPNOTSUPP;
  return -1;
}

// A file system without exchanges (network and removable ones).
int NoExchange(const char*, const char*) {
  errno = EINVAL;
  return -1;
}

std::vector<std::string> exchangedFrom;  // the first names of the exchanges

int RecordingExchange(const char* szFrom, const char* szTo) {
  exchangedFrom.push_back(szFrom);
  return renameat2(AT_FDCWD, szFrom, AT_FDCWD, szTo, RENAME_EXCHANGE);
}

int RecordingRename(const char* szFrom, const char* szTo) {
  renamedFrom.push_back(szFrom);
  if (!failRenameTo.empty() && std::string(szTo).ends_with(failRenameTo)) {
    errno = EIO;
    return -1;
  }
  return rename(szFrom, szTo);
}

// Closes the stream, and fails when it was open on /dev/null.
int FailingCloseOfDevNull(FILE* file) {
  char szLink[64], szTarget[64] = "";
  std::snprintf(szLink, sizeof szLink, "/proc/self/fd/%d", fileno(file));
  const ssize_t length = readlink(szLink, szTarget, sizeof szTarget - 1);
  const bool bNull = length == 9 && std::memcmp(szTarget, "/dev/null", 9) == 0;
  const int result = std::fclose(file);
  if (!bNull) return result;
  errno = EIO;
  return EOF;
}

const std::vector<std::string> kNames = {"RUN.PAR", "RUN.DAT", "RUN.TXT",
                                         "RUN.WELLS.CSV", "RUN.RECEPTORS.CSV"};
const char kWells[] = "well,x,y,observed\nA,0,0,1\nB,200,10,<0.01\n";

// The outputs of a run in dir with the system's own calls.
struct Outputs {
  std::string dat, txt, receptors;
};

Outputs Read(const TempDir& dir) {
  return {ReadBytes(dir / "RUN.DAT"), ReadBytes(dir / "RUN.TXT"),
          ReadBytes(dir / "RUN.RECEPTORS.CSV")};
}

std::vector<std::string> Args(const TempDir& dir) {
  std::vector<std::string> args;
  for (const std::string& name : kNames) args.push_back(dir / name);
  return args;
}

// The entries of the folder that are temporary files of ours.
std::vector<std::string> Temporaries(const TempDir& dir) {
  std::vector<std::string> found;
  for (const std::string& name : ListFolder(dir.path()))
    if (name.starts_with(".kestrune-") || name.ends_with(".kestrune"))
      found.push_back(name);
  return found;
}

class OutputCallsTest : public testing::Test {
 protected:
  void SetUp() override {
    renamedFrom.clear();
    exchangedFrom.clear();
    failRenameTo.clear();
    WriteBytes(reference / "RUN.PAR", ParFile("Seam"));
    WriteBytes(reference / "RUN.WELLS.CSV", kWells);
    ASSERT_EQ(RunInProcess(Args(reference)).status, 0);
    expected = Read(reference);
    WriteBytes(dir / "RUN.PAR", ParFile("Seam"));
    WriteBytes(dir / "RUN.WELLS.CSV", kWells);
  }
  void TearDown() override { outputCalls = saved; }

  // The report names the wells file by its path, which differs by folder.
  std::string ExpectedReport() const {
    std::string txt = expected.txt;
    for (std::size_t at;
         (at = txt.find(reference.path())) != std::string::npos;)
      txt.replace(at, reference.path().size(), dir.path());
    return txt;
  }

  const OutputCalls saved = outputCalls;
  TempDir reference;
  TempDir dir;
  Outputs expected;
};

// Old outputs are emptied, and the results put in place, through named
// temporary files beside them: the same bytes as through unnamed ones, and
// none of those files left.
TEST_F(OutputCallsTest, WithoutUnnamedFilesTheSameOutputs) {
  for (const char* name : {"RUN.DAT", "RUN.TXT", "RUN.RECEPTORS.CSV"})
    WriteBytes(dir / name, "old");
  outputCalls.openUnnamed = NoUnnamedFiles;
  outputCalls.exchange = NoExchange;
  outputCalls.rename = RecordingRename;
  const RunResult run = RunInProcess(Args(dir));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ReadBytes(dir / "RUN.DAT"), expected.dat);
  EXPECT_EQ(ReadBytes(dir / "RUN.TXT"), ExpectedReport());
  EXPECT_EQ(ReadBytes(dir / "RUN.RECEPTORS.CSV"), expected.receptors);
  // Three emptied, three put in place, each from .kestrune-PID-XXXXXX.
  EXPECT_EQ(renamedFrom.size(), 6u);
  const std::regex named(dir.path() + "/\\.kestrune-" +
                         std::to_string(getpid()) + "-[A-Za-z0-9]{6}");
  for (const std::string& from : renamedFrom)
    EXPECT_TRUE(std::regex_match(from, named)) << from;
  EXPECT_EQ(Temporaries(dir), std::vector<std::string>{});
}

// Old outputs are emptied, and the results put in place, by exchanges with
// the unnamed temporary files linked in as .NAME.kestrune beside them: no
// rename, and nothing left.
TEST_F(OutputCallsTest, UnnamedFilesExchangedIntoPlace) {
  for (const char* name : {"RUN.DAT", "RUN.TXT", "RUN.RECEPTORS.CSV"})
    WriteBytes(dir / name, "old");
  outputCalls.exchange = RecordingExchange;
  outputCalls.rename = RecordingRename;
  const RunResult run = RunInProcess(Args(dir));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ReadBytes(dir / "RUN.DAT"), expected.dat);
  EXPECT_EQ(ReadBytes(dir / "RUN.TXT"), ExpectedReport());
  EXPECT_EQ(ReadBytes(dir / "RUN.RECEPTORS.CSV"), expected.receptors);
  std::vector<std::string> names;
  for (const char* name : {"RUN.DAT", "RUN.TXT", "RUN.RECEPTORS.CSV"})
    for (int i = 0; i < 2; ++i)
      names.push_back(dir.path() + "/." + name + ".kestrune");
  std::sort(names.begin(), names.end());
  std::sort(exchangedFrom.begin(), exchangedFrom.end());
  EXPECT_EQ(exchangedFrom, names);
  EXPECT_EQ(renamedFrom, std::vector<std::string>{});
  EXPECT_EQ(Temporaries(dir), std::vector<std::string>{});
}

// Where the file system has no exchange, the same files are renamed into
// place instead, with the same outputs.
TEST_F(OutputCallsTest, WithoutExchangesRenamedIntoPlace) {
  for (const char* name : {"RUN.DAT", "RUN.TXT", "RUN.RECEPTORS.CSV"})
    WriteBytes(dir / name, "old");
  outputCalls.exchange = NoExchange;
  outputCalls.rename = RecordingRename;
  const RunResult run = RunInProcess(Args(dir));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ReadBytes(dir / "RUN.DAT"), expected.dat);
  EXPECT_EQ(ReadBytes(dir / "RUN.TXT"), ExpectedReport());
  EXPECT_EQ(ReadBytes(dir / "RUN.RECEPTORS.CSV"), expected.receptors);
  EXPECT_EQ(renamedFrom.size(), 6u);
  for (const std::string& from : renamedFrom)
    EXPECT_TRUE(from.ends_with(".kestrune")) << from;
  EXPECT_EQ(Temporaries(dir), std::vector<std::string>{});
}

// Named temporary files of runs killed on the way are removed by the next
// run in the folder, those of a process still running are not, nor a file
// of the user's that only looks alike.
TEST_F(OutputCallsTest, WithoutUnnamedFilesLeftoversOfEndedRunsRemoved) {
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  ASSERT_GT(ended, 0);
  ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
  const std::string dead = ".kestrune-" + std::to_string(ended);
  const std::string alive = ".kestrune-" + std::to_string(getppid());
  for (const std::string& name :
       {dead + "-Ab3xYz", dead + "-0", alive + "-Qr7sTu", alive + "-1",
        std::string(".kestrune-notes")})
    WriteBytes(dir / name, "left");
  outputCalls.openUnnamed = NoUnnamedFiles;
  const RunResult run = RunInProcess(Args(dir));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Temporaries(dir),
            (std::vector<std::string>{alive + "-1", alive + "-Qr7sTu",
                                      ".kestrune-notes"}));
}

class RenameFailureTest : public OutputCallsTest,
                          public testing::WithParamInterface<bool> {};

// The data file's results cannot be renamed into place: the failure is
// named, the status is 1, the data file stays empty, every other output is
// empty or complete, and no temporary file is left, named or linked.
TEST_P(RenameFailureTest, ReportedWithNothingLeft) {
  if (!GetParam()) outputCalls.openUnnamed = NoUnnamedFiles;
  outputCalls.exchange = NoExchange;
  outputCalls.rename = RecordingRename;
  failRenameTo = "/RUN.DAT";
  const RunResult run = RunInProcess(Args(dir));
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.output.ends_with(
      Message(MSG_CANNOT_WRITE, MSG_ROLE_DATA, (dir / "RUN.DAT").c_str())))
      << run.output;
  EXPECT_EQ(run.output.find(MSG_EXITING), std::string::npos);
  EXPECT_EQ(ReadBytes(dir / "RUN.DAT"), "");
  const std::string txt = ReadBytes(dir / "RUN.TXT");
  EXPECT_TRUE(txt.empty() || txt == ExpectedReport());
  const std::string receptors = ReadBytes(dir / "RUN.RECEPTORS.CSV");
  EXPECT_TRUE(receptors.empty() || receptors == expected.receptors);
  EXPECT_EQ(Temporaries(dir), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Temporaries, RenameFailureTest,
                         testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "Unnamed" : "Named";
                         });

// An old output that cannot be emptied by a rename is emptied and written
// in place instead, and the run ends as any other.
TEST_F(OutputCallsTest, OutputThatCannotBeReplacedIsWrittenInPlace) {
  WriteBytes(dir / "RUN.DAT", "old results");
  outputCalls.openUnnamed = NoUnnamedFiles;
  outputCalls.exchange = NoExchange;
  outputCalls.rename = RecordingRename;
  failRenameTo = "/RUN.DAT";
  const RunResult run = RunInProcess(Args(dir));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ReadBytes(dir / "RUN.DAT"), expected.dat);
  EXPECT_EQ(ReadBytes(dir / "RUN.TXT"), ExpectedReport());
  EXPECT_EQ(Temporaries(dir), std::vector<std::string>{});
}

struct CloseCase {
  const char* name;
  const char* szSchmidt;  // 0.1 is refused
  bool bComputed;         // the run gets as far as writing
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class CloseFailureTest : public OutputCallsTest,
                         public testing::WithParamInterface<CloseCase> {};

// The report is written in place to a device whose close fails: after the
// results were written to it, and in a refused run, where it was only
// emptied. The failure is named and the status is 1; the data file is left
// empty.
TEST_P(CloseFailureTest, ReportedAsAWriteFailure) {
  const CloseCase& c = GetParam();
  WriteBytes(dir / "RUN.PAR", ParFile("Close", {{"Sch", c.szSchmidt}}));
  outputCalls.fclose = FailingCloseOfDevNull;
  const RunResult run = RunInProcess(
      {dir / "RUN.PAR", dir / "RUN.DAT", "/dev/null", dir / "RUN.WELLS.CSV"});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.output.ends_with(
      Message(MSG_CANNOT_WRITE, MSG_ROLE_TEXT, "/dev/null")))
      << run.output;
  EXPECT_EQ(run.output.find(Message(MSG_WRITING_TEXT, "/dev/null")) !=
                std::string::npos,
            c.bComputed);
  EXPECT_EQ(ReadBytes(dir / "RUN.DAT"), "");
  EXPECT_EQ(Temporaries(dir), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Runs, CloseFailureTest,
    testing::Values(CloseCase{"AfterTheResults", "1", true},
                    CloseCase{"InARefusedRun", "0.1", false}),
    [](const testing::TestParamInfo<CloseCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
