// The help viewer's window, worked in process as a person works it: Esc closes
// it as its Close button does, wherever the focus is; other keys leave it open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>
#include <memory>

#include "help_window.h"

// Qt's own entry for simulated keys: the path a pressed key takes, shortcuts
// first, then the focused widget.
void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers mods,
                       const QString& text, bool autorep, ushort count);

namespace {

enum class Act { EscapeOnButton, EscapeInText, CloseButton, LetterKey, ReturnInText };

void Press(QWidget* window, int key, const QString& text)
{
    qt_handleKeyEvent(window->windowHandle(), QEvent::KeyPress, key, Qt::NoModifier, text, false, 1);
    qt_handleKeyEvent(window->windowHandle(), QEvent::KeyRelease, key, Qt::NoModifier, text, false, 1);
    QApplication::processEvents();
}

TEST(HelpViewer, EscClosesTheWindowAsCloseDoes)
{
    struct Case {
        const char* what;
        Act act;
        bool closes;
    };
    const Case cases[] = {
        {"Esc with the focus on Close", Act::EscapeOnButton, true},
        {"Esc with the focus in the text", Act::EscapeInText, true},
        {"the Close button", Act::CloseButton, true},
        {"a letter", Act::LetterKey, false},
        {"Return in the text", Act::ReturnInText, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<QWidget> window(NewHelpWindow("QVHELP.WRI - Help", "Help text\nline two\n"));
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
        ASSERT_TRUE(window->isVisible());
        auto* text = window->findChild<QPlainTextEdit*>();
        QPushButton* close =
            window->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
        ASSERT_TRUE(text && close);
        switch (c.act) {
        case Act::EscapeOnButton:
            close->setFocus();
            Press(window.get(), Qt::Key_Escape, "\x1b");
            break;
        case Act::EscapeInText:
            text->setFocus();
            Press(window.get(), Qt::Key_Escape, "\x1b");
            break;
        case Act::CloseButton: close->click(); break;
        case Act::LetterKey:
            text->setFocus();
            Press(window.get(), Qt::Key_A, "a");
            break;
        case Act::ReturnInText:
            text->setFocus();
            Press(window.get(), Qt::Key_Return, "\r");
            break;
        }
        QApplication::processEvents();
        EXPECT_EQ(window->isVisible(), !c.closes);
        EXPECT_EQ(text->toPlainText(), "Help text\nline two\n");
    }
}

}  // namespace
