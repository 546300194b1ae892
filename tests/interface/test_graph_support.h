// Shared pieces of the graph tests: the interface started headless once per
// test program, message boxes and dialogs answered from the test, temporary
// folders with small data files, and the model's result data format.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "document/document.h"
#include "frame/app_state.h"
#include "graphs/graph_data.h"
#include "platform/testing.h"

#include "output/output.h"

namespace graphtest {

// Starts the platform, loads the strings and registers the window classes, once.
inline void StartInterface()
{
    static bool started = false;
    if (started) return;
    started = true;
    static char arg0[] = "qv_graph_test";
    static char* argv[] = {arg0, nullptr};
    PlatformStartForTests(1, argv);
    AppState.hInst = nullptr;
    ASSERT_TRUE(InitApplication(nullptr));
    SetDefaultFonts();
}

// Records every message box and answers it with OK; dialogs go to `dialog`.
struct ModalRecorder {
    std::vector<std::string> messages;
    std::vector<std::string> dialogs;
    std::function<void(ModalEvent&)> dialog;
    std::string openPath;  // the file chosen in an Open dialog ("" cancels)

    ModalRecorder()
    {
        PlatformSetModalHandler([this](ModalEvent& e) {
            switch (e.kind) {
            case ModalKind::MessageBox:
                messages.push_back(e.text);
                e.answer = IDOK;
                break;
            case ModalKind::Dialog:
                dialogs.push_back(e.templateName);
                if (dialog) dialog(e);
                else SendMessage(e.hwnd, WM_COMMAND, IDCANCEL, 0);
                break;
            case ModalKind::OpenFile:
                e.answer = openPath.empty() ? 0 : 1;
                e.path = openPath;
                break;
            default:
                e.answer = 0;
                break;
            }
        });
    }
    ~ModalRecorder() { PlatformSetModalHandler(nullptr); }
};

// A fresh folder under the system's temporary folder, removed at the end.
struct TempFolder {
    std::filesystem::path path;
    TempFolder()
    {
        char pattern[] = "/tmp/qv_graph_XXXXXX";
        char* made = mkdtemp(pattern);
        path = made ? made : "/tmp";
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string File(const std::string& name) const { return (path / name).string(); }
};

inline void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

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

inline std::string Format(const char* format, double v)
{
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

// The model's "%.4E" form: three exponent digits (1.2345E+002).
inline std::string E4(double v)
{
    std::string t = Format("%.4E", v);
    size_t e = t.find('E');
    std::string digits = t.substr(e + 2);
    while (digits.size() < 3) digits = "0" + digits;
    return t.substr(0, e + 2) + digits;
}

// Tables of a result data file: column c, row r at [c][r].
struct ResultTables {
    std::string title = "Test run";
    std::vector<std::vector<double>> x, y, contour;  // 2, 6 and 6 columns
};

// Values that differ in every table, column and row.
inline ResultTables MakeTables(int xRows, int yRows, double seed = 1.0)
{
    ResultTables t;
    t.x.assign(2, std::vector<double>(xRows));
    t.y.assign(6, std::vector<double>(yRows));
    t.contour.assign(6, std::vector<double>(xRows));
    for (int r = 0; r < xRows; ++r) {
        t.x[0][r] = 10.0 * r;
        t.x[1][r] = seed * 0.5 / (r + 1);
        t.contour[0][r] = 10.0 * r;
        for (int c = 1; c < 6; ++c) t.contour[c][r] = seed * (c * 3.0 + r * 0.25);
    }
    for (int r = 0; r < yRows; ++r) {
        t.y[0][r] = 5.0 * r;
        for (int c = 1; c < 6; ++c) t.y[c][r] = seed * 0.001 * c / (r + 1);
    }
    return t;
}

// The bytes the model writes for these tables, CR LF line ends.
inline std::string ResultFileText(const ResultTables& t)
{
    std::string s = t.title + "\r\n3\r\n";
    size_t xRows = t.x[0].size(), yRows = t.y[0].size();
    s += "1\t" + std::to_string(xRows) + "\r\n";
    s += "5\t" + std::to_string(yRows) + "\r\n";
    s += "5\t" + std::to_string(xRows) + "\r\n";
    for (size_t r = 0; r < xRows; ++r) s += E4(t.x[0][r]) + " " + E4(t.x[1][r]) + "\r\n";
    for (size_t r = 0; r < yRows; ++r) {
        for (int c = 0; c < 6; ++c) s += E4(t.y[c][r]) + " ";
        s += "\r\n";
    }
    for (size_t r = 0; r < xRows; ++r) {
        for (int c = 0; c < 6; ++c) s += E4(t.contour[c][r]) + " ";
        s += "\r\n";
    }
    return s + "\r\n";
}

// The float a table value of the file turns into.
inline float Stored(double v) { return static_cast<float>(std::strtod(E4(v).c_str(), nullptr)); }

inline float Cell(const float* table, int c, int r) { return table[c * GRAPH_ROWS + r]; }

}  // namespace graphtest
