// What a run does to the files around it, on the real program: outputs that
// are the input or each other are refused before anything is touched, a
// write that fails is reported, and a reader of the outputs sees an empty
// file or a complete one, never part of one.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "messages.h"
#include "support.h"

namespace fs = std::filesystem;

namespace {

const char* const kBanner = MSG_BANNER;
const char* const kExiting = MSG_EXITING;

// Every entry of a folder with its bytes, or the target of a link.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    entries[name] = entry.is_symlink()
                        ? "link to " + fs::read_symlink(entry).string()
                        : ReadBytes(entry.path().string());
  }
  return entries;
}

// A full grid, whose data file has 17328 bytes and the title.
std::string FullGridPar() {
  return ParFile("Readers", {{"Xres", "100"}, {"Yres", "100"}});
}

struct ClashCase {
  const char* name;
  std::vector<std::string> args;
  std::string message;
};

void PrintTo(const ClashCase& c, std::ostream* os) { *os << c.name; }

class ClashTest : public testing::TestWithParam<ClashCase> {};

// In the folder: the input run.par, a symbolic link and a hard link to it,
// and an old data file with a link to it.
TEST_P(ClashTest, RefusedWithEveryFileUntouched) {
  const ClashCase& c = GetParam();
  TempDir dir;
  WriteBytes(dir / "run.par", ParFile("Input"));
  fs::create_symlink("run.par", dir / "in.lnk");
  fs::create_hard_link(dir / "run.par", dir / "copy.par");
  WriteBytes(dir / "old.dat", "old results\r\n");
  fs::create_symlink("old.dat", dir / "dat.lnk");
  const auto before = Snapshot(dir.path());

  const RunResult run = RunModel(dir.path(), c.args);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, kBanner + c.message);
  EXPECT_EQ(Snapshot(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, ClashTest,
    testing::Values(
        ClashCase{"DataNamedAsTheInput",
                  {"RUN.PAR", "RUN.PAR", "RUN.TXT"},
                  Message(MSG_OUTPUT_CLASH, "RUN.PAR", MSG_ROLE_DATA,
                          MSG_ROLE_INPUT, "RUN.PAR")},
        ClashCase{"DataInOtherCase",
                  {"RUN.PAR", "run.par", "RUN.TXT"},
                  Message(MSG_OUTPUT_CLASH, "run.par", MSG_ROLE_DATA,
                          MSG_ROLE_INPUT, "RUN.PAR")},
        ClashCase{"DataWithDotSlash",
                  {"RUN.PAR", "./RUN.PAR", "RUN.TXT"},
                  Message(MSG_OUTPUT_CLASH, "./RUN.PAR", MSG_ROLE_DATA,
                          MSG_ROLE_INPUT, "RUN.PAR")},
        ClashCase{"DataAsLinkToInput",
                  {"RUN.PAR", "IN.LNK", "RUN.TXT"},
                  Message(MSG_OUTPUT_CLASH, "IN.LNK", MSG_ROLE_DATA,
                          MSG_ROLE_INPUT, "RUN.PAR")},
        ClashCase{"TextAsLinkToInput",
                  {"run.par", "RUN.DAT", "in.lnk"},
                  Message(MSG_OUTPUT_CLASH, "in.lnk", MSG_ROLE_TEXT,
                          MSG_ROLE_INPUT, "run.par")},
        ClashCase{"TextNamedAsTheInput",
                  {"./run.par", "RUN.DAT", "RUN.PAR"},
                  Message(MSG_OUTPUT_CLASH, "RUN.PAR", MSG_ROLE_TEXT,
                          MSG_ROLE_INPUT, "./run.par")},
        ClashCase{"TextAsHardLinkToInput",
                  {"run.par", "RUN.DAT", "COPY.PAR"},
                  Message(MSG_OUTPUT_CLASH, "COPY.PAR", MSG_ROLE_TEXT,
                          MSG_ROLE_INPUT, "run.par")},
        ClashCase{"NewDataAndTextSameName",
                  {"run.par", "NEW.DAT", "NEW.DAT"},
                  Message(MSG_OUTPUT_CLASH, "NEW.DAT", MSG_ROLE_TEXT,
                          MSG_ROLE_DATA, "NEW.DAT")},
        ClashCase{"NewDataAndTextInOtherCase",
                  {"run.par", "NEW.DAT", "./new.dat"},
                  Message(MSG_OUTPUT_CLASH, "./new.dat", MSG_ROLE_TEXT,
                          MSG_ROLE_DATA, "NEW.DAT")},
        ClashCase{"OldDataAndTextInOtherCase",
                  {"run.par", "old.dat", "OLD.DAT"},
                  Message(MSG_OUTPUT_CLASH, "OLD.DAT", MSG_ROLE_TEXT,
                          MSG_ROLE_DATA, "old.dat")},
        ClashCase{"TextAsLinkToData",
                  {"run.par", "old.dat", "dat.lnk"},
                  Message(MSG_OUTPUT_CLASH, "dat.lnk", MSG_ROLE_TEXT,
                          MSG_ROLE_DATA, "old.dat")}),
    [](const testing::TestParamInfo<ClashCase>& info) {
      return std::string(info.param.name);
    });

// Outputs that are distinct files, although their names look alike, run.
TEST(Clash, DistinctOutputsRun) {
  TempDir dir;
  WriteBytes(dir / "run.par", ParFile("Input"));
  const RunResult run =
      RunModel(dir.path(), {"RUN.PAR", "RUN.PAR.DAT", "RUN.PA"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ReadBytes(dir / "run.par"), ParFile("Input"));
  EXPECT_EQ(ReadBytes(dir / "RUN.PAR.DAT").substr(0, 7), "Input\r\n");
}

// ---- Outputs that cannot be created -----------------------------------------

// Every entry under a folder, with its permission bits and its bytes, the
// target of a link, or "folder".
std::map<std::string, std::string> DeepSnapshot(const std::string& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    const auto perms =
        static_cast<unsigned>(fs::symlink_status(entry.path()).permissions());
    std::string what;
    if (entry.is_symlink())
      what = "link to " + fs::read_symlink(entry).string();
    else if (entry.is_directory())
      what = "folder";
    else
      what = ReadBytes(entry.path().string());
    entries[name] = std::to_string(perms) + " " + what;
  }
  return entries;
}

struct UnwritableCase {
  const char* name;
  const char* output;  // the name given for the output
};

void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }

