// Files: the old platform's file calls on POSIX file descriptors, the file
// status, the atomic replacement of a file, OpenFile's search for programs and
// the system directory.  Every name goes through NativePath, so it is matched
// without regard to case when the exact name does not exist.
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/internal.h"
#include "platform/testing.h"

namespace {

// The layer provides these libraries itself, so they exist in the system
// directory.
constexpr const char* kLayerLibraries[] = {"COMMDLG.DLL"};

std::set<int>& OpenFiles()
{
    static std::set<int> files;
    return files;
}

long& WriteLimit()
{
    static long limit = -1;
    return limit;
}

bool IsOpen(HFILE file) { return OpenFiles().count(file) != 0; }

HFILE Track(int fd)
{
    if (fd < 0) return HFILE_ERROR;
    OpenFiles().insert(fd);
    return fd;
}

// Writes everything or as much as the disk (or the test limit) takes.
size_t WriteAll(int fd, const void* data, size_t count)
{
    if (WriteLimit() >= 0) count = std::min(count, size_t(WriteLimit()));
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

bool IsLayerLibrary(const std::string& file)
{
    for (const char* library : kLayerLibraries)
        if (strcasecmp(file.c_str(), library) == 0) return true;
    return false;
}

bool SameFolder(const std::string& a, const std::string& b)
{
    struct stat sa, sb;
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool IsRegularFile(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// What OpenFile finds for a name; "" for nothing.
std::string Locate(LPCSTR name)
{
    bool hasFolder = std::strpbrk(name, "/\\") != nullptr;
    if (!hasFolder) {
        if (IsLayerLibrary(name)) return ProgramFolder() + "/" + name;
        return FindOnProgramPath(name, false);
    }
    std::string path = NativePath(name);
    if (IsRegularFile(path)) return path;
    if (IsLayerLibrary(FileOf(path)) && SameFolder(FolderOf(path), ProgramFolder())) return path;
    return "";
}

mode_t NewFileMode()
{
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

void SyncFolder(const std::string& folder)
{
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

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
    return UINT(WriteAll(file, buffer, count));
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

long WriteFileAtomically(LPCSTR path, const void* data, UINT count)
{
    if (!path || (!data && count)) return -1;
    std::string target = NativePath(path);
    struct stat st;
    bool exists = lstat(target.c_str(), &st) == 0;
    if (exists && S_ISLNK(st.st_mode)) {
        // Replace the file the link points to, not the link.
        char real[PATH_MAX];
        if (!realpath(target.c_str(), real)) return -1;
        target = real;
        exists = stat(target.c_str(), &st) == 0;
    }
    if (exists && !S_ISREG(st.st_mode)) return -1;
    std::string temp = FolderOf(target) + "/." + FileOf(target) + ".XXXXXX";
    int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    bool ok = fchmod(fd, exists ? (st.st_mode & 07777) : NewFileMode()) == 0;
    size_t written = ok ? WriteAll(fd, data, count) : 0;
    if (!ok || written < count) {
        close(fd);
        unlink(temp.c_str());
        return ok ? long(written) : -1;
    }
    ok = fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (!ok || rename(temp.c_str(), target.c_str()) != 0) {
        unlink(temp.c_str());
        return -1;
    }
    SyncFolder(FolderOf(target));
    return long(count);
}

void PlatformLimitFileWritesForTests(long maxBytes) { WriteLimit() = maxBytes; }

// ---------------------------------------------------------------- OpenFile, system directory

HFILE OpenFile(LPCSTR name, OFSTRUCT* of, UINT style)
{
    if (!of) return HFILE_ERROR;
    *of = OFSTRUCT{};
    of->cBytes = BYTE(sizeof(OFSTRUCT) > 255 ? 255 : sizeof(OFSTRUCT));
    if (!name) return HFILE_ERROR;
    std::string found = Locate(name);
    if (found.empty() || !PathToText(found, of->szPathName, sizeof of->szPathName)) {
        std::strncpy(of->szPathName, name, sizeof of->szPathName - 1);
        of->nErrCode = 2;  // file not found
        return HFILE_ERROR;
    }
    if (style & OF_EXIST) return 1;
    if (!IsRegularFile(found)) {
        of->nErrCode = 2;
        return HFILE_ERROR;
    }
    return _lopen(of->szPathName, int(style & 3));
}

UINT GetSystemDirectory(LPSTR buffer, UINT size)
{
    std::string folder = ProgramFolder();
    char text[OFS_MAXPATHNAME * 8];
    if (!PathToText(folder, text, sizeof text)) return 0;
    size_t n = std::strlen(text);
    if (!buffer || n >= size) return UINT(n + 1);
    std::memcpy(buffer, text, n + 1);
    return UINT(n);
}
