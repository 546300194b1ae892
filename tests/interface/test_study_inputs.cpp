// What the interface writes for the site studies beside the document: the
// Uncertain Parameters dialog on NAME.ranges.csv (the file read into the
// dialog and written back on OK, each refusal with its message and its
// field, a file it cannot read said so and kept until OK) and the settings
// dialog on NAME.study.ini (the same round trip and refusals).
#include "document/study_inputs.h"
#include "platform/resource_types.h"
#include "support/frame_support.h"

using namespace testsupport;

namespace {

// Drives two modal dialogs through a hook. A test hands a lambda to Ranges or Ask, which install
// it as modal.dialog and raise the dialog, and the lambda then reads or fills the controls and may
// press OK while the window exists. What the lambda sees is copied into locals of the test, so the
// checks on values, messages and files can run once the dialog is gone. PressOk notes in okEnded
// whether OK went through, and the runner cancels the dialog if it did not. Both files take their
// names from the base name of the document, so SetUp opens one before each test.
const std::string kHeader = "parameter,low,high,distribution,mode\r\n";

// Row r of the dialog is the parameter at position 6 + r of the file.
int Row(const char* name)
{
    // The match is exact and case-sensitive, so a test must spell a name as the model does: "Vx",
    // even where the CSV text says "vx".
    for (int r = 0; r < kRangedCount; r++)
        if (std::string(ParamNames[kFirstRanged + r].name) == name) return r;
    // ADD_FAILURE marks the test failed but does not stop it. Row 0 is returned only so that the
    // caller can go on with a valid index.
    ADD_FAILURE() << name;
    return 0;
}

// One row as the dialog shows it.
struct RowSeen {
    bool ticked = false;
    std::string low, high, mode;
    // -1 is also what CB_GETCURSEL gives when nothing is selected, so a row never read cannot pass
    // for one with a chosen distribution.
    int distribution = -1;
    // "Open" means that the control is enabled, whatever text it holds.
    bool lowOpen = false, highOpen = false, distributionOpen = false, modeOpen = false;
};

// Returns the row by value, so the checks can run after the dialog is destroyed. Each control is
// found as the base id of its column plus r, which needs the ids of a column to be consecutive and
// in row order.
RowSeen ReadRow(HWND dlg, int r)
{
    RowSeen seen;
    // One buffer serves all three fields, so each text is copied into the row before the next call
    // overwrites it. A text longer than 15 characters would be cut.
    char text[16];
    seen.ticked = IsDlgButtonChecked(dlg, IDC_FIRSTRANGECHECK + r) == BST_CHECKED;
    GetDlgItemText(dlg, IDC_FIRSTRANGELOW + r, text, sizeof text);
    seen.low = text;
    GetDlgItemText(dlg, IDC_FIRSTRANGEHIGH + r, text, sizeof text);
    seen.high = text;
    GetDlgItemText(dlg, IDC_FIRSTRANGEMODE + r, text, sizeof text);
    seen.mode = text;
    // The tests compare this index with the DIST_ constants directly, so the order of the list
    // entries has to follow their values.
    seen.distribution = int(SendDlgItemMessage(dlg, IDC_FIRSTRANGEDIST + r, CB_GETCURSEL, 0, 0));
    seen.lowOpen = IsWindowEnabled(GetDlgItem(dlg, IDC_FIRSTRANGELOW + r));
    seen.highOpen = IsWindowEnabled(GetDlgItem(dlg, IDC_FIRSTRANGEHIGH + r));
    seen.distributionOpen = IsWindowEnabled(GetDlgItem(dlg, IDC_FIRSTRANGEDIST + r));
    seen.modeOpen = IsWindowEnabled(GetDlgItem(dlg, IDC_FIRSTRANGEMODE + r));
    return seen;
}

// Fills a row as a person would leave it (the mode "" keeps the field as it is).
void SetRow(HWND dlg, const char* name, const char* low, const char* high, int distribution,
            const char* mode = nullptr)
{
    int r = Row(name);
    // Setting the state this way sends the dialog no click notification, and CB_SETCURSEL below
    // sends no selection change either. The row is filled without the dialog reacting to it; the
    // test of opening and closing fields uses the Platform...ForTests calls instead.
    CheckDlgButton(dlg, IDC_FIRSTRANGECHECK + r, BST_CHECKED);
    SetDlgItemText(dlg, IDC_FIRSTRANGELOW + r, low);
    SetDlgItemText(dlg, IDC_FIRSTRANGEHIGH + r, high);
    SendDlgItemMessage(dlg, IDC_FIRSTRANGEDIST + r, CB_SETCURSEL, WPARAM(distribution), 0);
    // A null mode leaves the field untouched, while "" is written and so blanks it.
    if (mode) SetDlgItemText(dlg, IDC_FIRSTRANGEMODE + r, mode);
}

// Fixture for the ranges dialog and base of the settings fixture. The tests share the runner's
// protocol: work the dialog inside the lambda, press OK through PressOk so that okEnded is right,
// and check the files afterwards.
class StudyInputs : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        WriteFile(folder.File("site.par"), ParamFileText(ValidParams()));
        Open(folder.File("site.par"));
        // The file was opened as site.par but the base name is in capitals, and the expected names
        // SITE.ranges.csv and SITE.study.ini depend on that. A failure here keeps the test body
        // from running.
        ASSERT_STREQ(AppState.szBaseName, "SITE");
        // Drops whatever opening the document recorded, so that a test can require modal.boxes to
        // be empty.
        modal.Clear();
    }

    // Runs the ranges dialog with `inside`, which works it and ends it.
    void Ranges(std::function<void(HWND)> inside)
    {
        // The hook keeps its own copy of `inside`, but the lambdas of the tests capture their
        // locals by reference. It must therefore not outlive the call, which is why it is reset
        // below.
        modal.dialog = [this, inside](ModalEvent& e) {
            ASSERT_EQ(e.templateName, "RangesBox");
            // One test may run the dialog several times. A true left from an earlier OK would
            // suppress the Cancel below and leave the new dialog open.
            okEnded = false;
            inside(e.hwnd);
            // Reached with the dialog still up when OK was refused or never pressed. A lambda that
            // only reads the rows thus ends in Cancel, which several tests use to show that the
            // file stays as it was.
            if (!okEnded) SendMessage(e.hwnd, WM_COMMAND, IDCANCEL, 0);
        };
        Command(IDM_RANGES);
        modal.dialog = nullptr;
    }

    // Presses OK: the message it showed ("" for none) and the control focused.
    struct OkResult {
        std::string message;
        HWND focus = nullptr;
        bool ended = false;
    };
    OkResult PressOk(HWND dlg)
    {
        OkResult result;
        // Boxes pile up over a test, so a new one is recognised by the count growing, not by the
        // list being non-empty.
        size_t before = modal.boxes.size();
        // SendMessage returns only when the handler is done, so any message box has been recorded
        // and the focus moved by the time the next lines look.
        SendMessage(dlg, WM_COMMAND, IDOK, 0);
        if (modal.boxes.size() > before) result.message = modal.boxes.back().text;
        result.focus = GetFocus();
        // The end is inferred from the absence of a new message box; the window itself is not
        // asked. An OK that was refused silently would count as ended.
        result.ended = modal.boxes.size() == before && result.message.empty();
        okEnded = result.ended;
        return result;
    }
    // The last OK ended the dialog: it is not to be cancelled after it.
    bool okEnded = false;

    std::string RangesFile() { return ReadFile(folder.File("SITE.ranges.csv")); }
};

