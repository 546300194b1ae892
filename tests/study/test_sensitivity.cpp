// sensitivity: each row equals single kestrune runs with the parameter at
// its low and at its high, the others as in the parameter file; the rows of
// a well lead with the parameter that moves it most.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "study_support.h"

namespace {

// Positions of the parameters in the parameter file.
int Position(const std::string& name) {
  for (int i = 0; i < 25; ++i)
    if (kParamNames[i] == name) return i;
  return -1;
}

struct RangeRow {
  std::string parameter;
  std::string low;
  std::string high;
};

// Ranges of every kind over the example site; the texts are what the
// parameter file of a single run gets.
const std::vector<RangeRow> kRanges = {
    {"mL", "0.003", "0.03"},   {"aT", "0.1", "5"},      {"lam", "0", "0.0005"},
    {"Vx", "0.05", "0.3"},     {"Ret", "1", "4"},       {"naq", "0.25", "0.4"},
    {"Wf", "50", "150"},       {"Kh", "1e-05", "0.01"}, {"U10", "0", "10"},
    {"If", "0.0002", "0.002"}, {"aL", "2", "50"}};

// Far down the flow the plume is lost at one end of some ranges (a value
// of 0) and not at the other: those lead.
const std::vector<WellSpec> kWells = {{"MW-1", 30, 0, "0.031"},
                                      {"MW-2", 80, 12, "0.034"},
                                      {"Up", -20, 0, ""},
                                      {"MW-6", 400, -10, "0.0085"},
                                      {"Supply, farm", 600, 40, ""},
                                      {"Far", 1e6, 0, ""}};

std::string RangesFile() {
  std::vector<std::string> rows;
  const char* const kinds[] = {"lognormal", "log-uniform", "uniform",
                               "normal",    "triangular",  ""};
  int k = 0;
  for (const RangeRow& r : kRanges) {
    const std::string kind = kinds[k++ % 6];
    std::string mode = kind == "triangular" ? r.low : "";
    rows.push_back(r.parameter + "," + r.low + "," + r.high + "," + kind + "," +
                   mode);
  }
  return RangesText(rows);
}

TEST(Sensitivity, RowsAreSingleKestruneRunsAtLowAndHigh) {
  TempDir dir;
  const std::string example =
      ReadBytes(std::string(KESTRUNE_EXAMPLES) + "/EXAMPLE.PAR");
  WriteBytes(dir / "S.PAR", example);
  WriteBytes(dir / "S.wells.csv", WellsText(kWells));
  WriteBytes(dir / "S.ranges.csv", RangesFile());
  const RunResult run = RunStudy(
      dir.path(),
      {"sensitivity", "S.PAR", "S.wells.csv", "S.ranges.csv", "SENS.CSV"});
  ASSERT_EQ(run.status, 0) << run.output;
  const CsvRows rows = ReadCsv(dir / "SENS.CSV");
  ASSERT_EQ(rows.size(), 1 + kWells.size() * kRanges.size());
  EXPECT_EQ(rows[0],
            (std::vector<std::string>{"well", "parameter", "low", "high",
                                      "c_low", "c_base", "c_high"}));

  // What kestrune writes at the wells for each single change.
  const std::vector<std::string> base =
      ModelledByKestrune(dir.path(), example, kWells);
  std::map<std::string, std::vector<std::string>> atLow, atHigh;
  for (const RangeRow& r : kRanges) {
    std::vector<std::string> values = ParValues(example);
    values[Position(r.parameter)] = r.low;
    atLow[r.parameter] =
        ModelledByKestrune(dir.path(), ParText("low", values), kWells);
    values[Position(r.parameter)] = r.high;
    atHigh[r.parameter] =
        ModelledByKestrune(dir.path(), ParText("high", values), kWells);
  }

  std::size_t row = 1;
  for (std::size_t w = 0; w < kWells.size(); ++w) {
    std::map<std::string, int> seen;
    for (std::size_t k = 0; k < kRanges.size(); ++k, ++row) {
      const std::vector<std::string>& cells = rows[row];
      ASSERT_EQ(cells.size(), 7u) << row;
      EXPECT_EQ(cells[0], kWells[w].name) << row;
      const std::string& parameter = cells[1];
      ++seen[parameter];
      EXPECT_EQ(cells[4], atLow[parameter][w]) << parameter << " " << w;
      EXPECT_EQ(cells[5], base[w]) << parameter << " " << w;
      EXPECT_EQ(cells[6], atHigh[parameter][w]) << parameter << " " << w;
    }
    EXPECT_EQ(seen.size(), kRanges.size()) << "every parameter once";
  }
}

// |log10(c_high / c_low)| of a row: infinite where only one end reaches
// the well, zero where neither does.
double Effect(const std::vector<std::string>& cells) {
  const double low = cells[4].empty() ? 0 : std::strtod(cells[4].c_str(), 0);
  const double high = cells[6].empty() ? 0 : std::strtod(cells[6].c_str(), 0);
  if (low > 0 && high > 0) return std::fabs(std::log10(high / low));
  if ((low > 0) != (high > 0)) return std::numeric_limits<double>::infinity();
  return 0;
}

TEST(Sensitivity, RowsOfAWellLeadWithTheLargestEffect) {
  TempDir dir;
  CopyExample(dir.path());
  WriteBytes(dir / "S.wells.csv", WellsText(kWells));
  WriteBytes(dir / "S.ranges.csv", RangesFile());
  const RunResult run =
      RunStudy(dir.path(), {"sensitivity", "EXAMPLE.PAR", "S.wells.csv",
                            "S.ranges.csv", "SENS.CSV"});
  ASSERT_EQ(run.status, 0) << run.output;
  const CsvRows rows = ReadCsv(dir / "SENS.CSV");
  const std::size_t perWell = kRanges.size();
  for (std::size_t start = 1; start + perWell <= rows.size();
       start += perWell) {
    for (std::size_t i = start + 1; i < start + perWell; ++i)
      EXPECT_GE(Effect(rows[i - 1]), Effect(rows[i])) << "row " << i;
  }
  // At the upstream well no end reaches it: the rows keep the ranges
  // file's order.
  const std::size_t up = 1 + 2 * perWell;
  for (std::size_t k = 0; k < perWell; ++k)
    EXPECT_EQ(rows[up + k][1], kRanges[k].parameter);
  // The mass loading scales the source: at MW-1 its tenfold range moves
  // the well tenfold.
  int found = 0;
  for (std::size_t k = 1; k <= perWell; ++k) {
    if (rows[k][1] != "mL") continue;
    EXPECT_NEAR(Effect(rows[k]), 1.0, 1e-12);
    ++found;
  }
  EXPECT_EQ(found, 1);
}

}  // namespace
