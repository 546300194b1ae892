// Creating, emptying and replacing the output files.
//
// A file linked into the output's name is never written again: emptying an
// output links a new empty file in its place, and results are written to a
// temporary file that is put in place of the output once complete. On Linux
// the temporary file has no name while it is written (O_TMPFILE), so that a
// run killed on the way leaves nothing behind; it is given a name only to be
// put in place: .NAME.kestrune beside the output NAME, linked, exchanged
// with the output (renameat2 RENAME_EXCHANGE, else renamed over it), and the
// file swapped out unlinked. Those calls run with signals blocked and with
// the folder locked (flock), so that concurrent runs never share the name
// and a name found while holding the lock is what a run killed in between
// left; it is removed then, or by the next run's one check of the name. No
// run reads a folder, except where temporary files had to be named
// (.kestrune-PID-XXXXXX: a folder that takes no unnamed file, an output
// name too long to derive from): there a run removes those of processes
// that no longer exist.

#include "output_files.h"

#include <dirent.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "format.h"
#include "messages.h"

OutputFile outData;
OutputFile outText;
OutputFile outReceptors;

namespace {

int OpenUnnamed(const char* szFolder, unsigned mode) {
#ifdef O_TMPFILE
  return open(szFolder, O_TMPFILE | O_WRONLY | O_CLOEXEC,
              static_cast<mode_t>(mode));
#else
  (void)szFolder;
  (void)mode;
  errno = EOPNOTSUPP;
  return -1;
#endif
}

int Rename(const char* szFrom, const char* szTo) {
  return rename(szFrom, szTo);
}

int Close(FILE* file) { return std::fclose(file); }

int Exchange(const char* szFrom, const char* szTo) {
#ifdef RENAME_EXCHANGE
  return renameat2(AT_FDCWD, szFrom, AT_FDCWD, szTo, RENAME_EXCHANGE);
#else
  (void)szFrom;
  (void)szTo;
  errno = ENOSYS;
  return -1;
#endif
}

}  // namespace

OutputCalls outputCalls = {OpenUnnamed, Rename, Close, Exchange};

