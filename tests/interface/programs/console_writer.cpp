// A slow console program for the console window's tests: it says it is
// waiting, waits until the file named first exists, then writes many lines to
// its standard output and standard error and at last the file named second.
// A program whose output nobody reads any more dies on those lines unless it
// was started so as to survive that.
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 3) return 2;
    std::printf("waiting\n");
    std::fflush(stdout);
    // A minute at most, so that a failed test leaves nothing behind.
    for (int i = 0; i < 6000 && access(argv[1], F_OK) != 0; ++i) usleep(10000);
    for (int i = 0; i < 1000; ++i) {
        std::printf("output line %d\n", i);
        std::fflush(stdout);
        std::fprintf(stderr, "error line %d\n", i);
    }
    FILE* done = std::fopen(argv[2], "w");
    if (!done) return 1;
    std::fputs("done\n", done);
    return std::fclose(done) == 0 ? 0 : 1;
}
