// Text in every script on the whole road: a title typed into the editor up to
// its 59 characters, saved, opened again, run through the real model, drawn
// in the graphs, exported as SVG and copied to the clipboard, all in a folder
// and a file named in that script; old 8-bit files read as Windows-1252; the
// viewer's text.
#include <QClipboard>
#include <QGuiApplication>
#include <QGlyphRun>
#include <QMimeData>
#include <QRawFont>
#include <QTextLayout>
#include <sys/stat.h>
#include <filesystem>

#include "graphs/graph_data.h"
#include "output/export_graph.h"
#include "platform/code_page.h"
#include "support/file_support.h"
#include "support/frame_support.h"
#include "support/graph_window_support.h"
#include "support/modal_support.h"
#include "support/svg_support.h"
#include "viewer/help_window.h"

using namespace testsupport;

namespace {

struct ScriptText {
    const char* name;
    const char* utf8;
};

const ScriptText kTexts[] = {
    {"Ascii", "Site 7 "},
    {"Latin1Letters", "Caf\xC3\xA9 M\xC3\xBCller "},                    // Café Müller
    {"Greek", "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1 "},             // Ωμέγα
    {"Cyrillic", "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82 "},  // Проект
    {"Cjk", "\xE5\xB1\xB1\xE6\xB0\xB4"},                                // 山水
    {"FourByte", "\xF0\x9D\x90\x80"},                                   // 𝐀, U+1D400
    {"CombiningMark", "e\xCC\x81"},                                     // e + U+0301
};

void PrintTo(const ScriptText& t, std::ostream* os) { *os << t.name; }

// The first n code points of UTF-8 text.
std::string FirstCharacters(const std::string& text, int n)
{
    size_t i = 0;
    for (; i < text.size() && n > 0; --n) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return text.substr(0, i);
}

int Characters(const std::string& text)
{
    int n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

bool IsUtf8(const std::string& text) { return TextIsUtf8(text.data(), int(text.size())); }

// The texts of an SVG, the pieces of one line joined, one line after another.
std::string SvgLines(const std::string& bytes)
{
    std::map<double, std::string> lines;
    for (const SvgText& t : ParseSvg(bytes).texts) lines[t.y] += t.utf8;
    std::string all;
    for (const auto& [y, line] : lines) all += line + "\n";
    return all;
}

// The program's frame, shared by the tests, in a fresh current folder.
class ProgramRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(folder.Enter());
        ASSERT_TRUE(ProgramFrame());
        MoveWindow(AppState.hwndFrame, 0, 0, 1000, 760, TRUE);
        PlatformPumpMessages();
    }
    void TearDown() override
    {
        SendCommand(AppState.hwndFrame, IDM_CLOSEALL);
        folder.Leave();
    }
    LRESULT Command(int id) { return SendCommand(AppState.hwndFrame, id); }

    TempFolder folder;
    ProgramsInFolder programs{folder.path};
    ModalRecorder modal;

    LRESULT Open(const std::string& path)
    {
        modal.openPaths.push_back(path);
        LRESULT r = Command(IDM_OPEN);
        modal.openPaths.clear();
        return r;
    }
    // Runs the model on the open document and waits for both its files.
    bool RunAndWait(const std::string& dat, const std::string& txt)
    {
        Command(IDM_RUN);
        return WaitForFiles({dat, txt}, [](const std::vector<std::string>& files) {
            const std::string &d = files[0], &t = files[1];
            return d.size() > 4 && d.compare(d.size() - 4, 4, "\r\n\r\n") == 0 && !t.empty();
        });
    }
};

class ScriptRoad : public ProgramRoad, public ::testing::WithParamInterface<ScriptText> {};

