// Random parameter sets for the tests of the model's arithmetic: values in
// the ranges of field sites, every one a valid, computable run.
#pragma once

#include <random>

#include "plume.h"

inline PlumeParams RandomPlumeParams(std::mt19937_64& random) {
  auto in = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  auto maybeZero = [&](double low, double high) {
    return random() % 3 == 0 ? 0.0 : in(low, high);
  };
  PlumeParams p;
  p.Xmin = maybeZero(0, 50);
  p.Xmax = in(100, 5000);
  p.Xres = static_cast<double>(2 + random() % 99);
  p.Ymin = 0;
  p.Ymax = in(10, 500);
  p.Yres = static_cast<double>(2 + random() % 99);
  p.Wf = in(1, 500);
  p.Af = in(10, 250000);
  p.U10 = in(0, 10);
  p.If = in(1e-4, 5e-3);
  p.Lv = in(1, 50);
  p.Lu = in(0.1, 1);
  p.lamV = maybeZero(0, 0.1);
  p.mL = in(1e-6, 0.1);
  p.Bw = in(0, 1);
  p.Kh = maybeZero(1e-5, 0.5);
  p.Sch = in(0.2, 5);
  p.Vx = in(0.01, 1);
  p.aL = in(1, 100);
  p.aT = in(0.1, 30);
  p.Ret = in(1, 10);
  p.lam = maybeZero(0, 0.01);
  p.Ir = maybeZero(0, 0.002);
  p.baq = in(3, 50);
  p.naq = in(0.25, 0.45);
  return p;
}
