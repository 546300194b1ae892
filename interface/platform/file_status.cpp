// The file status of a name, and whether two names or two folders are one:
// each name matched as every open matches it.
#include <cstdint>
#include <sys/stat.h>

#include "platform/internal.h"

bool IsRegularFile(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool SameFolder(const std::string& a, const std::string& b)
{
    struct stat sa, sb;
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

int _stat(LPCSTR path, FILESTATUS* status)
{
    if (!path || !status) return -1;
    struct stat st;
    if (stat(NativePath(path).c_str(), &st) != 0) return -1;
    status->mtime = DWORD(st.st_mtim.tv_sec);
    status->mtimeNsec = DWORD(st.st_mtim.tv_nsec);
    status->size = st.st_size > INT32_MAX ? INT32_MAX : LONG(st.st_size);
    return 0;
}

BOOL IsSameFile(LPCSTR pathA, LPCSTR pathB)
{
    if (!pathA || !pathB || !pathA[0] || !pathB[0]) return FALSE;
    std::string a = NativePath(pathA), b = NativePath(pathB);
    struct stat sa, sb;
    bool existsA = stat(a.c_str(), &sa) == 0, existsB = stat(b.c_str(), &sb) == 0;
    if (existsA || existsB)
        return existsA && existsB && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    // Neither exists: the second made would be found by the name of the first.
    return SameFolder(FolderOf(a), FolderOf(b)) && SameNameIgnoringCase(FileOf(a), FileOf(b));
}
