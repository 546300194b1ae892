// Runs with a wells file, on the real program: the concentration at each
// well beside the tables, the report's wells section, the receptors file, the
// faults of a wells file (one message, exit status 1, no file touched), and
// runs without wells left exactly as they were.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "data.h"
#include "messages.h"
#include "support.h"
#include "wells.h"

namespace fs = std::filesystem;

namespace {

const char* const kBanner = MSG_BANNER;
const std::string kReadingWells = Message(MSG_READING_WELLS, "RUN.WELLS.CSV");
const char* const kReadAs1252 = MSG_READ_AS_WINDOWS1252;

// A fault of RUN.WELLS.CSV as the model prints it: at the line, in the column
// where names (Named or Numbered; empty for none), what is wrong.
std::string WellsFault(int line, const std::string& where,
                       const std::string& what) {
  return Message(MSG_WELLS_FAULT, "RUN.WELLS.CSV", line, where.c_str(),
                 what.c_str());
}
std::string Named(const char* szColumn) {
  return Message(MSG_WELLS_COLUMN_NAMED, szColumn);
}
std::string Numbered(int column) {
  return Message(MSG_WELLS_COLUMN_NUMBER, column);
}

const std::vector<std::string> kAllArgs = {
    "RUN.PAR", "RUN.DAT", "RUN.TXT", "RUN.WELLS.CSV", "RUN.RECEPTORS.CSV"};

// A run in a fresh folder on a parameter file and, when given, a wells file.
struct WellsRun {
  TempDir dir;
  RunResult result;
  std::string dat, txt, csv;
  WellsRun(const std::string& par, const std::optional<std::string>& wells,
           const std::vector<std::string>& args = kAllArgs) {
    WriteBytes(dir / "RUN.PAR", par);
    if (wells) WriteBytes(dir / "RUN.WELLS.CSV", *wells);
    result = RunModel(dir.path(), args);
    dat = ReadBytes(dir / "RUN.DAT");
    txt = ReadBytes(dir / "RUN.TXT");
    csv = ReadBytes(dir / "RUN.RECEPTORS.CSV");
  }
};

// The cells of one CSV row as RFC 4180 has them.
std::vector<std::string> CsvCells(const std::string& row) {
  std::vector<std::string> cells(1);
  bool bQuoted = false;
  for (std::size_t i = 0; i < row.size(); ++i) {
    const char c = row[i];
    if (bQuoted) {
      if (c == '"' && i + 1 < row.size() && row[i + 1] == '"') {
        cells.back() += '"';
        ++i;
      } else if (c == '"') {
        bQuoted = false;
      } else {
        cells.back() += c;
      }
    } else if (c == '"') {
      bQuoted = true;
    } else if (c == ',') {
      cells.emplace_back();
    } else {
      cells.back() += c;
    }
  }
  return cells;
}

// The data rows of a receptors file, each split into its six cells.
std::vector<std::vector<std::string>> ResultRows(const std::string& csv) {
  std::string rest;
  const std::vector<std::string> lines = SplitCrLf(csv, &rest);
  EXPECT_EQ(rest, "");
  EXPECT_FALSE(lines.empty());
  if (lines.empty()) return {};
  EXPECT_EQ(lines[0], "well,x,y,modelled,observed,ratio");
  std::vector<std::vector<std::string>> rows;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    rows.push_back(CsvCells(lines[i]));
    EXPECT_EQ(rows.back().size(), 6u) << lines[i];
  }
  return rows;
}

double Number(const std::string& text) {
  return std::strtod(text.c_str(), nullptr);
}

// The shortest text that reads back to value.
std::string Shortest(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end.ptr);
}

// The plume's concentration at (x, y), from the model's formulas written out
// afresh on the parameter set: the leachate, the mass balance with its cap,
// and Co exp(B - (y / StdDev)^2 / A) / sqrt(S).
double PlumeAt(const std::map<std::string, double>& p, double x, double y) {
  auto v = [&](const char* name) { return p.at(name); };
  const double Vx = v("Vx"), Dxx = v("aL") * Vx, Dyy = v("aT") * Vx;
  const double F1 = 1.253314137;
  double sd = v("Wf") / 4.0;
  const double Kg =
      std::sqrt(v("U10") * 0.63 + 6.1) * 39.9168 * std::pow(v("Sch"), -0.67);
  const double DD = Dxx * Dyy / (sd * sd * Vx * Vx);
  const double decay = v("Ir") / v("baq") + v("lam");
  const double F2 = std::sqrt(4.0 * v("Ret") * Dxx / (Vx * Vx) * decay + 1.0);
  const double CL =
      v("mL") / (Kg * v("Kh") + v("lamV") * v("Lu") * v("Bw") + v("If"));
  const double CA =
      CL * std::exp(-v("lamV") * v("Bw") * (v("Lv") - v("Lu")) / v("If"));
  const double balance = F1 * v("baq") * Vx * v("naq") * (1.0 + F2);
  double Co = CA * v("If") * v("Af") / (balance * sd);
  if (Co > CA) {
    Co = CA;
    sd = v("If") * v("Af") / balance;
  }
  const double XX = Vx * x / Dxx;
  const double S = 2.0 * DD * XX / F2 + 1.0;
  const double B = XX * (1.0 - F2) / 2.0;
  return Co * std::exp(B - (y / sd) * (y / sd) / (2.0 * S)) / std::sqrt(S);
}

std::map<std::string, double> Numbers(
    const std::map<std::string, std::string>& changes) {
  std::map<std::string, std::string> text = HandSet();
  for (const auto& [name, value] : changes) text[name] = value;
  std::map<std::string, double> numbers;
  for (const auto& [name, value] : text)
    numbers[name] = std::strtod(value.c_str(), nullptr);
  return numbers;
}

// The words of a line, split at blanks and tabs.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::size_t at = line.find_first_not_of(" \t");
  while (at != std::string::npos) {
    const std::size_t end = line.find_first_of(" \t", at);
    words.push_back(line.substr(at, end - at));
    at = line.find_first_not_of(" \t", end);
  }
  return words;
}

// The words of the first report line that starts with a tab and first.
std::vector<std::string> ReportCells(const std::string& txt,
                                     const std::string& first) {
  for (const std::string& line : SplitCrLf(txt, nullptr))
    if (line.rfind("\t" + first + " ", 0) == 0) return Words(line);
  return {};
}

