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
                 true},
        // The separator the header uses most; a tie goes to tab, then to
        // semicolon. Separators inside quotes do not count.
        ReadCase{"TieOfSemicolonsAndCommas",
                 "x;y;n,m,k\n1;2;a,b,c\n",
                 {{"", 1, 2, kNone, 0, "", 2}}},
        ReadCase{"TieOfTabsAndSemicolons",
                 "x\ty\tn;m;k\n1\t2\ta;b;c\n",
                 {{"", 1, 2, kNone, 0, "", 2}}},
        ReadCase{"TieOfTabsAndCommas",
                 "x\ty\tn,m,k\n1\t2\ta,b,c\n",
                 {{"", 1, 2, kNone, 0, "", 2}}},
        ReadCase{"TieOfAllThree",
                 "x\ty\tn,m;k;,\n1\t2\tz\n",
                 {{"", 1, 2, kNone, 0, "", 2}}},
        ReadCase{"SeparatorsInQuotesNotCounted",
                 "\"a,b,c,d\";x;y\n\"p,q\";1;2\n",
                 {{"", 1, 2, kNone, 0, "", 2}}},
        // UTF-8 at the edges of what it encodes: U+00A0, U+07FF, U+0800,
        // U+D7FF, U+E000, U+FFFD, U+10000 and U+10FFFF, the first and last
        // of each length and around the surrogates, read as UTF-8.
        ReadCase{"Utf8AtItsEdges",
                 "well,x,y\n"
                 "\xC2\xA0\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80"
                 "\xEF\xBF\xBD\xF0\x90\x80\x80\xF4\x8F\xBF\xBF,1,2\n",
                 {{"\xC2\xA0\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80"
                   "\xEF\xBF\xBD\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
                   1, 2, kNone, 0, "", 2}}},
        // What is not UTF-8 although it looks like it: overlong forms, a
        // surrogate, code points beyond U+10FFFF. Such a file reads as
        // Windows-1252, byte by byte.
        ReadCase{"OverlongTwoBytesAreWindows1252",
                 "well,x,y\nA\xC0\xAF,1,2\n",
                 {{"A\xC3\x80\xC2\xAF", 1, 2, kNone, 0, "", 2}},
                 true},
        ReadCase{"OverlongThreeBytesAreWindows1252",
                 "well,x,y\nA\xE0\x80\xAF,1,2\n",
                 {{"A\xC3\xA0\xE2\x82\xAC\xC2\xAF", 1, 2, kNone, 0, "", 2}},
                 true},
        ReadCase{"OverlongFourBytesAreWindows1252",
                 "well,x,y\nA\xF0\x80\x80\xAF,1,2\n",
                 {{"A\xC3\xB0\xE2\x82\xAC\xE2\x82\xAC\xC2\xAF", 1, 2, kNone, 0,
                   "", 2}},
                 true},
        ReadCase{"SurrogateIsWindows1252",
                 "well,x,y\nA\xED\xA0\x80,1,2\n",
                 {{"A\xC3\xAD\xC2\xA0\xE2\x82\xAC", 1, 2, kNone, 0, "", 2}},
                 true},
        ReadCase{"BeyondU10FFFFIsWindows1252",
                 "well,x,y,notes\nA\xF4\xA0\x80\x80,1,2,\xF4\x90\x80\x80\n",
                 {{"A\xC3\xB4\xC2\xA0\xE2\x82\xAC\xE2\x82\xAC", 1, 2, kNone, 0,
                   "", 2}},
                 true},
        ReadCase{"NeverAFirstByteIsWindows1252",
                 "well,x,y\nA\xF5\x80\x80\x80,1,2\n",
                 {{"A\xC3\xB5\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", 1, 2, kNone,
                   0, "", 2}},
                 true},
        // An observed cell of 63 characters, a non-detect's < counted.
        ReadCase{"ObservedOf63Characters",
                 "x,y,observed\n1,2," + std::string("1.") +
                     std::string(61, '0') + "\n3,4,<1." + std::string(60, '0') +
                     "\n",
                 {{"", 1, 2, kValue, 1, "1." + std::string(61, '0'), 2},
                  {"", 3, 4, kBelow, 1, "<1." + std::string(60, '0'), 3}}}),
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

// ---- Faults at the reader's edges -----------------------------------------

// The message that ends the reading of TEST.CSV at line: in the column that
// where names, what is wrong.
std::string FaultMessage(int line, const std::string& where,
                         const std::string& what) {
  return Message(MSG_WELLS_FAULT, "TEST.CSV", line, where.c_str(),
                 what.c_str());
}

struct EdgeFaultCase {
  const char* name;
  std::string file;
  std::string message;
};

void PrintTo(const EdgeFaultCase& c, std::ostream* os) { *os << c.name; }

