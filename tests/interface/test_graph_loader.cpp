// Loading the result data file into GraphData: a full model file, each refusal
// with its message, and what a failed load leaves in the record.
#include <cstdlib>
#include <cstring>

#include "graphs/graph_data.h"
#include "shared/file_buffer.h"
#include "support/file_support.h"
#include "support/frame_support.h"
#include "support/modal_support.h"
#include "support/result_file_support.h"

using namespace testsupport;

namespace {

// The float a table value of the file turns into.
float Stored(double v) { return static_cast<float>(std::strtod(E4(v).c_str(), nullptr)); }

// Tables are flat and stored column by column, so column 1, row 2 is at index kGraphRows + 2.
// Swapping c and r would read a different cell without any error.
float Cell(const float* table, int c, int r) { return table[c * kGraphRows + r]; }

// Loads go into the global GraphData, which outlives a single test, so a test that checks cleared
// cells first loads non-zero data itself. The fixture's own members are new for each test.
class GraphLoader : public ::testing::Test {
protected:
    void SetUp() override { StartInterface(); }

    // The result is 1 for a load that succeeded and 0 for a refused one.
    int Load(const std::string& name) { return LoadGraphData(nullptr, name.c_str()); }

    // Loads a file of the given bytes; the messages shown are in modal.boxes.
    int LoadText(const std::string& bytes, const std::string& name = "RUN.DAT")
    {
        // Calls that leave the name out share RUN.DAT, so a second call in a test is meant to
        // replace the first file.
        WriteFile(folder.File(name), bytes);
        return Load(folder.File(name));
    }

    // Fills GraphData with a successful load of non-zero values everywhere.
    void LoadFullFile()
    {
        // A failed ASSERT here leaves this helper but not the calling test, which carries on.
        ASSERT_EQ(LoadText(ResultFileText(MakeTables(100, 100, 7.0)), "FULL.DAT"), 1);
        // Callers count the boxes of the load that follows, so the list has to start empty.
        modal.boxes.clear();
    }

    // k is 0 for the X transect, 1 for the Y transects and 2 for the contours, the same order as
    // RowCount and ColumnCount.
    void ExpectTablesZero(int k)
    {
        const float* tables[3] = {GraphData.XSecTable, GraphData.YSecTable, GraphData.ContourTable};
        // The coordinate column comes on top of the curves: 1 + 1 columns in table 0 and 1 + 5 in
        // the others.
        int columns = k == 0 ? 2 : 6;
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < kGraphRows; ++r)
                ASSERT_EQ(Cell(tables[k], c, r), 0.0f)
                    << "table " << k << " column " << c << " row " << r;
    }

    TempFolder folder;
    ModalRecorder modal;
};

TEST_F(GraphLoader, FullModelFileLoadsEveryTable)
{
    ResultTables t = MakeTables(100, 100);
    t.title = "Example site: 1 ha landfill over a shallow sand aquifer";
    std::string text = ResultFileText(t);
    // The title has 55 characters, so the file is 17383 bytes, below the 17999 that still load.
    ASSERT_EQ(text.size(), 17328u + t.title.size());  // the model's full-size file

    ASSERT_EQ(LoadText(text), 1);
    EXPECT_TRUE(modal.boxes.empty());
    EXPECT_STREQ(GraphData.GraphTitle, t.title.c_str());
    for (int k = 0; k < 3; ++k) EXPECT_EQ(GraphData.RowCount[k], 100);
    // ColumnCount holds the curves without the coordinate column, hence 1 for a table with two
    // columns.
    EXPECT_EQ(GraphData.ColumnCount[0], 1);
    EXPECT_EQ(GraphData.ColumnCount[1], 5);
    EXPECT_EQ(GraphData.ColumnCount[2], 5);
    for (int r = 0; r < 100; ++r) {
        // The file holds decimal text, so the expected value takes the same way through text to
        // float instead of being compared with the original double.
        for (int c = 0; c < 2; ++c) ASSERT_EQ(Cell(GraphData.XSecTable, c, r), Stored(t.x[c][r]));
        for (int c = 0; c < 6; ++c) {
            ASSERT_EQ(Cell(GraphData.YSecTable, c, r), Stored(t.y[c][r]));
            ASSERT_EQ(Cell(GraphData.ContourTable, c, r), Stored(t.contour[c][r]));
        }
    }
    // Row 100 is never written.
    EXPECT_EQ(Cell(GraphData.XSecTable, 1, 100), 0.0f);
    EXPECT_EQ(Cell(GraphData.ContourTable, 5, 100), 0.0f);
}

