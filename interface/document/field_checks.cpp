// The editor's checks of one value field, shared by every dialog that takes
// parameter values and by the fitted values a study gives: the characters,
// one complete number, not below zero, and the rule of the position.
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "document/document.h"
#include "shared/app_state.h"
#include "shared/ids.h"

static bool DigitsAt(const char*& p)
{
    const char* start = p;
    while (std::isdigit((unsigned char)*p)) p++;
    return p != start;
}

// One complete decimal number: an optional sign, digits with an optional
// point (a digit on at least one side), and an optional exponent E with an
// optional sign and digits.  Texts such as 1-2, "." or "E" are not numbers.
bool IsDecimalNumber(LPCSTR text)
{
    const char* p = text;
    if (*p == '+' || *p == '-') p++;
    bool whole = DigitsAt(p);
    bool fraction = false;
    if (*p == '.') {
        p++;
        fraction = DigitsAt(p);
    }
    if (!whole && !fraction) return false;
    if (*p == 'E') {
        p++;
        if (*p == '+' || *p == '-') p++;
        if (!DigitsAt(p)) return false;
    }
    return *p == '\0';
}

static bool HasIllegalData(const char* text)
{
    if (std::strspn(text, AppStrings.szRealChars) != std::strlen(text)) return true;
    if (std::strchr(text, ' ')) return true;
    const char* dot = std::strchr(text, '.');
    if (dot && std::strchr(dot + 1, '.')) return true;
    const char* e = std::strchr(text, 'E');
    if (e && std::strchr(e + 1, 'E')) return true;
    return !IsDecimalNumber(text);
}

// The message of the rule that the value of position p breaks, or 0.
static UINT PositionRule(int p, double v, double vadoseThickness)
{
    switch (p) {
    case POS_XRES:
    case POS_YRES: return v <= 100.0 ? 0 : MSG_DOMAIN_RESOLUTION;
    case POS_IF:
    case POS_IR: return v != 0.0 ? 0 : MSG_NON_ZERO;
    case POS_LU: return v <= vadoseThickness ? 0 : MSG_CONTAM_THICKER;
    case POS_BW:
    case POS_KH:
    case POS_NAQ: return (v >= 0.0 && v <= 1.0) ? 0 : MSG_RANGE_ZERO_ONE;
    case POS_SCH: return (v >= 0.2 && v <= 5.0) ? 0 : MSG_SCHMIDT_RANGE;
    case POS_RET: return v >= 1.0 ? 0 : MSG_ONE_OR_GREATER;
    }
    return 0;
}

UINT CheckParamField(int position, LPCSTR text, double vadoseThickness)
{
    if (!text[0]) return MSG_FIELD_EMPTY;
    if (HasIllegalData(text)) return MSG_FIELD_ILLEGAL;
    double v = std::atof(text);
    if (v < 0.0) return MSG_NON_NEGATIVE;
    return PositionRule(position, v, vadoseThickness);
}

UINT CheckParamValues(const char values[kParamCount][8], int* failing)
{
    double vadoseThickness = 0.0;
    for (int p = 0; p < kParamCount; p++) {
        UINT rule = CheckParamField(p, values[p], vadoseThickness);
        if (rule) {
            *failing = p;
            return rule;
        }
        if (p == POS_LV) vadoseThickness = std::atof(values[p]);
    }
    return 0;
}
