// The fit: the parameters of the ranges file searched within their bounds
// for the least sum of squared log10(modelled / observed) at the wells,
// from several starts spread over the box, each refined within the box by
// NLopt's SLSQP on derivatives from Ceres Solver; then approximate
// intervals from the Jacobian at the values as written.
#pragma once

#include "plume.h"
#include "ranges.h"

// A modelled value below this times the observation counts as this times
// it, so that wells the plume misses pull the fit instead of leaving it.
constexpr double kFloorFactor = 1e-6;
// Starts spread over the box, besides the parameter file's own values.
constexpr int kSpreadStarts = 16;
// Parameters correlated beyond this are flagged.
constexpr double kHighCorrelation = 0.9;

// The wells the fit looks at: measured above zero, and non-detects whose
// limit is above zero. Fills the fit's list from the model's Wells.
void SetObservations();
int ObservationCount();
int MeasuredCount();  // of them, measured above zero

// The box searched, one coordinate per range: the value, or its log10 for
// log-uniform and lognormal ranges, from the low's to the high's. The
// solver works on the unit box, u = 0 at the low and 1 at the high.
struct SearchSpace {
  int count;
  int Param[kMaxRanges];   // parameter-file index
  double Low[kMaxRanges];  // the coordinate at the low and the high
  double High[kMaxRanges];
  bool bLog[kMaxRanges];
};
void MakeSearchSpace(SearchSpace& space);

// The set at u: base with the ranged parameters at u's values.
PlumeParams ParamsAt(const SearchSpace& space, const PlumeParams& base,
                     const double* u);
// Where p's ranged values lie in the unit box (not clamped).
void UnitPosition(const SearchSpace& space, const PlumeParams& p, double* u);

// The model's concentrations at the observed wells for p (0 where it has
// none), and the residuals of p there, in the order of the wells file.
void ObservedConcentrations(const PlumeParams& p, double* C);
void FitResiduals(const PlumeParams& p, double* residuals);

// The sum of squared residuals of p: log10(modelled / observed) at the
// wells measured above zero (the model's value floored), log10(modelled /
// limit) at the non-detects the model is above.
double SumOfSquares(const PlumeParams& p);

// The best of the starts: the parameter file's values (clamped into the
// box), then kSpreadStarts points of a Sobol sequence.
struct SearchResult {
  double u[kMaxRanges];
  int startCount;
  int bestStart;  // 0 for the parameter file's values
  double cost;    // its sum of squares
};
void SearchFit(const SearchSpace& space, const PlumeParams& base,
               SearchResult& result);

// Approximate 95% intervals from the Jacobian at p: the covariance of the
// coordinates is s^2 (J^T J)^-1, s^2 the residual variance, which assumes
// independent errors of one spread at every well.
struct FitIntervals {
  int residualCount;       // wells measured above zero, and non-detects above
  int dof;                 // residualCount - parameters
  double sd;               // s, in log10, when dof > 0
  int bKnown[kMaxRanges];  // 0 where the wells do not determine it
  double Low[kMaxRanges];  // the interval's ends, in parameter values
  double High[kMaxRanges];
  double Correlation[kMaxRanges][kMaxRanges];  // where both are known
  // Directions along which no well changes: for each, bit k set when
  // parameter k takes part.
  int undeterminedCount;
  unsigned Undetermined[kMaxRanges];
};
void ComputeIntervals(const SearchSpace& space, const PlumeParams& p,
                      FitIntervals& intervals);