// ---- Values at the wells -------------------------------------------------

// HandSet's grid: x = 0, 100, ..., 400 (Xmax = 400, so the transects lie at
// x = 0, 100, 200, 300, 400) and y = 0, 10, 20.
const char kGridWells[] =
    "well,x,y\r\n"
    "A0,0,0\r\nA2,200,0\r\nA4,400,0\r\n"                   // on the X axis
    "T1,100,20\r\nT3,300,10\r\nT4,400,20\r\nT0,0,10\r\n";  // on a transect

TEST(WellsValues, OnGridPointsTheTablesValuesInProcess) {
  const std::string wells = kGridWells;
  testing::internal::CaptureStdout();
  ASSERT_EQ(ReadWellsText("GRID.CSV",
                          reinterpret_cast<const unsigned char*>(wells.data()),
                          wells.size()),
            1);
  testing::internal::GetCapturedStdout();
  ComputeInProcess(ParFile("Grid"));
  ASSERT_EQ(WellCount, 7);
  // Exactly the doubles the tables hold.
  EXPECT_EQ(Wells[0].modelled, XSec[0]);
  EXPECT_EQ(Wells[1].modelled, XSec[2]);
  EXPECT_EQ(Wells[2].modelled, XSec[4]);
  EXPECT_EQ(Wells[3].modelled, YSec[1][2]);
  EXPECT_EQ(Wells[4].modelled, YSec[3][1]);
  EXPECT_EQ(Wells[5].modelled, YSec[4][2]);
  EXPECT_EQ(Wells[6].modelled, YSec[0][1]);
  for (int i = 0; i < WellCount; ++i) EXPECT_EQ(Wells[i].bModelled, 1) << i;
  WellCount = 0;
}

TEST(WellsValues, OnGridPointsTheTablesTexts) {
  WellsRun run(ParFile("Grid"), kGridWells);
  ASSERT_EQ(run.result.status, 0) << run.result.output;
  const auto rows = ResultRows(run.csv);
  ASSERT_EQ(rows.size(), 7u);

  // Where each well's value stands in the tables: the report's row by its
  // first cell (X-transect rows "\tX C", Y-transect rows "\tY C0 ... C4") and
  // the data file's line (X rows 5 to 9, Y rows 10 to 12), with the cell.
  struct OnGrid {
    const char* name;
    const char* reportRow;
    int datLine;
    int cell;
  };
  const OnGrid wells[] = {
      {"A0", "0.00E+000", 5, 1},  {"A2", "2.00E+002", 7, 1},
      {"A4", "4.00E+002", 9, 1},  {"T1", "2.00E+001", 12, 2},
      {"T3", "1.00E+001", 11, 4}, {"T4", "2.00E+001", 12, 5},
      {"T0", "1.00E+001", 11, 1}};
  const std::vector<std::string> dat = SplitCrLf(run.dat, nullptr);
  ASSERT_EQ(dat.size(), 19u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const OnGrid& w = wells[i];
    EXPECT_EQ(rows[i][0], w.name);
    const std::vector<std::string> table = ReportCells(run.txt, w.reportRow);
    ASSERT_GT(table.size(), static_cast<std::size_t>(w.cell)) << w.name;
    const std::vector<std::string> well = ReportCells(run.txt, w.name);
    ASSERT_GE(well.size(), 4u) << w.name;
    EXPECT_EQ(well[3], table[w.cell]) << w.name;
    // The receptors file's value to the data file's four decimals.
    const std::vector<std::string> datCells = Words(dat[w.datLine]);
    char text[32];
    std::snprintf(text, sizeof text, "%.4E", Number(rows[i][3]));
    ASSERT_GT(datCells.size(), static_cast<std::size_t>(w.cell)) << w.name;
    EXPECT_EQ(Number(text), Number(datCells[w.cell])) << w.name;
  }
}

struct OffGridCase {
  const char* name;
  std::map<std::string, std::string> changes;
};

void PrintTo(const OffGridCase& c, std::ostream* os) { *os << c.name; }

class WellsOffGridTest : public testing::TestWithParam<OffGridCase> {};

// Off the grid, beyond it and across it, the value of the plume's formula at
// that point, for a set without decay, one with decay and one whose source
// is capped and widened.
TEST_P(WellsOffGridTest, MatchesTheFormula) {
  const OffGridCase& c = GetParam();
  WellsRun run(
      ParFile("Off grid", c.changes),
      "well,x,y\r\nP1,37.5,3.3\r\nP2,600,40\r\nP3,1234.5,0\r\nP4,0.001,-17\r\n"
      "P5,250,-250\r\n");
  ASSERT_EQ(run.result.status, 0) << run.result.output;
  const auto rows = ResultRows(run.csv);
  ASSERT_EQ(rows.size(), 5u);
  const auto p = Numbers(c.changes);
  for (const auto& row : rows) {
    const double expected = PlumeAt(p, Number(row[1]), Number(row[2]));
    EXPECT_NEAR(Number(row[3]), expected, std::fabs(expected) * 1e-12)
        << row[0];
    EXPECT_GT(Number(row[3]), 0.0) << row[0];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sets, WellsOffGridTest,
    testing::Values(OffGridCase{"Dispersion", {}},
                    OffGridCase{"Decay", {{"lam", "0.001"}, {"Ir", "0.002"}}},
                    OffGridCase{"CappedSource", {{"Af", "10000"}}}),
    [](const testing::TestParamInfo<OffGridCase>& info) {
      return std::string(info.param.name);
    });

TEST(WellsValues, SymmetricInY) {
  WellsRun run(ParFile("Symmetry", {{"lam", "0.001"}}),
               "x,y\n37.5,3.3\n37.5,-3.3\n600,40\n600,-40\n0,20\n0,-20\n123.4,"
               "0\n123.4,-0\n");
  ASSERT_EQ(run.result.status, 0) << run.result.output;
  const auto rows = ResultRows(run.csv);
  ASSERT_EQ(rows.size(), 8u);
  for (std::size_t i = 0; i < rows.size(); i += 2) {
    EXPECT_EQ(rows[i][3], rows[i + 1][3]) << rows[i][1] << " " << rows[i][2];
    EXPECT_NE(rows[i][3], "");
  }
}

TEST(WellsValues, UpstreamOfTheSourceNoValue) {
  WellsRun run(ParFile("Upstream"), "well,x,y,observed\nU,-10,0,0.5\nS,0,0,\n");
  ASSERT_EQ(run.result.status, 0) << run.result.output;
  const auto rows = ResultRows(run.csv);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][3], "");
  EXPECT_EQ(rows[0][5], "");
  EXPECT_NE(rows[1][3], "");
}

