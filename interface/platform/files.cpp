// Files: the old platform's file calls on POSIX file descriptors, the file
// status, the replacement of a file's contents by Save, OpenFile's search for programs and
// the system directory.  Every name goes through NativePath, so it is matched
// without regard to case when the exact name does not exist.
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <set>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/figures.h"
#include "platform/internal.h"
#include "platform/seam.h"

namespace {

// The layer provides these libraries itself, so they exist in the system
// directory.
constexpr const char* kLayerLibraries[] = {"COMMDLG.DLL"};

std::set<int>& OpenFiles()
{
    static std::set<int> files;
    return files;
}

long WriteLimit() { return Seam().writeLimit; }

bool IsOpen(HFILE file) { return OpenFiles().count(file) != 0; }

HFILE Track(int fd)
{
    if (fd < 0) return HFILE_ERROR;
    OpenFiles().insert(fd);
    return fd;
}

// Writes everything or as much as the disk (or the seam's write limit) takes.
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

// ---- replacing a file's contents

// A save writes a new file beside its target and renames it over the target.
// The new file has no name until it is complete (O_TMPFILE), and is locked
// until it has been renamed, so that a name left by a save killed between
// the two steps is known to be stale by the next save, which removes it.
// Its name: "." + the target's name + "." + six letters or digits + ending.
constexpr const char kTempEnding[] = ".saving";
constexpr size_t kTempNameLength = 200;  // of the target's name, within NAME_MAX
constexpr long kNoNewFile = -2;          // the folder takes no new file

std::string TempPrefix(const std::string& target)
{
    return FolderOf(target) + "/." + FileOf(target).substr(0, kTempNameLength) + ".";
}

bool IsTempName(const std::string& name, const std::string& prefix)
{
    size_t ending = sizeof kTempEnding - 1;
    if (name.size() != prefix.size() + 6 + ending || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(prefix.size() + 6, ending, kTempEnding) != 0)
        return false;
    for (size_t i = prefix.size(); i < prefix.size() + 6; i++)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

void RemoveStaleTemporaries(const std::string& target)
{
    std::string folder = FolderOf(target);
    std::string prefix = TempPrefix(target).substr(folder.size() + 1);
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    while (dirent* entry = readdir(dir)) {
        if (!IsTempName(entry->d_name, prefix)) continue;
        std::string path = folder + "/" + entry->d_name;
        int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        // Nobody holds the lock: the save that made it has ended.
        struct stat held, named;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &held) == 0 &&
            lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino && S_ISREG(held.st_mode))
            unlink(path.c_str());
        close(fd);
    }
    closedir(dir);
}

// Gives the unnamed file open as fd a fresh temporary name beside target.
bool NameTemporary(int fd, const std::string& target, std::string* name)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 random{std::random_device{}()};
    std::string link = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; attempt++) {
        *name = TempPrefix(target);
        for (int i = 0; i < 6; i++) *name += letters[random() % (sizeof letters - 1)];
        *name += kTempEnding;
        if (linkat(AT_FDCWD, link.c_str(), AT_FDCWD, name->c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST) break;
    }
    name->clear();
    return false;
}

// Writes a new file with the old one's mode and group (or a new file's mode)
// and renames it over target.  Returns count, fewer after a short write,
// kNoNewFile when the folder takes no new file or the group cannot be kept,
// -1 when the rename fails; the target is untouched unless count is returned.
long WriteReplacement(const std::string& target, const struct stat* old, const void* data, UINT count)
{
    std::string folder = FolderOf(target);
    std::string name;  // the file's name while it has one of its own
    int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // No unnamed files here: a named one, removed on every failure.
        name = TempPrefix(target) + "XXXXXX" + kTempEnding;
        fd = mkostemps(name.data(), int(sizeof kTempEnding - 1), O_CLOEXEC);
        if (fd < 0) name.clear();
    }
    if (fd < 0) return kNoNewFile;
    struct stat made;
    long result = kNoNewFile;
    bool ok = flock(fd, LOCK_EX) == 0 && fstat(fd, &made) == 0 &&
              (!old || made.st_gid == old->st_gid || fchown(fd, uid_t(-1), old->st_gid) == 0) &&
              fchmod(fd, old ? (old->st_mode & 07777) : NewFileMode()) == 0;
    if (ok) {
        // Short: the count written; not flushed: 0; not renamed: -1.
        size_t written = WriteAll(fd, data, count);
        ok = written == count && fsync(fd) == 0;
        result = ok ? -1 : written < count ? long(written) : 0;
    }
    if (ok && name.empty() && !NameTemporary(fd, target, &name)) {
        ok = false;
        result = kNoNewFile;
    }
    if (ok && rename(name.c_str(), target.c_str()) == 0) {
        name.clear();
        SyncFolder(folder);
        result = long(count);
    }
    if (!name.empty()) unlink(name.c_str());
    close(fd);
    return result;
}