namespace {

void ReportOpenError(const OutputFile& out) {
  std::printf(MSG_CANNOT_OPEN_OUTPUT, out.szName);
}

// The process's file creation mask, asked once.
mode_t CreationMask() {
  static int bKnown = 0;
  static mode_t mask = 0;
  if (!bKnown) {
    mask = umask(0);
    umask(mask);
    bKnown = 1;
  }
  return mask;
}

// True when szEntry is a temporary name of ours (.kestrune-PID-N or
// .kestrune-XXXXXX) left by a process that no longer exists.
bool IsLeftover(const char* szEntry) {
  static const char kPrefix[] = ".kestrune-";
  if (std::strncmp(szEntry, kPrefix, sizeof kPrefix - 1) != 0) return false;
  const char* p = szEntry + sizeof kPrefix - 1;
  char* end = nullptr;
  const long pid = std::strtol(p, &end, 10);
  if (end == p || *end != '-' || pid <= 0 || pid == getpid()) return false;
  if (!end[1]) return false;
  for (p = end + 1; *p; ++p)
    if (!std::isalnum(static_cast<unsigned char>(*p))) return false;
  return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Removes the named temporary files of ended processes from szFolder, once
// a run for each folder (the last one scanned is remembered).
void ScanLeftovers(const char* szFolder) {
  static char szScanned[kPathSize];
  if (std::strcmp(szScanned, szFolder) == 0) return;
  std::snprintf(szScanned, sizeof szScanned, "%s", szFolder);
  DIR* folder = opendir(szFolder);
  if (!folder) return;
  while (const dirent* entry = readdir(folder)) {
    if (!IsLeftover(entry->d_name)) continue;
    char szLeftover[kPathSize];
    const int length = std::snprintf(szLeftover, sizeof szLeftover, "%s/%s",
                                     szFolder, entry->d_name);
    if (length > 0 && length < static_cast<int>(sizeof szLeftover))
      unlink(szLeftover);
  }
  closedir(folder);
}

// The name an unnamed temporary file of the output at szPath is given to be
// put in place, .NAME.kestrune in its folder, into szName (kPathSize bytes).
// False when it does not fit in a path or in a file name.
bool PlaceName(const char* szPath, char* szName) {
  char szFolder[kPathSize];
  const char* szBase = SplitFolder(szPath, szFolder, sizeof szFolder);
  if (!szBase || !*szBase || std::strlen(szBase) + 10 > NAME_MAX) return false;
  const int length =
      std::snprintf(szName, kPathSize, "%s/.%s.kestrune", szFolder, szBase);
  return length > 0 && length < kPathSize;
}

// Locks szFolder against other runs putting files in place there: returns
// the descriptor holding the lock (closing it unlocks), or -1 when the
// folder cannot be locked.
int LockFolder(const char* szFolder) {
  const int fd = open(szFolder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (flock(fd, LOCK_EX) == 0) return fd;
  close(fd);
  return -1;
}

// Opens a temporary file in the folder of out.szPath with the output's
// permissions: unnamed when the file system allows (out.fdTemp, owned by
// out), else named (out.szTemp), the folder then swept of the named files
// of ended runs. Returns its descriptor or -1.
int MakeTemp(OutputFile& out) {
  char szFolder[kPathSize];
  if (!SplitFolder(out.szPath, szFolder, sizeof szFolder)) return -1;
  int fd = outputCalls.openUnnamed(szFolder, out.mode);
  out.fdTemp = fd;
  // The creation mask may have taken bits the output has.
  const bool bMasked = (out.mode & CreationMask()) != 0;
  if (fd < 0) {
    ScanLeftovers(szFolder);
    const int length =
        std::snprintf(out.szTemp, sizeof out.szTemp, "%s/.kestrune-%ld-XXXXXX",
                      szFolder, static_cast<long>(getpid()));
    if (length > 0 && length < static_cast<int>(sizeof out.szTemp))
      fd = mkostemp(out.szTemp, O_CLOEXEC);
    if (fd < 0) out.szTemp[0] = '\0';
    if (fd >= 0) fchmod(fd, out.mode);
  } else if (bMasked) {
    fchmod(fd, out.mode);
  }
  return fd;
}

// Removes the named temporary file, if any, and forgets the unnamed one.
void DropTemp(OutputFile& out) {
  if (out.fdTemp >= 0) close(out.fdTemp);
  out.fdTemp = -1;
  if (out.szTemp[0]) unlink(out.szTemp);
  out.szTemp[0] = '\0';
}

// Links the unnamed temporary file under szName; a file already there is
// what a killed run left (bLocked: no running one can have it) and is
// removed. Without the lock, names of this process are tried instead.
bool LinkTemp(OutputFile& out, const char* szName, bool bLocked) {
  char szLink[32];
  std::snprintf(szLink, sizeof szLink, "/proc/self/fd/%d", out.fdTemp);
  if (bLocked) {
    std::snprintf(out.szTemp, sizeof out.szTemp, "%s", szName);
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (linkat(AT_FDCWD, szLink, AT_FDCWD, out.szTemp, AT_SYMLINK_FOLLOW) ==
          0)
        return true;
      if (errno != EEXIST || attempt > 0) break;
      unlink(out.szTemp);
    }
    out.szTemp[0] = '\0';
    return false;
  }
  char szFolder[kPathSize];
  if (!SplitFolder(out.szPath, szFolder, sizeof szFolder)) return false;
  ScanLeftovers(szFolder);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const int length =
        std::snprintf(out.szTemp, sizeof out.szTemp, "%s/.kestrune-%ld-%d",
                      szFolder, static_cast<long>(getpid()), attempt);
    if (length < 0 || length >= static_cast<int>(sizeof out.szTemp)) break;
    if (linkat(AT_FDCWD, szLink, AT_FDCWD, out.szTemp, AT_SYMLINK_FOLLOW) == 0)
      return true;
    if (errno != EEXIST) break;
  }
  out.szTemp[0] = '\0';
  return false;
}

// Puts the named temporary file out.szTemp in place of the output: exchanged
// with it and the file swapped out unlinked, or, where the file system has
// no exchange or the output is gone, renamed over it.
bool ReplaceByTemp(OutputFile& out) {
  if (outputCalls.exchange(out.szTemp, out.szPath) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP &&
      errno != ENOENT)
    return false;
  if (outputCalls.rename(out.szTemp, out.szPath) != 0) return false;
  out.szTemp[0] = '\0';
  return true;
}

// Puts the temporary file in place of the output; what stays under the
// temporary name (the file swapped out, or the temporary file after a
// failure) is removed by DropTemp.
int PutTempInPlace(OutputFile& out, bool bLocked) {
  if (out.fdTemp >= 0) {
    char szName[kPathSize];
    const bool bDerived = bLocked && PlaceName(out.szPath, szName);
    if (!LinkTemp(out, szName, bDerived)) return 0;
  }
  return ReplaceByTemp(out);
}

// Puts the temporary files of outs in place of their outputs, with every
// signal that can be blocked blocked, so that an interrupt or a terminate
// cannot fall between a link and its unlink, and with their folders locked.
// Returns a bit per output (1 << i) that could not be put in place; its
// temporary file is gone.
int PlaceTemps(OutputFile* const outs[], int count) {
  sigset_t all, saved;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &saved);
  // One lock a folder. A named temporary file needs none: its name is
  // this run's alone.
  int locks[kMaxOutputs];
  bool bLocked[kMaxOutputs];
  char szFolders[kMaxOutputs][kPathSize];
  for (int i = 0; i < count; ++i) {
    locks[i] = -1;
    bLocked[i] = false;
    if (!SplitFolder(outs[i]->szPath, szFolders[i], kPathSize)) {
      szFolders[i][0] = '\0';
      continue;
    }
    if (outs[i]->fdTemp < 0) continue;
    for (int k = 0; k < i; ++k)
      if (bLocked[k] && std::strcmp(szFolders[k], szFolders[i]) == 0)
        bLocked[i] = true;
    if (!bLocked[i]) {
      locks[i] = LockFolder(szFolders[i]);
      bLocked[i] = locks[i] >= 0;
    }
  }
  int failed = 0;
  for (int i = 0; i < count; ++i)
    if (!PutTempInPlace(*outs[i], bLocked[i])) failed |= 1 << i;
  for (int i = 0; i < count; ++i) DropTemp(*outs[i]);
  for (int i = 0; i < count; ++i)
    if (locks[i] >= 0) close(locks[i]);
  sigprocmask(SIG_SETMASK, &saved, nullptr);
  return failed;
}

}  // namespace

