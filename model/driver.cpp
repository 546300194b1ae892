// The run driver's file handling: the three names from the command line or
// the prompts, opening the input, refusing outputs that are the input or each
// other, creating the outputs, closing everything at the end.

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data.h"
#include "names.h"
#include "output_files.h"

namespace {

// Reads one word from standard input into szBuffer (kNameSize bytes): leading
// white space is skipped and the word ends at the next white space or at the
// end of input. A word longer than the buffer holds is refused and the
// process ends with status 1, before any file has been opened.
void ReadName(char* szBuffer) {
  std::fflush(stdout);
  int c = std::getchar();
  while (c != EOF && std::isspace(c)) c = std::getchar();
  int length = 0;
  while (c != EOF && !std::isspace(c)) {
    if (length == kNameSize - 1) {
      std::printf("\n\nCannot use a file name longer than %d characters.\n",
                  kNameSize - 1);
      std::exit(1);
    }
    szBuffer[length++] = static_cast<char>(c);
    c = std::getchar();
  }
  szBuffer[length] = '\0';
}

// The three names as the opens use them: matched ignoring case.
char szInputPath[kPathSize];
char szDataPath[kPathSize];
char szTextPath[kPathSize];

// Fixes the path to open for szName, or ends the run with szFailure.
void MatchOrExit(const char* szName, char* szPath, const char* szFailure) {
  if (!MatchFileName(szName, szPath, kPathSize)) {
    std::printf(szFailure, szName);
    std::exit(1);
  }
}

void OpenForRead() {
  struct stat st;
  if (stat(szInputPath, &st) == 0 && S_ISDIR(st.st_mode))
    fileInput = nullptr;
  else
    fileInput = std::fopen(szInputPath, "rb");
  if (!fileInput) {
    std::printf("\n\nCannot open %s for read as input file.\n", szInputFile);
    std::exit(1);
  }
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the two outputs would be one file. Two existing files are one when
// device and inode agree; two new ones when they would be created in the
// same folder under names equal ignoring case, since the second open finds
// the file the first one created. An existing and a new one never are: the
// new one matched nothing in its folder.
bool SameOutput() {
  struct stat stData, stText;
  const bool bData = stat(szDataPath, &stData) == 0;
  const bool bText = stat(szTextPath, &stText) == 0;
  if (bData || bText) return bData && bText && SameFile(stData, stText);

  char szDataFolder[kPathSize], szTextFolder[kPathSize];
  const char* szDataBase =
      SplitFolder(szDataPath, szDataFolder, sizeof szDataFolder);
  const char* szTextBase =
      SplitFolder(szTextPath, szTextFolder, sizeof szTextFolder);
  if (!szDataBase || !szTextBase) return false;
  if (std::strcmp(szDataPath, szTextPath) == 0) return true;
  struct stat stDataFolder, stTextFolder;
  return stat(szDataFolder, &stDataFolder) == 0 &&
         stat(szTextFolder, &stTextFolder) == 0 &&
         SameFile(stDataFolder, stTextFolder) &&
         SameNameIgnoringCase(szDataBase, szTextBase);
}

// An output that exists and is the input file.
bool IsInput(const char* szPath) {
  struct stat stInput, stOutput;
  return fstat(fileno(fileInput), &stInput) == 0 &&
         stat(szPath, &stOutput) == 0 && SameFile(stInput, stOutput);
}

void RefuseClash(const char* szName, const char* szRole,
                 const char* szOtherRole, const char* szOther) {
  std::printf("\n\nCannot use %s as the %s: it is the %s %s.\n", szName,
              szRole, szOtherRole, szOther);
  std::exit(1);
}

// Refuses, before any output is created or emptied, a run whose outputs
// would overwrite the input or each other.
void RefuseClashes() {
  if (IsInput(szDataPath))
    RefuseClash(szDataFile, outData.szRole, "input file", szInputFile);
  if (IsInput(szTextPath))
    RefuseClash(szTextFile, outText.szRole, "input file", szInputFile);
  if (SameOutput())
    RefuseClash(szTextFile, outText.szRole, outData.szRole, szDataFile);
}

}  // namespace

// The name of file `index` (1 to 3): the command-line argument when there is
// one, else the word typed at its prompt into the buffer szTemp.
static const char* FileName(int iCount, char** arguments, int index,
                            const char* szPrompt, char* szTemp) {
  if (iCount > index) return arguments[index];
  std::printf("%s", szPrompt);
  ReadName(szTemp);
  return szTemp;
}

void OpenFiles(int iCount, char** arguments) {
  std::printf("\n\n\tKestrune:  Steady State Gaussian Plume Model\n");

  szInputFile = FileName(iCount, arguments, 1,
                         "\n\tEnter input data file name ....: ", szInputTemp);
  szDataFile = FileName(iCount, arguments, 2,
                        "\tEnter output data file name ...: ", szDataTemp);
  szTextFile = FileName(iCount, arguments, 3,
                        "\tEnter output text file name ...: ", szTextTemp);

  InitOutput(outData, "output data file", szDataFile, &fileData);
  InitOutput(outText, "output text file", szTextFile, &fileText);
  const char szCannotRead[] = "\n\nCannot open %s for read as input file.\n";
  const char szCannotWrite[] = "\n\nCannot open %s for write as output file.\n";
  MatchOrExit(szInputFile, szInputPath, szCannotRead);
  OpenForRead();
  MatchOrExit(szDataFile, szDataPath, szCannotWrite);
  MatchOrExit(szTextFile, szTextPath, szCannotWrite);
  RefuseClashes();
  if (!CreateOutput(outData, szDataPath) || !CreateOutput(outText, szTextPath))
    std::exit(1);
}

int CloseFiles() {
  if (fileInput) std::fclose(fileInput);
  fileInput = nullptr;
  const int bData = CloseOutput(outData);
  const int bText = CloseOutput(outText);
  return bData && bText;
}
