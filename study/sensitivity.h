// The sensitivity study's values: every ranged parameter at its low and at
// its high, the others as in the parameter file, at each well.
#pragma once

#include "plume.h"
#include "ranges.h"
#include "wells.h"

// One range at one well: the concentrations at its low, at the file's
// values and at its high, where the model has them.
struct SensitivityRow {
  int range;
  double C[3];
  int bC[3];
  double effect;  // |log10(c_high / c_low)|: the rows of a well are written
                  // largest first
};

// Computes the parameter sets of the ranges at their lows and highs, and
// their sources, once for every well.
void SetSensitivity(const PlumeParams& base);

// The concentrations of a well's rows, in the ranges file's order
// (RangeCount of them).
void WellSensitivity(const Well& well, SensitivityRow* rows);
