// The fit's search and its intervals. The model's arithmetic gives the
// residual at each observed well; Ceres Solver's numeric differentiation
// gives their Jacobian by central differences; NLopt's SLSQP refines each
// start within the box, on the sum of squares and its gradient 2 J^T r
// (Ceres's own bounded Levenberg-Marquardt stalls short of the optimum
// when a bound is active); Eigen's SVD gives the covariance, Boost.Math the
// Student t quantile of the interval, Boost.Random the Sobol points of the
// starts.

#include "fit.h"

#include <ceres/ceres.h>

#include <Eigen/Dense>
#include <boost/math/distributions/students_t.hpp>
#include <boost/random/sobol.hpp>
#include <cmath>
#include <nlopt.hpp>
#include <vector>

#include "wells.h"

namespace {

// A singular value of J below this times the largest is taken for zero:
// central differences give J to about 1e-10 of its size.
constexpr double kSingular = 1e-8;
// A parameter takes part in a direction whose component is beyond this.
constexpr double kTakesPart = 1e-8;

// A well the fit looks at.
struct Observation {
  double x;
  double y;
  double value;     // the concentration measured, or the limit
  double logValue;  // its log10, once
  bool bLimit;      // a non-detect
};

Observation Observations[kMaxWells];
int observationCount;
int measuredCount;

// The residual of observation o where the model gives C (0 for none).
double Residual(double C, const Observation& o) {
  if (o.bLimit) return C > o.value ? std::log10(C) - o.logValue : 0.0;
  const double floor = kFloorFactor * o.value;
  return std::log10(C < floor ? floor : C) - o.logValue;
}

// The residuals at a point of the unit box, for the solver.
struct UnitResiduals {
  const SearchSpace* space;
  const PlumeParams* base;
  bool operator()(double const* const* parameters, double* residuals) const {
    FitResiduals(ParamsAt(*space, *base, parameters[0]), residuals);
    return true;
  }
};

using UnitCost =
    ceres::DynamicNumericDiffCostFunction<UnitResiduals, ceres::CENTRAL>;

UnitCost* MakeCost(const SearchSpace& space, const PlumeParams& base) {
  UnitCost* cost = new UnitCost(new UnitResiduals{&space, &base});
  cost->AddParameterBlock(space.count);
  cost->SetNumResiduals(observationCount);
  return cost;
}

double Clamp01(double u) { return u < 0 ? 0.0 : u > 1 ? 1.0 : u; }

// What the local solver evaluates: the sum of squares at a point of the
// unit box and, when asked, its gradient.
struct SearchPoint {
  const SearchSpace* space;
  const PlumeParams* base;
};

double SumAndGradient(const std::vector<double>& u, std::vector<double>& grad,
                      void* data) {
  const SearchPoint& point = *static_cast<const SearchPoint*>(data);
  static double residuals[kMaxWells];
  static double jacobian[kMaxWells * kMaxRanges];
  const int n = point.space->count;
  UnitCost* cost = MakeCost(*point.space, *point.base);
  const double* parameters[] = {u.data()};
  double* jacobians[] = {jacobian};
  const bool bDone =
      cost->Evaluate(parameters, residuals, grad.empty() ? nullptr : jacobians);
  delete cost;
  if (!bDone) return HUGE_VAL;
  const Eigen::Map<const Eigen::VectorXd> r(residuals, observationCount);
  if (!grad.empty()) {
    const Eigen::Map<const Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic,
                                         Eigen::RowMajor>>
        J(jacobian, observationCount, n);
    Eigen::Map<Eigen::VectorXd>(grad.data(), n) = 2.0 * J.transpose() * r;
  }
  return r.squaredNorm();
}

// Refines u within the unit box; returns the sum of squares it reached.
double Refine(const SearchSpace& space, const PlumeParams& base, double* u) {
  const int n = space.count;
  nlopt::opt solver(nlopt::LD_SLSQP, static_cast<unsigned>(n));
  solver.set_lower_bounds(0.0);
  solver.set_upper_bounds(1.0);
  SearchPoint point = {&space, &base};
  solver.set_min_objective(SumAndGradient, &point);
  solver.set_ftol_rel(1e-15);
  solver.set_xtol_rel(1e-12);
  solver.set_xtol_abs(1e-14);
  solver.set_maxeval(1000);
  std::vector<double> x(u, u + n);
  double sum = 0.0;
  try {
    solver.optimize(x, sum);
  } catch (const std::exception&) {
    // Stopped by rounding or a failed step: x holds the best point found.
  }
  for (int k = 0; k < n; ++k) u[k] = Clamp01(x[k]);
  std::vector<double> none;
  return SumAndGradient(std::vector<double>(u, u + n), none, &point);
}

}  // namespace