// ---- The receptors file ----------------------------------------------------

TEST(WellsResults, RowsAsTheWellsFileGivesThem) {
  // Semicolons with decimal commas; the receptors file is always commas and
  // points.
  WellsRun run(ParFile("Results"),
               "\xEF\xBB\xBFobserved;Well;X;Y;sampled\r\n"
               "0,5;\"Smith, \"\"old\"\" farm\";+1e2;-0,25;2024-04-12\r\n"
               "<0,001;MW 2;200;0;\r\n"
               ";;12,5;7;\r\n"
               "0;Zero;300;0;\r\n"
               "0.0100;Up;-5;0;\r\n");
  ASSERT_EQ(run.result.status, 0) << run.result.output;
  EXPECT_NE(run.result.output.find(
                Message(MSG_WRITING_RECEPTORS, "RUN.RECEPTORS.CSV")),
            std::string::npos);
  std::string rest;
  const std::vector<std::string> lines = SplitCrLf(run.csv, &rest);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(rest, "");
  EXPECT_EQ(lines[0], "well,x,y,modelled,observed,ratio");
  EXPECT_TRUE(lines[1].starts_with("\"Smith, \"\"old\"\" farm\",100,-0.25,"))
      << lines[1];
  const auto rows = ResultRows(run.csv);
  ASSERT_EQ(rows.size(), 5u);

  const auto p = Numbers({});
  struct Expected {
    const char* name;
    const char* x;
    const char* y;
    const char* observed;
    bool bRatio;
  };
  const Expected expected[] = {
      {"Smith, \"old\" farm", "100", "-0.25", "0.5", true},
      {"MW 2", "200", "0", "<0.001", false},
      {"", "12.5", "7", "", false},
      {"Zero", "300", "0", "0", false},
      {"Up", "-5", "0", "0.0100", false}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Expected& e = expected[i];
    const auto& row = rows[i];
    EXPECT_EQ(row[0], e.name);
    EXPECT_EQ(row[1], e.x);
    EXPECT_EQ(row[2], e.y);
    EXPECT_EQ(row[4], e.observed);
    if (Number(e.x) < 0) {
      EXPECT_EQ(row[3], "");
    } else {
      // The shortest form of the value, which is the formula's.
      EXPECT_EQ(row[3], Shortest(Number(row[3]))) << e.name;
      const double value = PlumeAt(p, Number(e.x), Number(e.y));
      EXPECT_NEAR(Number(row[3]), value, value * 1e-12) << e.name;
    }
    if (e.bRatio) {
      EXPECT_EQ(row[5], Shortest(Number(row[3]) / 0.5));
    } else {
      EXPECT_EQ(row[5], "") << e.name;
    }
  }
}

// A name cell is quoted when it holds a comma or a quote, and only then, a
// quote inside it doubled: each of the two alone is enough, and a name with
// neither is written as it is.
TEST(WellsResults, NameQuotedForACommaOrAQuoteAlone) {
  const struct {
    const char* szCell;  // the name as the wells file writes it
    const char* szName;  // the name cell of the receptors file
  } names[] = {
      {"\"Supply well, Hollins Farm\"", "\"Supply well, Hollins Farm\""},
      {"\"MW \"\"3\"\"\"", "\"MW \"\"3\"\"\""},
      {"\"\"\"\"", "\"\"\"\""},
      {"Hollins Farm; supply", "Hollins Farm; supply"},
      {"MW-3 'old'", "MW-3 'old'"},
  };
  std::string wells = "well,x,y\r\n";
  for (const auto& n : names) wells += std::string(n.szCell) + ",10,0\r\n";
  WellsRun run(ParFile("Quoting"), wells);
  ASSERT_EQ(run.result.status, 0) << run.result.output;
  const std::vector<std::string> lines = SplitCrLf(run.csv, nullptr);
  ASSERT_EQ(lines.size(), 1 + std::size(names));
  for (std::size_t i = 0; i < std::size(names); ++i) {
    EXPECT_TRUE(
        lines[i + 1].starts_with(std::string(names[i].szName) + ",10,0,"))
        << lines[i + 1];
    EXPECT_EQ(CsvCells(lines[i + 1]).size(), 6u) << lines[i + 1];
  }
}

