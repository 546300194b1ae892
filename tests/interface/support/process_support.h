// Running another program from a test (a PDF tool, say) without a shell, so
// that no path or argument is ever read as shell text.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace testsupport {

// Runs a program with its arguments and waits for it; its standard output
// goes to the file `output` when that is given.  True when it exits with 0.
inline bool RunProgram(const std::vector<std::string>& args, const std::string& output = "")
{
    pid_t pid = fork();
    if (pid == 0) {
        if (!output.empty()) {
            FILE* out = std::fopen(output.c_str(), "wb");
            if (!out) _exit(126);
            dup2(fileno(out), 1);
        }
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace testsupport