// The case and the place of the output among the arguments.
using UnwritableParam = std::tuple<UnwritableCase, int>;

class UnwritableTest : public testing::TestWithParam<UnwritableParam> {};

// One output that cannot be created or emptied, given in turn as the data
// file, the report and the receptors file: the run ends with its open failure
// and status 1 before any output is created or emptied, so the other
// outputs keep their old results byte for byte. The model runs as an
// ordinary user, for whom write protection holds.
TEST_P(UnwritableTest, OtherOutputsKeepTheirBytes) {
  const auto& [c, slot] = GetParam();
  TempDir dir;
  ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
  WriteBytes(dir / "RUN.PAR", ParFile("Unwritable"));
  WriteBytes(dir / "W.CSV", "x,y\n10,0\n");
  const std::map<std::string, std::string> outputs = {
      {"RUN.DAT", "old data\r\n"},
      {"RUN.TXT", "old report\r\n"},
      {"RUN.RECEPTORS.CSV", "old results\r\n"}};
  for (const auto& [name, bytes] : outputs) {
    WriteBytes(dir / name, bytes);
    ASSERT_EQ(chmod((dir / name).c_str(), 0666), 0);
  }
  WriteBytes(dir / "LOCKED.OUT", "locked\r\n");
  ASSERT_EQ(chmod((dir / "LOCKED.OUT").c_str(), 0444), 0);
  fs::create_directory(dir / "sub");
  fs::create_directory(dir / "ro");
  ASSERT_EQ(chmod((dir / "ro").c_str(), 0555), 0);
  fs::create_symlink("nofolder/new.out", dir / "dangling.lnk");
  const auto before = DeepSnapshot(dir.path());

  std::vector<std::string> args = {"RUN.PAR", "RUN.DAT", "RUN.TXT", "W.CSV",
                                   "RUN.RECEPTORS.CSV"};
  args[slot] = c.output;
  ModelOptions options;
  options.bOrdinaryUser = true;
  const RunResult run = FinishModel(StartModel(dir.path(), args, options), 30);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, kBanner + Message(MSG_CANNOT_OPEN_OUTPUT, c.output));
  EXPECT_EQ(DeepSnapshot(dir.path()), before);
}

