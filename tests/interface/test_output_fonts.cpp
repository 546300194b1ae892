// The graph fonts: their defaults field by field, the font dialog's record
// for each of the three commands, the choice written back or left alone on
// Cancel, the repaint of every graph in the fonts now chosen, and the wider
// margins that a larger axis font gives at the next paint.
#include <algorithm>

#include "graphs/graph_fonts.h"
#include "support/frame_support.h"
#include "support/graph_window_support.h"
#include "support/modal_support.h"

using namespace testsupport;

namespace {

// The font is held by address, so a check reads what GraphFonts holds at that moment and the same
// table serves after any number of resets.
struct DefaultFont {
    const char* name;
    const LOGFONT* font;
    int weight;
};

// Weight is the only field that differs between the defaults, so it comes from the table and the
// rest are fixed here. EXPECT lets one run report every wrong field, with the name from
// SCOPED_TRACE telling which font it was.
void ExpectDefault(const DefaultFont& d)
{
    const LOGFONT& f = *d.font;
    SCOPED_TRACE(d.name);
    EXPECT_EQ(f.lfHeight, -8);
    EXPECT_EQ(f.lfWidth, 0);
    EXPECT_EQ(f.lfEscapement, 0);
    EXPECT_EQ(f.lfOrientation, 0);
    EXPECT_EQ(f.lfWeight, d.weight);
    EXPECT_EQ(f.lfItalic, 0);
    EXPECT_EQ(f.lfUnderline, 0);
    EXPECT_EQ(f.lfStrikeOut, 0);
    EXPECT_EQ(f.lfCharSet, 0);
    EXPECT_EQ(f.lfOutPrecision, 0);
    EXPECT_EQ(f.lfClipPrecision, 0);
    EXPECT_EQ(f.lfQuality, 0);
    EXPECT_EQ(f.lfPitchAndFamily, 0);
    // "Helv" and zeros to the end of the 32 characters.
    char face[LF_FACESIZE] = "Helv";
    // A string comparison would stop at the first zero and miss bytes left over from an earlier,
    // longer name or from the 0x5A fill in the test below.
    EXPECT_EQ(std::memcmp(f.lfFaceName, face, LF_FACESIZE), 0);
}

// The order matters: TitleFontChangesTitlesOfAllGraphsOnly takes entry 0 as the title font.
const DefaultFont Defaults[] = {
    {"titleFont", &GraphFonts.titleFont, 700},
    {"axisFont", &GraphFonts.axisFont, 700},
    {"spareFont", &GraphFonts.spareFont, 400},
};

TEST(GraphFonts, DefaultsFieldByField)
{
    // Every byte of all three descriptions is overwritten first.
    std::memset(&GraphFonts, 0x5A, sizeof GraphFonts);
    // Most expected values are 0, so on zeroed memory a field that was never set would still pass.
    // After the 0x5A fill it holds a nonzero value and fails.
    SetDefaultFonts();
    for (const DefaultFont& d : Defaults) ExpectDefault(d);
}

// ---------------------------------------------------------------- the font dialog

TEST(ChooseGraphFont, RecordOfEachCommandAndCancelKeepsTheFont)
{
    ASSERT_TRUE(ProgramFrame());
    SetDefaultFonts();
    struct Case {
        int command;
        LOGFONT* font;
    } cases[] = {
        {IDM_FONT_AXIS, &GraphFonts.axisFont},
        {IDM_FONT_SPARE, &GraphFonts.spareFont},
        {IDM_FONT_TITLE, &GraphFonts.titleFont},
    };
    HWND owner = ProgramFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The copy covers the whole structure, so the memcmp after the dialog also catches a
        // change to one of the two fonts this command does not name.
        GRAPHFONTS before = GraphFonts;
        int shown = 0;
        CHOOSEFONT seen{};
        ModalRecorder modal;
        modal.font = [&](ModalEvent& e) {
            shown++;
            // The record is copied so that it can be checked once ChooseGraphFont has returned.
            seen = *e.cf;
            e.answer = 0;  // Cancel
        };
        ChooseGraphFont(owner, c.command);
        // Without a call of the handler, seen would still be all zeros and the checks below would
        // say nothing about the dialog, so the test stops here.
        ASSERT_EQ(shown, 1);
        EXPECT_EQ(seen.lStructSize, 46u);
        EXPECT_EQ(seen.hwndOwner, owner);
        EXPECT_EQ(seen.hDC, nullptr);
        // The dialog gets the address of the live font, not of a copy, so whatever is written
        // through lpLogFont lands in GraphFonts directly.
        EXPECT_EQ(seen.lpLogFont, c.font);
        EXPECT_EQ(seen.Flags, 0x12441u);
        EXPECT_EQ(seen.nSizeMin, 6);
        EXPECT_EQ(seen.nSizeMax, 36);
        EXPECT_EQ(seen.iPointSize, 0);
        EXPECT_EQ(seen.rgbColors, 0u);
        EXPECT_EQ(seen.lCustData, 0);
        EXPECT_EQ(seen.lpfnHook, nullptr);
        EXPECT_EQ(seen.lpTemplateName, nullptr);
        EXPECT_EQ(seen.hInstance, nullptr);
        EXPECT_EQ(seen.lpszStyle, nullptr);
        EXPECT_EQ(seen.nFontType, 0);
        EXPECT_EQ(std::memcmp(&before, &GraphFonts, sizeof GraphFonts), 0);
        EXPECT_TRUE(modal.boxes.empty());
    }
}

