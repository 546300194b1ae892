// The parameter editor: what it shows, its rules on OK in one table of cases,
// the OK button following the title, and Cancel.
#include "support/frame_support.h"

using namespace testsupport;

namespace {

// Runs the editor dialog on a valid document opened from SITE.PAR and checks what it shows, what
// it refuses and what it stores. Tests either call Edit, which fills fields, presses OK and
// returns the message and the focused control, or set modal.dialog, a hook that works on the
// dialog while the command is still running. Accepted values end up in the globals ParamTitle and
// ParamText. A refused or cancelled dialog must leave the document as it was.
class Editor : public FrameTest {
protected:
    void SetUp() override
    {
        // Comes first, because the lines after it already use the scratch folder and the
        // interface.
        FrameTest::SetUp();
        WriteFile(folder.File("SITE.PAR"), ParamFileText(ValidParams()));
        Open(folder.File("SITE.PAR"));
        ASSERT_EQ(DocumentNow(), ValidParams());
        modal.Clear();
    }
    // Edits one field of the valid set.
    EditResult EditField(int position, const char* text)
    {
        // A null entry leaves its field as the dialog filled it, so only the one at position
        // differs from the valid set. The position must be below kParamCount.
        std::vector<const char*> values(kParamCount, nullptr);
        values[position] = text;
        return Edit(nullptr, values);
    }
};

struct FieldCase {
    // Counted from 0; the control of the field is IDC_FIRSTVALUE plus this number.
    int position;
    const char* text;
    const char* message;  // "" when the value passes
};

// Each text is tried alone against the valid set, so the limit for position 11 depends on the 5 m
// held there. Form is judged before range: -0.1E1 is a proper number and is refused for its sign,
// while 1e5 is illegal because only a capital E starts an exponent. The E needs digits on both
// sides, so 1E and E5 fail.
const FieldCase FieldCases[] = {
    // Resolutions: at most 100 points; 0 passes the editor.
    {2, "100", ""},
    {2, "100.5", "Domain resolution exceeded."},
    {2, "101", "Domain resolution exceeded."},
    {2, "0", ""},
    {5, "101", "Domain resolution exceeded."},
    // Between 0 and 1, both ends included.
    {24, "0", ""},
    {24, "1", ""},
    {24, "1.01", "Number must be between 0.0 and 1.0"},
    {14, "1.01", "Number must be between 0.0 and 1.0"},
    {15, "2", "Number must be between 0.0 and 1.0"},
    // The Schmidt number.
    {16, "0.2", ""},
    {16, "5.0", ""},
    {16, "0.19", "Schmidt number range 0.2 to 5.0"},
    {16, "5.01", "Schmidt number range 0.2 to 5.0"},
    // The retardation factor.
    {20, "1", ""},
    {20, "0.99", "Number must be 1.0 or greater."},
    // Infiltration rates may not be zero.
    {9, "0", "Number must be non-zero."},
    {9, "0.0", "Number must be non-zero."},
    {22, "0", "Number must be non-zero."},
    // The contaminated zone (position 11) against the vadose zone's 5 m.
    {11, "5", ""},
    {11, "5.1", "Contam'd zone is thicker than vadose zone."},
    // Texts that are not one decimal number.
    {0, "1.2.3", "Field contains illegal data."},
    {0, "1E5E2", "Field contains illegal data."},
    {0, "1 2", "Field contains illegal data."},
    {0, "1e5", "Field contains illegal data."},
    {0, "1-2", "Field contains illegal data."},
    {0, ".", "Field contains illegal data."},
    {0, "E", "Field contains illegal data."},
    {0, "1E", "Field contains illegal data."},
    {0, "E5", "Field contains illegal data."},
    {0, "1,5", "Field contains illegal data."},
    {0, "+", "Field contains illegal data."},
    // Signs and forms of one number.
    {0, "-3", "Number must be non-negative."},
    {0, "-0.1E1", "Number must be non-negative."},
    {0, "1E-3", ""},
    {0, "2.5E+2", ""},
    {0, ".5", ""},
    {0, "5.", ""},
    {0, "+3", ""},
    {0, "0.00001", ""},
    {3, "", "Field is empty."},
};

TEST_F(Editor, FieldRules)
{
    for (const FieldCase& c : FieldCases) {
        std::string where = std::to_string(c.position) + " \"" + c.text + "\"";
        modal.Clear();
        EditResult r = EditField(c.position, c.text);
        EXPECT_EQ(r.message, c.message) << where;
        if (c.message[0]) {
            EXPECT_EQ(r.focusId, IDC_FIRSTVALUE + c.position) << where;
            // A refused OK stores nothing, which is why this branch needs no reset before the next
            // case.
            EXPECT_EQ(DocumentNow(), ValidParams()) << where;
            ASSERT_EQ(modal.boxes.size(), 1u) << where;
            EXPECT_EQ(modal.boxes[0].caption, "QuorVale");
            EXPECT_EQ(modal.boxes[0].style, 0x0030u);
        } else {
            // Stored exactly as typed; the next case starts from the valid set again.
            EXPECT_EQ(std::string(ParamText[c.position]), c.text) << where;
            EXPECT_EQ(AppState.bModified, 1) << where;
            SetDocument(ValidParams());
        }
    }
}

TEST_F(Editor, OnlyTheFirstFailingFieldIsReported)
{
    std::vector<const char*> values(kParamCount, nullptr);
    // Two fields are wrong, at positions 3 and 10. The check goes in field order and stops at the
    // first, so one box appears and the empty field is not mentioned.
    values[3] = "-1";
    values[10] = "";
    EditResult r = Edit(nullptr, values);
    EXPECT_EQ(r.message, "Number must be non-negative.");
    EXPECT_EQ(r.focusId, IDC_FIRSTVALUE + 3);
    EXPECT_EQ(modal.boxes.size(), 1u);
}

TEST_F(Editor, NewDocumentReportsTheFirstEmptyValue)
{
    Command(IDM_NEW);
    EditResult r = Edit(nullptr, {});
    EXPECT_EQ(r.message, "Field is empty.");
    EXPECT_EQ(r.focusId, IDC_FIRSTVALUE);
    // The refused OK must not mark the new document as changed or as having parameters.
    EXPECT_EQ(AppState.bModified, 0);
    EXPECT_EQ(AppState.bHaveParams, 0);
}

TEST_F(Editor, ShowsTheDocumentAndTheFileName)
{
    std::vector<std::string> shown;
    std::string fileName;
    // Receives the length of the title text, not a limit. The start value -1 cannot be a length,
    // so it shows if the hook never ran.
    int titleLimitProbe = -1;
    bool okEnabled = false;
    HWND focus = nullptr, titleField = nullptr;
    // Runs while the dialog is open. The texts are copied out here because the fields can no
    // longer be read once the command has returned.
    modal.dialog = [&](ModalEvent& e) {
        char text[128];
        GetDlgItemText(e.hwnd, IDC_CURRENTFILE, text, sizeof text);
        fileName = text;
        GetDlgItemText(e.hwnd, IDC_TITLE, text, sizeof text);
        shown.push_back(text);
        for (int id = IDC_FIRSTVALUE; id <= IDC_LASTVALUE; id++) {
            GetDlgItemText(e.hwnd, id, text, sizeof text);
            shown.push_back(text);
        }
        titleLimitProbe = (int)SendDlgItemMessage(e.hwnd, IDC_TITLE, WM_GETTEXTLENGTH, 0, 0);
        okEnabled = IsWindowEnabled(GetDlgItem(e.hwnd, IDOK));
        focus = GetFocus();
        titleField = GetDlgItem(e.hwnd, IDC_TITLE);
        SendMessage(e.hwnd, WM_COMMAND, IDCANCEL, 0);
    };
    Command(IDM_EDIT);
    EXPECT_EQ(modal.dialogs, std::vector<std::string>{"EditBox"});
    EXPECT_EQ(fileName, "SITE.PAR");
    ParamSet p = ValidParams();
    // The title and 25 values. This is an ASSERT because the lines below index up to 25.
    ASSERT_EQ(shown.size(), 26u);
    EXPECT_EQ(shown[0], p.title);
    for (int i = 0; i < 25; i++) EXPECT_EQ(shown[i + 1], p.values[i]) << i;
    EXPECT_EQ(titleLimitProbe, int(p.title.size()));
    EXPECT_TRUE(okEnabled);
    EXPECT_EQ(focus, titleField);
}

TEST_F(Editor, OkFollowsTheTitle)
{
    std::vector<bool> enabled;
    modal.dialog = [&](ModalEvent& e) {
        HWND ok = GetDlgItem(e.hwnd, IDOK);
        SetDlgItemText(e.hwnd, IDC_TITLE, "");
        // Read directly after the text is set, so the button has to follow the title at once and
        // not on some later message.
        enabled.push_back(IsWindowEnabled(ok));
        SetDlgItemText(e.hwnd, IDC_TITLE, "x");
        enabled.push_back(IsWindowEnabled(ok));
        SendMessage(e.hwnd, WM_COMMAND, IDOK, 0);
    };
    Command(IDM_EDIT);
    EXPECT_EQ(enabled, (std::vector<bool>{false, true}));
    EXPECT_EQ(std::string(ParamTitle), "x");
}

TEST_F(Editor, EmptyTitleIsStoredAsOneBlank)
{
    EXPECT_EQ(Edit("", {}).message, "");
    // Opening a file skips empty lines before the title, so an empty title would be lost and the
    // first value read in its place. One blank survives the way to disk and back.
    EXPECT_EQ(std::string(ParamTitle), " ");
    EXPECT_EQ(Command(IDM_SAVE), 1);
    ParamSet p = ValidParams();
    p.title = " ";
    EXPECT_EQ(ReadFile(folder.File("SITE.PAR")), ParamFileText(p));
}

TEST_F(Editor, StartsWithOkDisabledForAnEmptyTitle)
{
    ResetProgramState();  // the document of a fresh start: title and values empty
    // Starts as true, the opposite of what is expected, so the test also fails if the hook never
    // runs.
    bool okEnabled = true;
    modal.dialog = [&](ModalEvent& e) {
        okEnabled = IsWindowEnabled(GetDlgItem(e.hwnd, IDOK));
        SendMessage(e.hwnd, WM_COMMAND, IDCANCEL, 0);
    };
    Command(IDM_EDIT);
    EXPECT_FALSE(okEnabled);
}

TEST_F(Editor, OkWithoutChangesStillMarksTheDocumentChanged)
{
    EXPECT_EQ(Edit(nullptr, {}).message, "");
    // OK counts as an edit without comparing old and new values, so the flag is set although the
    // document is equal.
    EXPECT_EQ(AppState.bModified, 1);
    EXPECT_EQ(AppState.bHaveParams, 1);
    EXPECT_EQ(DocumentNow(), ValidParams());
}

TEST_F(Editor, CancelLeavesTheDocumentAsItWas)
{
    modal.dialog = [&](ModalEvent& e) {
        SetDlgItemText(e.hwnd, IDC_TITLE, "Other title");
        // A value the editor would accept, so it is Cancel that keeps it out of the document and
        // not a failed check.
        SetDlgItemText(e.hwnd, IDC_FIRSTVALUE + 5, "7");
        SendMessage(e.hwnd, WM_COMMAND, IDCANCEL, 0);
    };
    Command(IDM_EDIT);
    EXPECT_EQ(DocumentNow(), ValidParams());
    EXPECT_EQ(AppState.bModified, 0);
    EXPECT_TRUE(modal.boxes.empty());
}

}  // namespace
