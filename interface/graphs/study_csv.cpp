// Reading the study program's CSV files line by line and cell by cell, with
// one message naming the file and the line for whatever does not read as the
// program writes it.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <strings.h>

#include "graphs/study_csv.h"
#include "shared/app_state.h"
#include "shared/ids.h"
#include "shared/messages.h"
#include "shared/text_fit.h"

namespace {

constexpr int kCellShown = 40;  // bytes of a cell a message quotes

}  // namespace

void StudyNumberText(long number, char* text, int size) { std::snprintf(text, size, "%ld", number); }

// The message `id` about the reader's file at its line, with up to three
// texts more.
void StudyLineFault(const STUDYREADER& r, UINT id, LPCSTR a, LPCSTR b, LPCSTR c)
{
    char line[16];
    StudyNumberText(r.line, line, sizeof line);
    const LPCSTR texts[] = {r.name, line, a, b, c};
    ShowFilledMessage(r.owner, id, texts, 5);
}

// The message `id` about the file as a whole, with up to three texts more.
void StudyFileFault(const STUDYREADER& r, UINT id, LPCSTR a, LPCSTR b, LPCSTR c)
{
    const LPCSTR texts[] = {r.name, a, b, c};
    ShowFilledMessage(r.owner, id, texts, 4);
}

int OpenStudyReader(STUDYREADER& r, HWND owner, LPCSTR name)
{
    r.owner = owner;
    r.name = name;
    r.at = r.got = 0;
    r.total = 0;
    r.line = 0;
    r.length = 0;
    r.file = _lopen(name, OF_READ);
    if (r.file == HFILE_ERROR) {
        ShowMessage(owner, MSG_CANNOT_OPEN, name);
        return 0;
    }
    return 1;
}

void CloseStudyReader(STUDYREADER& r)
{
    if (r.file != HFILE_ERROR) _lclose(r.file);
    r.file = HFILE_ERROR;
}

namespace {

// The number of line ends in the file, after which it is read again from
// its start; -1 after a message.
long CountLines(STUDYREADER& r)
{
    long lines = 0, total = 0;
    UINT got;
    while ((got = _lread(r.file, r.chunk, sizeof r.chunk)) != 0) {
        if (got == (UINT)-1) {
            ShowMessage(r.owner, MSG_READ_ERROR, r.name);
            return -1;
        }
        total += long(got);
        if (total > kStudyFileLimit) {
            ShowMessage(r.owner, MSG_FILE_TOO_LARGE, r.name);
            return -1;
        }
        for (UINT i = 0; i < got; ++i) lines += r.chunk[i] == '\n';
    }
    if (total == 0) {
        ShowMessage(r.owner, MSG_FILE_EMPTY, r.name);
        return -1;
    }
    if (_llseek(r.file, 0, 0) != 0) {
        ShowMessage(r.owner, MSG_READ_ERROR, r.name);
        return -1;
    }
    return lines;
}

// The next line into r.text: 1, 0 at the end of the file, -1 after a message.
int NextLine(STUDYREADER& r)
{
    r.length = 0;
    ++r.line;
    char limit[16];
    for (;;) {
        if (r.at == r.got) {
            UINT got = _lread(r.file, r.chunk, sizeof r.chunk);
            if (got == (UINT)-1) {
                ShowMessage(r.owner, MSG_READ_ERROR, r.name);
                return -1;
            }
            if (got == 0) {
                if (r.length == 0) return 0;
                StudyNumberText(r.line, limit, sizeof limit);
                StudyFileFault(r, MSG_STUDY_CUT, limit);
                return -1;
            }
            r.total += long(got);
            if (r.total > kStudyFileLimit) {
                ShowMessage(r.owner, MSG_FILE_TOO_LARGE, r.name);
                return -1;
            }
            r.at = 0;
            r.got = got;
        }
        char c = r.chunk[r.at++];
        if (c == '\n') break;
        if (c == '\0') {
            StudyLineFault(r, MSG_STUDY_ZERO_BYTE);
            return -1;
        }
        if (r.length >= kStudyLineSize + 1) {
            StudyNumberText(kStudyLineSize, limit, sizeof limit);
            StudyLineFault(r, MSG_STUDY_LONG_LINE, limit);
            return -1;
        }
        r.text[r.length++] = c;
    }
    if (r.length > 0 && r.text[r.length - 1] == '\r') --r.length;
    if (r.length > kStudyLineSize) {
        StudyNumberText(kStudyLineSize, limit, sizeof limit);
        StudyLineFault(r, MSG_STUDY_LONG_LINE, limit);
        return -1;
    }
    r.text[r.length] = '\0';
    return 1;
}

// Splits the reader's line into cells; 0 after a message for a quoted cell
// that does not end, or goes on after its closing quote.
int SplitCells(const STUDYREADER& r, STUDYCELLS* cells)
{
    const char* line = r.text;
    int length = r.length, at = 0, out = 0;
    cells->count = 0;
    for (;;) {
        int start = out;
        if (at < length && line[at] == '"') {
            for (++at;; ++at) {
                if (at >= length) {
                    StudyLineFault(r, MSG_STUDY_QUOTE);
                    return 0;
                }
                if (line[at] == '"') {
                    if (at + 1 < length && line[at + 1] == '"') ++at;
                    else break;
                }
                cells->buffer[out++] = line[at];
            }
            ++at;
            if (at < length && line[at] != ',') {
                StudyLineFault(r, MSG_STUDY_QUOTE);
                return 0;
            }
        } else {
            for (; at < length && line[at] != ','; ++at) cells->buffer[out++] = line[at];
        }
        cells->buffer[out++] = '\0';
        if (cells->count < kStudyCells) {
            cells->text[cells->count] = cells->buffer + start;
            cells->length[cells->count] = out - 1 - start;
        }
        ++cells->count;
        if (at >= length) return 1;
        ++at;  // the comma
    }
}

// The header's columns named `names` into `index`; 0 after a message for
// the first one missing.
int FindColumns(const STUDYREADER& r, const STUDYCELLS& header, const char* const* names, int count,
                int* index)
{
    for (int k = 0; k < count; ++k) {
        index[k] = -1;
        for (int c = 0; c < std::min(header.count, kStudyCells) && index[k] < 0; ++c)
            if (strcasecmp(header.text[c], names[k]) == 0) index[k] = c;
        if (index[k] < 0) {
            StudyLineFault(r, MSG_STUDY_NO_COLUMN, names[k]);
            return 0;
        }
    }
    return 1;
}

}  // namespace

