// Parameter validation: refuses a parameter set outside the model's bounds
// with one message, and caps the grid resolutions at the points the result
// arrays hold.

#include <cstdio>

#include "checks.h"
#include "data.h"
#include "messages.h"

namespace {

int DomainValid(const PlumeParams& p) {
  return p.Xmin >= 0 && p.Xmax >= 0 && p.Xmax >= p.Xmin && p.Ymin >= 0 &&
         p.Ymax >= 0 && p.Ymax >= p.Ymin;
}

void CapResolution(double& res, double capped, const char* szAxis) {
  if (res > capped) {
    std::printf(MSG_RESOLUTION_EXCEEDED, szAxis);
    std::printf(MSG_RESOLUTION_REDUCED);
    res = capped;
  }
}

}  // namespace

const char* ParamsRefusal(const PlumeParams& p) {
  if (!DomainValid(p)) return MSG_DOMAIN_INVALID;
  if (!(p.Sch >= 0.2 && p.Sch <= 5.0)) return MSG_SCHMIDT_RANGE;
  if (!(p.naq > 0 && p.naq < 1)) return MSG_POROSITY_RANGE;
  if (!(p.Bw >= 0 && p.Bw <= 1)) return MSG_BULK_WATER_RANGE;
  return nullptr;
}

void CapResolutions(PlumeParams& p) {
  if (p.Xres > kMaxPoints) p.Xres = kMaxPoints;
  if (p.Yres > kMaxPoints) p.Yres = kMaxPoints;
}

int CheckData() {
  std::printf(MSG_CHECKING);

  PlumeParams p = RunParams();
  if (const char* szRefusal = ParamsRefusal(p)) {
    std::printf("%s", szRefusal);
    return 0;
  }
  CapResolutions(p);
  CapResolution(Xres, p.Xres, "X");
  CapResolution(Yres, p.Yres, "Y");
  return 1;
}
