/* The process floor: the least a program can do for a model run with the
   model's guarantees. It starts, reads the parameter file, empties both
   outputs by linking a new empty file in their place, and publishes two
   unnamed temporary files of the given sizes by linking them beside the
   outputs and exchanging them with the outputs (renameat2 RENAME_EXCHANGE),
   unlinking the empty files swapped out, with nothing else in between.
   Built static, so that no loader time is paid.
   Usage: process_floor IN.PAR OUT.DAT OUT.TXT DAT_BYTES TXT_BYTES */

#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static char buffer[65536];

/* An unnamed file in the current folder holding bytes bytes, or -1. */
static int MakeUnnamed(long bytes) {
  int fd = open(".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
  if (fd < 0) return -1;
  while (bytes > 0) {
    long chunk = bytes < (long)sizeof buffer ? bytes : (long)sizeof buffer;
    if (write(fd, buffer, (size_t)chunk) != chunk) break;
    bytes -= chunk;
  }
  if (bytes != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

/* Links the unnamed file fd beside name, exchanges it with name and unlinks
   what was swapped out. */
static int Publish(int fd, const char *name) {
  char link[32], temp[4096];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  snprintf(temp, sizeof temp, ".%s.floor", name);
  int done = linkat(AT_FDCWD, link, AT_FDCWD, temp, AT_SYMLINK_FOLLOW) == 0 &&
             renameat2(AT_FDCWD, temp, AT_FDCWD, name, RENAME_EXCHANGE) == 0;
  done = unlink(temp) == 0 && done;
  return close(fd) == 0 && done;
}

int main(int argc, char **argv) {
  if (argc != 6) return 2;
  int fd = open(argv[1], O_RDONLY);
  if (fd < 0) return 1;
  /* Both outputs emptied before the parameters are read. */
  for (int i = 2; i <= 3; ++i) {
    int empty = MakeUnnamed(0);
    if (empty < 0 || !Publish(empty, argv[i])) return 1;
  }
  while (read(fd, buffer, sizeof buffer) > 0) {
  }
  close(fd);
  memset(buffer, '0', sizeof buffer);
  int dat = MakeUnnamed(atol(argv[4]));
  int txt = MakeUnnamed(atol(argv[5]));
  if (dat < 0 || txt < 0) return 1;
  if (!Publish(dat, argv[2]) || !Publish(txt, argv[3])) return 1;
  return 0;
}