TEST(WellsResults, NamesMatchRegardlessOfCase) {
  TempDir dir;
  WriteBytes(dir / "run.par", ParFile("Case"));
  WriteBytes(dir / "run.wells.csv", "x,y\n0,0\n");
  const RunResult run = RunModel(dir.path(), {"RUN.PAR", "RUN.DAT", "RUN.TXT",
                                              "RUN.WELLS.CSV", "RUN.CSV"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(SplitCrLf(ReadBytes(dir / "RUN.CSV"), nullptr).size(), 2u);
}

// ---- The report ----------------------------------------------------------

TEST(WellsReport, SectionByteForByte) {
  // Co = 2 / F1 = 1.5958 at (0, 0), Co / 3 = 0.53192 at (400, 0): observed
  // ten times and a tenth of those make the geometric mean 1 and the RMS of
  // log10 1.
  WellsRun run(ParFile("Section", {{"Xres", "3"}, {"Yres", "2"}}),
               "well,x,y,observed\r\n"
               "Source,0,0,0.15957691\r\n"
               "Fontaine de l'\xC3\xA9glise Saint-Jean,400,0,5.3192304\r\n"
               "Sixteen chars ok,200,-20,<0.001\r\n"
               ",400,20,\r\n"
               "Zero,200,0,0\r\n"
               "Up,-50,0,\r\n"
               "Far,0,1000,0.5\r\n"
               "Up2,-10,0,0.2\r\n");
  ASSERT_EQ(run.result.status, 0) << run.result.output;
  const std::string section =
      "\r\n"
      "\tConcentrations at the wells:\r\n"
      "\tWells from RUN.WELLS.CSV; the ratio is modelled / observed.\r\n"
      "\r\n"
      "\tWell                  X (m)      Y (m)   Modelled   Observed      "
      "Ratio \r\n"
      "\t                                           (mg/L)     (mg/L)    "
      "mod/obs \r\n"
      "\r\n"
      "\tSource            0.00E+000  0.00E+000  1.60E+000  1.60E-001  "
      "1.00E+001 \r\n"
      "\tFontaine de l'\xC3\xA9g  4.00E+002  0.00E+000  5.32E-001  5.32E+000  "
      "1.00E-001 \r\n"
      // x = 200, y = -20: S = 5, Co exp(-4 / 10) / sqrt(5).
      // A non-detect below the modelled value contradicts the model.
      "\tSixteen chars ok  2.00E+002 -2.00E+001  4.78E-001 <1.00E-003          "
      "  contradicts the model\r\n"
      // x = 400, y = 20: S = 9, Co exp(-4 / 18) / 3.
      "\tline 5            4.00E+002  2.00E+001  4.26E-001                     "
      "  \r\n"
      "\tZero              2.00E+002  0.00E+000  7.14E-001  0.00E+000          "
      "  \r\n"
      "\tUp               -5.00E+001  0.00E+000                                "
      "  \r\n"
      // Measured above zero where the plume gives 0 (exp(-5000)) or, upstream,
      // nothing: not reached by the plume.
      "\tFar               0.00E+000  1.00E+003  0.00E+000  5.00E-001  "
      "0.00E+000 not reached by the plume\r\n"
      "\tUp2              -1.00E+001  0.00E+000             2.00E-001          "
      "  not reached by the plume\r\n"
      "\r\n"
      "\tFit over 2 of 4 wells with an observed concentration above zero:\r\n"
      "\twells in the fit.....................................: 2\r\n"
      "\tgeometric mean of modelled / observed................: 1\r\n"
      "\troot mean square of log10(modelled / observed).......: 1\r\n"
      "\twells not reached by the plume.......................: 2\r\n"
      "\tnon-detects that contradict the model................: 1\r\n"
      "\tNon-detects (<) are listed and left out of the fit.\r\n"
      "\tWARNING: 2 wells measured above zero are not reached by the plume and "
      "are left out of the fit: Far, Up2.\r\n"
      "\tWARNING: 1 non-detect has a modelled concentration above its limit, "
      "which contradicts the model: Sixteen chars ok.\r\n"
      "\tWells upstream of the source (X below 0) have no modelled "
      "concentration.\r\n"
      "\r\n";
  // The section follows the last contour row and the report still ends with
  // its one empty line.
  const std::string lastContour =
      "\t4.00E+002 4.66E+001 1.38E+001 0.00E+000 0.00E+000 0.00E+000 \r\n";
  const std::size_t at = run.txt.find(lastContour);
  ASSERT_NE(at, std::string::npos) << run.txt;
  EXPECT_EQ(run.txt.substr(at + lastContour.size()), section);
}

// The lines of the report from the fit's heading to the end.
std::string FitLines(const std::string& txt) {
  const std::size_t at = txt.find("\tFit over ");
  return at == std::string::npos ? "" : txt.substr(at);
}

// Ratios whose logarithms do not cancel: the source's 2 / F1 at (0, 0)
// against 0.2, 0.8 and 1.6 gives ratios of about 7.98, 1.99 and 0.997. The
// geometric mean is 10 to the mean of log10(ratio), and the spread the root
// of the mean of its squares, both over the three wells: a mean over four,
// or of observed / modelled, gives other numbers.
TEST(WellsReport, FitOfRatiosThatDoNotCancel) {
  WellsRun run(ParFile("Fit"), "x,y,observed\n0,0,0.2\n0,0,0.8\n0,0,1.6\n");
  ASSERT_EQ(run.result.status, 0) << run.result.output;
  const double Co = 2.0 / 1.253314137;
  double sum = 0.0, sumSquares = 0.0;
  for (double observed : {0.2, 0.8, 1.6}) {
    const double logRatio = std::log10(Co / observed);
    sum += logRatio;
    sumSquares += logRatio * logRatio;
  }
  char szMean[32], szSpread[32];
  std::snprintf(szMean, sizeof szMean, "%g", std::pow(10.0, sum / 3));
  std::snprintf(szSpread, sizeof szSpread, "%g", std::sqrt(sumSquares / 3));
  // Worked by hand: Co / (0.2 x 0.8 x 1.6)^(1/3) = 1.59577 / 0.634960.
  EXPECT_STREQ(szMean, "2.51318");
  const std::string fit = FitLines(run.txt);
  EXPECT_NE(
      fit.find("\tgeometric mean of modelled / observed................: " +
               std::string(szMean) + "\r\n"),
      std::string::npos)
      << fit;
  EXPECT_NE(
      fit.find("\troot mean square of log10(modelled / observed).......: " +
               std::string(szSpread) + "\r\n"),
      std::string::npos)
      << fit;
}

TEST(WellsReport, FitCountsTheWellsItLeavesOut) {
  // Far off the axis the value is below the smallest double: zero. The
  // source gives 1.5958 at (0, 0): above the limit 0.1.
  WellsRun run(ParFile("Far"), "x,y,observed\n0,0,1\n0,1000,0.5\n0,0,<0.1\n");
  ASSERT_EQ(run.result.status, 0) << run.result.output;
  const double logRatio = std::log10(2.0 / 1.253314137);
  char szMean[32], szSpread[32];
  std::snprintf(szMean, sizeof szMean, "%g", std::pow(10.0, logRatio));
  std::snprintf(szSpread, sizeof szSpread, "%g", std::fabs(logRatio));
  EXPECT_EQ(FitLines(run.txt),
            "\tFit over 1 of 2 wells with an observed concentration above "
            "zero:\r\n"
            "\twells in the fit.....................................: 1\r\n"
            "\tgeometric mean of modelled / observed................: " +
                std::string(szMean) +
                "\r\n"
                "\troot mean square of log10(modelled / observed).......: " +
                szSpread +
                "\r\n"
                "\twells not reached by the plume.......................: "
                "1\r\n"
                "\tnon-detects that contradict the model................: "
                "1\r\n"
                "\tNon-detects (<) are listed and left out of the fit.\r\n"
                "\tWARNING: 1 well measured above zero is not reached by the "
                "plume and is left out of the fit: line 3.\r\n"
                "\tWARNING: 1 non-detect has a modelled concentration above "
                "its limit, which contradicts the model: line 4.\r\n"
                "\r\n");
}

// Thousands of wells the plume misses: all counted, ten named.
TEST(WellsReport, WarningNamesTenWellsAndCountsTheRest) {
  std::string wells = "well,x,y,observed\n";
  for (int i = 1; i <= 2500; ++i)
    wells += "N" + std::to_string(i) + ",0,1000,0.5\n";
  for (int i = 1; i <= 12; ++i) wells += "C" + std::to_string(i) + ",0,0,<1\n";
  WellsRun run(ParFile("Many"), wells);
  ASSERT_EQ(run.result.status, 0) << run.result.output;
  const std::string fit = FitLines(run.txt);
  EXPECT_TRUE(
      fit.starts_with("\tFit over 0 of 2500 wells with an observed "
                      "concentration above zero:\r\n"))
      << fit;
  EXPECT_NE(fit.find("\twells not reached by the plume......................."
                     ": 2500\r\n"),
            std::string::npos)
      << fit;
  EXPECT_NE(fit.find("\tnon-detects that contradict the model................"
                     ": 12\r\n"),
            std::string::npos)
      << fit;
  EXPECT_NE(fit.find("\tWARNING: 2500 wells measured above zero are not "
                     "reached by the plume and are left out of the fit: N1, "
                     "N2, N3, N4, N5, N6, N7, N8, N9, N10 and 2490 more.\r\n"),
            std::string::npos)
      << fit;
  EXPECT_NE(fit.find("\tWARNING: 12 non-detects have a modelled "
                     "concentration above their limit, which contradicts the "
                     "model: C1, C2, C3, C4, C5, C6, C7, C8, C9, C10 and 2 "
                     "more.\r\n"),
            std::string::npos)
      << fit;
}

TEST(WellsReport, NoWellMeasuredAboveZero) {
  // The limit 2 is above the 1.5958 the source gives: no contradiction.
  WellsRun run(ParFile("None"), "x,y,observed\n0,0,\n0,0,<2\n0,0,0\n");
  ASSERT_EQ(run.result.status, 0) << run.result.output;
  const std::string fit =
      "\tFit over 0 of 0 wells with an observed concentration above zero:\r\n"
      "\twells in the fit.....................................: 0\r\n"
      "\twells not reached by the plume.......................: 0\r\n"
      "\tnon-detects that contradict the model................: 0\r\n"
      "\tNon-detects (<) are listed and left out of the fit.\r\n"
      "\r\n";
  EXPECT_EQ(FitLines(run.txt), fit);
}

// ---- Runs without wells, and refused runs --------------------------------

TEST(WellsRuns, WithoutAFourthArgumentEveryOutputAsBefore) {
  const std::string par = ParFile("Same", {{"lam", "0.001"}});
  WellsRun plain(par, std::nullopt, {"RUN.PAR", "RUN.DAT", "RUN.TXT"});
  WellsRun wells(par, "x,y\n10,1\n");
  WellsRun noResults(par, "x,y\n10,1\n",
                     {"RUN.PAR", "RUN.DAT", "RUN.TXT", "RUN.WELLS.CSV"});
  ASSERT_EQ(plain.result.status, 0);
  ASSERT_EQ(wells.result.status, 0) << wells.result.output;
  ASSERT_EQ(noResults.result.status, 0) << noResults.result.output;
  EXPECT_EQ(ListFolder(plain.dir.path()),
            (std::vector<std::string>{"RUN.DAT", "RUN.PAR", "RUN.TXT"}));
  EXPECT_EQ(plain.result.output.find("wells"), std::string::npos);
  // The data file does not change with wells; the report only gains its
  // section before the closing empty line.
  EXPECT_EQ(wells.dat, plain.dat);
  const std::string body = plain.txt.substr(0, plain.txt.size() - 2);
  EXPECT_EQ(wells.txt.substr(0, body.size()), body);
  const std::string heading = "\r\n\tConcentrations at the wells:\r\n";
  EXPECT_EQ(wells.txt.substr(body.size(), heading.size()), heading);
  // Without a fifth name no receptors file is made.
  EXPECT_EQ(noResults.txt, wells.txt);
  EXPECT_EQ(ListFolder(noResults.dir.path()),
            (std::vector<std::string>{"RUN.DAT", "RUN.PAR", "RUN.TXT",
                                      "RUN.WELLS.CSV"}));
}

struct RefusedCase {
  const char* name;
  std::map<std::string, std::string> changes;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class WellsRefusedTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(WellsRefusedTest, AllOutputsEmpty) {
  TempDir dir;
  WriteBytes(dir / "RUN.PAR", ParFile("Refused", GetParam().changes));
  WriteBytes(dir / "RUN.WELLS.CSV", "x,y\n1,2\n");
  for (const char* name : {"RUN.DAT", "RUN.TXT", "RUN.RECEPTORS.CSV"})
    WriteBytes(dir / name, "old");
  const RunResult run = RunModel(dir.path(), kAllArgs);
  EXPECT_EQ(run.status, 2) << run.output;
  for (const char* name : {"RUN.DAT", "RUN.TXT", "RUN.RECEPTORS.CSV"})
    EXPECT_EQ(ReadBytes(dir / name), "") << name;
  EXPECT_EQ(ReadBytes(dir / "RUN.WELLS.CSV"), "x,y\n1,2\n");
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, WellsRefusedTest,
    testing::Values(RefusedCase{"ByTheChecks", {{"Sch", "0.1"}}},
                    RefusedCase{"UndefinedResults", {{"Vx", "0"}}}),
    [](const testing::TestParamInfo<RefusedCase>& info) {
      return std::string(info.param.name);
    });

// ---- Faults of the wells file --------------------------------------------

struct FaultCase {
  const char* name;
  std::optional<std::string> wells;  // none: no wells file at all
  std::string message;               // the one message
  bool bWindows1252 = false;         // the file is read as Windows-1252
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

std::string Rows(int count) {
  std::string text = "x,y\n";
  for (int i = 0; i < count; ++i) text += "1,2\n";
  return text;
}

class WellsFaultTest : public testing::TestWithParam<FaultCase> {};

// One message naming the file, the line and the column, exit status 1, and
// every file as it was: the wells file is read before any output is made.
TEST_P(WellsFaultTest, OneMessageNoFileTouched) {
  const FaultCase& c = GetParam();
  TempDir dir;
  const std::map<std::string, std::string> before = {
      {"RUN.PAR", ParFile("Faults")},
      {"RUN.DAT", "old data"},
      {"RUN.TXT", "old report"},
      {"RUN.RECEPTORS.CSV", "old results"}};
  for (const auto& [name, bytes] : before) WriteBytes(dir / name, bytes);
  if (c.wells) WriteBytes(dir / "RUN.WELLS.CSV", *c.wells);

  const RunResult run = RunModel(dir.path(), kAllArgs);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, kBanner + kReadingWells +
                            (c.bWindows1252 ? kReadAs1252 : "") + c.message);
  for (const auto& [name, bytes] : before)
    EXPECT_EQ(ReadBytes(dir / name), bytes) << name;
  std::vector<std::string> names = {"RUN.DAT", "RUN.PAR", "RUN.RECEPTORS.CSV",
                                    "RUN.TXT"};
  if (c.wells) {
    names.push_back("RUN.WELLS.CSV");
    EXPECT_EQ(ReadBytes(dir / "RUN.WELLS.CSV"), *c.wells);
  }
  EXPECT_EQ(ListFolder(dir.path()), names);
}

INSTANTIATE_TEST_SUITE_P(
    Files, WellsFaultTest,
    testing::Values(
        FaultCase{"NoWellsFile", std::nullopt,
                  Message(MSG_CANNOT_READ_WELLS, "RUN.WELLS.CSV")},
        FaultCase{"EmptyFile", "", WellsFault(1, "", MSG_WELLS_NO_HEADER)},
        FaultCase{"OnlyComments", "# wells\r\n\r\n",
                  WellsFault(3, "", MSG_WELLS_NO_HEADER)},
        FaultCase{"NoXColumn", "well,y\nA,1\n",
                  WellsFault(1, "", MSG_WELLS_NO_X)},
        FaultCase{"NoYColumn", "# sampled May\nx;Y2\n1;2\n",
                  WellsFault(2, "", MSG_WELLS_NO_Y)},
        FaultCase{"DuplicateColumn", "x,y,Observed,observed\n",
                  WellsFault(1, Numbered(4),
                             Message(MSG_WELLS_NAMED_TWICE, "observed"))},
        FaultCase{
            "DuplicateInOtherCase", "x,y,X\n1,2,3\n",
            WellsFault(1, Numbered(3), Message(MSG_WELLS_NAMED_TWICE, "X"))},
        FaultCase{
            "NotANumber", "well,x,y\nA,1,abc\n",
            WellsFault(2, Named("y"), Message(MSG_WELLS_NOT_A_NUMBER, "abc"))},
        FaultCase{"CommentAfterTheHeader", "x,y\n1,2\n# a note\n",
                  WellsFault(3, Named("x"),
                             Message(MSG_WELLS_NOT_A_NUMBER, "# a note"))},
        FaultCase{
            "DecimalCommaWithCommas", "x,y\n\"1,5\",2\n",
            WellsFault(2, Named("x"), Message(MSG_WELLS_NOT_A_NUMBER, "1,5"))},
        FaultCase{
            "Infinity", "x,y\n1,inf\n",
            WellsFault(2, Named("y"), Message(MSG_WELLS_NOT_A_NUMBER, "inf"))},
        FaultCase{
            "Hexadecimal", "x,y\n0x10,1\n",
            WellsFault(2, Named("x"), Message(MSG_WELLS_NOT_A_NUMBER, "0x10"))},
        FaultCase{"OutOfRange", "x,y\n1e400,1\n",
                  WellsFault(2, Named("x"),
                             Message(MSG_WELLS_OUT_OF_RANGE, "1e400"))},
        FaultCase{"EmptyCoordinate", "x,y\n1,2\n,2\n",
                  WellsFault(3, Named("x"), MSG_WELLS_CELL_EMPTY)},
        FaultCase{"MissingCoordinate", "well,x,y\nA,1\n",
                  WellsFault(2, Named("y"), MSG_WELLS_CELL_EMPTY)},
        FaultCase{"NegativeConcentration", "x,y,observed\n1,2,0.1\n1,2,-0.2\n",
                  WellsFault(3, Named("observed"),
                             Message(MSG_WELLS_NEGATIVE, "-0.2"))},
        FaultCase{"NegativeLimit", "x;y;observed\n1;2;<-0,5\n",
                  WellsFault(2, Named("observed"),
                             Message(MSG_WELLS_NEGATIVE, "<-0,5"))},
        FaultCase{"LimitNotANumber", "x,y,observed\n1,2,<\n1,2,n.d.\n",
                  WellsFault(2, Named("observed"),
                             Message(MSG_WELLS_NOT_A_NUMBER, "<"))},
        FaultCase{
            "TooManyRows", Rows(10001),
            WellsFault(10002, "", Message(MSG_WELLS_TOO_MANY_WELLS, 10000))},
        FaultCase{"LineTooLong",
                  "x,y,notes\n1,2," + std::string(4093, 'n') + "\n",
                  WellsFault(2, "", Message(MSG_WELLS_LINE_TOO_LONG, 4096))},
        FaultCase{"NameTooLong",
                  "well,x,y\n" + std::string(128, 'w') + ",1,2\n",
                  WellsFault(2, Named("well"),
                             Message(MSG_WELLS_NAME_TOO_LONG, 127))},
        FaultCase{"UnquotedSeparatorInName", "well,x,y\nMW 3, north,1,2\n",
                  WellsFault(2, Numbered(4), MSG_WELLS_TOO_MANY_CELLS)},
        FaultCase{"QuoteNotClosed", "well,x,y\n\"MW 3,1,2\n",
                  WellsFault(2, Named("well"), MSG_WELLS_QUOTE_OPEN)},
        FaultCase{"TextAfterQuote", "well,x,y\n\"MW\" 3,1,2\n",
                  WellsFault(2, Named("well"), MSG_WELLS_AFTER_QUOTE)},
        FaultCase{
            "ZeroByte", std::string("x,y\n1,2\n3,\0\n", 11),
            WellsFault(3, Named("y"), Message(MSG_WELLS_CONTROL, 0x0000))},
        FaultCase{
            "EscapeInName", "well,x,y\nA\x1B[31m,1,2\n",
            WellsFault(2, Named("well"), Message(MSG_WELLS_CONTROL, 0x001B))},
        FaultCase{
            "DeleteInAnyColumn", "x,y,notes\n1,2,a\x7F\n",
            WellsFault(2, Named("notes"), Message(MSG_WELLS_CONTROL, 0x007F))},
        FaultCase{
            "C1ControlInName", "well,x,y\nA\xC2\x85,1,2\n",
            WellsFault(2, Named("well"), Message(MSG_WELLS_CONTROL, 0x0085))},
        FaultCase{
            "C1ControlInHeader", "x,y,\xC2\x9Bnotes\n",
            WellsFault(1, Numbered(3), Message(MSG_WELLS_CONTROL, 0x009B))},
        // Windows-1252 leaves 0x81 undefined: it reads as U+0081.
        FaultCase{
            "UndefinedWindows1252ByteInName", "well,x,y\nA\x81,1,2\n",
            WellsFault(2, Named("well"), Message(MSG_WELLS_CONTROL, 0x0081)),
            true},
        FaultCase{
            "RightToLeftOverrideInName",
            "well,x,y\nA\xE2\x80\xAE"
            "1-WM,1,2\n",
            WellsFault(2, Named("well"), Message(MSG_WELLS_BIDI, 0x202E))},
        FaultCase{
            "EmbeddingInObserved",
            "x,y,observed\n1,2,\xE2\x80\xAA"
            "1\n",
            WellsFault(2, Named("observed"), Message(MSG_WELLS_BIDI, 0x202A))},
        FaultCase{"IsolateInX", "x,y\n1\xE2\x81\xA9,2\n",
                  WellsFault(2, Named("x"), Message(MSG_WELLS_BIDI, 0x2069))},
        FaultCase{"IsolateInHeader", "x,y,\xE2\x81\xA6well\n",
                  WellsFault(1, Numbered(3), Message(MSG_WELLS_BIDI, 0x2066))},
        // A byte-order mark says UTF-8: the file is not read otherwise.
        FaultCase{"ByteOrderMarkThenNotUtf8",
                  "\xEF\xBB\xBFwell,x,y\nA,1,2\nM\xFCller,1,2\n",
                  WellsFault(3, Named("well"),
                             Message(MSG_WELLS_NOT_UTF8_BYTE, 0xFC))},
        // \xE9 is one byte of Windows-1252 and two of UTF-8.
        FaultCase{
            "NameTooLongOnceConverted",
            "well,x,y\n" + std::string(126, 'w') + "\xE9,1,2\n",
            WellsFault(2, Named("well"), Message(MSG_WELLS_NAME_TOO_LONG, 127)),
            true},
        FaultCase{"Utf16", std::string("\xFF\xFEx\0,\0y\0\r\0\n\0", 12),
                  WellsFault(1, "", MSG_WELLS_UTF16)},
        FaultCase{"Binary", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
                  WellsFault(1, "", MSG_WELLS_NO_X), true}),
    [](const testing::TestParamInfo<FaultCase>& info) {
      return std::string(info.param.name);
    });

// ---- Encodings and signs --------------------------------------------------

// A file saved in a Windows code page: read as Windows-1252, said so on the
// stage line, its names in UTF-8 in the report and the receptors file. An
// observed -0 is 0, not a negative concentration.
TEST(WellsEncodings, Windows1252FileReadAndSaidSo) {
  WellsRun run(
      ParFile("Latin"),
      "Well;x;y;observed\r\nM\xFCller;0;0;-0\r\n\x93Nord\x94;-0;0;\r\n");
  ASSERT_EQ(run.result.status, 0) << run.result.output;
  EXPECT_TRUE(run.result.output.starts_with(std::string(kBanner) +
                                            kReadingWells + kReadAs1252 +
                                            Message(MSG_READING_INPUT, "")))
      << run.result.output;
  const auto rows = ResultRows(run.csv);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], "M\xC3\xBCller");
  EXPECT_EQ(rows[0][4], "-0");  // as written
  EXPECT_EQ(rows[1][0], "\xE2\x80\x9CNord\xE2\x80\x9D");
  EXPECT_EQ(rows[1][1], "0");
  // Columns of 16 characters, not bytes: "Müller" is 6 characters.
  EXPECT_NE(run.txt.find("\r\n\tM\xC3\xBCller            0.00E+000  0.00E+000  "
                         "1.60E+000  0.00E+000            \r\n"),
            std::string::npos)
      << run.txt;
  EXPECT_NE(run.txt.find("\r\n\t\xE2\x80\x9CNord\xE2\x80\x9D            "
                         "0.00E+000  0.00E+000  1.60E+000"),
            std::string::npos)
      << run.txt;
}

struct PipeCase {
  const char* name;
  std::string wells;
  int status;
  std::string end;  // what the output ends with
};

void PrintTo(const PipeCase& c, std::ostream* os) { *os << c.name; }

class WellsPipeTest : public testing::TestWithParam<PipeCase> {};

// A wells file that cannot be read twice, a FIFO: one whose rows are ASCII
// up to the first byte that is not UTF-8 is read on as Windows-1252; one
// that held UTF-8 text before is refused, since it cannot be read again.
TEST_P(WellsPipeTest, ReadOnceOnly) {
  const PipeCase& c = GetParam();
  TempDir dir;
  WriteBytes(dir / "RUN.PAR", ParFile("Pipe"));
  const std::string fifo = dir / "RUN.WELLS.CSV";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const FifoWriter writer(fifo, c.wells);
  ASSERT_GT(writer.pid, 0);
  const RunResult run = FinishModel(StartModel(dir.path(), kAllArgs), 30);
  EXPECT_EQ(run.status, c.status) << run.output;
  EXPECT_TRUE(run.output.ends_with(c.end)) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Fifo, WellsPipeTest,
    testing::Values(
        PipeCase{"AsciiBefore", "well,x,y\nA,1,2\nM\xFCller,3,4\n", 0,
                 MSG_EXITING},
        PipeCase{"Utf8Before", "well,x,y\nCaf\xC3\xA9,1,2\nM\xFCller,3,4\n", 1,
                 kReadingWells +
                     WellsFault(3, Named("well"),
                                Message(MSG_WELLS_NOT_UTF8_BYTE, 0xFC))}),
    [](const testing::TestParamInfo<PipeCase>& info) {
      return std::string(info.param.name);
    });

// ---- Names that clash, and writes that fail -------------------------------

struct WellsClashCase {
  const char* name;
  std::vector<std::string> args;
  std::string message;
};

void PrintTo(const WellsClashCase& c, std::ostream* os) { *os << c.name; }

class WellsClashTest : public testing::TestWithParam<WellsClashCase> {};

// No output may be the input, the wells file or another output: refused
// before the wells are read or any output is touched.
TEST_P(WellsClashTest, RefusedWithEveryFileUntouched) {
  const WellsClashCase& c = GetParam();
  TempDir dir;
  WriteBytes(dir / "run.par", ParFile("Input"));
  WriteBytes(dir / "w.csv", "x,y\n1,0\n");
  fs::create_symlink("w.csv", dir / "wells.lnk");
  WriteBytes(dir / "old.txt", "old report");
  std::map<std::string, std::string> before;
  for (const std::string& name : ListFolder(dir.path()))
    before[name] = fs::is_symlink(dir / name) ? "link" : ReadBytes(dir / name);

  const RunResult run = RunModel(dir.path(), c.args);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, kBanner + c.message);
  std::map<std::string, std::string> after;
  for (const std::string& name : ListFolder(dir.path()))
    after[name] = fs::is_symlink(dir / name) ? "link" : ReadBytes(dir / name);
  EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(
    Names, WellsClashTest,
    testing::Values(
        WellsClashCase{"ResultsNamedAsTheInput",
                       {"RUN.PAR", "RUN.DAT", "RUN.TXT", "W.CSV", "run.par"},
                       Message(MSG_OUTPUT_CLASH, "run.par", MSG_ROLE_RECEPTORS,
                               MSG_ROLE_INPUT, "RUN.PAR")},
        WellsClashCase{"ResultsNamedAsTheWellsFile",
                       {"RUN.PAR", "RUN.DAT", "RUN.TXT", "W.CSV", "./w.csv"},
                       Message(MSG_OUTPUT_CLASH, "./w.csv", MSG_ROLE_RECEPTORS,
                               MSG_ROLE_WELLS, "W.CSV")},
        WellsClashCase{"DataNamedAsTheWellsFile",
                       {"RUN.PAR", "W.CSV", "RUN.TXT", "w.csv", "R.CSV"},
                       Message(MSG_OUTPUT_CLASH, "W.CSV", MSG_ROLE_DATA,
                               MSG_ROLE_WELLS, "w.csv")},
        WellsClashCase{"TextAsLinkToTheWellsFile",
                       {"RUN.PAR", "RUN.DAT", "WELLS.LNK", "W.CSV"},
                       Message(MSG_OUTPUT_CLASH, "WELLS.LNK", MSG_ROLE_TEXT,
                               MSG_ROLE_WELLS, "W.CSV")},
        WellsClashCase{"NewResultsAndDataSameName",
                       {"RUN.PAR", "NEW.DAT", "RUN.TXT", "W.CSV", "new.dat"},
                       Message(MSG_OUTPUT_CLASH, "new.dat", MSG_ROLE_RECEPTORS,
                               MSG_ROLE_DATA, "NEW.DAT")},
        WellsClashCase{"ResultsAsTheOldReport",
                       {"RUN.PAR", "RUN.DAT", "old.txt", "W.CSV", "OLD.TXT"},
                       Message(MSG_OUTPUT_CLASH, "OLD.TXT", MSG_ROLE_RECEPTORS,
                               MSG_ROLE_TEXT, "old.txt")}),
    [](const testing::TestParamInfo<WellsClashCase>& info) {
      return std::string(info.param.name);
    });

// The receptors file is written complete or not at all, with the other
// outputs: when it cannot be written every output is left empty.
TEST(WellsWrites, FullDeviceAsResults) {
  TempDir dir;
  WriteBytes(dir / "RUN.PAR", ParFile("Full"));
  WriteBytes(dir / "RUN.WELLS.CSV", "x,y\n1,0\n");
  WriteBytes(dir / "RUN.DAT", "old results");
  WriteBytes(dir / "RUN.TXT", "old report");
  const RunResult run = RunModel(dir.path(), {"RUN.PAR", "RUN.DAT", "RUN.TXT",
                                              "RUN.WELLS.CSV", "/dev/full"});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.output.ends_with(
      Message(MSG_CANNOT_WRITE, MSG_ROLE_RECEPTORS, "/dev/full")))
      << run.output;
  EXPECT_EQ(ReadBytes(dir / "RUN.DAT"), "");
  EXPECT_EQ(ReadBytes(dir / "RUN.TXT"), "");
}