// ---------------------------------------------------------------- the ranges dialog

TEST_F(StudyInputs, RangesFileIsReadIntoTheDialogAndWrittenBackOnOk)
{
    // The third row spells the parameter "vx" and leaves its distribution empty. Both are
    // accepted: the row shows up under the model's Vx, as uniform.
    WriteFile(folder.File("SITE.ranges.csv"), kHeader +
                                                  "aL,5,20,triangular,10\r\n"
                                                  "lam,0.0001,0.01,log-uniform,\r\n"
                                                  "vx,0.05,0.2,,\r\n");
    RowSeen aL, lam, vx, wf;
    char file[64] = "";
    Ranges([&](HWND dlg) {
        GetDlgItemText(dlg, IDC_RANGESFILE, file, sizeof file);
        aL = ReadRow(dlg, Row("aL"));
        lam = ReadRow(dlg, Row("lam"));
        vx = ReadRow(dlg, Row("Vx"));
        wf = ReadRow(dlg, Row("Wf"));
        // Vx no longer varies; the porosity does.
        CheckDlgButton(dlg, IDC_FIRSTRANGECHECK + Row("Vx"), BST_UNCHECKED);
        // Traced through: aL, lam and Vx come from the file, Vx is unticked and naq ticked, so aL,
        // lam and naq are written, in that order.
        SetRow(dlg, "naq", "0.25", "0.35", DIST_NORMAL);
        EXPECT_TRUE(PressOk(dlg).ended);
    });
    EXPECT_STREQ(file, "SITE.ranges.csv");
    EXPECT_TRUE(aL.ticked);
    EXPECT_EQ(aL.low, "5");
    EXPECT_EQ(aL.high, "20");
    EXPECT_EQ(aL.distribution, DIST_TRIANGULAR);
    EXPECT_EQ(aL.mode, "10");
    EXPECT_TRUE(aL.modeOpen);
    EXPECT_EQ(lam.distribution, DIST_LOGUNIFORM);
    EXPECT_FALSE(lam.modeOpen);
    // An empty distribution is uniform.
    EXPECT_TRUE(vx.ticked);
    EXPECT_EQ(vx.distribution, DIST_UNIFORM);
    EXPECT_FALSE(wf.ticked);
    // Wf is not in the file, so its row is unticked and all four of its fields are closed.
    EXPECT_FALSE(wf.lowOpen || wf.highOpen || wf.distributionOpen || wf.modeOpen);
    // The streamed text is evaluated only when the check fails, and then there is a first box to
    // index.
    EXPECT_TRUE(modal.boxes.empty()) << modal.boxes[0].text;
    // The rows in the order of the parameter file, the names as the model's.
    EXPECT_EQ(RangesFile(), kHeader +
                                "aL,5,20,triangular,10\r\n"
                                "lam,0.0001,0.01,log-uniform,\r\n"
                                "naq,0.25,0.35,normal,\r\n");

    // Opened again, it shows what it wrote; Cancel leaves the file.
    RowSeen naq;
    // No OK is pressed here, so Ranges sends Cancel. The file is compared again below to show that
    // reading and cancelling write nothing.
    Ranges([&](HWND dlg) { naq = ReadRow(dlg, Row("naq")); });
    EXPECT_TRUE(naq.ticked);
    EXPECT_EQ(naq.low, "0.25");
    EXPECT_EQ(naq.distribution, DIST_NORMAL);
    EXPECT_EQ(RangesFile(), kHeader +
                                "aL,5,20,triangular,10\r\n"
                                "lam,0.0001,0.01,log-uniform,\r\n"
                                "naq,0.25,0.35,normal,\r\n");
}

