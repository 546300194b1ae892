// The shared entry of the interface's test programs: the platform starts
// headless in this process (offscreen unless QT_QPA_PLATFORM says otherwise),
// then GoogleTest runs.
#include <gtest/gtest.h>

#include "platform/testing/testing.h"

int main(int argc, char** argv)
{
    PlatformStartForTests(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