TEST_F(GraphLoader, FileBufferIsReleasedOnEveryPath)
{
    int blocks = PlatformLiveGlobalBlocks();
    // The first three texts stop the load at different stages. The fourth declares one row per
    // table and so needs 2 + 6 + 6 = 14 values.
    const char* texts[] = {
        "",                                                                      // empty
        "T\r\n2\r\n",                                                            // table count
        "T\r\n3\r\n1\t3\r\n5",                                                   // end of file
        "T\r\n3\r\n1 1\r\n5 1\r\n5 1\r\n1 2\r\n1 2 3 4 5 6\r\n1 2 3 4 5 6\r\n",  // loads
    };
    for (const char* text : texts) {
        LoadText(text);
        // Comparing inside the loop ties a leaked block to the text that caused it.
        EXPECT_EQ(PlatformLiveGlobalBlocks(), blocks) << text;
    }
    EXPECT_EQ(LoadText(texts[3]), 1);
    // After a successful load the global pointer itself must be null, which the block count alone
    // would not show.
    EXPECT_EQ(FileBuffer, nullptr);
}

TEST_F(GraphLoader, BufferThatCannotBeAllocatedIsReported)
{
    std::string name = folder.File("RUN.DAT");
    // The file is valid, so the allocation is the one thing that can make this load fail.
    WriteFile(name, ResultFileText(MakeTables(3, 2)));
    int blocks = PlatformLiveGlobalBlocks();
    // Set right before the load, so that no other allocation uses up the forced failure.
    PlatformFailNextGlobalAlloc();
    EXPECT_EQ(Load(name), 0);
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, "Cannot allocate memory for file\n\n" + name);
    EXPECT_EQ(PlatformLiveGlobalBlocks(), blocks);
}

TEST_F(GraphLoader, MissingFileFailsSilently)
{
    EXPECT_EQ(Load(folder.File("NONE.DAT")), 0);
    // A missing file gives just the return value 0, unlike an empty one, which also shows a
    // message.
    EXPECT_TRUE(modal.boxes.empty());
}

TEST_F(GraphLoader, EmptyFileIsReported)
{
    std::string name = folder.File("EMPTY.DAT");
    EXPECT_EQ(LoadText("", "EMPTY.DAT"), 0);
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, "File is empty: " + name);
}

TEST_F(GraphLoader, FileOfBufferSizeIsTooLarge)
{
    std::string text = ResultFileText(MakeTables(3, 2));
    // The padding is blanks after complete tables, so size alone decides: 18000 bytes are refused.
    text.resize(18000, ' ');
    std::string name = folder.File("BIG.DAT");
    EXPECT_EQ(LoadText(text, "BIG.DAT"), 0);
    // The size message comes first and the general reading error follows it, both for the same
    // load.
    ASSERT_EQ(modal.boxes.size(), 2u);
    EXPECT_EQ(modal.boxes[0].text, "File is too large: " + name);
    EXPECT_EQ(modal.boxes[1].text, "Error reading file " + name);

    // One byte less fits the buffer and loads.
    modal.boxes.clear();
    text.resize(17999);
    EXPECT_EQ(LoadText(text, "BIG.DAT"), 1);
    EXPECT_TRUE(modal.boxes.empty());
}