TEST(ChooseGraphFont, OkChangesOnlyTheChosenDescription)
{
    ASSERT_TRUE(ProgramFrame());
    SetDefaultFonts();
    GRAPHFONTS before = GraphFonts;
    ModalRecorder modal;
    modal.font = [](ModalEvent& e) {
        e.cf->lpLogFont->lfHeight = -16;
        e.cf->lpLogFont->lfItalic = 1;
        e.answer = 1;
    };
    ChooseGraphFont(ProgramFrame(), IDM_FONT_TITLE);
    EXPECT_EQ(GraphFonts.titleFont.lfHeight, -16);
    EXPECT_EQ(GraphFonts.titleFont.lfItalic, 1);
    EXPECT_EQ(std::memcmp(&before.axisFont, &GraphFonts.axisFont, sizeof(LOGFONT)), 0);
    EXPECT_EQ(std::memcmp(&before.spareFont, &GraphFonts.spareFont, sizeof(LOGFONT)), 0);

    // An id that names no font opens no dialog.
    int shown = 0;
    modal.font = [&](ModalEvent&) { shown++; };
    // Sent to the frame as WM_COMMAND, this id restores the default fonts; passed to
    // ChooseGraphFont it must be ignored just like 0.
    ChooseGraphFont(ProgramFrame(), IDM_FONT_DEFAULT);
    ChooseGraphFont(ProgramFrame(), 0);
    EXPECT_EQ(shown, 0);
    // GraphFonts is global and outlives the test, so the italic title font would otherwise carry
    // over into later ones.
    SetDefaultFonts();
}

// ---------------------------------------------------------------- repaint with the fonts

class FontCommands : public ::testing::Test {
protected:
    HWND frame = nullptr;
    // Its address is handed to PlatformRecordDrawing, so it is a fixture member: it lives until
    // after TearDown has switched recording off.
    RecordingSetup setup;

    void SetUp() override
    {
        frame = ProgramFrame();
        ASSERT_TRUE(frame);
        SetDefaultFonts();
    }
    void TearDown() override
    {
        PlatformRecordDrawing(nullptr);
        CloseGraphs();
        SetDefaultFonts();
    }

    // The texts drawn by the command's repaint, with the font of each.
    std::vector<DrawCall> TextsDrawnBy(int command)
    {
        PlatformRecordDrawing(&setup);
        // The log is emptied before the command so that it holds only this repaint, not the
        // drawing of MakeGraph or of an earlier call.
        PlatformClearDrawLog();
        SendMessage(frame, WM_COMMAND, command, 0);
        // Painting waits in the message queue after the command returns; without the pump the log
        // could be read before the graphs have drawn.
        PlatformPumpMessages();
        std::vector<DrawCall> texts;
        for (const DrawCall& c : PlatformDrawLog())
            if (c.op == "TextOut") texts.push_back(c);
        PlatformRecordDrawing(nullptr);
        return texts;
    }
};

