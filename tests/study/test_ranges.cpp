// The ranges file: every form the wells file's rules allow, read into the
// ranges it holds (in process), and every fault, on the real program: its
// message naming file, line and column, status 1, and the folder as it was.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "csv_file.h"
#include "messages.h"
#include "ranges.h"
#include "study_messages.h"
#include "study_support.h"

namespace {

// Tables of small CSV texts drive two parameterised suites, and two single tests cover how the
// file itself is found. A ReadCase goes through ReadInProcess to ReadRangesText, which leaves its
// result in the shared globals RangeCount and Ranges, and the test compares these row by row with
// the ExpectedRange list. A FaultCase is instead written to a temporary folder as R.CSV and given
// to the sensitivity and fit commands through RunStudy. There the order matters: fill the folder,
// take a snapshot, run, then compare status, message and snapshot.
struct ExpectedRange {
  std::string parameter;
  int distribution;
  double low;
  double high;
  // Compared for triangular ranges alone; the 0 in the other rows is a filler that no check reads.
  double mode;
  int line;
};

struct ReadCase {
  const char* name;
  std::string file;
  std::vector<ExpectedRange> ranges;
  // True when the text holds a byte that is not valid UTF-8, such as the lone E9 in the
  // Windows1252 case. The reading must then succeed and print exactly one notice. The default lets
  // the other rows leave it out.
  bool bWindows1252 = false;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in failures,
// rather than a dump of the object's bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// Reads the text from memory: "R.CSV" is just the name handed to the reader, and no file is
// written here. The size is passed along, so the text need not end at a NUL. Returns the reader's
// own result and puts whatever it printed into output.
int ReadInProcess(const std::string& text, std::string* output) {
  testing::internal::CaptureStdout();
  const int result = ReadRangesText(
      "R.CSV", reinterpret_cast<const unsigned char*>(text.data()),
      text.size());
  // Pushes text still held in the stdio buffer into the capture before the capture is closed and
  // read.
  std::fflush(stdout);
  *output = testing::internal::GetCapturedStdout();
  return result;
}

class RangesReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(RangesReadTest, ReadsEveryRange) {
  const ReadCase& c = GetParam();
  std::string output;
  // The reader's success value is 1, unlike the program's exit status of 0. Stopping here on
  // failure keeps the checks below from running on ranges that were not read, and shows the
  // message printed.
  ASSERT_EQ(ReadInProcess(c.file, &output), 1) << output;
  // A clean reading must be silent, so an unexpected notice fails the case too.
  EXPECT_EQ(output, c.bWindows1252 ? MSG_READ_AS_WINDOWS1252 : "");
  // Must be an ASSERT: the loop runs to RangeCount and indexes c.ranges with it, so a larger count
  // would read past the vector's end. For HeaderOnly both are 0 and the loop does not run, which
  // also shows that ranges of an earlier reading do not linger.
  ASSERT_EQ(RangeCount, static_cast<int>(c.ranges.size()));
  for (int i = 0; i < RangeCount; ++i) {
    const ExpectedRange& e = c.ranges[i];
    const Range& r = Ranges[i];
    // Compares the table's spelling, not the file's: "al" and "RET" in the file must come out as
    // aL and Ret.
    EXPECT_EQ(ParamTable[r.param].name, e.parameter) << i;
    EXPECT_EQ(r.distribution, e.distribution) << i;
    // Exact equality on purpose: the text must convert to the same double as the literal in the
    // table, so "0,1" in a semicolon file has to give precisely 0.1.
    EXPECT_EQ(r.low, e.low) << i;
    EXPECT_EQ(r.high, e.high) << i;
    if (e.distribution == kTriangular) {
      EXPECT_EQ(r.mode, e.mode) << i;
    }
    EXPECT_EQ(r.line, e.line) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, RangesReadTest,
    testing::Values(
        ReadCase{
            "Plain",
            "parameter,low,high\r\naL,1,10\r\nlam,0,0.001\r\n",
            {{"aL", kUniform, 1, 10, 0, 2}, {"lam", kUniform, 0, 0.001, 0, 3}}},
        ReadCase{
            "ColumnsInAnyOrderAndCase",
            "HIGH,Distribution,Parameter,Mode,Low\n 10 ,Log-Uniform,al,,1\n"
            "5,TRIANGULAR,RET,2,1\n",
            {{"aL", kLogUniform, 1, 10, 0, 2},
             {"Ret", kTriangular, 1, 5, 2, 3}}},
        ReadCase{"EveryDistribution",
                 "parameter,low,high,distribution,mode\n"
                 "aL,1,10,uniform,\naT,0.1,1,log-uniform,\n"
                 "Ret,1,3,triangular,1.5\nVx,0.05,0.2,normal,\n"
                 "mL,0.001,0.1,lognormal,\nlamV,0,1e-3,,\n",
                 {{"aL", kUniform, 1, 10, 0, 2},
                  {"aT", kLogUniform, 0.1, 1, 0, 3},
                  {"Ret", kTriangular, 1, 3, 1.5, 4},
                  {"Vx", kNormal, 0.05, 0.2, 0, 5},
                  {"mL", kLognormal, 0.001, 0.1, 0, 6},
                  {"lamV", kUniform, 0, 1e-3, 0, 7}}},
        ReadCase{"SemicolonsWithDecimalCommas",
                 "parameter;low;high;mode;distribution\r\n"
                 "aT;0,1;2,5;;log-uniform\r\nRet;1;3;1,5;triangular\r\n",
                 {{"aT", kLogUniform, 0.1, 2.5, 0, 2},
                  {"Ret", kTriangular, 1, 3, 1.5, 3}}},
        ReadCase{"Tabs",
                 "parameter\tlow\thigh\nnaq\t0.25\t0.4\n",
                 {{"naq", kUniform, 0.25, 0.4, 0, 2}}},
        ReadCase{"QuotedCellsAndOtherColumns",
                 "\"parameter\",\"note\",\"low\",\"high\"\n"
                 "\"aL\",\"says \"\"about 10\"\", a guess\",\"1\",\"30\"\n",
                 {{"aL", kUniform, 1, 30, 0, 2}}},
        ReadCase{"CommentsAndBlankLinesBeforeTheHeader",
                 "# what we do not know\r\n\r\n  # indented\r\n,,\r\n"
                 "parameter,low,high\r\n\r\nBw,0,1\r\n,,\r\n",
                 {{"Bw", kUniform, 0, 1, 0, 7}}},
        ReadCase{"ByteOrderMarkAndCarriageReturns",
                 "\xEF\xBB\xBFparameter,low,high\raL,2,20\r",
                 {{"aL", kUniform, 2, 20, 0, 2}}},
        ReadCase{"Windows1252",
                 "parameter,low,high,note\naT,0.1,1,\xE9tude\n",
                 {{"aT", kUniform, 0.1, 1, 0, 2}},
                 true},
        ReadCase{"HeaderOnly", "parameter,low,high\n", {}}),
    [](const testing::TestParamInfo<ReadCase>& info) {
      // Becomes part of the test's full name, so each name must be unique in its suite and made of
      // letters, digits or underscores.
      return info.param.name;
    });

// ---- Faults, on the real program -----------------------------------------

struct FaultCase {
  const char* name;
  // A std::string can carry NUL bytes; the Utf16 case gives its length of 6 explicitly, or the
  // text would end at the first NUL.
  std::string file;
  // Line the message must name, from 1. A fault found at the end of the file counts the line after
  // the last line break: NoHeader has two breaks and expects 3.
  int line;
  // Named() gives a column by its header. A number stands in where a name would not do: the second
  // of two equal headers is column 4, and the extra cell in TooManyCells is column 6 under five
  // headers.
  std::string column;  // the message's column part, "" for none
  std::string what;    // the fault
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

// Built from the program's own message text, so a change of wording there does not break the
// cases.
std::string Named(const char* column) {
  return Message(MSG_WELLS_COLUMN_NAMED, column);
}

class RangesFaultTest : public testing::TestWithParam<FaultCase> {};

// A fault is reported alike by every study that reads the ranges file, and
// touches nothing: the outputs keep their bytes, no file is added.
TEST_P(RangesFaultTest, NamesFileLineAndColumnAndTouchesNothing) {
  const FaultCase& c = GetParam();
  TempDir dir;
  CopyExample(dir.path());
  WriteBytes(dir / "R.CSV", c.file);
  // Existing outputs with known bytes let the snapshot reveal a command that opens or empties its
  // output before it has checked the ranges. REPORT.TXT and FIT.CSV are not written here, so
  // creating either would show as well.
  WriteBytes(dir / "OUT.CSV", "old sensitivity\r\n");
  WriteBytes(dir / "OUT.PAR", "old fit\r\n");
  // Taken after the last write and before the first run; the single comparison at the end then
  // covers both commands.
  const FolderState before = Snapshot(dir.path());
  const std::string expected = Message(MSG_RANGES_FAULT, "R.CSV", c.line,
                                       c.column.c_str(), c.what.c_str());

  const RunResult sensitivity = RunStudy(
      dir.path(),
      {"sensitivity", "EXAMPLE.PAR", "EXAMPLE.wells.csv", "R.CSV", "OUT.CSV"});
  EXPECT_EQ(sensitivity.status, 1);
  // Searched for within the output rather than compared whole, since the program may print other
  // text around it.
  EXPECT_NE(sensitivity.output.find(expected), std::string::npos)
      << sensitivity.output;
  const RunResult fit =
      RunStudy(dir.path(), {"fit", "EXAMPLE.PAR", "EXAMPLE.wells.csv", "R.CSV",
                            "OUT.PAR", "REPORT.TXT", "--csv", "FIT.CSV"});
  EXPECT_EQ(fit.status, 1);
  EXPECT_NE(fit.output.find(expected), std::string::npos) << fit.output;
  EXPECT_TRUE(Snapshot(dir.path()) == before);
}

const std::string kHead = "parameter,low,high,distribution,mode\n";

INSTANTIATE_TEST_SUITE_P(
    Faults, RangesFaultTest,
    testing::Values(
        FaultCase{"NoHeader", "# nothing here\n\n", 3, "", MSG_WELLS_NO_HEADER},
        FaultCase{"NoParameterColumn", "name,low,high\naL,1,2\n", 1, "",
                  MSG_RANGES_NO_PARAMETER},
        FaultCase{"NoLowColumn", "parameter,min,high\naL,1,2\n", 1, "",
                  MSG_RANGES_NO_LOW},
        FaultCase{"NoHighColumn", "parameter,low\naL,1\n", 1, "",
                  MSG_RANGES_NO_HIGH},
        FaultCase{"ColumnNamedTwice", "parameter,low,high,LOW\n", 1,
                  Message(MSG_WELLS_COLUMN_NUMBER, 4),
                  Message(MSG_WELLS_NAMED_TWICE, "LOW")},
        FaultCase{"UnknownParameter", kHead + "aL,1,2,,\nalpha,1,2,,\n", 3,
                  Named("parameter"), Message(MSG_RANGES_UNKNOWN, "alpha")},
        FaultCase{"GridParameter", kHead + "Xres,10,50,,\n", 2,
                  Named("parameter"), Message(MSG_RANGES_GRID, "Xres")},
        FaultCase{"ParameterTwice", kHead + "aL,1,2,,\nAL,1,3,,\n", 3,
                  Named("parameter"), Message(MSG_RANGES_TWICE, "AL")},
        FaultCase{"ParameterEmpty", kHead + ",1,2,,\n", 2, Named("parameter"),
                  MSG_WELLS_CELL_EMPTY},
        FaultCase{"LowEmpty", kHead + "aL,,2,,\n", 2, Named("low"),
                  MSG_WELLS_CELL_EMPTY},
        FaultCase{"HighNotANumber", kHead + "aL,1,two,,\n", 2, Named("high"),
                  Message(MSG_WELLS_NOT_A_NUMBER, "two")},
        FaultCase{"DecimalCommaWithCommas", kHead + "aL,\"1,5\",2,,\n", 2,
                  Named("low"), Message(MSG_WELLS_NOT_A_NUMBER, "1,5")},
        FaultCase{"LowOutOfRange", kHead + "aL,1e999,2,,\n", 2, Named("low"),
                  Message(MSG_WELLS_OUT_OF_RANGE, "1e999")},
        FaultCase{"HighNotAboveLow", kHead + "aL,3,3,,\n", 2, Named("high"),
                  Message(MSG_RANGES_NOT_ABOVE_LOW, "3")},
        FaultCase{"UnknownDistribution", kHead + "aL,1,3,beta,\n", 2,
                  Named("distribution"),
                  Message(MSG_RANGES_DISTRIBUTION, "beta")},
        FaultCase{"LogUniformFromZero", kHead + "aT,0,1,log-uniform,\n", 2,
                  Named("low"),
                  Message(MSG_RANGES_NOT_POSITIVE, "0", "log-uniform")},
        FaultCase{"LognormalBelowZero", kHead + "mL,-1,1,lognormal,\n", 2,
                  Named("low"),
                  Message(MSG_RANGES_NOT_POSITIVE, "-1", "lognormal")},
        FaultCase{"TriangularWithoutModeColumn",
                  "parameter,low,high,distribution\nRet,1,3,triangular\n", 2,
                  "", MSG_RANGES_NO_MODE},
        FaultCase{"TriangularModeEmpty", kHead + "Ret,1,3,triangular,\n", 2,
                  Named("mode"), MSG_WELLS_CELL_EMPTY},
        FaultCase{"ModeOutsideTheRange", kHead + "Ret,1,3,triangular,4\n", 2,
                  Named("mode"), Message(MSG_RANGES_MODE_OUTSIDE, "4")},
        FaultCase{"ModeOfAnotherDistribution", kHead + "Ret,1,3,normal,2\n", 2,
                  Named("mode"), Message(MSG_RANGES_MODE_UNUSED, "normal")},
        FaultCase{"QuoteNotClosed", kHead + "\"aL,1,3,,\n", 2,
                  Named("parameter"), MSG_WELLS_QUOTE_OPEN},
        FaultCase{"TextAfterQuote", kHead + "aL,\"1\"x,3,,\n", 2, Named("low"),
                  MSG_WELLS_AFTER_QUOTE},
        FaultCase{"TooManyCells", kHead + "aL,1,3,,,extra\n", 2,
                  Message(MSG_WELLS_COLUMN_NUMBER, 6),
                  MSG_WELLS_TOO_MANY_CELLS},
        FaultCase{"ControlCharacter", kHead + "aL,1,3\x01,,\n", 2,
                  Named("high"), Message(MSG_WELLS_CONTROL, 1)},
        FaultCase{"BidirectionalCharacter", kHead + "aL\xE2\x80\xAE,1,3,,\n", 2,
                  Named("parameter"), Message(MSG_WELLS_BIDI, 0x202E)},
        FaultCase{"LineTooLong", kHead + std::string(5000, 'a') + "\n", 2, "",
                  Message(MSG_WELLS_LINE_TOO_LONG, kCsvLineLength)},
        FaultCase{"Utf16", std::string("\xFF\xFEp\0a\0", 6), 1, "",
                  MSG_WELLS_UTF16},
        FaultCase{"NotUtf8AfterAByteOrderMark",
                  "\xEF\xBB\xBF" + kHead + "aL,1,3,,\xE9\n", 2, Named("mode"),
                  Message(MSG_WELLS_NOT_UTF8_BYTE, 0xE9)}),
    [](const testing::TestParamInfo<FaultCase>& info) {
      return info.param.name;
    });

TEST(RangesFile, MissingIsReportedAndTouchesNothing) {
  TempDir dir;
  CopyExample(dir.path());
  // OUT.CSV is not written beforehand, so even an empty output left behind would make the folders
  // differ.
  const FolderState before = Snapshot(dir.path());
  const RunResult run =
      RunStudy(dir.path(), {"sensitivity", "EXAMPLE.PAR", "EXAMPLE.wells.csv",
                            "MISSING.CSV", "OUT.CSV"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find(Message(MSG_CANNOT_READ_RANGES, "MISSING.CSV")),
            std::string::npos)
      << run.output;
  EXPECT_TRUE(Snapshot(dir.path()) == before);
}

// Matched ignoring case, as the model matches its files.
TEST(RangesFile, NameMatchedIgnoringCase) {
  TempDir dir;
  CopyExample(dir.path());
  // Tells most on a file system that distinguishes case; elsewhere the system would open the file
  // under either spelling.
  const RunResult run =
      RunStudy(dir.path(), {"sensitivity", "EXAMPLE.PAR", "EXAMPLE.wells.csv",
                            "EXAMPLE.RANGES.CSV", "OUT.CSV"});
  EXPECT_EQ(run.status, 0) << run.output;
  // Status 0 alone would not show that the study got as far as writing its result.
  EXPECT_TRUE(FileExists(dir / "OUT.CSV"));
}

}  // namespace
