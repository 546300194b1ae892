// The plume model: a Gaussian source profile across Y at X = 0, whose peak
// follows from the leachate reaching the aquifer, carried along X with
// dispersion and first-order decay. Every value is closed form.
//
// The computation makes no checks of its own; the run's CheckResults looks
// at what it produced before anything is written.

#include "plume.h"

#include <cmath>

namespace {

// Terms of the field at the dimensionless downstream distance XX.
struct Field {
  double S;
  double A;
  double B;
};

Field FieldAt(const PlumeSource& s, double XX) {
  Field f;
  f.S = 2.0 * s.DD * XX / s.F2 + 1.0;
  f.A = 4.0 * s.DD * XX / s.F2 + 2.0;
  f.B = XX * (1.0 - s.F2) / 2.0;
  return f;
}

// R of the mass balance, evaluated afresh from the parameters.
double MassBalanceRoot(const PlumeParams& p, double Dxx) {
  return std::sqrt(1.0 + 4.0 * (p.Ir / p.baq + p.lam) * p.Ret * Dxx /
                             std::pow(p.Vx, 2.0));
}

// The members of PlumeParams in parameter-file order.
double PlumeParams::*const kMembers[] = {
    &PlumeParams::Xmin, &PlumeParams::Xmax, &PlumeParams::Xres,
    &PlumeParams::Ymin, &PlumeParams::Ymax, &PlumeParams::Yres,
    &PlumeParams::Wf,   &PlumeParams::Af,   &PlumeParams::U10,
    &PlumeParams::If,   &PlumeParams::Lv,   &PlumeParams::Lu,
    &PlumeParams::lamV, &PlumeParams::mL,   &PlumeParams::Bw,
    &PlumeParams::Kh,   &PlumeParams::Sch,  &PlumeParams::Vx,
    &PlumeParams::aL,   &PlumeParams::aT,   &PlumeParams::Ret,
    &PlumeParams::lam,  &PlumeParams::Ir,   &PlumeParams::baq,
    &PlumeParams::naq};

}  // namespace

double& ParamValue(PlumeParams& p, int index) { return p.*kMembers[index]; }

double ParamValue(const PlumeParams& p, int index) {
  return p.*kMembers[index];
}

double GridPoint(double min, double max, double res, int index) {
  return index * ((max - min) / (res - 1)) + min;
}

PlumeSource ComputeSource(const PlumeParams& p) {
  PlumeSource s;
  s.Dxx = p.aL * p.Vx;
  s.Dyy = p.aT * p.Vx;

  s.StdDev = p.Wf / 4.0;
  const double F1 = 1.253314137;
  s.Kg = std::sqrt(p.U10 * 0.63 + 6.1) * 39.9168 * std::pow(p.Sch, -0.67);
  s.DD = (s.Dxx * s.Dyy) / (std::pow(s.StdDev, 2.0) * std::pow(p.Vx, 2.0));
  s.LAM = (p.Ret * s.Dxx / std::pow(p.Vx, 2.0)) * (p.Ir / p.baq + p.lam);
  s.F2 = std::sqrt(4.0 * s.LAM + 1.0);

  s.losses = s.Kg * p.Kh + p.lamV * p.Lu * p.Bw + p.If;
  s.CL = p.mL / s.losses;
  s.CA = s.CL * std::exp(-(p.lamV * p.Bw * (p.Lv - p.Lu)) / p.If);

  s.Co = (s.CA * p.If * p.Af) / (F1 * p.baq * p.Vx * p.naq * s.StdDev *
                                 (1.0 + MassBalanceRoot(p, s.Dxx)));
  if (s.Co > s.CA) {
    // The peak cannot exceed the leachate; widen the source instead.
    s.Co = s.CA;
    s.StdDev = (p.If * p.Af) /
               (F1 * p.baq * p.Vx * p.naq * (1.0 + MassBalanceRoot(p, s.Dxx)));
  }
  return s;
}

double ConcentrationAt(const PlumeParams& p, const PlumeSource& s, double x,
                       double y) {
  const double XX = p.Vx * x / s.Dxx;
  const double YY = std::fabs(y) / s.StdDev;
  const Field f = FieldAt(s, XX);
  return s.Co * (std::exp(f.B - std::pow(YY, 2.0) / f.A) / std::sqrt(f.S));
}

// YY squared where C(x, y) equals level x Co is F3; where the axis
// concentration is at or below the level, F3 is not above 0.
double ContourAt(const PlumeParams& p, const PlumeSource& s, double x,
                 double level) {
  const double XX = p.Vx * x / s.Dxx;
  const Field f = FieldAt(s, XX);
  const double F3 = f.A * (f.B - std::log(level * std::sqrt(f.S)));
  return F3 > 0 ? s.StdDev * std::sqrt(F3) : 0.0;
}

int WellConcentration(const PlumeParams& p, const PlumeSource& s, double x,
                      double y, double* C) {
  *C = 0.0;
  if (x < 0) return 0;
  const double value = ConcentrationAt(p, s, x, y);
  if (!std::isfinite(value)) return 0;
  *C = value;
  return 1;
}