std::string UnwritableName(
    const testing::TestParamInfo<UnwritableParam>& info) {
  static const char* const kSlots[] = {"", "AsData", "AsText", "",
                                       "AsReceptors"};
  return std::string(std::get<0>(info.param).name) +
         kSlots[std::get<1>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, UnwritableTest,
    testing::Combine(
        testing::Values(UnwritableCase{"MissingFolder", "nofolder/r.csv"},
                        UnwritableCase{"WriteProtectedFile", "LOCKED.OUT"},
                        UnwritableCase{"Folder", "sub"},
                        UnwritableCase{"FolderTakesNoNewFile", "ro/new.out"},
                        UnwritableCase{"DanglingLinkIntoMissingFolder",
                                       "dangling.lnk"},
                        UnwritableCase{"FileAsFolder", "RUN.PAR/new.out"}),
        testing::Values(1, 2, 4)),
    UnwritableName);

// An output made write-protected after the check of the outputs and before
// it is emptied (here while the model waits for its wells file, a FIFO) is
// refused all the same: the run ends with its open failure and leaves it
// as it was. The model runs as an ordinary user, for whom the protection
// holds.
TEST(Unwritable, ProtectedBetweenTheCheckAndTheEmptying) {
  TempDir dir;
  ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
  WriteBytes(dir / "RUN.PAR", ParFile("Late protection"));
  WriteBytes(dir / "RUN.DAT", "old data\r\n");
  ASSERT_EQ(chmod((dir / "RUN.DAT").c_str(), 0666), 0);
  const std::string fifo = dir / "W.CSV";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
  ModelOptions options;
  options.bOrdinaryUser = true;
  const ModelProcess process = StartModel(
      dir.path(), {"RUN.PAR", "RUN.DAT", "RUN.TXT", "W.CSV"}, options);
  // The open succeeds once the model opens the wells file: after the check.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(30);
  int fd = -1;
  while ((fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK)) < 0 &&
         errno == ENXIO && ModelRunning(process) &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (fd < 0) {
    const RunResult early = FinishModel(process, 1);
    FAIL() << "the model never opened its wells file: " << early.output;
  }
  ASSERT_EQ(chmod((dir / "RUN.DAT").c_str(), 0444), 0);
  const std::string wells = "x,y\n1,0\n";
  EXPECT_EQ(write(fd, wells.data(), wells.size()),
            static_cast<ssize_t>(wells.size()));
  close(fd);
  const RunResult run = FinishModel(process, 30);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.output.ends_with(Message(MSG_CANNOT_OPEN_OUTPUT, "RUN.DAT")))
      << run.output;
  EXPECT_EQ(ReadBytes(dir / "RUN.DAT"), "old data\r\n");
  EXPECT_EQ(ListFolder(dir.path()),
            (std::vector<std::string>{"RUN.DAT", "RUN.PAR", "W.CSV"}));
}

