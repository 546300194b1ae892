// A console program that ends with the exit status it is given first, saying
// so; given a first argument that is no number (the files of a run, as Run
// gives the model), it stands for a model whose checks refused the run and
// ends with status 2.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    char* end = nullptr;
    long status = argc > 1 ? std::strtol(argv[1], &end, 10) : 0;
    if (argc > 1 && (end == argv[1] || *end)) {
        std::printf("The run was refused.\n");
        return 2;
    }
    std::printf("Ending with status %ld.\n", status);
    return int(status);
}