TEST_F(StudyInputs, NoRangesFileOpensEmptyAndOkWritesTheTicked)
{
    Ranges([&](HWND dlg) {
        for (int r = 0; r < kRangedCount; r++) EXPECT_FALSE(ReadRow(dlg, r).ticked) << r;
        SetRow(dlg, "Wf", "50", "150", DIST_UNIFORM);
        // A mode typed for a range of another kind is not written.
        SetRow(dlg, "Sch", "0.2", "5.0", DIST_LOGNORMAL, "1");
        EXPECT_TRUE(PressOk(dlg).ended);
    });
    EXPECT_TRUE(modal.boxes.empty()) << modal.boxes[0].text;
    // The numbers are written as typed: "5.0" is not shortened to "5". The mode "1" typed for the
    // lognormal Sch leaves its last cell empty.
    EXPECT_EQ(RangesFile(), kHeader + "Wf,50,150,uniform,\r\nSch,0.2,5.0,lognormal,\r\n");

    // Nothing ticked: the header alone.
    Ranges([&](HWND dlg) {
        // Unticking these two is enough, because the reopened dialog ticks just the rows that the
        // first OK wrote.
        for (const char* name : {"Wf", "Sch"})
            CheckDlgButton(dlg, IDC_FIRSTRANGECHECK + Row(name), BST_UNCHECKED);
        EXPECT_TRUE(PressOk(dlg).ended);
    });
    // With nothing ticked the file is still written; it is neither deleted nor left with its old
    // rows.
    EXPECT_EQ(RangesFile(), kHeader);
}

TEST_F(StudyInputs, RowsOpenTheirFieldsAsTheyAreTickedAndTriangular)
{
    RowSeen before, ticked, triangular, normal, unticked;
    Ranges([&](HWND dlg) {
        int r = Row("aT");
        before = ReadRow(dlg, r);
        // Inside the lambda a failed ASSERT leaves only the lambda. Ranges then cancels the
        // dialog, and the checks after it run on rows that keep their defaults.
        ASSERT_TRUE(PlatformClickForTests(GetDlgItem(dlg, IDC_FIRSTRANGECHECK + r)));
        // Lets the dialog handle the messages of the click before the row is read; the same holds
        // after each step below.
        PlatformPumpMessages();
        ticked = ReadRow(dlg, r);
        // Unlike CB_SETCURSEL in SetRow, this stands for a choice by the user, so the dialog gets
        // to open or close the mode field in answer.
        ASSERT_TRUE(
            PlatformChooseListItemForTests(GetDlgItem(dlg, IDC_FIRSTRANGEDIST + r), DIST_TRIANGULAR));
        PlatformPumpMessages();
        triangular = ReadRow(dlg, r);
        ASSERT_TRUE(
            PlatformChooseListItemForTests(GetDlgItem(dlg, IDC_FIRSTRANGEDIST + r), DIST_NORMAL));
        PlatformPumpMessages();
        normal = ReadRow(dlg, r);
        ASSERT_TRUE(PlatformClickForTests(GetDlgItem(dlg, IDC_FIRSTRANGECHECK + r)));
        PlatformPumpMessages();
        unticked = ReadRow(dlg, r);
    });
    EXPECT_FALSE(before.lowOpen || before.highOpen || before.distributionOpen || before.modeOpen);
    // A row shows uniform even before it is ticked, so ticking it alone already leaves a valid
    // distribution.
    EXPECT_EQ(before.distribution, DIST_UNIFORM);
    EXPECT_TRUE(ticked.lowOpen && ticked.highOpen && ticked.distributionOpen);
    EXPECT_FALSE(ticked.modeOpen);
    EXPECT_TRUE(triangular.modeOpen);
    // Changing from triangular to normal has to close the mode field again, not just leave it as
    // triangular opened it.
    EXPECT_FALSE(normal.modeOpen);
    EXPECT_FALSE(unticked.lowOpen || unticked.highOpen || unticked.distributionOpen);
}

