// The frame as the program starts it: the strings, the caption, the menu's
// graying and check mark as the document state changes, the message routine,
// the Select Model boxes and the About boxes.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/frame_support.h"
#include "support/process_support.h"

using namespace testsupport;

namespace {

// Reads the frame back through window calls and recorded boxes and compares it with literal texts,
// so a changed string, menu item or dialog template shows up here. State is changed by the
// commands the menu sends, by files opened from the test's folder and by the editor. Small helpers
// walk the menu tree for the mnemonic check and list a dialog's child windows. The locale test
// stands apart: it uses no fixture and runs a separate probe program, because the environment has
// to be in place before that program starts.
class FrameStart : public FrameTest {};

TEST_F(FrameStart, StringsAreLoadedIntoTheirFields)
{
    EXPECT_STREQ(AppStrings.szAppName, "QuorVale");
    EXPECT_STREQ(AppStrings.szUntitled, "(untitled)");
    EXPECT_STREQ(AppStrings.szPrintTitle, "QuorVale - Printing a graph.");
    EXPECT_STREQ(AppStrings.szAppHelp, "WRITE.EXE QVHELP.WRI");
    EXPECT_STREQ(AppStrings.szModelHelp, "WRITE.EXE KESTHELP.WRI");
    EXPECT_STREQ(AppStrings.szParExt, ".PAR");
    EXPECT_STREQ(AppStrings.szTxtExt, ".TXT");
    EXPECT_STREQ(AppStrings.szDatExt, ".DAT");
    EXPECT_STREQ(AppStrings.szModelExe, "KESTRUNE.EXE");
    EXPECT_STREQ(AppStrings.szRealChars, "0123456789-+.E ");

    const char* expected[3][5] = {
        {"Graph0Class", "X Transect", "X coordinate (m)", "Conc (mg/L)", "X-SEC"},
        {"Graph1Class", "Y Transects", "Y coordinate (m)", "Conc (mg/L)", "Y-SEC"},
        {"Graph2Class", "Concentration Contours", "X coordinate (m)", "Y coordinate (m)", "CONC"},
    };
    // The row is the kind of graph, the column one of its texts. A failure prints both digits: 12
    // is row 1, column 2, "Y coordinate (m)".
    for (int g = 0; g < 3; g++)
        for (int k = 0; k < 5; k++) EXPECT_STREQ(GraphText[g][k], expected[g][k]) << g << k;
}

TEST_F(FrameStart, StartsWithTheProgramTitleAndNothingToComplainAbout)
{
    EXPECT_EQ(Caption(), "QuorVale 2 Modeling Interface for Kestrune");
    // The model lies beside the program and the dialog library is the layer's.
    EXPECT_TRUE(startBoxes.empty()) << startBoxes[0];
    EXPECT_TRUE(AppState.hwndClient);
    EXPECT_EQ(GetWindow(frame, GW_CHILD), AppState.hwndClient);
    // The folder depends on where the build lies, so only the name is looked for, in lower case
    // although szModelExe is in capitals.
    EXPECT_NE(std::string(AppState.szModelPath).find("kestrune"), std::string::npos)
        << AppState.szModelPath;
    EXPECT_EQ(AppState.bModified, 0);
    EXPECT_EQ(AppState.bHaveParams, 0);
    EXPECT_EQ(AppState.bCheckFileTimes, 1);
    // The flag and the check mark are separate pieces of state and must agree from the start.
    EXPECT_TRUE(Checked(IDM_CHECKTIMES));
}

TEST_F(FrameStart, DocumentCommandsAreGrayedUntilThereAreParameters)
{
    const UINT documentItems[] = {IDM_NEW, IDM_SAVE, IDM_SAVEAS, IDM_RUN, IDM_GRAPH};
    const UINT alwaysItems[] = {IDM_OPEN,     IDM_CHECKTIMES, IDM_EXIT,       IDM_EDIT,
                                IDM_HELP_APP, IDM_ABOUT_APP,  IDM_FONT_TITLE, IDM_FONT_DEFAULT};
    const UINT graphItems[] = {IDM_CLOSEGRAPH, IDM_COPY,    IDM_PRINT,   IDM_TILE,
                               IDM_CASCADE,    IDM_ARRANGE, IDM_CLOSEALL};
    for (UINT id : documentItems) EXPECT_TRUE(Grayed(id)) << "at start " << id;
    for (UINT id : alwaysItems) EXPECT_FALSE(Grayed(id)) << "at start " << id;
    // No graph window is open.
    for (UINT id : graphItems) EXPECT_TRUE(Grayed(id)) << id;

    WriteFile(folder.File("case1.par"), ParamFileText(ValidParams()));
    Open(folder.File("case1.par"));
    for (UINT id : documentItems) EXPECT_FALSE(Grayed(id)) << "after Open " << id;

    // New leaves a document without parameters and so grays even itself. Open and Edit stay
    // enabled, which is the way back to a document with parameters.
    Command(IDM_NEW);
    for (UINT id : documentItems) EXPECT_TRUE(Grayed(id)) << "after New " << id;

    EXPECT_EQ(EditAll(ValidParams()).message, "");
    for (UINT id : documentItems) EXPECT_FALSE(Grayed(id)) << "after the editor's OK " << id;
    for (UINT id : alwaysItems) EXPECT_FALSE(Grayed(id)) << id;
}

// The letter after a lone '&' of a menu text, upper case; 0 for none ("&&"
// stands for an ampersand).
char Mnemonic(const std::string& text)
{
    // A tab ends the search because the shortcut follows it. The bound leaves out a final '&',
    // which has no letter after it. "E&xit QuorVale\tAlt+F4" gives X, "Edit Parameters...\tCtrl+E"
    // gives 0.
    for (size_t i = 0; i + 1 < text.size() && text[i] != '\t'; i++) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            // Steps over the second '&' too, or it would be taken as the start of a mnemonic:
            // "A&&B&C" must give C, not B.
            i++;
            continue;
        }
        // toupper is undefined for negative values other than EOF, so a char above 127 has to go
        // through unsigned char.
        return char(std::toupper(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

// Every popup of the menu, the menu bar first, each with its item texts.
void CollectPopups(HMENU menu, const std::string& name,
                   std::vector<std::pair<std::string, std::vector<std::string>>>* popups)
{
    std::vector<std::string> texts;
    // Submenus are set aside until this level is recorded, so a popup comes before those inside it
    // and the menu bar comes first.
    std::vector<std::pair<HMENU, std::string>> inner;
    for (int i = 0; i < GetMenuItemCount(menu); i++) {
        char text[64];
        GetMenuString(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
        texts.push_back(text);
        // GetSubMenu gives null for an item that opens no popup. The joined name tells a failure
        // message where in the menu the popup hangs.
        if (HMENU sub = GetSubMenu(menu, i)) inner.push_back({sub, name + " > " + text});
    }
    popups->push_back({name, texts});
    for (const auto& [sub, subName] : inner) CollectPopups(sub, subName, popups);
}

TEST_F(FrameStart, EveryPopupsMnemonicsAreUnique)
{
    std::vector<std::pair<std::string, std::vector<std::string>>> popups;
    CollectPopups(AppState.hMenu, "menu bar", &popups);
    // The bar, its six popups, Select Model and Fonts.
    EXPECT_EQ(popups.size(), 9u);
    for (const auto& [name, texts] : popups) {
        // Starts anew for each popup: a letter may occur again in another popup, since only one is
        // searched at a time.
        std::string letters;
        for (const std::string& text : texts) {
            char letter = Mnemonic(text);
            // Items without a mnemonic cannot clash; the 0 must not be added to the letters, or
            // two such items would count as a repeat.
            if (!letter) continue;
            EXPECT_EQ(letters.find(letter), std::string::npos)
                << "Alt+" << letter << " twice in " << name << ": " << text;
            letters += letter;
        }
    }
}

TEST_F(FrameStart, MenuItemsKeepTheirTexts)
{
    // The program's own items stand beside the others with letters of their own.
    const struct {
        UINT id;
        const char* text;
    } items[] = {
        {IDM_NEW, "&New"},
        {IDM_OPEN, "&Open...\tCtrl+F12"},
        {IDM_SAVE, "&Save\tShift+F12"},
        {IDM_SAVEAS, "Save &As...\tF12"},
        {IDM_CHECKTIMES, "&Check File Times\tCtrl+F"},
        {IDM_EXIT, "E&xit QuorVale\tAlt+F4"},
        {IDM_EDIT, "Edit Parameters...\tCtrl+E"},
        {IDM_RUN, "&Run Kestrune...\tCtrl+R"},
        {IDM_MODEL_KESTRUNE, "&Kestrune"},
        {IDM_MODEL_YOURS, "&Your Model Here"},
        {IDM_REPORT, "&View Report"},
        {IDM_GRAPH, "&Graph Results...\tCtrl+G"},
        {IDM_COPY, "&Copy Graph\tCtrl+C"},
        {IDM_PRINT, "&Print Graph\tCtrl+P"},
        {IDM_CLOSEGRAPH, "C&lose Graph\tCtrl+F4"},
        {IDM_FONT_TITLE, "&Titles...\tCtrl+T"},
        {IDM_FONT_AXIS, "&Axis Labels...\tCtrl+A"},
        {IDM_FONT_DEFAULT, "&Default\tCtrl+D"},
        {IDM_EXPORT, "E&xport Graph..."},
        {IDM_LEGEND, "&Show Legend"},
        {IDM_WELLS, "Show &Wells"},
        {IDM_REPORTSTYLE, "&Report Style"},
        {IDM_LOGSCALE, "L&og Scale"},
        {IDM_CASCADE, "&Cascade\tShift+F5"},
        {IDM_TILE, "&Tile\tShift+F4"},
        {IDM_ARRANGE, "Arrange &Icons"},
        {IDM_CLOSEALL, "Close &All"},
        {IDM_HELP_APP, "Read QuorVale &Help File"},
        {IDM_HELP_MODEL, "Read &Kestrune Help File"},
        {IDM_ABOUT_MODEL, "About Kes&trune..."},
        {IDM_ABOUT_APP, "&About QuorVale..."},
    };
    for (const auto& item : items) {
        char text[64];
        // MF_BYCOMMAND also searches the popups below, so the bar's handle finds items at any
        // depth.
        GetMenuString(AppState.hMenu, item.id, text, sizeof text, MF_BYCOMMAND);
        EXPECT_STREQ(text, item.text) << item.id;
    }
}

TEST_F(FrameStart, CaptionFollowsTheDocument)
{
    Command(IDM_NEW);
    EXPECT_EQ(Caption(), "QuorVale - (untitled)");
    WriteFile(folder.File("case1.par"), ParamFileText(ValidParams()));
    Open(folder.File("case1.par"));
    // The base name appears in capitals and without its extension: case1.par gives CASE1.
    EXPECT_EQ(Caption(), "QuorVale - CASE1");
    EXPECT_STREQ(AppStrings.szCaption, "QuorVale - CASE1");
}

TEST_F(FrameStart, LongBaseNameIsCutToTheCaption)
{
    std::string base(100, 'b');
    WriteFile(folder.File(base + ".par"), ParamFileText(ValidParams()));
    Open(folder.File(base + ".par"));
    std::string caption = "QuorVale - " + std::string(100, 'B');
    // "QuorVale - " takes 11 of the 59 characters, which leaves room for 48 of the 100 letters.
    EXPECT_EQ(Caption(), caption.substr(0, 59));
    // Only the caption is cut; the file name is kept whole, as commands that use it need all 104
    // characters.
    EXPECT_EQ(std::string(AppState.szParFile), std::string(100, 'B') + ".PAR");
}

TEST_F(FrameStart, CheckFileTimesTogglesFlagAndCheckMark)
{
    Command(IDM_CHECKTIMES);
    EXPECT_EQ(AppState.bCheckFileTimes, 0);
    EXPECT_FALSE(Checked(IDM_CHECKTIMES));
    // The second command also puts the flag and the mark back to their starting state.
    Command(IDM_CHECKTIMES);
    EXPECT_EQ(AppState.bCheckFileTimes, 1);
    EXPECT_TRUE(Checked(IDM_CHECKTIMES));
    EXPECT_TRUE(modal.boxes.empty());
}

TEST_F(FrameStart, ShowMessageAppendsTheSuffixUnderTheProgramCaption)
{
    ShowMessage(frame, MSG_MODEL_NOT_FOUND, "KESTRUNE.EXE");
    ShowMessage(frame, MSG_RUN_MODEL, nullptr);
    ASSERT_EQ(modal.boxes.size(), 2u);
    EXPECT_EQ(modal.boxes[0].text, "Modeling program not found: KESTRUNE.EXE");
    // The two line ends belong to the message itself; a null suffix adds nothing.
    EXPECT_EQ(modal.boxes[1].text, "Run Kestrune model to generate plot file\n\n");
    for (const MessageBoxSeen& b : modal.boxes) {
        EXPECT_EQ(b.caption, "QuorVale");
        // 0x30 is MB_ICONEXCLAMATION with the single OK button, whose value is 0.
        EXPECT_EQ(b.style, 0x0030u);
    }
}

TEST_F(FrameStart, ShowMessageCutsATextThatDoesNotFit)
{
    std::string name(300, 'n');
    ShowMessage(frame, MSG_CANNOT_OPEN, name.c_str());
    ASSERT_EQ(modal.boxes.size(), 1u);
    std::string whole = "Cannot open file " + name;
    // "Cannot open file " is 17 characters, so 110 of the 300 letters remain. An overlong text is
    // cut at its end and still shown.
    EXPECT_EQ(modal.boxes[0].text, whole.substr(0, 127));
}

TEST_F(FrameStart, SelectModelBoxesHaveNoIcon)
{
    Command(IDM_MODEL_KESTRUNE);
    Command(IDM_MODEL_YOURS);
    ASSERT_EQ(modal.boxes.size(), 2u);
    EXPECT_EQ(modal.boxes[0].text, "This is the only model available at this time.");
    EXPECT_EQ(modal.boxes[1].text, "Maybe someday...");
    for (const MessageBoxSeen& b : modal.boxes) {
        EXPECT_EQ(b.caption, "QuorVale");
        // MB_OK is 0, so equality also rules out every icon bit, unlike the boxes of ShowMessage.
        EXPECT_EQ(b.style, unsigned(MB_OK));
    }
}

// The static texts of a dialog, in template order.
std::vector<std::string> DialogTexts(HWND dlg)
{
    std::vector<std::string> texts;
    // Takes each child window whatever its class, buttons included. The order is that of the child
    // list, which for a dialog follows its template.
    for (HWND w = GetWindow(dlg, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        char text[128];
        GetWindowText(w, text, sizeof text);
        texts.push_back(text);
    }
    return texts;
}

TEST_F(FrameStart, AboutBoxesCloseOnlyWithOk)
{
    // Copies what the checks need, because the dialog's windows are gone once its command has
    // returned.
    struct Seen {
        std::string name;
        bool openAfterEscape;
        std::vector<std::string> texts;
        char caption[64];
    };
    std::vector<Seen> seen;
    // Runs while the dialog is open, inside the Command calls below, so texts and caption must be
    // read here and the dialog ended here.
    modal.dialog = [&](ModalEvent& e) {
        Seen s{e.templateName, false, DialogTexts(e.hwnd), {}};
        GetWindowText(e.hwnd, s.caption, sizeof s.caption);
        // Esc and the system menu's Close arrive as IDCANCEL, which does nothing.
        SendMessage(e.hwnd, WM_COMMAND, IDCANCEL, 0);
        PlatformPumpMessages();
        // Both are asked because ending a dialog can hide its window before destroying it;
        // IsWindow alone could still be true for a dialog already ended.
        s.openAfterEscape = IsWindow(e.hwnd) && IsWindowVisible(e.hwnd);
        // Ends the dialog so that the command which opened it can return.
        SendMessage(e.hwnd, WM_COMMAND, IDOK, 0);
        seen.push_back(s);
    };
    Command(IDM_ABOUT_APP);
    Command(IDM_ABOUT_MODEL);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].name, "AboutBox");
    EXPECT_STREQ(seen[0].caption, "About QuorVale");
    EXPECT_EQ(seen[1].name, "ModelBox");
    EXPECT_STREQ(seen[1].caption, "About the Model");
    for (const Seen& s : seen) EXPECT_TRUE(s.openAfterEscape) << s.name;

    // Compares whole texts, so a longer line that merely contains the wanted words does not count.
    auto has = [](const std::vector<std::string>& texts, const char* text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    EXPECT_TRUE(has(seen[0].texts, "QuorVale 2 Modeling Interface"));
    EXPECT_TRUE(has(seen[0].texts, "Version 2.11"));
    EXPECT_TRUE(has(seen[0].texts, "29 February 1996"));
    EXPECT_TRUE(has(seen[1].texts, "Steady State Gaussian Plume"));
    EXPECT_TRUE(has(seen[1].texts, "Exposure Assessment Model"));
    EXPECT_TRUE(has(seen[1].texts, "developed by"));
    EXPECT_TRUE(has(seen[1].texts, "coded by"));
    EXPECT_TRUE(modal.boxes.empty());
}

// Under a locale with a decimal comma, the platform's start must leave the C
// library reading and writing numbers with a point: the model's files and the
// interface's texts are made of such numbers.  The locale is compiled into a
// private folder; where the machine cannot compile one, there is nothing to
// test.
TEST(FrameLocale, NumbersKeepTheirPointUnderADecimalCommaLocale)
{
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/qv-locale-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string locales = folder;
    // The slash in the output name makes localedef write to that folder instead of the system's.
    // The last part must equal the LC_ALL value set below, since the C library looks for that name
    // under LOCPATH.
    if (!testsupport::RunProgram(
            {"localedef", "-i", "de_DE", "-f", "UTF-8", locales + "/de_DE.UTF-8"})) {
        // GTEST_SKIP returns from the test, so the folder has to be removed first.
        testsupport::RunProgram({"rm", "-rf", locales});
        GTEST_SKIP() << "localedef cannot compile de_DE here";
    }
    setenv("LOCPATH", locales.c_str(), 1);
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    const std::string output = locales + "/out.txt";
    const bool ran = testsupport::RunProgram({QV_BIN_DIR "/qv_locale_probe"}, output);
    // Cleared before any assertion can return, so that later tests and programs do not inherit the
    // locale.
    unsetenv("LC_ALL");
    unsetenv("LOCPATH");
    std::string text;
    if (FILE* file = std::fopen(output.c_str(), "rb")) {
        char buffer[128] = {};
        // Reads at most 127 bytes and takes just the number read. Without an output file the text
        // stays empty and cannot match.
        text.assign(buffer, std::fread(buffer, 1, sizeof buffer - 1, file));
        std::fclose(file);
    }
    // Removed ahead of the assertions, so a failing test leaves no folder behind.
    testsupport::RunProgram({"rm", "-rf", locales});
    ASSERT_TRUE(ran);
    // With the comma in force, printf would write 1,5, and strtod would stop at the point of "1.5"
    // and give 1, so both directions would show.
    EXPECT_EQ(text, "1.5 2.25 3.8239E-04\n");
}

}  // namespace