void RemoveLeftovers(const char* szPath) {
  char szFolder[kPathSize];
  char szName[kPathSize];
  if (!SplitFolder(szPath, szFolder, sizeof szFolder)) return;
  if (!PlaceName(szPath, szName)) {
    ScanLeftovers(szFolder);
    return;
  }
  struct stat st;
  if (lstat(szName, &st) != 0) return;
  // Only with the lock can the name not be a running run's.
  const int lock = LockFolder(szFolder);
  if (lock < 0) return;
  unlink(szName);
  close(lock);
}

namespace {

// Empties an existing output by linking a new empty file in its place.
int ReplaceWithEmpty(OutputFile& out) {
  const int fd = MakeTemp(out);
  if (fd < 0) return 0;
  if (out.fdTemp < 0) close(fd);
  OutputFile* const outs[] = {&out};
  return PlaceTemps(outs, 1) == 0;
}

// The output written in place: opened (and so emptied) now, written later.
int OpenInPlace(OutputFile& out, const char* szPath) {
  *out.stream = std::fopen(szPath, "wb");
  if (!*out.stream) {
    ReportOpenError(out);
    return 0;
  }
  out.bDirect = 1;
  return 1;
}

}  // namespace

namespace {

// The links a name is followed through, as the system follows them.
constexpr int kMaxLinks = 40;

// The file that creating szPath would create: szPath itself, or the target
// of the dangling link it names, followed link by link, into szTarget
// (kPathSize bytes). False when there is none: a loop of links, a path that
// does not fit, or something in the way that is not a link.
bool NewFileTarget(const char* szPath, char* szTarget) {
  std::snprintf(szTarget, kPathSize, "%s", szPath);
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat st;
    if (lstat(szTarget, &st) != 0) return errno == ENOENT;
    if (!S_ISLNK(st.st_mode)) return false;
    char szLink[kPathSize];
    const ssize_t length = readlink(szTarget, szLink, sizeof szLink - 1);
    if (length <= 0) return false;
    szLink[length] = '\0';
    if (szLink[0] == '/') {
      std::memcpy(szTarget, szLink, static_cast<std::size_t>(length) + 1);
      continue;
    }
    // A relative target lies in the folder of the link.
    char szFolder[kPathSize];
    if (!SplitFolder(szTarget, szFolder, sizeof szFolder)) return false;
    const int joined =
        std::snprintf(szTarget, kPathSize, "%s/%s", szFolder, szLink);
    if (joined < 0 || joined >= kPathSize) return false;
  }
  return false;
}