// Headers that are refused with "Error reading file " and the file's name;
// the tables are cleared before the header is read.
TEST_F(GraphLoader, BadHeadersAreRefusedNamingTheFile)
{
    // No header is followed by data, so a header wrongly accepted would fail with another message.
    // The count 2.9 is cut to 2, and a word such as "three" counts as 0.
    const char* headers[] = {
        "T\r\n3\r\n1\t101\r\n5\t2\r\n5\t3\r\n",  // row count above 100
        "T\r\n3\r\n1\t3\r\n5\t2\r\n5\t101\r\n",
        "T\r\n2\r\n1\t3\r\n5\t2\r\n5\t3\r\n",  // table count
        "T\r\n2.9\r\n1\t3\r\n5\t2\r\n5\t3\r\n", "T\r\nthree\r\n1\t3\r\n5\t2\r\n5\t3\r\n",
        "T\r\n3\r\n2\t3\r\n5\t2\r\n5\t3\r\n",  // column counts
        "T\r\n3\r\n1\t3\r\n4\t2\r\n5\t3\r\n",   "T\r\n3\r\n1\t3\r\n5\t2\r\n6\t3\r\n",
    };
    for (const char* header : headers) {
        // Refilled for each header, so the zeros found below come from this load and not from the
        // previous case.
        LoadFullFile();
        EXPECT_EQ(LoadText(header), 0) << header;
        ASSERT_EQ(modal.boxes.size(), 1u) << header;
        EXPECT_EQ(modal.boxes[0].text, "Error reading file " + folder.File("RUN.DAT")) << header;
        // The title is stored before the header is checked, so it stays after the refusal.
        EXPECT_STREQ(GraphData.GraphTitle, "T");
        for (int k = 0; k < 3; ++k) ExpectTablesZero(k);
        modal.boxes.clear();
    }
}

TEST_F(GraphLoader, TableCountIsTruncated)
{
    for (const char* count : {"3.0", "3.7", "3"}) {
        std::string text = ResultFileText(MakeTables(3, 2));
        // The pattern needs a 3 alone on its line, so it finds the table count and not a row count
        // such as "1\t3".
        text.replace(text.find("\r\n3\r\n"), 5, std::string("\r\n") + count + "\r\n");
        EXPECT_EQ(LoadText(text), 1) << count;
        EXPECT_TRUE(modal.boxes.empty()) << count;
        EXPECT_EQ(GraphData.RowCount[0], 3);
        // The second header still reads correctly, so the longer count token was consumed whole.
        EXPECT_EQ(GraphData.RowCount[1], 2);
    }
}

TEST_F(GraphLoader, FileEndingInTheYTransectsKeepsWhatWasRead)
{
    // Non-zero values in every table make the zeros expected below proof of clearing.
    LoadFullFile();
    ResultTables t = MakeTables(4, 3);
    std::string text = ResultFileText(t);
    // Cut after row 0 and two values of row 1 of table 1.
    std::string lastKept = E4(t.y[1][1]) + " ";
    size_t yStart = text.find(E4(t.y[0][0]) + " " + E4(t.y[1][0]));
    // The search starts at the line end of row 0, so the match lies in row 1 and the cut falls
    // just behind it.
    size_t cut = text.find(lastKept, text.find("\r\n", yStart)) + lastKept.size();
    text.resize(cut);
    std::string name = folder.File("SHORT.DAT");

    EXPECT_EQ(LoadText(text, "SHORT.DAT"), 0);
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, "End of file reached in " + name);

    // The count is the one from the header, although just one full row and part of a second were
    // read.
    EXPECT_EQ(GraphData.RowCount[1], 3);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 2; ++c) EXPECT_EQ(Cell(GraphData.XSecTable, c, r), Stored(t.x[c][r]));
    for (int r = 4; r < kGraphRows; ++r) EXPECT_EQ(Cell(GraphData.XSecTable, 1, r), 0.0f);
    for (int c = 0; c < 6; ++c) EXPECT_EQ(Cell(GraphData.YSecTable, c, 0), Stored(t.y[c][0]));
    EXPECT_EQ(Cell(GraphData.YSecTable, 0, 1), Stored(t.y[0][1]));
    EXPECT_EQ(Cell(GraphData.YSecTable, 1, 1), Stored(t.y[1][1]));
    for (int c = 2; c < 6; ++c) EXPECT_EQ(Cell(GraphData.YSecTable, c, 1), 0.0f);
    for (int r = 2; r < kGraphRows; ++r)
        for (int c = 0; c < 6; ++c) EXPECT_EQ(Cell(GraphData.YSecTable, c, r), 0.0f);
    // The load ended before the contour table, which therefore keeps its cleared state.
    ExpectTablesZero(2);
}

