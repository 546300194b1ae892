// The bytes of the result data file and the text report, written by the real
// program for small grids whose values are worked out by hand (HandSet).

#include <gtest/gtest.h>

#include <ostream>

#include <regex>
#include <string>
#include <vector>

#include "messages.h"
#include "support.h"

namespace {

// Runs the model on a parameter file in a fresh folder and keeps both files.
struct ModelRun {
  // Declared first, so the folder exists before the constructor body writes into it and is the
  // last member destroyed.
  TempDir dir;
  RunResult result;
  std::string dat;
  std::string txt;
  // The three arguments are the parameter file, the data file and the report, in that order. The
  // exit status is only stored, not checked here, so a test that relies on a completed run has to
  // look at result.status itself.
  explicit ModelRun(const std::string& parText) {
    WriteBytes(dir / "RUN.PAR", parText);
    result = RunModel(dir.path(), {"RUN.PAR", "RUN.DAT", "RUN.TXT"});
    dat = ReadBytes(dir / "RUN.DAT");
    txt = ReadBytes(dir / "RUN.TXT");
  }
};

// Every line feed is the second half of a CR LF, and no CR stands alone.
bool EveryLineFeedFollowsCr(const std::string& text) {
  // An empty text passes. "a\r\n\n" fails at i = 3, because the character before the second line
  // feed is '\n' and not '\r'.
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The i == 0 test comes first so that text[i - 1] is never read before the start; the next
    // check guards the end in the same way.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
      return false;
  }
  return true;
}

TEST(DataFile, SmallGridByteForByte) {
  // Xres = 3 (x = 0, 200, 400), Yres = 2 (y = 0, 20).
  ModelRun run(ParFile("Small grid", {{"Xres", "3"}, {"Yres", "2"}}));
  // Stops here with the console output, which explains a failed run better than a byte comparison
  // would.
  ASSERT_EQ(run.result.status, 0) << run.result.output;
  // Header lines three to five each give the values per row after the coordinate, a tab and the
  // row count of one block: X profile, Y transects, contours. Worked values: at x = 0, y = 20 the
  // exponent is -(2^2)/2 = -2, so 1.5958 * 0.13534 gives 0.21596; the contour for Crel = 0.1 at x
  // = 0 is 10 sqrt(2 * 2.302585) = 21.460.
  const std::string expected =
      "Small grid\r\n"
      "3\r\n"
      "1\t3\r\n"
      "5\t2\r\n"
      "5\t3\r\n"
      // Co = 2 / F1, then Co / sqrt(5) and Co / sqrt(9).
      "0.0000E+000 1.5958E+000\r\n"
      "2.0000E+002 7.1365E-001\r\n"
      "4.0000E+002 5.3192E-001\r\n"
      // Transects at x = 0, 100, ..., 400: S = 1, 3, 5, 7, 9;
      // Co exp(-(y/10)^2 / (2 S)) / sqrt(S).
      "0.0000E+000 1.5958E+000 9.2132E-001 7.1365E-001 6.0314E-001 5.3192E-001 "
      "\r\n"
      "2.0000E+001 2.1596E-001 4.7302E-001 4.7837E-001 4.5325E-001 4.2593E-001 "
      "\r\n"
      // 10 sqrt(2 S (-ln(Crel sqrt(S)))), 0 where Crel sqrt(S) >= 1.
      "0.0000E+000 2.1460E+001 1.5518E+001 1.1774E+001 8.4460E+000 4.5904E+000 "
      "\r\n"
      "2.0000E+002 3.8702E+001 1.9981E+001 0.0000E+000 0.0000E+000 0.0000E+000 "
      "\r\n"
      "4.0000E+002 4.6553E+001 1.3771E+001 0.0000E+000 0.0000E+000 0.0000E+000 "
      "\r\n"
      "\r\n";
  EXPECT_EQ(run.dat, expected);
  std::string rest;
  // Five header lines, 3 X rows, 2 transect rows, 3 contour rows and the closing blank line make
  // 14.
  EXPECT_EQ(SplitCrLf(run.dat, &rest).size(), 14u);
  EXPECT_EQ(rest, "");
}

