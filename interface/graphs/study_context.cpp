// What a study window shows beside the study's own tables: the run's title
// from the parameter file the study ran on, the standard from the study
// settings the interface wrote for it, the tornado's first well from the
// model's receptors file, and the names of wells that have none.  The files
// lie beside the study's, under its base name.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "graphs/study_data.h"
#include "shared/app_state.h"
#include "shared/ids.h"
#include "shared/text_fit.h"

namespace {

// The extensions of the study program's tables, after the base name.
const char* const kStudyExtensions[] = {".sensitivity.csv", ".uncertainty.csv", ".map.csv"};
constexpr char kSettingsExt[] = ".study.ini";
constexpr int kSettingsSize = 4096;  // a settings file longer than this is not the interface's
// Bytes of a parameter file's first line read for its title: 61 characters
// of up to four bytes.
constexpr int kTitleLineSize = 4 * kGraphTitleChars;

// The base name followed by an extension, in `name`; 0 when it does not fit.
int FileOfBase(LPCSTR base, LPCSTR extension, LPSTR name, int size)
{
    if (std::strlen(base) + std::strlen(extension) + 1 > size_t(size)) return 0;
    CopyText(name, size_t(size), base);
    AppendText(name, size_t(size), extension);
    return 1;
}

// Up to size - 1 bytes from the start of the file, terminated; their count,
// or -1 when the file cannot be read.
int ReadStart(LPCSTR name, char* buffer, int size)
{
    HFILE file = _lopen(name, OF_READ);
    if (file == HFILE_ERROR) return -1;
    UINT got = _lread(file, buffer, UINT(size - 1));
    _lclose(file);
    if (got == (UINT)-1) return -1;
    buffer[got] = '\0';
    return int(got);
}

// Whether file a was modified after file b (both must have times).
bool NewerThan(LPCSTR a, LPCSTR b)
{
    FILESTATUS sa{}, sb{};
    if (_stat(a, &sa) != 0 || _stat(b, &sb) != 0) return true;
    if (sa.mtime != sb.mtime) return sa.mtime > sb.mtime;
    return sa.mtimeNsec > sb.mtimeNsec;
}

// The text between the blanks at either end of [start, end).
void Trim(const char** start, const char** end)
{
    while (*start < *end && (**start == ' ' || **start == '\t')) ++*start;
    while (*end > *start && ((*end)[-1] == ' ' || (*end)[-1] == '\t' || (*end)[-1] == '\r')) --*end;
}

// The value of `standard` in the [study] section of the settings text, when
// it is a number above 0 that fits the snapshot's text.
void ReadStandard(const char* text, STUDYSNAPSHOT* snapshot)
{
    bool inStudy = false;
    for (const char* line = text; *line;) {
        const char* end = std::strchr(line, '\n');
        if (!end) end = line + std::strlen(line);
        const char* next = *end ? end + 1 : end;
        const char* a = line;
        const char* b = end;
        Trim(&a, &b);
        if (a < b && *a == '[') {
            inStudy = b - a == 7 && strncasecmp(a, "[study]", 7) == 0;
        } else if (inStudy) {
            const char* equals = static_cast<const char*>(std::memchr(a, '=', size_t(b - a)));
            const char* key = a;
            const char* keyEnd = equals ? equals : b;
            Trim(&key, &keyEnd);
            if (equals && keyEnd - key == 8 && strncasecmp(key, "standard", 8) == 0) {
                const char* value = equals + 1;
                const char* valueEnd = b;
                Trim(&value, &valueEnd);
                double standard;
                auto got = std::from_chars(value, valueEnd, standard, std::chars_format::general);
                int length = int(valueEnd - value);
                if (got.ec == std::errc() && got.ptr == valueEnd && std::isfinite(standard) &&
                    standard > 0) {
                    // As the user typed it, where it fits the text kept.
                    snapshot->standard = standard;
                    if (length < kStandardTextSize) {
                        std::memcpy(snapshot->standardText, value, size_t(length));
                        snapshot->standardText[length] = '\0';
                    } else {
                        std::snprintf(snapshot->standardText, sizeof snapshot->standardText, "%.6g",
                                      standard);
                    }
                }
            }
        }
        line = next;
    }
}

}  // namespace

