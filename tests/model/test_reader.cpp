// The model's parameter reader: the title line and the 25 numbers, with the
// reader's tolerance for layout and its failures.

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <string>
#include <vector>

#include "data.h"
#include "messages.h"
#include "support.h"

namespace {

// The 25 values 1, 2, ..., 25 joined by sep.
std::string Values(const std::string& sep, int first = 1, int last = 25) {
  std::string text;
  for (int i = first; i <= last; ++i) {
    text += std::to_string(i);
    if (i < last) text += sep;
  }
  return text;
}

std::vector<double> ReadValues() {
  std::vector<double> values;
  for (const ParamSlot& slot : ParamTable) values.push_back(*slot.value);
  return values;
}

// Values 1 ... n as read, then zeros.
std::vector<double> Counting(int n) {
  std::vector<double> values(25, 0.0);
  for (int i = 0; i < n; ++i) values[i] = i + 1;
  return values;
}

TEST(ReadInputData, ReadsTheFileAsTheInterfaceWritesIt) {
  const std::string output =
      ReadParamsInProcess("Trial run\r\n" + Values("\r\n") + "\r\n");
  EXPECT_STREQ(szTitle, "Trial run");
  EXPECT_EQ(ReadValues(), Counting(25));
  EXPECT_NE(output.find(Message(MSG_READING_INPUT, "")), std::string::npos);
  EXPECT_EQ(Xmin, 1.0);
  EXPECT_EQ(naq, 25.0);
}

struct LayoutCase {
  const char* name;
  std::string file;
  std::string title;
  int valuesRead;  // values 1 ... valuesRead read, the rest 0.0
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class ReaderLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(ReaderLayoutTest, ReadsTitleAndValues) {
  const LayoutCase& c = GetParam();
  ReadParamsInProcess(c.file);
  EXPECT_EQ(std::string(szTitle), c.title);
  EXPECT_EQ(ReadValues(), Counting(c.valuesRead));
}

const std::string kLong200(200, 'T');

INSTANTIATE_TEST_SUITE_P(
    Layouts, ReaderLayoutTest,
    testing::Values(
        LayoutCase{"AllOnOneLine", "Title\r\n" + Values(" ") + "\r\n", "Title",
                   25},
        LayoutCase{"TabsAndEmptyLines",
                   "Title\r\n" + Values("\t\r\n\r\n\t ") + "\r\n", "Title", 25},
        LayoutCase{"LineFeedsOnly", "Title\n" + Values("\n") + "\n", "Title",
                   25},
        LayoutCase{"TitleWithBlanksAndTabs", " a\tb c \r\n" + Values("\r\n"),
                   " a\tb c ", 25},
        LayoutCase{"TitleOf200Characters", kLong200 + "\r\n" + Values("\r\n"),
                   std::string(129, 'T'), 25},
        LayoutCase{"TitleOfExactly129Characters",
                   std::string(129, 'T') + "\r\n" + Values("\r\n"),
                   std::string(129, 'T'), 25},
        LayoutCase{"LongTitleEndingInLineFeed", kLong200 + "\n" + Values("\n"),
                   std::string(129, 'T'), 25},
        LayoutCase{"EmptyFirstLine", "\r\n" + Values("\r\n") + "\r\n", "", 25},
        LayoutCase{"EmptyFile", "", "", 0},
        LayoutCase{"EndsInsideFirstLine", "Only a title", "Only a title", 0},
        LayoutCase{"Only24Values", "Title\r\n" + Values("\r\n", 1, 24) + "\r\n",
                   "Title", 24},
        LayoutCase{"TextAfterThe25th",
                   "Title\r\n" + Values("\r\n") + "\r\n26\r\nold tail\r\n",
                   "Title", 25}),
    [](const testing::TestParamInfo<LayoutCase>& info) {
      return std::string(info.param.name);
    });

struct TokenCase {
  const char* name;
  const char* token;  // the text of the third value (Xres)
  bool read;          // true: read as value, the later ones as usual
  double value;       // what Xres holds afterwards
};

void PrintTo(const TokenCase& c, std::ostream* os) { *os << c.name; }

class ReaderTokenTest : public testing::TestWithParam<TokenCase> {};

// Xmin and Xmax read as 1 and 2; then the token; then 4 ... 25.
TEST_P(ReaderTokenTest, ReadsOrFailsForGood) {
  const TokenCase& c = GetParam();
  ReadParamsInProcess("Title\r\n1\r\n2\r\n" + std::string(c.token) + "\r\n" +
                      Values("\r\n", 4, 25) + "\r\n");
  std::vector<double> expected = Counting(c.read ? 25 : 2);
  expected[2] = c.value;
  EXPECT_EQ(ReadValues(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, ReaderTokenTest,
    testing::Values(TokenCase{"Integer", "100", true, 100.0},
                    TokenCase{"Fraction", "0.5", true, 0.5},
                    TokenCase{"ExponentUpper", "1E-3", true, 0.001},
                    TokenCase{"ExponentSigned", "2.5E+2", true, 250.0},
                    TokenCase{"ExponentLower", "1e5", true, 1e5},
                    TokenCase{"Negative", "-7", true, -7.0},
                    TokenCase{"PlusAndLeadingPoint", "+.5", true, 0.5},
                    TokenCase{"TrailingPoint", "5.", true, 5.0},
                    TokenCase{"ThreeDigitExponent", "1.5E+002", true, 150.0},
                    // What is not a number stops the reading for good.
                    TokenCase{"DecimalComma", "1,5", false, 1.0},
                    TokenCase{"Infinity", "inf", false, 0.0},
                    TokenCase{"NegativeInfinity", "-inf", false, 0.0},
                    TokenCase{"InfinityWord", "INFINITY", false, 0.0},
                    TokenCase{"NotANumber", "nan", false, 0.0},
                    TokenCase{"Hexadecimal", "0x10", false, 0.0},
                    TokenCase{"Word", "abc", false, 0.0},
                    TokenCase{"SignAlone", "-", false, 0.0},
                    TokenCase{"PointAlone", ".", false, 0.0},
                    TokenCase{"ExponentWithoutDigits", "1e", false, 1.0},
                    TokenCase{"ExponentSignWithoutDigits", "3E+", false, 3.0}),
    [](const testing::TestParamInfo<TokenCase>& info) {
      return std::string(info.param.name) + std::to_string(info.index);
    });

TEST(ReadInputData, ANewRunStartsFromZero) {
  ReadParamsInProcess("First\r\n" + Values("\r\n") + "\r\n");
  ReadParamsInProcess("Second\r\n1\r\n");
  EXPECT_STREQ(szTitle, "Second");
  EXPECT_EQ(ReadValues(), Counting(1));
}

TEST(ReadInputData, OverflowingNumberReadsAsInfinityAndReadingGoesOn) {
  ReadParamsInProcess("Title\r\n1\r\n2\r\n1e999\r\n" + Values("\r\n", 4, 25));
  EXPECT_TRUE(std::isinf(Xres));
  EXPECT_EQ(naq, 25.0);
}

TEST(ReadInputData, NumberTooLongForTheScannerFailsWithoutOverrun) {
  const std::string digits(5000, '1');
  ReadParamsInProcess("Title\r\n1\r\n2\r\n" + digits + "\r\n" +
                      Values("\r\n", 4, 25));
  EXPECT_EQ(ReadValues(), Counting(2));
}

}  // namespace
