/*
 * Gives the tests two ways to run the model: as a child process and inside the test process. For a
 * child, StartModel puts the standard input in a file, forks and executes the program with its
 * streams redirected, and FinishModel waits, reads the captured output and deletes both files, so
 * a started process needs one FinishModel call. The in-process helpers call the model's functions
 * under GoogleTest's stdout capture and leave results in the model's global data, shared by later
 * calls. ParFile builds parameter text for either way from HandSet.
 */
#include "support.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "data.h"

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern =
      (fs::temp_directory_path() / "kestrune-test-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and pattern
  // then holds the real path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing, which in a destructor would end
  // the test program.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

// A file that cannot be opened gives "" just as an empty one does; FileExists or ListFolder tells
// them apart.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

std::vector<std::string> ListFolder(const std::string& path) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(path))
    names.push_back(entry.path().filename().string());
  // Iteration order is unspecified. The byte-wise sort puts upper case before lower case, as the
  // expected lists in the tests do.
  std::sort(names.begin(), names.end());
  return names;
}

std::string Message(const char* szFormat, ...) {
  va_list args;
  va_start(args, szFormat);
  // The measuring pass uses up args, so the writing pass needs a copy taken before it.
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, szFormat, args);
  va_end(args);
  std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  std::vsnprintf(text.data(), text.size() + 1, szFormat, again);
  va_end(again);
  return text;
}

const std::vector<std::string> kParamNames = {
    "Xmin", "Xmax", "Xres", "Ymin", "Ymax", "Yres", "Wf", "Af",  "U10",
    "If",   "Lv",   "Lu",   "lamV", "mL",   "Bw",   "Kh", "Sch", "Vx",
    "aL",   "aT",   "Ret",  "lam",  "Ir",   "baq",  "naq"};

std::map<std::string, std::string> HandSet() {
  return {{"Xmin", "0"},    {"Xmax", "400"}, {"Xres", "5"}, {"Ymin", "0"},
          {"Ymax", "20"},   {"Yres", "3"},   {"Wf", "40"},  {"Af", "1000"},
          {"U10", "4"},     {"If", "0.001"}, {"Lv", "5"},   {"Lu", "0.0001"},
          {"lamV", "1E-5"}, {"mL", "0.01"},  {"Bw", "0"},   {"Kh", "0"},
          {"Sch", "1"},     {"Vx", "0.1"},   {"aL", "10"},  {"aT", "1"},
          {"Ret", "1"},     {"lam", "0"},    {"Ir", "0"},   {"baq", "10"},
          {"naq", "0.25"}};
}

std::string ParFile(const std::string& title,
                    const std::map<std::string, std::string>& changes) {
  std::map<std::string, std::string> values = HandSet();
  for (const auto& [name, value] : changes) {
    // Without this check a misspelt name would leave the hand set unchanged and the test would run
    // on the wrong values.
    if (!values.count(name))
      throw std::invalid_argument("no parameter " + name);
    values[name] = value;
  }
  std::string text = title + "\r\n";
  // The order comes from kParamNames because the map is sorted by name and would put Af first.
  for (const std::string& name : kParamNames) text += values[name] + "\r\n";
  return text;
}

// "a\r\nb" gives the line "a" and rest "b"; text ending in CR LF gives an empty rest. A lone CR or
// LF stays inside its line.
std::vector<std::string> SplitCrLf(const std::string& text, std::string* rest) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos;
       start = end + 2)
    lines.push_back(text.substr(start, end - start));
  if (rest) *rest = text.substr(start);
  return lines;
}

RunResult RunModel(const std::string& dir, const std::vector<std::string>& args,
                   const std::string& stdinText) {
  return FinishModel(StartModel(dir, args, {stdinText}));
}

FifoWriter::FifoWriter(const std::string& fifo, const std::string& first,
                       const std::string& filler) {
  // The parent returns at once with the child's pid, or -1 if fork failed; the rest of the
  // constructor runs in the child, which leaves through _exit so that it does not run the test
  // program's exit handlers or flush its copied buffers.
  pid = fork();
  if (pid != 0) return;
  // With the default action, a write after the reader has closed the FIFO kills the child, which
  // ends the endless loop below.
  signal(SIGPIPE, SIG_DFL);
  // Opening a FIFO for writing blocks until a reader opens it, so this must happen in the child
  // while the parent goes on to start the model.
  const int fd = open(fifo.c_str(), O_WRONLY);
  if (fd < 0) _exit(1);
  if (write(fd, first.data(), first.size()) !=
      static_cast<ssize_t>(first.size()))
    _exit(1);
  if (filler.empty()) _exit(0);
  std::string block;
  while (block.size() < 65536) block += filler;
  while (write(fd, block.data(), block.size()) > 0) {
  }
  _exit(0);
}

