// File names between the interface and the file system: the interface's
// UTF-8 text as paths, folders split at '/' and '\\', names matched without regard to case
// when the exact name does not exist, and the search for programs.
#include <QString>
#include <strings.h>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/internal.h"
#include "platform/seam.h"

namespace {

// Finds the files that names from the interface mean: each part of a path is tried as written and
// then, ignoring case, against the entries of its folder. NativePath turns backslashes round and
// hands over to MatchPath; FindOnProgramPath uses the same folder lookup in the program's folder
// and then along PATH. A failed search gives an empty string, but MatchPath keeps unmatched parts
// as given, so a file yet to be created still gets a path. A link counts as existing even when its
// target does not.
bool Exists(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// The entry of `folder` whose name equals `name` without regard to case, the
// first in byte order when several do; "" when none does.
std::string MatchInFolder(const std::string& folder, const std::string& name)
{
    // An empty folder is the current directory, as for the first part of a relative path in
    // MatchPath.
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return "";
    std::string best;
    while (dirent* entry = readdir(dir)) {
        if (!SameNameIgnoringCase(entry->d_name, name)) continue;
        // readdir has no fixed order, so the smallest name is kept: "DATA" wins over "Data", and
        // that over "data".
        if (best.empty() || std::strcmp(entry->d_name, best.c_str()) < 0) best = entry->d_name;
    }
    closedir(dir);
    return best;
}

bool IsRunnable(const std::string& path)
{
    struct stat st;
    // Folders carry the execute bit too, hence the test for a regular file; stat follows links to
    // programs.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool EndsWithExe(const std::string& name)
{
    // More than four characters, so that cutting the ending never leaves an empty name.
    return name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".EXE") == 0;
}

// `name` (a bare file name, UTF-8) in one folder.
std::string FindInFolder(const std::string& folder, const std::string& name, bool executable)
{
    auto accept = [&](const std::string& path) {
        return executable ? IsRunnable(path) : IsRegularFile(path);
    };
    std::vector<std::string> tries;
    // The bare name goes first: for "Tool.EXE", a program "tool" is taken even if "Tool.EXE"
    // exists beside it.
    if (EndsWithExe(name)) tries.push_back(name.substr(0, name.size() - 4));
    tries.push_back(name);
    for (const std::string& candidate : tries) {
        std::string path = folder + "/" + candidate;
        if (accept(path)) return path;
        std::string match = MatchInFolder(folder, candidate);
        if (!match.empty() && accept(folder + "/" + match)) return folder + "/" + match;
    }
    return "";
}

}  // namespace

std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string FileOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b)
{
    // Compared as Unicode text, so letters beyond ASCII match in either case too.
    return QString::fromUtf8(a.data(), qsizetype(a.size()))
               .compare(QString::fromUtf8(b.data(), qsizetype(b.size())), Qt::CaseInsensitive) == 0;
}

std::string NativePath(LPCSTR name)
{
    if (!name) return "";
    std::string text = name;
    std::replace(text.begin(), text.end(), '\\', '/');
    return MatchPath(text);
}

std::string MatchPath(const std::string& text)
{
    bool absolute = !text.empty() && text[0] == '/';
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string::npos) end = text.size();
        // Empty parts are dropped: "a//b/" becomes "a/b".
        if (end > start) parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::string path = absolute ? "/" : "";
    bool matching = true;  // stop looking once a folder does not exist
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string part = parts[i];
        // `path` is empty here or ends in a slash. With "/data/file.txt" on disk, "/Data/FILE.txt"
        // has each part replaced in turn; after a part without a match the rest is appended
        // unchanged.
        if (matching && part != "." && part != ".." && !Exists(path + part)) {
            std::string match = MatchInFolder(path, part);
            if (match.empty()) matching = false;
            else part = match;
        }
        path += part;
        if (i + 1 < parts.size()) path += "/";
    }
    return path;
}

bool PathToText(const std::string& native, LPSTR buffer, size_t size)
{
    // The size must leave room for the final zero: 10 bytes of text need a buffer of 11. Otherwise
    // the buffer stays untouched.
    if (!buffer || native.size() >= size) return false;
    std::memcpy(buffer, native.c_str(), native.size() + 1);
    return true;
}

std::string ProgramFolder()
{
    if (!Seam().programFolder.empty()) return Seam().programFolder;
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return "/";
    // readlink writes no final zero, so the length comes from its result.
    std::string path(exe, size_t(n));
    size_t slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string FindOnProgramPath(LPCSTR name, bool executable)
{
    if (!name || !*name) return "";
    std::string file = name;
    // Only bare names are searched for; one with a folder in it finds nothing.
    if (file.find_first_of("/\\") != std::string::npos) return "";
    // The program's own folder comes before PATH, so a file there wins over one of the same name
    // elsewhere.
    std::string found = FindInFolder(ProgramFolder(), file, executable);
    if (!found.empty()) return found;
    const char* path = std::getenv("PATH");
    std::string list = path ? path : "";
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        std::string folder = list.substr(start, end - start);
        start = end + 1;
        // An empty or relative entry would mean the current directory.
        if (folder.empty() || folder[0] != '/') continue;
        found = FindInFolder(folder, file, executable);
        if (!found.empty()) return found;
    }
    return "";
}