// Writes the file open as fd in place, keeping its inode (mode, owner, links),
// once room for the whole new content is made sure of.  Returns count, or
// fewer when it did not fit or a write failed.
long WriteInPlace(int fd, const void* data, UINT count)
{
    if (count > 0) {
        if (WriteLimit() >= 0 && size_t(WriteLimit()) < count) return 0;
        if (fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(count)) != 0 && errno != EOPNOTSUPP &&
            errno != ENOSYS)
            return 0;
    }
    if (lseek(fd, 0, SEEK_SET) != 0) return 0;
    size_t written = WriteAll(fd, data, count);
    if (written < count) return long(written);
    if (ftruncate(fd, off_t(count)) != 0 || fsync(fd) != 0) return 0;
    return long(count);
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

BOOL SetCurrentFolderOf(LPCSTR path)
{
    if (!path) return FALSE;
    std::string native = NativePath(path);
    size_t slash = native.rfind('/');
    if (slash == std::string::npos) return TRUE;  // a bare name: its folder is current
    std::string folder = slash == 0 ? "/" : native.substr(0, slash);
    return chdir(folder.c_str()) == 0;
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

// The file a write to path replaces: a symbolic link's target, not the link,
// whether it exists, and its status when it does.
struct REPLACEDFILE {
    std::string target;
    bool exists = false;
    struct stat st {};
};

// Finds the file a write of count bytes from data to path replaces; false
// for no name or no data, a link that leads nowhere, or a name that is not a
// regular file's.
static bool FindReplacedFile(LPCSTR path, const void* data, UINT count, REPLACEDFILE* file)
{
    if (!path || (!data && count)) return false;
    file->target = NativePath(path);
    file->exists = lstat(file->target.c_str(), &file->st) == 0;
    if (file->exists && S_ISLNK(file->st.st_mode)) {
        char real[PATH_MAX];
        if (!realpath(file->target.c_str(), real)) return false;
        file->target = real;
        file->exists = stat(file->target.c_str(), &file->st) == 0;
    }
    return !file->exists || S_ISREG(file->st.st_mode);
}

// A new file renamed over the target: its count, fewer after a failed write,
// -1 when no new file can be made there.
static long WriteNewFile(const REPLACEDFILE& file, const void* data, UINT count)
{
    long written = WriteReplacement(file.target, file.exists ? &file.st : nullptr, data, count);
    return written == kNoNewFile ? -1 : written;
}

long ReplaceFileContents(LPCSTR path, const void* data, UINT count)
{
    REPLACEDFILE file;
    if (!FindReplacedFile(path, data, count, &file)) return -1;
    RemoveStaleTemporaries(file.target);
    if (!file.exists) return WriteNewFile(file, data, count);
    // A file the user may not write is refused, as opening it for writing is.
    int fd = open(file.target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    // A new file would not be another name's file, nor another user's.
    long written = kNoNewFile;
    if (file.st.st_nlink == 1 && file.st.st_uid == geteuid())
        written = WriteReplacement(file.target, &file.st, data, count);
    if (written == kNoNewFile) written = WriteInPlace(fd, data, count);
    if (close(fd) != 0 && written == long(count)) written = 0;
    return written;
}

long WriteWholeFile(LPCSTR path, const void* data, UINT count)
{
    REPLACEDFILE file;
    if (!FindReplacedFile(path, data, count, &file)) return -1;
    // A file the user may not write is refused, as Save refuses it.
    if (file.exists) {
        int fd = open(file.target.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) return -1;
        close(fd);
    }
    RemoveStaleTemporaries(file.target);
    // Always a new file renamed into place: never written in place.
    return WriteNewFile(file, data, count);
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

size_t WriteWithLimit(int fd, const void* data, size_t count) { return WriteAll(fd, data, count); }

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