FifoWriter::~FifoWriter() {
  // kill with 0 or -1 would signal the process group or all processes it may signal, so a failed
  // fork must stop here.
  if (pid <= 0) return;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

ModelProcess StartModel(const std::string& dir,
                        const std::vector<std::string>& args,
                        const ModelOptions& options) {
  // Beside the folder, so that the folder holds only what the model makes.
  static int counter = 0;
  ModelProcess process;
  // The pid and counter keep the names apart when several runs share a folder: the first run of
  // process 42 in /tmp/a uses /tmp/a.42.0.stdin.
  const std::string stem =
      dir + "." + std::to_string(getpid()) + "." + std::to_string(counter++);
  process.inPath = stem + ".stdin";
  process.outPath = stem + ".stdout";
  WriteBytes(process.inPath, options.stdinText);

  const pid_t pid = fork();
  if (pid == 0) {
    // Status 126 means that the setup failed and 127 that execv did. As the folder changes before
    // the files are opened, dir should be an absolute path.
    if (chdir(dir.c_str()) != 0) _exit(126);
    // Both files are opened before the change of user below, since the other user might not be
    // allowed to open them; open descriptors stay usable afterwards.
    const int in = open(process.inPath.c_str(), O_RDONLY);
    const int out =
        open(process.outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    close(in);
    close(out);
    // The groups go first and the user last, because after setuid the process no longer has the
    // right to change its groups.
    if (options.bOrdinaryUser && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(65534) != 0 ||
         setuid(65534) != 0))
      _exit(126);
    // The limit and the ignored signal both survive execv. The limit also covers captured standard
    // output, which is a regular file.
    if (options.fileSizeLimit >= 0) {
      // Writes beyond the limit then fail with EFBIG instead of a signal.
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{static_cast<rlim_t>(options.fileSizeLimit),
                         static_cast<rlim_t>(options.fileSizeLimit)};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    }
    const char* szProgram =
        options.szProgram ? options.szProgram : KESTRUNE_BINARY;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(szProgram));
    for (const std::string& a : args)
      argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(szProgram, argv.data());
    _exit(127);
  }
  // After a failed fork pid is -1; FinishModel then skips the wait and reports status -1.
  process.pid = pid;
  return process;
}

bool ModelRunning(const ModelProcess& process) {
  siginfo_t info{};
  // waitid also returns 0 when the child is still running, and then si_pid stays 0. WNOWAIT leaves
  // an ended child to be reaped by FinishModel.
  return waitid(P_PID, static_cast<id_t>(process.pid), &info,
                WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == 0;
}

RunResult FinishModel(const ModelProcess& process, int limitSeconds) {
  RunResult result;
  const pid_t pid = process.pid;
  int wstatus = 0;
  pid_t ended = 0;
  if (pid > 0 && limitSeconds > 0) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    while ((ended = waitpid(pid, &wstatus, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // After the kill, ended stays 0, so the test below keeps status at -1. The second waitpid
    // still reaps the child.
    if (ended == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &wstatus, 0);
    }
  } else if (pid > 0) {
    ended = waitpid(pid, &wstatus, 0);
  }
  if (ended == pid && WIFEXITED(wstatus)) result.status = WEXITSTATUS(wstatus);
  result.output = ReadBytes(process.outPath);
  std::error_code ec;
  fs::remove(process.inPath, ec);
  fs::remove(process.outPath, ec);
  return result;
}

RunResult RunInProcess(const std::vector<std::string>& args) {
  std::vector<std::string> words = {"kestrune"};
  words.insert(words.end(), args.begin(), args.end());
  // The pointers are taken once words is complete, since adding to it could move the strings.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  testing::internal::CaptureStdout();
  RunResult run;
  run.status = KestruneRun(static_cast<int>(words.size()), argv.data());
  std::fflush(stdout);
  run.output = testing::internal::GetCapturedStdout();
  return run;
}

std::string ReadParamsInProcess(const std::string& parText) {
  TempDir dir;
  const std::string path = dir / "params.par";
  WriteBytes(path, parText);
  testing::internal::CaptureStdout();
  szInputFile = path.c_str();
  fileInput = std::fopen(path.c_str(), "rb");
  if (fileInput) ReadInputData();
  std::fflush(stdout);
  const std::string output = testing::internal::GetCapturedStdout();
  if (fileInput) std::fclose(fileInput);
  // Both globals are cleared because the file is closed here and path, which szInputFile points
  // into, ends with this function.
  fileInput = nullptr;
  szInputFile = nullptr;
  return output;
}

std::string ComputeInProcess(const std::string& parText) {
  std::string output = ReadParamsInProcess(parText);
  // GoogleTest allows one stdout capture at a time, so reading and computing are captured in turn
  // and joined. Calculations is skipped when CheckData refuses the values.
  testing::internal::CaptureStdout();
  if (CheckData()) Calculations();
  std::fflush(stdout);
  return output + testing::internal::GetCapturedStdout();
}
