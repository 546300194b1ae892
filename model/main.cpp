// The entry of the kestrune program: the whole run lives in the library.
#include "data.h"

int main(int argc, char** argv) { return KestruneRun(argc, argv); }
