// The entry of the kestrune program: a first argument --help or --version is
// answered; any other run lives in the library, whose status ends the
// process here: the library itself never ends it.
#include "data.h"
#include "options.h"

int main(int argc, char** argv) {
  int iStatus = 0;
  if (argc > 1 && AnswerOption(argv[1], &iStatus)) return iStatus;
  return KestruneRun(argc, argv);
}