TEST(DataFile, FullGridSize) {
  // 100 points on each axis, no negative number, a 59-character title.
  ModelRun run(
      ParFile(std::string(59, 'W'), {{"Xres", "100"}, {"Yres", "100"}}));
  ASSERT_EQ(run.result.status, 0) << run.result.output;
  EXPECT_EQ(run.dat.size(), 17387u);
  // An X row has a single space between its two numbers and none at the end.
  const std::regex x("-?\\d\\.\\d{4}E[+-]\\d{3} -?\\d\\.\\d{4}E[+-]\\d{3}");
  // Here a space follows every number, the sixth included, so these rows end in a space before the
  // CR LF.
  const std::regex six("(-?\\d\\.\\d{4}E[+-]\\d{3} ){6}");
  std::string rest;
  const std::vector<std::string> lines = SplitCrLf(run.dat, &rest);
  // An assertion, since the fixed indexes below need all 306 lines: 5 to 104 are X rows, 105 to
  // 204 transects, 205 to 304 contours, and 305 is the blank line.
  ASSERT_EQ(lines.size(), 5u + 300u + 1u);
  EXPECT_EQ(lines[2], "1\t100");
  EXPECT_EQ(lines[3], "5\t100");
  EXPECT_EQ(lines[4], "5\t100");
  for (int i = 5; i < 105; ++i)
    EXPECT_TRUE(std::regex_match(lines[i], x)) << lines[i];
  for (int i = 105; i < 305; ++i)
    EXPECT_TRUE(std::regex_match(lines[i], six)) << lines[i];
  EXPECT_EQ(lines[305], "");
  EXPECT_TRUE(EveryLineFeedFollowsCr(run.dat));
}

// The resolutions are text because they go into the parameter file as written, which allows cases
// such as "10.5" and "-3". The row counts are what the program is expected to make of them.
struct HeaderCase {
  const char* name;
  const char* xres;
  const char* yres;
  const char* warnings;  // resolution warnings expected on the console
  // Counts the rows of the X profile and also those of the contour block, which has one row per X
  // point.
  int xRows;
  int yRows;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class DataFileRowsTest : public testing::TestWithParam<HeaderCase> {};

// Each header carries the number of rows that follow it.
TEST_P(DataFileRowsTest, HeadersCountTheRowsWritten) {
  const HeaderCase& c = GetParam();
  ModelRun run(ParFile("Rows", {{"Xres", c.xres}, {"Yres", c.yres}}));
  ASSERT_EQ(run.result.status, 0) << run.result.output;
  std::string rest;
  const std::vector<std::string> lines = SplitCrLf(run.dat, &rest);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[2], "1\t" + std::to_string(c.xRows));
  EXPECT_EQ(lines[3], "5\t" + std::to_string(c.yRows));
  EXPECT_EQ(lines[4], "5\t" + std::to_string(c.xRows));
  // X rows count twice, for the profile and the contours. For "Whole" this is 5 + 2 * 7 + 4 + 1 =
  // 24 lines.
  EXPECT_EQ(lines.size(), 5u + 2u * c.xRows + c.yRows + 1u);
  EXPECT_EQ(lines.back(), "");
  EXPECT_EQ(rest, "");
  // The report's tables have as many rows; its fixed part is 50 lines.
  EXPECT_EQ(SplitCrLf(run.txt, nullptr).size(), 50u + 2u * c.xRows + c.yRows);
  const std::string warnX =
      Message(MSG_RESOLUTION_EXCEEDED, "X") + MSG_RESOLUTION_REDUCED;
  const std::string warnY =
      Message(MSG_RESOLUTION_EXCEEDED, "Y") + MSG_RESOLUTION_REDUCED;
  const std::string w = c.warnings;
  const std::size_t atX = run.result.output.find(warnX);
  const std::size_t atY = run.result.output.find(warnY);
  // Comparing the two conditions checks both directions: an expected warning must appear, and an
  // unexpected one must not.
  EXPECT_EQ(atX != std::string::npos, w.find('X') != std::string::npos);
  EXPECT_EQ(atY != std::string::npos, w.find('Y') != std::string::npos);
  // The order matters only when both warnings are expected; otherwise at least one position is
  // npos.
  if (w == "XY") {
    EXPECT_LT(atX, atY);
  }
}

