// Numbers as the study writes them: in the shortest text that reads back to
// the same double (its CSV files), and as the parameter editor takes a
// value (its parameter file).
#pragma once

#include "param_file.h"

// Room for the shortest text of any double and the terminator.
constexpr int kShortestSize = 32;

// The shortest text that reads back to value, into szText (kShortestSize
// bytes), as the receptors file writes its numbers. Returns its length.
int ShortestText(double value, char* szText);

// Whether szText is a value the parameter editor takes as it is: 1 to 7
// characters of the digits, "-", "+", ".", "E", at most one "." and one "E".
bool IsEditorText(const char* szText);

// The value text nearest to value, with as many significant digits as fit
// in 7 characters of the editor's, that reads back to a number from low to
// high; into szText (kValueTextSize bytes). Returns 0 when no such text
// exists (low and high closer than 7 characters can tell apart).
int ValueText(double value, double low, double high, char* szText);
