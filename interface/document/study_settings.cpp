// The settings of the uncertainty and target studies, NAME.study.ini beside
// the document: a plain reader of what this interface writes, the checks of
// the dialog's OK, and the writer, which replaces the file as Save does.
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "document/study_inputs.h"
#include "shared/app_state.h"
#include "shared/ids.h"
#include "shared/messages.h"
#include "shared/study_files.h"
#include "shared/text_fit.h"
#include "shared/text_lines.h"

constexpr char kSection[] = "[study]";
constexpr int kSettingsFileSize = 4096;

constexpr unsigned long kFewestRuns = 10;
constexpr unsigned long kMostRuns = 10000000;
constexpr unsigned long long kLargestSeed = 4294967295ULL;

// Describes one "key=value" line: the key, and where its text lies in STUDYSETTINGS with the size
// of that array.
struct SETTINGFIELD {
    const char* key;
    size_t offset;
    size_t size;
    int control;
};
// The writer puts out its lines in this order; the reader looks keys up by name, so it takes them
// in any order.
static const SETTINGFIELD kFields[] = {
    {"runs", offsetof(STUDYSETTINGS, szRuns), sizeof STUDYSETTINGS::szRuns, IDC_STUDYRUNS},
    {"seed", offsetof(STUDYSETTINGS, szSeed), sizeof STUDYSETTINGS::szSeed, IDC_STUDYSEED},
    {"standard", offsetof(STUDYSETTINGS, szStandard), sizeof STUDYSETTINGS::szStandard,
     IDC_STUDYSTANDARD},
    {"risk", offsetof(STUDYSETTINGS, szRisk), sizeof STUDYSETTINGS::szRisk, IDC_STUDYRISK},
};

// The offset is in bytes, hence the cast to char* before adding it.
static char* FieldOf(STUDYSETTINGS* settings, const SETTINGFIELD& f)
{
    return reinterpret_cast<char*>(settings) + f.offset;
}
static const char* FieldOf(const STUDYSETTINGS* settings, const SETTINGFIELD& f)
{
    return reinterpret_cast<const char*>(settings) + f.offset;
}

// Runs and seed get values, while standard and risk stay empty. As CheckStudySettings requires a
// standard, the defaults alone do not pass it.
void DefaultStudySettings(STUDYSETTINGS* settings)
{
    *settings = STUDYSETTINGS{};
    CopyText(settings->szRuns, sizeof settings->szRuns, "10000");
    CopyText(settings->szSeed, sizeof settings->szSeed, "1");
}

// The text without the blanks and tabs around it, in place.
static char* Trimmed(char* text)
{
    while (*text == ' ' || *text == '\t') text++;
    size_t n = std::strlen(text);
    while (n && (text[n - 1] == ' ' || text[n - 1] == '\t')) text[--n] = '\0';
    return text;
}

// One line of the file; 0 when it is none this interface wrote.
static int TakeLine(char* line, STUDYSETTINGS* settings, bool* inStudy)
{
    line = Trimmed(line);
    if (!line[0] || line[0] == ';') return 1;
    if (line[0] == '[') {
        *inStudy = strcasecmp(line, kSection) == 0;
        // A heading must close its bracket: "[study" is a fault. Any other closed heading turns
        // inStudy off, so the keys after it are passed over.
        return line[std::strlen(line) - 1] == ']';
    }
    char* equals = std::strchr(line, '=');
    // Tested before the section, so a line without '=' is a fault even in a section that is
    // otherwise passed over.
    if (!equals) return 0;
    if (!*inStudy) return 1;
    *equals = '\0';
    const char* key = Trimmed(line);
    const char* value = Trimmed(equals + 1);
    for (const SETTINGFIELD& f : kFields) {
        if (strcasecmp(key, f.key) != 0) continue;
        // A value too long for its array is refused, not cut short: runs takes 8 characters at
        // most, and a ninth makes the line a fault.
        if (std::strlen(value) >= f.size) return 0;
        CopyText(FieldOf(settings, f), f.size, value);
        return 1;
    }
    // An unknown key under [study] makes the file unreadable. A key given twice is no fault; the
    // later value replaces the earlier.
    return 0;
}

int ReadStudySettings(LPCSTR name, STUDYSETTINGS* settings, int* faultLine)
{
    // Set first, so that the caller holds the defaults on every return but the last.
    DefaultStudySettings(settings);
    *faultLine = 0;
    if (!FileExists(name)) return STUDYFILE_NONE;
    char text[kSettingsFileSize];
    // *faultLine is still 0 here, which tells the caller that no single line is to blame.
    if (ReadTextFile(name, text, sizeof text) < 0) return STUDYFILE_UNREADABLE;
    STUDYSETTINGS read;
    DefaultStudySettings(&read);
    bool inStudy = false;
    char* cursor = text;
    int line = 0;
    while (char* row = NextTextLine(&cursor)) {
        line++;
        if (!TakeLine(row, &read, &inStudy)) {
            *faultLine = line;
            return STUDYFILE_UNREADABLE;
        }
    }
    *settings = read;
    return STUDYFILE_READ;
}

