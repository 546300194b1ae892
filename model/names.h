// Opening files by name on a case-sensitive file system.
#pragma once

#include <cstdio>

// Opens szName with the fopen mode szMode. When no file of exactly that name
// exists, a file in the same folder whose name differs only in letter case is
// opened instead; failing that, the name is used as given (so a new file is
// created with the name as given). A folder is never opened. Returns the
// stream or nullptr.
FILE* OpenMatchingFile(const char* szName, const char* szMode);
