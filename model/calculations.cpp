// The run's calculations: the model's arithmetic (plume.cpp) on the run's
// parameters, filling the grid, the derived quantities, the X transect, the
// Y transects, the contours and the concentration at each well.

#include <cmath>
#include <cstdio>

#include "data.h"
#include "messages.h"
#include "plume.h"
#include "wells.h"

namespace {

void ComputeGrid(const PlumeParams& p) {
  for (short yCount = 0; yCount < p.Yres; yCount++) {
    ptY[yCount] = GridPoint(p.Ymin, p.Ymax, p.Yres, yCount);
    for (short xCount = 0; xCount < p.Xres; xCount++)
      ptX[xCount] = GridPoint(p.Xmin, p.Xmax, p.Xres, xCount);
  }
}

void ComputeXTransect(const PlumeParams& p, const PlumeSource& s) {
  for (short xCount = 0; xCount < p.Xres; xCount++)
    XSec[xCount] = ConcentrationAt(p, s, ptX[xCount], 0.0);
}

void ComputeYTransects(const PlumeParams& p, const PlumeSource& s) {
  for (short yCount = 0; yCount < p.Yres; yCount++) {
    for (short cCount = 0; cCount < kCurves; cCount++)
      YSec[cCount][yCount] =
          ConcentrationAt(p, s, p.Xmax * Yrel[cCount], ptY[yCount]);
  }
}

void ComputeContours(const PlumeParams& p, const PlumeSource& s) {
  for (short cCount = 0; cCount < kCurves; cCount++) {
    for (short xCount = 0; xCount < p.Xres; xCount++)
      Contour[cCount][xCount] = ContourAt(p, s, ptX[xCount], Crel[cCount]);
  }
}

// The concentration at each well. Upstream of the source (x < 0) the field
// is not defined, and a value that is not a finite number is none either:
// such a well has no modelled concentration.
void ComputeWells(const PlumeParams& p, const PlumeSource& s) {
  for (int i = 0; i < WellCount; ++i) {
    Well& well = Wells[i];
    well.modelled = 0.0;
    well.bModelled = 0;
    if (well.x < 0) continue;
    const double C = ConcentrationAt(p, s, well.x, well.y);
    if (!std::isfinite(C)) continue;
    well.modelled = C;
    well.bModelled = 1;
  }
}

}  // namespace

PlumeParams RunParams() {
  return {Xmin, Xmax, Xres, Ymin, Ymax, Yres, Wf, Af,  U10, If, Lv,  Lu, lamV,
          mL,   Bw,   Kh,   Sch,  Vx,   aL,   aT, Ret, lam, Ir, baq, naq};
}

void Calculations() {
  std::printf(MSG_CALCULATING);
  const PlumeParams p = RunParams();
  ComputeGrid(p);
  const PlumeSource s = ComputeSource(p);
  Dxx = s.Dxx;
  Dyy = s.Dyy;
  Kg = s.Kg;
  ComputeXTransect(p, s);
  ComputeYTransects(p, s);
  ComputeContours(p, s);
  ComputeWells(p, s);
}