// Compares every byte, including those after the end of the face name, so two fonts that merely
// look alike can still differ.
bool SameFont(const LOGFONT& a, const LOGFONT& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Recognises a title by its text alone: one of the three graph titles or the run's title. Anything
// else counts as axis text in the test below.
bool IsTitle(const std::string& text)
{
    for (int k = 0; k < 3; k++)
        if (text == GraphText[k][GT_TITLE]) return true;
    return text == GraphData.GraphTitle;
}

TEST_F(FontCommands, TitleFontChangesTitlesOfAllGraphsOnly)
{
    MakeGraph(0);
    MakeGraph(1);
    ModalRecorder modal;
    modal.font = [](ModalEvent& e) {
        e.cf->lpLogFont->lfHeight = -16;
        e.cf->lpLogFont->lfItalic = 1;
        e.answer = 1;
    };
    std::vector<DrawCall> texts = TextsDrawnBy(IDM_FONT_TITLE);
    ASSERT_EQ(GraphFonts.titleFont.lfItalic, 1);

    // Both graphs repainted: the graph and run titles in the new title font,
    // the axis labels and scale numbers in the unchanged axis font.
    int graphTitles = 0, axisTexts = 0;
    for (const DrawCall& c : texts) {
        if (IsTitle(c.text)) {
            // Adds 1 for a graph's own title and 0 for the run's title, so two repainted graphs
            // give 2 however often the run's title is drawn.
            graphTitles += c.text != GraphData.GraphTitle;
            EXPECT_TRUE(SameFont(c.font, GraphFonts.titleFont)) << c.text;
        } else {
            axisTexts++;
            EXPECT_TRUE(SameFont(c.font, GraphFonts.axisFont)) << c.text;
            EXPECT_EQ(c.font.lfItalic, 0) << c.text;
        }
    }
    EXPECT_EQ(graphTitles, 2);
    // Guards against an empty pass: with no axis texts in the log, the axis font checks above
    // would never have run.
    EXPECT_GT(axisTexts, 10);

    // Default puts both fonts back, in every graph at once.
    std::vector<DrawCall> reset = TextsDrawnBy(IDM_FONT_DEFAULT);
    ExpectDefault(Defaults[0]);
    int titles = 0;
    for (const DrawCall& c : reset) {
        if (c.text == GraphText[0][GT_TITLE] || c.text == GraphText[1][GT_TITLE]) titles++;
        EXPECT_EQ(c.font.lfItalic, 0) << c.text;
        EXPECT_EQ(c.font.lfHeight, -8) << c.text;
    }
    EXPECT_EQ(titles, 2);
}

TEST_F(FontCommands, CancelledDialogStillRepaintsUnchanged)
{
    MakeGraph(2);
    ModalRecorder modal;
    // The fonts are already the defaults, so this command changes nothing and simply yields a
    // plain repaint to compare with.
    std::vector<DrawCall> before = TextsDrawnBy(IDM_FONT_DEFAULT);
    ASSERT_FALSE(before.empty());
    for (int command : {IDM_FONT_AXIS, IDM_FONT_TITLE, IDM_FONT_SPARE}) {
        std::vector<DrawCall> after = TextsDrawnBy(command);
        // The loop indexes both lists by the size of one, so unequal sizes must end the test
        // first.
        ASSERT_EQ(after.size(), before.size()) << command;
        for (size_t i = 0; i < after.size(); i++) {
            EXPECT_EQ(after[i].text, before[i].text);
            EXPECT_TRUE(SameFont(after[i].font, before[i].font)) << after[i].text;
        }
    }
    EXPECT_TRUE(modal.boxes.empty());
}

TEST_F(FontCommands, DefaultsDrawEveryTextInBoldHelv)
{
    MakeGraph(0);
    std::vector<DrawCall> texts = TextsDrawnBy(IDM_FONT_DEFAULT);
    ASSERT_FALSE(texts.empty());
    for (const DrawCall& c : texts) {
        EXPECT_EQ(c.font.lfHeight, -8) << c.text;
        // The spare font's default weight is 400, so a text drawn in it by mistake would fail
        // here.
        EXPECT_EQ(c.font.lfWeight, 700) << c.text;
        EXPECT_STREQ(c.font.lfFaceName, "Helv") << c.text;
    }
}

// The spare font (Ctrl+L) plays no part in the picture.
TEST_F(FontCommands, SpareFontLeavesTheGraphsAsTheyWere)
{
    MakeGraph(1);
    ModalRecorder modal;
    std::vector<DrawCall> before = TextsDrawnBy(IDM_FONT_DEFAULT);
    modal.font = [](ModalEvent& e) {
        e.cf->lpLogFont->lfHeight = -30;
        e.cf->lpLogFont->lfWeight = 700;
        e.answer = 1;
    };
    std::vector<DrawCall> after = TextsDrawnBy(IDM_FONT_SPARE);
    // Shows that the change really reached the spare font; otherwise the equal pictures below
    // would prove nothing.
    EXPECT_EQ(GraphFonts.spareFont.lfHeight, -30);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); i++) {
        EXPECT_EQ(after[i].text, before[i].text);
        // Positions are compared as well, since a font of height 30 used only for measuring would
        // move the texts without showing in their fonts.
        EXPECT_EQ(after[i].x, before[i].x);
        EXPECT_EQ(after[i].y, before[i].y);
        EXPECT_TRUE(SameFont(after[i].font, before[i].font));
    }
}

