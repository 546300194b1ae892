// The replacement of a file's contents as a whole: Save's and the figures'.
// A new file is written beside the target, flushed and renamed over it; a
// file that cannot be replaced so is written in place.  The temporaries a
// save killed midway leaves behind are removed by the next save.
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/figures.h"
#include "platform/internal.h"
#include "platform/seam.h"

namespace {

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

// A file without a name in folder (O_TMPFILE): its descriptor, or -1 with
// errno EOPNOTSUPP where the folder takes none (or the seam says so of every
// folder, as of a network or removable file system).
int OpenUnnamedFile(const std::string& folder)
{
    if (Seam().noUnnamedFiles) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

// Renames the new file over the target, unless the seam makes this rename fail.
int RenameOver(const std::string& name, const std::string& target)
{
    if (Seam().beforeRename) {
        // A copy: the function may clear the seam's own.
        std::function<void(const std::string&)> look = Seam().beforeRename;
        look(name);
    }
    if (Seam().failNextRename) {
        Seam().failNextRename = false;
        errno = EIO;
        return -1;
    }
    return rename(name.c_str(), target.c_str());
}

// Writes a new file with the old one's mode and group (or a new file's mode)
// and renames it over target.  Returns count, fewer after a short write,
// kNoNewFile when the folder takes no new file or the group cannot be kept,
// -1 when the rename fails; the target is untouched unless count is returned.
long WriteReplacement(const std::string& target, const struct stat* old, const void* data, UINT count)
{
    std::string folder = FolderOf(target);
    std::string name;  // the file's name while it has one of its own
    int fd = OpenUnnamedFile(folder);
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
        size_t written = WriteWithLimit(fd, data, count);
        ok = written == count && fsync(fd) == 0;
        result = ok ? -1 : written < count ? long(written) : 0;
    }
    if (ok && name.empty() && !NameTemporary(fd, target, &name)) {
        ok = false;
        result = kNoNewFile;
    }
    if (ok && RenameOver(name, target) == 0) {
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
        if (Seam().writeLimit >= 0 && size_t(Seam().writeLimit) < count) return 0;
        if (fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(count)) != 0 && errno != EOPNOTSUPP &&
            errno != ENOSYS)
            return 0;
    }
    if (lseek(fd, 0, SEEK_SET) != 0) return 0;
    size_t written = WriteWithLimit(fd, data, count);
    if (written < count) return long(written);
    if (ftruncate(fd, off_t(count)) != 0 || fsync(fd) != 0) return 0;
    return long(count);
}

// Closes the file Save opened for writing: 0, or -1 when the close fails (or
// the seam makes this one fail; the file is closed all the same).
int CloseWrittenFile(int fd)
{
    int result = close(fd);
    if (Seam().failNextClose) {
        Seam().failNextClose = false;
        errno = EIO;
        return -1;
    }
    return result;
}

}  // namespace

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
    if (CloseWrittenFile(fd) != 0 && written == long(count)) written = 0;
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
