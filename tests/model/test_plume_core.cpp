// The model's arithmetic as a library: the value the core gives at a point
// is, to the last bit, the one the model writes for a well there, for
// random parameter sets run by the real program.

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "plume.h"
#include "plume_sets.h"
#include "support.h"

namespace {

// A double as text that reads back to the same double.
std::string Exact(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

double Read(const std::string& text) {
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The parameter file of p, every value exact.
std::string ExactParFile(const PlumeParams& p) {
  const double values[] = {
      p.Xmin, p.Xmax, p.Xres, p.Ymin, p.Ymax, p.Yres, p.Wf, p.Af,  p.U10,
      p.If,   p.Lv,   p.Lu,   p.lamV, p.mL,   p.Bw,   p.Kh, p.Sch, p.Vx,
      p.aL,   p.aT,   p.Ret,  p.lam,  p.Ir,   p.baq,  p.naq};
  std::string text = "Random set\r\n";
  for (double v : values) text += Exact(v) + "\r\n";
  return text;
}

TEST(PlumeCore, ModelledAtAWellIsTheCoresValueToTheLastBit) {
  std::mt19937_64 random(4);
  int compared = 0;
  for (int set = 0; set < 30; ++set) {
    const PlumeParams p = RandomPlumeParams(random);
    const PlumeSource s = ComputeSource(p);
    // Wells on the axis, across it, on a grid point and beyond the grid.
    std::vector<double> xs = {0.0, p.Xmin, p.Xmax, p.Xmax * 1.7};
    std::vector<double> ys = {0.0, -p.Ymax / 3, p.Ymax, 0.25 * p.Wf};
    for (int i = 0; i < 4; ++i) {
      xs.push_back(std::uniform_real_distribution<double>(0, p.Xmax)(random));
      ys.push_back(
          std::uniform_real_distribution<double>(-p.Ymax, p.Ymax)(random));
    }
    std::string wells = "x,y\n";
    for (double x : xs)
      for (double y : ys) wells += Exact(x) + "," + Exact(y) + "\n";

    TempDir dir;
    WriteBytes(dir / "RUN.PAR", ExactParFile(p));
    WriteBytes(dir / "RUN.WELLS.CSV", wells);
    const RunResult run =
        RunModel(dir.path(), {"RUN.PAR", "RUN.DAT", "RUN.TXT", "RUN.WELLS.CSV",
                              "RUN.RECEPTORS.CSV"});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> rows =
        SplitCrLf(ReadBytes(dir / "RUN.RECEPTORS.CSV"), nullptr);
    ASSERT_EQ(rows.size(), 1 + xs.size() * ys.size());
    std::size_t row = 1;
    for (double x : xs) {
      for (double y : ys) {
        // ,x,y,modelled,observed,ratio: no name, so the cells start at 1.
        std::vector<std::string> cells;
        std::size_t at = 0;
        for (std::size_t comma;
             (comma = rows[row].find(',', at)) != std::string::npos;
             at = comma + 1)
          cells.push_back(rows[row].substr(at, comma - at));
        cells.push_back(rows[row].substr(at));
        ASSERT_EQ(cells.size(), 6u) << rows[row];
        EXPECT_EQ(Read(cells[1]), x);
        EXPECT_EQ(Read(cells[2]), y);
        EXPECT_EQ(Read(cells[3]), ConcentrationAt(p, s, x, y))
            << "set " << set << " at " << Exact(x) << ", " << Exact(y);
        ++compared;
        ++row;
      }
    }
  }
  EXPECT_EQ(compared, 30 * 8 * 8);
}

}  // namespace
