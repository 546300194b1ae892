// The output files of a run. All are created or emptied before the
// parameters are read; the results of an accepted run are written to a
// temporary file in the output's folder and put in place of the output once
// complete, so that a reader sees either an empty file or a complete one.
// An output that is not a regular file (a device, a FIFO), or whose folder
// takes no new file, is written in place.
#pragma once

#include <cstdio>

#include "names.h"

struct OutputFile {
  const char* szRole;      // "output data file", "output text file"
  const char* szName;      // the name as given, for messages
  FILE** stream;           // where the writers find the stream
  char szPath[kPathSize];  // the file replaced, symbolic links resolved
  unsigned mode;           // permission bits the replacement gets
  int bDirect;             // 1: written in place through *stream
  int fdTemp;              // an unnamed temporary file, -1 when none
  char szTemp[kPathSize];  // a named temporary file, "" when none
  int bExamined;           // 1: the fields below hold what ExamineOutput found
  unsigned foundMode;   // st_mode of the file there (through a link), 0: none
  int foundErrno;       // why there is none: ENOENT or another error
  long long foundSize;  // its size,
  unsigned long long foundDevice, foundInode;  // device and inode
  int bLink;                                   // 1: the name is a symbolic link
};

extern OutputFile outData;  // fileData, the result data file
extern OutputFile outText;  // fileText, the text report
extern OutputFile
    outReceptors;  // fileReceptors, the receptors file of the wells

// Removes the temporary file that a run killed on the way left for the
// output at szPath (its file, links resolved), checking its one name; where
// none can be derived from szPath, the named ones of ended runs in its
// folder.
void RemoveLeftovers(const char* szPath);

// Sets out up for a new run: its role and its stream, no name yet, nothing
// open.
void InitOutput(OutputFile& out, const char* szRole, FILE** stream);

// Looks once at what the output's name szPath (the matched name) holds,
// for the checks that follow (RefuseClashes, CheckOutput, CreateOutput).
void ExamineOutput(OutputFile& out, const char* szPath);

// Whether the output at szPath (the matched name) can be created or
// emptied, found without touching it: an existing file that is no folder and
// that the user may write, or a new name (through a dangling link, its
// target) in a folder that takes a new file. What it finds is kept in out
// for CreateOutput. Reports "Cannot open ... for write as output file." and
// returns 0 when it cannot.
int CheckOutput(OutputFile& out, const char* szPath);

// Creates the output at szPath (the matched name, checked by CheckOutput),
// or empties it when it exists. Reports "Cannot open ... for write as output
// file." and returns 0 on failure.
int CreateOutput(OutputFile& out, const char* szPath);

// Sets out up to replace the output at szPath (the matched name) once its
// results are complete, touching nothing: for outputs that must stay as
// they are until then. Reports "Cannot open ... for write as output file."
// and returns 0 when the output cannot be written.
int PrepareOutput(OutputFile& out, const char* szPath);

// Opens the stream the results are written to: a temporary file, or the
// output itself when it is written in place.
int BeginResults(OutputFile& out);

// Flushes and closes the stream, every error checked.
int EndResults(OutputFile& out);

// The most outputs a run has: the data file, the report, the receptors file.
constexpr int kMaxOutputs = 3;

// Puts the complete temporary files of the outputs (at most kMaxOutputs) in
// place of them, all at once.
int PublishResults(OutputFile* const outs[], int count);

// Closes what is still open of the output and removes its temporary file,
// if any. Returns 0 when closing an output written in place failed.
int CloseOutput(OutputFile& out);

// "Cannot write the output data file NAME." for out.
void ReportWriteError(const OutputFile& out);

// The system calls that make, put in place and close the outputs' files.
// Each is the system's own; in-process tests put others in their place to
// reach what a local file system never does: a folder that takes no unnamed
// temporary file (network and removable file systems), a rename or a close
// that fails.
struct OutputCalls {
  // Opens an unnamed file for writing in szFolder (O_TMPFILE) with the
  // permissions mode (less the creation mask), or -1.
  int (*openUnnamed)(const char* szFolder, unsigned mode);
  int (*rename)(const char* szFrom, const char* szTo);
  int (*fclose)(FILE* file);
  // Exchanges the two names' files (renameat2 RENAME_EXCHANGE); -1 with
  // EINVAL where the file system cannot.
  int (*exchange)(const char* szFrom, const char* szTo);
};
extern OutputCalls outputCalls;
