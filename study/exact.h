// The exact solution of the steady-state equation the model's closed form
// solves, V Cx = Dxx Cxx + Dyy Cyy - k C with k = Ret (Ir / baq + lam) and
// the source C(0, y) = Co exp(-y^2 / (2 StdDev^2)):
//
//   C(x, y) = (Co StdDev sqrt(2 pi) / pi) Int_0^inf exp(-StdDev^2 K^2 / 2)
//             exp(x (V - sqrt(V^2 + 4 Dxx (k + Dyy K^2))) / (2 Dxx))
//             cos(K y) dK.
//
// The closed form (plume.cpp) is its small-wavenumber limit, good while
// Dxx Dyy / StdDev^2 is small beside V^2.
#pragma once

#include "plume.h"

// Relative accuracy the quadrature is asked for.
constexpr double kExactTolerance = 1e-8;

// The exact solution at a well at x, y for p with source s, by Boost.Math's
// adaptive Gauss-Kronrod quadrature: 1 with *C, or 0 where there is none
// (upstream of the source, x < 0) or the quadrature cannot reach
// kExactTolerance (far off the axis, where the integral is lost in the
// cancellation of its parts).
int ExactConcentration(const PlumeParams& p, const PlumeSource& s, double x,
                       double y, double* C);
