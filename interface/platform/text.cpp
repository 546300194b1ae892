// Character sets: the interface's text is 8-bit Latin-1, which is also the
// old platform's ANSI set here, so OEM text needs no conversion.
#include <cstring>

#include "platform/platform.h"

namespace {

bool IsLatin1Lower(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7);
}
bool IsLatin1Upper(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

}  // namespace

void OemToAnsi(LPCSTR oem, LPSTR ansi)
{
    if (!oem || !ansi || oem == ansi) return;
    std::memmove(ansi, oem, std::strlen(oem) + 1);
}

LPSTR AnsiUpper(LPSTR text)
{
    if (!text) return text;
    for (unsigned char* p = reinterpret_cast<unsigned char*>(text); *p; ++p)
        if (IsLatin1Lower(*p)) *p = static_cast<unsigned char>(*p - 0x20);
    return text;
}

LPSTR AnsiLower(LPSTR text)
{
    if (!text) return text;
    for (unsigned char* p = reinterpret_cast<unsigned char*>(text); *p; ++p)
        if (IsLatin1Upper(*p)) *p = static_cast<unsigned char>(*p + 0x20);
    return text;
}
