// Reading the study program's CSV files: a file line by line, a line into
// its cells, the header's columns by their names, and the cells as numbers,
// concentrations, probabilities, observations, names and parameters.  They
// are the program's own files: a header naming the columns, then one row a
// line, lines ending in LF or CR LF, a cell quoted when it holds a comma or
// a quote ("" for a quote inside), numbers in the shortest form that reads
// back, empty cells where a value does not exist.  Every routine that fails
// has shown one message naming the file (and the line, for a line's fault).
#pragma once

#include <cmath>
#include <limits>

#include "graphs/study_data.h"

constexpr int kStudyChunkSize = 4096;
constexpr int kStudyCells = 16;  // cells of a line kept; more are counted
constexpr double kNoStudyValue = std::numeric_limits<double>::quiet_NaN();

// A file read line by line; text holds the last line without its end.
struct STUDYREADER {
    HWND owner;
    LPCSTR name;
    HFILE file;
    char chunk[kStudyChunkSize];
    UINT at, got;
    long total;
    int line;  // of the last line read, from 1
    int length;
    char text[kStudyLineSize + 2];  // room for a CR before the line's end
};

// The cells of one line, unquoted, each a pointer into `buffer`; count holds
// every cell of the line, of which the first kStudyCells are kept.
struct STUDYCELLS {
    int count;
    const char* text[kStudyCells];
    int length[kStudyCells];
    char buffer[2 * kStudyLineSize + 2];  // every byte of a line, and an end for each cell
};

// Opens the file; 0 after "Cannot open file".
int OpenStudyReader(STUDYREADER& r, HWND owner, LPCSTR name);
void CloseStudyReader(STUDYREADER& r);
// The rows the file holds below its header, counted by their line ends,
// after which it is read again from its start; -1 after a message (an
// empty file, one too large, a read error).
long StudyRowCount(STUDYREADER& r);
// Reads and splits the header and finds the columns named `names` (in any
// case) into `index`; 0 after a message.  A byte-order mark is passed over.
int ReadStudyHeader(STUDYREADER& r, STUDYCELLS* header, const char* const* names, int count,
                    int* index);
// The next row, split, with as many cells as the header: 1, 0 at the end
// of the file, -1 after a message.
int NextStudyRow(STUDYREADER& r, const STUDYCELLS& header, STUDYCELLS* cells);

// The message `id` at the reader's line (texts: the file, the line, then
// a, b, c), and about the file as a whole (the file, then a, b, c).
void StudyLineFault(const STUDYREADER& r, UINT id, LPCSTR a = nullptr, LPCSTR b = nullptr,
                    LPCSTR c = nullptr);
void StudyFileFault(const STUDYREADER& r, UINT id, LPCSTR a = nullptr, LPCSTR b = nullptr,
                    LPCSTR c = nullptr);
// A whole number as text.
void StudyNumberText(long number, char* text, int size);

// What a number cell may hold.
enum { CELL_NUMBER = 0, CELL_CONCENTRATION = 1, CELL_PROBABILITY = 2 };
// The number of a column (`name` in messages): 1 with *value, NaN for an
// empty cell when `mayBeEmpty`; 0 after a message.
int ReadNumberCell(const STUDYREADER& r, const STUDYCELLS& cells, int column, const char* name,
                   int rule, bool mayBeEmpty, double* value);
// The observed cell as the wells file writes it: empty, a concentration, or
// "<" and the limit of a non-detect.
int ReadObservedCell(const STUDYREADER& r, const STUDYCELLS& cells, int column, STUDYWELL* well);
// A well's name (at most 127 bytes of UTF-8).
int ReadNameCell(const STUDYREADER& r, const STUDYCELLS& cells, int column, char* name);
// A parameter's name: one to seven letters, digits or underscores.
int ReadParameterCell(const STUDYREADER& r, const STUDYCELLS& cells, int column, char* parameter);

// A zero-filled block of `bytes`, locked, its handle in *block; null after a
// message.  DropStudyBlock frees such a block while it is locked.
void* NewStudyBlock(HWND owner, size_t bytes, HGLOBAL* block);
void DropStudyBlock(HGLOBAL block);
