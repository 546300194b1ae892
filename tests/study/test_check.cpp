// check: the closed form beside the exact solution of the equation it
// solves. The exact column against an integral evaluated here with another
// quadrature (tanh-sinh on the wavenumbers that matter, from the formula as
// written), and the closed form against it in its limit.

#include <gtest/gtest.h>

#include <boost/math/quadrature/tanh_sinh.hpp>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "param_file.h"
#include "plume.h"
#include "study_support.h"

namespace {

// The parameters of a parameter file text, as the model reads them.
PlumeParams ReadParams(const std::string& par) {
  FILE* file = fmemopen(const_cast<char*>(par.data()), par.size(), "rb");
  ParamFile params;
  ReadParamFile(file, params);
  std::fclose(file);
  PlumeParams p;
  for (int i = 0; i < 25; ++i) ParamValue(p, i) = params.Values[i];
  return p;
}

// The exact solution at x, y as the formula writes it: (Co StdDev sqrt(2
// pi) / pi) times the integral over K from 0 of exp(-StdDev^2 K^2 / 2)
// exp(x (V - sqrt(V^2 + 4 Dxx (k + Dyy K^2))) / (2 Dxx)) cos(K y), here by
// tanh-sinh quadrature up to the K where the first factor is below 1e-40.
double ExactHere(const PlumeParams& p, double x, double y) {
  const PlumeSource s = ComputeSource(p);
  const double V = p.Vx, sigma = s.StdDev;
  const double k = p.Ret * (p.Ir / p.baq + p.lam);
  auto f = [&](double K) {
    return std::exp(-sigma * sigma * K * K / 2) *
           std::exp(x *
                    (V - std::sqrt(V * V + 4 * s.Dxx * (k + s.Dyy * K * K))) /
                    (2 * s.Dxx)) *
           std::cos(K * y);
  };
  const double top = std::sqrt(2 * 92.1) / sigma;  // exp(-92.1) = 1e-40
  boost::math::quadrature::tanh_sinh<double> integrator;
  return s.Co * sigma * std::sqrt(2 * M_PI) / M_PI *
         integrator.integrate(f, 0.0, top, 1e-12);
}

struct CheckRun {
  RunResult run;
  CsvRows rows;
};

CheckRun RunCheck(const std::string& par, const std::vector<WellSpec>& wells) {
  TempDir dir;
  WriteBytes(dir / "C.PAR", par);
  WriteBytes(dir / "C.wells.csv", WellsText(wells));
  CheckRun c;
  c.run = RunStudy(dir.path(), {"check", "C.PAR", "C.wells.csv", "C.CSV"});
  c.rows = ReadCsv(dir / "C.CSV");
  return c;
}

double Cell(const CsvRows& rows, int row, int column) {
  return std::strtod(rows.at(row).at(column).c_str(), nullptr);
}

TEST(Check, HeaderAndOneRowPerWell) {
  const CheckRun c = RunCheck(
      ParFile("Hand"),
      {{"A", 10, 0, ""}, {"B, the second", 50, 5, ""}, {"", -5, 0, ""}});
  ASSERT_EQ(c.run.status, 0) << c.run.output;
  ASSERT_EQ(c.rows.size(), 4u);
  EXPECT_EQ(c.rows[0],
            (std::vector<std::string>{"well", "x", "y", "closed_form", "exact",
                                      "relative_difference"}));
  EXPECT_EQ(c.rows[2][0], "B, the second");
  // Upstream of the source neither solution exists.
  EXPECT_EQ(c.rows[3], (std::vector<std::string>{"", "-5", "0", "", "", ""}));
  for (int row = 1; row <= 2; ++row) {
    const double closed = Cell(c.rows, row, 3), exact = Cell(c.rows, row, 4);
    EXPECT_DOUBLE_EQ(Cell(c.rows, row, 5), (closed - exact) / exact);
  }
}

TEST(Check, ExactSolutionAgreesWithAnotherQuadrature) {
  const std::vector<std::string> pars = {
      ReadBytes(std::string(KESTRUNE_EXAMPLES) + "/EXAMPLE.PAR"),
      ParFile("Hand"),
      ParFile("Narrow", {{"Wf", "20"}, {"aL", "20"}, {"aT", "4"}}),
      ParFile("Decaying", {{"lam", "0.001"}, {"Ir", "0.0005"}, {"Ret", "3"}})};
  const std::vector<WellSpec> wells = {{"A", 0, 0, ""},    {"B", 0, 12, ""},
                                       {"C", 10, 0, ""},   {"D", 30, -8, ""},
                                       {"E", 150, 25, ""}, {"F", 400, 60, ""}};
  for (const std::string& par : pars) {
    SCOPED_TRACE(par.substr(0, par.find('\r')));
    const CheckRun c = RunCheck(par, wells);
    ASSERT_EQ(c.run.status, 0) << c.run.output;
    const PlumeParams p = ReadParams(par);
    for (std::size_t i = 0; i < wells.size(); ++i) {
      const double here = ExactHere(p, wells[i].x, wells[i].y);
      const double exact = Cell(c.rows, static_cast<int>(i) + 1, 4);
      EXPECT_NEAR(exact, here, 1e-7 * here) << wells[i].name;
    }
  }
}

// At the source the exact solution is the source profile itself, and so
// is the closed form.
TEST(Check, AtTheSourceBothAreTheSourceProfile) {
  const CheckRun c =
      RunCheck(ParFile("Hand"), {{"A", 0, 0, ""}, {"B", 0, 7, ""}});
  ASSERT_EQ(c.run.status, 0) << c.run.output;
  const PlumeSource s = ComputeSource(ReadParams(ParFile("Hand")));
  for (int row = 1; row <= 2; ++row) {
    const double y = row == 1 ? 0 : 7;
    const double profile = s.Co * std::exp(-y * y / (2 * s.StdDev * s.StdDev));
    EXPECT_NEAR(Cell(c.rows, row, 4), profile, 1e-8 * profile);
    EXPECT_NEAR(Cell(c.rows, row, 5), 0.0, 1e-8);
  }
}

// The closed form is the small-wavenumber limit: as Dxx Dyy / StdDev^2
// shrinks (here 1e-3 and 1e-5 of Vx^2), so does its difference from the
// exact solution, at every well.
TEST(Check, ClosedFormIsTheLimitOfSmallDispersionOverWidth) {
  const std::vector<WellSpec> wells = {
      {"A", 10, 0, ""}, {"B", 100, 50, ""}, {"C", 400, 0, ""}};
  const CheckRun wide = RunCheck(
      ParFile("Wide", {{"Wf", "400"}, {"aL", "10"}, {"aT", "1"}}), wells);
  const CheckRun wider = RunCheck(
      ParFile("Wider", {{"Wf", "400"}, {"aL", "1"}, {"aT", "0.1"}}), wells);
  ASSERT_EQ(wide.run.status, 0) << wide.run.output;
  ASSERT_EQ(wider.run.status, 0) << wider.run.output;
  for (int row = 1; row <= 3; ++row) {
    const double a = std::fabs(Cell(wide.rows, row, 5));
    const double b = std::fabs(Cell(wider.rows, row, 5));
    EXPECT_LT(a, 1e-2) << row;
    EXPECT_LT(b, 1e-4) << row;
    EXPECT_LT(b, a) << row;
  }
}

// A narrow source with large dispersivities (StdDev 5 m, aL 20 m, aT 4 m,
// no decay): the closed form is a quarter low at x = 10 m.
TEST(Check, NarrowSourceIsAQuarterLowTenMetresDown) {
  const CheckRun c =
      RunCheck(ParFile("Narrow", {{"Wf", "20"}, {"aL", "20"}, {"aT", "4"}}),
               {{"A", 10, 0, ""}});
  ASSERT_EQ(c.run.status, 0) << c.run.output;
  const double difference = Cell(c.rows, 1, 5);
  EXPECT_GT(difference, -0.26);
  EXPECT_LT(difference, -0.24);
}

// Without a check file the table alone goes to standard output.
TEST(Check, TableOnStandardOutput) {
  TempDir dir;
  CopyExample(dir.path());
  const RunResult toFile = RunStudy(
      dir.path(), {"check", "EXAMPLE.PAR", "EXAMPLE.wells.csv", "C.CSV"});
  ASSERT_EQ(toFile.status, 0) << toFile.output;
  std::string table = ReadBytes(dir / "C.CSV");
  for (std::size_t at; (at = table.find("\r\n")) != std::string::npos;)
    table.replace(at, 2, "\n");
  const RunResult toOutput =
      RunStudy(dir.path(), {"check", "EXAMPLE.PAR", "EXAMPLE.wells.csv"});
  EXPECT_EQ(toOutput.status, 0);
  EXPECT_EQ(toOutput.output, table);
}

}  // namespace