// The cases surround the limit of 100 points: exactly 100 gives no warning, 150 and 250 are cut to
// 100 with one. 10.5 gives 11 rows and 2.5 gives 3, while zero and negative values give no rows
// and no warning.
INSTANTIATE_TEST_SUITE_P(
    Resolutions, DataFileRowsTest,
    testing::Values(HeaderCase{"Whole", "7", "4", "", 7, 4},
                    HeaderCase{"Fractional", "10.5", "2.5", "", 11, 3},
                    HeaderCase{"ExactlyHundred", "100", "100", "", 100, 100},
                    HeaderCase{"XReduced", "250", "4", "X", 100, 4},
                    HeaderCase{"BothReduced", "150", "150", "XY", 100, 100},
                    HeaderCase{"NoYPoints", "4", "0", "", 4, 0},
                    HeaderCase{"NoXPoints", "0", "4", "", 0, 4},
                    HeaderCase{"NegativeResolution", "-3", "4", "", 0, 4}),
    [](const testing::TestParamInfo<HeaderCase>& info) {
      // GoogleTest requires these names to be unique and made of letters, digits or underscores,
      // so a new case needs such a name.
      return std::string(info.param.name);
    });

TEST(DataFile, WithoutYPointsTheXGridIsNotComputed) {
  // The X coordinates are filled inside the pass over the Y points, so with
  // Yres = 0 every X row lies at x = 0 and holds the source peak Co.
  ModelRun run(ParFile("No Y", {{"Xres", "3"}, {"Yres", "0"}}));
  ASSERT_EQ(run.result.status, 0);
  const std::vector<std::string> lines = SplitCrLf(run.dat, nullptr);
  // 5 header lines, 3 X rows, no transects, 3 contour rows and the blank line.
  ASSERT_EQ(lines.size(), 12u);
  for (int i = 5; i < 8; ++i) EXPECT_EQ(lines[i], "0.0000E+000 1.5958E+000");
}

