// UTF-8 checks and the Windows-1252 reading of old 8-bit files.
#include "platform/code_page.h"

#include <cstring>

namespace {

// Windows-1252's characters for the bytes 0x80 to 0x9F; its five undefined
// bytes read as the C1 controls of the same number, as in Latin-1, and the
// bytes from 0xA0 on are Latin-1's, Unicode's first 256 characters.
constexpr unsigned short kWindows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int Windows1252Code(unsigned char c) { return c >= 0x80 && c < 0xA0 ? kWindows1252[c - 0x80] : c; }

int Utf8Size(int code) { return code < 0x80 ? 1 : code < 0x800 ? 2 : 3; }

// Length of the well-formed UTF-8 sequence at text within length bytes, or
// 0 (overlong forms, surrogates and values beyond U+10FFFF are not).
int SequenceLength(const unsigned char* text, int length)
{
    const unsigned char c = text[0];
    if (c < 0x80) return 1;
    int count;
    unsigned lowest = 0x80, highest = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        count = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        count = 3;
        if (c == 0xE0) lowest = 0xA0;
        if (c == 0xED) highest = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        count = 4;
        if (c == 0xF0) lowest = 0x90;
        if (c == 0xF4) highest = 0x8F;
    } else {
        return 0;
    }
    if (length < count || text[1] < lowest || text[1] > highest) return 0;
    for (int k = 2; k < count; ++k)
        if (text[k] < 0x80 || text[k] > 0xBF) return 0;
    return count;
}

}  // namespace

bool TextIsUtf8(const char* text, int length)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    for (int i = 0; i < length;) {
        int n = SequenceLength(p + i, length - i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

int Utf8Prefix(const char* text, int count, int maxChars)
{
    int i = 0;
    for (int chars = 0; i < count && chars < maxChars; ++chars) {
        int n = 1;
        while (i + n < count && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80 && n < 4) ++n;
        unsigned char lead = static_cast<unsigned char>(text[i]);
        int need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (n < need && i + n >= count) break;  // a sequence cut by the end
        i += n;
    }
    return i;
}

int FileTextToUtf8(char* text, int length, int size)
{
    if (!text || size <= 0) return -1;
    if (length >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0) {
        std::memmove(text, text + 3, size_t(length - 3));
        length -= 3;
        std::memset(text + length, 0, 3);
    }
    if (TextIsUtf8(text, length)) {
        if (length >= size) return -1;
        text[length] = '\0';
        return length;
    }
    const unsigned char* raw = reinterpret_cast<const unsigned char*>(text);
    int converted = 0;
    for (int i = 0; i < length; ++i) converted += Utf8Size(Windows1252Code(raw[i]));
    if (converted >= size) return -1;
    // From the end, so that every byte is read before its place is written:
    // the text of the bytes before byte i takes at least i bytes.
    text[converted] = '\0';
    int out = converted;
    for (int i = length - 1; i >= 0; --i) {
        int code = Windows1252Code(raw[i]);
        int n = Utf8Size(code);
        out -= n;
        if (n == 1) {
            text[out] = char(code);
        } else if (n == 2) {
            text[out] = char(0xC0 | (code >> 6));
            text[out + 1] = char(0x80 | (code & 0x3F));
        } else {
            text[out] = char(0xE0 | (code >> 12));
            text[out + 1] = char(0x80 | ((code >> 6) & 0x3F));
            text[out + 2] = char(0x80 | (code & 0x3F));
        }
    }
    return converted;
}
