// File names on a case-sensitive file system: the interface passes names
// upper-cased (CASE1.PAR, CAFÉ.PAR for a file the user knows as case1.par,
// café.par), so a name that does not exist exactly is looked up in its
// folder without regard to letter case.
#pragma once

#include <cstddef>

// Room for a path the model opens: the system's longest path and the
// terminator.
constexpr int kPathSize = 4096;

// Compares two names ignoring letter case: both are decoded as UTF-8 and
// every character is folded with Unicode's simple case folding (ASCII, the
// Latin-1 Supplement, Latin Extended-A, Greek, Coptic and Cyrillic; ß stays
// ß, since its only folding is to two letters).
// Bytes that are not valid UTF-8 compare as themselves. Returns 1 when the
// names are equal so, 0 otherwise.
int SameNameIgnoringCase(const char* szA, const char* szB);

// The path to open for szName, into szPath (size bytes): szName itself when
// it exists; else the entry of its folder whose name matches its last
// component ignoring case (folders skipped, the first match in byte order);
// else szName as given, so that a new file gets the name as given. Returns 0
// when the path does not fit.
int MatchFileName(const char* szName, char* szPath, std::size_t size);

// Splits szPath at its last '/' into the folder (szFolder, size bytes; "."
// when there is none) and returns the last component. Returns nullptr when
// the folder does not fit.
const char* SplitFolder(const char* szPath, char* szFolder, std::size_t size);