TEST(Report, SmallGridByteForByte) {
  ModelRun run(ParFile("Small grid", {{"Xres", "3"}, {"Yres", "2"}}));
  ASSERT_EQ(run.result.status, 0) << run.result.output;
  // The tables hold the same numbers as the data file for this grid, with two decimals instead of
  // four: 1.5958 becomes 1.60. The dispersion coefficients agree with velocity times dispersivity,
  // 0.1 * 10 = 1 and 0.1 * 1 = 0.1. Without the 3 + 2 + 3 table rows, 50 lines remain, the fixed
  // part counted in the row tests.
  const std::vector<std::string> expected = {
      "\tSmall grid",
      "",
      "\t\tInput data:",
      "",
      "\tSITE CHARACTERISTICS:",
      "\twidth of the facility or contaminated area (m).......: 40",
      "\tarea of the facility or contaminated area (m2).......: 1000",
      "\tthickness of the contaminated zone (m)...............: 0.0001",
      "\tthickness of the vadose zone (m).....................: 5",
      "\tnet water infiltration rate at the facility (m/d)....: 0.001",
      "\tnet regional infiltration rate (m/d).................: 0",
      "\t10-meter wind velocity (m/s).........................: 4",
      "",
      "\tCONTAMINANT CHARACTERISTICS:",
      "\tmass loading rate (g/m^2/d)..........................: 0.01",
      "\teffective 1-order decay coeff. for vadose zone (1/d).: 1e-005",
      "\teffective 1-order decay coeff. for aquifer (1/d).....: 0",
      "\tretardation factor (dimensionless)...................: 1",
      "\twater phase bulk partition coeff. (dimensionless)....: 0",
      "\tHenry's Law constant (dimensionless).................: 0",
      "\tSchmidt number (dimensionless).......................: 1",
      "",
      "\tAQUIFER CHARACTERISTICS:",
      "\tgroundwater seepage velocity in X direction (m/d)....: 0.1",
      "\tlongitudinal dispersivity (X direction) (m)..........: 10",
      "\ttransverse dispersivity (Y direction) (m)............: 1",
      "\tdispersion coefficient in X direction (m^2/d)........: 1",
      "\tdispersion coefficient in Y direction (m^2/d)........: 0.1",
      "\tsaturated thickness of the aquifer (m)...............: 10",
      "\tporosity of the aquifer (dimensionless)..............: 0.25",
      "",
      "\tConcentration profile along X axis:",
      "",
      "\t    X    Conc (mg/L)",
      "",
      "\t0.00E+000 1.60E+000",
      "\t2.00E+002 7.14E-001",
      "\t4.00E+002 5.32E-001",
      "",
      "\tConcentration profiles parallel to Y axis:",
      "\tProfiles are at 0.0, 0.25, 0.5, 0.75, and 1.0 times max X",
      "",
      "\t    X     --- Concentration (mg/L) at these values of Y ---",
      "\t          0.00 Xmax 0.25 Xmax 0.50 Xmax 0.75 Xmax 1.00 Xmax ",
      "",
      "\t0.00E+000 1.60E+000 9.21E-001 7.14E-001 6.03E-001 5.32E-001 ",
      "\t2.00E+001 2.16E-001 4.73E-001 4.78E-001 4.53E-001 4.26E-001 ",
      "",
      "\tConcentration contours over X-Y plane:",
      "\tProfiles are at 0.1, 0.3, 0.5, 0.7, and 0.9 times max conc.",
      "",
      "\t    X      Y position (m) at these values of concentration ",
      "\t           0.1 Cmax  0.3 Cmax  0.5 Cmax  0.7 Cmax  0.9 Cmax",
      "",
      "\t0.00E+000 2.15E+001 1.55E+001 1.18E+001 8.45E+000 4.59E+000 ",
      "\t2.00E+002 3.87E+001 2.00E+001 0.00E+000 0.00E+000 0.00E+000 ",
      "\t4.00E+002 4.66E+001 1.38E+001 0.00E+000 0.00E+000 0.00E+000 ",
      ""};
  std::string rest;
  EXPECT_EQ(SplitCrLf(run.txt, &rest), expected);
  EXPECT_EQ(rest, "");
  EXPECT_TRUE(EveryLineFeedFollowsCr(run.txt));
}

TEST(Report, LabelsAre55CharactersLong) {
  ModelRun run(ParFile("Labels"));
  const std::vector<std::string> lines = SplitCrLf(run.txt, nullptr);
  int labels = 0;
  for (const std::string& line : lines) {
    // The dot before the colon tells parameter lines from headings such as "Input data:", which
    // have none. Even the longest label keeps one filler dot.
    const std::size_t colon = line.find(".: ");
    if (colon == std::string::npos) continue;
    EXPECT_EQ(colon + 3, 56u) << line;  // a tab, then 55 characters
    ++labels;
  }
  // Seven labels in each of three sections. Without this count the test would pass on a report
  // where no line matched.
  EXPECT_EQ(labels, 21);
}

TEST(Output, ConsoleMessagesOfACompleteRun) {
  ModelRun run(ParFile("Console"));
  EXPECT_EQ(run.result.status, 0);
  // Compared whole, so the order of the steps and the bare line feeds are fixed too; the CR LF
  // rule holds for the two files, not for the console.
  const std::string expected =
      "\n\n\tKestrune:  Steady State Gaussian Plume Model\n"
      "\n\n\tReading input parameters from: RUN.PAR"
      "\n\n\tChecking validity of parameter values..."
      "\n\n\tPerforming calculations..."
      "\n\n\tWriting output data file: RUN.DAT"
      "\n\tWriting output text file: RUN.TXT"
      "\n\n\tExiting Kestrune.\n\n";
  EXPECT_EQ(run.result.output, expected);
}

}  // namespace
