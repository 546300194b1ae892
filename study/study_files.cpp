// The files of a study: the names as the model matches them, the inputs
// read and checked before anything is written, the outputs refused when
// they are an input or each other, and written to temporary files that
// replace them together once complete, as the model's outputs are.

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "checks.h"
#include "format.h"
#include "messages.h"
#include "names.h"
#include "output_clashes.h"
#include "ranges.h"
#include "study.h"
#include "study_messages.h"
#include "wells.h"

ParamFile StudyParams;
PlumeParams BaseParams;
const char* szStudyInput;
const char* szStudyWells;
const char* szStudyRanges;
StudyOutput StudyOutputs[kMaxStudyOutputs];
int StudyOutputCount;

namespace {

// The names as the opens use them: matched ignoring case.
char szInputPath[kPathSize];
char szWellsPath[kPathSize];
char szRangesPath[kPathSize];
char szOutputPaths[kMaxStudyOutputs][kPathSize];
// Fixes the path to open for szName; reports szFailure and returns 0 when
// the path does not fit.
int Match(const char* szName, char* szPath, const char* szFailure) {
  if (MatchFileName(szName, szPath, kPathSize)) return 1;
  std::printf(szFailure, szName);
  return 0;
}

FILE* OpenInput() {
  struct stat st;
  FILE* file = nullptr;
  if (stat(szInputPath, &st) != 0 || !S_ISDIR(st.st_mode))
    file = std::fopen(szInputPath, "rb");
  if (!file) std::printf(MSG_CANNOT_READ_INPUT, szStudyInput);
  return file;
}

// The names fixed, the outputs found possible and no clash; the parameter
// file open in *pInput. Returns 0 after the message of the first that
// fails.
int CheckNames(const StudyFiles& f, FILE** pInput) {
  if (!Match(f.szInput, szInputPath, MSG_CANNOT_READ_INPUT)) return 0;
  *pInput = OpenInput();
  if (!*pInput) return 0;
  if (!Match(f.szWells, szWellsPath, MSG_CANNOT_READ_WELLS)) return 0;
  if (f.szRanges && !Match(f.szRanges, szRangesPath, MSG_CANNOT_READ_RANGES))
    return 0;
  for (int i = 0; i < StudyOutputCount; ++i)
    if (f.szOutputs[i] &&
        !Match(f.szOutputs[i], szOutputPaths[i], MSG_CANNOT_OPEN_OUTPUT))
      return 0;

  RunInput inputs[3];
  inputs[0].szName = f.szInput;
  inputs[0].szRole = MSG_ROLE_INPUT;
  inputs[0].bKnown = fstat(fileno(*pInput), &inputs[0].st) == 0;
  InitInput(inputs[1], f.szWells, MSG_ROLE_WELLS, szWellsPath);
  if (f.szRanges)
    InitInput(inputs[2], f.szRanges, MSG_ROLE_RANGES, szRangesPath);
  RunOutput outputs[kMaxStudyOutputs];
  int outputCount = 0;
  for (int i = 0; i < StudyOutputCount; ++i)
    if (f.szOutputs[i])
      outputs[outputCount++] = {&StudyOutputs[i].file, szOutputPaths[i]};
  if (!RefuseClashes(inputs, f.szRanges ? 3 : 2, outputs, outputCount))
    return 0;
  for (int i = 0; i < StudyOutputCount; ++i)
    if (f.szOutputs[i] &&
        !PrepareOutput(StudyOutputs[i].file, szOutputPaths[i]))
      return 0;
  return 1;
}

// Reads the three inputs; returns 0 after the message of a fault.
int ReadInputs(const StudyFiles& f, FILE* input, bool bStages) {
  if (bStages) std::printf(MSG_READING_INPUT, f.szInput);
  ReadParamFile(input, StudyParams);
  for (int i = 0; i < kParamCount; ++i)
    ParamValue(BaseParams, i) = StudyParams.Values[i];
  if (bStages) std::printf(MSG_READING_WELLS, f.szWells);
  if (!ReadWellsFile(f.szWells, szWellsPath)) return 0;
  RangeCount = 0;
  if (!f.szRanges) return 1;
  if (bStages) std::printf(MSG_READING_RANGES, f.szRanges);
  return ReadRangesFile(f.szRanges, szRangesPath);
}

}  // namespace