TEST_P(ScriptRoad, TitleAndNamesGoFromTheEditorToTheFigures)
{
    const std::string text = GetParam().utf8;
    // A folder and a file named in the script.
    const std::string dir = folder.File("d" + text);
    ASSERT_TRUE(std::filesystem::create_directory(dir));
    const std::string base = "P" + FirstCharacters(text, 3);
    const std::string par = dir + "/" + base + ".PAR";
    std::string example = ReadFile(std::string(QV_SOURCE_DIR) + "/examples/EXAMPLE.PAR");
    WriteFile(par, example);
    SetFileTime(par, time(nullptr) - 100);
    Open(par);
    ASSERT_TRUE(modal.boxes.empty()) << modal.boxes[0].text;

    // Typed past the limit, the title keeps its first 59 characters.
    std::string typed;
    while (Characters(typed) < 80) typed += text;
    const std::string title = FirstCharacters(typed, 59);
    std::string shown, pasted;
    modal.dialog = [&](ModalEvent& e) {
        if (e.templateName != "EditBox") {
            SendMessage(e.hwnd, WM_COMMAND, IDOK, 0);
            return;
        }
        HWND edit = GetDlgItem(e.hwnd, IDC_TITLE);
        SetFocus(edit);
        SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 32767));
        PlatformTypeForTests(edit, typed.c_str());
        char buffer[512];
        GetDlgItemText(e.hwnd, IDC_TITLE, buffer, sizeof buffer);
        shown = buffer;
        // Pasted after ten characters, as much as fits of what is pasted.
        std::string head = FirstCharacters(typed, 10);
        SetDlgItemText(e.hwnd, IDC_TITLE, head.c_str());
        SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(32767, 32767));
        QGuiApplication::clipboard()->setText(QString::fromStdString(typed.substr(head.size())));
        PlatformKeyPressForTests(edit, 'V', FCONTROL);
        GetDlgItemText(e.hwnd, IDC_TITLE, buffer, sizeof buffer);
        pasted = buffer;
        SendMessage(e.hwnd, WM_COMMAND, IDOK, 0);
    };
    Command(IDM_EDIT);
    EXPECT_EQ(shown, title);
    EXPECT_EQ(pasted, title);
    EXPECT_EQ(std::string(ParamTitle), title);

    // Saved in UTF-8 without a byte-order mark, and read back the same.
    ASSERT_EQ(Command(IDM_SAVE), 1);
    const std::string saved = ReadFile(par);
    EXPECT_EQ(saved.substr(0, title.size() + 2), title + "\r\n");
    std::memset(ParamTitle, 0, sizeof ParamTitle);
    Open(par);
    EXPECT_EQ(std::string(ParamTitle), title);
    // The editor shows it as it is.
    modal.dialog = [&](ModalEvent& e) {
        char buffer[512];
        GetDlgItemText(e.hwnd, IDC_TITLE, buffer, sizeof buffer);
        shown = buffer;
        SendMessage(e.hwnd, WM_COMMAND, IDCANCEL, 0);
    };
    shown.clear();
    Command(IDM_EDIT);
    EXPECT_EQ(shown, title);

    // The real model in that folder writes the title in UTF-8.
    SetFileTime(par, time(nullptr) - 100);
    const std::string dat = dir + "/" + AppState.szDatFile, txt = dir + "/" + AppState.szTxtFile;
    ASSERT_TRUE(RunAndWait(dat, txt)) << dat;
    EXPECT_EQ(ReadFile(dat).substr(0, title.size() + 2), title + "\r\n");
    EXPECT_EQ(ReadFile(txt).substr(0, title.size() + 5), "\t" + title + "\r\n\r\n");
    EXPECT_TRUE(IsUtf8(ReadFile(txt)));

    // Graph Results draws the title whole.
    modal.dialog = [](ModalEvent& e) { SendMessage(e.hwnd, WM_COMMAND, IDOK, 0); };
    modal.boxes.clear();
    Command(IDM_GRAPH);
    EXPECT_TRUE(modal.boxes.empty()) << modal.boxes[0].text;
    EXPECT_EQ(std::string(GraphData.GraphTitle), title);
    std::vector<HWND> graphs = GraphWindows();
    ASSERT_FALSE(graphs.empty());
    bool drawn = false;
    for (const DrawCall& c : PaintRecord(graphs.back())) drawn |= c.op == "TextOut" && c.text == title;
    EXPECT_TRUE(drawn);

    // The export's SVG and the clipboard's carry it as text (a long title is
    // shortened to the figure, from its end).
    GRAPHSNAPSHOT snapshot{};
    CopyGraphData(0, &snapshot);
    const std::string svg = dir + "/" + base + ".svg";
    ASSERT_EQ(ExportGraph(nullptr, 0, &snapshot, svg.c_str(), 160, 110, 300), 1);
    std::string exported = SvgLines(ReadFile(svg));
    EXPECT_TRUE(IsUtf8(exported));
    EXPECT_NE(exported.find(FirstCharacters(title, 12)), std::string::npos) << exported;
    EXPECT_EQ(exported.find("\xEF\xBF\xBD"), std::string::npos) << "no replacement character";

    SendMessage(AppState.hwndClient, WM_MDIACTIVATE, (WPARAM)graphs.back(), 0);
    PlatformPumpMessages();
    Command(IDM_COPY);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    std::string copied = SvgLines(data->data("image/svg+xml").toStdString());
    EXPECT_NE(copied.find(FirstCharacters(title, 12)), std::string::npos) << copied;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptRoad, ::testing::ValuesIn(kTexts),
                         [](const ::testing::TestParamInfo<ScriptText>& info) {
                             return std::string(info.param.name);
                         });

