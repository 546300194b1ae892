// The model's checks of a parameter set as functions of the set alone, with
// no output: the run calls them on its data set and prints their messages,
// and a study calls them on any set it means to compute, so that it takes
// exactly the sets a run would take.
#pragma once

#include <cstddef>

#include "data.h"
#include "plume.h"

// The message of the first parameter check that refuses p, as the run
// prints it, or null when p passes (validate.cpp).
const char* ParamsRefusal(const PlumeParams& p);

// Caps p's grid resolutions at the kMaxPoints the result tables hold.
void CapResolutions(PlumeParams& p);

// Result tables of a run's shape: the run's own (RunTables), or others.
struct PlumeTables {
  double* ptX;
  double* ptY;
  double* XSec;
  double (*YSec)[kMaxPoints];
  double (*Contour)[kMaxPoints];
};

// The tables of the run's data set (calculations.cpp).
PlumeTables RunTables();

// Fills the grid, the X transect, the Y transects and the contours of t
// from p (its resolutions capped) and its source s, as a run does
// (calculations.cpp).
void ComputeTables(const PlumeParams& p, const PlumeSource& s,
                   const PlumeTables& t);

// Whether the results that p (its resolutions capped) and its source s
// gave in t can be written: 1, or 0 with the run's message in szMessage
// (size bytes) naming the cause (result_check.cpp).
int ResultsDefined(const PlumeParams& p, const PlumeSource& s,
                   const PlumeTables& t, char* szMessage, std::size_t size);

// Whether a run on p would compute and write results: the parameter checks,
// then the results, computed in tables of its own. Returns 1, or 0 with the
// message the run would print in szMessage (size bytes).
int ModelAccepts(const PlumeParams& p, char* szMessage, std::size_t size);
