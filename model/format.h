// Text of the two output files: numbers with three exponent digits, and line
// ends written as CR LF on every platform. The text of the file being written
// is collected in one block in memory and goes out in large writes.
#pragma once

#include <cstddef>
#include <cstdio>

// Room for any number FormatNumber produces.
constexpr std::size_t kNumberText = 32;

// Formats value as the printf conversion szFormat ("%.4E", "%.2E", "%g")
// would, into szOut, and widens the exponent, if any, to three digits:
// 3.8239E-004, 3.82E-004, 1e-005. Returns the length of the text.
std::size_t FormatNumber(char* szOut, std::size_t size, const char* szFormat,
                         double value);

// Adds szText to file's text with every "\n" as CR LF.
void PutText(FILE* file, const char* szText);

// Adds value to file's text as FormatNumber gives it.
void PutNumber(FILE* file, const char* szFormat, double value);

// Writes out what is collected for file. A failed write leaves the stream's
// error indicator set, as any write to it would.
void FlushText(FILE* file);
