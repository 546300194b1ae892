// Tick label texts and the digit conversion behind them.
#include "graphs/label_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// "0." and 28 zeros: the start of a fixed label below 1.
const char ZeroPattern[] = "0.0000000000000000000000000000";
// Fill of a label that does not fit.
const char FillPattern[] = "##############################";
constexpr int kPatternLength = 30;

// Digits after the point in the scientific text of a double that make it
// its exact decimal expansion (a double has at most 767 significant digits).
constexpr int kExactPrecision = 770;

int Fail(char* buffer, int w)
{
    if (w < 0) return 0;
    int fill = std::min(w, kPatternLength);
    std::memcpy(buffer, FillPattern, fill);
    buffer[fill] = '\0';
    return 0;
}

// Decimal text of an exponent; returns its length.
int ExponentText(int exponent, char* text)
{
    char* end = std::to_chars(text, text + 8, exponent).ptr;
    *end = '\0';
    return static_cast<int>(end - text);
}

// Fixed form; returns 0 when the value's size does not suit the width.
int FixedLabel(char* buffer, double v, int w)
{
    char digits[kMaxLabelWidth + 1];
    int decpt = 0;
    int negative = 0;
    int nd = w - 2;
    ConvertDigits(v, nd, digits, &decpt, &negative);
    if (decpt >= w - 1 || decpt <= 3 - w) return 0;

    char* out = buffer;
    *out++ = negative ? '-' : ' ';
    if (decpt > 0) {
        out = std::copy_n(digits, decpt, out);
        *out++ = '.';
        out = std::copy_n(digits + decpt, nd - decpt, out);
    } else {
        int zeros = std::min(2 - decpt, kPatternLength);
        out = std::copy_n(ZeroPattern, zeros, out);
        out = std::copy_n(digits, w - 1 - zeros, out);
    }
    *out = '\0';
    return 1;
}

// Exponent form; returns 0 when the exponent leaves no room for a digit.
int ExponentLabel(char* buffer, double v, int w)
{
    char digits[kMaxLabelWidth + 1];
    char exponent[8];
    int decpt = 0;
    int negative = 0;
    ConvertDigits(v, w, digits, &decpt, &negative);
    int elen = ExponentText(decpt - 1, exponent);
    if (elen + 4 > w) return 0;

    // Fewer digits may round up into the next power of ten.
    int nd = w - elen - 3;
    ConvertDigits(v, nd, digits, &decpt, &negative);
    elen = ExponentText(decpt - 1, exponent);

    char label[kMaxLabelWidth + 8];
    char* out = label;
    *out++ = negative ? '-' : ' ';
    *out++ = digits[0];
    *out++ = '.';
    out = std::copy_n(digits + 1, nd - 1, out);
    *out++ = 'e';
    out = std::copy_n(exponent, elen, out);
    // A carry into a longer exponent makes one character more than w; only
    // the first w are ever shown, so only they are kept.
    int length = std::min(static_cast<int>(out - label), w);
    std::memcpy(buffer, label, length);
    buffer[length] = '\0';
    return 1;
}

}  // namespace

int ConvertDigits(double v, int nd, char* digits, int* decpt, int* negative)
{
    nd = std::clamp(nd, 1, kMaxLabelWidth);
    *negative = v < 0.0;
    *decpt = 0;
    if (!std::isfinite(v)) {
        digits[0] = '\0';
        return 0;
    }
    std::fill_n(digits, nd, '0');
    digits[nd] = '\0';
    if (v == 0.0) return 1;

    // Exact expansion "d.ddd...e-xx": the rounding below sees the true digits.
    char text[kExactPrecision + 16];
    char* end = std::to_chars(text, text + sizeof text, std::fabs(v), std::chars_format::scientific,
                              kExactPrecision)
                    .ptr;
    *end = '\0';
    const char* mark = std::strchr(text, 'e');
    const char* expText = mark + 1;
    if (*expText == '+') ++expText;
    int exponent = 0;
    std::from_chars(expText, end, exponent);
    *decpt = exponent + 1;

    // Significant digits: the one before the point, then those after it.
    digits[0] = text[0];
    std::memcpy(digits + 1, text + 2, nd - 1);
    if (text[nd + 1] >= '5') {
        int k = nd - 1;
        while (k >= 0 && digits[k] == '9') digits[k--] = '0';
        if (k >= 0) {
            ++digits[k];
        } else {
            digits[0] = '1';
            ++*decpt;
        }
    }
    return 1;
}

int FormatAxisLabel(char* buffer, double v, std::int16_t w, LabelFormat format)
{
    if (w < 1 || w > kMaxLabelWidth || !std::isfinite(v)) return Fail(buffer, w);
    if (format == LABEL_FIXED && FixedLabel(buffer, v, w)) return 1;
    if (format != LABEL_FIXED && format != LABEL_EXPONENT) return Fail(buffer, w);
    if (ExponentLabel(buffer, v, w)) return 1;
    return Fail(buffer, w);
}
