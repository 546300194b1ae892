// The plume field against the model's closed-form formulas, worked out by
// hand for parameter sets where they simplify (see HandSet in support.h).

#include <gtest/gtest.h>

#include <cmath>

#include "data.h"
#include "support.h"

namespace {

const double F1 = 1.253314137;
// HandSet: CL = CA = mL / If = 10 mg/L, StdDev = 10 m, DD = 0.1,
// Co = 10 x 0.001 x 1000 / (F1 x 10 x 0.1 x 0.25 x 10 x 2) = 2 / F1.
const double kCo = 2.0 / F1;
const double kStdDev = 10.0;

// StdDev x sqrt(-2 ln Crel) for Crel = 0.1, 0.3, 0.5, 0.7, 0.9.
const double kWidthFactor[5] = {2.145966, 1.551756, 1.177410, 0.844600,
                                0.459044};

void ExpectRelative(double actual, double expected, double tolerance = 1e-9) {
  EXPECT_NEAR(actual, expected, std::fabs(expected) * tolerance)
      << "expected " << expected;
}

TEST(Calculations, GridRunsFromMinimumToMaximum) {
  ComputeInProcess(ParFile(
      "grid",
      {{"Xres", "10"}, {"Xmax", "900"}, {"Ymin", "5"}, {"Ymax", "25"}}));
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(ptX[i], 100.0 * i, 1e-9) << i;
  EXPECT_DOUBLE_EQ(ptY[0], 5.0);
  EXPECT_DOUBLE_EQ(ptY[1], 15.0);
  EXPECT_DOUBLE_EQ(ptY[2], 25.0);
  EXPECT_DOUBLE_EQ(Dxx, 1.0);  // aL x Vx
  EXPECT_DOUBLE_EQ(Dyy, 0.1);  // aT x Vx
}

TEST(Calculations, AtTheSourceTheFieldIsTheGaussianProfile) {
  ComputeInProcess(ParFile("source"));
  ExpectRelative(XSec[0], kCo);
  // YSec[0] lies at X = 0: Co exp(-(y / StdDev)^2 / 2) at y = 0, 10, 20.
  ExpectRelative(YSec[0][0], kCo);
  ExpectRelative(YSec[0][1], kCo * std::exp(-0.5));
  ExpectRelative(YSec[0][2], kCo * std::exp(-2.0));
  for (int k = 0; k < 5; ++k)
    ExpectRelative(Contour[k][0], kStdDev * kWidthFactor[k], 1e-6);
}

TEST(Calculations, PureDispersionWithoutDecay) {
  // lam = Ir = 0: XSec = Co / sqrt(2 DD XX + 1), XX = x / aL = 0, 10, ..., 40.
  ComputeInProcess(ParFile("dispersion"));
  for (int i = 0; i < 5; ++i)
    ExpectRelative(XSec[i], kCo / std::sqrt(2.0 * 0.1 * (10.0 * i) + 1.0));
  // The transects at 0, 0.25, 0.5, 0.75 and 1.0 Xmax, on the axis (y = 0)
  // and at y = 20: S = 1 + 0.2 XX, C = Co exp(-(y/10)^2 / (2 S)) / sqrt(S).
  for (int k = 0; k < 5; ++k) {
    const double S = 1.0 + 0.2 * (10.0 * k);
    ExpectRelative(YSec[k][0], kCo / std::sqrt(S));
    ExpectRelative(YSec[k][2], kCo * std::exp(-4.0 / (2.0 * S)) / std::sqrt(S));
  }
}

TEST(Calculations, ContoursVanishDownstreamFromTheHighestLevel) {
  ComputeInProcess(ParFile("contours"));
  // x = 100: axis Co / sqrt(3) = 0.577 Co, so the 0.7 and 0.9 levels are gone.
  EXPECT_GT(Contour[2][1], 0.0);
  EXPECT_EQ(Contour[3][1], 0.0);
  EXPECT_EQ(Contour[4][1], 0.0);
  // x = 400: S = 9, A = 18, B = 0; the 0.3 level lies at
  // StdDev sqrt(18 (-ln(0.3 x 3))) and the 0.5 level is gone.
  ExpectRelative(Contour[1][4], kStdDev * std::sqrt(-18.0 * std::log(0.9)));
  ExpectRelative(Contour[0][4], kStdDev * std::sqrt(-18.0 * std::log(0.3)));
  EXPECT_EQ(Contour[2][4], 0.0);
  // The 0.9 contour is the first to vanish and never comes back.
  for (int i = 1; i < 5; ++i) EXPECT_EQ(Contour[4][i], 0.0) << i;
}

TEST(Calculations, CappedSourceUsesTheWidenedProfile) {
  // Af = 10000 gives Co = 10 / (F1 x 0.5) > CA = 10: Co becomes CA and
  // StdDev = If Af / (F1 baq Vx naq (1 + R)) = 10 / (F1 x 0.5) = 20 / F1.
  ComputeInProcess(ParFile("capped", {{"Af", "10000"}}));
  const double widened = 20.0 / F1;
  ExpectRelative(XSec[0], 10.0);
  ExpectRelative(YSec[0][1],
                 10.0 * std::exp(-std::pow(10.0 / widened, 2) / 2.0));
  for (int k = 0; k < 5; ++k)
    ExpectRelative(Contour[k][0], widened * kWidthFactor[k], 1e-6);
  // The spreading group DD is formed before the cap, from Wf / 4, and stays
  // 0.1: on the axis at XX = 40, XSec = Co / sqrt(2 DD XX + 1) = 10 / 3.
  ExpectRelative(XSec[4], 10.0 / 3.0);
  // Across the plume the widened width scales Y: at x = 400 (S = 9),
  // C(y = 20) = Co exp(-(20 / StdDev)^2 / 18) / 3.
  ExpectRelative(YSec[4][2],
                 10.0 * std::exp(-std::pow(20.0 / widened, 2) / 18.0) / 3.0);
}

TEST(Calculations, DecayInTheAquifer) {
  // lam = 0.001: LAM = Ret Dxx / Vx^2 x lam = 0.1, F2 = R = sqrt(1.4);
  // Co = 10 x 0.001 x 1000 / (F1 x 10 x 0.1 x 0.25 x 10 x (1 + F2)).
  ComputeInProcess(ParFile("decay", {{"lam", "0.001"}}));
  const double F2 = std::sqrt(1.4);
  const double Co = 10.0 / (F1 * 2.5 * (1.0 + F2));
  ExpectRelative(XSec[0], Co);
  for (int i = 1; i < 5; ++i) {
    const double XX = 10.0 * i;
    const double S = 2.0 * 0.1 * XX / F2 + 1.0;
    const double B = XX * (1.0 - F2) / 2.0;
    ExpectRelative(XSec[i], Co * std::exp(B) / std::sqrt(S));
  }
  // At x = 100 the 0.1 contour still exists; by x = 400 decay has taken it.
  const double S = 2.0 * 0.1 * 10.0 / F2 + 1.0;
  const double B = 10.0 * (1.0 - F2) / 2.0;
  ExpectRelative(
      Contour[0][1],
      kStdDev * std::sqrt(2.0 * S * (B - std::log(0.1 * std::sqrt(S)))));
  EXPECT_EQ(Contour[0][4], 0.0);
}

TEST(Calculations, RegionalInfiltrationActsAsDecay) {
  // Ir / baq adds to lam: Ir = 0.005 with baq = 10 equals lam = 0.0005 more.
  ComputeInProcess(ParFile("decay", {{"lam", "0.001"}}));
  double decay[5];
  for (int i = 0; i < 5; ++i) decay[i] = XSec[i];
  ComputeInProcess(ParFile("dilution", {{"lam", "0.0005"}, {"Ir", "0.005"}}));
  for (int i = 0; i < 5; ++i) ExpectRelative(XSec[i], decay[i], 1e-12);
}

TEST(Calculations, LeachateLosesToVolatilisationAndVadoseDecay) {
  // U10 x 0.63 + 6.1 = 9 and Sch = 1: Kg = 3 x 39.9168.
  // CL = mL / (Kg Kh + lamV Lu Bw + If), CA = CL exp(-lamV Bw (Lv - Lu) / If).
  ComputeInProcess(ParFile("leachate", {{"U10", std::to_string(2.9 / 0.63)},
                                        {"Kh", "0.001"},
                                        {"lamV", "0.0001"},
                                        {"Lu", "1"},
                                        {"Bw", "0.5"}}));
  const double expectedKg = 3.0 * 39.9168;
  const double CL = 0.01 / (expectedKg * 0.001 + 0.0001 * 1.0 * 0.5 + 0.001);
  const double CA = CL * std::exp(-(0.0001 * 0.5 * 4.0) / 0.001);
  const double Co = CA * 0.001 * 1000.0 / (F1 * 10 * 0.1 * 0.25 * 10 * 2);
  ExpectRelative(Kg, expectedKg, 1e-6);
  ExpectRelative(XSec[0], Co, 1e-6);
}

TEST(Calculations, FractionalResolutionGivesPointsBelowIt) {
  // Xres = 2.5: points 0, 1, 2 with spacing 400 / 1.5.
  ComputeInProcess(ParFile("fraction", {{"Xres", "2.5"}}));
  EXPECT_DOUBLE_EQ(ptX[0], 0.0);
  ExpectRelative(ptX[1], 400.0 / 1.5);
  ExpectRelative(ptX[2], 800.0 / 1.5);
  EXPECT_EQ(RowCount(2.5), 3);
  EXPECT_EQ(RowCount(3.0), 3);
  EXPECT_EQ(RowCount(0.0), 0);
  EXPECT_EQ(RowCount(-4.0), 0);
}

}  // namespace
