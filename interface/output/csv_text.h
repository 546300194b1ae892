// Text of a CSV file built in a buffer of a fixed size: fields quoted as RFC
// 4180 asks; a text that does not fit marks the buffer full and adds nothing.
#pragma once

#include <cstddef>

#include "platform/platform.h"

struct CSVTEXT {
    char* text;
    DWORD used, size;
    int full;
};

void Put(CSVTEXT& out, const char* text, size_t length);
void Put(CSVTEXT& out, const char* text);
// A field; one holding a comma, a quote or a line end is quoted, its quotes
// doubled.
void PutField(CSVTEXT& out, const char* text);
