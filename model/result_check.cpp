// The check between computing and writing: a parameter set can pass the
// validation and still leave results undefined (a division by zero, the
// square root of a negative number, a value beyond the range of doubles).
// Such a run is refused with one message naming the cause, so that no file
// ever holds an infinity or a not-a-number.

#include <cmath>
#include <cstdio>

#include "checks.h"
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
bool ResultsFinite(const PlumeParams& p, const PlumeSource& s,
                   const PlumeTables& t) {
  const int xRows = RowCount(p.Xres);
  const int yRows = RowCount(p.Yres);
  if (!std::isfinite(s.Dxx) || !std::isfinite(s.Dyy)) return false;
  if (!AllFinite(t.ptX, xRows) || !AllFinite(t.XSec, xRows)) return false;
  if (!AllFinite(t.ptY, yRows)) return false;
  for (int k = 0; k < kCurves; ++k) {
    if (!AllFinite(t.YSec[k], yRows) || !AllFinite(t.Contour[k], xRows))
      return false;
  }
  return true;
}

// The parameter that makes the results undefined, where it can be named.
const char* UndefinedCause(const PlumeParams& p, const PlumeSource& s) {
  if (p.Vx == 0) return MSG_CAUSE_VELOCITY_ZERO;
  if (p.aL == 0) return MSG_CAUSE_DISPERSIVITY_ZERO;
  if (p.Wf == 0) return MSG_CAUSE_WIDTH_ZERO;
  if (p.If == 0) return MSG_CAUSE_INFILTRATION_ZERO;
  if (p.baq == 0) return MSG_CAUSE_THICKNESS_ZERO;
  if (p.Xres == 1 && p.Yres > 0) return MSG_CAUSE_X_RESOLUTION_ONE;
  if (p.Yres == 1) return MSG_CAUSE_Y_RESOLUTION_ONE;
  if (p.U10 * 0.63 + 6.1 < 0) return MSG_CAUSE_WIND_TOO_LOW;
  if (4.0 * s.LAM + 1.0 < 0) return MSG_CAUSE_DECAY_NEGATIVE;
  if (s.losses == 0) return MSG_CAUSE_NO_LOSS;
  return MSG_CAUSE_NOT_FINITE;
}

}  // namespace

int ResultsDefined(const PlumeParams& p, const PlumeSource& s,
                   const PlumeTables& t, char* szMessage, std::size_t size) {
  for (int i = 0; i < kParamCount; ++i) {
    if (!std::isfinite(ParamValue(p, i))) {
      std::snprintf(szMessage, size, MSG_VALUE_OUT_OF_RANGE,
                    ParamTable[i].name);
      return 0;
    }
  }
  if (!ResultsFinite(p, s, t)) {
    std::snprintf(szMessage, size, MSG_CANNOT_COMPUTE, UndefinedCause(p, s));
    return 0;
  }
  return 1;
}

int CheckResults() {
  const PlumeParams p = RunParams();
  char szMessage[256];
  if (ResultsDefined(p, ComputeSource(p), RunTables(), szMessage,
                     sizeof szMessage))
    return 1;
  std::printf("%s", szMessage);
  return 0;
}

int ModelAccepts(const PlumeParams& params, char* szMessage, std::size_t size) {
  if (const char* szRefusal = ParamsRefusal(params)) {
    std::snprintf(szMessage, size, "%s", szRefusal);
    return 0;
  }
  PlumeParams p = params;
  CapResolutions(p);
  // Tables of its own, zero as a run's are when it starts.
  struct {
    double ptX[kMaxPoints], ptY[kMaxPoints], XSec[kMaxPoints];
    double YSec[kCurves][kMaxPoints], Contour[kCurves][kMaxPoints];
  } tables = {};
  const PlumeTables t = {tables.ptX, tables.ptY, tables.XSec, tables.YSec,
                         tables.Contour};
  const PlumeSource s = ComputeSource(p);
  ComputeTables(p, s, t);
  return ResultsDefined(p, s, t, szMessage, size);
}
