// The run driver's file handling: the three names from the command line or
// the prompts and the optional wells and receptors files after them, opening
// the input, refusing outputs that are an input or each other or that cannot
// be created, reading the wells, creating the outputs, closing everything at
// the end.

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstring>

#include "data.h"
#include "messages.h"
#include "names.h"
#include "output_clashes.h"
#include "output_files.h"
#include "wells.h"

namespace {

// Reads one word from standard input into szBuffer (kNameSize bytes): leading
// white space is skipped and the word ends at the next white space or at the
// end of input. A word longer than the buffer holds is refused: returns 0,
// before any file has been opened.
int ReadName(char* szBuffer) {
  std::fflush(stdout);
  int c = std::getchar();
  while (c != EOF && std::isspace(c)) c = std::getchar();
  int length = 0;
  while (c != EOF && !std::isspace(c)) {
    if (length == kNameSize - 1) {
      std::printf(MSG_NAME_TOO_LONG, kNameSize - 1);
      return 0;
    }
    szBuffer[length++] = static_cast<char>(c);
    c = std::getchar();
  }
  szBuffer[length] = '\0';
  return 1;
}

// The names as the opens use them: matched ignoring case.
char szInputPath[kPathSize];
char szDataPath[kPathSize];
char szTextPath[kPathSize];
char szWellsPath[kPathSize];
char szReceptorsPath[kPathSize];

// Fixes the path to open for szName; reports szFailure and returns 0 when
// the path does not fit.
int Match(const char* szName, char* szPath, const char* szFailure) {
  if (MatchFileName(szName, szPath, kPathSize)) return 1;
  std::printf(szFailure, szName);
  return 0;
}

// The parameter file's status, taken once it is open.
struct stat inputStatus;

int OpenForRead() {
  fileInput = std::fopen(szInputPath, "rb");
  // A folder opens for reading but is no parameter file.
  if (fileInput && (fstat(fileno(fileInput), &inputStatus) != 0 ||
                    S_ISDIR(inputStatus.st_mode))) {
    std::fclose(fileInput);
    fileInput = nullptr;
  }
  if (!fileInput) {
    std::printf(MSG_CANNOT_READ_INPUT, szInputFile);
    return 0;
  }
  return 1;
}

// Refuses, before any output is created or emptied, a run whose outputs
// would overwrite an input or each other: returns 0 after the message.
int RefuseRunClashes() {
  RunInput inputs[2];
  int inputCount = 1;
  inputs[0].szName = szInputFile;
  inputs[0].szRole = MSG_ROLE_INPUT;
  inputs[0].st = inputStatus;
  inputs[0].bKnown = 1;
  if (szWellsFile)
    InitInput(inputs[inputCount++], szWellsFile, MSG_ROLE_WELLS, szWellsPath);
  const RunOutput outputs[] = {{&outData, szDataPath},
                               {&outText, szTextPath},
                               {&outReceptors, szReceptorsPath}};
  return RefuseClashes(inputs, inputCount, outputs, szReceptorsFile ? 3 : 2);
}

// The name of file `index` (1 to 3) into *pszName: the command-line argument
// when there is one, else the word typed at its prompt into the buffer
// szTemp. Returns 0 when the word typed is too long.
int FileName(int iCount, char** arguments, int index, const char* szPrompt,
             char* szTemp, const char** pszName) {
  *pszName = szTemp;
  if (iCount > index) {
    *pszName = arguments[index];
    return 1;
  }
  std::printf("%s", szPrompt);
  return ReadName(szTemp);
}

// The names, the input opened, the clashes refused and every output found
// possible; returns 0 after the message of the first that fails.
int CheckFiles(int iCount, char** arguments) {
  if (!FileName(iCount, arguments, 1, MSG_PROMPT_INPUT, szInputTemp,
                &szInputFile) ||
      !FileName(iCount, arguments, 2, MSG_PROMPT_DATA, szDataTemp,
                &szDataFile) ||
      !FileName(iCount, arguments, 3, MSG_PROMPT_TEXT, szTextTemp, &szTextFile))
    return 0;
  outData.szName = szDataFile;
  outText.szName = szTextFile;
  outReceptors.szName = szReceptorsFile;

  if (!Match(szInputFile, szInputPath, MSG_CANNOT_READ_INPUT) || !OpenForRead())
    return 0;
  if (szWellsFile && !Match(szWellsFile, szWellsPath, MSG_CANNOT_READ_WELLS))
    return 0;
  if (!Match(szDataFile, szDataPath, MSG_CANNOT_OPEN_OUTPUT) ||
      !Match(szTextFile, szTextPath, MSG_CANNOT_OPEN_OUTPUT) ||
      (szReceptorsFile &&
       !Match(szReceptorsFile, szReceptorsPath, MSG_CANNOT_OPEN_OUTPUT)))
    return 0;
  ExamineOutput(outData, szDataPath);
  ExamineOutput(outText, szTextPath);
  if (szReceptorsFile) ExamineOutput(outReceptors, szReceptorsPath);
  if (!RefuseRunClashes()) return 0;
  // Every output must be possible before any is created or emptied, so that
  // one that cannot be leaves the others as they were.
  return CheckOutput(outData, szDataPath) && CheckOutput(outText, szTextPath) &&
         (!szReceptorsFile || CheckOutput(outReceptors, szReceptorsPath));
}

}  // namespace

int OpenFiles(int iCount, char** arguments) {
  std::printf(MSG_BANNER);

  // The wells and receptors files are named on the command line only.
  szWellsFile = iCount > 4 ? arguments[4] : nullptr;
  szReceptorsFile = iCount > 5 ? arguments[5] : nullptr;
  WellCount = 0;
  fileInput = nullptr;
  InitOutput(outData, MSG_ROLE_DATA, &fileData);
  InitOutput(outText, MSG_ROLE_TEXT, &fileText);
  InitOutput(outReceptors, MSG_ROLE_RECEPTORS, &fileReceptors);
  if (!CheckFiles(iCount, arguments)) return 0;

  // The wells file is read and checked whole before any output is touched.
  if (szWellsFile) {
    std::printf(MSG_READING_WELLS, szWellsFile);
    if (!ReadWellsFile(szWellsFile, szWellsPath)) return 0;
  }
  return CreateOutput(outData, szDataPath) &&
         CreateOutput(outText, szTextPath) &&
         (!szReceptorsFile || CreateOutput(outReceptors, szReceptorsPath));
}

int CloseFiles() {
  if (fileInput) std::fclose(fileInput);
  fileInput = nullptr;
  const int bData = CloseOutput(outData);
  const int bText = CloseOutput(outText);
  const int bReceptors = CloseOutput(outReceptors);
  return bData && bText && bReceptors;
}
