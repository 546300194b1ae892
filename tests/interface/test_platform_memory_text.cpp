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

// The case of UTF-8 letters changes where the other case takes as many
// bytes; signs, letters without a partner, CJK, a four-byte character and
// bytes of no valid sequence stay, and no text changes its length.
TEST(PlatformText, UpperAndLowerCaseCoverLettersOfEveryScript)
{
    struct Case {
        const char* lower;
        const char* upper;
    };
    const Case cases[] = {
        {"run1.par", "RUN1.PAR"},
        {"\xC3\xA9\xC3\xA0\xC3\xBC", "\xC3\x89\xC3\x80\xC3\x9C"},  // éàü ÉÀÜ
        {"\xCE\xB1\xCE\xB2", "\xCE\x91\xCE\x92"},                  // αβ ΑΒ
        {"\xD0\xBF\xD1\x80\xD0\xBE", "\xD0\x9F\xD0\xA0\xD0\x9E"},  // про ПРО
        {"\xE5\xB1\xB1 \xF0\x9F\x8C\x8A \xC3\xB7", "\xE5\xB1\xB1 \xF0\x9F\x8C\x8A \xC3\xB7"},  // 山 🌊 ÷
    };
    for (const Case& c : cases) {
        char text[32];
        std::strcpy(text, c.lower);
        EXPECT_EQ(AnsiUpper(text), text);
        EXPECT_STREQ(text, c.upper);
        EXPECT_EQ(AnsiLower(text), text);
        EXPECT_STREQ(text, c.lower);
    }
    // ß has no one-character upper case; ı (two bytes) would become I (one).
    char kept[] = "\xC3\x9F \xC4\xB1 \xE9x";
    AnsiUpper(kept);
    EXPECT_STREQ(kept, "\xC3\x9F \xC4\xB1 \xE9X");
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