void SetObservations() {
  observationCount = 0;
  measuredCount = 0;
  for (int i = 0; i < WellCount; ++i) {
    const Well& well = Wells[i];
    if (well.observedKind == kObservedNone || !(well.observed > 0)) continue;
    const bool bLimit = well.observedKind == kObservedBelow;
    Observations[observationCount++] = {well.x, well.y, well.observed,
                                        std::log10(well.observed), bLimit};
    if (!bLimit) ++measuredCount;
  }
}

int ObservationCount() { return observationCount; }

void ObservedConcentrations(const PlumeParams& p, double* C) {
  const PlumeSource s = ComputeSource(p);
  for (int i = 0; i < observationCount; ++i)
    WellConcentration(p, s, Observations[i].x, Observations[i].y, &C[i]);
}

void FitResiduals(const PlumeParams& p, double* residuals) {
  // The model's values first, in the residuals' place.
  ObservedConcentrations(p, residuals);
  for (int i = 0; i < observationCount; ++i)
    residuals[i] = Residual(residuals[i], Observations[i]);
}

int MeasuredCount() { return measuredCount; }

void MakeSearchSpace(SearchSpace& space) {
  space.count = RangeCount;
  for (int k = 0; k < RangeCount; ++k) {
    const Range& range = Ranges[k];
    space.Param[k] = range.param;
    space.bLog[k] = LogScaled(range);
    space.Low[k] = space.bLog[k] ? std::log10(range.low) : range.low;
    space.High[k] = space.bLog[k] ? std::log10(range.high) : range.high;
  }
}

PlumeParams ParamsAt(const SearchSpace& space, const PlumeParams& base,
                     const double* u) {
  PlumeParams p = base;
  for (int k = 0; k < space.count; ++k) {
    const double t = space.Low[k] + u[k] * (space.High[k] - space.Low[k]);
    ParamValue(p, space.Param[k]) = space.bLog[k] ? std::pow(10.0, t) : t;
  }
  return p;
}

void UnitPosition(const SearchSpace& space, const PlumeParams& p, double* u) {
  for (int k = 0; k < space.count; ++k) {
    const double value = ParamValue(p, space.Param[k]);
    const double t = space.bLog[k] ? std::log10(value) : value;
    u[k] = (t - space.Low[k]) / (space.High[k] - space.Low[k]);
  }
}

double SumOfSquares(const PlumeParams& p) {
  static double residuals[kMaxWells];
  FitResiduals(p, residuals);
  double sum = 0.0;
  for (int i = 0; i < observationCount; ++i) sum += residuals[i] * residuals[i];
  return sum;
}

void SearchFit(const SearchSpace& space, const PlumeParams& base,
               SearchResult& result) {
  const int n = space.count;
  boost::random::sobol sobol(static_cast<std::size_t>(n));
  result.startCount = 1 + kSpreadStarts;
  result.bestStart = -1;
  result.cost = 0.0;
  UnitPosition(space, base, result.u);
  for (int start = 0; start < result.startCount; ++start) {
    double u[kMaxRanges];
    if (start == 0) {
      UnitPosition(space, base, u);
      for (int k = 0; k < n; ++k) u[k] = Clamp01(u[k]);
    } else {
      for (int k = 0; k < n; ++k)
        u[k] = std::ldexp(static_cast<double>(sobol()), -64);
    }
    const double cost = Refine(space, base, u);
    if (!std::isfinite(cost)) continue;
    if (result.bestStart < 0 || cost < result.cost) {
      result.bestStart = start;
      result.cost = cost;
      for (int k = 0; k < n; ++k) result.u[k] = u[k];
    }
  }
}

