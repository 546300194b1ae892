// Shared pieces of the frame, document and editor tests: the interface
// started headless once per test program, a fresh frame per test in a fresh
// current folder, every message box and dialog answered from the test and
// recorded, and small file helpers.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "document/document.h"
#include "frame/app_state.h"
#include "platform/testing.h"

namespace frametest {

// Starts the platform, loads the strings and registers the window classes, once.
inline void StartInterface()
{
    static bool started = false;
    if (started) return;
    started = true;
    static char arg0[] = "qv_frame_test";
    static char* argv[] = {arg0, nullptr};
    PlatformStartForTests(1, argv);
    AppState.hInst = nullptr;
    ASSERT_TRUE(InitApplication(nullptr));
}

// The state of a freshly started program.
inline void ResetProgramState()
{
    HINSTANCE inst = AppState.hInst;
    AppState = APPSTATE{};
    AppState.hInst = inst;
    AppState.bCheckFileTimes = 1;
    for (int16_t& chosen : AppState.graphChosen) chosen = 1;
    LoadString(AppState.hInst, 202, AppStrings.szCaption, sizeof AppStrings.szCaption);
    std::memset(ParamTitle, 0, sizeof ParamTitle);
    std::memset(ParamText, 0, sizeof ParamText);
}

struct MessageBoxSeen {
    std::string text;
    std::string caption;
    UINT style;
};

// Answers every modal box of the program and records what it showed.
// Message boxes get `answer` (OK when unset); dialogs go to `dialog` (Cancel
// when unset); file dialogs take the next path of their queue ("" or an empty
// queue cancels).
struct ModalScript {
    std::vector<MessageBoxSeen> boxes;
    std::vector<std::string> dialogs;
    std::vector<ModalKind> fileDialogs;
    std::vector<OPENFILENAME> fileDialogRecords;
    std::function<int(const MessageBoxSeen&)> answer;
    std::function<void(ModalEvent&)> dialog;
    std::deque<std::string> openPaths, savePaths;

    void Install()
    {
        PlatformSetModalHandler([this](ModalEvent& e) { Handle(e); });
    }
    static void Uninstall() { PlatformSetModalHandler(nullptr); }

    void Handle(ModalEvent& e)
    {
        switch (e.kind) {
        case ModalKind::MessageBox: {
            MessageBoxSeen seen{e.text, e.caption, e.style};
            boxes.push_back(seen);
            e.answer = answer ? answer(seen) : IDOK;
            break;
        }
        case ModalKind::Dialog:
            dialogs.push_back(e.templateName);
            if (dialog) dialog(e);
            else SendMessage(e.hwnd, WM_COMMAND, IDCANCEL, 0);
            break;
        case ModalKind::OpenFile:
        case ModalKind::SaveFile: {
            fileDialogs.push_back(e.kind);
            if (e.ofn) fileDialogRecords.push_back(*e.ofn);
            auto& paths = e.kind == ModalKind::OpenFile ? openPaths : savePaths;
            std::string path = paths.empty() ? "" : paths.front();
            if (!paths.empty()) paths.pop_front();
            e.path = path;
            e.answer = path.empty() ? 0 : 1;
            break;
        }
        default: e.answer = 0; break;
        }
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const MessageBoxSeen& b : boxes) texts.push_back(b.text);
        return texts;
    }
    void Clear()
    {
        boxes.clear();
        dialogs.clear();
        fileDialogs.clear();
        fileDialogRecords.clear();
    }
};

// A fresh folder under the system's temporary folder, removed at the end.
struct TempFolder {
    std::filesystem::path path;
    TempFolder()
    {
        char pattern[] = "/tmp/qv_frame_XXXXXX";
        char* made = mkdtemp(pattern);
        path = made ? made : "/tmp";
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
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

inline bool FileExists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Sets a file's modification time to `seconds` since the epoch.
inline void SetFileTime(const std::string& path, time_t seconds)
{
    struct utimbuf times {
        seconds, seconds
    };
    utime(path.c_str(), &times);
}

// A valid parameter set: the title and the 25 value texts in file order.
struct ParamSet {
    std::string title;
    std::vector<std::string> values;
};

inline ParamSet ValidParams()
{
    return {"Test site",
            {"0", "500", "51", "0", "100", "51", "100", "10000", "4.0", "0.0005", "5", "1", "0.001",
             "0.01", "0.2", "0.0001", "1.0", "0.1", "10", "1", "2", "0.0001", "0.0002", "10",
             "0.3"}};
}

// The bytes of a parameter file as the interface writes it: 26 CR LF lines.
inline std::string ParamFileText(const ParamSet& p)
{
    std::string text = p.title + "\r\n";
    for (const std::string& v : p.values) text += v + "\r\n";
    return text;
}

// The document now held by the interface.
inline ParamSet DocumentNow()
{
    ParamSet p;
    p.title = ParamTitle;
    for (const char* v : ParamText) p.values.push_back(v);
    return p;
}

inline bool operator==(const ParamSet& a, const ParamSet& b)
{
    return a.title == b.title && a.values == b.values;
}
inline std::ostream& operator<<(std::ostream& out, const ParamSet& p)
{
    out << '"' << p.title << '"';
    for (const std::string& v : p.values) out << ' ' << v;
    return out;
}

inline void SetDocument(const ParamSet& p)
{
    std::snprintf(ParamTitle, sizeof ParamTitle, "%s", p.title.c_str());
    for (int i = 0; i < PARAM_COUNT; i++)
        std::snprintf(ParamText[i], sizeof ParamText[i], "%s", p.values[i].c_str());
}

// A frame made as the program makes it, in a fresh current folder.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(getcwd(savedDir, sizeof savedDir), savedDir);
        ASSERT_EQ(chdir(folder.path.c_str()), 0);
        StartInterface();
        ResetProgramState();
        modal.Install();
        frame = CreateFrame(SW_SHOWNORMAL);
        ASSERT_TRUE(frame);
        PlatformPumpMessages();
        startBoxes = modal.Texts();
        modal.Clear();
    }

