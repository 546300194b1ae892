// Creating, emptying and replacing the output files.
//
// A file linked into the output's name is never written again: emptying an
// output links a new empty file in its place, and results are written to a
// temporary file that is renamed over the output once complete. On Linux the
// temporary file has no name while it is written (O_TMPFILE), so that a run
// killed on the way leaves nothing behind; it is given a name only for the
// rename. The few system calls between that link and the rename run with
// signals blocked; a kill -9 that lands between them leaves the link, which
// the next run that writes into the folder removes, as it removes a named
// temporary file left by a run killed on a file system without unnamed
// files. Our names are .kestrune-PID-N: a run removes those whose process
// no longer exists.

#include "output_files.h"

#include <dirent.h>

#include <fcntl.h>
#include <signal.h>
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

int OpenUnnamed(const char* szFolder) {
#ifdef O_TMPFILE
  return open(szFolder, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
#else
  (void)szFolder;
  errno = EOPNOTSUPP;
  return -1;
#endif
}

int Rename(const char* szFrom, const char* szTo) {
  return rename(szFrom, szTo);
}

int Close(FILE* file) { return std::fclose(file); }

}  // namespace

OutputCalls outputCalls = {OpenUnnamed, Rename, Close};

namespace {

void ReportOpenError(const OutputFile& out) {
  std::printf(MSG_CANNOT_OPEN_OUTPUT, out.szName);
}

// Opens a temporary file in the folder of out.szPath with the output's
// permissions: unnamed when the file system allows (out.fdTemp, owned by
// out), else named (out.szTemp). Returns its descriptor or -1.
int MakeTemp(OutputFile& out) {
  char szFolder[kPathSize];
  if (!SplitFolder(out.szPath, szFolder, sizeof szFolder)) return -1;
  int fd = outputCalls.openUnnamed(szFolder);
  out.fdTemp = fd;
  if (fd < 0) {
    const int length =
        std::snprintf(out.szTemp, sizeof out.szTemp, "%s/.kestrune-%ld-XXXXXX",
                      szFolder, static_cast<long>(getpid()));
    if (length > 0 && length < static_cast<int>(sizeof out.szTemp))
      fd = mkostemp(out.szTemp, O_CLOEXEC);
    if (fd < 0) out.szTemp[0] = '\0';
  }
  if (fd >= 0) fchmod(fd, out.mode);
  return fd;
}

// Removes the named temporary file, if any, and forgets the unnamed one.
void DropTemp(OutputFile& out) {
  if (out.fdTemp >= 0) close(out.fdTemp);
  out.fdTemp = -1;
  if (out.szTemp[0]) unlink(out.szTemp);
  out.szTemp[0] = '\0';
}

// Puts the temporary file in place of the output. An unnamed one is first
// linked under a fresh name in the same folder, since only a name can be
// renamed over another; the two calls follow each other directly.
int PutTempInPlace(OutputFile& out) {
  if (out.fdTemp >= 0) {
    char szFolder[kPathSize];
    char szLink[32];
    if (!SplitFolder(out.szPath, szFolder, sizeof szFolder)) return 0;
    std::snprintf(szLink, sizeof szLink, "/proc/self/fd/%d", out.fdTemp);
    for (int attempt = 0; attempt < 100 && !out.szTemp[0]; ++attempt) {
      const int length =
          std::snprintf(out.szTemp, sizeof out.szTemp, "%s/.kestrune-%ld-%d",
                        szFolder, static_cast<long>(getpid()), attempt);
      if (length < 0 || length >= static_cast<int>(sizeof out.szTemp)) {
        out.szTemp[0] = '\0';
        return 0;
      }
      if (linkat(AT_FDCWD, szLink, AT_FDCWD, out.szTemp, AT_SYMLINK_FOLLOW) ==
          0)
        break;
      out.szTemp[0] = '\0';
      if (errno != EEXIST) return 0;
    }
    if (!out.szTemp[0]) return 0;
  }
  if (outputCalls.rename(out.szTemp, out.szPath) != 0) return 0;
  out.szTemp[0] = '\0';
  DropTemp(out);
  return 1;
}

// Puts the temporary files of outs in place of their outputs, with every
// signal that can be blocked blocked, so that an interrupt or a terminate
// cannot fall between a link and its rename. Returns a bit per output
// (1 << i) that could not be put in place; its temporary file is gone.
int PlaceTemps(OutputFile* const outs[], int count) {
  sigset_t all, saved;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &saved);
  int failed = 0;
  for (int i = 0; i < count; ++i)
    if (!PutTempInPlace(*outs[i])) failed |= 1 << i;
  for (int i = 0; i < count; ++i) DropTemp(*outs[i]);
  sigprocmask(SIG_SETMASK, &saved, nullptr);
  return failed;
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

}  // namespace

