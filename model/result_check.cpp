// The check between computing and writing: a parameter set can pass the
// validation and still leave results undefined (a division by zero, the
// square root of a negative number, a value beyond the range of doubles).
// Such a run is refused with one message naming the cause, so that no file
// ever holds an infinity or a not-a-number.

#include <cmath>
#include <cstdio>

#include "data.h"
#include "messages.h"
#include "plume.h"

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
  if (Vx == 0) return MSG_CAUSE_VELOCITY_ZERO;
  if (aL == 0) return MSG_CAUSE_DISPERSIVITY_ZERO;
  if (Wf == 0) return MSG_CAUSE_WIDTH_ZERO;
  if (If == 0) return MSG_CAUSE_INFILTRATION_ZERO;
  if (baq == 0) return MSG_CAUSE_THICKNESS_ZERO;
  if (Xres == 1 && Yres > 0) return MSG_CAUSE_X_RESOLUTION_ONE;
  if (Yres == 1) return MSG_CAUSE_Y_RESOLUTION_ONE;
  if (U10 * 0.63 + 6.1 < 0) return MSG_CAUSE_WIND_TOO_LOW;
  const PlumeSource s = ComputeSource(RunParams());
  if (4.0 * s.LAM + 1.0 < 0) return MSG_CAUSE_DECAY_NEGATIVE;
  if (s.losses == 0) return MSG_CAUSE_NO_LOSS;
  return MSG_CAUSE_NOT_FINITE;
}

}  // namespace

int CheckResults() {
  for (const ParamSlot& slot : ParamTable) {
    if (!std::isfinite(*slot.value)) {
      std::printf(MSG_VALUE_OUT_OF_RANGE, slot.name);
      return 0;
    }
  }
  if (!ResultsFinite()) {
    std::printf(MSG_CANNOT_COMPUTE, UndefinedCause());
    return 0;
  }
  return 1;
}
