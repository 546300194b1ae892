// The study program's data set and its run: the inputs every study reads
// (a parameter file, the wells, for fit and sensitivity the ranges), the
// outputs it writes, and the subcommands that compute on them with the
// model's own arithmetic.
#pragma once

#include <cstddef>
#include <cstdio>

#include "output_files.h"
#include "param_file.h"
#include "plume.h"

// Exit statuses of a study.
enum {
  kStudyDone = 0,    // every output written
  kStudyFault = 1,   // a file or format fault: nothing touched
  kStudyRefused = 2  // the study was refused: nothing touched
};

// The parameter file as the model reads it, and its values as the model's
// arithmetic takes them.
extern ParamFile StudyParams;
extern PlumeParams BaseParams;

// The names of the inputs as given, for messages.
extern const char* szStudyInput;
extern const char* szStudyWells;
extern const char* szStudyRanges;

// Most outputs a study writes: the fit's parameter file, report and table.
constexpr int kMaxStudyOutputs = 3;

// An output of the study: set up by OpenStudyFiles, written by the study.
struct StudyOutput {
  OutputFile file;  // its szName null when the output is not named
  FILE* stream;
  bool bBegun;  // its results are on their way
};
extern StudyOutput StudyOutputs[kMaxStudyOutputs];
extern int StudyOutputCount;

// What a study names: its inputs (the ranges file may be null) and its
// outputs, each with its role.
struct StudyFiles {
  const char* szInput;
  const char* szWells;
  const char* szRanges;
  const char* szOutputs[kMaxStudyOutputs];  // null where not named
  const char* szRoles[kMaxStudyOutputs];
  int outputCount;
};

// Matches the names, refuses outputs that are an input or each other or
// cannot be written, and reads the inputs and checks them against the
// model: the parameter file, the wells, the ranges with each low and high.
// Returns kStudyDone, or the status after the message of the first fault.
// Nothing is created or emptied. bStages: print the stage lines.
int OpenStudyFiles(const StudyFiles& files, bool bStages);

// Begins output i's results (a named one): its stream, or null after the
// message.
FILE* BeginOutput(int i);

// Ends every output begun and puts them in place together; returns
// kStudyDone, or kStudyFault after the message of a write that failed.
int FinishOutputs();

// Drops whatever is left of the outputs (temporary files, open streams).
void CloseStudyFiles();

// A text built in memory through model/format.h's PutText, its line ends
// CR LF: the report, printed and written alike.
struct MemoryText {
  FILE* file;  // where PutText adds to it; null once closed
  char* data;  // the text, once closed
  std::size_t size;
};
int OpenMemoryText(MemoryText& text);  // 0 when there is no memory
void CloseMemoryText(MemoryText& text);
void FreeMemoryText(MemoryText& text);
// Prints a closed text on standard output with its line ends as "\n".
void PrintMemoryText(const MemoryText& text);

// Prints the usage line szUsage with a pointer to --help; returns
// kStudyFault.
int UsageFault(const char* szUsage);

// The subcommands, each on the rest of the command line (argv[0] the
// subcommand); each returns its exit status.
int StudyFit(int argc, char** argv);          // fit_report.cpp
int StudySensitivity(int argc, char** argv);  // sensitivity.cpp
int StudyCheck(int argc, char** argv);        // check.cpp
int StudyUncertainty(int argc, char** argv);  // uncertainty.cpp
int StudyTarget(int argc, char** argv);       // target.cpp

// The whole study the command line asks for (study.cpp); the program's
// entry ends the process with its status.
int StudyRun(int argc, char** argv);
