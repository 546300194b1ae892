// Copying and appending text into the fixed buffers of the interface: a text
// that does not fit is cut at the buffer's end, before the character that
// would not fit whole (the text is UTF-8), and the result is always
// zero-terminated.  Nothing is ever written past a buffer.
#pragma once

#include <climits>
#include <cstddef>
#include <cstring>

#include "platform/code_page.h"

// Copies at most maxChars characters of src.
inline void CopyCharacters(char* dest, size_t size, const char* src, int maxChars)
{
    if (size == 0) return;
    size_t n = src ? std::strlen(src) : 0;
    if (n > size - 1) n = size - 1;
    n = size_t(Utf8Prefix(src ? src : "", int(n), maxChars));
    std::memmove(dest, src ? src : "", n);
    dest[n] = '\0';
}

inline void CopyText(char* dest, size_t size, const char* src)
{
    CopyCharacters(dest, size, src, INT_MAX);
}

inline void AppendText(char* dest, size_t size, const char* src)
{
    if (size == 0 || !src) return;
    size_t used = strnlen(dest, size - 1);
    CopyText(dest + used, size - used, src);
}