TEST_F(StudyInputs, RangesBoxNamesEachParameterAsTheEditorDoes)
{
    // The labels are compared in the dialog templates, so neither dialog is opened.
    const DLGRES* editor = FindDialogResource("EditBox");
    const DLGRES* ranges = FindDialogResource("RangesBox");
    ASSERT_TRUE(editor && ranges);
    for (int r = 0; r < kRangedCount; r++) {
        int p = kFirstRanged + r;
        // Both are reset for each row, so a missing id leaves its label empty instead of keeping
        // the one before, and a check below fails. Calling rfind with position 0 tests for a
        // prefix: it gives 0 only if the editor's label begins with the ranges label and the
        // leader.
        std::string editorLabel, rangesLabel;
        // Starts at 1 because the label is taken from the item just before the value field, at i -
        // 1. In the editor's template each label must therefore come directly before its field.
        for (int i = 1; i < editor->count; i++)
            if (editor->items[i].id == IDC_FIRSTVALUE + p) editorLabel = editor->items[i - 1].text;
        for (int i = 0; i < ranges->count; i++)
            if (ranges->items[i].id == IDC_FIRSTRANGECHECK + r) rangesLabel = ranges->items[i].text;
        ASSERT_FALSE(rangesLabel.empty()) << p;
        // The editor's label runs on into its dotted leader.
        EXPECT_EQ(editorLabel.rfind(rangesLabel + " . . .", 0), 0u) << editorLabel;
    }
}

// Each check of OK: the message, the field that gets the focus, and the file
// left as it was (here: not there).  The document's vadose zone is 5 m, its
// contaminated zone 1 m.
struct RangeRefusal {
    const char* what;
    const char* name;
    const char *low, *high;
    // A DIST_ value, used as the index to select in the list.
    int distribution;
    const char* mode;
    const char* message;
    // The row is added when the case runs: IDC_FIRSTRANGEHIGH + Row("naq") is the high field of
    // naq.
    int focusBase;  // the column of the field at fault
};

// Each case ticks a single row, so for the two zone cases the other thickness comes from the
// document. A high of 6 for Lu exceeds the 5 m vadose zone and puts the focus on high; a low of
// 0.5 for Lv falls below the 1 m contaminated zone and puts it on low. High must be strictly above
// low, as 20 and 20 are refused.
const RangeRefusal RangeRefusals[] = {
    {"empty low", "aL", "", "20", DIST_UNIFORM, "", "Field is empty.", IDC_FIRSTRANGELOW},
    {"empty high", "aL", "5", "", DIST_UNIFORM, "", "Field is empty.", IDC_FIRSTRANGEHIGH},
    {"two points", "aL", "1.2.3", "20", DIST_UNIFORM, "", "Field contains illegal data.",
     IDC_FIRSTRANGELOW},
    {"a lower-case e", "aL", "5", "2e1", DIST_UNIFORM, "", "Field contains illegal data.",
     IDC_FIRSTRANGEHIGH},
    {"negative", "aL", "-1", "20", DIST_UNIFORM, "", "Number must be non-negative.", IDC_FIRSTRANGELOW},
    {"porosity above 1", "naq", "0.2", "1.5", DIST_UNIFORM, "", "Number must be between 0.0 and 1.0",
     IDC_FIRSTRANGEHIGH},
    {"Schmidt number below 0.2", "Sch", "0.1", "2", DIST_UNIFORM, "", "Schmidt number range 0.2 to 5.0",
     IDC_FIRSTRANGELOW},
    {"retardation below 1", "Ret", "0.5", "2", DIST_UNIFORM, "", "Number must be 1.0 or greater.",
     IDC_FIRSTRANGELOW},
    {"infiltration of 0", "If", "0", "0.001", DIST_UNIFORM, "", "Number must be non-zero.",
     IDC_FIRSTRANGELOW},
    {"high equal to low", "aL", "20", "20", DIST_UNIFORM, "", "High must be above low.",
     IDC_FIRSTRANGEHIGH},
    {"high below low", "aL", "20", "5", DIST_UNIFORM, "", "High must be above low.",
     IDC_FIRSTRANGEHIGH},
    {"log-uniform from 0", "lam", "0", "0.01", DIST_LOGUNIFORM, "",
     "Low must be above 0 for a log-uniform or lognormal range.", IDC_FIRSTRANGELOW},
    {"lognormal from 0", "Vx", "0", "0.2", DIST_LOGNORMAL, "",
     "Low must be above 0 for a log-uniform or lognormal range.", IDC_FIRSTRANGELOW},
    {"mode above high", "aL", "5", "20", DIST_TRIANGULAR, "30", "Mode must be between low and high.",
     IDC_FIRSTRANGEMODE},
    {"mode below low", "aL", "5", "20", DIST_TRIANGULAR, "4.9", "Mode must be between low and high.",
     IDC_FIRSTRANGEMODE},
    {"no mode", "aL", "5", "20", DIST_TRIANGULAR, "", "Field is empty.", IDC_FIRSTRANGEMODE},
    {"contaminated zone past the vadose zone", "Lu", "1", "6", DIST_UNIFORM, "",
     "Contam'd zone is thicker than vadose zone.", IDC_FIRSTRANGEHIGH},
    {"vadose zone thinner than the contaminated zone", "Lv", "0.5", "10", DIST_UNIFORM, "",
     "Contam'd zone is thicker than vadose zone.", IDC_FIRSTRANGELOW},
};

