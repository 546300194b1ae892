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

// A name is UTF-8 text (the file's own or converted from Windows-1252) with
// no control character, tab included, and no bidirectional formatting
// character.
bool CleanName(const char* name)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(name);
    while (*p) {
        int code = *p, more = 0;
        if (*p >= 0xF0) code = *p & 0x07, more = 3;
        else if (*p >= 0xE0) code = *p & 0x0F, more = 2;
        else if (*p >= 0xC0) code = *p & 0x1F, more = 1;
        else if (*p >= 0x80) return false;
        ++p;
        for (; more > 0; --more, ++p) {
            if ((*p & 0xC0) != 0x80) return false;
            code = (code << 6) | (*p & 0x3F);
        }
        if (code < 0x20 || (code >= 0x7F && code < 0xA0)) return false;
        if ((code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069)) return false;
    }
    return true;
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
        Require(CleanName(w.szName));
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