    void TearDown() override
    {
        // Whatever is left unsaved is dropped.
        modal.answer = [](const MessageBoxSeen&) { return IDNO; };
        modal.dialog = nullptr;
        modal.openPaths.clear();
        modal.savePaths.clear();
        if (IsWindow(frame)) DestroyWindow(frame);
        PlatformPumpMessages();
        ModalScript::Uninstall();
        if (chdir(savedDir) != 0) ADD_FAILURE() << "cannot return to " << savedDir;
    }

    LRESULT Command(int id)
    {
        LRESULT r = SendMessage(frame, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        PlatformPumpMessages();
        return r;
    }

    // The menu item's state after the frame has refreshed it for a popup.
    UINT MenuState(UINT id)
    {
        for (int popup = 0; popup < 6; popup++)
            SendMessage(frame, WM_INITMENUPOPUP, (WPARAM)GetSubMenu(AppState.hMenu, popup),
                        popup);
        return GetMenuState(AppState.hMenu, id, MF_BYCOMMAND);
    }
    bool Grayed(UINT id) { return (MenuState(id) & MF_GRAYED) != 0; }
    bool Checked(UINT id) { return (GetMenuState(AppState.hMenu, id, MF_BYCOMMAND) & MF_CHECKED) != 0; }

    std::string Caption() const
    {
        char text[256];
        GetWindowText(frame, text, sizeof text);
        return text;
    }

    // Opens a file through the Open dialog.
    LRESULT Open(const std::string& path)
    {
        modal.openPaths.push_back(path);
        return Command(IDM_OPEN);
    }

    // Runs the editor: sets the title and values given (a value of nullptr
    // keeps the field), presses OK and, when the editor refused, Cancel.
    // Returns the message shown on OK ("" when none) and the focused field.
    struct EditResult {
        std::string message;
        int focusId = 0;
    };
    EditResult Edit(const char* title, const std::vector<const char*>& values)
    {
        EditResult result;
        modal.dialog = [&](ModalEvent& e) {
            HWND dlg = e.hwnd;
            if (title) SetDlgItemText(dlg, 2000, title);
            for (size_t i = 0; i < values.size(); i++)
                if (values[i]) SetDlgItemText(dlg, 2100 + int(i), values[i]);
            size_t before = modal.boxes.size();
            SendMessage(dlg, WM_COMMAND, IDOK, 0);
            if (modal.boxes.size() > before) {
                result.message = modal.boxes.back().text;
                HWND focus = GetFocus();
                for (int id = 2000; id <= 2124; id++)
                    if (focus && GetDlgItem(dlg, id) == focus) result.focusId = id;
                SendMessage(dlg, WM_COMMAND, IDCANCEL, 0);
            }
        };
        Command(IDM_EDIT);
        modal.dialog = nullptr;
        return result;
    }
    EditResult EditAll(const ParamSet& p)
    {
        std::vector<const char*> values;
        for (const std::string& v : p.values) values.push_back(v.c_str());
        return Edit(p.title.c_str(), values);
    }

    char savedDir[4096];
    TempFolder folder;
    ModalScript modal;
    HWND frame = nullptr;
    std::vector<std::string> startBoxes;  // message boxes shown while the frame was made
};

// Waits (pumping messages) until the file holds at least `minBytes` and has
// stopped growing; false after about 20 seconds.
inline bool WaitForFile(const std::string& path, size_t minBytes)
{
    size_t lastSize = 0;
    int stable = 0;
    for (int i = 0; i < 400 && stable < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        PlatformPumpMessages();
        size_t size = ReadFile(path).size();
        stable = size >= minBytes && size == lastSize ? stable + 1 : 0;
        lastSize = size;
    }
    return stable >= 3;
}

}  // namespace frametest
