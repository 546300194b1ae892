// Parameter validation: refuses a parameter set outside the model's bounds
// with one message, and caps the grid resolutions at the points the result
// arrays hold.

#include <cstdio>

#include "data.h"

namespace {

int DomainValid() {
  return Xmin >= 0 && Xmax >= 0 && Xmax >= Xmin && Ymin >= 0 && Ymax >= 0 &&
         Ymax >= Ymin;
}

void CapResolution(double& res, const char* szAxis) {
  if (res > kMaxPoints) {
    std::printf("\n\n\tWARNING: Model resolution exceeded in %s.", szAxis);
    std::printf("\n\t Resolution of output has been reduced.\n\n");
    res = kMaxPoints;
  }
}

}  // namespace

int CheckData() {
  std::printf("\n\n\tChecking validity of parameter values...");

  if (!DomainValid()) {
    std::printf("\n\n\tSpecified domain in X and Y is invalid.\n\n");
    return 0;
  }
  if (!(Sch >= 0.2 && Sch <= 5.0)) {
    std::printf("\n\n\t Schmidt number must be between 0.2 and 5.0\n\n");
    return 0;
  }
  if (!(naq > 0 && naq < 1)) {
    std::printf("\n\n\tPorosity must be between 0 and 1.\n\n");
    return 0;
  }
  if (!(Bw >= 0 && Bw <= 1)) {
    std::printf("\n\n\tBulk water partition coeff out of bounds.\n\n");
    return 0;
  }
  CapResolution(Xres, "X");
  CapResolution(Yres, "Y");
  return 1;
}
