// The plume model: a Gaussian source profile across Y at X = 0, whose peak
// follows from the leachate reaching the aquifer, carried along X with
// dispersion and first-order decay. Every value is closed form.
//
// The computation makes no checks of its own; CheckResults looks at what it
// produced before anything is written.

#include <cmath>
#include <cstdio>

#include "data.h"
#include "messages.h"
#include "wells.h"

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

// The plume's concentration C(x, y) at the point x, y (m): the one
// expression behind the X transect, the Y transects and the wells, so that a
// well on a grid point gets exactly the tables' value there. The field is
// symmetric in y.
double ConcentrationAt(const Plume& p, double x, double y) {
  const double XX = Vx * x / Dxx;
  const double YY = std::fabs(y) / p.StdDev;
  const Field f = FieldAt(p, XX);
  return p.Co * (std::exp(f.B - std::pow(YY, 2.0) / f.A) / std::sqrt(f.S));
}

// R of the mass balance, evaluated from the parameters.
double MassBalanceRoot() {
  return std::sqrt(1.0 +
                   4.0 * (Ir / baq + lam) * Ret * Dxx / std::pow(Vx, 2.0));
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
  for (short xCount = 0; xCount < Xres; xCount++)
    XSec[xCount] = ConcentrationAt(p, ptX[xCount], 0.0);
}

void ComputeYTransects(const Plume& p) {
  for (short yCount = 0; yCount < Yres; yCount++) {
    for (short cCount = 0; cCount < kCurves; cCount++)
      YSec[cCount][yCount] =
          ConcentrationAt(p, Xmax * Yrel[cCount], ptY[yCount]);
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

// The concentration at each well. Upstream of the source (x < 0) the field
// is not defined, and a value that is not a finite number is none either:
// such a well has no modelled concentration.
void ComputeWells(const Plume& p) {
  for (int i = 0; i < WellCount; ++i) {
    Well& well = Wells[i];
    well.modelled = 0.0;
    well.bModelled = 0;
    if (well.x < 0) continue;
    const double C = ConcentrationAt(p, well.x, well.y);
    if (!std::isfinite(C)) continue;
    well.modelled = C;
    well.bModelled = 1;
  }
}

}  // namespace

void Calculations() {
  std::printf(MSG_CALCULATING);
  ComputeGrid();
  const Plume p = ComputeSource();
  ComputeXTransect(p);
  ComputeYTransects(p);
  ComputeContours(p);
  ComputeWells(p);
}
