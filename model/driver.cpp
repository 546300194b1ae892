// The run driver's file handling: the three names from the command line or
// the prompts, opening the three streams, closing them at the end.

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "data.h"
#include "names.h"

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

FILE* OpenForRead(const char* szName) {
  FILE* file = OpenMatchingFile(szName, "rb");
  if (!file) {
    std::printf("\n\nCannot open %s for read as input file.\n", szName);
    std::exit(1);
  }
  return file;
}

// Creates the file, or empties it when it exists. Binary mode: the writers
// put CR LF at every line end themselves.
FILE* OpenForWrite(const char* szName) {
  FILE* file = OpenMatchingFile(szName, "wb");
  if (!file) {
    std::printf("\n\nCannot open %s for write as output file.\n", szName);
    std::exit(1);
  }
  return file;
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

  fileInput = OpenForRead(szInputFile);
  fileData = OpenForWrite(szDataFile);
  fileText = OpenForWrite(szTextFile);
}

void CloseFiles() {
  FILE** streams[] = {&fileInput, &fileData, &fileText};
  for (FILE** stream : streams) {
    if (*stream) std::fclose(*stream);
    *stream = nullptr;
  }
}