// Reads and splits the header; 0 after a message.  A byte-order mark before
// it is passed over.
int ReadStudyHeader(STUDYREADER& r, STUDYCELLS* header, const char* const* names, int count, int* index)
{
    int got = NextLine(r);
    if (got == 0) {
        ShowMessage(r.owner, MSG_FILE_EMPTY, r.name);
        return 0;
    }
    if (got < 0) return 0;
    if (r.length >= 3 && std::memcmp(r.text, "\xEF\xBB\xBF", 3) == 0) {
        std::memmove(r.text, r.text + 3, size_t(r.length - 3 + 1));
        r.length -= 3;
    }
    return SplitCells(r, header) && FindColumns(r, *header, names, count, index);
}

// The next row, split, with as many cells as the header; 1, 0 at the end of
// the file, -1 after a message.
int NextStudyRow(STUDYREADER& r, const STUDYCELLS& header, STUDYCELLS* cells)
{
    int got = NextLine(r);
    if (got <= 0) return got;
    if (!SplitCells(r, cells)) return -1;
    if (cells->count != header.count) {
        char have[16], want[16];
        StudyNumberText(cells->count, have, sizeof have);
        StudyNumberText(header.count, want, sizeof want);
        StudyLineFault(r, MSG_STUDY_CELLS, have, want);
        return -1;
    }
    return 1;
}

namespace {

// A finite number written as the whole text: an optional sign, digits with
// an optional point, an optional exponent.
int ParseNumber(const char* text, int length, double* value)
{
    if (length > 0 && text[0] == '+') ++text, --length;
    if (length <= 0) return 0;
    auto end = std::from_chars(text, text + length, *value, std::chars_format::general);
    return end.ec == std::errc() && end.ptr == text + length && std::isfinite(*value);
}

}  // namespace

