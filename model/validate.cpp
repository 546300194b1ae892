// Parameter validation: refuses a parameter set outside the model's bounds
// with one message, and caps the grid resolutions at the points the result
// arrays hold.

#include <cstdio>

#include "data.h"
#include "messages.h"

namespace {

int DomainValid() {
  return Xmin >= 0 && Xmax >= 0 && Xmax >= Xmin && Ymin >= 0 && Ymax >= 0 &&
         Ymax >= Ymin;
}

void CapResolution(double& res, const char* szAxis) {
  if (res > kMaxPoints) {
    std::printf(MSG_RESOLUTION_EXCEEDED, szAxis);
    std::printf(MSG_RESOLUTION_REDUCED);
    res = kMaxPoints;
  }
}

}  // namespace

int CheckData() {
  std::printf(MSG_CHECKING);

  if (!DomainValid()) {
    std::printf(MSG_DOMAIN_INVALID);
    return 0;
  }
  if (!(Sch >= 0.2 && Sch <= 5.0)) {
    std::printf(MSG_SCHMIDT_RANGE);
    return 0;
  }
  if (!(naq > 0 && naq < 1)) {
    std::printf(MSG_POROSITY_RANGE);
    return 0;
  }
  if (!(Bw >= 0 && Bw <= 1)) {
    std::printf(MSG_BULK_WATER_RANGE);
    return 0;
  }
  CapResolution(Xres, "X");
  CapResolution(Yres, "Y");
  return 1;
}
