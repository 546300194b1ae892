// The report style's texts: titles, axis titles with their power of ten,
// curve names by value and the statement of Cmax, built from the string
// table and the run's facts in UTF-8.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "graphs/graph_data.h"
#include "graphs/graph_legend.h"
#include "graphs/report_text.h"
#include "platform/code_page.h"
#include "shared/app_state.h"
#include "shared/ids.h"

namespace {

// ReportCurveName prints the level from this table beside the fraction text LegendText gives for
// the same curve, so the order here has to match that text; otherwise a name would contradict
// itself.
constexpr double kContourFractions[5] = {0.1, 0.3, 0.5, 0.7, 0.9};
constexpr double kTransectFractions[5] = {0.0, 0.25, 0.5, 0.75, 1.0};
const UINT kReportTitles[3] = {IDS_REPORT_TITLE0, IDS_REPORT_TITLE1, IDS_REPORT_TITLE2};

// Appends UTF-8 text whole characters at a time, as far as it fits.
int Append(char* buffer, int size, int length, const char* text)
{
    int n = int(std::strlen(text));
    // One byte is kept for the terminator. In a cut, text[n] is the first byte dropped: with room
    // for 3 bytes of "10⁻³", text[3] is inside the three-byte minus, so n falls back to 2 and "10"
    // remains.
    int room = size - 1 - length;
    if (n > room) {
        n = room;
        // Back to the start of a character.
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    }
    // Nothing is written here, not even a terminator, so callers set buffer[0] to zero before
    // their first Append.
    if (n <= 0) return length;
    std::memcpy(buffer + length, text, size_t(n));
    buffer[length + n] = '\0';
    return length + n;
}

// A string of the table in UTF-8.
int StringText(UINT id, char* buffer, int size)
{
    char text[kReportTextSize];
    int length = LoadString(AppState.hInst, id, text, sizeof text);
    // A string that fails to load gives length 0 and so becomes empty text.
    return CopyUtf8(text, std::max(length, 0), buffer, size);
}

// The pattern's "%s" marks filled with the texts in turn.
int Fill(const char* pattern, const char* const* texts, int count, char* buffer, int size)
{
    buffer[0] = '\0';
    int length = 0;
    const char* rest = pattern;
    for (int i = 0; i < count; ++i) {
        // The pattern is searched, not handed to printf, so any other percent sign is copied as it
        // stands. Texts without a mark left for them are dropped.
        const char* mark = std::strstr(rest, "%s");
        if (!mark) break;
        char head[kReportTextSize];
        size_t take = std::min(size_t(mark - rest), sizeof head - 1);
        std::memcpy(head, rest, take);
        head[take] = '\0';
        length = Append(buffer, size, length, head);
        length = Append(buffer, size, length, texts[i]);
        rest = mark + 2;
    }
    return Append(buffer, size, length, rest);
}

// The texts are taken strictly in the order of the marks, so a string in the table cannot swap
// them.
int FillString(UINT id, const char* const* texts, int count, char* buffer, int size)
{
    char pattern[kReportTextSize];
    StringText(id, pattern, sizeof pattern);
    return Fill(pattern, texts, count, buffer, size);
}

}  // namespace

int CopyUtf8(const char* text, int length, char* buffer, int size)
{
    if (!buffer || size <= 0) return 0;
    // Stops at a terminator found before length bytes; null text or a negative length counts as
    // empty.
    int n = text ? int(strnlen(text, size_t(std::max(length, 0)))) : 0;
    n = Utf8Prefix(text ? text : "", std::min(n, size - 1), INT_MAX);
    // With null text n is 0, so memcpy is never given the null pointer.
    if (n > 0) std::memcpy(buffer, text, size_t(n));
    buffer[n] = '\0';
    return n;
}

int ConcentrationText(double mgL, char* buffer, int size)
{
    if (!buffer || size <= 0) return 0;
    char text[48];
    std::snprintf(text, sizeof text, "%.2E", mgL);
    // "4.22E-03" to "4.22E-3", "1.50E+00" to "1.50E0".
    char* e = std::strchr(text, 'E');
    // atoi reads "-03" as -3 and "+00" as 0, dropping the plus sign and leading zeros. Infinity
    // and NaN print without an E and stay as they are.
    if (e) {
        int exponent = std::atoi(e + 1);
        std::snprintf(e + 1, sizeof text - size_t(e + 1 - text), "%d", exponent);
    }
    buffer[0] = '\0';
    return Append(buffer, size, 0, text);
}

int MetresText(double metres, char* buffer, int size)
{
    if (!buffer || size <= 0) return 0;
    char text[64];
    std::snprintf(text, sizeof text, "%.6g", metres);
    // %.6g turns to an exponent from a million up and below 0.0001. Whole metres replace it:
    // 1000000 prints as "1000000" rather than "1e+06", and 0.00001 as "0".
    if (std::strchr(text, 'e')) std::snprintf(text, sizeof text, "%.0f", metres);
    // A tiny negative such as -0.00001 has just been rounded to "-0".
    if (std::strcmp(text, "-0") == 0) std::strcpy(text, "0");
    buffer[0] = '\0';
    return Append(buffer, size, 0, text);
}