// A dangling link whose target's folder takes a new file is an output like
// any other: the target is created.
TEST(Unwritable, DanglingLinkIntoAFolderIsCreated) {
  TempDir dir;
  WriteBytes(dir / "RUN.PAR", ParFile("Through a link"));
  fs::create_directory(dir / "results");
  fs::create_symlink("results/run.dat", dir / "RUN.DAT");
  const RunResult run = RunModel(dir.path(), {"RUN.PAR", "RUN.DAT", "RUN.TXT"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(fs::is_symlink(dir / "RUN.DAT"));
  EXPECT_EQ(ReadBytes(dir / "results/run.dat").substr(0, 16),
            "Through a link\r\n");
}

// kSmall: 1024 bytes, room for the console messages (the limit holds for
// standard output too) but not for a full-grid data file of 17328 bytes and
// more; kDataFits: the size of the complete data file, the report being
// larger.
enum class Limit { kNone, kSmall, kDataFits };

struct WriteFailureCase {
  const char* name;
  std::vector<std::string> args;
  Limit limit;
  std::string message;
};

void PrintTo(const WriteFailureCase& c, std::ostream* os) { *os << c.name; }

class WriteFailureTest : public testing::TestWithParam<WriteFailureCase> {};

// A full device, or a file size limit standing for a full disk: the failure
// is named, the status is 1, and both outputs in the folder are left empty
// (they held old results) with no temporary file beside them.
TEST_P(WriteFailureTest, ReportedWithOutputsLeftEmpty) {
  const WriteFailureCase& c = GetParam();
  const std::string par =
      c.limit == Limit::kSmall ? FullGridPar() : ParFile("Full");
  long limit = -1;
  if (c.limit == Limit::kSmall) limit = 1024;
  if (c.limit == Limit::kDataFits) {
    TempDir solo;
    WriteBytes(solo / "RUN.PAR", par);
    ASSERT_EQ(RunModel(solo.path(), {"RUN.PAR", "RUN.DAT", "RUN.TXT"}).status,
              0);
    limit = static_cast<long>(ReadBytes(solo / "RUN.DAT").size());
    ASSERT_GT(ReadBytes(solo / "RUN.TXT").size(),
              static_cast<std::size_t>(limit));
  }
  TempDir dir;
  WriteBytes(dir / "RUN.PAR", par);
  WriteBytes(dir / "RUN.DAT", "old results");
  WriteBytes(dir / "RUN.TXT", "old report");
  ModelOptions options;
  options.fileSizeLimit = limit;
  const RunResult run = FinishModel(StartModel(dir.path(), c.args, options));

  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.output.ends_with(c.message)) << run.output;
  EXPECT_EQ(run.output.find(kExiting), std::string::npos);
  EXPECT_EQ(ListFolder(dir.path()),
            (std::vector<std::string>{"RUN.DAT", "RUN.PAR", "RUN.TXT"}));
  EXPECT_EQ(ReadBytes(dir / "RUN.PAR"), par);
  for (const std::string& arg : c.args) {
    if (arg != "RUN.PAR" && !arg.starts_with("/dev/")) {
      EXPECT_EQ(ReadBytes(dir / arg), "") << arg;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Writes, WriteFailureTest,
    testing::Values(
        WriteFailureCase{"FullDeviceAsData",
                         {"RUN.PAR", "/dev/full", "RUN.TXT"},
                         Limit::kNone,
                         Message(MSG_CANNOT_WRITE, MSG_ROLE_DATA, "/dev/full")},
        WriteFailureCase{"FullDeviceAsText",
                         {"RUN.PAR", "RUN.DAT", "/dev/full"},
                         Limit::kNone,
                         Message(MSG_CANNOT_WRITE, MSG_ROLE_TEXT, "/dev/full")},
        WriteFailureCase{"NoRoomForData",
                         {"RUN.PAR", "RUN.DAT", "RUN.TXT"},
                         Limit::kSmall,
                         Message(MSG_CANNOT_WRITE, MSG_ROLE_DATA, "RUN.DAT")},
        WriteFailureCase{"NoRoomForText",
                         {"RUN.PAR", "RUN.DAT", "RUN.TXT"},
                         Limit::kDataFits,
                         Message(MSG_CANNOT_WRITE, MSG_ROLE_TEXT, "RUN.TXT")}),
    [](const testing::TestParamInfo<WriteFailureCase>& info) {
      return std::string(info.param.name);
    });

// A device that takes every byte is written to directly and the run ends
// normally.
TEST(WriteFailure, NullDeviceAsTextIsNoFailure) {
  TempDir dir;
  WriteBytes(dir / "RUN.PAR", ParFile("Null"));
  const RunResult run =
      RunModel(dir.path(), {"RUN.PAR", "RUN.DAT", "/dev/null"});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(run.output.ends_with(kExiting));
  EXPECT_EQ(ReadBytes(dir / "RUN.DAT").substr(0, 6), "Null\r\n");
}

// Many runs at once on the same names while a reader reads the outputs over
// and over: each read finds an empty file or the complete results of a run
// made alone, and no temporary file is left in the folder.
TEST(Readers, SeeEmptyOrCompleteFilesDuringRuns) {
  TempDir solo;
  WriteBytes(solo / "RUN.PAR", FullGridPar());
  ASSERT_EQ(RunModel(solo.path(), {"RUN.PAR", "RUN.DAT", "RUN.TXT"}).status, 0);
  const std::string dat = ReadBytes(solo / "RUN.DAT");
  const std::string txt = ReadBytes(solo / "RUN.TXT");
  ASSERT_GT(dat.size(), 17328u);

  TempDir dir;
  WriteBytes(dir / "RUN.PAR", FullGridPar());
  int reads = 0, torn = 0, complete = 0;
  for (int round = 0; round < 3; ++round) {
    std::vector<ModelProcess> runs;
    for (int i = 0; i < 20; ++i)
      runs.push_back(StartModel(dir.path(), {"RUN.PAR", "RUN.DAT", "RUN.TXT"}));
    auto anyRunning = [&] {
      for (const ModelProcess& p : runs)
        if (ModelRunning(p)) return true;
      return false;
    };
    do {
      const std::string readDat = ReadBytes(dir / "RUN.DAT");
      const std::string readTxt = ReadBytes(dir / "RUN.TXT");
      ++reads;
      if (!readDat.empty() && readDat != dat) ++torn;
      if (!readTxt.empty() && readTxt != txt) ++torn;
      if (readDat == dat) ++complete;
    } while (anyRunning());
    for (const ModelProcess& p : runs) EXPECT_EQ(FinishModel(p).status, 0);
    EXPECT_EQ(ReadBytes(dir / "RUN.DAT"), dat);
    EXPECT_EQ(ReadBytes(dir / "RUN.TXT"), txt);
  }
  EXPECT_EQ(torn, 0) << "in " << reads << " reads";
  EXPECT_EQ(ListFolder(dir.path()),
            (std::vector<std::string>{"RUN.DAT", "RUN.PAR", "RUN.TXT"}));
}

// The outputs are emptied before the parameters are read: with the input a
// FIFO, both are empty while the model waits for its parameters.
TEST(Readers, OutputsAreEmptiedBeforeTheParametersAreRead) {
  TempDir dir;
  ASSERT_EQ(mkfifo((dir / "RUN.PAR").c_str(), 0600), 0);
  WriteBytes(dir / "RUN.DAT", "old results");
  WriteBytes(dir / "RUN.TXT", "old report");
  const ModelProcess process =
      StartModel(dir.path(), {"RUN.PAR", "RUN.DAT", "RUN.TXT"});
  const int fd = open((dir / "RUN.PAR").c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (
      (ReadBytes(dir / "RUN.DAT") != "" || ReadBytes(dir / "RUN.TXT") != "") &&
      std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(ReadBytes(dir / "RUN.DAT"), "");
  EXPECT_EQ(ReadBytes(dir / "RUN.TXT"), "");
  const std::string par = ParFile("Through a FIFO");
  EXPECT_EQ(write(fd, par.data(), par.size()),
            static_cast<ssize_t>(par.size()));
  close(fd);
  const RunResult run = FinishModel(process, 30);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ReadBytes(dir / "RUN.DAT").substr(0, 16), "Through a FIFO\r\n");
}

// An output that is a symbolic link keeps the link; the file it points to
// gets the results. An existing output keeps its permissions.
TEST(Replacing, KeepsLinksAndPermissions) {
  TempDir dir;
  WriteBytes(dir / "RUN.PAR", ParFile("Kept"));
  fs::create_directory(dir / "results");
  WriteBytes(dir / "results/real.dat", "old results");
  fs::create_symlink("results/real.dat", dir / "RUN.DAT");
  WriteBytes(dir / "RUN.TXT", "old report");
  ASSERT_EQ(chmod((dir / "RUN.TXT").c_str(), 0640), 0);

  const RunResult run = RunModel(dir.path(), {"RUN.PAR", "RUN.DAT", "RUN.TXT"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(fs::is_symlink(dir / "RUN.DAT"));
  EXPECT_EQ(ReadBytes(dir / "results/real.dat").substr(0, 6), "Kept\r\n");
  EXPECT_EQ(ListFolder(dir / "results"), std::vector<std::string>{"real.dat"});
  struct stat st;
  ASSERT_EQ(stat((dir / "RUN.TXT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadBytes(dir / "RUN.TXT").substr(0, 7), "\tKept\r\n");
}

// An output keeps permission bits that the creation mask would take from a
// new file: emptied and written again, a file of mode 0666 stays 0666 under
// the mask 022.
TEST(Replacing, KeepsPermissionsTheMaskWouldTake) {
  TempDir dir;
  WriteBytes(dir / "RUN.PAR", ParFile("Masked"));
  WriteBytes(dir / "RUN.DAT", "old results");
  ASSERT_EQ(chmod((dir / "RUN.DAT").c_str(), 0666), 0);
  const mode_t saved = umask(022);
  const RunResult run = RunModel(dir.path(), {"RUN.PAR", "RUN.DAT", "RUN.TXT"});
  umask(saved);
  ASSERT_EQ(run.status, 0) << run.output;
  struct stat st;
  ASSERT_EQ(stat((dir / "RUN.DAT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0666u);
  ASSERT_EQ(stat((dir / "RUN.TXT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
}

// A run killed between linking a file in beside its output and unlinking
// what it swapped out leaves .NAME.kestrune behind; the next run removes
// those of its own outputs, also when it is refused and writes nothing, and
// reads no folder for it: other names alike stay.
struct LeftoverCase {
  const char* name;
  std::string par;
  int status;
  bool bOldOutputs;  // the outputs hold old results, emptied by the run
};

void PrintTo(const LeftoverCase& c, std::ostream* os) { *os << c.name; }

class LeftoverTest : public testing::TestWithParam<LeftoverCase> {};

TEST_P(LeftoverTest, NextRunRemovesWhatAKilledRunLeft) {
  const LeftoverCase& c = GetParam();
  TempDir dir;
  WriteBytes(dir / "RUN.PAR", c.par);
  if (c.bOldOutputs) {
    WriteBytes(dir / "RUN.DAT", "old results");
    WriteBytes(dir / "RUN.TXT", "old report");
  }
  WriteBytes(dir / ".RUN.DAT.kestrune", "left by a killed run");
  WriteBytes(dir / ".RUN.TXT.kestrune", "left by a killed run");
  WriteBytes(dir / ".OTHER.DAT.kestrune", "another output's");
  WriteBytes(dir / ".kestrune-1-0", "not derived from a name");
  WriteBytes(dir / ".kestrune-notes", "the user's own");

  const RunResult run = RunModel(dir.path(), {"RUN.PAR", "RUN.DAT", "RUN.TXT"});
  ASSERT_EQ(run.status, c.status) << run.output;
  EXPECT_EQ(ListFolder(dir.path()),
            (std::vector<std::string>{".OTHER.DAT.kestrune", ".kestrune-1-0",
                                      ".kestrune-notes", "RUN.DAT", "RUN.PAR",
                                      "RUN.TXT"}));
}

INSTANTIATE_TEST_SUITE_P(
    Replacing, LeftoverTest,
    testing::Values(LeftoverCase{"Completed", ParFile("Swept"), 0, false},
                    LeftoverCase{"Refused", ParFile("Swept", {{"Sch", "0"}}), 2,
                                 false},
                    LeftoverCase{"CompletedOverOld", ParFile("Swept"), 0, true},
                    LeftoverCase{"RefusedOverOld",
                                 ParFile("Swept", {{"Sch", "0"}}), 2, true}),
    [](const testing::TestParamInfo<LeftoverCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
