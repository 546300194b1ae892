// The entry of the kestrune-study program: a first argument --help or
// --version is answered; any other study lives in the library, whose status
// ends the process here.
#include "study.h"
#include "study_options.h"

int main(int argc, char** argv) {
  int iStatus = 0;
  if (argc > 1 && AnswerStudyOption(argv[1], &iStatus)) return iStatus;
  return StudyRun(argc, argv);
}