void RemoveLeftovers(const char* szPath) {
  char szFolder[kPathSize];
  if (!SplitFolder(szPath, szFolder, sizeof szFolder)) return;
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

bool CanCreate(const char* szPath) {
  struct stat st;
  if (stat(szPath, &st) == 0)
    return !S_ISDIR(st.st_mode) && access(szPath, W_OK) == 0;
  if (errno != ENOENT) return false;
  char szTarget[kPathSize];
  char szFolder[kPathSize];
  if (!NewFileTarget(szPath, szTarget)) return false;
  const char* szBase = SplitFolder(szTarget, szFolder, sizeof szFolder);
  if (!szBase || !*szBase) return false;
  return stat(szFolder, &st) == 0 && S_ISDIR(st.st_mode) &&
         access(szFolder, W_OK | X_OK) == 0;
}

}  // namespace

int CheckOutput(const OutputFile& out, const char* szPath) {
  if (CanCreate(szPath)) return 1;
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
  *stream = nullptr;
}

int CreateOutput(OutputFile& out, const char* szPath) {
  struct stat st;
  if (stat(szPath, &st) != 0) {
    // A new file, with the name as given (through a dangling link, the
    // link's target).
    const int fd = open(szPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0 || fstat(fd, &st) != 0) {
      if (fd >= 0) close(fd);
      ReportOpenError(out);
      return 0;
    }
    close(fd);
  } else if (S_ISDIR(st.st_mode)) {
    ReportOpenError(out);
    return 0;
  } else if (!S_ISREG(st.st_mode)) {
    return OpenInPlace(out, szPath);
  }
  out.mode = st.st_mode & 07777;
  // A file the user may not write stays refused, as an open for writing
  // would refuse it, although its folder would let it be replaced.
  if (!realpath(szPath, out.szPath) || access(out.szPath, W_OK) != 0) {
    ReportOpenError(out);
    return 0;
  }
  if (st.st_size == 0) return 1;
  if (ReplaceWithEmpty(out)) return 1;
  // The folder takes no new file: the output is emptied and written in place.
  return OpenInPlace(out, out.szPath);
}

void ReportWriteError(const OutputFile& out) {
  std::printf(MSG_CANNOT_WRITE, out.szRole, out.szName);
}

int PrepareOutput(OutputFile& out, const char* szPath) {
  if (!CanCreate(szPath)) {
    ReportOpenError(out);
    return 0;
  }
  struct stat st;
  if (stat(szPath, &st) == 0) {
    if (!S_ISREG(st.st_mode)) {
      // A device or a FIFO: opened when the results are written.
      out.bDirect = 1;
      std::snprintf(out.szPath, sizeof out.szPath, "%s", szPath);
      return 1;
    }
    out.mode = st.st_mode & 07777;
    if (realpath(szPath, out.szPath)) return 1;
  } else if (NewFileTarget(szPath, out.szPath)) {
    // A new file, with the permissions a file created now would get.
    const mode_t mask = umask(0);
    umask(mask);
    out.mode = 0666 & ~mask;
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
    // Fewer, larger writes: a report with many wells runs to a megabyte.
    if (*out.stream) std::setvbuf(*out.stream, nullptr, _IOFBF, 1 << 16);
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
