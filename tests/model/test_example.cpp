// The example parameter set: laid out as the interface writes it, and a run
// on it shows all five contours near the source and some vanishing
// downstream.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support.h"

namespace {

const std::string kExample = std::string(KESTRUNE_EXAMPLES) + "/EXAMPLE.PAR";

TEST(Example, IsLaidOutAsTheInterfaceWritesIt) {
  const std::string text = ReadBytes(kExample);
  std::string rest;
  const std::vector<std::string> lines = SplitCrLf(text, &rest);
  ASSERT_EQ(lines.size(), 26u);
  EXPECT_EQ(rest, "");
  EXPECT_GE(lines[0].size(), 1u);
  EXPECT_LE(lines[0].size(), 59u);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    EXPECT_GE(lines[i].size(), 1u) << i;
    EXPECT_LE(lines[i].size(), 7u) << lines[i];
    EXPECT_EQ(lines[i].find_first_not_of("0123456789+-.E"), std::string::npos)
        << lines[i];
  }
}

// The contour rows of the data file, as numbers.
std::vector<std::vector<double>> ContourRows(const std::string& dat) {
  const std::vector<std::string> lines = SplitCrLf(dat, nullptr);
  int xRows = 0, yRows = 0;
  std::istringstream(lines.at(2).substr(2)) >> xRows;
  std::istringstream(lines.at(3).substr(2)) >> yRows;
  std::vector<std::vector<double>> rows;
  for (int i = 0; i < xRows; ++i) {
    std::istringstream row(lines.at(5 + xRows + yRows + i));
    std::vector<double> values(6);
    for (double& v : values) row >> v;
    rows.push_back(values);
  }
  return rows;
}

TEST(Example, ContoursAppearNearTheSourceAndSomeVanish) {
  TempDir dir;
  WriteBytes(dir / "EXAMPLE.PAR", ReadBytes(kExample));
  const RunResult run =
      RunModel(dir.path(), {"EXAMPLE.PAR", "EXAMPLE.DAT", "EXAMPLE.TXT"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.find("WARNING"), std::string::npos);
  const auto rows = ContourRows(ReadBytes(dir / "EXAMPLE.DAT"));
  ASSERT_GE(rows.size(), 10u);
  // All five levels exist at the first two grid points.
  for (int i = 0; i < 2; ++i)
    for (int k = 1; k <= 5; ++k) EXPECT_GT(rows[i][k], 0.0) << i << " " << k;
  // At the far end the highest levels are gone, the lowest is still there.
  EXPECT_GT(rows.back()[1], 0.0);
  EXPECT_EQ(rows.back()[4], 0.0);
  EXPECT_EQ(rows.back()[5], 0.0);
  EXPECT_NE(ReadBytes(dir / "EXAMPLE.TXT"), "");
}

// The example wells file beside the example: read with it, every well gets
// a modelled concentration, and the report's fit counts the five wells
// measured above zero (one is a non-detect, one was not sampled).
TEST(Example, WellsFileRunsWithTheExample) {
  TempDir dir;
  WriteBytes(dir / "EXAMPLE.PAR", ReadBytes(kExample));
  WriteBytes(dir / "EXAMPLE.wells.csv",
             ReadBytes(std::string(KESTRUNE_EXAMPLES) + "/EXAMPLE.wells.csv"));
  const RunResult run =
      RunModel(dir.path(), {"EXAMPLE.PAR", "EXAMPLE.DAT", "EXAMPLE.TXT",
                            "EXAMPLE.wells.csv", "EXAMPLE.receptors.csv"});
  ASSERT_EQ(run.status, 0) << run.output;
  const std::vector<std::string> rows =
      SplitCrLf(ReadBytes(dir / "EXAMPLE.receptors.csv"), nullptr);
  ASSERT_EQ(rows.size(), 8u);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    // The modelled cell, found from the right since a name may hold a
    // comma, is never empty.
    const std::size_t ratio = rows[i].rfind(',');
    const std::size_t observed = rows[i].rfind(',', ratio - 1);
    const std::size_t modelled = rows[i].rfind(',', observed - 1);
    EXPECT_GT(observed - modelled, 1u) << rows[i];
  }
  EXPECT_NE(
      ReadBytes(dir / "EXAMPLE.TXT")
          .find(
              "\twells in the fit.....................................: 5\r\n"),
      std::string::npos);
}

}  // namespace
