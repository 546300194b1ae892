#include "support.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "data.h"

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "kestrune-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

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
  std::sort(names.begin(), names.end());
  return names;
}

const std::vector<std::string> kParamNames = {
    "Xmin", "Xmax", "Xres", "Ymin", "Ymax", "Yres", "Wf",  "Af",  "U10",
    "If",   "Lv",   "Lu",   "lamV", "mL",   "Bw",   "Kh",  "Sch", "Vx",
    "aL",   "aT",   "Ret",  "lam",  "Ir",   "baq",  "naq"};

std::map<std::string, std::string> HandSet() {
  return {{"Xmin", "0"},     {"Xmax", "400"},     {"Xres", "5"},
          {"Ymin", "0"},     {"Ymax", "20"},      {"Yres", "3"},
          {"Wf", "40"},      {"Af", "1000"},      {"U10", "4"},
          {"If", "0.001"},   {"Lv", "5"},         {"Lu", "0.0001"},
          {"lamV", "1E-5"},  {"mL", "0.01"},      {"Bw", "0"},
          {"Kh", "0"},       {"Sch", "1"},        {"Vx", "0.1"},
          {"aL", "10"},      {"aT", "1"},         {"Ret", "1"},
          {"lam", "0"},      {"Ir", "0"},         {"baq", "10"},
          {"naq", "0.25"}};
}

std::string ParFile(const std::string& title,
                    const std::map<std::string, std::string>& changes) {
  std::map<std::string, std::string> values = HandSet();
  for (const auto& [name, value] : changes) {
    if (!values.count(name)) throw std::invalid_argument("no parameter " + name);
    values[name] = value;
  }
  std::string text = title + "\r\n";
  for (const std::string& name : kParamNames) text += values[name] + "\r\n";
  return text;
}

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
  const std::string inPath = dir + ".stdin";
  const std::string outPath = dir + ".stdout";
  WriteBytes(inPath, stdinText);

  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    const int in = open(inPath.c_str(), O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    close(in);
    close(out);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(KESTRUNE_BINARY));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(KESTRUNE_BINARY, argv.data());
    _exit(127);
  }
  RunResult result;
  int wstatus = 0;
  if (pid > 0 && waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus))
    result.status = WEXITSTATUS(wstatus);
  result.output = ReadBytes(outPath);
  std::error_code ec;
  fs::remove(inPath, ec);
  fs::remove(outPath, ec);
  return result;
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
  fileInput = nullptr;
  szInputFile = nullptr;
  return output;
}

std::string ComputeInProcess(const std::string& parText) {
  std::string output = ReadParamsInProcess(parText);
  testing::internal::CaptureStdout();
  if (CheckData()) Calculations();
  std::fflush(stdout);
  return output + testing::internal::GetCapturedStdout();
}