void ComputeIntervals(const SearchSpace& space, const PlumeParams& p,
                      FitIntervals& intervals) {
  const int n = space.count;
  const int m = observationCount;
  double u[kMaxRanges];
  UnitPosition(space, p, u);

  // Residuals and Jacobian at u, by the solver's own differences.
  static double residuals[kMaxWells];
  static double jacobian[kMaxWells * kMaxRanges];
  UnitCost* cost = MakeCost(space, p);
  const double* parameters[] = {u};
  double* jacobians[] = {jacobian};
  const bool bDone = cost->Evaluate(parameters, residuals, jacobians);
  delete cost;
  // The residuals of the values as written, not of their place in the box.
  FitResiduals(p, residuals);

  intervals.residualCount = 0;
  intervals.undeterminedCount = 0;
  intervals.dof = 0;
  intervals.sd = 0.0;
  for (int k = 0; k < n; ++k) {
    intervals.bKnown[k] = 0;
    intervals.Low[k] = intervals.High[k] = 0.0;
    for (int j = 0; j < n; ++j) intervals.Correlation[k][j] = 0.0;
  }
  if (!bDone) return;

  // The rows that count: wells measured above zero, and non-detects the
  // model is above; a non-detect below its limit adds nothing.
  Eigen::MatrixXd J(m, n);
  double sum = 0.0;
  int rows = 0;
  for (int i = 0; i < m; ++i) {
    if (Observations[i].bLimit && residuals[i] == 0.0) continue;
    for (int k = 0; k < n; ++k)
      J(rows, k) = jacobian[i * n + k] / (space.High[k] - space.Low[k]);
    sum += residuals[i] * residuals[i];
    ++rows;
  }
  intervals.residualCount = rows;
  intervals.dof = rows - n;
  if (intervals.dof <= 0) return;
  const double variance = sum / intervals.dof;
  intervals.sd = std::sqrt(variance);

  // (J^T J)^-1 from the SVD of J. A direction along which the wells do not
  // change (a singular value within the differences' error of zero)
  // leaves the parameters that take part in it without an interval.
  const Eigen::JacobiSVD<Eigen::MatrixXd> svd(J.topRows(rows),
                                              Eigen::ComputeFullV);
  const Eigen::VectorXd& sigma = svd.singularValues();
  const Eigen::MatrixXd& V = svd.matrixV();
  const double smallest = sigma.size() > 0 ? sigma(0) * kSingular : 0.0;
  Eigen::MatrixXd covariance = Eigen::MatrixXd::Zero(n, n);
  int bKnown[kMaxRanges];
  for (int k = 0; k < n; ++k) bKnown[k] = 1;
  for (int d = 0; d < n; ++d) {
    if (d < sigma.size() && sigma(d) > smallest) {
      covariance += V.col(d) * V.col(d).transpose() / (sigma(d) * sigma(d));
      continue;
    }
    unsigned parameters = 0;
    for (int k = 0; k < n; ++k) {
      if (std::fabs(V(k, d)) > kTakesPart) {
        bKnown[k] = 0;
        parameters |= 1u << k;
      }
    }
    intervals.Undetermined[intervals.undeterminedCount++] = parameters;
  }
  covariance *= variance;

  const boost::math::students_t t(intervals.dof);
  const double half = boost::math::quantile(boost::math::complement(t, 0.025));
  for (int k = 0; k < n; ++k) {
    if (!bKnown[k]) continue;
    const double value = ParamValue(p, space.Param[k]);
    const double centre = space.bLog[k] ? std::log10(value) : value;
    const double spread = half * std::sqrt(covariance(k, k));
    const double low = centre - spread, high = centre + spread;
    intervals.bKnown[k] = 1;
    intervals.Low[k] = space.bLog[k] ? std::pow(10.0, low) : low;
    intervals.High[k] = space.bLog[k] ? std::pow(10.0, high) : high;
  }
  for (int a = 0; a < n; ++a) {
    for (int b = 0; b < n; ++b) {
      const double scale = std::sqrt(covariance(a, a) * covariance(b, b));
      if (bKnown[a] && bKnown[b] && scale > 0)
        intervals.Correlation[a][b] = covariance(a, b) / scale;
    }
  }
}
