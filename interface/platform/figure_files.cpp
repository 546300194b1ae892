// Figure files written whole or not at all: an unnamed file (O_TMPFILE) in
// the target's folder, filled and flushed, then linked under a hidden name
// and renamed over the target; where the file system has no unnamed files, a
// hidden temporary made at once.  A failed write leaves nothing behind.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>

#include "platform/figures.h"
#include "platform/internal.h"

namespace {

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

mode_t NewFileMode()
{
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Gives the unnamed file a hidden name of its own beside the target.
bool LinkUnnamed(int fd, const std::string& target, std::string* name)
{
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%ld.%d", long(getpid()), attempt);
        *name = FolderOf(target) + "/." + FileOf(target) + suffix;
        if (linkat(AT_FDCWD, self, AT_FDCWD, name->c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
        if (errno != EEXIST) return false;
    }
    return false;
}

}  // namespace

long WriteWholeFile(LPCSTR path, const void* data, UINT count)
{
    if (!path || (!data && count)) return -1;
    std::string target = NativePath(path);
    struct stat st;
    bool exists = lstat(target.c_str(), &st) == 0;
    if (exists && S_ISLNK(st.st_mode)) {
        char real[PATH_MAX];
        if (!realpath(target.c_str(), real)) return -1;
        target = real;
        exists = stat(target.c_str(), &st) == 0;
    }
    if (exists && !S_ISREG(st.st_mode)) return -1;
    mode_t mode = exists ? (st.st_mode & 07777) : NewFileMode();

    std::string name;  // the hidden temporary, while there is one
    int fd = open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    bool unnamed = fd >= 0;
    if (!unnamed) {
        name = FolderOf(target) + "/." + FileOf(target) + ".XXXXXX";
        fd = mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) return -1;
    }
    bool ok = fchmod(fd, mode) == 0;
    size_t written = ok ? WriteWithLimit(fd, data, count) : 0;
    ok = ok && written == count && fsync(fd) == 0;
    if (ok && unnamed) ok = LinkUnnamed(fd, target, &name);
    ok = close(fd) == 0 && ok;
    if (ok && rename(name.c_str(), target.c_str()) == 0) return long(count);
    if (!name.empty()) unlink(name.c_str());
    if (written < count) return long(written);
    return -1;
}