// Digits only: a sign, a blank or an empty text fails. This matters because strtoul accepts "-5"
// and wraps it to a large number.
static bool IsWholeNumber(const char* text)
{
    return text[0] && std::strspn(text, "0123456789") == std::strlen(text);
}

// A decimal number as the editor takes one, finite; NaN for anything else.
static double DecimalValue(const char* text)
{
    // NaN stands for a text that is no number, so callers must test isnan before comparing ranges.
    if (!IsDecimalNumber(text)) return NAN;
    double v = std::strtod(text, nullptr);
    return std::isfinite(v) ? v : NAN;
}

// Each block names its control before its first test, so whichever return is taken points at the
// right field. After a result of 0, *control means nothing.
UINT CheckStudySettings(const STUDYSETTINGS* settings, int* control)
{
    *control = IDC_STUDYRUNS;
    if (!settings->szRuns[0]) return MSG_FIELD_EMPTY;
    // strtoul stops at the first character that is no digit, giving 12 for "12x"; the
    // IsWholeNumber test in the condition below refuses such a text.
    unsigned long runs = std::strtoul(settings->szRuns, nullptr, 10);
    if (!IsWholeNumber(settings->szRuns) || runs < kFewestRuns || runs > kMostRuns)
        return MSG_RUNS_RANGE;

    *control = IDC_STUDYSEED;
    if (!settings->szSeed[0]) return MSG_FIELD_EMPTY;
    // strtoull sets errno on overflow but never clears it, so an old ERANGE would otherwise refuse
    // a good seed.
    errno = 0;
    // Ten digits can reach 9999999999, more than 32 bits hold, so the wider type is needed for the
    // comparison with kLargestSeed to work.
    unsigned long long seed = std::strtoull(settings->szSeed, nullptr, 10);
    if (!IsWholeNumber(settings->szSeed) || errno == ERANGE || seed > kLargestSeed)
        return MSG_SEED_RANGE;

    *control = IDC_STUDYSTANDARD;
    if (!settings->szStandard[0]) return MSG_FIELD_EMPTY;
    double standard = DecimalValue(settings->szStandard);
    if (std::isnan(standard)) return MSG_FIELD_ILLEGAL;
    if (!(standard > 0.0)) return MSG_STANDARD_RANGE;

    *control = IDC_STUDYRISK;
    // The risk may be left out. It is the last field checked, so returning here skips nothing
    // else.
    if (!settings->szRisk[0]) return 0;
    double risk = DecimalValue(settings->szRisk);
    if (std::isnan(risk)) return MSG_FIELD_ILLEGAL;
    if (!(risk > 0.0 && risk < 1.0)) return MSG_RISK_RANGE;
    return 0;
}

int WriteStudySettings(HWND hwndOwner, LPCSTR name, const STUDYSETTINGS* settings)
{
    // Ample for full fields: 9 characters of heading line, 32 of keys, equals signs and line ends,
    // and at most 48 of values make 89. A new or longer field must still fit.
    char text[256];
    CopyText(text, sizeof text, kSection);
    AppendText(text, sizeof text, "\r\n");
    for (const SETTINGFIELD& f : kFields) {
        AppendText(text, sizeof text, f.key);
        AppendText(text, sizeof text, "=");
        AppendText(text, sizeof text, FieldOf(settings, f));
        AppendText(text, sizeof text, "\r\n");
    }
    UINT count = UINT(std::strlen(text));
    // A negative result and a short count get different messages; both return 0, which keeps the
    // dialog open.
    long written = ReplaceFileContents(name, text, count);
    if (written < 0) {
        ShowMessage(hwndOwner, MSG_CANNOT_CREATE, name);
        return 0;
    }
    if (UINT(written) < count) {
        ShowMessage(hwndOwner, MSG_CANNOT_WRITE, name);
        return 0;
    }
    return 1;
}

int LoadStudySettings(STUDYSETTINGS* settings)
{
    char name[512];
    if (!StudyFileName(AppState.szBaseName, kStudySettingsExt, name, sizeof name)) return 0;
    int faultLine = 0, control = 0;
    STUDYSETTINGS read;
    // Unlike the dialog, which falls back on the defaults, a missing file counts as failure here.
    // The caller's settings change only when both the reading and the checks succeed.
    if (ReadStudySettings(name, &read, &faultLine) != STUDYFILE_READ ||
        CheckStudySettings(&read, &control))
        return 0;
    *settings = read;
    return 1;
}
