// The check of the closed form against the exact solution at the wells.
#pragma once

#include "plume.h"
#include "wells.h"

// A relative difference beyond this is warned of in a fit's report.
constexpr double kCheckWarning = 0.05;

// The closed form (the model's value) beside the exact solution at a well.
struct WellCheck {
  int bClosed;  // the model has a value there
  double closed;
  int bExact;  // the quadrature reached its accuracy
  double exact;
  int bDifference;    // both exist and the exact solution is above zero
  double difference;  // (closed - exact) / exact
};
WellCheck CheckWell(const PlumeParams& p, const PlumeSource& s,
                    const Well& well);

// Adds to file's text (model/format.h) the check's summary at the wells for
// p: the largest difference, a warning naming every well beyond
// kCheckWarning, and the wells where the exact solution is not resolved.
void PutCheckSummary(FILE* file, const PlumeParams& p);
