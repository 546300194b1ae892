// Outputs that would overwrite an input of the run or each other, found
// before any output is created or emptied. Files are compared by device and
// inode, so that another name for the same file (other case, ./, a link)
// is caught.
#pragma once

#include <sys/stat.h>

#include "output_files.h"

// A file the run reads.
struct RunInput {
  const char* szName;  // as given, for messages
  const char* szRole;  // "input file", "wells file"
  struct stat st;      // the file, when bKnown
  int bKnown;          // 1 when the file exists and st is its status
};

// Sets in up for the file at szPath (the matched name); a file that does
// not exist is no clash.
void InitInput(RunInput& in, const char* szName, const char* szRole,
               const char* szPath);

// An output of the run at the path it would be written to.
struct RunOutput {
  const OutputFile* out;
  const char* szPath;  // the matched name
};

// Refuses outputs (at most kMaxOutputs) that are an input or each other: prints
// "Cannot use ... as the ...: it is the ... ..." for the first and returns 0;
// else 1.
int RefuseClashes(const RunInput* inputs, int inputCount,
                  const RunOutput* outputs, int outputCount);