int OpenStudyFiles(const StudyFiles& f, bool bStages) {
  szStudyInput = f.szInput;
  szStudyWells = f.szWells;
  szStudyRanges = f.szRanges;
  StudyOutputCount = f.outputCount;
  for (int i = 0; i < StudyOutputCount; ++i) {
    StudyOutput& out = StudyOutputs[i];
    InitOutput(out.file, f.szRoles[i], &out.stream);
    out.file.szName = f.szOutputs[i];
    out.bBegun = false;
  }

  FILE* input = nullptr;
  const int bNames = CheckNames(f, &input);
  const int bRead = bNames && ReadInputs(f, input, bStages);
  if (input) std::fclose(input);
  if (!bRead) {
    CloseStudyFiles();
    return kStudyFault;
  }

  // The model must take the parameter file, and each range at its low and
  // its high.
  char szMessage[256];
  if (!ModelAccepts(BaseParams, szMessage, sizeof szMessage)) {
    std::printf(MSG_INPUT_REFUSED, f.szInput);
    std::printf("%s", szMessage);
    CloseStudyFiles();
    return kStudyRefused;
  }
  if (f.szRanges && !CheckRanges(f.szRanges, BaseParams)) {
    CloseStudyFiles();
    return kStudyRefused;
  }
  return kStudyDone;
}

FILE* BeginOutput(int i) {
  StudyOutput& out = StudyOutputs[i];
  // The first output's stage line stands apart from what came before.
  bool bFirst = true;
  for (int k = 0; k < StudyOutputCount; ++k)
    if (StudyOutputs[k].bBegun) bFirst = false;
  if (bFirst) std::printf("\n");
  std::printf(MSG_WRITING_OUTPUT, out.file.szRole, out.file.szName);
  RemoveLeftovers(out.file.szPath);
  if (!BeginResults(out.file)) return nullptr;
  out.bBegun = true;
  return out.stream;
}

int FinishOutputs() {
  OutputFile* outs[kMaxStudyOutputs];
  int count = 0;
  int bDone = 1;
  for (int i = 0; i < StudyOutputCount; ++i) {
    if (!StudyOutputs[i].bBegun) continue;
    StudyOutputs[i].bBegun = false;
    outs[count++] = &StudyOutputs[i].file;
    if (bDone && !EndResults(StudyOutputs[i].file)) bDone = 0;
  }
  if (bDone) bDone = PublishResults(outs, count);
  CloseStudyFiles();
  return bDone ? kStudyDone : kStudyFault;
}

void CloseStudyFiles() {
  for (int i = 0; i < StudyOutputCount; ++i) {
    CloseOutput(StudyOutputs[i].file);
    StudyOutputs[i].bBegun = false;
  }
}

int OpenMemoryText(MemoryText& text) {
  text.data = nullptr;
  text.size = 0;
  text.file = open_memstream(&text.data, &text.size);
  return text.file != nullptr;
}

void CloseMemoryText(MemoryText& text) {
  if (!text.file) return;
  FlushText(text.file);
  std::fclose(text.file);
  text.file = nullptr;
}

void FreeMemoryText(MemoryText& text) {
  CloseMemoryText(text);
  std::free(text.data);
  text.data = nullptr;
  text.size = 0;
}

void PrintMemoryText(const MemoryText& text) {
  for (std::size_t i = 0; i < text.size; ++i) {
    const bool bLineEnd =
        text.data[i] == '\r' && i + 1 < text.size && text.data[i + 1] == '\n';
    if (!bLineEnd) std::putchar(text.data[i]);
  }
}

int UsageFault(const char* szUsage) {
  std::printf(MSG_USAGE, szUsage);
  return kStudyFault;
}
