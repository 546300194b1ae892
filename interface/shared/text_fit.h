// Copying and appending text into the fixed buffers of the interface: a text
// that does not fit is cut at the buffer's end, and the result is always
// zero-terminated.  Nothing is ever written past a buffer.
#pragma once

#include <cstddef>
#include <cstring>

inline void CopyText(char* dest, size_t size, const char* src)
{
    if (size == 0) return;
    size_t n = src ? std::strlen(src) : 0;
    if (n > size - 1) n = size - 1;
    std::memmove(dest, src ? src : "", n);
    dest[n] = '\0';
}

inline void AppendText(char* dest, size_t size, const char* src)
{
    if (size == 0 || !src) return;
    size_t used = strnlen(dest, size - 1);
    CopyText(dest + used, size - used, src);
}
