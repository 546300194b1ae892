// The layer's global memory (zero-filled blocks, the lock count, stale
// handles, a failing allocation, the free memory figure) and its Latin-1 text
// conversions.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "platform/testing/testing.h"

namespace {

TEST(PlatformMemory, ZeroInitBlocksAreZeroAndLockCountsNest)
{
    int live = PlatformLiveGlobalBlocks();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 18000);
    ASSERT_TRUE(h);
    EXPECT_EQ(PlatformLiveGlobalBlocks(), live + 1);
    auto* p = static_cast<unsigned char*>(GlobalLock(h));
    ASSERT_TRUE(p);
    for (int i = 0; i < 18000; ++i) ASSERT_EQ(p[i], 0) << i;
    p[17999] = 7;
    EXPECT_EQ(GlobalLock(h), p) << "a second lock gives the same block";
    EXPECT_TRUE(GlobalUnlock(h)) << "still locked once";
    EXPECT_FALSE(GlobalUnlock(h)) << "now unlocked";
    EXPECT_FALSE(GlobalUnlock(h)) << "nothing left to unlock";
    EXPECT_EQ(GlobalFree(h), nullptr);
    EXPECT_EQ(PlatformLiveGlobalBlocks(), live);
    // The freed handle is refused everywhere.
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(GlobalFree(h), h);
}

TEST(PlatformMemory, NextAllocationCanBeMadeToFail)
{
    PlatformFailNextGlobalAlloc();
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 100), nullptr);
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 100);
    EXPECT_TRUE(h) << "only the next one fails";
    GlobalFree(h);
}

TEST(PlatformMemory, FreeMemoryComesFromTheSystemOrTheTestFigure)
{
    unsigned long long kib = 0;
    FILE* f = std::fopen("/proc/meminfo", "r");
    ASSERT_TRUE(f);
    char line[256];
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "MemAvailable: %llu kB", &kib) == 1) break;
    std::fclose(f);
    unsigned long long expected = std::min(kib * 1024, 0xFFFFFFFFull);
    DWORD reported = GlobalCompact(0);
    // Available memory moves a little between the two readings.
    EXPECT_NEAR(double(reported), double(expected), double(expected) * 0.05 + 4e6);
    PlatformSetFreeMemoryForTests(99 * 1024);
    EXPECT_EQ(GlobalCompact(0), 99u * 1024);
    PlatformSetFreeMemoryForTests(0);
    EXPECT_NEAR(double(GlobalCompact(0)), double(expected), double(expected) * 0.05 + 4e6);
}

TEST(PlatformText, UpperAndLowerCaseCoverLatin1Letters)
{
    // a-z, the accented letters, and the signs and letters without a partner.
    char text[] = "run1.par \xE9\xE0\xFC\xDF\xF7\xFF";
    EXPECT_EQ(AnsiUpper(text), text);
    EXPECT_STREQ(text, "RUN1.PAR \xC9\xC0\xDC\xDF\xF7\xFF");
    char upper[] = "EXAMPLE \xC9\xD7\xDE";
    EXPECT_EQ(AnsiLower(upper), upper);
    EXPECT_STREQ(upper, "example \xE9\xD7\xFE");
}

TEST(PlatformText, OemToAnsiCopiesTheText)
{
    char out[32];
    OemToAnsi("C:\\RUNS\\\xE9T\xC9.PAR", out);
    EXPECT_STREQ(out, "C:\\RUNS\\\xE9T\xC9.PAR");
    char same[] = "IN PLACE";
    OemToAnsi(same, same);
    EXPECT_STREQ(same, "IN PLACE");
}

}  // namespace
