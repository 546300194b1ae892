/* The process floor: the least a program can do for a model run. It starts,
   reads the parameter file, and creates two files of the given sizes, with
   nothing else in between. Built static, so that no loader time is paid.
   Usage: process_floor IN.PAR OUT.DAT OUT.TXT DAT_BYTES TXT_BYTES */

#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static char buffer[65536];

static int WriteFile(const char *name, long bytes) {
  int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return 0;
  while (bytes > 0) {
    long chunk = bytes < (long)sizeof buffer ? bytes : (long)sizeof buffer;
    if (write(fd, buffer, (size_t)chunk) != chunk) break;
    bytes -= chunk;
  }
  return close(fd) == 0 && bytes == 0;
}

int main(int argc, char **argv) {
  if (argc != 6) return 2;
  int fd = open(argv[1], O_RDONLY);
  if (fd < 0) return 1;
  while (read(fd, buffer, sizeof buffer) > 0) {
  }
  close(fd);
  memset(buffer, '0', sizeof buffer);
  if (!WriteFile(argv[2], atol(argv[4]))) return 1;
  if (!WriteFile(argv[3], atol(argv[5]))) return 1;
  return 0;
}