void Examine(OutputFile& out, const char* szPath) {
  struct stat st;
  out.bExamined = 1;
  out.foundMode = 0;
  out.foundErrno = 0;
  out.foundSize = 0;
  out.foundDevice = 0;
  out.foundInode = 0;
  out.bLink = 0;
  bool bFound = lstat(szPath, &st) == 0;
  if (bFound && S_ISLNK(st.st_mode)) {
    out.bLink = 1;
    bFound = stat(szPath, &st) == 0;
  }
  if (!bFound) {
    out.foundErrno = errno;
    return;
  }
  out.foundMode = st.st_mode;
  out.foundSize = st.st_size;
  out.foundDevice = st.st_dev;
  out.foundInode = st.st_ino;
}

// Whether szPath can be created or emptied, from what ExamineOutput found
// there (asked now when it has not been).
bool CanCreate(OutputFile& out, const char* szPath) {
  if (!out.bExamined) Examine(out, szPath);
  out.bExamined = 0;
  if (out.foundMode)
    return !S_ISDIR(out.foundMode) && access(szPath, W_OK) == 0;
  if (out.foundErrno != ENOENT) return false;
  char szTarget[kPathSize];
  char szFolder[kPathSize];
  if (!NewFileTarget(szPath, szTarget)) return false;
  const char* szBase = SplitFolder(szTarget, szFolder, sizeof szFolder);
  if (!szBase || !*szBase) return false;
  struct stat st;
  return access(szFolder, W_OK | X_OK) == 0 && stat(szFolder, &st) == 0 &&
         S_ISDIR(st.st_mode);
}

// Creates the new output szPath, empty, with the name as given (through a
// dangling link, the link's target). Returns 1 when made, 2 when a file
// appeared there meanwhile (to be emptied like any other), 0 on failure.
int CreateNew(OutputFile& out, const char* szPath) {
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (out.bLink ? 0 : O_EXCL);
  const int fd = open(szPath, flags, 0666);
  if (fd < 0) return !out.bLink && errno == EEXIST ? 2 : 0;
  struct stat st;
  const bool bStat = fstat(fd, &st) == 0;
  close(fd);
  if (!bStat) return 0;
  out.foundMode = st.st_mode;
  out.foundSize = st.st_size;
  // Through a link the file may have been there after all.
  return out.bLink && st.st_size > 0 ? 2 : 1;
}

}  // namespace

void ExamineOutput(OutputFile& out, const char* szPath) {
  Examine(out, szPath);
}

int CheckOutput(OutputFile& out, const char* szPath) {
  if (CanCreate(out, szPath)) return 1;
  ReportOpenError(out);
  return 0;
}

void InitOutput(OutputFile& out, const char* szRole, FILE** stream) {
  out.szRole = szRole;
  out.szName = nullptr;
  out.stream = stream;
  out.szPath[0] = '\0';
  out.mode = 0644;
  out.bDirect = 0;
  out.fdTemp = -1;
  out.szTemp[0] = '\0';
  out.bExamined = 0;
  out.foundMode = 0;
  out.foundErrno = 0;
  out.foundSize = 0;
  out.foundDevice = 0;
  out.foundInode = 0;
  out.bLink = 0;
  *stream = nullptr;
}