TEST_F(StudyInputs, EachRefusalOfOkNamesItsRuleAndFocusesItsField)
{
    for (const RangeRefusal& c : RangeRefusals) {
        SCOPED_TRACE(c.what);
        modal.Clear();
        OkResult result;
        HWND expected = nullptr;
        Ranges([&](HWND dlg) {
            SetRow(dlg, c.name, c.low, c.high, c.distribution, c.mode);
            // The handle has to be fetched while the dialog exists. After Ranges returns it is
            // only compared as a value and no longer used as a window.
            expected = GetDlgItem(dlg, c.focusBase + Row(c.name));
            result = PressOk(dlg);
        });
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(result.focus, expected);
        EXPECT_FALSE(result.ended);
        // The whole folder is listed, so a refusal may leave neither a ranges file nor any other
        // file behind. No case in the table passes OK, which keeps this true from one case to the
        // next.
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"site.par"});
    }
}

// The ranges that pass at their bounds, and a row not ticked, whatever it holds.
TEST_F(StudyInputs, RangesAtTheEditorsBoundsPass)
{
    Ranges([&](HWND dlg) {
        // With both zones ticked, the low of Lv is what the high of Lu is held against: 2 against
        // 2 passes. The mode of Lu, also 2, shows that a mode equal to high is accepted.
        SetRow(dlg, "Lv", "2", "10", DIST_UNIFORM);
        // The contaminated zone as thick as the thinnest vadose zone.
        SetRow(dlg, "Lu", "0.5", "2", DIST_TRIANGULAR, "2");
        SetRow(dlg, "Sch", "0.2", "5.0", DIST_UNIFORM);
        SetRow(dlg, "naq", "0", "1", DIST_NORMAL);
        SetRow(dlg, "Ret", "1", "3", DIST_LOGUNIFORM);
        // Ticked, this row would be refused twice over, for the two points in low and for the
        // empty high. Unticking it on the next line must keep OK from checking it at all.
        SetRow(dlg, "aT", "1.2.3", "", DIST_UNIFORM);
        CheckDlgButton(dlg, IDC_FIRSTRANGECHECK + Row("aT"), BST_UNCHECKED);
        OkResult result = PressOk(dlg);
        EXPECT_EQ(result.message, "");
        EXPECT_TRUE(result.ended);
    });
    // naq was filled in before Ret but is written after it: the order is that of the parameters,
    // not of the entry. aT is absent.
    EXPECT_EQ(RangesFile(), kHeader +
                                "Lv,2,10,uniform,\r\n"
                                "Lu,0.5,2,triangular,2\r\n"
                                "Sch,0.2,5.0,uniform,\r\n"
                                "Ret,1,3,log-uniform,\r\n"
                                "naq,0,1,normal,\r\n");
}

