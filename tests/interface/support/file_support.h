// Files for the interface tests: a fresh temporary folder (made the current
// one where a test works as the program does, in its folder), whole files
// written and read, modification times set, and waiting for the files that
// another process (the model) writes.
#pragma once

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/testing/testing.h"

namespace testsupport {

// A fresh folder under the system's temporary folder, removed at the end.
struct TempFolder {
    std::filesystem::path path;
    char savedDir[4096] = "";

    TempFolder()
    {
        char pattern[] = "/tmp/qv_test_XXXXXX";
        char* made = mkdtemp(pattern);
        path = made ? made : "/tmp";
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return (path / name).string(); }

    // The names of the files in the folder, sorted.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Makes the folder the current one; Leave returns to the one before.
    // Call through ASSERT_NO_FATAL_FAILURE so that a failure ends the set-up.
    void Enter()
    {
        ASSERT_EQ(getcwd(savedDir, sizeof savedDir), savedDir);
        ASSERT_EQ(chdir(path.c_str()), 0);
    }
    void Leave()
    {
        if (chdir(savedDir) != 0) ADD_FAILURE() << "cannot return to " << savedDir;
    }
};

inline void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The whole file; "" when it cannot be read.
inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Sets a file's modification time to `seconds` since the epoch.
inline void SetFileTime(const std::string& path, time_t seconds)
{
    struct utimbuf times {
        seconds, seconds
    };
    utime(path.c_str(), &times);
}

// Waits, dispatching the program's messages every 50 ms, until `written`
// holds for the files' contents (in the order of `paths`) and their total
// size has stayed the same three times in a row; false after about 20 seconds.
// Sets a file's access and modification times to seconds and nanoseconds.
inline void SetTime(const std::string& path, time_t seconds, long nanoseconds)
{
    struct timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

inline bool WaitForFiles(const std::vector<std::string>& paths,
                         const std::function<bool(const std::vector<std::string>&)>& written)
{
    size_t lastSize = 0;
    int stable = 0;
    for (int i = 0; i < 400 && stable < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        PlatformPumpMessages();
        std::vector<std::string> contents;
        size_t size = 0;
        for (const std::string& path : paths) {
            contents.push_back(ReadFile(path));
            size += contents.back().size();
        }
        stable = written(contents) && size == lastSize ? stable + 1 : 0;
        lastSize = size;
    }
    return stable >= 3;
}

}  // namespace testsupport