int StudyBaseName(LPCSTR file, LPSTR base, int size)
{
    if (size <= 0) return 0;
    base[0] = '\0';
    size_t length = std::strlen(file);
    const char* name = file;
    for (const char* c = file; *c; ++c)
        if (*c == '/' || *c == '\\' || *c == ':') name = c + 1;
    size_t stem = length;
    for (const char* extension : kStudyExtensions) {
        size_t e = std::strlen(extension);
        if (length >= e && size_t(file + length - name) > e &&
            strcasecmp(file + length - e, extension) == 0)
            stem = length - e;
    }
    if (stem == length) {
        const char* dot = std::strrchr(name, '.');
        if (dot && dot != name) stem = size_t(dot - file);
    }
    if (stem + 1 > size_t(size)) return 0;
    std::memcpy(base, file, stem);
    base[stem] = '\0';
    return 1;
}

void ReadStudyContext(STUDYSNAPSHOT* snapshot, LPCSTR studyFile)
{
    snapshot->runTitle[0] = '\0';
    snapshot->standardText[0] = '\0';
    snapshot->standard = std::nan("");
    if (!StudyBaseName(studyFile, snapshot->base, sizeof snapshot->base)) return;

    // The parameter file's first line is its title; an old 8-bit file's
    // reads as Windows-1252, as Open reads it.
    char name[kStudyPathSize];
    const char* parExt = AppStrings.szParExt[0] ? AppStrings.szParExt : ".PAR";
    char start[3 * kTitleLineSize + 1];  // a Windows-1252 byte takes up to three in UTF-8
    if (FileOfBase(snapshot->base, parExt, name, sizeof name) &&
        ReadStart(name, start, kTitleLineSize + 1) > 0) {
        int length = int(std::strcspn(start, "\r\n"));
        if (FileTextToUtf8(start, length, sizeof start) >= 0)
            CopyCharacters(snapshot->runTitle, sizeof snapshot->runTitle, start, kGraphTitleChars);
    }

    // The settings, unless they were written after the study's file.
    char settings[kSettingsSize + 1];
    if (FileOfBase(snapshot->base, kSettingsExt, name, sizeof name) && !NewerThan(name, studyFile)) {
        int got = ReadStart(name, settings, sizeof settings);
        if (got > 0 && got < kSettingsSize) ReadStandard(settings, snapshot);
    }
}

int DefaultTornadoWell(const SENSITIVITY* sensitivity, LPCSTR sensitivityFile)
{
    char base[kStudyPathSize], name[kStudyPathSize];
    const char* extension = AppStrings.szReceptorsExt[0] ? AppStrings.szReceptorsExt : ".receptors.csv";
    if (!StudyBaseName(sensitivityFile, base, sizeof base) ||
        !FileOfBase(base, extension, name, sizeof name))
        return 0;
    // The file is read for its observations alone, whatever its age: the
    // wells must be the sensitivity's, one for one and by name.
    int count = LoadReceptors(name, name);
    const auto* wells = reinterpret_cast<const SENSITIVITYWELL*>(sensitivity + 1);
    if (count != sensitivity->wellCount) return 0;
    for (int i = 0; i < count; ++i)
        if (std::strcmp(ReceptorData.rows[i].name, wells[i].name) != 0) return 0;
    for (int i = 0; i < count; ++i)
        if (ReceptorData.rows[i].observedKind == OBSERVED_NONE) return i;
    return 0;
}

void StudyWellName(const char* name, int index, LPSTR buffer, int size)
{
    if (size <= 0) return;
    if (name[0]) {
        CopyText(buffer, size_t(size), name);
        return;
    }
    char form[32], number[16];
    if (!LoadString(AppState.hInst, IDS_UNNAMED_WELL, form, sizeof form))
        CopyText(form, sizeof form, "%s");
    std::snprintf(number, sizeof number, "%d", index + 1);
    char* mark = std::strstr(form, "%s");
    buffer[0] = '\0';
    if (mark) *mark = '\0';
    AppendText(buffer, size_t(size), form);
    AppendText(buffer, size_t(size), number);
    if (mark) AppendText(buffer, size_t(size), mark + 2);
}
