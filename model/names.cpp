// Case-insensitive file name matching, on the C library's directory calls.
// Names are UTF-8; letter case is folded with Unicode's simple case folding
// over the scripts a file name of this program plausibly uses.

#include "names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

namespace {

// A stretch of code points that fold by adding delta: every one of them
// (step 1) or every other one from first (step 2, the upper-case letters of
// alternating upper/lower pairs).
struct FoldRange {
  int first;
  int last;
  int step;
  int delta;
};

// Unicode's simple case folding (statuses C and S) for U+0000 to U+052F,
// Latin Extended-B (U+0180 to U+024F) left out. Letters whose only folding is
// a full one (ß, ŉ, ΐ, ΰ, İ) stay as they are.
constexpr FoldRange kFolds[] = {
    {0x0041, 0x005A, 1, 32},    // A-Z
    {0x00B5, 0x00B5, 1, 775},   // micro sign to Greek mu
    {0x00C0, 0x00D6, 1, 32},    // À-Ö
    {0x00D8, 0x00DE, 1, 32},    // Ø-Þ
    {0x0100, 0x012E, 2, 1},     // Ā-Į
    {0x0132, 0x0136, 2, 1},     // Ĳ-Ķ
    {0x0139, 0x0147, 2, 1},     // Ĺ-Ň
    {0x014A, 0x0176, 2, 1},     // Ŋ-Ŷ
    {0x0178, 0x0178, 1, -121},  // Ÿ to ÿ
    {0x0179, 0x017D, 2, 1},     // Ź-Ž
    {0x017F, 0x017F, 1, -268},  // long s to s
    {0x0345, 0x0345, 1, 116},   // combining ypogegrammeni to iota
    {0x0370, 0x0372, 2, 1},     // Ͱ, Ͳ
    {0x0376, 0x0376, 1, 1},     // Ͷ
    {0x037F, 0x037F, 1, 116},   // Ϳ
    {0x0386, 0x0386, 1, 38},    // Ά
    {0x0388, 0x038A, 1, 37},    // Έ-Ί
    {0x038C, 0x038C, 1, 64},    // Ό
    {0x038E, 0x038F, 1, 63},    // Ύ, Ώ
    {0x0391, 0x03A1, 1, 32},    // Α-Ρ
    {0x03A3, 0x03AB, 1, 32},    // Σ-Ϋ
    {0x03C2, 0x03C2, 1, 1},     // final sigma to sigma
    {0x03CF, 0x03CF, 1, 8},     // Ϗ
    {0x03D0, 0x03D0, 1, -30},   // beta symbol
    {0x03D1, 0x03D1, 1, -25},   // theta symbol
    {0x03D5, 0x03D5, 1, -15},   // phi symbol
    {0x03D6, 0x03D6, 1, -22},   // pi symbol
    {0x03D8, 0x03EE, 2, 1},     // Ϙ-Ϯ
    {0x03F0, 0x03F0, 1, -54},   // kappa symbol
    {0x03F1, 0x03F1, 1, -48},   // rho symbol
    {0x03F4, 0x03F4, 1, -60},   // capital theta symbol
    {0x03F5, 0x03F5, 1, -64},   // lunate epsilon symbol
    {0x03F7, 0x03F7, 1, 1},     // Ϸ
    {0x03F9, 0x03F9, 1, -7},    // capital lunate sigma
    {0x03FA, 0x03FA, 1, 1},     // Ϻ
    {0x03FD, 0x03FF, 1, -130},  // Ͻ-Ͽ
    {0x0400, 0x040F, 1, 80},    // Ѐ-Џ
    {0x0410, 0x042F, 1, 32},    // А-Я
    {0x0460, 0x0480, 2, 1},     // Ѡ-Ҁ
    {0x048A, 0x04BE, 2, 1},     // Ҋ-Ҿ
    {0x04C0, 0x04C0, 1, 15},    // palochka
    {0x04C1, 0x04CD, 2, 1},     // Ӂ-Ӎ
    {0x04D0, 0x052E, 2, 1},     // Ӑ-Ԯ
};

// A byte that is not part of valid UTF-8 decodes to this plus the byte, a
// value no code point takes, so that it compares as itself.
constexpr int kRawByte = 0x110000;

int FoldCase(int code) {
  for (const FoldRange& range : kFolds) {
    if (code < range.first) break;
    if (code <= range.last && (code - range.first) % range.step == 0)
      return code + range.delta;
  }
  return code;
}

bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes the character at p (not at the terminator) and advances p past it.
// Overlong forms, surrogates and values beyond U+10FFFF are not valid UTF-8;
// their first byte then stands for itself.
int NextCode(const unsigned char*& p) {
  const unsigned char c = p[0];
  int length = 0;
  int code = 0;
  int lowest = 0;  // the least code point the length may encode
  if (c < 0x80) {
    ++p;
    return c;
  } else if (c >= 0xC2 && c <= 0xDF) {
    length = 2, code = c & 0x1F, lowest = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3, code = c & 0x0F, lowest = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4, code = c & 0x07, lowest = 0x10000;
  }
  for (int i = 1; i < length; ++i) {
    if (!Continuation(p[i])) {
      length = 0;
      break;
    }
    code = (code << 6) | (p[i] & 0x3F);
  }
  if (length == 0 || code < lowest || code > 0x10FFFF ||
      (code >= 0xD800 && code <= 0xDFFF)) {
    ++p;
    return kRawByte + c;
  }
  p += length;
  return code;
}

bool IsFolder(const char* szPath) {
  struct stat st;
  return stat(szPath, &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const char* szPath) {
  struct stat st;
  return lstat(szPath, &st) == 0;
}

// Joins szFolder and szEntry into szPath; false when it does not fit.
bool JoinPath(char* szPath, std::size_t size, const char* szFolder,
              const char* szEntry) {
  const int length = std::snprintf(szPath, size, "%s/%s", szFolder, szEntry);
  return length >= 0 && static_cast<std::size_t>(length) < size;
}

}  // namespace

int SameNameIgnoringCase(const char* szA, const char* szB) {
  const unsigned char* a = reinterpret_cast<const unsigned char*>(szA);
  const unsigned char* b = reinterpret_cast<const unsigned char*>(szB);
  while (*a && *b) {
    if (FoldCase(NextCode(a)) != FoldCase(NextCode(b))) return 0;
  }
  return *a == *b;
}

const char* SplitFolder(const char* szPath, char* szFolder, std::size_t size) {
  const char* slash = std::strrchr(szPath, '/');
  if (!slash) {
    if (size < 2) return nullptr;
    std::strcpy(szFolder, ".");
    return szPath;
  }
  // The folder of "/name" is the root itself.
  const std::size_t length =
      slash == szPath ? 1 : static_cast<std::size_t>(slash - szPath);
  if (length >= size) return nullptr;
  std::memcpy(szFolder, szPath, length);
  szFolder[length] = '\0';
  return slash + 1;
}

int MatchFileName(const char* szName, char* szPath, std::size_t size) {
  if (std::strlen(szName) >= size) return 0;
  std::strcpy(szPath, szName);
  if (Exists(szName)) return 1;

  char szFolder[kPathSize];
  const char* szBase = SplitFolder(szName, szFolder, sizeof szFolder);
  if (!szBase || !*szBase) return 1;
  DIR* folder = opendir(szFolder);
  if (!folder) return 1;

  // Several matches: the first in byte order, so that the choice does not
  // depend on the order of the directory listing.
  char szBest[kPathSize] = "";
  char szEntry[kPathSize];
  while (const dirent* entry = readdir(folder)) {
    if (!SameNameIgnoringCase(entry->d_name, szBase)) continue;
    if (*szBest && std::strcmp(entry->d_name, szBest) >= 0) continue;
    if (!JoinPath(szEntry, sizeof szEntry, szFolder, entry->d_name) ||
        IsFolder(szEntry))
      continue;
    std::snprintf(szBest, sizeof szBest, "%s", entry->d_name);
  }
  closedir(folder);
  if (!*szBest) return 1;
  // The match keeps the name's own folder text: "run.par" for RUN.PAR,
  // "Sub/run.par" for Sub/RUN.PAR.
  const std::size_t folderLength = static_cast<std::size_t>(szBase - szName);
  if (folderLength + std::strlen(szBest) >= size) return 0;
  std::strcpy(szPath + folderLength, szBest);
  return 1;
}
