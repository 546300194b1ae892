// Menus and accelerators: the menu resource as records (popups, items, texts
// with their shortcut text, the initial check mark), graying and checking by
// command and position with the previous state returned, no Qt shortcut made
// from a menu text, WM_INITMENUPOPUP before a popup opens and before the
// accelerator of a menu item, a grayed command not delivered, the accelerator
// table's keys (Ctrl+letter with or without Shift, virtual keys with exactly
// their modifiers), and the system menu's Close of a dialog.
#include "support/window_test_support.h"

#include <QAction>
#include <QFontDialog>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>
#include <cstring>

using namespace wintest;

// Qt's own entry for simulated keys, for the keys of Qt's font dialog, which
// is no window of the layer.
void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers mods,
                       const QString& text, bool autorep, ushort count);

namespace {

BOOL ENDONOKPROC(HWND hDlg, UINT msg, WPARAM wParam, LPARAM)
{
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(hDlg, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

class PlatformMenus : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterRecordClasses();
        menu = LoadMenu(nullptr, "quorvale");  // names are matched without regard to case
        ASSERT_TRUE(menu);
        frame = CreateWindow("Record", "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400,
                             nullptr, menu, nullptr, nullptr);
        ASSERT_TRUE(frame);
        accel = LoadAccelerators(nullptr, "QUORVALE");
        ASSERT_TRUE(accel);
        BeginRecording();
    }
    void TearDown() override { EndRecording(frame); }
    // Presses a key in the frame and runs the program's loop.
    void Press(UINT vk, UINT mods)
    {
        ASSERT_TRUE(PlatformKeyPressForTests(frame, vk, mods));
        RunProgramLoop(frame, nullptr, accel);
    }
    std::string Text(HMENU m, UINT id, UINT flags = MF_BYCOMMAND)
    {
        char text[64];
        GetMenuString(m, id, text, sizeof text, flags);
        return text;
    }

    HMENU menu = nullptr;
    HACCEL accel = nullptr;
    HWND frame = nullptr;
};

TEST_F(PlatformMenus, MenuResourceBecomesPopupsAndItems)
{
    ASSERT_EQ(GetMenuItemCount(menu), 6);
    const char* popups[] = {"&File", "&Edit", "&Model", "&Graph", "&Window", "&Help"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Text(menu, UINT(i), MF_BYPOSITION), popups[i]);
        EXPECT_EQ(GetMenuItemID(menu, i), UINT(-1));
        EXPECT_TRUE(GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_POPUP);
    }
    HMENU file = GetSubMenu(menu, 0);
    ASSERT_EQ(GetMenuItemCount(file), 8);
    EXPECT_EQ(GetMenuItemID(file, 1), 112u);
    EXPECT_EQ(GetMenuItemID(file, 4), 0u);  // a separator
    EXPECT_TRUE(GetMenuState(file, 4, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(Text(menu, 112), "&Open...\tCtrl+F12");
    EXPECT_EQ(GetMenuState(menu, 115, MF_BYCOMMAND), UINT(MF_CHECKED));
    HMENU fonts = GetSubMenu(GetSubMenu(menu, 3), 4);
    ASSERT_TRUE(fonts);
    EXPECT_EQ(GetMenuItemID(fonts, 0), 147u);
    EXPECT_EQ(GetSubMenu(menu, 6), nullptr);
    EXPECT_EQ(LoadMenu(nullptr, "NoSuchMenu"), nullptr);
}

TEST_F(PlatformMenus, GrayingAndCheckingReturnThePreviousState)
{
    EXPECT_EQ(EnableMenuItem(menu, 113, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(menu, 113, MF_BYCOMMAND | MF_GRAYED), MF_GRAYED);
    EXPECT_EQ(GetMenuState(menu, 113, MF_BYCOMMAND), UINT(MF_GRAYED));
    EXPECT_EQ(EnableMenuItem(menu, 113, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(CheckMenuItem(menu, 115, MF_BYCOMMAND | MF_UNCHECKED), UINT(MF_CHECKED));
    EXPECT_EQ(CheckMenuItem(menu, 115, MF_BYCOMMAND | MF_CHECKED), UINT(MF_UNCHECKED));
    // Items of nested popups are found by command from the menu bar.
    EXPECT_EQ(EnableMenuItem(menu, 148, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(GetSubMenu(GetSubMenu(menu, 3), 4), 2, MF_BYPOSITION), UINT(MF_GRAYED));
    // A command no item has.
    EXPECT_EQ(EnableMenuItem(menu, 146, MF_BYCOMMAND | MF_GRAYED), -1);
    EXPECT_EQ(CheckMenuItem(menu, 146, MF_BYCOMMAND | MF_CHECKED), UINT(-1));
    EXPECT_EQ(GetMenuState(menu, 146, MF_BYCOMMAND), UINT(-1));
}

TEST_F(PlatformMenus, MenuTextsMakeNoQtShortcuts)
{
    int actions = 0;
    for (QWidget* w : QApplication::allWidgets()) {
        auto* qmenu = qobject_cast<QMenu*>(w);
        if (!qmenu) continue;
        for (QAction* a : qmenu->actions()) {
            ++actions;
            EXPECT_TRUE(a->shortcut().isEmpty()) << a->text().toStdString();
        }
    }
    EXPECT_GT(actions, 20);
    // Ctrl+F12 comes to the window as a key, and only the accelerator table
    // makes it a command.
    PlatformKeyPressForTests(frame, VK_F12, FCONTROL);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, UINT(WM_KEYDOWN));
    PlatformPumpMessages();
    EXPECT_TRUE(Commands(frame).empty());
}

TEST_F(PlatformMenus, PopupIsInitialisedBeforeItOpensAndItsPickPostsTheCommand)
{
    ASSERT_TRUE(PlatformChooseMenuItemForTests(frame, 112));
    std::vector<Seen> inits = MessagesOf(frame, WM_INITMENUPOPUP);
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ((HMENU)inits[0].wParam, GetSubMenu(menu, 0));
    EXPECT_EQ(LOWORD(inits[0].lParam), 0);
    EXPECT_TRUE(Commands(frame).empty());  // posted, not yet dispatched
    PlatformPumpMessages();
    EXPECT_EQ(Commands(frame), std::vector<int>{112});

    // A popup within a popup: both are initialised, outer first.
    Log().clear();
    ASSERT_TRUE(PlatformChooseMenuItemForTests(frame, 133));
    inits = MessagesOf(frame, WM_INITMENUPOPUP);
    ASSERT_EQ(inits.size(), 2u);
    EXPECT_EQ((HMENU)inits[0].wParam, GetSubMenu(menu, 2));
    EXPECT_EQ((HMENU)inits[1].wParam, GetSubMenu(GetSubMenu(menu, 2), 1));
    EXPECT_EQ(LOWORD(inits[1].lParam), 1);
    PlatformPumpMessages();
    EXPECT_EQ(Commands(frame), std::vector<int>{133});

    // The procedure grays the item as its popup opens: it cannot be picked.
    Log().clear();
    Answers() = [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_INITMENUPOPUP) EnableMenuItem(menu, 121, MF_BYCOMMAND | MF_GRAYED);
        return std::nullopt;
    };
    EXPECT_FALSE(PlatformChooseMenuItemForTests(frame, 121));
    PlatformPumpMessages();
    EXPECT_EQ(Count(frame, WM_INITMENUPOPUP), 1);
    EXPECT_TRUE(Commands(frame).empty());
}

TEST_F(PlatformMenus, CheckMarkStaysTheProgramsAfterAPick)
{
    ASSERT_TRUE(PlatformChooseMenuItemForTests(frame, 115));
    PlatformPumpMessages();
    EXPECT_EQ(Commands(frame), std::vector<int>{115});
    // Only CheckMenuItem changes the mark, not the pick itself.
    EXPECT_EQ(GetMenuState(menu, 115, MF_BYCOMMAND), UINT(MF_CHECKED));
}

TEST_F(PlatformMenus, AcceleratorKeysGiveTheirCommands)
{
    struct Case {
        UINT vk;
        UINT mods;
        int command;  // 0 for none
    };
    const Case cases[] = {
        {'C', FCONTROL, 142},
        {'C', FCONTROL | FSHIFT, 142},
        {'L', FCONTROL, 146},
        {'F', FCONTROL, 115},
        {'C', 0, 0},
        {'C', FSHIFT, 0},
        {VK_F12, 0, 114},
        {VK_F12, FSHIFT, 113},
        {VK_F12, FCONTROL, 112},
        {VK_F12, FCONTROL | FSHIFT, 143},
        {VK_F12, FALT, 0},
        {VK_F4, FALT, 116},
        {VK_F4, FSHIFT, 152},
        {VK_F4, FCONTROL, 144},
        {VK_F4, 0, 0},
        {VK_F5, FSHIFT, 151},
        {VK_DELETE, FSHIFT, 144},
        {VK_DELETE, 0, 0},
        {VK_INSERT, FCONTROL, 142},
        {VK_F1, 0, 191},
        {VK_F1, FSHIFT, 0},
    };
    for (const Case& c : cases) {
        Log().clear();
        Press(c.vk, c.mods);
        std::vector<int> expected;
        if (c.command) expected.push_back(c.command);
        EXPECT_EQ(Commands(frame), expected) << "key " << c.vk << " modifiers " << c.mods;
    }
}

TEST_F(PlatformMenus, AcceleratorOfAMenuItemInitialisesItsPopupAndSkipsAGrayedOne)
{
    Answers() = [&](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        // The program grays Save while the File popup is brought up to date.
        if (msg == WM_INITMENUPOPUP && (HMENU)wParam == GetSubMenu(menu, 0))
            EnableMenuItem(menu, 113, MF_BYCOMMAND | MF_GRAYED);
        return std::nullopt;
    };
    Press(VK_F12, FSHIFT);
    std::vector<Seen> inits = MessagesOf(frame, WM_INITMENUPOPUP);
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ((HMENU)inits[0].wParam, GetSubMenu(menu, 0));
    EXPECT_EQ(Count(frame, WM_INITMENU), 1);
    EXPECT_TRUE(Commands(frame).empty());

    // An item of a nested popup brings both popups up to date first.
    Log().clear();
    Press('D', FCONTROL);
    inits = MessagesOf(frame, WM_INITMENUPOPUP);
    ASSERT_EQ(inits.size(), 2u);
    EXPECT_EQ((HMENU)inits[1].wParam, GetSubMenu(GetSubMenu(menu, 3), 4));
    EXPECT_EQ(Commands(frame), std::vector<int>{148});
    // The order: the popups first, then the command.
    EXPECT_EQ(Log().back().msg, UINT(WM_COMMAND));

    // A command with no menu item is delivered without any popup.
    Log().clear();
    Press('L', FCONTROL);
    EXPECT_EQ(Count(frame, WM_INITMENUPOPUP), 0);
    EXPECT_EQ(Commands(frame), std::vector<int>{146});
}

// One press of an accelerator key is one command: the key down and its
// character are not both taken, and neither the Enter that closes the dialog
// the command opened nor the release of the keys becomes another command.
TEST_F(PlatformMenus, OneAcceleratorPressIsOneCommandEvenWhenItOpensADialog)
{
    for (UINT mods : {UINT(FCONTROL), UINT(FCONTROL | FSHIFT)}) {
        Log().clear();
        Press('A', mods);
        EXPECT_EQ(Commands(frame), std::vector<int>{145}) << "modifiers " << mods;
        EXPECT_EQ(Count(frame, WM_CHAR), 0);  // the character became the command
    }

    // The command opens a modal dialog, which a person closes with Enter.
    int dialogs = 0, result = 0;
    Answers() = [&](HWND hwnd, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (hwnd != frame || msg != WM_COMMAND || LOWORD(wParam) != 145) return std::nullopt;
        ++dialogs;
        Person::Acts([this] {
            HWND focus = GetFocus();
            if (!focus || focus == frame) return false;
            return PlatformKeyPressForTests(focus, VK_RETURN, 0) != 0;
        });
        result = DialogBox(nullptr, "AboutBox", frame, ENDONOKPROC);
        return 0;
    };
    Log().clear();
    Press('A', FCONTROL);
    RunProgramLoop(frame, nullptr, accel);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Commands(frame), std::vector<int>{145});
    for (const Seen& s : MessagesOf(frame, WM_KEYDOWN)) EXPECT_NE(s.wParam, WPARAM(VK_RETURN));

    // The font dialog: its owner takes no input while it is open, so that a
    // Ctrl+A pressed over the frame just before Enter closes the dialog does
    // not wait in the queue to open a second one.  The keys let go over the
    // frame once it has closed are no command either.
    LOGFONT lf{};
    lf.lfHeight = -8;
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "Helv");
    CHOOSEFONT cf{};
    cf.lStructSize = CHOOSEFONT_SIZE;
    cf.hwndOwner = frame;
    cf.lpLogFont = &lf;
    cf.Flags = 0x12441;
    cf.nSizeMin = 6;
    cf.nSizeMax = 36;
    dialogs = 0;
    int chosen = 0;
    bool ownerEnabled = true;
    QWindow* frameWindow = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "frame") frameWindow = w->windowHandle();
    ASSERT_TRUE(frameWindow);
    Answers() = [&](HWND hwnd, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (hwnd != frame || msg != WM_COMMAND || LOWORD(wParam) != 145) return std::nullopt;
        if (++dialogs > 1) {
            Person::Acts([] {
                auto* dialog = Shown<QFontDialog>();
                if (dialog) dialog->reject();
                return dialog != nullptr;
            });
        } else {
            Person::Acts([&] {
                auto* dialog = Shown<QFontDialog>();
                if (!dialog || !dialog->windowHandle()) return false;
                ownerEnabled = IsWindowEnabled(frame);
                PlatformKeyPressForTests(frame, 'A', FCONTROL);
                qt_handleKeyEvent(dialog->windowHandle(), QEvent::KeyPress, Qt::Key_Return,
                                  Qt::NoModifier, "\r", false, 1);
                return true;
            });
        }
        chosen += ChooseFont(&cf);
        qt_handleKeyEvent(frameWindow, QEvent::KeyRelease, Qt::Key_A, Qt::ControlModifier,
                          QString(QChar(1)), false, 1);
        qt_handleKeyEvent(frameWindow, QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier, QString(),
                          false, 1);
        return 0;
    };
    Log().clear();
    Press('A', FCONTROL);
    RunProgramLoop(frame, nullptr, accel);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(chosen, 1);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(frame));
    EXPECT_EQ(Commands(frame), std::vector<int>{145});
}

TEST_F(PlatformMenus, StaleMenuAndTableHandlesAreRefused)
{
    EXPECT_EQ(GetMenuItemCount(nullptr), -1);
    EXPECT_EQ(LoadAccelerators(nullptr, "NoSuchTable"), nullptr);
    MSG msg{frame, WM_CHAR, 3, 0, 0, {0, 0}};
    EXPECT_EQ(TranslateAccelerator(frame, nullptr, &msg), 0);
    EXPECT_EQ(TranslateAccelerator(frame, (HACCEL)menu, &msg), 0);
    // The window's menu goes with the window.
    DestroyWindow(frame);
    EXPECT_EQ(GetMenuItemCount(menu), -1);
    EXPECT_EQ(GetSubMenu(menu, 0), nullptr);
    EXPECT_EQ(EnableMenuItem(menu, 113, MF_GRAYED), -1);
}

}  // namespace
