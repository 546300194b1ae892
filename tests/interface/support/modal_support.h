// Answering the program's message boxes and dialogs from the test, and
// recording what they showed, so that no modal loop ever waits for a person.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/testing/testing.h"

namespace testsupport {

struct MessageBoxSeen {
    std::string text;
    std::string caption;
    UINT style;
};

// Answers every modal box of the program while it exists and records what
// each showed.  Message boxes get `answer` (OK when unset); dialogs go to
// `dialog` (Cancel when unset); file dialogs take the next path of their
// queue ("" or an empty queue cancels); font dialogs go to `font` (cancelled
// when unset).
struct ModalRecorder {
    std::vector<MessageBoxSeen> boxes;
    std::vector<std::string> dialogs;  // template names
    std::vector<ModalKind> fileDialogs;
    std::vector<OPENFILENAME> fileDialogRecords;
    std::function<int(const MessageBoxSeen&)> answer;
    std::function<void(ModalEvent&)> dialog;
    std::function<void(ModalEvent&)> font;
    std::deque<std::string> openPaths, savePaths;

    ModalRecorder()
    {
        PlatformSetModalHandler([this](ModalEvent& e) { Handle(e); });
    }
    ~ModalRecorder() { PlatformSetModalHandler(nullptr); }
    ModalRecorder(const ModalRecorder&) = delete;
    ModalRecorder& operator=(const ModalRecorder&) = delete;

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
        case ModalKind::ChooseFont:
            e.answer = 0;
            if (font) font(e);
            break;
        default: e.answer = 0; break;
        }
    }

    // The texts of the message boxes shown, in order.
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

}  // namespace testsupport
