// Text of a CSV file built in a buffer of a fixed size.
#include "output/csv_text.h"

#include <cstring>

void Put(CSVTEXT& out, const char* text, size_t length)
{
    if (out.full || out.used + length > out.size) {
        out.full = 1;
        return;
    }
    std::memcpy(out.text + out.used, text, length);
    out.used += DWORD(length);
}

void Put(CSVTEXT& out, const char* text) { Put(out, text, std::strlen(text)); }

void PutField(CSVTEXT& out, const char* text)
{
    if (!std::strpbrk(text, ",\"\r\n")) {
        Put(out, text);
        return;
    }
    Put(out, "\"");
    for (const char* c = text; *c; ++c) {
        if (*c == '"') Put(out, "\"\"");
        else Put(out, c, 1);
    }
    Put(out, "\"");
}
