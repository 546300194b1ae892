// The faults of the studies under uncertainty (uncertainty, target), on the
// real program: a wrong command line or value (status 1), a file fault
// (status 1) and a study refused (status 2) each print their message and
// leave the folder exactly as it was; outputs replace old ones whole.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "messages.h"
#include "study_messages.h"
#include "study_support.h"

namespace {

using Args = std::vector<std::string>;

// The example's uncertainty study with further arguments.
Args Uncertainty(const Args& more) {
  // All four file names are already here, the output OUT.CSV last, so an option can follow at once
  // and one more bare name, as in Uncertainty({"MORE.CSV"}), is one too many.
  Args args = {"uncertainty", "EXAMPLE.PAR", "EXAMPLE.wells.csv",
               "EXAMPLE.ranges.csv", "OUT.CSV"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The example's target study with further arguments.
Args Target(const Args& more) {
  // Only the two input names are fixed here. The table's name is left to the caller, as in
  // Target({"--standard", "0.005", "OUT.CSV"}), and the cases that need no table leave it out.
  Args args = {"target", "EXAMPLE.PAR", "EXAMPLE.wells.csv"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The cases below that misuse names or options expect one of these two texts as the program's
// entire output, so they are built once here, ahead of the tables that use them.
const std::string kUncertaintyUsage = Message(MSG_USAGE, MSG_USAGE_UNCERTAINTY);
const std::string kTargetUsage = Message(MSG_USAGE, MSG_USAGE_TARGET);

// The message quotes the refused text, so szText must be spelled exactly as the argument in the
// case's command line: "-0.005" for --standard -0.005, not the number it reads as.
std::string Value(const char* szOption, const char* szTakes,
                  const char* szText) {
  return Message(MSG_OPTION_VALUE, szOption, szTakes, szText);
}

// One command line and what must come of it. The struct is an aggregate whose last three members
// have defaults, so a case may stop after message. Values go by position: a case that sets par
// must first give bWhole and ranges, as TargetWithoutLoading does with false and "".
struct FaultCase {
  const char* name;
  Args args;
  int status;
  std::string message;  // the whole output when bWhole, else a part of it
  // The cases under CommandLines keep this default, so one extra line of output fails them. Those
  // under Files and Refusals set it false and look for their message anywhere in the output.
  bool bWhole = true;
  // This text replaces EXAMPLE.ranges.csv in the test's own folder, so the arguments keep the
  // usual name. As "" means no replacement, a case cannot ask for a file of zero bytes this way.
  std::string ranges = "";  // the ranges file, "" for the example's
  std::string par = "";     // the parameter file, "" for the example's
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FaultCase. Without it a failure would print the struct's raw bytes instead of the case's name.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

// The fixture holds no state: each case makes its own folder in the test body, so the cases can
// run in any order.
class UncertaintyFaultTest : public testing::TestWithParam<FaultCase> {};

// Each case runs the program once in a fresh copy of the example and compares status, output and
// the folder before and after. The checks are EXPECT, so one that fails does not hide the others.
TEST_P(UncertaintyFaultTest, MessageStatusAndNothingTouched) {
  const FaultCase& c = GetParam();
  TempDir dir;
  CopyExample(dir.path());
  // The case's own files must be written after CopyExample, which would otherwise put the
  // example's back over them.
  if (!c.ranges.empty()) WriteBytes(dir / "EXAMPLE.ranges.csv", c.ranges);
  if (!c.par.empty()) WriteBytes(dir / "EXAMPLE.PAR", c.par);
  // An older output gives the run something to lose: a program that opened OUT.CSV for writing
  // before it found the fault would empty it, and the comparison at the end would show that.
  WriteBytes(dir / "OUT.CSV", "an older one\r\n");
  // Taken after the last write of the set-up and before the run, so that a difference can come
  // only from the program.
  const FolderState before = Snapshot(dir.path());
  const RunResult run = RunStudy(dir.path(), c.args);
  EXPECT_EQ(run.status, c.status);
  if (c.bWhole)
    EXPECT_EQ(run.output, c.message);
  else
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  EXPECT_TRUE(Snapshot(dir.path()) == before);
}

// The example's parameter file with the loading rate replaced.
std::string ExampleWithLoading(const std::string& mL) {
  // The values are read from the example itself, so a case differs from it in the loading rate
  // alone. Index 13 counts from 0: it is the fourteenth value, mL, 0.01 in the example.
  std::vector<std::string> values =
      ParValues(ReadBytes(std::string(KESTRUNE_EXAMPLES) + "/EXAMPLE.PAR"));
  values[13] = mL;
  return ParText("Example", values);
}

// Command lines refused with status 1. Several values sit just past a limit: 9 runs, 1025 threads,
// and the seed 18446744073709551616, which is 2^64, one more than 64 bits hold. Others are texts
// the C library's number readers would take: strtod reads "inf" and the 5 of "5 mg/L", and
// strtoull turns "-1" into a huge number. For target, --ranges and --risk are refused one without
// the other.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, UncertaintyFaultTest,
    testing::Values(
        FaultCase{"TooFewNames",
                  {"uncertainty", "EXAMPLE.PAR", "EXAMPLE.wells.csv",
                   "EXAMPLE.ranges.csv"},
                  1,
                  kUncertaintyUsage},
        FaultCase{"TooManyNames", Uncertainty({"MORE.CSV"}), 1,
                  kUncertaintyUsage},
        FaultCase{"OptionWithoutValue", Uncertainty({"--runs"}), 1,
                  kUncertaintyUsage},
        FaultCase{"OptionTwice",
                  Uncertainty({"--runs", "100", "--runs", "200"}), 1,
                  kUncertaintyUsage},
        FaultCase{"UnknownOption", Uncertainty({"--maps", "MAP.CSV"}), 1,
                  kUncertaintyUsage},
        FaultCase{"RiskIsTargetsOnly", Uncertainty({"--risk", "0.05"}), 1,
                  kUncertaintyUsage},
        FaultCase{"StandardZero", Uncertainty({"--standard", "0"}), 1,
                  Value("--standard", MSG_STANDARD_VALUE, "0")},
        FaultCase{"StandardNegative", Uncertainty({"--standard", "-0.005"}), 1,
                  Value("--standard", MSG_STANDARD_VALUE, "-0.005")},
        FaultCase{"StandardNotANumber", Uncertainty({"--standard", "5 mg/L"}),
                  1, Value("--standard", MSG_STANDARD_VALUE, "5 mg/L")},
        FaultCase{"StandardInfinite", Uncertainty({"--standard", "inf"}), 1,
                  Value("--standard", MSG_STANDARD_VALUE, "inf")},
        FaultCase{"RunsTooFew", Uncertainty({"--runs", "9"}), 1,
                  Value("--runs", MSG_RUNS_VALUE, "9")},
        FaultCase{"RunsTooMany", Uncertainty({"--runs", "10000001"}), 1,
                  Value("--runs", MSG_RUNS_VALUE, "10000001")},
        FaultCase{"RunsWithAnExponent", Uncertainty({"--runs", "1e4"}), 1,
                  Value("--runs", MSG_RUNS_VALUE, "1e4")},
        FaultCase{"SeedNegative", Uncertainty({"--seed", "-1"}), 1,
                  Value("--seed", MSG_SEED_VALUE, "-1")},
        FaultCase{"SeedBeyond64Bits",
                  Uncertainty({"--seed", "18446744073709551616"}), 1,
                  Value("--seed", MSG_SEED_VALUE, "18446744073709551616")},
        FaultCase{"ThreadsZero", Uncertainty({"--threads", "0"}), 1,
                  Value("--threads", MSG_THREADS_VALUE, "0")},
        FaultCase{"ThreadsTooMany", Uncertainty({"--threads", "1025"}), 1,
                  Value("--threads", MSG_THREADS_VALUE, "1025")},
        FaultCase{"TargetWithoutStandard", Target({"OUT.CSV"}), 1,
                  kTargetUsage},
        FaultCase{"TargetRiskWithoutRanges",
                  Target({"--standard", "0.005", "--risk", "0.05"}), 1,
                  kTargetUsage},
        FaultCase{
            "TargetRangesWithoutRisk",
            Target({"--standard", "0.005", "--ranges", "EXAMPLE.ranges.csv"}),
            1, kTargetUsage},
        FaultCase{"TargetRunsWithoutRanges",
                  Target({"--standard", "0.005", "--runs", "100"}), 1,
                  kTargetUsage},
        FaultCase{"TargetTakesNoMap",
                  Target({"--standard", "0.005", "--map", "MAP.CSV"}), 1,
                  kTargetUsage},
        FaultCase{"TargetTooManyNames",
                  Target({"--standard", "0.005", "OUT.CSV", "MORE.CSV"}), 1,
                  kTargetUsage},
        FaultCase{"TargetStandardZero", Target({"--standard", "0"}), 1,
                  Value("--standard", MSG_STANDARD_VALUE, "0")},
        FaultCase{"TargetRiskZero",
                  Target({"--standard", "0.005", "--ranges",
                          "EXAMPLE.ranges.csv", "--risk", "0"}),
                  1, Value("--risk", MSG_RISK_VALUE, "0")},
        FaultCase{"TargetRiskOne",
                  Target({"--standard", "0.005", "--ranges",
                          "EXAMPLE.ranges.csv", "--risk", "1"}),
                  1, Value("--risk", MSG_RISK_VALUE, "1")},
        FaultCase{"TargetRiskAboveOne",
                  Target({"--standard", "0.005", "--ranges",
                          "EXAMPLE.ranges.csv", "--risk", "1.5"}),
                  1, Value("--risk", MSG_RISK_VALUE, "1.5")},
        FaultCase{
            "TargetRunsTooFew",
            Target({"--standard", "0.005", "--ranges", "EXAMPLE.ranges.csv",
                    "--risk", "0.05", "--runs", "5"}),
            1, Value("--runs", MSG_RUNS_VALUE, "5")}),
    [](const testing::TestParamInfo<FaultCase>& info) {
      // The name ends the test's full name, so it must be unique within this table and made of
      // letters and digits only; GoogleTest stops at a duplicate or a space.
      return info.param.name;
    });

INSTANTIATE_TEST_SUITE_P(
    Files, UncertaintyFaultTest,
    testing::Values(
        FaultCase{"NoRangesFile",
                  {"uncertainty", "EXAMPLE.PAR", "EXAMPLE.wells.csv",
                   "MISSING.csv", "OUT.CSV"},
                  1,
                  Message(MSG_CANNOT_READ_RANGES, "MISSING.csv"),
                  false},
        FaultCase{"TargetNoRangesFile",
                  Target({"--standard", "0.005", "--ranges", "MISSING.csv",
                          "--risk", "0.05"}),
                  1, Message(MSG_CANNOT_READ_RANGES, "MISSING.csv"), false},
        FaultCase{"RangesFileFault", Uncertainty({}), 1,
                  Message(MSG_RANGES_FAULT, "EXAMPLE.ranges.csv", 3,
                          Message(MSG_WELLS_COLUMN_NAMED, "parameter").c_str(),
                          Message(MSG_RANGES_UNKNOWN, "alpha").c_str()),
                  false, RangesText({"aL,2,50,,", "alpha,1,2,,"})},
        FaultCase{"TargetRangesFileFault",
                  Target({"--standard", "0.005", "--ranges",
                          "EXAMPLE.ranges.csv", "--risk", "0.05"}),
                  1,
                  Message(MSG_RANGES_FAULT, "EXAMPLE.ranges.csv", 2,
                          Message(MSG_WELLS_COLUMN_NAMED, "mode").c_str(),
                          Message(MSG_RANGES_MODE_OUTSIDE, "90").c_str()),
                  false, RangesText({"aL,2,50,triangular,90"})},
        FaultCase{"MapIsTheOutput", Uncertainty({"--map", "out.csv"}), 1,
                  Message(MSG_OUTPUT_CLASH, "out.csv", MSG_ROLE_MAP,
                          MSG_ROLE_UNCERTAINTY, "OUT.CSV"),
                  false},
        FaultCase{"ReportIsTheRangesFile",
                  Uncertainty({"--report", "./EXAMPLE.ranges.csv"}), 1,
                  Message(MSG_OUTPUT_CLASH, "./EXAMPLE.ranges.csv",
                          MSG_ROLE_UNCERTAINTY_REPORT, MSG_ROLE_RANGES,
                          "EXAMPLE.ranges.csv"),
                  false},
        FaultCase{
            "TargetReportIsTheTable",
            Target({"--standard", "0.005", "OUT.CSV", "--report", "OUT.CSV"}),
            1,
            Message(MSG_OUTPUT_CLASH, "OUT.CSV", MSG_ROLE_TARGET_REPORT,
                    MSG_ROLE_TARGET, "OUT.CSV"),
            false}),
    [](const testing::TestParamInfo<FaultCase>& info) {
      return info.param.name;
    });

// Studies whose files read well but that cannot be done, status 2. A range is tried at its ends:
// naq fails at its low 0, Sch at its high 6, and the model's own reason follows in the same
// message. The normal lam has its middle at -0.00123 and a standard deviation near 0.000015, so
// zero lies some 80 deviations above it and no draw can pass the cut.
INSTANTIATE_TEST_SUITE_P(
    Refusals, UncertaintyFaultTest,
    testing::Values(
        FaultCase{"RangeRefusedAtItsLow", Uncertainty({}), 2,
                  Message(MSG_RANGE_REFUSED, "EXAMPLE.ranges.csv", 2, "naq",
                          MSG_BOUND_LOW, "0") +
                      MSG_POROSITY_RANGE,
                  false, RangesText({"naq,0,0.4,normal,"})},
        FaultCase{"NormalRangeWithNothingAboveZero", Uncertainty({}), 2,
                  Message(MSG_RANGE_NO_VALUES, "EXAMPLE.ranges.csv", 3,
                          "normal", "lam", MSG_ABOVE_ZERO),
                  false,
                  RangesText({"aL,2,50,,", "lam,-0.00126,-0.0012,normal,"})},
        FaultCase{"NoRanges", Uncertainty({}), 2,
                  Message(MSG_NO_RANGES_UNCERTAIN, "EXAMPLE.ranges.csv"), false,
                  RangesText({})},
        // Ret from 5 and lam below -0.0009 give 4 LAM + 1 < 0 together in
        // every realization, though each range passes at its ends with the
        // other parameters as in the file.
        FaultCase{"EveryRealizationRefused", Uncertainty({"--runs", "100"}), 2,
                  Message(MSG_NO_REALIZATION, 100ll), false,
                  RangesText({"Ret,5,10,,", "lam,-0.001,-0.0009,,"})},
        FaultCase{"TargetWithoutLoading",
                  Target({"--standard", "0.005", "OUT.CSV"}), 2,
                  Message(MSG_NO_LOADING, "EXAMPLE.PAR"), false, "",
                  ExampleWithLoading("0")},
        FaultCase{"TargetRangeRefused",
                  Target({"--standard", "0.005", "--ranges",
                          "EXAMPLE.ranges.csv", "--risk", "0.05"}),
                  2,
                  Message(MSG_RANGE_REFUSED, "EXAMPLE.ranges.csv", 2, "Sch",
                          MSG_BOUND_HIGH, "6") +
                      MSG_SCHMIDT_RANGE,
                  false, RangesText({"Sch,1,6,lognormal,"})}),
    [](const testing::TestParamInfo<FaultCase>& info) {
      return info.param.name;
    });

// An uncertainty study that is done replaces its outputs whole and leaves
// nothing else behind.
TEST(UncertaintyOutputs, ReplaceTheOldFilesWhole) {
  TempDir dir;
  CopyExample(dir.path());
  // All three outputs exist before the run, so the comparisons below have an old entry for each
  // name and the count of files should not change.
  for (const char* name : {"OUT.CSV", "MAP.CSV", "REPORT.TXT"})
    WriteBytes(dir / name, "an older one\r\n");
  const FolderState before = Snapshot(dir.path());
  const RunResult run =
      RunStudy(dir.path(), Uncertainty({"--map", "MAP.CSV", "--report",
                                        "REPORT.TXT", "--runs", "100"}));
  // It must stop here on a failure: the checks below mean nothing if the study was not done.
  ASSERT_EQ(run.status, 0) << run.output;
  const FolderState after = Snapshot(dir.path());
  for (const char* name : {"OUT.CSV", "MAP.CSV", "REPORT.TXT"}) {
    // The entry's first part is the file's bytes; both parts are checked, each on its own. A
    // missing output makes at() throw, which fails the test too.
    EXPECT_NE(after.entries.at(name).second, before.entries.at(name).second)
        << name;
    EXPECT_NE(after.entries.at(name).first, "an older one\r\n") << name;
  }
  // As the outputs were there already, an equal count means that no temporary file stayed behind.
  EXPECT_EQ(after.entries.size(), before.entries.size());
  // The report file holds the report the console showed, line ends CR LF.
  std::string shown;
  // The console's text has bare LF line ends, so the file's lines are joined again with LF before
  // the search. The report need only be a part of the output, as the console may show more around
  // it.
  for (const std::string& line :
       SplitCrLf(ReadBytes(dir / "REPORT.TXT"), nullptr))
    shown += line + "\n";
  EXPECT_NE(run.output.find(shown), std::string::npos);
}

}  // namespace