class WellsEdgeFaultTest : public testing::TestWithParam<EdgeFaultCase> {};

TEST_P(WellsEdgeFaultTest, OneMessage) {
  const EdgeFaultCase& c = GetParam();
  std::string output;
  EXPECT_EQ(ReadInProcess(c.file, &output), 0);
  EXPECT_EQ(output, c.message);
}

std::string Named(const std::string& column) {
  return Message(MSG_WELLS_COLUMN_NAMED, column.c_str());
}

// A cell is quoted in a message up to 40 bytes, cut before a character that
// would cross that, and "..." marks the cut.
INSTANTIATE_TEST_SUITE_P(
    Edges, WellsEdgeFaultTest,
    testing::Values(
        EdgeFaultCase{"CellOf40BytesShownWhole",
                      "x,y\n" + std::string(40, 'a') + ",1\n",
                      FaultMessage(2, Named("x"),
                                   Message(MSG_WELLS_NOT_A_NUMBER,
                                           std::string(40, 'a').c_str()))},
        EdgeFaultCase{
            "CellOf41BytesCut", "x,y\n" + std::string(41, 'a') + ",1\n",
            FaultMessage(2, Named("x"),
                         Message(MSG_WELLS_NOT_A_NUMBER,
                                 (std::string(40, 'a') + "...").c_str()))},
        // The euro sign takes bytes 40 to 42: the cut comes before it.
        EdgeFaultCase{
            "CutBeforeACharacter",
            "x,y\n" + std::string(39, 'a') + "\xE2\x82\xAC,1\n",
            FaultMessage(2, Named("x"),
                         Message(MSG_WELLS_NOT_A_NUMBER,
                                 (std::string(39, 'a') + "...").c_str()))},
        EdgeFaultCase{"ColumnNameCut",
                      "x,y," + std::string(45, 'n') + "\n1,2,\x7F\n",
                      FaultMessage(2, Named(std::string(40, 'n') + "..."),
                                   Message(MSG_WELLS_CONTROL, 0x7F))},
        EdgeFaultCase{
            "ObservedOf64Characters",
            "x,y,observed\n1,2,1." + std::string(62, '0') + "\n",
            FaultMessage(2, Named("observed"),
                         Message(MSG_WELLS_OBSERVED_TOO_LONG,
                                 ("1." + std::string(38, '0') + "...").c_str(),
                                 63))},
        EdgeFaultCase{
            "NonDetectOf64Characters",
            "x,y,observed\n1,2,<1." + std::string(61, '0') + "\n",
            FaultMessage(2, Named("observed"),
                         Message(MSG_WELLS_OBSERVED_TOO_LONG,
                                 ("<1." + std::string(37, '0') + "...").c_str(),
                                 63))}),
    [](const testing::TestParamInfo<EdgeFaultCase>& info) {
      return std::string(info.param.name);
    });

// A file of 64 MiB, a header, a row and then lines of blanks, to the byte:
// read from memory and from a file alike; one byte more is refused on the
// line that holds it.
TEST(WellsBounds, FileOf64MiBIsReadAndOneByteMoreIsNot) {
  const std::size_t limit = std::size_t{64} << 20;
  std::string text = "x,y\n1,2\n";
  const std::string blankLine = std::string(4095, ' ') + "\n";
  while (text.size() + blankLine.size() <= limit) text += blankLine;
  const int lastLine = static_cast<int>((text.size() - 8) / 4096) + 3;
  text += std::string(limit - text.size() - 1, ' ') + "\n";
  ASSERT_EQ(text.size(), limit);
  TempDir dir;
  for (const bool bOneMore : {false, true}) {
    SCOPED_TRACE(bOneMore ? "one byte more" : "64 MiB");
    if (bOneMore) text.insert(text.size() - 1, " ");
    const std::string path = dir / "test.csv";
    WriteBytes(path, text);
    std::string fromMemory, fromFile;
    const int memory = ReadInProcess(text, &fromMemory);
    testing::internal::CaptureStdout();
    const int file = ReadWellsFile("TEST.CSV", path.c_str());
    std::fflush(stdout);
    fromFile = testing::internal::GetCapturedStdout();
    const std::string expected =
        bOneMore ? FaultMessage(lastLine, "",
                                Message(MSG_WELLS_TOO_LARGE, 67108864LL))
                 : "";
    EXPECT_EQ(memory, bOneMore ? 0 : 1);
    EXPECT_EQ(file, bOneMore ? 0 : 1);
    EXPECT_EQ(fromMemory, expected);
    EXPECT_EQ(fromFile, expected);
    if (!bOneMore) {
      EXPECT_EQ(WellCount, 1);
    }
  }
}

}  // namespace
