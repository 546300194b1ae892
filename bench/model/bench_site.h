// The parameter set every model benchmark runs: the example site on a full
// 100 x 100 grid, and writing it to a file.
#pragma once

#include <cstdio>

inline constexpr char kBenchParameters[] =
    "Benchmark: 1 ha landfill, 100 x 100 grid\r\n"
    "0\r\n500\r\n100\r\n0\r\n100\r\n100\r\n100\r\n10000\r\n4.0\r\n0.0005\r\n"
    "5\r\n1\r\n0.001\r\n0.01\r\n0.2\r\n0.0001\r\n1.0\r\n0.1\r\n10\r\n1\r\n"
    "2\r\n0.0001\r\n0.0002\r\n10\r\n0.3\r\n";

// Writes the parameter set to the file szPath; false when it cannot.
inline bool WriteBenchParameters(const char* szPath) {
  FILE* f = std::fopen(szPath, "wb");
  if (!f) return false;
  const bool written = std::fputs(kBenchParameters, f) >= 0;
  return std::fclose(f) == 0 && written;
}