TEST(WellsWrites, NoRoomForTheResults) {
  // Names of 127 bytes: the receptors file carries them whole and becomes the
  // largest output, the report cuts them to 16 characters.
  std::string wells = "well,x,y\n";
  for (int i = 0; i < 200; ++i)
    wells += std::string(120, 'n') + std::to_string(1000000 + i) + "," +
             std::to_string(i) + ",1\n";
  TempDir solo;
  WriteBytes(solo / "RUN.PAR", ParFile("Room"));
  WriteBytes(solo / "RUN.WELLS.CSV", wells);
  ASSERT_EQ(RunModel(solo.path(), kAllArgs).status, 0);
  const std::size_t txtSize = ReadBytes(solo / "RUN.TXT").size();
  const std::size_t csvSize = ReadBytes(solo / "RUN.RECEPTORS.CSV").size();
  ASSERT_GT(csvSize, txtSize + 1000);

  TempDir dir;
  WriteBytes(dir / "RUN.PAR", ParFile("Room"));
  WriteBytes(dir / "RUN.WELLS.CSV", wells);
  for (const char* name : {"RUN.DAT", "RUN.TXT", "RUN.RECEPTORS.CSV"})
    WriteBytes(dir / name, "old");
  ModelOptions options;
  options.fileSizeLimit = static_cast<long>(txtSize + 500);
  const RunResult run = FinishModel(StartModel(dir.path(), kAllArgs, options));
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.output.ends_with(
      Message(MSG_CANNOT_WRITE, MSG_ROLE_RECEPTORS, "RUN.RECEPTORS.CSV")))
      << run.output;
  for (const char* name : {"RUN.DAT", "RUN.TXT", "RUN.RECEPTORS.CSV"})
    EXPECT_EQ(ReadBytes(dir / name), "") << name;
  EXPECT_EQ(ListFolder(dir.path()),
            (std::vector<std::string>{"RUN.DAT", "RUN.PAR", "RUN.RECEPTORS.CSV",
                                      "RUN.TXT", "RUN.WELLS.CSV"}));
}

}  // namespace
