// Helpers for the study tests: the real kestrune-study and kestrune run as
// processes, folders compared before and after, CSV files read back, and
// wells files made by the model itself.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

#include "support.h"

// Runs kestrune-study (or kestrune) in folder dir; a process still running
// after two minutes is killed and its status is -1.
RunResult RunStudy(const std::string& dir,
                   const std::vector<std::string>& args);
RunResult RunKestrune(const std::string& dir,
                      const std::vector<std::string>& args);

// Every entry of a folder with its bytes and inode: two states are equal
// when nothing was created, removed, replaced or written.
struct FolderState {
  std::map<std::string, std::pair<std::string, ino_t>> entries;
  bool operator==(const FolderState&) const = default;
};
FolderState Snapshot(const std::string& dir);

// The rows of a CSV file with CR LF line ends, each split into its cells
// (quoted cells unquoted); the header is row 0.
using CsvRows = std::vector<std::vector<std::string>>;
CsvRows ReadCsv(const std::string& path);
CsvRows ParseCsv(const std::string& text);

// Copies examples/EXAMPLE.PAR, EXAMPLE.wells.csv and EXAMPLE.ranges.csv
// into dir.
void CopyExample(const std::string& dir);

// A parameter file as the interface writes it from title and the 25 value
// texts in file order.
std::string ParText(const std::string& title,
                    const std::vector<std::string>& values);
// The 25 value texts of a parameter file (its lines 2 to 26).
std::vector<std::string> ParValues(const std::string& parText);

// A well: where it is, and what was observed (the cell as written).
struct WellSpec {
  std::string name;
  double x;
  double y;
  std::string observed;
};
std::string WellsText(const std::vector<WellSpec>& wells);

// The model's concentration at each well of wells for the parameter file
// par, as kestrune writes it in its receptors file ("" where it has none).
std::vector<std::string> ModelledByKestrune(const std::string& dir,
                                            const std::string& par,
                                            const std::vector<WellSpec>& wells);

// The ranges file text of rows "parameter,low,high,distribution,mode".
std::string RangesText(const std::vector<std::string>& rows);
