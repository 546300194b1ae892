// The check between computing and writing: a parameter set can pass the
// validation and still leave results undefined (a division by zero, the
// square root of a negative number, a value beyond the range of doubles).
// Such a run is refused with one message naming the cause, so that no file
// ever holds an infinity or a not-a-number.

#include <cmath>
#include <cstdio>

#include "data.h"

namespace {

bool AllFinite(const double* values, int count) {
  for (int i = 0; i < count; ++i)
    if (!std::isfinite(values[i])) return false;
  return true;
}

// Every value the data file and the report would show.
bool ResultsFinite() {
  const int xRows = RowCount(Xres);
  const int yRows = RowCount(Yres);
  if (!std::isfinite(Dxx) || !std::isfinite(Dyy)) return false;
  if (!AllFinite(ptX, xRows) || !AllFinite(XSec, xRows)) return false;
  if (!AllFinite(ptY, yRows)) return false;
  for (int k = 0; k < kCurves; ++k) {
    if (!AllFinite(YSec[k], yRows) || !AllFinite(Contour[k], xRows))
      return false;
  }
  return true;
}

// The parameter that makes the results undefined, where it can be named.
const char* UndefinedCause() {
  if (Vx == 0) return "the seepage velocity is zero";
  if (aL == 0) return "the X dispersivity is zero";
  if (Wf == 0) return "the width of the facility is zero";
  if (If == 0) return "the water infiltration rate at the facility is zero";
  if (baq == 0) return "the saturated thickness of the aquifer is zero";
  if (Xres == 1 && Yres > 0)
    return "the X resolution is 1, which leaves no X grid spacing";
  if (Yres == 1) return "the Y resolution is 1, which leaves no Y grid spacing";
  if (U10 * 0.63 + 6.1 < 0)
    return "the wind velocity is below -9.68 m/s (U10 x 0.63 + 6.1 < 0)";
  const double LAM = (Ret * Dxx / std::pow(Vx, 2.0)) * (Ir / baq + lam);
  if (4.0 * LAM + 1.0 < 0)
    return "the aquifer's decay terms make 4 x LAM + 1 negative";
  if (Kg * Kh + lamV * Lu * Bw + If == 0)
    return "the loss rates of the contaminated zone add up to zero";
  return "a computed value is not a finite number";
}

}  // namespace

int CheckResults() {
  for (const ParamSlot& slot : ParamTable) {
    if (!std::isfinite(*slot.value)) {
      std::printf(
          "\n\n\tCannot compute results: the value of %s is out of range.\n\n",
          slot.name);
      return 0;
    }
  }
  if (!ResultsFinite()) {
    std::printf("\n\n\tCannot compute results: %s.\n\n", UndefinedCause());
    return 0;
  }
  return 1;
}
