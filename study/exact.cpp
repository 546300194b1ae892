// The exact solution at a point, by quadrature.

#include "exact.h"

#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <cmath>
#include <limits>

int ExactConcentration(const PlumeParams& p, const PlumeSource& s, double x,
                       double y, double* C) {
  *C = 0.0;
  if (x < 0) return 0;
  const double V = p.Vx;
  const double k = p.Ret * (p.Ir / p.baq + p.lam);
  const double sigma = s.StdDev;
  // A wavenumber's decay along x, x (V - sqrt(V^2 + 4 Dxx q)) / (2 Dxx)
  // with q = k + Dyy K^2, written as -2 x q / (V + sqrt(V^2 + 4 Dxx q)):
  // the same number without the cancellation of nearly equal terms.
  auto integrand = [&](double K) {
    const double q = k + s.Dyy * K * K;
    const double decay =
        -2.0 * x * q / (V + std::sqrt(V * V + 4.0 * s.Dxx * q));
    return std::exp(-sigma * sigma * K * K / 2.0 + decay) * std::cos(K * y);
  };
  double error = 0.0;
  const double integral =
      boost::math::quadrature::gauss_kronrod<double, 61>::integrate(
          integrand, 0.0, std::numeric_limits<double>::infinity(), 15,
          kExactTolerance, &error);
  const double value = s.Co * sigma * std::sqrt(2.0 * M_PI) / M_PI * integral;
  if (!std::isfinite(value) ||
      !(error <= kExactTolerance * std::fabs(integral)))
    return 0;
  *C = value;
  return 1;
}