// The number of column `column` (named `name` in messages): 1 with *value,
// NaN for an empty cell when `mayBeEmpty`; 0 after a message.
int ReadNumberCell(const STUDYREADER& r, const STUDYCELLS& cells, int column, const char* name,
                   int rule, bool mayBeEmpty, double* value)
{
    const char* text = cells.text[column];
    int length = cells.length[column];
    if (length == 0) {
        *value = kNoStudyValue;
        if (mayBeEmpty) return 1;
        StudyLineFault(r, MSG_STUDY_EMPTY_CELL, name);
        return 0;
    }
    char shown[kCellShown + 1];
    CopyText(shown, sizeof shown, text);
    if (!ParseNumber(text, length, value)) {
        StudyLineFault(r, MSG_STUDY_NOT_NUMBER, name, shown);
        return 0;
    }
    if (rule == CELL_CONCENTRATION && *value < 0) {
        StudyLineFault(r, MSG_STUDY_NEGATIVE, name, shown);
        return 0;
    }
    if (rule == CELL_PROBABILITY && !(*value >= 0 && *value <= 1)) {
        StudyLineFault(r, MSG_STUDY_NOT_PROBABILITY, name, shown);
        return 0;
    }
    return 1;
}

// The observed cell as the wells file writes it: empty, a concentration, or
// "<" and the limit of a non-detect.
int ReadObservedCell(const STUDYREADER& r, const STUDYCELLS& cells, int column, STUDYWELL* well)
{
    const char* text = cells.text[column];
    int length = cells.length[column];
    well->observedKind = OBSERVED_NONE;
    well->observed = kNoStudyValue;
    if (length == 0) return 1;
    int below = text[0] == '<';
    char shown[kCellShown + 1];
    CopyText(shown, sizeof shown, text);
    if (!ParseNumber(text + below, length - below, &well->observed)) {
        StudyLineFault(r, MSG_STUDY_NOT_NUMBER, "observed", shown);
        return 0;
    }
    if (well->observed < 0) {
        StudyLineFault(r, MSG_STUDY_NEGATIVE, "observed", shown);
        return 0;
    }
    well->observedKind = below ? OBSERVED_BELOW : OBSERVED_VALUE;
    return 1;
}

// A well's name cell into `name`, UTF-8 as the study program writes it; 0
// after a message for a name longer than the model writes.
int ReadNameCell(const STUDYREADER& r, const STUDYCELLS& cells, int column, char* name)
{
    if (cells.length[column] > kStudyNameSize - 1) {
        char most[16];
        StudyNumberText(kStudyNameSize - 1, most, sizeof most);
        StudyLineFault(r, MSG_STUDY_LONG_NAME, most);
        return 0;
    }
    std::memcpy(name, cells.text[column], size_t(cells.length[column]) + 1);
    return 1;
}

// A parameter's name: one to seven letters, digits or underscores.
int ReadParameterCell(const STUDYREADER& r, const STUDYCELLS& cells, int column, char* parameter)
{
    const char* text = cells.text[column];
    int length = cells.length[column];
    bool good = length > 0 && length < kStudyParamSize;
    for (int i = 0; good && i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        good = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    }
    if (!good) {
        char shown[kCellShown + 1];
        CopyText(shown, sizeof shown, text);
        StudyLineFault(r, MSG_STUDY_PARAMETER, shown);
        return 0;
    }
    std::memcpy(parameter, text, size_t(length) + 1);
    return 1;
}

// A block of `bytes`, zero-filled and locked: its handle in *block.
void* NewStudyBlock(HWND owner, size_t bytes, HGLOBAL* block)
{
    *block = bytes <= 0xFFFFFFFFu ? GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, DWORD(bytes)) : nullptr;
    void* data = *block ? GlobalLock(*block) : nullptr;
    if (!data) {
        if (*block) GlobalFree(*block);
        *block = nullptr;
        ShowMessage(owner, MSG_NO_GRAPH_MEMORY, nullptr);
    }
    return data;
}

// Frees a block made by NewStudyBlock and still locked.
void DropStudyBlock(HGLOBAL block)
{
    GlobalUnlock(block);
    GlobalFree(block);
}

// The rows a file holds below its header, from its line ends; -1 after a
// message.
long StudyRowCount(STUDYREADER& r)
{
    long lines = CountLines(r);
    if (lines < 0) return -1;
    return std::max(lines - 1, 0L);
}
