// The interface started as WinMain starts it (the platform itself is started
// by the shared test main): the strings loaded and the window classes
// registered once per test program, then either one frame kept for the whole
// program or, in FrameTest, a fresh frame per test in a fresh current folder
// with every message box and dialog answered from the test.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "document/document.h"
#include "frame/frame.h"
#include "platform/testing/testing.h"
#include "support/document_support.h"
#include "support/file_support.h"
#include "support/modal_support.h"
#include "support/process_support.h"

namespace testsupport {

// Loads the strings and registers the window classes, once, with the null
// instance handle of the tests.
inline void StartInterface()
{
    static bool started = false;
    if (started) return;
    started = true;
    AppState.hInst = nullptr;
    ASSERT_TRUE(InitApplication(nullptr));
}

// The frame for tests that share one: made the first time as WinMain makes
// it, shown normally, then kept for the rest of the test program.
inline HWND ProgramFrame()
{
    StartInterface();
    if (!AppState.hwndFrame) {
        CreateFrame(SW_SHOWNORMAL);
        PlatformPumpMessages();
    }
    return AppState.hwndFrame;
}

// Sends a menu command to the window and dispatches what follows from it.
inline LRESULT SendCommand(HWND window, int id)
{
    LRESULT r = SendMessage(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    PlatformPumpMessages();
    return r;
}

// The state of a freshly started program.
inline void ResetProgramState()
{
    HINSTANCE inst = AppState.hInst;
    AppState = APPSTATE{};
    AppState.hInst = inst;
    AppState.bCheckFileTimes = 1;
    AppState.bShowWells = 1;
    for (int16_t& chosen : AppState.graphChosen) chosen = 1;
    LoadString(AppState.hInst, IDS_CAPTION, AppStrings.szCaption, sizeof AppStrings.szCaption);
    std::memset(ParamTitle, 0, sizeof ParamTitle);
    std::memset(ParamText, 0, sizeof ParamText);
}

// A frame made as the program makes it, in a fresh current folder.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(folder.Enter());
        StartInterface();
        ResetProgramState();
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
        folder.Leave();
    }

    LRESULT Command(int id) { return SendCommand(frame, id); }

    // The menu item's state after the frame has refreshed it for a popup.
    UINT MenuState(UINT id)
    {
        for (int popup = 0; popup < 6; popup++)
            SendMessage(frame, WM_INITMENUPOPUP, (WPARAM)GetSubMenu(AppState.hMenu, popup), popup);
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
            if (title) SetDlgItemText(dlg, IDC_TITLE, title);
            for (size_t i = 0; i < values.size(); i++)
                if (values[i]) SetDlgItemText(dlg, IDC_FIRSTVALUE + int(i), values[i]);
            size_t before = modal.boxes.size();
            SendMessage(dlg, WM_COMMAND, IDOK, 0);
            if (modal.boxes.size() > before) {
                result.message = modal.boxes.back().text;
                HWND focus = GetFocus();
                for (int id = IDC_TITLE; id <= IDC_LASTVALUE; id++)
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

    TempFolder folder;
    // Every program the test started in its folder ends before the folder goes.
    ProgramsInFolder programs{folder.path};
    ModalRecorder modal;
    HWND frame = nullptr;
    std::vector<std::string> startBoxes;  // message boxes shown while the frame was made
};

}  // namespace testsupport
