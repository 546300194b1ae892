// The parameter file as the model reads it: the run title from the first
// line, then the 25 parameters as numbers in file order (the rules are in
// read_params.cpp). The run reads it into its data set; a study reads it
// into a record of its own.
#pragma once

#include <cstdio>

#include "data.h"

// Room for a value's text as the interface's editor takes it: 7 characters
// and the terminator.
constexpr int kValueTextSize = 8;

struct ParamFile {
  char szTitle[kTitleSize];
  // The parameters in parameter-file order; 0.0 where none was read.
  double Values[kParamCount];
  // Each number's text as the reader took it; "" where none was read or the
  // text is longer than kValueTextSize - 1 characters.
  char Texts[kParamCount][kValueTextSize];
};

// Reads the stream file, opened by the caller, from its current position.
void ReadParamFile(FILE* file, ParamFile& params);
