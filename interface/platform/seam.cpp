// The layer's seam: one instance, holding the real system's answers until
// the test hook library changes them.
#include "platform/seam.h"

LayerSeam& Seam()
{
    static LayerSeam seam;
    return seam;
}
