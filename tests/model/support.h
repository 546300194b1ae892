// Helpers for the model tests: temporary folders, files, parameter files as
// the interface writes them, and running the real kestrune binary.
#pragma once

#include <map>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const {
    return path_ + "/" + name;
  }

 private:
  std::string path_;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);
// Names of the entries in a folder, sorted.
std::vector<std::string> ListFolder(const std::string& path);

// A message of the model's table (messages.h) with its conversions filled
// in, as the model prints it.
std::string Message(const char* szFormat, ...)
    __attribute__((format(printf, 1, 2)));

// The 25 parameter names in parameter-file order.
extern const std::vector<std::string> kParamNames;

// A parameter set whose results follow from the model's formulas by hand:
// Kh = 0 and Bw = 0 make CL = CA = mL / If = 10 mg/L; StdDev = Wf / 4 = 10 m;
// lam = Ir = 0 give LAM = 0, F2 = R = 1; DD = aL aT / StdDev^2 = 0.1; and
// Co = CA If Af / (F1 baq Vx naq StdDev 2) = 2 / F1 = 1.5957691 mg/L.
// Grid: X 0, 100, ..., 400 (XX = x / aL = 0, 10, ..., 40), Y 0, 10, 20.
std::map<std::string, std::string> HandSet();

// The text of a parameter file as the interface writes it: the title and the
// 25 values, each line ended by CR LF. Entries of changes replace the values
// of HandSet by name.
std::string ParFile(const std::string& title,
                    const std::map<std::string, std::string>& changes = {});

// Splits text at CR LF. The text after the last CR LF is not a line; it is
// returned in rest.
std::vector<std::string> SplitCrLf(const std::string& text, std::string* rest);

// A process that writes into the FIFO fifo: first the bytes first, then
// filler again and again until the reader stops reading (filler empty: only
// first). The writer is killed and reaped when the guard ends, however the
// test ends.
struct FifoWriter {
  FifoWriter(const std::string& fifo, const std::string& first,
             const std::string& filler = "");
  ~FifoWriter();
  FifoWriter(const FifoWriter&) = delete;
  FifoWriter& operator=(const FifoWriter&) = delete;
  int pid;
};

struct RunResult {
  int status = -1;     // exit status, -1 when the process did not exit
  std::string output;  // everything written to standard output
};

// Runs the kestrune binary in folder dir with the given arguments, feeding
// stdinText on standard input.
RunResult RunModel(const std::string& dir, const std::vector<std::string>& args,
                   const std::string& stdinText = "");

// A kestrune process started and not yet waited for.
struct ModelProcess {
  int pid = -1;
  std::string inPath;   // its standard input
  std::string outPath;  // its standard output
};

struct ModelOptions {
  std::string stdinText;
  long fileSizeLimit = -1;  // RLIMIT_FSIZE in bytes for the process, -1 none
  // Run as an ordinary user (nobody, 65534) when the tests run as root, for
  // whom no permission bit holds; the folder must then let that user in.
  bool bOrdinaryUser = false;
  // The program to start, when not kestrune.
  const char* szProgram = nullptr;
};

// Starts the kestrune binary in folder dir; several may run at once.
ModelProcess StartModel(const std::string& dir,
                        const std::vector<std::string>& args,
                        const ModelOptions& options = {});
// Waits for the process to end and collects its status and output. With a
// limit in seconds, a process still running then is killed and the status
// is -1: a guard against a hang, not a measure of speed.
RunResult FinishModel(const ModelProcess& process, int limitSeconds = 0);
// True while the process has not ended (it is not reaped).
bool ModelRunning(const ModelProcess& process);

// In process: one whole run through the library's run sequence on the
// arguments (the program name is put before them), its console output
// captured; the status is what the program would exit with.
RunResult RunInProcess(const std::vector<std::string>& args);

// In process: reads the parameter file text through the model's own reader
// into the data set, and, for ComputeInProcess, validates and computes.
// The model's console messages are captured and returned.
std::string ReadParamsInProcess(const std::string& parText);
std::string ComputeInProcess(const std::string& parText);