// ---------------------------------------------------------------- margins

// The column of the longest vertical black run: the Y axis, at x = L.
int YAxisColumn(const Pixels& p)
{
    int best = -1, bestRun = 0;
    for (int x = 0; x < p.width; x++) {
        int run = 0;
        for (int y = 0; y < p.height; y++) {
            // Any pixel that is not white extends the run and a white one restarts it: 3 dark, 1
            // white, 5 dark gives a longest run of 5.
            run = p.IsWhite(x, y) ? 0 : run + 1;
            // The strict comparison keeps the leftmost of equally long columns. A wholly white
            // picture never gets here and returns -1.
            if (run > bestRun) {
                bestRun = run;
                best = x;
            }
        }
    }
    return best;
}

int AverageCharWidth(HWND hwnd, const LOGFONT& font)
{
    HDC hdc = GetDC(hwnd);
    HFONT f = CreateFontIndirect(&font);
    HGDIOBJ old = SelectObject(hdc, f);
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    // The old font goes back first, because a GDI font must not be deleted while it is selected
    // into a device context.
    SelectObject(hdc, old);
    DeleteObject(f);
    ReleaseDC(hwnd, hdc);
    return tm.tmAveCharWidth;
}

TEST_F(FontCommands, LargerAxisFontWidensTheLeftMarginAtTheNextPaint)
{
    // Y data from 0 to 7.3: Y labels 5 characters wide, so L = 6 average
    // characters of the axis font.
    HWND graph = MakeGraph(0);
    RECT rc;
    GetClientRect(graph, &rc);
    ASSERT_GT(rc.bottom, 150);
    int cA = AverageCharWidth(graph, GraphFonts.axisFont);
    ASSERT_GT(cA, 0);
    // With an average width of 5, for example, the axis must stand in column 30.
    EXPECT_EQ(YAxisColumn(WindowPixels(graph)), 6 * cA);

    ModalRecorder modal;
    modal.font = [](ModalEvent& e) {
        e.cf->lpLogFont->lfHeight = -20;
        e.answer = 1;
    };
    SendMessage(frame, WM_COMMAND, IDM_FONT_AXIS, 0);
    PlatformPumpMessages();
    int larger = AverageCharWidth(graph, GraphFonts.axisFont);
    // If the width had not grown, the next check could pass with the margin unchanged.
    ASSERT_GT(larger, cA);
    EXPECT_EQ(YAxisColumn(WindowPixels(graph)), 6 * larger);

    SendMessage(frame, WM_COMMAND, IDM_FONT_DEFAULT, 0);
    PlatformPumpMessages();
    // Compared with the width measured at the start, so the margin must shrink again and not
    // merely grow.
    EXPECT_EQ(YAxisColumn(WindowPixels(graph)), 6 * cA);
}

}  // namespace
