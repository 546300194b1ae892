/*
 * Runs the two programs as processes and builds or reads the text files they exchange. Texts are
 * built with CR LF line ends, and CSV results come back through ParseCsv as rows of unquoted
 * cells. ModelledByKestrune joins both halves: it writes its inputs, runs the model and reads the
 * result. Nothing is kept between calls except what lies in the folder passed in.
 */
#include "study_support.h"

#include <sys/stat.h>

#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

RunResult RunStudy(const std::string& dir,
                   const std::vector<std::string>& args) {
  ModelOptions options;
  options.szProgram = STUDY_BINARY;
  return FinishModel(StartModel(dir, args, options), 120);
}

RunResult RunKestrune(const std::string& dir,
                      const std::vector<std::string>& args) {
  return FinishModel(StartModel(dir, args), 120);
}

FolderState Snapshot(const std::string& dir) {
  FolderState state;
  for (const auto& entry : fs::directory_iterator(dir)) {
    struct stat st {};
    const std::string path = entry.path().string();
    // lstat does not follow a symbolic link, so a link is recorded by its own inode with empty
    // bytes, as a folder is.
    lstat(path.c_str(), &st);
    const std::string bytes = S_ISREG(st.st_mode) ? ReadBytes(path) : "";
    state.entries[entry.path().filename().string()] = {bytes, st.st_ino};
  }
  return state;
}

CsvRows ParseCsv(const std::string& text) {
  CsvRows rows;
  std::string rest;
  for (const std::string& line : SplitCrLf(text, &rest)) {
    // Starting with one cell makes an empty line one empty cell, and "a,,b" three cells.
    std::vector<std::string> cells(1);
    bool bQuoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
      const char c = line[i];
      if (bQuoted) {
        // Inside quotes a doubled quote is one literal quote; the extra ++i keeps its second half
        // from closing the cell.
        if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
          cells.back() += '"';
          ++i;
        } else if (c == '"') {
          bQuoted = false;
        } else {
          cells.back() += c;
        }
      } else if (c == '"') {
        bQuoted = true;
      } else if (c == ',') {
        cells.emplace_back();
      } else {
        cells.back() += c;
      }
    }
    rows.push_back(cells);
  }
  return rows;
}

CsvRows ReadCsv(const std::string& path) { return ParseCsv(ReadBytes(path)); }

void CopyExample(const std::string& dir) {
  for (const char* name :
       {"EXAMPLE.PAR", "EXAMPLE.wells.csv", "EXAMPLE.ranges.csv"})
    WriteBytes(dir + "/" + name,
               ReadBytes(std::string(KESTRUNE_EXAMPLES) + "/" + name));
}

std::string ParText(const std::string& title,
                    const std::vector<std::string>& values) {
  std::string text = title + "\r\n";
  for (const std::string& value : values) text += value + "\r\n";
  return text;
}

std::vector<std::string> ParValues(const std::string& parText) {
  std::vector<std::string> lines = SplitCrLf(parText, nullptr);
  if (lines.empty()) return {};
  return std::vector<std::string>(lines.begin() + 1, lines.end());
}

// A cell as RFC 4180 writes it: quoted when it holds a comma or a quote.
std::string CsvCell(const std::string& text) {
  if (text.find_first_of(",\"") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text)
    quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string WellsText(const std::vector<WellSpec>& wells) {
  std::ostringstream text;
  // 17 significant digits let a double read back unchanged; 0.1 is written as 0.10000000000000001.
  text.precision(17);
  text << "well,x,y,observed\r\n";
  for (const WellSpec& w : wells)
    text << CsvCell(w.name) << "," << w.x << "," << w.y << "," << w.observed
         << "\r\n";
  return text.str();
}

std::vector<std::string> ModelledByKestrune(
    const std::string& dir, const std::string& par,
    const std::vector<WellSpec>& wells) {
  const std::string stem = dir + "/.by-kestrune";
  WriteBytes(stem + ".PAR", par);
  WriteBytes(stem + ".wells.csv", WellsText(wells));
  const RunResult run = RunKestrune(
      dir, {".by-kestrune.PAR", ".by-kestrune.DAT", ".by-kestrune.TXT",
            ".by-kestrune.wells.csv", ".by-kestrune.receptors.csv"});
  std::vector<std::string> modelled;
  // A failed run gives an empty list, so callers that index it with at() throw.
  if (run.status == 0) {
    const CsvRows rows = ReadCsv(stem + ".receptors.csv");
    // Row 0 is the header, so modelled[i] comes from row i + 1. "?" marks a row too short to have
    // a fourth cell, distinct from an empty concentration.
    for (std::size_t i = 1; i < rows.size(); ++i)
      modelled.push_back(rows[i].size() > 3 ? rows[i][3] : "?");
  }
  // Removal waits until the results are read; fs::remove just returns false for a file a failed
  // run never wrote.
  for (const char* ext :
       {".PAR", ".DAT", ".TXT", ".wells.csv", ".receptors.csv"})
    fs::remove(stem + ext);
  return modelled;
}

std::string RangesText(const std::vector<std::string>& rows) {
  std::string text = "parameter,low,high,distribution,mode\r\n";
  for (const std::string& row : rows) text += row + "\r\n";
  return text;
}
