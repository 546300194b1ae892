// The classic figures of the example, byte for byte: quorvale --export
// --style classic of its three graphs (with its wells, with and without the
// legend) gives the SVG, the PDF and the pixels of the PNG pinned in
// fixtures/classic/, which were written by the program before vector output
// and figure titles changed; the only differences allowed are those named
// here: the title, the PDF's creation date and the byte offsets that follow
// them, and the PNG's encoding.
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "support/file_support.h"
#include "support/process_support.h"

using namespace testsupport;

namespace {

const std::string kFixtures = std::string(QV_SOURCE_DIR) + "/tests/interface/fixtures/classic/";

// The example's run title, which each figure's title names with its graph.
const std::string kRun = "Example site: 1 ha landfill over a shallow sand aquifer";

class ClassicFigures : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string examples = std::string(QV_SOURCE_DIR) + "/examples/";
        WriteFile(folder.File("EXAMPLE.PAR"), ReadFile(examples + "EXAMPLE.PAR"));
        WriteFile(folder.File("EXAMPLE.wells.csv"), ReadFile(examples + "EXAMPLE.wells.csv"));
        ASSERT_TRUE(RunProgram({std::string(QV_BIN_DIR) + "/kestrune", folder.File("EXAMPLE.PAR"),
                                folder.File("EXAMPLE.DAT"), folder.File("EXAMPLE.TXT"),
                                folder.File("EXAMPLE.wells.csv"), folder.File("EXAMPLE.receptors.csv")},
                               folder.File("model.txt")));
    }
    // The figure quorvale --export writes in the classic style for these
    // arguments after the data file's name.
    std::string Export(const std::string& graph, const std::string& file,
                       const std::vector<std::string>& options)
    {
        std::vector<std::string> args{std::string(QV_BIN_DIR) + "/quorvale",
                                      "--export",
                                      folder.File("EXAMPLE.DAT"),
                                      graph,
                                      folder.File(file),
                                      "--style",
                                      "classic"};
        args.insert(args.end(), options.begin(), options.end());
        EXPECT_TRUE(RunProgram(args)) << graph << " " << file;
        return ReadFile(folder.File(file));
    }
    TempFolder folder;
};

// The text between the first `open` and the `close` after it, from `from` on;
// npos in *at when there is none.
std::string Between(const std::string& s, const std::string& open, const std::string& close, size_t* at,
                    size_t from = 0)
{
    *at = s.find(open, from);
    if (*at == std::string::npos) return "";
    size_t end = s.find(close, *at + open.size());
    if (end == std::string::npos) {
        *at = std::string::npos;
        return "";
    }
    return s.substr(*at + open.size(), end - *at - open.size());
}

TEST_F(ClassicFigures, TheSvgsAreTodaysBytesWithTheirTitle)
{
    struct Case {
        const char* graph;
        const char* fixture;
        std::vector<std::string> options;
        std::string title;
    } cases[] = {
        {"CONC", "conc-wells-legend.svg", {"--legend"}, kRun + " - Concentration Contours"},
        {"X-SEC", "xsec-wells-legend.svg", {"--legend"}, kRun + " - X Transect"},
        {"Y-SEC", "ysec-legend.svg", {"--legend"}, kRun + " - Y Transects"},
    };
    for (const Case& c : cases) {
        std::string made = Export(c.graph, "figure.svg", c.options);
        std::string pinned = ReadFile(kFixtures + c.fixture);
        ASSERT_FALSE(pinned.empty()) << c.fixture;
        size_t at = 0;
        std::string title = Between(pinned, "<title>", "</title>", &at);
        ASSERT_NE(at, std::string::npos) << c.fixture;
        EXPECT_EQ(title, "QuorVale graph") << c.fixture;
        pinned.replace(at + 7, title.size(), c.title);
        EXPECT_TRUE(made == pinned) << c.graph << " differs from " << c.fixture;
    }
}

// A PDF's parts: the information dictionary apart from its title and date,
// the title, and every byte after that dictionary up to the cross-reference
// table (which holds only offsets).
struct PdfParts {
    std::string info, title, body;
};

PdfParts PartsOf(const std::string& pdf)
{
    PdfParts parts;
    size_t at = 0;
    std::string info = Between(pdf, "1 0 obj\n<<\n", ">>\nendobj\n", &at);
    if (at == std::string::npos) return parts;
    size_t bodyStart = at + std::string("1 0 obj\n<<\n").size() + info.size();
    size_t bodyEnd = pdf.rfind("\nxref\n");
    if (bodyEnd == std::string::npos || bodyEnd < bodyStart) return parts;
    parts.body = pdf.substr(bodyStart, bodyEnd - bodyStart);
    size_t line = 0;
    while (line < info.size()) {
        size_t end = info.find('\n', line);
        if (end == std::string::npos) end = info.size();
        std::string entry = info.substr(line, end - line);
        if (entry.rfind("/Title ", 0) == 0) parts.title = entry.substr(7);
        else if (entry.rfind("/CreationDate ", 0) != 0) parts.info += entry + "\n";
        line = end + 1;
    }
    return parts;
}

// A PDF text string as Qt writes it: UTF-16 big-endian after a byte-order mark.
std::string PdfText(const std::string& latin1)
{
    std::string s = "(\xFE\xFF";
    for (char c : latin1) {
        s += '\0';
        if (c == '(' || c == ')' || c == '\\') s += '\\';
        s += c;
    }
    return s + ")";
}

TEST_F(ClassicFigures, ThePdfIsTodaysApartFromItsTitleAndDate)
{
    PdfParts made = PartsOf(Export("CONC", "figure.pdf", {"--legend"}));
    PdfParts pinned = PartsOf(ReadFile(kFixtures + "conc-wells-legend.pdf"));
    ASSERT_FALSE(pinned.body.empty());
    ASSERT_FALSE(made.body.empty());
    EXPECT_TRUE(made.body == pinned.body) << "the pages differ";
    EXPECT_EQ(made.info, pinned.info);
    EXPECT_EQ(pinned.title, PdfText("QuorVale graph"));
    EXPECT_EQ(made.title, PdfText(kRun + " - Concentration Contours"));
}

// Black on white, the PNG is written as 8-bit grey: the same pixels, one byte
// each.
TEST_F(ClassicFigures, ThePngHasTodaysPixelsInGrey)
{
    std::string made = Export("X-SEC", "figure.png", {"--size", "60x40", "--dpi", "96"});
    // The header chunk: bit depth 8, colour type 0 (grey).
    ASSERT_GT(made.size(), 26u);
    ASSERT_EQ(made.substr(12, 4), "IHDR");
    EXPECT_EQ(int(made[24]), 8);
    EXPECT_EQ(int(made[25]), 0);
    QImage image = QImage::fromData(QByteArray(made.data(), qsizetype(made.size())), "PNG");
    QImage pinned(QString::fromStdString(kFixtures + "xsec-wells-small.png"), "PNG");
    ASSERT_FALSE(pinned.isNull());
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.size(), pinned.size());
    EXPECT_EQ(image.dotsPerMeterX(), pinned.dotsPerMeterX());
    QImage a = image.convertToFormat(QImage::Format_RGB32);
    QImage b = pinned.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

}  // namespace
