// Tick label texts: a value written in exactly w characters, fixed-point when
// its size suits the width, in exponent form otherwise.
#pragma once

#include <cstdint>

#include "graphs/axis_scaling.h"

// Widest label (and most digits of one conversion) handled.
constexpr int kMaxLabelWidth = 127;

// Digit conversion: the first nd significant decimal digits of |v| (nd
// clamped to 1..kMaxLabelWidth), rounded half up on the exact decimal
// expansion of the double; a carry out of the first digit gives 1 and zeros
// and one more in decpt. |v| = 0.d1d2... * 10^decpt. For v = 0 the digits are
// zeros and decpt 0. digits receives nd characters and a terminator. Returns
// 0 (no digits) for an infinite or undefined v, else 1.
int ConvertDigits(double v, int nd, char* digits, int* decpt, int* negative);

// Writes the label of v into buffer (at least w + 1 characters): exactly w
// characters and a terminator, and returns 1. When v cannot be written in w
// characters, or format is neither LABEL_FIXED nor LABEL_EXPONENT, the buffer
// holds min(w, 30) characters '#' and a terminator, and the result is 0.
int FormatAxisLabel(char* buffer, double v, std::int16_t w, LabelFormat format);