TEST_F(GraphLoader, MissingTokensAnywhereEndTheFile)
{
    // The first text has bytes but no title, so it counts as a file that ended and not as an empty
    // one.
    const char* texts[] = {
        "\r\n\r\n",             // no title
        "T\r\n",                // no table count
        "T\r\n3\r\n1\t3\r\n5",  // a header cut short
    };
    for (const char* text : texts) {
        EXPECT_EQ(LoadText(text, "CUT.DAT"), 0);
        ASSERT_EQ(modal.boxes.size(), 1u) << text;
        EXPECT_EQ(modal.boxes[0].text, "End of file reached in " + folder.File("CUT.DAT"));
        modal.boxes.clear();
    }
}

TEST_F(GraphLoader, ShorterFileClearsTheRowsAfterIt)
{
    // These 50 rows leave values in rows 10 to 49 that the next load must remove.
    ASSERT_EQ(LoadText(ResultFileText(MakeTables(50, 50, 3.0))), 1);
    ResultTables t = MakeTables(10, 10, 5.0);
    ASSERT_EQ(LoadText(ResultFileText(t)), 1);
    const float* tables[3] = {GraphData.XSecTable, GraphData.YSecTable, GraphData.ContourTable};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(GraphData.RowCount[k], 10);
        for (int c = 0; c < (k == 0 ? 2 : 6); ++c)
            for (int r = 10; r < kGraphRows; ++r) ASSERT_EQ(Cell(tables[k], c, r), 0.0f);
    }
    // Row 9 is the last one of the new file, so this catches clearing that starts a row too early.
    EXPECT_EQ(Cell(GraphData.ContourTable, 3, 9), Stored(t.contour[3][9]));
}

TEST_F(GraphLoader, TitleIsTheFirstNonEmptyLine)
{
    ResultTables t = MakeTables(3, 2);
    // Blank lines before the title are skipped, while its own leading blanks, tab and trailing
    // blank are kept.
    t.title = "\r\n\r\n  Second\tline title ";
    ASSERT_EQ(LoadText(ResultFileText(t)), 1);
    EXPECT_STREQ(GraphData.GraphTitle, "  Second\tline title ");

    // An empty title line as the model writes it: "3" becomes the title and
    // the next token, 1, is not a table count of 3.
    t.title = "";
    EXPECT_EQ(LoadText(ResultFileText(t)), 0);
    EXPECT_STREQ(GraphData.GraphTitle, "3");
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, "Error reading file " + folder.File("RUN.DAT"));
}

TEST_F(GraphLoader, LongTitleIsCutToFit)
{
    ResultTables t = MakeTables(3, 2);
    // The tail after the cut contains numbers that could pass for a table count and a header. The
    // load succeeds only if the rest of the line is skipped.
    t.title = std::string(61, 'a') + "bcdefghij 3 1 3";
    ASSERT_EQ(LoadText(ResultFileText(t)), 1);
    EXPECT_TRUE(modal.boxes.empty());
    EXPECT_EQ(std::strlen(GraphData.GraphTitle), 61u);
    EXPECT_EQ(std::string(GraphData.GraphTitle), std::string(61, 'a'));
    EXPECT_EQ(GraphData.RowCount[0], 3);
    EXPECT_EQ(Cell(GraphData.XSecTable, 1, 2), Stored(t.x[1][2]));
}