// Old 8-bit files: a Latin-1 title in a parameter file and in a data file,
// and a report, read as Windows-1252; the document saved again is UTF-8.
class OldFiles : public ProgramRoad {};

TEST_F(OldFiles, EightBitFilesReadAsWindows1252)
{
    std::string example = ReadFile(std::string(QV_SOURCE_DIR) + "/examples/EXAMPLE.PAR");
    std::string values = example.substr(example.find("\r\n"));
    WriteFile(folder.File("OLD.PAR"), "Caf\xE9 \x80 M\xFCller" + values);
    Open(folder.File("OLD.PAR"));
    ASSERT_TRUE(modal.boxes.empty()) << modal.boxes[0].text;
    EXPECT_EQ(std::string(ParamTitle), "Caf\xC3\xA9 \xE2\x82\xAC M\xC3\xBCller");
    ASSERT_EQ(Command(IDM_SAVE), 1);
    EXPECT_EQ(ReadFile(folder.File("OLD.PAR")), "Caf\xC3\xA9 \xE2\x82\xAC M\xC3\xBCller" + values);

    // A title longer than 59 characters is cut to them, never inside one.
    std::string longTitle;
    for (int i = 0; i < 70; ++i) longTitle += "\xD0\x96";  // Ж
    WriteFile(folder.File("LONG.PAR"), longTitle + values);
    Open(folder.File("LONG.PAR"));
    EXPECT_TRUE(modal.boxes.empty()) << modal.boxes[0].text;
    EXPECT_EQ(std::string(ParamTitle), longTitle.substr(0, 59 * 2));

    // A data file with an 8-bit title, and one longer than 61 characters.
    ASSERT_TRUE(RunAndWait(folder.File("LONG.DAT"), folder.File("LONG.TXT")));
    std::string dat = ReadFile(folder.File("LONG.DAT"));
    std::string tables = dat.substr(dat.find("\r\n"));
    for (const auto& [line, graphTitle] :
         {std::pair<std::string, std::string>{"Caf\xE9 \x93x\x94",
                                              "Caf\xC3\xA9 \xE2\x80\x9Cx\xE2\x80\x9D"},
          {longTitle, longTitle.substr(0, 61 * 2)}}) {
        WriteFile(folder.File("LONG.DAT"), line + tables);
        SetFileTime(folder.File("LONG.DAT"), time(nullptr) + 10);
        modal.dialog = [](ModalEvent& e) { SendMessage(e.hwnd, WM_COMMAND, IDCANCEL, 0); };
        modal.boxes.clear();
        Command(IDM_GRAPH);
        EXPECT_TRUE(modal.boxes.empty()) << modal.boxes[0].text;
        EXPECT_EQ(std::string(GraphData.GraphTitle), graphTitle);
    }

    bool ok = false;
    WriteFile(folder.File("OLD.TXT"), "\tCaf\xE9\r\n\r\n");
    EXPECT_EQ(ReadHelpText(QString::fromStdString(folder.File("OLD.TXT")), &ok).toStdString(),
              "\tCaf\xC3\xA9\n\n");
    EXPECT_TRUE(ok);
    WriteFile(folder.File("NEW.TXT"), "\t\xD0\x9F\xD1\x80\xD0\xBE\r\n");
    EXPECT_EQ(ReadHelpText(QString::fromStdString(folder.File("NEW.TXT")), &ok).toStdString(),
              "\t\xD0\x9F\xD1\x80\xD0\xBE\n");
}