// A file the dialog cannot read: said so, the dialog empty, the file as it
// was until OK replaces it.
TEST_F(StudyInputs, RangesFileItCannotReadIsSaidSoAndKeptUntilOk)
{
    const struct {
        const char* what;
        // A std::string, since one text holds a zero byte. That row is built with its length, 9
        // characters and then the zero, CR and LF, which makes 12; without the length it would end
        // at the zero.
        std::string text;
        const char* where;
    } cases[] = {
        {"semicolons", "parameter;low;high\r\naL;5;20\r\n", " at line 1"},
        {"no header", "aL,5,20,uniform,\r\n", " at line 1"},
        {"empty", "", " at line 1"},
        {"a grid parameter", kHeader + "aL,5,20,,\r\nXres,10,20,,\r\n", " at line 3"},
        {"an unknown parameter", kHeader + "alpha,5,20,,\r\n", " at line 2"},
        {"named twice", kHeader + "aL,5,20,,\r\nAL,6,21,,\r\n", " at line 3"},
        {"four cells", kHeader + "aL,5,20,uniform\r\n", " at line 2"},
        {"six cells", kHeader + "aL,5,20,uniform,,\r\n", " at line 2"},
        {"an unknown distribution", kHeader + "aL,5,20,gamma,\r\n", " at line 2"},
        {"a quoted cell", kHeader + "\"aL\",5,20,,\r\n", " at line 2"},
        {"a value of 8 characters", kHeader + "lam,0.000001,0.01,,\r\n", " at line 2"},
        {"a zero byte", kHeader + std::string("aL,5,20,,\0\r\n", 12), ""},
        {"too large", kHeader + std::string(5000, '\n'), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        modal.Clear();
        WriteFile(folder.File("SITE.ranges.csv"), c.text);
        bool empty = true;
        Ranges([&](HWND dlg) {
            for (int r = 0; r < kRangedCount; r++) empty = empty && !ReadRow(dlg, r).ticked;
        });
        // Comparing the whole list also requires that there was exactly one message.
        EXPECT_EQ(modal.Texts(),
                  std::vector<std::string>{"Cannot read the ranges file SITE.ranges.csv" +
                                           std::string(c.where) +
                                           ". The dialog starts empty; the file stays as "
                                           "it is until you press OK."});
        EXPECT_TRUE(empty);
        // The lambda pressed no OK, so the dialog was cancelled, and the unreadable text must
        // still be there byte for byte.
        EXPECT_EQ(RangesFile(), c.text);
    }
    // OK replaces it.
    modal.Clear();
    // The file on disk is still that of the last case, the one that is too large. OK replaces it
    // whole, and none of it is merged in.
    Ranges([&](HWND dlg) {
        SetRow(dlg, "aL", "5", "20", DIST_UNIFORM);
        EXPECT_TRUE(PressOk(dlg).ended);
    });
    EXPECT_EQ(RangesFile(), kHeader + "aL,5,20,uniform,\r\n");
}

TEST_F(StudyInputs, RangesFileThatCannotBeWrittenKeepsTheDialogAndTheOldFile)
{
    const std::string old = kHeader + "aL,5,20,uniform,\r\n";
    WriteFile(folder.File("SITE.ranges.csv"), old);
    // Makes the save fail. Since the old content is required afterwards, the dialog may not
    // destroy the existing file before the new one is complete.
    PlatformLimitFileWritesForTests(10);
    OkResult result;
    RowSeen after;
    Ranges([&](HWND dlg) {
        SetRow(dlg, "aT", "1", "4", DIST_UNIFORM);
        result = PressOk(dlg);
        // Read after the refused OK and before the runner cancels: the dialog must still hold what
        // was entered, so that the user can try again.
        after = ReadRow(dlg, Row("aT"));
    });
    // The limit is lifted before the checks, so that it does not reach file writes made later.
    PlatformLimitFileWritesForTests(-1);
    EXPECT_EQ(result.message, "Cannot write to file SITE.ranges.csv");
    EXPECT_FALSE(result.ended);
    EXPECT_TRUE(after.ticked);
    EXPECT_EQ(after.high, "4");
    EXPECT_EQ(RangesFile(), old);
}

TEST_F(StudyInputs, UncertainParametersNeedANamedDocument)
{
    // SetUp has opened a named document, so the command starts out available.
    EXPECT_FALSE(Grayed(IDM_RANGES));
    Command(IDM_NEW);
    EXPECT_TRUE(Grayed(IDM_RANGES));
    // An untitled document has no name for the file.
    ASSERT_EQ(EditAll(ValidParams()).message, "");
    // The document now has valid parameters but still no name, so the name decides and not the
    // content.
    EXPECT_TRUE(Grayed(IDM_RANGES));
    modal.Clear();
    // Sent although the menu item is gray: the command itself must raise no dialog either.
    Command(IDM_RANGES);
    EXPECT_TRUE(modal.dialogs.empty());
}

// ---------------------------------------------------------------- the study settings

const std::string kSettingsFile = "SITE.study.ini";

// Takes over the opened document, PressOk and okEnded from StudyInputs but calls AskStudySettings
// itself instead of sending a menu command. That gives the tests its return value, the filled
// settings and a free choice of caption.
class StudySettings : public StudyInputs {
protected:
    // Runs the settings dialog with `inside`; 1 after OK, with the settings given.
    int Ask(std::function<void(HWND)> inside, STUDYSETTINGS* settings, UINT caption = 0)
    {
        modal.dialog = [this, inside](ModalEvent& e) {
            ASSERT_EQ(e.templateName, "StudyBox");
            // Cleared for the same reason as in Ranges: the Cancel below depends on it, and a test
            // may call Ask more than once.
            okEnded = false;
            inside(e.hwnd);
            if (!okEnded) SendMessage(e.hwnd, WM_COMMAND, IDCANCEL, 0);
        };
        // Returns only when the dialog is over, so the hook can be taken out on the next line.
        int result = AskStudySettings(AppState.hInst, frame, caption, settings);
        modal.dialog = nullptr;
        return result;
    }
    static std::string Field(HWND dlg, int id)
    {
        char text[32];
        GetDlgItemText(dlg, id, text, sizeof text);
        return text;
    }
    // Sets all four fields each time, so "" blanks a field instead of keeping what the dialog
    // loaded.
    static void Fill(HWND dlg, const char* runs, const char* seed, const char* standard,
                     const char* risk)
    {
        SetDlgItemText(dlg, IDC_STUDYRUNS, runs);
        SetDlgItemText(dlg, IDC_STUDYSEED, seed);
        SetDlgItemText(dlg, IDC_STUDYSTANDARD, standard);
        SetDlgItemText(dlg, IDC_STUDYRISK, risk);
    }
};

TEST_F(StudySettings, SettingsStartAsTheDefaultsAndAreKeptBesideTheDocument)
{
    std::vector<std::string> shown;
    char caption[32] = "";
    STUDYSETTINGS s{};
    int result = Ask(
        [&](HWND dlg) {
            GetWindowText(dlg, caption, sizeof caption);
            for (int id :
                 {IDC_STUDYFILE, IDC_STUDYRUNS, IDC_STUDYSEED, IDC_STUDYSTANDARD, IDC_STUDYRISK})
                shown.push_back(Field(dlg, id));
            Fill(dlg, "20000", "7", "0.005", "0.05");
            EXPECT_TRUE(PressOk(dlg).ended);
        },
        &s);
    EXPECT_EQ(result, 1);
    EXPECT_STREQ(caption, "Uncertainty");
    // Without a file, runs and seed start with values but standard and risk are empty. Standard
    // has to be filled in before OK passes; risk may stay empty.
    EXPECT_EQ(shown, (std::vector<std::string>{"SITE.study.ini", "10000", "1", "", ""}));
    // The settings come back as the text that was typed, not as converted numbers.
    EXPECT_STREQ(s.szRuns, "20000");
    EXPECT_STREQ(s.szStandard, "0.005");
    EXPECT_EQ(ReadFile(folder.File(kSettingsFile)),
              "[study]\r\nruns=20000\r\nseed=7\r\nstandard=0.005\r\nrisk=0.05\r\n");
    EXPECT_TRUE(modal.boxes.empty()) << modal.boxes[0].text;

    // Opened again it shows them; LoadStudySettings takes them as they are.
    shown.clear();
    Ask(
        [&](HWND dlg) {
            for (int id : {IDC_STUDYRUNS, IDC_STUDYSEED, IDC_STUDYSTANDARD, IDC_STUDYRISK})
                shown.push_back(Field(dlg, id));
        },
        &s, IDS_TARGET_CAPTION);
    // The second call uses the other caption and still shows the values saved under the first, so
    // both uses share one file.
    EXPECT_EQ(shown, (std::vector<std::string>{"20000", "7", "0.005", "0.05"}));
    STUDYSETTINGS loaded{};
    EXPECT_EQ(LoadStudySettings(&loaded), 1);
    EXPECT_STREQ(loaded.szSeed, "7");
    EXPECT_STREQ(loaded.szRisk, "0.05");
}

TEST_F(StudySettings, CancelKeepsTheFileAndTheCaptionFollowsTheCommand)
{
    WriteFile(folder.File(kSettingsFile), "[study]\r\nruns=50\r\nseed=2\r\nstandard=0.01\r\nrisk=\r\n");
    char caption[32] = "";
    STUDYSETTINGS s{};
    int result = Ask(
        [&](HWND dlg) {
            GetWindowText(dlg, caption, sizeof caption);
            // Runs, seed and standard all differ from the file, so a write on Cancel would show in
            // the comparison below.
            Fill(dlg, "100", "3", "0.02", "");
        },
        &s, IDS_TARGET_CAPTION);
    EXPECT_EQ(result, 0);
    EXPECT_STREQ(caption, "Target Loading");
    EXPECT_EQ(ReadFile(folder.File(kSettingsFile)),
              "[study]\r\nruns=50\r\nseed=2\r\nstandard=0.01\r\nrisk=\r\n");
}

TEST_F(StudySettings, FileWrittenByHandInTheSameFormIsRead)
{
    // Tries several liberties at once: a comment line, another section, bare LF line ends,
    // capitals in section and key names, and spaces around a key and its value.
    WriteFile(folder.File(kSettingsFile),
              "; kept by QuorVale\n[other]\nseed=99\n\n[STUDY]\n  Standard = 0.004 \nRUNS=300\n");
    std::vector<std::string> shown;
    STUDYSETTINGS s{};
    Ask(
        [&](HWND dlg) {
            for (int id : {IDC_STUDYRUNS, IDC_STUDYSEED, IDC_STUDYSTANDARD, IDC_STUDYRISK})
                shown.push_back(Field(dlg, id));
        },
        &s);
    EXPECT_TRUE(modal.boxes.empty()) << modal.boxes[0].text;
    // The seed is the default 1 and not 99, because that line stands under [other]. Risk is not in
    // the file and stays empty.
    EXPECT_EQ(shown, (std::vector<std::string>{"300", "1", "0.004", ""}));
}

TEST_F(StudySettings, FileItCannotReadIsSaidSoAndKeptUntilOk)
{
    const struct {
        const char* text;
        const char* where;
    } cases[] = {
        {"[study]\r\nruns 10\r\n", " at line 2"},
        {"[study]\r\nruns=10\r\nthreads=4\r\n", " at line 3"},
        {"[study\r\n", " at line 1"},
        {"[study]\r\nstandard=0.0000000000000001\r\n", " at line 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        modal.Clear();
        WriteFile(folder.File(kSettingsFile), c.text);
        std::vector<std::string> shown;
        STUDYSETTINGS s{};
        Ask(
            [&](HWND dlg) {
                for (int id : {IDC_STUDYRUNS, IDC_STUDYSEED, IDC_STUDYSTANDARD, IDC_STUDYRISK})
                    shown.push_back(Field(dlg, id));
            },
            &s);
        EXPECT_EQ(modal.Texts(),
                  std::vector<std::string>{"Cannot read the study settings SITE.study.ini" +
                                           std::string(c.where) +
                                           ". The dialog starts with the defaults; the "
                                           "file stays as it is until you press OK."});
        // The second case has a readable runs=10 before its bad line, yet the dialog shows 10000:
        // a file that fails anywhere gives the defaults throughout.
        EXPECT_EQ(shown, (std::vector<std::string>{"10000", "1", "", ""}));
        EXPECT_EQ(ReadFile(folder.File(kSettingsFile)), c.text);
        STUDYSETTINGS loaded{};
        // Reads the same bad file, still in place after the Cancel. Without the dialog the failure
        // is reported through the return value, 0 against 1 for a file that was read.
        EXPECT_EQ(LoadStudySettings(&loaded), 0);
    }
}

struct SettingsCase {
    const char *runs, *seed, *standard, *risk;
    const char* message;  // "" when they pass
    // The id of the control expected to have the focus, or 0 for a case that passes.
    int focus;
};

// The first two rows pass at the bounds: 10 and 10000000 runs, seeds 0 and 4294967295, the largest
// 32-bit unsigned value. The refusals step just outside them. An exponent is accepted for the
// standard (1E-3) but not for the runs (1E4), and 1E999 is refused as too large for a double. Risk
// excludes both 0 and 1.
const SettingsCase SettingsCases[] = {
    {"10", "0", "0.005", "", "", 0},
    {"10000000", "4294967295", "1E-3", "0.999", "", 0},
    {"9", "1", "0.005", "", "Number of runs must be a whole number from 10 to 10,000,000.",
     IDC_STUDYRUNS},
    {"10000001", "1", "0.005", "", "Number of runs must be a whole number from 10 to 10,000,000.",
     IDC_STUDYRUNS},
    {"1E4", "1", "0.005", "", "Number of runs must be a whole number from 10 to 10,000,000.",
     IDC_STUDYRUNS},
    {"", "1", "0.005", "", "Field is empty.", IDC_STUDYRUNS},
    {"100", "-1", "0.005", "", "Seed must be a whole number from 0 to 4294967295.", IDC_STUDYSEED},
    {"100", "4294967296", "0.005", "", "Seed must be a whole number from 0 to 4294967295.",
     IDC_STUDYSEED},
    {"100", "1.5", "0.005", "", "Seed must be a whole number from 0 to 4294967295.", IDC_STUDYSEED},
    {"100", "", "0.005", "", "Field is empty.", IDC_STUDYSEED},
    {"100", "1", "", "", "Field is empty.", IDC_STUDYSTANDARD},
    {"100", "1", "0", "", "Standard must be a number above 0.", IDC_STUDYSTANDARD},
    {"100", "1", "-0.1", "", "Standard must be a number above 0.", IDC_STUDYSTANDARD},
    {"100", "1", "5 mg", "", "Field contains illegal data.", IDC_STUDYSTANDARD},
    {"100", "1", "1E999", "", "Field contains illegal data.", IDC_STUDYSTANDARD},
    {"100", "1", "0.005", "0", "Risk must be a number above 0 and below 1, or left empty.",
     IDC_STUDYRISK},
    {"100", "1", "0.005", "1", "Risk must be a number above 0 and below 1, or left empty.",
     IDC_STUDYRISK},
    {"100", "1", "0.005", "5%", "Field contains illegal data.", IDC_STUDYRISK},
};

TEST_F(StudySettings, EachRefusalOfOkNamesItsRuleAndFocusesItsField)
{
    for (const SettingsCase& c : SettingsCases) {
        SCOPED_TRACE(std::string(c.runs) + " " + c.seed + " " + c.standard + " " + c.risk);
        modal.Clear();
        // A passing case leaves a file behind, which would make the exists check of the next
        // refusal fail. When there is no file the call fails harmlessly and its result is ignored.
        std::remove(folder.File(kSettingsFile).c_str());
        OkResult result;
        HWND expected = nullptr;
        STUDYSETTINGS s{};
        int answer = Ask(
            [&](HWND dlg) {
                Fill(dlg, c.runs, c.seed, c.standard, c.risk);
                expected = c.focus ? GetDlgItem(dlg, c.focus) : nullptr;
                result = PressOk(dlg);
            },
            &s);
        EXPECT_EQ(result.message, c.message);
        // An empty message marks a case that passes, and then the focus is not checked.
        if (c.message[0]) {
            EXPECT_EQ(answer, 0);
            EXPECT_EQ(result.focus, expected);
            EXPECT_FALSE(std::filesystem::exists(folder.File(kSettingsFile)));
        } else {
            EXPECT_EQ(answer, 1);
            // The file repeats the typed text, so 1E-3 must stay 1E-3, and an empty risk is
            // written as "risk=" with nothing after it.
            EXPECT_EQ(ReadFile(folder.File(kSettingsFile)),
                      std::string("[study]\r\nruns=") + c.runs + "\r\nseed=" + c.seed +
                          "\r\nstandard=" + c.standard + "\r\nrisk=" + c.risk + "\r\n");
        }
    }
}

TEST_F(StudySettings, SettingsThatCannotBeWrittenKeepTheDialogAndTheOldFile)
{
    const std::string old = "[study]\r\nruns=50\r\nseed=2\r\nstandard=0.01\r\nrisk=\r\n";
    WriteFile(folder.File(kSettingsFile), old);
    PlatformLimitFileWritesForTests(5);
    OkResult result;
    STUDYSETTINGS s{};
    int answer = Ask(
        [&](HWND dlg) {
            Fill(dlg, "100", "3", "0.02", "");
            result = PressOk(dlg);
        },
        &s);
    PlatformLimitFileWritesForTests(-1);
    // The failed write shows a message, so PressOk leaves okEnded false and Ask cancels the
    // dialog. Hence 0, although OK was pressed.
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(result.message, "Cannot write to file SITE.study.ini");
    EXPECT_EQ(ReadFile(folder.File(kSettingsFile)), old);
}

}  // namespace
