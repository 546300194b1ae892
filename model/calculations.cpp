// The run's calculations: the model's arithmetic (plume.cpp) on the run's
// parameters, filling the grid, the derived quantities, the X transect, the
// Y transects, the contours and the concentration at each well.

#include <cmath>
#include <cstdio>

#include "checks.h"
#include "data.h"
#include "messages.h"
#include "plume.h"
#include "wells.h"

namespace {

void ComputeGrid(const PlumeParams& p, const PlumeTables& t) {
  for (short yCount = 0; yCount < p.Yres; yCount++) {
    t.ptY[yCount] = GridPoint(p.Ymin, p.Ymax, p.Yres, yCount);
    for (short xCount = 0; xCount < p.Xres; xCount++)
      t.ptX[xCount] = GridPoint(p.Xmin, p.Xmax, p.Xres, xCount);
  }
}

// The transect along y = 0, at the grid's own X points.
void ComputeXTransect(const PlumeParams& p, const PlumeSource& s,
                      const PlumeTables& t) {
  for (short xCount = 0; xCount < p.Xres; xCount++)
    t.XSec[xCount] = ConcentrationAt(p, s, t.ptX[xCount], 0.0);
}

// Each curve lies at a fixed fraction of Xmax: with Xmax 200, a Yrel of 0.5 puts its transect at x
// = 100.
void ComputeYTransects(const PlumeParams& p, const PlumeSource& s,
                       const PlumeTables& t) {
  for (short yCount = 0; yCount < p.Yres; yCount++) {
    for (short cCount = 0; cCount < kCurves; cCount++)
      t.YSec[cCount][yCount] =
          ConcentrationAt(p, s, p.Xmax * Yrel[cCount], t.ptY[yCount]);
  }
}

void ComputeContours(const PlumeParams& p, const PlumeSource& s,
                     const PlumeTables& t) {
  for (short cCount = 0; cCount < kCurves; cCount++) {
    for (short xCount = 0; xCount < p.Xres; xCount++)
      t.Contour[cCount][xCount] = ContourAt(p, s, t.ptX[xCount], Crel[cCount]);
  }
}

}  // namespace

// The values are matched to PlumeParams by position alone, so this order must follow its
// declaration; two swapped doubles would still compile and give wrong results.
PlumeParams RunParams() {
  return {Xmin, Xmax, Xres, Ymin, Ymax, Yres, Wf, Af,  U10, If, Lv,  Lu, lamV,
          mL,   Bw,   Kh,   Sch,  Vx,   aL,   aT, Ret, lam, Ir, baq, naq};
}

// Uses each well's own coordinates rather than grid points, so it needs none of the tables. One
// call sets both modelled, through the pointer, and bModelled, from the return value.
void ComputeWells(const PlumeParams& p, const PlumeSource& s) {
  for (int i = 0; i < WellCount; ++i) {
    Well& well = Wells[i];
    well.bModelled = WellConcentration(p, s, well.x, well.y, &well.modelled);
  }
}

// Hands out pointers to the global arrays, not copies: whatever is written through the result
// lands in the run's own tables.
PlumeTables RunTables() { return {ptX, ptY, XSec, YSec, Contour}; }

void ComputeTables(const PlumeParams& p, const PlumeSource& s,
                   const PlumeTables& t) {
  // The grid must come first, as the three steps after it read their positions from t.ptX and
  // t.ptY.
  ComputeGrid(p, t);
  ComputeXTransect(p, s, t);
  ComputeYTransects(p, s, t);
  ComputeContours(p, s, t);
}

// Takes the parameters and the source once, so that tables and wells rest on the same values. Xres
// and Yres are not capped here and must already be within kMaxPoints. Dxx, Dyy and Kg are copied
// to the globals, while the steps below read them from s.
void Calculations() {
  std::printf(MSG_CALCULATING);
  const PlumeParams p = RunParams();
  const PlumeSource s = ComputeSource(p);
  Dxx = s.Dxx;
  Dyy = s.Dyy;
  Kg = s.Kg;
  ComputeTables(p, s, RunTables());
  ComputeWells(p, s);
}
