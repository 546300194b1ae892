// The plume model's arithmetic: the source of the plume from a parameter
// set, and the concentration and the contours at a point. Functions of their
// arguments alone, with no state, no output and no exit, so that they may
// run from several threads at once. The run's Calculations fills the tables
// with them, and any program that needs the model's value at a point calls
// them too, so that both get the very same doubles.
#pragma once

// The 25 parameters, in parameter-file order, with the names and units of
// the run's data set (data.h).
struct PlumeParams {
  double Xmin, Xmax, Xres, Ymin, Ymax, Yres;
  double Wf, Af, U10, If, Lv, Lu, lamV, mL, Bw, Kh, Sch;
  double Vx, aL, aT, Ret, lam, Ir, baq, naq;
};

// The parameter of p at index (0 to 24, in parameter-file order).
double& ParamValue(PlumeParams& p, int index);
double ParamValue(const PlumeParams& p, int index);

// The source of the plume and the groups the field depends on.
struct PlumeSource {
  double Dxx;     // dispersion coefficient in X, aL x Vx (m^2/d)
  double Dyy;     // dispersion coefficient in Y, aT x Vx (m^2/d)
  double Kg;      // volatilisation mass-transfer coefficient (m/d)
  double StdDev;  // standard deviation of the source profile across Y (m)
  double DD;      // dimensionless transverse spreading group
  double LAM;     // dimensionless decay group of the aquifer
  double F2;      // decay factor, sqrt(4 LAM + 1)
  double losses;  // loss rates of the contaminated zone, Kg Kh + lamV Lu Bw
                  // + If (m/d)
  double CL;      // leachate concentration in the contaminated zone (mg/L)
  double CA;      // leachate concentration arriving at the aquifer (mg/L)
  double Co;      // peak source concentration at X = 0, Y = 0 (mg/L)
};

// Point index (from 0) of a grid axis from min to max with resolution res.
double GridPoint(double min, double max, double res, int index);

// Dispersion, volatilisation, the leachate and the source of the plume:
// the source profile is widened where the mass balance would put its peak
// above the leachate's concentration.
PlumeSource ComputeSource(const PlumeParams& p);

// The concentration C(x, y) (mg/L) at the point x, y (m), symmetric in y.
// Upstream of the source (x < 0) the field is not defined.
double ConcentrationAt(const PlumeParams& p, const PlumeSource& s, double x,
                       double y);

// The Y distance (m) at which the concentration at x equals level times Co,
// or 0.0 where even the axis concentration is at or below it.
double ContourAt(const PlumeParams& p, const PlumeSource& s, double x,
                 double level);

// The concentration the model gives at a well at x, y: 1 with *C set, or 0
// with *C 0.0 where there is none: upstream of the source (x < 0) the field
// is not defined, and a value that is not a finite number is none either.
int WellConcentration(const PlumeParams& p, const PlumeSource& s, double x,
                      double y, double* C);
