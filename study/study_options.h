// The study program's own options, which stand only as the first argument:
// --help prints the usage and --version the program's version.
#pragma once

// Handles an option named by szArgument. Returns 1 with *piStatus set to
// the exit status when szArgument is an option and has been answered, 0
// when it is not.
int AnswerStudyOption(const char* szArgument, int* piStatus);
