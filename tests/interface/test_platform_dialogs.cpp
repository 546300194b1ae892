// Dialogs and message boxes: a template laid out in dialog units of its font,
// its controls in template order, WM_INITDIALOG and the focus, the owner
// disabled while a modal dialog runs, the notifications EN_CHANGE and
// BN_CLICKED, the edit messages, Enter, Esc and the system menu's Close,
// the beep of an edit field whose limit cuts what is typed or pasted,
// modeless dialogs with IsDialogMessage, message boxes answered by the test
// handler or, on the screen, by a person while the queue keeps flowing, and
// the frames of both (a caption and Close, a fixed size, wide enough for the
// caption).
#include "shared/ids.h"
#include "support/window_test_support.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <cmath>
#include <cstring>

using namespace wintest;

namespace {

// Holds each message TESTDLGPROC gets, in order of arrival, whoever answers it. Tests clear it
// just before the step they watch, so that comparing it with an exact list also proves that
// nothing else was sent.
std::vector<Seen> DialogLog;
// Once set, this answers in place of the default rules in TESTDLGPROC, so it must call EndDialog
// itself or a modal dialog runs on. SetUp and TearDown both empty it, which keeps one test's
// answers out of the next.
std::function<BOOL(HWND, UINT, WPARAM, LPARAM)> DialogAnswer;

// Logs first and answers afterwards, so a message handled by DialogAnswer is in the log too. By
// default it returns TRUE for WM_INITDIALOG, which lets the dialog give the focus to the control
// named in wParam, and ends the dialog on OK or Cancel with that button's id, the value DialogBox
// then returns.
BOOL TESTDLGPROC(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    DialogLog.push_back({hDlg, msg, wParam, lParam});
    if (DialogAnswer) return DialogAnswer(hDlg, msg, wParam, lParam);
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(hDlg, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

// The WM_COMMAND of the dialog procedure, as "id/code".
std::vector<std::string> DialogCommands()
{
    // The low word of wParam is the control's id, the high word the notification code. The id goes
    // through short so that a control numbered -1 reads "-1" and not "65535". Edit field 2100
    // sending EN_CHANGE (0x0300) gives "2100/768", and OK clicked gives "1/0".
    std::vector<std::string> commands;
    for (const Seen& s : DialogLog)
        if (s.msg == WM_COMMAND)
            commands.push_back(std::to_string(short(LOWORD(s.wParam))) + "/" +
                               std::to_string(HIWORD(s.wParam)));
    return commands;
}

// A horizontal dialog unit is a quarter of the font's average character width, a vertical one an
// eighth of its height, so callers pass 4 or 8 as the divisor. The result is rounded to the
// nearest pixel: 30 units at a width of 5 make 37.5 and so 38, where integer division would give
// 37.
int Units(int units, int base, int divisor) { return int(std::lround(double(units) * base / divisor)); }

// Gives each test a visible owner window and empty logs. Dialogs are opened either through Run,
// where the modal handler plays the user from inside DialogBox, or with no handler set, where
// Person::Acts works on the box on the screen.
class PlatformDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterRecordClasses();
        owner = CreateWindow("Record", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480,
                             nullptr, nullptr, nullptr, nullptr);
        // Messages left over from creating the window are delivered before the logs are cleared.
        // In the other order they would land in the fresh logs and be counted by the test.
        PlatformPumpMessages();
        DialogLog.clear();
        DialogAnswer = nullptr;
        Log().clear();
    }
    void TearDown() override
    {
        // The handler and the answer function may refer to locals of the test body, which are gone
        // by now. Both are dropped before DestroyWindow and the pump cause further messages.
        PlatformSetModalHandler(nullptr);
        DialogAnswer = nullptr;
        DestroyWindow(owner);
        PlatformPumpMessages();
    }
    // Runs a dialog whose handler is `inside`.
    int Run(const char* name, std::function<void(HWND)> inside)
    {
        // The handler runs while DialogBox is still in its call, after WM_INITDIALOG. `inside`
        // must end the dialog, or leave a click, key or message behind that does, because
        // DialogBox returns only then. A failed ASSERT_EQ leaves just this lambda, not Run.
        PlatformSetModalHandler([inside](ModalEvent& e) {
            ASSERT_EQ(e.kind, ModalKind::Dialog);
            inside(e.hwnd);
        });
        int result = DialogBox(nullptr, name, owner, TESTDLGPROC);
        // Taken off at once so that a later box in the same test appears on the screen, as the
        // message boxes do that follow the About box in the caption test.
        PlatformSetModalHandler(nullptr);
        return result;
    }
    HWND owner = nullptr;
};

TEST_F(PlatformDialogs, TemplateIsLaidOutInDialogUnitsWithItsControlsInOrder)
{
    // The expected sizes are computed from this font's metrics because those differ between
    // machines. With an average width of 5 and a height of 13, the client area of 180 by 120 units
    // is 225 by 195 pixels.
    QFontMetrics metrics(QFont("Helv", 8));
    int ax = metrics.averageCharWidth(), ay = metrics.height();
    std::vector<int> ids;
    RECT client{}, box{}, label{}, ok{};
    bool visible = false, ownerEnabled = true;
    HWND dialog = nullptr, focus = nullptr;
    char caption[32] = "";
    int result = Run("GraphBox", [&](HWND hDlg) {
        dialog = hDlg;
        GetWindowText(hDlg, caption, sizeof caption);
        GetClientRect(hDlg, &client);
        // Goes through the sibling chain from the first child and looks each window up among the
        // known ids. A control that matches none is entered as -1, which accounts for the first
        // and third entries of the expected list.
        for (HWND w = GetWindow(hDlg, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
            int id = -1;
            for (int candidate : {IDC_CURRENTFILE, IDC_GRAPHBOX0, IDC_GRAPHLABEL0, IDC_GRAPHBOX1,
                                  IDC_GRAPHLABEL1, IDC_GRAPHBOX2, IDC_GRAPHLABEL2, IDOK, IDCANCEL})
                if (GetDlgItem(hDlg, candidate) == w) id = candidate;
            ids.push_back(id);
        }
        // These rectangles are in screen coordinates, so the checks use sizes and distances
        // between controls, which do not depend on where the dialog stands. They are read here
        // because the windows are gone once DialogBox returns.
        GetWindowRect(GetDlgItem(hDlg, IDC_GRAPHBOX0), &box);
        GetWindowRect(GetDlgItem(hDlg, IDC_GRAPHLABEL0), &label);
        GetWindowRect(GetDlgItem(hDlg, IDOK), &ok);
        visible = IsWindowVisible(hDlg);
        ownerEnabled = IsWindowEnabled(owner);
        focus = GetFocus();
        SendMessage(hDlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_STREQ(caption, "Display Graphs");
    EXPECT_EQ(client.right, Units(180, ax, 4));
    EXPECT_EQ(client.bottom, Units(120, ay, 8));
    EXPECT_EQ(ids,
              (std::vector<int>{-1, IDC_CURRENTFILE, -1, IDC_GRAPHBOX0, IDC_GRAPHLABEL0, IDC_GRAPHBOX1,
                                IDC_GRAPHLABEL1, IDC_GRAPHBOX2, IDC_GRAPHLABEL2, IDOK, IDCANCEL}));
    EXPECT_EQ(box.right - box.left, Units(12, ax, 4));
    EXPECT_EQ(box.bottom - box.top, Units(12, ay, 8));
    // Each edge is rounded from its own offset in the template, so a distance is the difference of
    // two rounded values. At a font height of 13, rows 65 and 63 become 106 and 102, which are 4
    // pixels apart, while 2 units rounded alone would give 3.
    EXPECT_EQ(label.left - box.left, Units(30, ax, 4) - Units(15, ax, 4));
    EXPECT_EQ(label.top - box.top, Units(65, ay, 8) - Units(63, ay, 8));
    EXPECT_EQ(ok.right - ok.left, Units(40, ax, 4));
    EXPECT_EQ(ok.bottom - ok.top, Units(14, ay, 8));
    EXPECT_TRUE(visible);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_FALSE(IsWindow(dialog));
    // WM_INITDIALOG came first, with the first tab stop, which got the focus.
    ASSERT_FALSE(DialogLog.empty());
    EXPECT_EQ(DialogLog[0].msg, UINT(WM_INITDIALOG));
    EXPECT_EQ(focus, (HWND)DialogLog[0].wParam);
    // The log covers the dialog's whole life, so the one entry, sent by the handler itself, also
    // shows that opening it and placing the focus produce no command.
    EXPECT_EQ(DialogCommands(), std::vector<std::string>{"1/0"});
}

TEST_F(PlatformDialogs, ProcedureThatSetsTheFocusItselfKeepsIt)
{
    HWND focus = nullptr, wanted = nullptr;
    DialogAnswer = [&](HWND hDlg, UINT msg, WPARAM wParam, LPARAM) -> BOOL {
        if (msg == WM_INITDIALOG) {
            // FALSE from WM_INITDIALOG tells the dialog manager that the focus is already placed.
            // TRUE would let it move the focus to the control passed in wParam.
            SetFocus(GetDlgItem(hDlg, IDC_FIRSTVALUE + 10));
            return FALSE;
        }
        // The default rules of TESTDLGPROC are out of play here, so without this line the Cancel
        // sent below would leave the dialog running.
        if (msg == WM_COMMAND && LOWORD(wParam) == IDCANCEL) EndDialog(hDlg, IDCANCEL);
        return FALSE;
    };
    EXPECT_EQ(Run("EditBox",
                  [&](HWND hDlg) {
                      // Pumping first gives a focus change that is still waiting in the queue the
                      // chance to happen, so the focus read next is the settled one.
                      PlatformPumpMessages();
                      focus = GetFocus();
                      wanted = GetDlgItem(hDlg, IDC_FIRSTVALUE + 10);
                      SendMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
                  }),
              IDCANCEL);
    EXPECT_EQ(focus, wanted);
}

TEST_F(PlatformDialogs, EditFieldsNotifyAndKeepToTheirLimits)
{
    std::vector<std::string> commandsBeforeInit;
    std::string typed, limited, whole, small, replaced;
    int length = -1;
    char canary[8];
    int result = Run("EditBox", [&](HWND hDlg) {
        HWND edit = GetDlgItem(hDlg, IDC_FIRSTVALUE);
        // Notifications flow only from WM_INITDIALOG on, and are sent at once.
        EXPECT_EQ(DialogLog[0].msg, UINT(WM_INITDIALOG));
        DialogLog.clear();
        SetDlgItemText(hDlg, IDC_FIRSTVALUE, "12");
        // Replacing the text counts as one change however long it is: "12" gives a single entry,
        // while the two characters typed below give two.
        ASSERT_EQ(DialogCommands(), std::vector<std::string>{"2100/768"});  // EN_CHANGE
        EXPECT_EQ((HWND)DialogLog.back().lParam, edit);
        DialogLog.clear();
        // Typing as a person: one EN_CHANGE for each character.
        ASSERT_TRUE(PlatformTypeForTests(edit, "34"));
        EXPECT_EQ(DialogCommands(), (std::vector<std::string>{"2100/768", "2100/768"}));
        char text[16];
        GetDlgItemText(hDlg, IDC_FIRSTVALUE, text, sizeof text);
        typed = text;
        // The limit stops typing, not the program's own text.
        SendDlgItemMessage(hDlg, IDC_FIRSTVALUE, EM_LIMITTEXT, 7, 0);
        // The field holds 4 of its 7 characters, so 5, 6 and 7 go in and 8 and 9 are refused.
        PlatformTypeForTests(edit, "56789");
        GetDlgItemText(hDlg, IDC_FIRSTVALUE, text, sizeof text);
        limited = text;
        SetDlgItemText(hDlg, IDC_FIRSTVALUE, "0123456789");
        GetDlgItemText(hDlg, IDC_FIRSTVALUE, text, sizeof text);
        whole = text;
        length = int(SendDlgItemMessage(hDlg, IDC_FIRSTVALUE, WM_GETTEXTLENGTH, 0, 0));
        // The buffer is filled with a marker and then offered as 4 bytes long. Three characters
        // and the terminator fit, "012" and a zero byte, and the marker in byte 4 must survive,
        // which proves that nothing is written past the given size.
        std::memset(canary, '#', sizeof canary);
        GetDlgItemText(hDlg, IDC_FIRSTVALUE, canary, 4);
        small = std::string(canary, 3);
        // All of it selected, one character typed replaces it.
        SendDlgItemMessage(hDlg, IDC_FIRSTVALUE, EM_SETSEL, 0, MAKELPARAM(0, 32767));
        // The field holds ten characters, three over its limit, yet the typed one goes in: it
        // takes the place of the selection, and the selection's end at 32767 reaches past the text
        // and so covers it whole.
        PlatformTypeForTests(edit, "x");
        GetDlgItemText(hDlg, IDC_FIRSTVALUE, text, sizeof text);
        replaced = text;
        SendMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(typed, "1234");
    EXPECT_EQ(limited, "1234567");
    EXPECT_EQ(whole, "0123456789");
    EXPECT_EQ(length, 10);
    EXPECT_EQ(small, "012");
    EXPECT_EQ(canary[3], '\0');
    EXPECT_EQ(canary[4], '#');
    EXPECT_EQ(replaced, "x");
}

TEST_F(PlatformDialogs, EditFieldBeepsWhenItsLimitCutsWhatIsTypedOrPasted)
{
    // A field of 7 characters holding `start` with the selection given (the
    // caret where both ends meet) takes a text typed or pasted.
    const struct {
        const char* what;
        const char* start;
        int selStart, selEnd;
        bool paste;
        const char* text;
        const char* result;
        // Typing counts a beep for each refused character, so "56789" after "1234" gives two. A
        // paste that is cut gives one beep however much is lost. A selection makes room first:
        // "1234567" without characters 2 and 3 has five left, so "ab" of "abc" fits and the result
        // is "12ab567".
        int beeps;
    } cases[] = {
        {"typed past the limit", "1234", 4, 4, false, "56789", "1234567", 2},
        {"typed into a full field", "1234567", 7, 7, false, "8", "1234567", 1},
        {"typed up to the limit", "12", 2, 2, false, "34567", "1234567", 0},
        {"pasted past the limit", "", 0, 0, true, "0.000012345", "0.00001", 1},
        {"pasted between characters", "12", 1, 1, true, "9999999", "1999992", 1},
        {"pasted over a selection", "1234567", 2, 4, true, "abc", "12ab567", 1},
        {"pasted up to the limit", "123", 3, 3, true, "4567", "1234567", 0},
        {"pasted into a full field", "1234567", 0, 0, true, "0", "1234567", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string result;
        int beeps = -1;
        Run("EditBox", [&](HWND hDlg) {
            HWND edit = GetDlgItem(hDlg, IDC_FIRSTVALUE);
            SendDlgItemMessage(hDlg, IDC_FIRSTVALUE, EM_LIMITTEXT, 7, 0);
            SetDlgItemText(hDlg, IDC_FIRSTVALUE, c.start);
            // Counting starts after the field has its starting text and stops before the dialog is
            // closed, so the count belongs to the typing or pasting alone. It is read before
            // counting is switched off.
            PlatformCountBeepsForTests(true);
            SendDlgItemMessage(hDlg, IDC_FIRSTVALUE, EM_SETSEL, 0, MAKELPARAM(c.selStart, c.selEnd));
            if (c.paste) {
                // The paste takes the real path: the text goes on Qt's clipboard, replacing what
                // was there, and Ctrl+V goes to the field.
                QApplication::clipboard()->setText(QString::fromLatin1(c.text));
                PlatformKeyPressForTests(edit, 'V', FCONTROL);
            } else {
                PlatformTypeForTests(edit, c.text);
            }
            beeps = PlatformBeepsForTests();
            PlatformCountBeepsForTests(false);
            char text[16];
            GetDlgItemText(hDlg, IDC_FIRSTVALUE, text, sizeof text);
            result = text;
            SendMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(beeps, c.beeps);
    }
}

TEST_F(PlatformDialogs, ProgramsOwnLongerTextIsNoCauseToBeep)
{
    std::string set, shrunk;
    int beeps = -1;
    Run("EditBox", [&](HWND hDlg) {
        HWND edit = GetDlgItem(hDlg, IDC_FIRSTVALUE);
        SendDlgItemMessage(hDlg, IDC_FIRSTVALUE, EM_LIMITTEXT, 7, 0);
        PlatformCountBeepsForTests(true);
        SetDlgItemText(hDlg, IDC_FIRSTVALUE, "0123456789");
        char text[16];
        GetDlgItemText(hDlg, IDC_FIRSTVALUE, text, sizeof text);
        set = text;
        // Backspace leaves nine characters, still over the limit of 7. The field must neither trim
        // them to the limit nor beep, since the limit applies to what is added and not to what is
        // there.
        PlatformKeyPressForTests(edit, VK_BACK, 0);
        GetDlgItemText(hDlg, IDC_FIRSTVALUE, text, sizeof text);
        shrunk = text;
        beeps = PlatformBeepsForTests();
        PlatformCountBeepsForTests(false);
        SendMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(set, "0123456789");
    EXPECT_EQ(shrunk, "012345678");
    EXPECT_EQ(beeps, 0);
}

TEST_F(PlatformDialogs, ButtonsAndCheckBoxesNotifyWhenClicked)
{
    bool checkedAfterClick = false, checkedBySetting = false;
    std::vector<std::string> afterClick;
    int result = Run("GraphBox", [&](HWND hDlg) {
        CheckDlgButton(hDlg, IDC_GRAPHBOX1, BST_CHECKED);
        checkedBySetting = IsDlgButtonChecked(hDlg, IDC_GRAPHBOX1) == BST_CHECKED;
        // Drops whatever setting the other check box may have logged, so that afterClick shows the
        // click on its own.
        DialogLog.clear();
        ASSERT_TRUE(PlatformClickForTests(GetDlgItem(hDlg, IDC_GRAPHBOX0)));
        checkedAfterClick = IsDlgButtonChecked(hDlg, IDC_GRAPHBOX0) == BST_CHECKED;
        EXPECT_TRUE(DialogCommands().empty());  // posted
        // The click changes the check mark at once, but its BN_CLICKED waits in the queue. Only
        // this pump brings it to the dialog procedure.
        PlatformPumpMessages();
        afterClick = DialogCommands();
        EXPECT_FALSE(PlatformClickForTests(GetDlgItem(hDlg, IDC_CURRENTFILE)));  // a static
        // A disabled button refuses the click and sends nothing, so Cancel cannot end the dialog
        // before the OK click below does.
        EnableWindow(GetDlgItem(hDlg, IDCANCEL), FALSE);
        EXPECT_FALSE(PlatformClickForTests(GetDlgItem(hDlg, IDCANCEL)));
        // The OK button, clicked: the dialog ends in the loop that follows.
        ASSERT_TRUE(PlatformClickForTests(GetDlgItem(hDlg, IDOK)));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(checkedBySetting);
    EXPECT_TRUE(checkedAfterClick);
    EXPECT_EQ(afterClick, std::vector<std::string>{"1001/0"});
    EXPECT_EQ(DialogCommands().back(), "1/0");
}

// A system-modal box stays above other programs' windows; an ordinary one
// does not claim that.
TEST_F(PlatformDialogs, SystemModalMessageBoxStaysOnTop)
{
    // The same box is shown twice, and only the modality bits differ, so a difference in the flag
    // can come from nothing else.
    for (UINT modality : {UINT(MB_APPLMODAL), UINT(MB_SYSTEMMODAL)}) {
        bool onTop = false;
        // The step is set up before MessageBox because that call does not return until the box is
        // answered. It returns false while no box is shown, and reads the flag before the click
        // that closes the box.
        Person::Acts([&] {
            auto* box = Shown<QMessageBox>();
            if (!box) return false;
            onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            box->button(QMessageBox::Yes)->click();
            return true;
        });
        EXPECT_EQ(MessageBox(owner, "Use them?", "QuorVale", MB_YESNO | MB_ICONQUESTION | modality),
                  IDYES);
        EXPECT_EQ(onTop, modality == MB_SYSTEMMODAL) << modality;
    }
}

// The drop-down lists of "RangesBox": items added in order, a selection set
// by the program in silence and one a person makes posting CBN_SELCHANGE,
// the text of the item shown, and a closed box no higher than its template.
TEST_F(PlatformDialogs, DropDownListsHoldTheirItemsAndNotifyAPersonsChoice)
{
    QFontMetrics metrics(QFont("Helv", 8));
    int ay = metrics.height();
    std::vector<LRESULT> added;
    LRESULT none = 0, set = 0, outside = 0, afterOutside = 0, chosen = 0;
    // `cleared` starts as "x" so that the empty string expected later must have been written by
    // GetWindowText.
    char text[32] = "", cleared[32] = "x";
    std::vector<std::string> commandsBefore, commandsAfter;
    RECT box{};
    bool choiceRefused = false;
    int result = Run("RangesBox", [&](HWND hDlg) {
        HWND list = GetDlgItem(hDlg, IDC_FIRSTRANGEDIST);
        ASSERT_TRUE(list);
        none = SendMessage(list, CB_GETCURSEL, 0, 0);
        for (const char* item : {"first", "second", "third"})
            added.push_back(SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item)));
        DialogLog.clear();
        set = SendMessage(list, CB_SETCURSEL, 1, 0);
        GetWindowText(list, text, sizeof text);
        // A notification for the program's own selection might be posted and not sent. The pump
        // would bring it into the log before the log is found empty.
        PlatformPumpMessages();
        commandsBefore = DialogCommands();
        // The items have the indices 0 to 2, so 3 is just past the end. The call returns CB_ERR
        // and also takes away the selection of "second", which leaves the box with no text.
        outside = SendMessage(list, CB_SETCURSEL, 3, 0);
        afterOutside = SendMessage(list, CB_GETCURSEL, 0, 0);
        GetWindowText(list, cleared, sizeof cleared);
        ASSERT_TRUE(PlatformChooseListItemForTests(list, 2));
        chosen = SendMessage(list, CB_GETCURSEL, 0, 0);
        PlatformPumpMessages();
        // The log was last cleared before the first CB_SETCURSEL, so the single CBN_SELCHANGE also
        // shows that the refused index sent nothing.
        commandsAfter = DialogCommands();
        EnableWindow(list, FALSE);
        choiceRefused = !PlatformChooseListItemForTests(list, 0);
        GetWindowRect(list, &box);
        SendMessage(hDlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(none, CB_ERR);
    EXPECT_EQ(added, (std::vector<LRESULT>{0, 1, 2}));
    EXPECT_EQ(set, 1);
    EXPECT_STREQ(text, "second");
    EXPECT_TRUE(commandsBefore.empty());
    EXPECT_EQ(outside, CB_ERR);
    EXPECT_EQ(afterOutside, CB_ERR);
    EXPECT_STREQ(cleared, "");
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(commandsAfter, std::vector<std::string>{std::to_string(IDC_FIRSTRANGEDIST) + "/" +
                                                      std::to_string(CBN_SELCHANGE)});
    EXPECT_TRUE(choiceRefused);
    // The template's height counts the open list; the closed box is lower.
    EXPECT_GT(box.bottom - box.top, 0);
    // The template gives the list 70 units, which is 114 pixels at a font height of 13. A closed
    // box of that height would cover the controls below it.
    EXPECT_LT(box.bottom - box.top, Units(70, ay, 8));
}

TEST_F(PlatformDialogs, EnterEscAndTheSystemMenusCloseAreCommands)
{
    // Like the About boxes: only OK ends the dialog.
    DialogAnswer = [](HWND hDlg, UINT msg, WPARAM wParam, LPARAM) -> BOOL {
        // Cancel is logged but not acted on, so the dialog outlives both Esc and Close, and each
        // can leave its own "2/0" in the log.
        if (msg == WM_INITDIALOG) return TRUE;
        if (msg == WM_COMMAND && LOWORD(wParam) == IDOK) {
            EndDialog(hDlg, IDOK);
            return TRUE;
        }
        return FALSE;
    };
    int result = Run("AboutBox", [](HWND hDlg) {
        HWND ok = GetDlgItem(hDlg, IDOK);
        // Enter comes last because its OK ends the dialog. The log then reads Cancel, Cancel, OK,
        // in the order of these three calls.
        PlatformKeyPressForTests(ok, VK_ESCAPE, 0);
        PostMessage(hDlg, WM_SYSCOMMAND, SC_CLOSE, 0);
        PlatformKeyPressForTests(ok, VK_RETURN, 0);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(DialogCommands(), (std::vector<std::string>{"2/0", "2/0", "1/0"}));
}

TEST_F(PlatformDialogs, EnterPressesTheFocusedButtonOrTheDefaultOneWhenEnabled)
{
    // On an edit field Enter is the default button, OK; disabled, it does nothing.
    int result = Run("EditBox", [](HWND hDlg) {
        // With OK disabled, Enter in the title field finds no button to press and the dialog stays
        // open. Enter on Cancel then presses Cancel itself, since a focused button goes before the
        // default one.
        EnableWindow(GetDlgItem(hDlg, IDOK), FALSE);
        PlatformKeyPressForTests(GetDlgItem(hDlg, IDC_TITLE), VK_RETURN, 0);
        PlatformKeyPressForTests(GetDlgItem(hDlg, IDCANCEL), VK_RETURN, 0);
    });
    EXPECT_EQ(result, IDCANCEL);
    std::vector<std::string> presses;
    // The edit fields may add notifications of their own, so only the presses of OK and Cancel are
    // kept. The lone "2/0" shows that the first Enter pressed nothing.
    for (const std::string& c : DialogCommands())
        if (c == "1/0" || c == "2/0") presses.push_back(c);
    EXPECT_EQ(presses, std::vector<std::string>{"2/0"});
}

TEST_F(PlatformDialogs, ModelessDialogTakesItsOwnKeysThroughIsDialogMessage)
{
    HWND dlg = CreateDialog(nullptr, "AbortBox", owner, TESTDLGPROC);
    ASSERT_TRUE(dlg);
    EXPECT_TRUE(IsWindowVisible(dlg));  // WS_VISIBLE in its template
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetParent(dlg), owner);
    PlatformPumpMessages();
    DialogLog.clear();
    // Two messages now wait in order, the key for the dialog's button and one for the owner. The
    // loop below takes them one at a time, as a program's own loop does, and IsDialogMessage must
    // claim the first and pass on the second.
    PlatformKeyPressForTests(GetDlgItem(dlg, IDCANCEL), VK_ESCAPE, 0);
    PostMessage(owner, WM_USER, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_TRUE(IsDialogMessage(dlg, &msg));
    EXPECT_EQ(DialogCommands(), std::vector<std::string>{"2/0"});
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, owner);
    EXPECT_FALSE(IsDialogMessage(dlg, &msg));
    DestroyWindow(dlg);
    EXPECT_FALSE(IsWindow(dlg));
    // A program's loop may still hold the handle after the dialog is destroyed. The call then
    // answers false, so the message goes on to the normal dispatch.
    EXPECT_FALSE(IsDialogMessage(dlg, &msg));
}

TEST_F(PlatformDialogs, GrayedCloseOfTheSystemMenuClosesNothing)
{
    // Nothing here ends or destroys the dialog, so Close can be tried grayed and then enabled on
    // the same window, and the log alone tells whether it became a Cancel.
    DialogAnswer = [](HWND, UINT msg, WPARAM, LPARAM) -> BOOL { return msg == WM_INITDIALOG; };
    HWND dlg = CreateDialog(nullptr, "AbortBox", owner, TESTDLGPROC);
    ASSERT_TRUE(dlg);
    HMENU system = GetSystemMenu(dlg, FALSE);
    ASSERT_TRUE(system);
    EXPECT_EQ(GetSystemMenu(dlg, FALSE), system);
    // EnableMenuItem returns the item's state before the change, so this also checks that Close
    // starts out enabled.
    EXPECT_EQ(EnableMenuItem(system, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    DialogLog.clear();
    // Closing is tried by the menu command and by WM_CLOSE directly. With the item grayed, neither
    // may turn into a Cancel command.
    SendMessage(dlg, WM_SYSCOMMAND, SC_CLOSE, 0);
    SendMessage(dlg, WM_CLOSE, 0, 0);
    EXPECT_TRUE(DialogCommands().empty());
    EXPECT_TRUE(IsWindow(dlg));
    EnableMenuItem(system, SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
    SendMessage(dlg, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(DialogCommands(), std::vector<std::string>{"2/0"});
    DestroyWindow(dlg);
    EXPECT_EQ(GetMenuItemCount(system), -1);  // the system menu went with its window
}

TEST_F(PlatformDialogs, DialogOnTheScreenRunsUntilAPersonEndsIt)
{
    bool sawOwnerMessage = false;
    // Posted before the dialog opens and not pumped here, so it can reach the owner only through
    // the message loop that DialogBox runs.
    PostMessage(owner, WM_USER + 5, 0, 0);
    Person::Acts([&] {
        sawOwnerMessage = Count(owner, WM_USER + 5) == 1;
        HWND ok = nullptr;
        // The step has no handle to the dialog, so it searches the windows after the owner for one
        // that contains IDC_GRAPHBOX2. Until one is found, `ok` is null and the step returns
        // false.
        for (HWND w = GetWindow(owner, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
            if (GetDlgItem(w, IDC_GRAPHBOX2)) ok = GetDlgItem(w, IDOK);
        return ok && PlatformClickForTests(ok);
    });
    EXPECT_EQ(DialogBox(nullptr, "GraphBox", owner, TESTDLGPROC), IDOK);
    EXPECT_TRUE(sawOwnerMessage);
    EXPECT_TRUE(IsWindowEnabled(owner));
    // A template that does not exist gives -1, and the owner must not be left disabled by the
    // failed call.
    EXPECT_EQ(DialogBox(nullptr, "NoSuchBox", owner, TESTDLGPROC), -1);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

// What the frame of a box on the screen offers a person.
struct BoxFrame {
    bool caption = false, close = false, minimize = false, maximize = false;
    bool fixedSize = false;
    bool staysNormal = false;  // asked to minimise or maximise, it stays as it was, in sight
    int width = 0;
};

// Flags, size limits and width are read first, because the attempts to minimise and maximise that
// follow may change the window. Call it on a box that is already shown, since staysNormal depends
// on it being visible.
BoxFrame FrameOf(QWidget* box)
{
    BoxFrame f;
    Qt::WindowFlags flags = box->windowFlags();
    bool custom = flags & Qt::CustomizeWindowHint;  // without it Qt asks for every button
    f.caption = flags & Qt::WindowTitleHint;
    f.close = flags & Qt::WindowCloseButtonHint;
    f.minimize = !custom || (flags & Qt::WindowMinimizeButtonHint);
    f.maximize = !custom || (flags & Qt::WindowMaximizeButtonHint);
    f.fixedSize = box->minimumSize() == box->maximumSize() && box->size() == box->minimumSize();
    f.width = box->width();
    box->showMinimized();
    // The result of minimising is taken before maximising is tried, as the second call would hide
    // what the first one did. staysNormal needs both attempts to fail.
    bool normal = !box->isMinimized() && box->isVisible();
    box->showMaximized();
    f.staysNormal = normal && !box->isMaximized() && box->isVisible();
    return f;
}

// The width a caption needs in a title bar: its text in the bold title font,
// the system menu icon and the close button.
int CaptionNeeds(QWidget* box, const QString& caption)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    // One square for the icon and one for the close button are added to the text, each at least 16
    // pixels in case the style reports less. A caption of 300 pixels under a title bar of 24 needs
    // 348.
    int button = std::max(16, box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box));
    return QFontMetrics(font).horizontalAdvance(caption) + 2 * button;
}

TEST_F(PlatformDialogs, DialogsAndMessageBoxesHaveACaptionAndCloseAndNothingElse)
{
    BoxFrame dialog;
    Run("AboutBox", [&](HWND hDlg) {
        // The frame is examined through the Qt widget, found by its title. If no window matches,
        // `dialog` keeps its default false values and the caption check below fails.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == "About QuorVale") dialog = FrameOf(w);
        SendMessage(hDlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(dialog.caption);
    EXPECT_TRUE(dialog.close);
    EXPECT_FALSE(dialog.minimize);
    EXPECT_FALSE(dialog.maximize);
    EXPECT_TRUE(dialog.fixedSize);
    EXPECT_TRUE(dialog.staysNormal);
    EXPECT_TRUE(IsWindowEnabled(owner));

    // A message box, also over a text shorter than its caption.
    for (const char* caption : {"QuorVale", "QuorVale 2 Modeling Interface for Kestrune"}) {
        BoxFrame box;
        int needs = 0;
        Person::Acts([&] {
            auto* shown = Shown<QMessageBox>();
            if (!shown) return false;
            needs = CaptionNeeds(shown, shown->windowTitle());
            box = FrameOf(shown);
            shown->button(QMessageBox::Ok)->click();
            return true;
        });
        EXPECT_EQ(MessageBox(owner, "Done.", caption, MB_OK | MB_ICONEXCLAMATION), IDOK);
        EXPECT_TRUE(box.caption) << caption;
        EXPECT_TRUE(box.close) << caption;
        EXPECT_FALSE(box.minimize) << caption;
        EXPECT_FALSE(box.maximize) << caption;
        EXPECT_TRUE(box.fixedSize) << caption;
        EXPECT_TRUE(box.staysNormal) << caption;
        EXPECT_GE(box.width, needs) << caption;
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
}

TEST_F(PlatformDialogs, MessageBoxTakesTheHandlersAnswerWhenTheBoxOffersIt)
{
    ModalEvent seen{};
    bool ownerEnabled = true;
    int answer = IDNO;
    PlatformSetModalHandler([&](ModalEvent& e) {
        // The event is copied for the checks after the call. The handler takes `answer` by
        // reference, so the table below changes the reply without installing a new handler.
        seen = e;
        ownerEnabled = IsWindowEnabled(owner);
        e.answer = answer;
    });
    EXPECT_EQ(MessageBox(owner, "Save current changes to RUN1.PAR", "QuorVale",
                         MB_YESNOCANCEL | MB_ICONQUESTION),
              IDNO);
    EXPECT_EQ(seen.kind, ModalKind::MessageBox);
    EXPECT_EQ(seen.hwnd, owner);
    EXPECT_EQ(seen.text, "Save current changes to RUN1.PAR");
    EXPECT_EQ(seen.caption, "QuorVale");
    // 0x0023 is MB_YESNOCANCEL (0x0003) together with MB_ICONQUESTION (0x0020), so the handler
    // sees the style as it was passed.
    EXPECT_EQ(seen.style, 0x0023u);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    // An answer the box does not offer is Esc's.
    struct Case {
        UINT style;
        int answer, result;
    };
    // The first number is the handler's reply, the second what MessageBox returns. A reply without
    // a matching button becomes Cancel if the box has it, OK in a box with OK alone, and No in a
    // Yes and No box.
    const Case cases[] = {{MB_YESNOCANCEL, IDOK, IDCANCEL},
                          {MB_OK, IDCANCEL, IDOK},
                          {MB_OK, IDOK, IDOK},
                          {MB_YESNO, IDCANCEL, IDNO},
                          {MB_OKCANCEL, IDCANCEL, IDCANCEL},
                          {MB_YESNOCANCEL, IDYES, IDYES}};
    for (const Case& c : cases) {
        answer = c.answer;
        EXPECT_EQ(MessageBox(owner, "t", "c", c.style), c.result) << c.style << " " << c.answer;
    }
}

TEST_F(PlatformDialogs, MessageBoxOnTheScreenIsAnsweredByAPersonWhileMessagesFlow)
{
    std::string text, title;
    bool warning = false, sawOwnerMessage = false;
    int buttons = 0;
    PostMessage(owner, WM_USER + 6, 0, 0);
    Person::Acts([&] {
        auto* box = Shown<QMessageBox>();
        if (!box) return false;
        // Counted while the box is still open, so the message posted beforehand must have been
        // delivered by the box's own loop.
        sawOwnerMessage = Count(owner, WM_USER + 6) == 1;
        text = box->text().toStdString();
        title = box->windowTitle().toStdString();
        warning = box->icon() == QMessageBox::Warning;
        buttons = int(box->buttons().size());
        box->button(QMessageBox::No)->click();
        return true;
    });
    // The bytes C3 A9 are one character in UTF-8, and so are D0 96. Read as a one-byte code page,
    // each pair would show as two characters and the comparison of the text would fail.
    EXPECT_EQ(MessageBox(owner, "Caf\xC3\xA9 \xD0\x96 closes?", "QuorVale",
                         MB_YESNOCANCEL | MB_ICONEXCLAMATION),
              IDNO);
    EXPECT_EQ(text, "Caf\xC3\xA9 \xD0\x96 closes?");  // UTF-8 shown as the characters it is
    EXPECT_EQ(title, "QuorVale");
    EXPECT_TRUE(warning);
    EXPECT_EQ(buttons, 3);
    EXPECT_TRUE(sawOwnerMessage);
    EXPECT_TRUE(IsWindowEnabled(owner));
    // Closed without a button: Esc's answer.
    Person::Acts([] {
        auto* box = Shown<QMessageBox>();
        if (box) box->close();
        return box != nullptr;
    });
    EXPECT_EQ(MessageBox(owner, "Done.", "QuorVale", MB_OK), IDOK);
}

}  // namespace
