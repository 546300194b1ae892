// The wells file reader in process: every form of file a spreadsheet or a
// hand writes, read into the wells it holds. Its faults are tested on the
// real program (test_wells_run.cpp), where the files left alone matter too.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "messages.h"
#include "support.h"
#include "wells.h"

namespace {

struct ExpectedWell {
  std::string name;
  double x;
  double y;
  int kind;          // an ObservedKind
  double observed;   // the value or the limit
  std::string text;  // the observed cell as kept
  int line;
};

struct ReadCase {
  const char* name;
  std::string file;
  std::vector<ExpectedWell> wells;
  bool bWindows1252 = false;  // the file is read as Windows-1252
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// Reads text through the model's reader; returns its result and, in output,
// what it printed.
int ReadInProcess(const std::string& text, std::string* output = nullptr) {
  testing::internal::CaptureStdout();
  const int result = ReadWellsText(
      "TEST.CSV", reinterpret_cast<const unsigned char*>(text.data()),
      text.size());
  std::fflush(stdout);
  const std::string printed = testing::internal::GetCapturedStdout();
  if (output) *output = printed;
  return result;
}

class WellsReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(WellsReadTest, ReadsEveryWell) {
  const ReadCase& c = GetParam();
  std::string output;
  ASSERT_EQ(ReadInProcess(c.file, &output), 1) << output;
  // What the reader adds to the stage line of a file read as Windows-1252.
  EXPECT_EQ(output, c.bWindows1252 ? MSG_READ_AS_WINDOWS1252 : "");
  ASSERT_EQ(WellCount, static_cast<int>(c.wells.size()));
  for (int i = 0; i < WellCount; ++i) {
    const ExpectedWell& e = c.wells[i];
    const Well& w = Wells[i];
    EXPECT_EQ(w.szName, e.name) << i;
    EXPECT_EQ(w.x, e.x) << i;
    EXPECT_EQ(w.y, e.y) << i;
    EXPECT_EQ(w.observedKind, e.kind) << i;
    if (e.kind != kObservedNone) {
      EXPECT_EQ(w.observed, e.observed) << i;
    }
    EXPECT_EQ(w.szObserved, e.text) << i;
    EXPECT_EQ(w.line, e.line) << i;
  }
}

const int kNone = kObservedNone;
const int kValue = kObservedValue;
const int kBelow = kObservedBelow;

INSTANTIATE_TEST_SUITE_P(
    Files, WellsReadTest,
    testing::Values(
        ReadCase{
            "AllFourColumns",
            "well,x,y,observed\r\nMW-1,600,40,0.5\r\nMW-2,100,-20,2E-3\r\n",
            {{"MW-1", 600, 40, kValue, 0.5, "0.5", 2},
             {"MW-2", 100, -20, kValue, 0.002, "2E-3", 3}}},
        ReadCase{"ColumnsInAnyOrderAndCase",
                 "Observed,Y,X,WELL\n0.25,-10,300,A\n",
                 {{"A", 300, -10, kValue, 0.25, "0.25", 2}}},
        ReadCase{"ByteOrderMark",
                 "\xEF\xBB\xBFx,y\r\n1,2\r\n",
                 {{"", 1, 2, kNone, 0, "", 2}}},
        ReadCase{"SemicolonsWithDecimalCommas",
                 "well;x;y;observed\r\nB;12,5;-3,25;0,125\r\nC;7;0;<0,01\r\n",
                 {{"B", 12.5, -3.25, kValue, 0.125, "0.125", 2},
                  {"C", 7, 0, kBelow, 0.01, "<0.01", 3}}},
        ReadCase{"SemicolonsWithDecimalPoints",
                 "x;y;observed\n1.5;2;0.75\n",
                 {{"", 1.5, 2, kValue, 0.75, "0.75", 2}}},
        ReadCase{"Tabs",
                 "well\tx\ty\tobserved\nN 1\t10\t5\t1\n",
                 {{"N 1", 10, 5, kValue, 1, "1", 2}}},
        // With tabs as the separator a tab ends a quoted cell as a comma
        // would; inside the quotes it is part of the cell.
        ReadCase{"TabsWithQuotedCells",
                 "well\tx\ty\tobserved\n"
                 "\"MW 1\"\t10\t5\t\"0.5\"\n"
                 "\t\"20\" \t\"6\"\t\n"
                 "\"a\tb\"\t1\t2\t\n",
                 {{"MW 1", 10, 5, kValue, 0.5, "0.5", 2},
                  {"", 20, 6, kNone, 0, "", 3},
                  {"a b", 1, 2, kNone, 0, "", 4}}},
        ReadCase{"QuotedNameWithCommasAndQuotes",
                 "well,x,y\n\"Smith, \"\"old\"\" farm\",1,2\n\"\",3,4\n",
                 {{"Smith, \"old\" farm", 1, 2, kNone, 0, "", 2},
                  {"", 3, 4, kNone, 0, "", 3}}},
        ReadCase{"QuotedNumbersAndHeader",
                 "\"x\",\"y\",\"observed\"\n\"1\", \"2\" ,\"3\"\n",
                 {{"", 1, 2, kValue, 3, "3", 2}}},
        ReadCase{
            "ExtraColumnsIgnored",
            "date,x,notes,y,sample id\n2023-01-05,10,\"dry, windy\",0,S-1\n",
            {{"", 10, 0, kNone, 0, "", 2}}},
        ReadCase{"EmptyZeroAndNonDetectObserved",
                 "well,x,y,observed\nA,1,0,\nB,2,0,<0.001\nC,3,0,< "
                 "5\nD,4,0,0\nE,5,0\n",
                 {{"A", 1, 0, kNone, 0, "", 2},
                  {"B", 2, 0, kBelow, 0.001, "<0.001", 3},
                  {"C", 3, 0, kBelow, 5, "<5", 4},
                  {"D", 4, 0, kValue, 0, "0", 5},
                  {"E", 5, 0, kNone, 0, "", 6}}},
        ReadCase{"BlankLinesCommentsAndEmptyRows",
                 "# Site 4, sampled May\r\n\r\n  # by hand\r\nx,y\r\n "
                 "\t\r\n1,2\r\n,,\r\n3,4\r\n",
                 {{"", 1, 2, kNone, 0, "", 6}, {"", 3, 4, kNone, 0, "", 8}}},
        // After the header a # starts a row: well names such as #3.
        ReadCase{
            "HashAfterTheHeaderStartsARow",
            "# comment\nwell,x,y,observed\n#1,1,0,1\n  #2 ,2,0,\n",
            {{"#1", 1, 0, kValue, 1, "1", 3}, {"#2", 2, 0, kNone, 0, "", 4}}},
        ReadCase{"EmptyCellsBeforeTheHeader",
                 ";;;\nwell;x;y\nP;0;0\n",
                 {{"P", 0, 0, kNone, 0, "", 3}}},
        ReadCase{"LineEndsMixed",
                 "x,y\r1,2\n3,4\r\n5,6",
                 {{"", 1, 2, kNone, 0, "", 2},
                  {"", 3, 4, kNone, 0, "", 3},
                  {"", 5, 6, kNone, 0, "", 4}}},
        ReadCase{"BlanksAroundCells",
                 " well , x , y \n  MW 7  ,  8 ,\t9\t\n",
                 {{"MW 7", 8, 9, kNone, 0, "", 2}}},
        ReadCase{"NumberForms",
                 "x,y,observed\n+1e2,.5,5.\n-0,1E+1,0.0\n",
                 {{"", 100, 0.5, kValue, 5, "5.", 2},
                  {"", 0, 10, kValue, 0, "0.0", 3}}},
        ReadCase{"NonAsciiName",
                 "well,x,y\nPuits \xC3\xA9"
                 "cole \xE2\x84\x96"
                 "3,1,2\n",
                 {{"Puits \xC3\xA9"
                   "cole \xE2\x84\x96"
                   "3",
                   1, 2, kNone, 0, "", 2}}},
        ReadCase{"HeaderOnly", "well,x,y,observed\r\n", {}},
        // A tab inside a name is a blank; at its ends it is dropped.
        ReadCase{"TabInAName",
                 "well,x,y\n\tMW\t7\t,1,2\n",
                 {{"MW 7", 1, 2, kNone, 0, "", 2}}},
        ReadCase{
            "MinusZero",
            "x,y,observed\n-0,-0.0,-0\n1,2,<-0\n",
            {{"", 0, 0, kValue, 0, "-0", 2}, {"", 1, 2, kBelow, 0, "<-0", 3}}},
        // Columns the model does not read are not looked at for C1 and
        // bidirectional formatting characters.
        ReadCase{"FormattingInIgnoredColumns",
                 "x,y,notes\n1,2,a\xC2\x85\xE2\x80\xAE\xE2\x81\xA6"
                 "b\n",
                 {{"", 1, 2, kNone, 0, "", 2}}},
        // Not UTF-8: Windows-1252, whose 0x80 to 0x9F are letters and
        // signs, and whose 0xA0 to 0xFF are Latin-1's.
        ReadCase{"Windows1252Name",
                 "well,x,y\r\nM\xFCller,1,2\r\n",
                 {{"M\xC3\xBCller", 1, 2, kNone, 0, "", 2}},
                 true},
        ReadCase{"Windows1252Signs",
                 "well,x,y\n\x80\x8A\x9F\x93q\x94\xA0\xFF,1,2\n",
                 {{"\xE2\x82\xAC\xC5\xA0\xC5\xB8\xE2\x80\x9Cq\xE2\x80\x9D"
                   "\xC2\xA0\xC3\xBF",
                   1, 2, kNone, 0, "", 2}},
                 true},
        ReadCase{"Windows1252SemicolonsAndDecimalCommas",
                 "Bohrung;x;y;observed;well\r\nA;1,5;2;0,5;Stra\xDF"
                 "e\r\n",
                 {{"Stra\xC3\x9F"
                   "e",
                   1.5, 2, kValue, 0.5, "0.5", 2}},
                 true},
        // Header and rows so far all ASCII: the same read either way.
        ReadCase{"Windows1252AfterAsciiRows",
                 "well,x,y\nA,1,2\nB\xE9,3,4\n",
                 {{"A", 1, 2, kNone, 0, "", 2},
                  {"B\xC3\xA9", 3, 4, kNone, 0, "", 3}},
                 true},
        // A row that read as UTF-8 is read again as Windows-1252: the whole
        // file is of one encoding.
        ReadCase{"Windows1252AfterUtf8Rows",
                 "well,x,y\nCaf\xC3\xA9,1,2\nM\xFCller,3,4\n",
                 {{"Caf\xC3\x83\xC2\xA9", 1, 2, kNone, 0, "", 2},
                  {"M\xC3\xBCller", 3, 4, kNone, 0, "", 3}},
                 true},
        ReadCase{"Windows1252AfterAUtf8Comment",
                 "# Zo\xC3\xAB\nwell,x,y\nM\xFCller,1,2\n",
                 {{"M\xC3\xBCller", 1, 2, kNone, 0, "", 3}},
                 true},
        ReadCase{"Windows1252UndefinedByteInIgnoredColumn",
                 "x,y,notes\n1,2,\x81\n",
                 {{"", 1, 2, kNone, 0, "", 2}},
                 true}),
    [](const testing::TestParamInfo<ReadCase>& info) {
      return std::string(info.param.name);
    });

// -0 reads as 0, with no sign to show in the report or the receptors file.
TEST(WellsNumbers, MinusZeroHasNoSign) {
  ASSERT_EQ(ReadInProcess("x,y,observed\n-0,-0.0e5,-0\n"), 1);
  ASSERT_EQ(WellCount, 1);
  EXPECT_FALSE(std::signbit(Wells[0].x));
  EXPECT_FALSE(std::signbit(Wells[0].y));
  EXPECT_FALSE(std::signbit(Wells[0].observed));
}

// A line of 4096 bytes that are all above 127 grows to 8192 bytes of UTF-8
// or more, and is read whole.
TEST(WellsBounds, LongestWindows1252LineIsRead) {
  const std::string notes(4096 - 4, '\x80');  // the euro sign, 3 bytes each
  std::string output;
  ASSERT_EQ(ReadInProcess("x,y,notes\n1,2," + notes + "\n", &output), 1)
      << output;
  EXPECT_EQ(output, MSG_READ_AS_WINDOWS1252);
  EXPECT_EQ(WellCount, 1);
}

TEST(WellsBounds, TenThousandWellsAreRead) {
  std::string text = "x,y\n";
  for (int i = 0; i < kMaxWells; ++i) text += std::to_string(i) + ",1\n";
  ASSERT_EQ(ReadInProcess(text), 1);
  EXPECT_EQ(WellCount, 10000);
  EXPECT_EQ(Wells[9999].x, 9999.0);
  EXPECT_EQ(Wells[9999].line, 10001);
}

TEST(WellsBounds, LineOf4096BytesIsRead) {
  // x, y, then a notes cell that makes the line exactly 4096 bytes.
  const std::string row = "1,2," + std::string(4096 - 4, 'n');
  ASSERT_EQ(ReadInProcess("x,y,notes\n" + row + "\n"), 1);
  EXPECT_EQ(WellCount, 1);
}

TEST(WellsBounds, NameOf127BytesIsKept) {
  const std::string name(127, 'w');
  ASSERT_EQ(ReadInProcess("well,x,y\n" + name + ",1,2\n"), 1);
  EXPECT_EQ(Wells[0].szName, name);
}

// A second read forgets the wells of the first.
TEST(WellsBounds, EachReadStartsAfresh) {
  ASSERT_EQ(ReadInProcess("x,y\n1,2\n3,4\n"), 1);
  EXPECT_EQ(WellCount, 2);
  ASSERT_EQ(ReadInProcess("x,y\n5,6\n"), 1);
  EXPECT_EQ(WellCount, 1);
  EXPECT_EQ(Wells[0].x, 5.0);
}

}  // namespace