int ReportGraphTitle(int kind, int bShort, char* buffer, int size)
{
    if (!buffer || size <= 0) return 0;
    buffer[0] = '\0';
    // Checked before either table is indexed by kind.
    if (kind < 0 || kind > 2) return 0;
    if (bShort)
        return CopyUtf8(GraphText[kind][GT_TITLE], int(std::strlen(GraphText[kind][GT_TITLE])), buffer,
                        size);
    return StringText(kReportTitles[kind], buffer, size);
}

int ReportAxisTitle(int kind, int axis, int bShort, const REPORTTICKS& ticks, char* buffer, int size)
{
    if (!buffer || size <= 0) return 0;
    buffer[0] = '\0';
    // X transect: x and concentration; Y transects: y and concentration;
    // contours: x and y.
    bool across = (axis == 0 && kind == 1) || (axis == 1 && kind == 2);
    // Tested before `across` below, so the vertical axis of both transect graphs is concentration.
    bool conc = axis == 1 && kind != 2;
    UINT name = conc ? IDS_REPORT_CONC : across ? IDS_REPORT_ACROSS : IDS_REPORT_ALONG;
    if (bShort)
        name = conc ? IDS_REPORT_SHORT_CONC : across ? IDS_REPORT_SHORT_ACROSS : IDS_REPORT_SHORT_ALONG;
    UINT unit = conc ? IDS_REPORT_MGL : IDS_REPORT_METRES;
    char text[kReportTextSize], unitText[32];
    StringText(name, text, sizeof text);
    StringText(unit, unitText, sizeof unitText);
    int length = Append(buffer, size, 0, text);
    length = Append(buffer, size, length, " (");
    // ReportTickLabel divides its labels by this power, so the title has to state it: power -3
    // gives "(10⁻³ mg/L)". On a log axis each label is itself a power of ten.
    if (ticks.power != 0 && !ticks.bLog) {
        char power[32];
        PowerOfTenText(ticks.power, power, sizeof power);
        length = Append(buffer, size, length, power);
        length = Append(buffer, size, length, " ");
    }
    length = Append(buffer, size, length, unitText);
    return Append(buffer, size, length, ")");
}

// An index outside 0 to 4 takes the nearest end's fraction, so the table is never read out of
// bounds.
double ContourFraction(int curve) { return kContourFractions[std::clamp(curve, 0, 4)]; }

double TransectFraction(int curve) { return kTransectFractions[std::clamp(curve, 0, 4)]; }

int ReportCurveName(int kind, int curve, const RUNFACTS& facts, char* buffer, int size)
{
    if (!buffer || size <= 0) return 0;
    buffer[0] = '\0';
    if (kind == 0) return curve == 0 ? StringText(IDS_REPORT_AXIS_CURVE, buffer, size) : 0;
    char fraction[64], fractionUtf8[128];
    int length = LegendText(kind, curve, fraction, sizeof fraction);
    // LegendText decides which curves exist for the other kinds; without a text from it there is
    // no name.
    if (length <= 0) return 0;
    CopyUtf8(fraction, length, fractionUtf8, sizeof fractionUtf8);
    if (kind == 1) {
        double xmax = facts.xMaximum;
        // Written as a negated comparison so that NaN falls back to the fraction as well as zero
        // and negative values.
        if (!(xmax > 0)) return Append(buffer, size, 0, fractionUtf8);
        char metres[32];
        // With an X maximum of 500, curve 1 gives 0.25 * 500 and the text "125".
        MetresText(TransectFraction(curve) * xmax, metres, sizeof metres);
        const char* texts[] = {metres};
        return FillString(IDS_REPORT_TRANSECT, texts, 1, buffer, size);
    }
    double cmax = facts.sourceConc;
    if (!(cmax > 0)) return Append(buffer, size, 0, fractionUtf8);
    char level[32];
    // With a Cmax of 0.0422, curve 0 gives 0.00422 and the text "4.22E-3".
    ConcentrationText(ContourFraction(curve) * cmax, level, sizeof level);
    // The string's first mark takes the level and its second the fraction.
    const char* texts[] = {level, fractionUtf8};
    return FillString(IDS_REPORT_CONTOUR, texts, 2, buffer, size);
}

int CmaxText(const RUNFACTS& facts, char* buffer, int size)
{
    if (!buffer || size <= 0) return 0;
    buffer[0] = '\0';
    double cmax = facts.sourceConc;
    // The same test as in ReportCurveName, so the figure states that Cmax is not given exactly
    // when its contours are named by fraction alone.
    if (!(cmax > 0)) return StringText(IDS_REPORT_NO_CMAX, buffer, size);
    char value[32];
    ConcentrationText(cmax, value, sizeof value);
    const char* texts[] = {value};
    return FillString(IDS_REPORT_CMAX, texts, 1, buffer, size);
}