int CreateOutput(OutputFile& out, const char* szPath) {
  if (!out.foundMode) {
    // Nothing there when checked. A file made there since by another run is
    // never emptied in place, as another reader may be reading it.
    const int made = CreateNew(out, szPath);
    if (made == 2) {
      Examine(out, szPath);
      if (!CanCreate(out, szPath)) {
        ReportOpenError(out);
        return 0;
      }
    }
    if (made == 0) {
      ReportOpenError(out);
      return 0;
    }
  }
  if (S_ISDIR(out.foundMode)) {
    ReportOpenError(out);
    return 0;
  }
  if (!S_ISREG(out.foundMode)) return OpenInPlace(out, szPath);
  out.mode = out.foundMode & 07777;
  // The file replaced is the one a link leads to; the link stays.
  if (out.bLink) {
    if (!realpath(szPath, out.szPath)) {
      ReportOpenError(out);
      return 0;
    }
  } else {
    std::snprintf(out.szPath, sizeof out.szPath, "%s", szPath);
  }
  // A file the user may not write stays refused, as an open for writing
  // would refuse it, although its folder would let it be replaced.
  if (access(out.szPath, W_OK) != 0) {
    ReportOpenError(out);
    return 0;
  }
  if (out.foundSize == 0) {
    RemoveLeftovers(out.szPath);
    return 1;
  }
  if (ReplaceWithEmpty(out)) return 1;
  // The folder takes no new file: the output is emptied and written in place.
  return OpenInPlace(out, out.szPath);
}

void ReportWriteError(const OutputFile& out) {
  std::printf(MSG_CANNOT_WRITE, out.szRole, out.szName);
}

int PrepareOutput(OutputFile& out, const char* szPath) {
  if (!CanCreate(out, szPath)) {
    ReportOpenError(out);
    return 0;
  }
  if (out.foundMode) {
    if (!S_ISREG(out.foundMode)) {
      // A device or a FIFO: opened when the results are written.
      out.bDirect = 1;
      std::snprintf(out.szPath, sizeof out.szPath, "%s", szPath);
      return 1;
    }
    out.mode = out.foundMode & 07777;
    if (!out.bLink) {
      std::snprintf(out.szPath, sizeof out.szPath, "%s", szPath);
      return 1;
    }
    if (realpath(szPath, out.szPath)) return 1;
  } else if (NewFileTarget(szPath, out.szPath)) {
    // A new file, with the permissions a file created now would get.
    out.mode = 0666 & ~CreationMask();
    return 1;
  }
  ReportOpenError(out);
  return 0;
}

int BeginResults(OutputFile& out) {
  if (out.bDirect) {
    // An output written in place that is not open yet is opened now.
    if (!*out.stream) *out.stream = std::fopen(out.szPath, "wb");
    if (*out.stream) return 1;
    ReportOpenError(out);
    return 0;
  }
  const int fd = MakeTemp(out);
  if (fd >= 0) {
    // The stream gets a descriptor of its own, so that the unnamed file
    // outlives the stream's close until it is linked in.
    const int fdStream = out.fdTemp >= 0 ? dup(fd) : fd;
    if (fdStream >= 0) *out.stream = fdopen(fdStream, "wb");
    // No buffer of the stream's own: the text collected in memory goes out
    // in one write(2) a block.
    if (*out.stream) std::setvbuf(*out.stream, nullptr, _IONBF, 0);
    if (!*out.stream && fdStream >= 0) close(fdStream);
  }
  if (!*out.stream) {
    ReportWriteError(out);
    DropTemp(out);
    return 0;
  }
  return 1;
}

int EndResults(OutputFile& out) {
  FILE* file = *out.stream;
  *out.stream = nullptr;
  FlushText(file);
  int bDone = !std::ferror(file);
  if (std::fflush(file) != 0) bDone = 0;
  if (outputCalls.fclose(file) != 0) bDone = 0;
  if (!bDone) {
    ReportWriteError(out);
    DropTemp(out);
  }
  return bDone;
}

int PublishResults(OutputFile* const outs[], int count) {
  OutputFile* replaced[kMaxOutputs] = {};
  int n = 0;
  for (int i = 0; i < count && n < kMaxOutputs; ++i)
    if (!outs[i]->bDirect) replaced[n++] = outs[i];
  const int failed = PlaceTemps(replaced, n);
  for (int i = 0; i < n; ++i)
    if (failed & (1 << i)) ReportWriteError(*replaced[i]);
  return failed == 0;
}

int CloseOutput(OutputFile& out) {
  int bDone = 1;
  if (*out.stream) {
    bDone = outputCalls.fclose(*out.stream) == 0;
    *out.stream = nullptr;
    if (!bDone) ReportWriteError(out);
  }
  DropTemp(out);
  return bDone;
}
