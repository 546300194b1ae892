// The study program's run: the subcommand named first, on the rest of the
// command line.

#include "study.h"

#include <cstdio>
#include <cstring>

#include "study_messages.h"

int StudyRun(int argc, char** argv) {
  int status = kStudyFault;
  bool bConsole = true;  // the console shows the study's stages
  if (argc < 2) {
    status = UsageFault(MSG_USAGE_ANY);
    bConsole = false;
  } else if (std::strcmp(argv[1], "fit") == 0) {
    status = StudyFit(argc - 1, argv + 1);
  } else if (std::strcmp(argv[1], "sensitivity") == 0) {
    status = StudySensitivity(argc - 1, argv + 1);
  } else if (std::strcmp(argv[1], "check") == 0) {
    status = StudyCheck(argc - 1, argv + 1);
    // Without a check file the table alone goes to standard output.
    bConsole = argc > 4;
  } else if (std::strcmp(argv[1], "uncertainty") == 0) {
    status = StudyUncertainty(argc - 1, argv + 1);
  } else if (std::strcmp(argv[1], "target") == 0) {
    status = StudyTarget(argc - 1, argv + 1);
  } else {
    std::printf(MSG_UNKNOWN_STUDY, argv[1]);
    bConsole = false;
  }
  // A refused study ends as a done one does on the console; its status
  // tells a script that nothing was written.
  if (bConsole && status != kStudyFault) std::printf(MSG_STUDY_EXITING);
  if (std::fflush(stdout) != 0 && status == kStudyDone) status = kStudyFault;
  return status;
}
