// A well's concentration in a study is the value kestrune writes for the
// same parameters, to the last bit: the receptors file of the real kestrune
// beside the closed form of check and the base of sensitivity, cell for
// cell, in the shortest text that reads back to the same double.

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "plume_sets.h"
#include "study_support.h"

namespace {

// Wells everywhere a study may meet them: upstream of the source (no
// value), at the source, near and far along the axis, across it, and so
// far off that the plume's value underflows to zero.
std::vector<WellSpec> SpreadWells() {
  std::vector<WellSpec> wells;
  const double xs[] = {-10, 0, 5, 49.5, 300, 2000, 1e5};
  const double ys[] = {0, 3, -40, 500};
  int n = 0;
  for (double x : xs)
    for (double y : ys) wells.push_back({"W" + std::to_string(++n), x, y, ""});
  return wells;
}

// The 25 values of p as texts that read back to the very same doubles.
std::vector<std::string> ExactTexts(const PlumeParams& p) {
  std::vector<std::string> values;
  for (int i = 0; i < 25; ++i) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", ParamValue(p, i));
    values.push_back(text);
  }
  return values;
}

// The column of a study's CSV output, one cell per well.
std::vector<std::string> Column(const CsvRows& rows, int column, int step) {
  std::vector<std::string> cells;
  for (std::size_t i = 1; i < rows.size(); i += step)
    cells.push_back(rows[i].size() > static_cast<std::size_t>(column)
                        ? rows[i][column]
                        : "?");
  return cells;
}

void ExpectStudyGivesKestrunesValues(const std::string& par) {
  TempDir dir;
  const std::vector<WellSpec> wells = SpreadWells();
  const std::vector<std::string> byModel =
      ModelledByKestrune(dir.path(), par, wells);
  ASSERT_EQ(byModel.size(), wells.size());

  WriteBytes(dir / "S.PAR", par);
  WriteBytes(dir / "S.wells.csv", WellsText(wells));
  WriteBytes(dir / "S.ranges.csv", RangesText({"aL,1,100,,", "mL,1e-6,1,,"}));
  const RunResult check =
      RunStudy(dir.path(), {"check", "S.PAR", "S.wells.csv", "CHECK.CSV"});
  ASSERT_EQ(check.status, 0) << check.output;
  const RunResult sensitivity = RunStudy(
      dir.path(),
      {"sensitivity", "S.PAR", "S.wells.csv", "S.ranges.csv", "SENS.CSV"});
  ASSERT_EQ(sensitivity.status, 0) << sensitivity.output;

  EXPECT_EQ(Column(ReadCsv(dir / "CHECK.CSV"), 3, 1), byModel);
  // Two rows per well, one per range, each with the base value.
  EXPECT_EQ(Column(ReadCsv(dir / "SENS.CSV"), 5, 2), byModel);
  EXPECT_EQ(byModel[0], "");  // upstream: the model has no value there
}

TEST(WellValues, TheExampleAsKestruneWritesIt) {
  ExpectStudyGivesKestrunesValues(
      ReadBytes(std::string(KESTRUNE_EXAMPLES) + "/EXAMPLE.PAR"));
}

TEST(WellValues, RandomSitesAsKestruneWritesThem) {
  std::mt19937_64 random(20);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    ExpectStudyGivesKestrunesValues(
        ParText("Random site", ExactTexts(RandomPlumeParams(random))));
  }
}

// A source widened by the mass balance (Co capped at CA) changes StdDev,
// which the study takes as the model does.
TEST(WellValues, AWidenedSourceAsKestruneWritesIt) {
  ExpectStudyGivesKestrunesValues(
      ParFile("Widened", {{"Af", "100000"}, {"If", "0.1"}}));
}

}  // namespace
