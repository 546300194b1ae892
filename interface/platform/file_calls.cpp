// The old platform's file calls on POSIX file descriptors (_lopen, _lcreat,
// _lread, _lwrite, _llseek, _lclose), the writes that every file step of
// the layer makes, and the current directory that the file dialogs move.
// Every name goes through NativePath, so it is matched without regard to
// case when the exact name does not exist.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <set>
#include <unistd.h>

#include "platform/internal.h"
#include "platform/seam.h"

namespace {

std::set<int>& OpenFiles()
{
    static std::set<int> files;
    return files;
}

bool IsOpen(HFILE file) { return OpenFiles().count(file) != 0; }

HFILE Track(int fd)
{
    if (fd < 0) return HFILE_ERROR;
    OpenFiles().insert(fd);
    return fd;
}

}  // namespace

size_t WriteWithLimit(int fd, const void* data, size_t count)
{
    long limit = Seam().writeLimit;
    if (limit >= 0) count = std::min(count, size_t(limit));
    const char* p = static_cast<const char*>(data);
    size_t done = 0;
    while (done < count) {
        ssize_t n = write(fd, p + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    return done;
}

// ---------------------------------------------------------------- file calls

HFILE _lopen(LPCSTR path, int mode)
{
    if (!path) return HFILE_ERROR;
    int flags = O_CLOEXEC;
    switch (mode & 3) {
    case OF_WRITE: flags |= O_WRONLY; break;
    case OF_READWRITE: flags |= O_RDWR; break;
    default: flags |= O_RDONLY; break;
    }
    std::string native = NativePath(path);
    if (!IsRegularFile(native)) return HFILE_ERROR;
    return Track(open(native.c_str(), flags));
}

HFILE _lcreat(LPCSTR path, int)
{
    if (!path) return HFILE_ERROR;
    std::string native = NativePath(path);
    return Track(open(native.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
}

UINT _lread(HFILE file, void* buffer, UINT count)
{
    if (!IsOpen(file) || (!buffer && count)) return UINT(HFILE_ERROR);
    char* p = static_cast<char*>(buffer);
    size_t done = 0;
    while (done < count) {
        ssize_t n = read(file, p + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return UINT(HFILE_ERROR);
        if (n == 0) break;
        done += size_t(n);
    }
    return UINT(done);
}

UINT _lwrite(HFILE file, const void* buffer, UINT count)
{
    if (!IsOpen(file)) return UINT(HFILE_ERROR);
    if (count == 0) {
        // A write of nothing ends the file at the current position.
        off_t at = lseek(file, 0, SEEK_CUR);
        return (at >= 0 && ftruncate(file, at) == 0) ? 0 : UINT(HFILE_ERROR);
    }
    if (!buffer) return UINT(HFILE_ERROR);
    return UINT(WriteWithLimit(file, buffer, count));
}

LONG _llseek(HFILE file, LONG offset, int origin)
{
    if (!IsOpen(file) || origin < 0 || origin > 2) return -1;
    static const int whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    off_t at = lseek(file, offset, whence[origin]);
    if (at < 0 || at > INT32_MAX) return -1;
    return LONG(at);
}

HFILE _lclose(HFILE file)
{
    if (!IsOpen(file)) return HFILE_ERROR;
    OpenFiles().erase(file);
    return close(file) == 0 ? 0 : HFILE_ERROR;
}

int HoldCurrentDirectory() { return open(".", O_PATH | O_DIRECTORY | O_CLOEXEC); }

void ReleaseCurrentDirectory(int held, BOOL restore)
{
    if (held < 0) return;
    if (restore && fchdir(held) != 0) {
        // The folder is gone; the directory stays where the dialog left it.
    }
    close(held);
}

BOOL SetCurrentFolderOf(LPCSTR path)
{
    if (!path) return FALSE;
    std::string native = NativePath(path);
    size_t slash = native.rfind('/');
    if (slash == std::string::npos) return TRUE;  // a bare name: its folder is current
    std::string folder = slash == 0 ? "/" : native.substr(0, slash);
    return chdir(folder.c_str()) == 0;
}