TEST_F(GraphLoader, OddValuesAndCounts)
{
    // A word inside a table is 0.0; a negative row count is an empty table.
    std::string text =
        "T\r\n3\r\n1\t2\r\n5\t-4\r\n5\t1\r\n"
        "1.5 abc\r\n2.5E+001 -3.25E-002\r\n"
        "7 nan inf 0x10 1e 5.\r\n";
    ASSERT_EQ(LoadText(text), 1);
    EXPECT_TRUE(modal.boxes.empty());
    // The negative count is stored unchanged and takes no values from the file, so the 7 after the
    // X rows belongs to the contour table.
    EXPECT_EQ(GraphData.RowCount[1], -4);
    EXPECT_EQ(Cell(GraphData.XSecTable, 0, 0), 1.5f);
    // The word still fills its place in the row, so 2.5E+001 starts row 1.
    EXPECT_EQ(Cell(GraphData.XSecTable, 1, 0), 0.0f);
    EXPECT_EQ(Cell(GraphData.XSecTable, 0, 1), 25.0f);
    EXPECT_EQ(Cell(GraphData.XSecTable, 1, 1), -0.0325f);
    // "nan" and "inf" count as words and give 0, "0x10" stops after its leading 0, "1e" gives 1
    // without an exponent, and "5." gives 5.
    const float contour[6] = {7.0f, 0.0f, 0.0f, 0.0f, 1.0f, 5.0f};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(Cell(GraphData.ContourTable, c, 0), contour[c]) << c;
}

}  // namespace

// A number is read whole however long its token is, and only its leading
// number counts; the value after it is read as usual.
TEST_F(GraphLoader, LongNumbersAreReadWhole)
{
    const std::string zeros70(70, '0');
    const std::string zeros17900(17900, '0');
    // Each value depends on the exponent at the far end: 75 with 100 zeros and E-101 is 7.5, while
    // losing the exponent would leave 7.5E+101.
    struct Case {
        const char* name;
        std::string token;
        float value;
    } cases[] = {
        {"70 zeros before the exponent", "4." + zeros70 + "E-2", 0.04f},
        {"200-digit mantissa", "1234567" + std::string(193, '0') + "E-199", 1.234567f},
        // 0.(17900 zeros)625 times 10^17901.
        {"token near the buffer size", "0." + zeros17900 + "625E+17901", 6.25f},
        {"junk after long digits", "75" + std::string(100, '0') + "E-101xyz", 7.5f},
        {"junk after a long number's exponent", "1" + std::string(80, '0') + "E-80abc", 1.0f},
        {"second exponent is junk", "-2.5" + std::string(64, '0') + "e+1e5", -25.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The X table has one row and the others none, so the token lands in column 0 and 2.5 in
        // column 1.
        std::string text = "T\r\n3\r\n1\t1\r\n5\t0\r\n5\t0\r\n" + c.token + " 2.5\r\n";
        // The longest case has a token of 17912 characters and makes 17939 bytes in all, just
        // under the limit.
        ASSERT_LT(text.size(), 18000u);
        ASSERT_EQ(LoadText(text), 1);
        EXPECT_TRUE(modal.boxes.empty());
        EXPECT_EQ(Cell(GraphData.XSecTable, 0, 0), c.value);
        // A token split in two would put its remainder here instead of 2.5.
        EXPECT_EQ(Cell(GraphData.XSecTable, 1, 0), 2.5f);
        modal.boxes.clear();
    }

    // Counts too: a table count of 3 and a row count of 2, each written
    // with 70 zeros and an exponent.
    std::string text = "T\r\n3" + zeros70 + "E-70\r\n1\t2" + zeros70 +
                       "E-70\r\n5\t0\r\n5\t0\r\n"
                       "1 2 3 4\r\n";
    ASSERT_EQ(LoadText(text), 1);
    EXPECT_EQ(GraphData.RowCount[0], 2);
    // Two rows of two columns take all four values, which puts the 4 in column 1 of row 1.
    EXPECT_EQ(Cell(GraphData.XSecTable, 1, 1), 4.0f);
}
