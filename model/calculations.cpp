// The plume model: a Gaussian source profile across Y at X = 0, whose peak
// follows from the leachate reaching the aquifer, carried along X with
// dispersion and first-order decay. Every value is closed form.
//
// The computation makes no checks of its own; CheckResults looks at what it
// produced before anything is written.

#include <cmath>
#include <cstdio>

#include "data.h"

namespace {

// The source profile and the groups the field depends on.
struct Plume {
  double StdDev;  // standard deviation of the source profile across Y (m)
  double DD;      // dimensionless transverse spreading group
  double F2;      // decay factor, sqrt(4 LAM + 1)
  double Co;      // peak source concentration at X = 0, Y = 0 (mg/L)
};

// Terms of the field at the dimensionless downstream distance XX.
struct Field {
  double S;
  double A;
  double B;
};

Field FieldAt(const Plume& p, double XX) {
  Field f;
  f.S = 2.0 * p.DD * XX / p.F2 + 1.0;
  f.A = 4.0 * p.DD * XX / p.F2 + 2.0;
  f.B = XX * (1.0 - p.F2) / 2.0;
  return f;
}

// C(x, y) at the scaled position XX, YY = y / StdDev.
double Concentration(const Plume& p, double XX, double YY) {
  const Field f = FieldAt(p, XX);
  return p.Co * (std::exp(f.B - std::pow(YY, 2.0) / f.A) / std::sqrt(f.S));
}

// R of the mass balance, evaluated from the parameters.
double MassBalanceRoot() {
  return std::sqrt(1.0 + 4.0 * (Ir / baq + lam) * Ret * Dxx / std::pow(Vx, 2.0));
}

void ComputeGrid() {
  for (short yCount = 0; yCount < Yres; yCount++) {
    ptY[yCount] = yCount * ((Ymax - Ymin) / (Yres - 1)) + Ymin;
    for (short xCount = 0; xCount < Xres; xCount++)
      ptX[xCount] = xCount * ((Xmax - Xmin) / (Xres - 1)) + Xmin;
  }
}

// Dispersion, volatilisation, the leachate and the source of the plume.
Plume ComputeSource() {
  Dxx = aL * Vx;
  Dyy = aT * Vx;

  Plume p;
  p.StdDev = Wf / 4.0;
  const double F1 = 1.253314137;
  Kg = std::sqrt(U10 * 0.63 + 6.1) * 39.9168 * std::pow(Sch, -0.67);
  p.DD = (Dxx * Dyy) / (std::pow(p.StdDev, 2.0) * std::pow(Vx, 2.0));
  const double LAM = (Ret * Dxx / std::pow(Vx, 2.0)) * (Ir / baq + lam);
  p.F2 = std::sqrt(4.0 * LAM + 1.0);

  const double CL = mL / (Kg * Kh + lamV * Lu * Bw + If);
  const double CA = CL * std::exp(-(lamV * Bw * (Lv - Lu)) / If);

  p.Co = (CA * If * Af) /
         (F1 * baq * Vx * naq * p.StdDev * (1.0 + MassBalanceRoot()));
  if (p.Co > CA) {
    // The peak cannot exceed the leachate; widen the source instead.
    p.Co = CA;
    p.StdDev = (If * Af) / (F1 * baq * Vx * naq * (1.0 + MassBalanceRoot()));
  }
  return p;
}

void ComputeXTransect(const Plume& p) {
  const double YY = 0.0;
  for (short xCount = 0; xCount < Xres; xCount++) {
    const double XX = Vx * ptX[xCount] / Dxx;
    XSec[xCount] = Concentration(p, XX, YY);
  }
}

void ComputeYTransects(const Plume& p) {
  for (short yCount = 0; yCount < Yres; yCount++) {
    const double YY = ptY[yCount] / p.StdDev;
    for (short cCount = 0; cCount < kCurves; cCount++) {
      const double XX = Vx * Xmax * Yrel[cCount] / Dxx;
      YSec[cCount][yCount] = Concentration(p, XX, YY);
    }
  }
}

// Contour half-widths: YY squared where C(x, y) equals Crel x Co. Where the
// axis concentration is at or below the level the contour is absent (0.0).
void ComputeContours(const Plume& p) {
  for (short cCount = 0; cCount < kCurves; cCount++) {
    for (short xCount = 0; xCount < Xres; xCount++) {
      const double XX = Vx * ptX[xCount] / Dxx;
      const Field f = FieldAt(p, XX);
      const double F3 = f.A * (f.B - std::log(Crel[cCount] * std::sqrt(f.S)));
      Contour[cCount][xCount] = F3 > 0 ? p.StdDev * std::sqrt(F3) : 0.0;
    }
  }
}

}  // namespace

void Calculations() {
  std::printf("\n\n\tPerforming calculations...");
  ComputeGrid();
  const Plume p = ComputeSource();
  ComputeXTransect(p);
  ComputeYTransects(p);
  ComputeContours(p);
}
