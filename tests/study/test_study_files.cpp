// The study program's command line, options, exit statuses and the safety
// of its outputs, on the real program: a fault (1) or a refusal (2) leaves
// the folder exactly as it was; outputs replace the old ones whole.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "messages.h"
#include "output_files.h"
#include "study.h"
#include "study_messages.h"
#include "study_support.h"

namespace {

using Args = std::vector<std::string>;

// The longest form of fit, with its three outputs: the parameter file, the report and the table
// after --csv. The refusal cases and ReplaceTheOldFilesWhole share it, so a change to an output
// name here has to be made in the names listed in that test too.
const Args kFit = {"fit",
                   "EXAMPLE.PAR",
                   "EXAMPLE.wells.csv",
                   "EXAMPLE.ranges.csv",
                   "OUT.PAR",
                   "REPORT.TXT",
                   "--csv",
                   "FIT.CSV"};
// Writes to OUT.CSV, as kCheck does, the name StudyRefusalTest fills with older text before the
// run; another name here would leave that old file untested.
const Args kSensitivity = {"sensitivity", "EXAMPLE.PAR", "EXAMPLE.wells.csv",
                           "EXAMPLE.ranges.csv", "OUT.CSV"};
const Args kCheck = {"check", "EXAMPLE.PAR", "EXAMPLE.wells.csv", "OUT.CSV"};

TEST(StudyOptions, HelpAndVersion) {
  TempDir dir;
  const RunResult help = RunStudy(dir.path(), {"--help"});
  EXPECT_EQ(help.status, 0);
  // rfind from position 0 can match only at the very start, so a result of 0 means the output
  // begins with this text; find would also accept it further on.
  EXPECT_EQ(help.output.rfind("Usage: kestrune-study fit ", 0), 0u)
      << help.output;
  for (const char* szUsage : {MSG_USAGE_SENSITIVITY, MSG_USAGE_CHECK})
    EXPECT_NE(help.output.find(szUsage), std::string::npos) << szUsage;
  const RunResult version = RunStudy(dir.path(), {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output,
            std::string("kestrune-study ") + KESTRUNE_VERSION + "\n");
  // Both options have to work in an empty folder, without any input file, and leave it empty.
  EXPECT_TRUE(ListFolder(dir.path()).empty());
}

// One wrong command line. The args are the words after the program's name, and message is the
// whole output expected, compared for equality.
struct CommandCase {
  const char* name;
  Args args;
  std::string message;
};

// GoogleTest finds this by the argument's namespace and prints the case's name in a failure, in
// place of the bytes of the struct.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class StudyCommandLineTest : public testing::TestWithParam<CommandCase> {};

// Several cases name files such as A and B that are not in the folder, yet expect the usage text.
// The number of words must therefore be judged before any file is opened, or the message would be
// about a file that cannot be read.
TEST_P(StudyCommandLineTest, WrongCommandLineIsAFaultThatTouchesNothing) {
  const CommandCase& c = GetParam();
  TempDir dir;
  CopyExample(dir.path());
  const FolderState before = Snapshot(dir.path());
  const RunResult run = RunStudy(dir.path(), c.args);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, c.message);
  EXPECT_TRUE(Snapshot(dir.path()) == before);
}

// Four of the fit cases below expect this same text: too few files, too many, --csv without a name
// and --csv given twice.
const std::string kFitUsage = Message(MSG_USAGE, MSG_USAGE_FIT);

// The counts lie on both sides of what a study takes. fit gets three files and then six, where
// four or five are valid; sensitivity gets three and five, where four are valid; check gets one
// and four. No words at all give the general usage, while an unknown first word is named in a
// message of its own.
INSTANTIATE_TEST_SUITE_P(
    Commands, StudyCommandLineTest,
    testing::Values(
        CommandCase{"NoStudy", {}, Message(MSG_USAGE, MSG_USAGE_ANY)},
        CommandCase{"UnknownStudy",
                    {"fitting", "EXAMPLE.PAR"},
                    Message(MSG_UNKNOWN_STUDY, "fitting")},
        CommandCase{
            "FitTooFew",
            {"fit", "EXAMPLE.PAR", "EXAMPLE.wells.csv", "EXAMPLE.ranges.csv"},
            kFitUsage},
        CommandCase{
            "FitTooMany", {"fit", "A", "B", "C", "D", "E", "F"}, kFitUsage},
        CommandCase{"FitCsvWithoutName",
                    {"fit", "A", "B", "C", "D", "--csv"},
                    kFitUsage},
        CommandCase{"FitCsvTwice",
                    {"fit", "A", "B", "C", "D", "--csv", "E", "--csv", "F"},
                    kFitUsage},
        CommandCase{"SensitivityTooFew",
                    {"sensitivity", "A", "B", "C"},
                    Message(MSG_USAGE, MSG_USAGE_SENSITIVITY)},
        CommandCase{"SensitivityTooMany",
                    {"sensitivity", "A", "B", "C", "D", "E"},
                    Message(MSG_USAGE, MSG_USAGE_SENSITIVITY)},
        CommandCase{
            "CheckTooFew", {"check", "A"}, Message(MSG_USAGE, MSG_USAGE_CHECK)},
        CommandCase{"CheckTooMany",
                    {"check", "A", "B", "C", "D"},
                    Message(MSG_USAGE, MSG_USAGE_CHECK)}),
    [](const testing::TestParamInfo<CommandCase>& info) {
      // GoogleTest builds the test's name from this, so a case name must be unique in its list and
      // hold only letters, digits and underscores.
      return info.param.name;
    });

// ---- Files that cannot be, and outputs that are inputs -------------------

struct FileCase {
  const char* name;
  Args args;
  // Sought as a part of the output, unlike the message of a CommandCase, which must be the whole
  // of it.
  std::string message;
  // Sets the folder up further before the run.
  void (*prepare)(const std::string& dir) = nullptr;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class StudyFilesTest : public testing::TestWithParam<FileCase> {};

// Faults found once the command line itself is well formed. Each must end with status 1, not the 2
// of a refused study, and leave the folder equal to its snapshot.
TEST_P(StudyFilesTest, FaultIsReportedAndTouchesNothing) {
  const FileCase& c = GetParam();
  TempDir dir;
  CopyExample(dir.path());
  // An old output for a run to damage. In OutputInAMissingFolder, for example, OUT.PAR could be
  // written and only the report cannot, and the old text must still survive.
  WriteBytes(dir / "OUT.PAR", "an older fit\r\n");
  // Has to come before the snapshot: a link or folder made here would otherwise count as a change
  // made by the run. It is null for cases that need nothing more than the example.
  if (c.prepare) c.prepare(dir.path());
  const FolderState before = Snapshot(dir.path());
  const RunResult run = RunStudy(dir.path(), c.args);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  EXPECT_TRUE(Snapshot(dir.path()) == before);
}

// The first name and role are those of the output complained of, the last two those of the file it
// collides with. Both names are expected as typed, so "./EXAMPLE.ranges.csv" keeps its "./".
std::string Clash(const char* szName, const char* szRole,
                  const char* szOtherRole, const char* szOther) {
  return Message(MSG_OUTPUT_CLASH, szName, szRole, szOtherRole, szOther);
}

// The clashes need more than one kind of comparison. Names that differ only in case must count as
// the same file even where the file system keeps them apart; a hard link has a wholly different
// name and can be told only by the file itself; and NEW.TXT and new.txt do not exist yet, so only
// their names can be compared.
INSTANTIATE_TEST_SUITE_P(
    Files, StudyFilesTest,
    testing::Values(
        FileCase{"NoParameterFile",
                 {"fit", "MISSING.PAR", "EXAMPLE.wells.csv",
                  "EXAMPLE.ranges.csv", "OUT.PAR"},
                 Message(MSG_CANNOT_READ_INPUT, "MISSING.PAR")},
        FileCase{"NoWellsFile",
                 {"check", "EXAMPLE.PAR", "MISSING.CSV", "OUT.CSV"},
                 Message(MSG_CANNOT_READ_WELLS, "MISSING.CSV")},
        FileCase{"WellsFileFault",
                 {"sensitivity", "EXAMPLE.PAR", "BAD.CSV", "EXAMPLE.ranges.csv",
                  "OUT.CSV"},
                 Message(MSG_WELLS_FAULT, "BAD.CSV", 2,
                         Message(MSG_WELLS_COLUMN_NAMED, "x").c_str(),
                         Message(MSG_WELLS_NOT_A_NUMBER, "far").c_str()),
                 [](const std::string& dir) {
                   WriteBytes(dir + "/BAD.CSV", "well,x,y\nA,far,0\n");
                 }},
        FileCase{"OutputIsTheParameterFileInOtherCase",
                 {"fit", "EXAMPLE.PAR", "EXAMPLE.wells.csv",
                  "EXAMPLE.ranges.csv", "example.par"},
                 Clash("example.par", MSG_ROLE_PARAMETERS, MSG_ROLE_INPUT,
                       "EXAMPLE.PAR")},
        FileCase{"ReportIsTheWellsFileThroughALink",
                 {"fit", "EXAMPLE.PAR", "EXAMPLE.wells.csv",
                  "EXAMPLE.ranges.csv", "OUT.PAR", "LINK.TXT"},
                 Clash("LINK.TXT", MSG_ROLE_REPORT, MSG_ROLE_WELLS,
                       "EXAMPLE.wells.csv"),
                 [](const std::string& dir) {
                   // A hard link, so LINK.TXT and the wells file are one file under two names, and
                   // writing the report through it would destroy the wells.
                   link((dir + "/EXAMPLE.wells.csv").c_str(),
                        (dir + "/LINK.TXT").c_str());
                 }},
        FileCase{
            "TableIsTheRangesFile",
            {"fit", "EXAMPLE.PAR", "EXAMPLE.wells.csv", "EXAMPLE.ranges.csv",
             "OUT.PAR", "--csv", "./EXAMPLE.ranges.csv"},
            Clash("./EXAMPLE.ranges.csv", MSG_ROLE_FIT_TABLE, MSG_ROLE_RANGES,
                  "EXAMPLE.ranges.csv")},
        FileCase{"SensitivityFileIsTheRangesFile",
                 {"sensitivity", "EXAMPLE.PAR", "EXAMPLE.wells.csv",
                  "EXAMPLE.ranges.csv", "example.RANGES.csv"},
                 Clash("example.RANGES.csv", MSG_ROLE_SENSITIVITY,
                       MSG_ROLE_RANGES, "EXAMPLE.ranges.csv")},
        FileCase{
            "CheckFileIsTheWellsFile",
            {"check", "EXAMPLE.PAR", "EXAMPLE.wells.csv", "EXAMPLE.WELLS.CSV"},
            Clash("EXAMPLE.WELLS.CSV", MSG_ROLE_CHECK, MSG_ROLE_WELLS,
                  "EXAMPLE.wells.csv")},
        FileCase{
            "ReportIsTheParameterOutput",
            {"fit", "EXAMPLE.PAR", "EXAMPLE.wells.csv", "EXAMPLE.ranges.csv",
             "OUT.PAR", "out.par"},
            Clash("out.par", MSG_ROLE_REPORT, MSG_ROLE_PARAMETERS, "OUT.PAR")},
        FileCase{
            "TableIsTheReportBothNew",
            {"fit", "EXAMPLE.PAR", "EXAMPLE.wells.csv", "EXAMPLE.ranges.csv",
             "OUT.PAR", "NEW.TXT", "--csv", "new.txt"},
            Clash("new.txt", MSG_ROLE_FIT_TABLE, MSG_ROLE_REPORT, "NEW.TXT")},
        FileCase{"OutputInAMissingFolder",
                 {"fit", "EXAMPLE.PAR", "EXAMPLE.wells.csv",
                  "EXAMPLE.ranges.csv", "OUT.PAR", "NOWHERE/REPORT.TXT"},
                 Message(MSG_CANNOT_OPEN_OUTPUT, "NOWHERE/REPORT.TXT")},
        FileCase{"OutputIsAFolder",
                 {"sensitivity", "EXAMPLE.PAR", "EXAMPLE.wells.csv",
                  "EXAMPLE.ranges.csv", "SUB"},
                 Message(MSG_CANNOT_OPEN_OUTPUT, "SUB"),
                 [](const std::string& dir) {
                   // The name exists but is a folder, so it cannot be opened for writing, and the
                   // folder must still be there afterwards.
                   mkdir((dir + "/SUB").c_str(), 0755);
                 }}),
    [](const testing::TestParamInfo<FileCase>& info) {
      return info.param.name;
    });

// ---- Studies refused -----------------------------------------------------

struct RefusalCase {
  const char* name;
  Args args;
  std::string par;     // the parameter file, "" for the example's
  // As "" selects the example's file, a case without ranges passes RangesText({}), which has the
  // header but no rows.
  std::string ranges;  // the ranges file, "" for the example's
  std::string wells;   // the wells file, "" for the example's
  std::vector<std::string> messages;  // in this order in the output
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class StudyRefusalTest : public testing::TestWithParam<RefusalCase> {};

// Here the files can be read, but the study is not carried out because of what they hold. The
// status is 2, and the output gives the reasons in order, with the exit line somewhere in it.
TEST_P(StudyRefusalTest, RefusedWithStatus2AndTouchesNothing) {
  const RefusalCase& c = GetParam();
  TempDir dir;
  CopyExample(dir.path());
  // The replacement takes the example's own file name, so the shared command lines kFit,
  // kSensitivity and kCheck serve every case unchanged.
  if (!c.par.empty()) WriteBytes(dir / "EXAMPLE.PAR", c.par);
  if (!c.ranges.empty()) WriteBytes(dir / "EXAMPLE.ranges.csv", c.ranges);
  if (!c.wells.empty()) WriteBytes(dir / "EXAMPLE.wells.csv", c.wells);
  // OUT.PAR is the old output for fit, OUT.CSV the one for sensitivity and check. The report and
  // table of kFit are left absent, so creating them would show up as a difference too.
  WriteBytes(dir / "OUT.PAR", "an older fit\r\n");
  WriteBytes(dir / "OUT.CSV", "older\r\n");
  const FolderState before = Snapshot(dir.path());
  const RunResult run = RunStudy(dir.path(), c.args);
  EXPECT_EQ(run.status, 2);
  // Where the next search starts. Moving it past each message found makes the test check their
  // order, and two expected messages cannot be met by the same stretch of text.
  std::size_t at = 0;
  for (const std::string& message : c.messages) {
    const std::size_t found = run.output.find(message, at);
    EXPECT_NE(found, std::string::npos) << message << "\n" << run.output;
    // After a missing message the position stays where it was, so the remaining ones are still
    // looked for and reported on their own.
    if (found != std::string::npos) at = found + message.size();
  }
  EXPECT_NE(run.output.find(MSG_STUDY_EXITING), std::string::npos);
  EXPECT_TRUE(Snapshot(dir.path()) == before);
}

// The example's parameter file with one value replaced.
std::string ExampleWith(int position, const std::string& value) {
  // The position counts from 0 in the order of the file's 25 values, so it must be 0 to 24; it is
  // not checked. Position 24, for instance, is the value that "1" puts outside the porosity range.
  std::vector<std::string> values =
      ParValues(ReadBytes(std::string(KESTRUNE_EXAMPLES) + "/EXAMPLE.PAR"));
  values[position] = value;
  return ParText("Example", values);
}

std::string RangeRefused(int line, const char* szName, const char* szBound,
                         const char* szValue) {
  return Message(MSG_RANGE_REFUSED, "EXAMPLE.ranges.csv", line, szName, szBound,
                 szValue);
}

// Where two messages are expected, the first says which input is refused and the second why. A
// bound of a range is held to the same limits as the parameter file: naq at 1 gives the porosity
// message from either. In FitWithoutObservations an empty cell, a 0 and a non-detect together are
// still nothing to fit, although a non-detect does count among the six observations of the last
// case.
INSTANTIATE_TEST_SUITE_P(
    Refusals, StudyRefusalTest,
    testing::Values(
        RefusalCase{
            "ParameterFileRefusedByTheChecks",
            kFit,
            ExampleWith(24, "1"),
            "",
            "",
            {Message(MSG_INPUT_REFUSED, "EXAMPLE.PAR"), MSG_POROSITY_RANGE}},
        RefusalCase{"ParameterFileThatCannotBeComputed",
                    kCheck,
                    ExampleWith(17, "0"),
                    "",
                    "",
                    {Message(MSG_INPUT_REFUSED, "EXAMPLE.PAR"),
                     Message(MSG_CANNOT_COMPUTE, MSG_CAUSE_VELOCITY_ZERO)}},
        RefusalCase{
            "RangeHighRefused",
            kSensitivity,
            "",
            RangesText({"aL,2,50,,", "naq,0.2,1,,"}),
            "",
            {RangeRefused(3, "naq", MSG_BOUND_HIGH, "1"), MSG_POROSITY_RANGE}},
        RefusalCase{
            "RangeLowRefused",
            kFit,
            "",
            RangesText({"Sch,0.1,2,,"}),
            "",
            {RangeRefused(2, "Sch", MSG_BOUND_LOW, "0.1"), MSG_SCHMIDT_RANGE}},
        RefusalCase{"RangeThatCannotBeComputed",
                    kFit,
                    "",
                    RangesText({"aL,0,50,,"}),
                    "",
                    {RangeRefused(2, "aL", MSG_BOUND_LOW, "0"),
                     Message(MSG_CANNOT_COMPUTE, MSG_CAUSE_DISPERSIVITY_ZERO)}},
        RefusalCase{"RangeOfBulkWater",
                    kSensitivity,
                    "",
                    RangesText({"Bw,0.1,1.5,,"}),
                    "",
                    {RangeRefused(2, "Bw", MSG_BOUND_HIGH, "1.5"),
                     MSG_BULK_WATER_RANGE}},
        RefusalCase{"FitWithoutRanges",
                    kFit,
                    "",
                    RangesText({}),
                    "",
                    {Message(MSG_NO_RANGES, "EXAMPLE.ranges.csv")}},
        RefusalCase{"FitWithoutObservations",
                    kFit,
                    "",
                    "",
                    "well,x,y,observed\nA,30,0,\nB,80,0,0\nC,90,0,<0.01\n",
                    {MSG_NO_OBSERVATION}},
        RefusalCase{"FitRangeTooNarrowForTheEditor",
                    kFit,
                    "",
                    RangesText({"aL,10.0000001,10.0000003,,"}),
                    "",
                    {Message(MSG_NO_VALUE_TEXT, "aL")}},
        // Six wells observed in the example (five measured, one
        // non-detect): seven parameters are too many.
        RefusalCase{"FitMoreParametersThanObservations",
                    kFit,
                    "",
                    RangesText({"mL,0.003,0.03,,", "aL,2,50,,", "aT,0.2,10,,",
                                "lam,0,0.0005,,", "Ret,1,4,,", "Vx,0.05,0.2,,",
                                "naq,0.25,0.4,,"}),
                    "",
                    {Message(MSG_TOO_MANY_PARAMETERS, 7, 6)}}),
    [](const testing::TestParamInfo<RefusalCase>& info) {
      return info.param.name;
    });

// ---- Outputs replaced whole ----------------------------------------------

TEST(StudyOutputs, ReplaceTheOldFilesWhole) {
  TempDir dir;
  CopyExample(dir.path());
  for (const char* name : {"OUT.PAR", "REPORT.TXT", "FIT.CSV"})
    WriteBytes(dir / name, "an older one\r\n");
  // With the usual umask of 022 a new file would get 0644, so finding 0640 after the run shows
  // that the old file's mode was carried over to its replacement.
  chmod((dir / "REPORT.TXT").c_str(), 0640);
  const FolderState before = Snapshot(dir.path());
  const RunResult run = RunStudy(dir.path(), kFit);
  ASSERT_EQ(run.status, 0) << run.output;
  const FolderState after = Snapshot(dir.path());
  // In a snapshot's entry, first is the content and second tells one file from another under the
  // same name. Both must differ: new content with the same second would mean the old file was
  // written over in place.
  for (const char* name : {"OUT.PAR", "REPORT.TXT", "FIT.CSV"}) {
    // A new file in the old one's place, never the old one rewritten.
    EXPECT_NE(after.entries.at(name).second, before.entries.at(name).second)
        << name;
    EXPECT_NE(after.entries.at(name).first, "an older one\r\n") << name;
  }
  // Zeroed first, as the result of stat is not looked at: if the call failed, the mode would be 0
  // and the check below would fail.
  struct stat st {};
  stat((dir / "REPORT.TXT").c_str(), &st);
  // The mask drops the file type bits that st_mode also holds, leaving the permissions.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // Nothing else is left in the folder.
  EXPECT_EQ(after.entries.size(), before.entries.size());
}

// The close of the report's temporary file fails, as on a full disk: in
// process, with the system call replaced. Every output stays as it was, and
// no temporary file is left behind.
int closes;
// The first call gives the true result, the second EOF, later ones the true result again. The file
// is really closed each time, so the stream and its descriptor are released even when failure is
// reported.
int FailSecondClose(FILE* file) {
  const int result = std::fclose(file);
  return ++closes == 2 ? EOF : result;
}

// Calls StudyRun directly, because a replaced outputCalls in this process has no effect on a
// program started by RunStudy.
TEST(StudyOutputs, FailedWriteLeavesTheOldOutputs) {
  TempDir dir;
  CopyExample(dir.path());
  WriteBytes(dir / "OUT.PAR", "an older fit\r\n");
  WriteBytes(dir / "REPORT.TXT", "an older report\r\n");
  const FolderState before = Snapshot(dir.path());
  const std::string folder = dir.path();
  // Full paths, as the run has this process's working folder and not the temporary one. The first
  // word stands for the program's name, as in any argv.
  std::vector<std::string> words = {"kestrune-study",
                                    "fit",
                                    folder + "/EXAMPLE.PAR",
                                    folder + "/EXAMPLE.wells.csv",
                                    folder + "/EXAMPLE.ranges.csv",
                                    folder + "/OUT.PAR",
                                    folder + "/REPORT.TXT"};
  std::vector<char*> argv;
  // These pointers lead into the strings of words, so words must not grow or change until StudyRun
  // has returned. The null added afterwards ends the array and is not in the count: seven words,
  // eight pointers.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  // outputCalls is shared by the whole process. The copy is put back before the first expectation,
  // so later tests get the real calls whatever this one finds.
  const OutputCalls saved = outputCalls;
  outputCalls.fclose = FailSecondClose;
  // The counter is global, so a repeated run of this test would otherwise start above 0 and the
  // wrong close, or none, would fail.
  closes = 0;
  testing::internal::CaptureStdout();
  const int status = StudyRun(static_cast<int>(words.size()), argv.data());
  // Text still in stdout's buffer has to reach the capture before it is read back.
  std::fflush(stdout);
  const std::string output = testing::internal::GetCapturedStdout();
  outputCalls = saved;

  EXPECT_EQ(status, 1);
  EXPECT_NE(output.find(Message(MSG_CANNOT_WRITE, MSG_ROLE_REPORT,
                                (folder + "/REPORT.TXT").c_str())),
            std::string::npos)
      << output;
  // The first close, that of the new parameter file, succeeded, yet OUT.PAR must still be the old
  // one. A failure in a later output has to hold back the earlier ones as well, so the user never
  // gets a new fit beside an old report.
  EXPECT_TRUE(Snapshot(dir.path()) == before);
}

}  // namespace
