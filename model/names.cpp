// Case-insensitive file name matching. Names reach the model upper-cased by
// the interface (CASE1.PAR for a file the user knows as case1.par); on a
// case-sensitive file system the name is looked up in its folder.

#include "names.h"

#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// Looks in the name's folder for a non-folder entry whose name matches the
// last component ignoring case. Several matches: the first in byte order, so
// that the choice does not depend on the order of the directory listing.
bool FindCaseMatch(const fs::path& name, fs::path& match) {
  const std::string base = name.filename().string();
  if (base.empty()) return false;
  fs::path folder = name.parent_path();
  if (folder.empty()) folder = ".";

  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return false;
  bool found = false;
  std::string best;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const std::string entry = it->path().filename().string();
    if (!SameNameIgnoringCase(entry, base)) continue;
    std::error_code ecDir;
    if (fs::is_directory(it->path(), ecDir)) continue;
    if (!found || entry < best) {
      best = entry;
      found = true;
    }
  }
  if (found) match = folder / best;
  return found;
}

}  // namespace

FILE* OpenMatchingFile(const char* szName, const char* szMode) {
  const fs::path name(szName);
  std::error_code ec;
  fs::path use = name;
  if (!fs::exists(name, ec)) {
    fs::path match;
    if (FindCaseMatch(name, match)) use = match;
  }
  std::error_code ecDir;
  if (fs::is_directory(use, ecDir)) return nullptr;
  return std::fopen(use.c_str(), szMode);
}