// A window's text read into a buffer too small for it ends before the
// character that does not fit whole.
TEST_F(OldFiles, WindowTextIsCutBetweenCharacters)
{
    const std::string text =
        "a\xCE\xA9\xE5\xB1\xB1\xF0\x9F\x8C\x8A"
        "e\xCC\x81";                                 // aΩ山🌊é
    const size_t ends[] = {0, 1, 3, 6, 10, 11, 13};  // the characters' boundaries
    char caption[256];
    GetWindowText(AppState.hwndFrame, caption, sizeof caption);
    SetWindowText(AppState.hwndFrame, text.c_str());
    for (int size = 1; size <= int(text.size()) + 1; ++size) {
        char buffer[32];
        std::memset(buffer, 'x', sizeof buffer);
        int n = GetWindowText(AppState.hwndFrame, buffer, size);
        size_t expected = 0;
        for (size_t end : ends)
            if (end <= size_t(size - 1)) expected = end;
        EXPECT_EQ(std::string(buffer, size_t(std::max(n, 0))), text.substr(0, expected)) << size;
        EXPECT_EQ(buffer[std::max(n, 0)], '\0');
    }
    SetWindowText(AppState.hwndFrame, caption);
}

// Every character of the table has a glyph in the face the graphs ask for
// (Helv) or in its packaged fallback: none is drawn as a missing glyph.
TEST(Glyphs, EveryScriptHasAGlyphInThePackagedFaces)
{
    for (const ScriptText& t : kTexts) {
        for (const char* face : {"Helv", "Liberation Serif"}) {
            QTextLayout layout(QString::fromUtf8(t.utf8), QFont(face, 12));
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            int glyphs = 0;
            for (const QGlyphRun& run : layout.glyphRuns()) {
                QString family = run.rawFont().familyName().toLower();
                EXPECT_TRUE(family.startsWith("liberation") || family.startsWith("wenquanyi") ||
                            family.startsWith("dejavu"))
                    << t.name << " in " << face << ": " << family.toStdString();
                for (quint32 index : run.glyphIndexes()) {
                    EXPECT_NE(index, 0u) << t.name << " in " << face;
                    ++glyphs;
                }
            }
            EXPECT_GT(glyphs, 0) << t.name;
        }
    }
}

// The converter itself: a byte-order mark dropped, UTF-8 kept, Windows-1252
// converted, and a text whose conversion does not fit refused.
TEST(CodePage, FileTextBecomesUtf8OrIsRefused)
{
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain", "plain"},
        {"\xEF\xBB\xBFwith mark", "with mark"},
        {"\xCE\xA9 \xE5\xB1\xB1 \xF0\x9F\x8C\x8A", "\xCE\xA9 \xE5\xB1\xB1 \xF0\x9F\x8C\x8A"},
        {"\xE9\x80\x9F\xFF", "\xC3\xA9\xE2\x82\xAC\xC5\xB8\xC3\xBF"},
        {"\xCE", "\xC3\x8E"},  // a sequence cut by the end of the file: not UTF-8
    };
    for (const auto& c : cases) {
        char buffer[64] = {};
        std::memcpy(buffer, c.in.data(), c.in.size());
        int n = FileTextToUtf8(buffer, int(c.in.size()), sizeof buffer);
        EXPECT_EQ(std::string(buffer, size_t(std::max(n, 0))), c.out) << c.in;
        EXPECT_EQ(buffer[std::max(n, 0)], '\0');
    }
    char tight[4] = {'\xE9', '\xE9', 0, 0};  // four bytes of UTF-8 and a terminator
    EXPECT_EQ(FileTextToUtf8(tight, 2, sizeof tight), -1);
    EXPECT_EQ(std::string(tight, 2), "\xE9\xE9") << "left as it was";
}

}  // namespace
