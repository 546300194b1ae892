// Fuzz target for the wells file reader: any bytes, read as a wells file,
// end with either the wells read or one message, and what was read keeps
// the reader's promises. Built with KESTRUNE_FUZZ=ON and clang; run by hand,
// for instance build-fuzz/bin/wells_fuzz -runs=10000000.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "wells.h"

namespace {

void Require(bool bHolds)
{
    if (!bHolds) __builtin_trap();
}

// text lies in WellText and ends within size bytes.
bool Kept(const char* text, std::size_t size)
{
    if (!*text) return true;
    const char* end = WellText + sizeof WellText;
    return text >= WellText && text < end &&
           std::memchr(text, '\0', std::min<std::size_t>(size, end - text)) != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The reader's messages would flood the fuzzer's own output.
    if (!std::freopen("/dev/null", "w", stdout)) return 1;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int result = ReadWellsText("FUZZ.CSV", data, size);
    Require(result == 0 || result == 1);
    Require(WellCount >= 0 && WellCount <= kMaxWells);
    if (result == 0) return 0;
    for (int i = 0; i < WellCount; ++i) {
        const Well& w = Wells[i];
        Require(Kept(w.szName, kWellNameSize));
        Require(Kept(w.szObserved, kObservedSize));
        Require(std::isfinite(w.x) && std::isfinite(w.y));
        Require(w.line >= 1);
        if (w.observedKind == kObservedNone) {
            Require(w.szObserved[0] == '\0');
        } else {
            Require(w.observedKind == kObservedValue || w.observedKind == kObservedBelow);
            Require(std::isfinite(w.observed) && w.observed >= 0);
            Require((w.szObserved[0] == '<') == (w.observedKind == kObservedBelow));
        }
    }
    return 0;
}
