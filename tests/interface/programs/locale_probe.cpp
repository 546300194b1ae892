// Starts the platform as the interface does (headless) and prints how the C library
// then reads and writes a number, so that a test can run it under a locale
// with a decimal comma.
#include <cstdio>
#include <cstdlib>

#include "platform/testing/testing.h"

int main(int argc, char** argv)
{
    PlatformStartForTests(argc, argv);
    std::printf("%g %g %.4E\n", std::atof("1.5"), 2.25, 3.8239e-4);
    return 0;
}
