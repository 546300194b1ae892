// Small text files read whole and taken line by line: the files this
// interface writes for the studies beside the parameter file.
#pragma once

#include <cstring>

#include "platform/platform.h"

// Reads the whole named file into buffer, zero-terminated: its length, or -1
// when it cannot be opened, does not fit (size - 1 bytes at most) or holds
// a zero byte, which no text does.
inline int ReadTextFile(LPCSTR name, char* buffer, int size)
{
    buffer[0] = '\0';
    HFILE file = _lopen(name, OF_READ);
    if (file == HFILE_ERROR) return -1;
    LONG length = _llseek(file, 0, 2);
    _llseek(file, 0, 0);
    UINT read = length >= 0 && length < size ? _lread(file, buffer, UINT(length)) : UINT(-1);
    _lclose(file);
    if (read == UINT(-1)) return -1;
    buffer[read] = '\0';
    return std::strlen(buffer) == read ? int(read) : -1;
}

// The next line of the text at *cursor, its end (LF, or CR LF) cut off;
// *cursor moves past it.  Null at the end of the text.
inline char* NextTextLine(char** cursor)
{
    char* line = *cursor;
    if (!*line) return nullptr;
    char* end = std::strchr(line, '\n');
    if (end) {
        *end = '\0';
        *cursor = end + 1;
    } else {
        *cursor = line + std::strlen(line);
    }
    size_t length = std::strlen(line);
    if (length && line[length - 1] == '\r') line[length - 1] = '\0';
    return line;
}
