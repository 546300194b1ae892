// The study program's files read back for the study windows: the
// sensitivity table, the uncertainty table and the map as the program writes
// them (columns found by their names, names quoted, empty cells), each fault
// refused with one message naming the file and the line and nothing kept; the
// run's title and the standard beside them; the tornado's first well.
#include <cmath>
#include <string>
#include <vector>

#include "graphs/study_data.h"
#include "shared/app_state.h"
#include "support/frame_support.h"
#include "support/modal_support.h"

using namespace testsupport;

namespace {

const char SensitivityHeader[] = "well,parameter,low,high,c_low,c_base,c_high\n";
// Eleven columns. The rows below may leave observed, p_exceed and the quantiles empty, but their
// commas stay so that the cell count still matches the header.
const char UncertaintyHeader[] =
    "well,x,y,observed,mean,p05,p50,p95,p_exceed,p_exceed_low,p_exceed_high\n";
const char MapHeader[] = "x,y,p05,p50,p95,p_exceed\n";

// Gives a test a folder of its own to write study files into and helpers that write a text, load
// it and hand back plain copies. The global memory blocks alive are counted before and after, so a
// load that leaves a block behind fails the test whether the file was accepted or refused.
class StudyFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The interface starts before the count is taken, so blocks it allocates for itself are
        // not mistaken for a leak of a loader.
        StartInterface();
        // A fatal failure inside Enter would only return from Enter. The wrapper makes it end
        // SetUp as well, so the test body does not run and write its files elsewhere.
        ASSERT_NO_FATAL_FAILURE(folder.Enter());
        blocks = PlatformLiveGlobalBlocks();
    }
    void TearDown() override
    {
        // Blocks a test loads itself must be unlocked and freed before its body ends, as the
        // helpers below do, or this count is off.
        EXPECT_EQ(PlatformLiveGlobalBlocks(), blocks) << "a block is left";
        folder.Leave();
    }
    // The message boxes shown while `load` ran.
    template <class Load>
    std::vector<std::string> Messages(Load load)
    {
        // The recorder has to exist before the load runs. The load's own result is checked inside
        // the lambda, because only the texts come back; an empty list means that no box was shown.
        ModalRecorder modal;
        load();
        return modal.Texts();
    }
    // Loads the sensitivity file `text`; the block's records copied out.
    int Sensitivity(const std::string& text, std::vector<SENSITIVITYWELL>* wells = nullptr,
                    std::vector<TORNADOBAR>* bars = nullptr)
    {
        // The same name is used on each call, so a later text replaces the earlier file, and the
        // messages can be compared with one fixed name.
        WriteFile("S.sensitivity.csv", text);
        HGLOBAL block = LoadSensitivity(nullptr, "S.sensitivity.csv");
        // A refused file gives a null block. The caller's vectors are then left as they were, so
        // they are worth reading only after a result of 1.
        if (!block) return 0;
        auto* s = static_cast<SENSITIVITY*>(GlobalLock(block));
        // The records lie in the locked block, so they are copied before the unlock and the free;
        // a pointer kept past those would dangle.
        if (wells) wells->assign(SensitivityWells(s), SensitivityWells(s) + s->wellCount);
        if (bars) bars->assign(SensitivityBars(s), SensitivityBars(s) + s->barCount);
        GlobalUnlock(block);
        GlobalFree(block);
        return 1;
    }
    // Works as Sensitivity does, for the wells of an uncertainty table: 1 with the records copied
    // out, 0 for a refused file.
    int Uncertainty(const std::string& text, std::vector<STUDYWELL>* wells = nullptr)
    {
        WriteFile("S.uncertainty.csv", text);
        HGLOBAL block = LoadUncertaintyWells(nullptr, "S.uncertainty.csv", STUDY_WELLS);
        if (!block) return 0;
        auto* s = static_cast<STUDYSNAPSHOT*>(GlobalLock(block));
        EXPECT_EQ(s->kind, STUDY_WELLS);
        // No settings file lies beside S.uncertainty.csv in these tests, so there is no standard,
        // and that has to show as NaN rather than 0.
        EXPECT_TRUE(std::isnan(s->standard));
        if (wells) wells->assign(StudyWells(s), StudyWells(s) + s->wellCount);
        GlobalUnlock(block);
        GlobalFree(block);
        return 1;
    }
    // The map is filled into the caller's own STUDYMAP, so there is no block to lock or free here,
    // and the test can look at the structure after a refusal too.
    int Map(const std::string& text, STUDYMAP* map)
    {
        WriteFile("S.map.csv", text);
        return LoadStudyMap(nullptr, "S.map.csv", map);
    }
    TempFolder folder;
    // The count taken at the end of SetUp, which TearDown compares with.
    int blocks = 0;
};

// ---------------------------------------------------------------- sensitivity

TEST_F(StudyFiles, SensitivityRowsMakeWellsOfBars)
{
    // Consecutive rows with the same name form one well. The quoted name holds a comma and doubled
    // quotes, which read as single ones, and its row ends in CR LF among rows ending in LF: the
    // last cell must still read as 0.
    std::string text = std::string(SensitivityHeader) +
                       "MW-1,aL,5,50,0.0123,0.02,0.0345\n"
                       "MW-1,lam,0,1e-05,0.05,0.02,0.004\n"
                       "\"Supply well, \"\"Farm\"\"\",aL,5,50,,0.002,0\r\n"
                       ",aL,5,50,1,2,3\n"
                       ",lam,0,1e-05,4,5,6\n"
                       ",aL,5,50,7,8,9\n"
                       "Brunnen M\u00FCller \u0394,aL,5,50,1,2,3\n";
    std::vector<SENSITIVITYWELL> wells;
    std::vector<TORNADOBAR> bars;
    ASSERT_EQ(Messages([&] { EXPECT_TRUE(Sensitivity(text, &wells, &bars)); }),
              std::vector<std::string>{});
    // The third well has no name; the parameter it repeats starts a fourth.
    ASSERT_EQ(wells.size(), 5u);
    EXPECT_STREQ(wells[0].name, "MW-1");
    // first is the index of the well's first bar in the one shared array of bars, and count is how
    // many follow from there.
    EXPECT_EQ(wells[0].first, 0);
    EXPECT_EQ(wells[0].count, 2);
    EXPECT_STREQ(wells[1].name, "Supply well, \"Farm\"");
    EXPECT_EQ(wells[1].count, 1);
    EXPECT_STREQ(wells[2].name, "");
    EXPECT_EQ(wells[2].count, 2);
    // The wells before it hold 2, 1 and 2 bars, so the fourth starts at bar 5. Its name is as
    // empty as the third's; only the repeated aL separates them.
    EXPECT_EQ(wells[3].first, 5);
    EXPECT_EQ(wells[3].count, 1);
    ASSERT_EQ(bars.size(), 7u);
    // A name in any script, as the study program writes it (UTF-8).
    EXPECT_STREQ(wells[4].name, "Brunnen M\u00FCller \u0394");
    EXPECT_STREQ(bars[0].parameter, "aL");
    EXPECT_EQ(bars[0].low, 5.0);
    EXPECT_EQ(bars[0].high, 50.0);
    // Exact comparison is meant: the text must read as the same double that the compiler makes of
    // the literal.
    EXPECT_EQ(bars[0].c[0], 0.0123);
    EXPECT_EQ(bars[0].c[1], 0.02);
    EXPECT_EQ(bars[0].c[2], 0.0345);
    EXPECT_EQ(bars[1].high, 1e-05);
    // An empty concentration is kept as NaN, apart from the 0 that was really written in the same
    // row's c_high.
    EXPECT_TRUE(std::isnan(bars[2].c[0]));
    EXPECT_EQ(bars[2].c[2], 0.0);
    char name[64];
    // The index counts from 0 and the name shown from 1, so index 2 gives "well 3". A well with a
    // name keeps it, whatever the index.
    StudyWellName(wells[2].name, 2, name, sizeof name);
    EXPECT_STREQ(name, "well 3");
    StudyWellName(wells[0].name, 0, name, sizeof name);
    EXPECT_STREQ(name, "MW-1");
}

TEST_F(StudyFiles, ColumnsAreFoundByTheirNames)
{
    std::vector<TORNADOBAR> bars;
    // The header is shuffled, mixes upper and lower case and has one column too many. A reader
    // that went by position would take 3 for the well's name.
    ASSERT_TRUE(
        Sensitivity("c_high,C_BASE,extra,c_low,high,low,Parameter,Well\n"
                    "3,2,x,1,50,5,aT,MW-9\n",
                    nullptr, &bars));
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_STREQ(bars[0].parameter, "aT");
    EXPECT_EQ(bars[0].low, 5.0);
    // c is ordered low, base, high whatever the file's order: c[0] comes from the fourth column
    // here and c[2] from the first.
    EXPECT_EQ(bars[0].c[0], 1.0);
    EXPECT_EQ(bars[0].c[2], 3.0);
}

TEST_F(StudyFiles, SensitivityFaultsAreNamedByFileAndLine)
{
    const std::string H = SensitivityHeader;
    // The unknown eighth column is ignored by the reader, so a line can be padded to any length
    // through it without touching the cells that are checked.
    const std::string Noted = "well,parameter,low,high,c_low,c_base,c_high,note\n";
    std::string row = "MW-1,aL,5,50,1,2,3\n";
    std::string twentyParameters = H;
    for (int i = 0; i < 20; ++i) twentyParameters += "MW-1,p" + std::to_string(i) + ",5,50,1,2,3\n";
    std::string tooManyWells = H;
    for (int i = 0; i <= 10000; ++i) tooManyWells += "W" + std::to_string(i) + ",aL,5,50,1,2,3\n";
    // The texts are std::string so that a zero byte can be part of one. That case needs its length
    // given: 18 characters of row, the zero and the LF make 20, where a plain literal would stop
    // at the zero. The overlong line has 19 characters up to the note and 4078 of padding, 4097 in
    // all. A last row without a line end is refused even with its seven cells present, since a
    // file cut short could look just like it.
    const struct {
        std::string text, message;
    } cases[] = {
        {"", "File is empty: S.sensitivity.csv"},
        {H, "Study file S.sensitivity.csv holds no rows below its header."},
        {"well,parameter,low,high,c_low,c_base\nMW-1,aL,5,50,1,2\n",
         "Study file S.sensitivity.csv, line 1: there is no column \"c_high\"."},
        {H + row + "MW-1,aT,5,abc,1,2,3\n",
         "Study file S.sensitivity.csv, line 3, column \"high\": \"abc\" is not a number."},
        {H + "MW-1,aL,,50,1,2,3\n", "Study file S.sensitivity.csv, line 2, column \"low\" is empty."},
        {H + "MW-1,aL,5,50,-0.1,2,3\n",
         "Study file S.sensitivity.csv, line 2, column \"c_low\": \"-0.1\" is a negative "
         "concentration."},
        {H + "MW-1,aL,5,50,1,2,inf\n",
         "Study file S.sensitivity.csv, line 2, column \"c_high\": \"inf\" is not a number."},
        {H + "MW-1,aL,5,50,1,2\n",
         "Study file S.sensitivity.csv, line 2: 6 cells where the header has 7."},
        {H + "\"MW-1,aL,5,50,1,2,3\n",
         "Study file S.sensitivity.csv, line 2: a quoted cell does not end where it should."},
        {H + "\"MW\"1,aL,5,50,1,2,3\n",
         "Study file S.sensitivity.csv, line 2: a quoted cell does not end where it should."},
        {H + "MW-1,a L,5,50,1,2,3\n",
         "Study file S.sensitivity.csv, line 2, column \"parameter\": \"a L\" is not a parameter's "
         "name."},
        {H + "MW-1,abcdefgh,5,50,1,2,3\n",
         "Study file S.sensitivity.csv, line 2, column \"parameter\": \"abcdefgh\" is not a "
         "parameter's "
         "name."},
        {H + std::string(128, 'n') + ",aL,5,50,1,2,3\n",
         "Study file S.sensitivity.csv, line 2, column \"well\": the name is longer than 127 bytes."},
        {twentyParameters,
         "Study file S.sensitivity.csv, line 21: more than 19 parameters for the well MW-1."},
        {tooManyWells, "Study file S.sensitivity.csv, line 10002: more than 10000 wells."},
        {H + row + "MW-1,aT,5,50,1,2,3",
         "Study file S.sensitivity.csv ends within line 3: the file is not whole."},
        {H + std::string("MW-1,aL,5,50,1,2,3\0\n", 20),
         "Study file S.sensitivity.csv, line 2 holds a zero byte: it is not a text file."},
        {Noted + "MW-1,aL,5,50,1,2,3," + std::string(4096 - 18, 'n') + "\n",
         "Study file S.sensitivity.csv, line 2 is longer than 4096 bytes."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // One text must be shown and no more: a second box for the same file would make the lists
        // differ.
        std::vector<std::string> shown = Messages([&] { EXPECT_FALSE(Sensitivity(c.text)); });
        EXPECT_EQ(shown, std::vector<std::string>{c.message});
    }
    // A line of 4096 bytes is read, with a CR before its end; one of 4097 is
    // refused above.
    std::string longest = "MW-1,aL,5,50,1,2,3," + std::string(4096 - 19, 'n');
    // Guards the arithmetic of the test: 19 characters up to the note and 4077 of padding.
    ASSERT_EQ(longest.size(), 4096u);
    // The CR is the 4097th byte before the LF, yet the line is accepted, so the CR does not count
    // towards the limit.
    EXPECT_EQ(Messages([&] { EXPECT_TRUE(Sensitivity(Noted + longest + "\r\n")); }),
              std::vector<std::string>{});
    // No such file.
    std::remove("S.sensitivity.csv");
    // The loader is called directly because the Sensitivity helper would write the file again
    // first.
    EXPECT_EQ(Messages([&] { EXPECT_FALSE(LoadSensitivity(nullptr, "S.sensitivity.csv")); }),
              std::vector<std::string>{"Cannot open file S.sensitivity.csv"});
}

// ---------------------------------------------------------------- uncertainty

TEST_F(StudyFiles, UncertaintyRowsAsTheProgramWritesThem)
{
    // The rows go from complete to almost empty: an observation below a limit, none at all, no
    // interval around p_exceed, no p_exceed, and a well with nothing but its name and place. All
    // five must be kept.
    std::string text = std::string(UncertaintyHeader) +
                       "MW-1,30,0,0.031,0.03,0.01,0.029,0.08,0.9,0.89,0.91\n"
                       "MW-5,300,60,<0.005,0.001,0,0.0004,0.004,0.01,0.008,0.012\n"
                       "\"Supply well, Hollins Farm\",600,40,,0.002,1e-05,0.0015,0.006,0.2,,\n"
                       "UP,-20,5,,0,0,0,0,,,\n"
                       "NONE,5,5,,,,,,,,\n";
    std::vector<STUDYWELL> wells;
    ASSERT_EQ(Messages([&] { EXPECT_TRUE(Uncertainty(text, &wells)); }), std::vector<std::string>{});
    ASSERT_EQ(wells.size(), 5u);
    EXPECT_STREQ(wells[0].name, "MW-1");
    EXPECT_EQ(wells[0].x, 30.0);
    EXPECT_EQ(wells[0].observedKind, OBSERVED_VALUE);
    EXPECT_EQ(wells[0].observed, 0.031);
    EXPECT_EQ(wells[0].p05, 0.01);
    EXPECT_EQ(wells[0].p50, 0.029);
    EXPECT_EQ(wells[0].p95, 0.08);
    EXPECT_EQ(wells[0].pExceed, 0.9);
    EXPECT_EQ(wells[1].observedKind, OBSERVED_BELOW);
    // The number after "<" is stored as the observation; only observedKind tells 0.005 measured
    // from less than 0.005.
    EXPECT_EQ(wells[1].observed, 0.005);
    EXPECT_EQ(wells[1].y, 60.0);
    EXPECT_STREQ(wells[2].name, "Supply well, Hollins Farm");
    EXPECT_EQ(wells[2].observedKind, OBSERVED_NONE);
    EXPECT_EQ(wells[2].p05, 1e-05);
    // A coordinate may be negative, unlike a concentration.
    EXPECT_EQ(wells[3].x, -20.0);
    EXPECT_TRUE(std::isnan(wells[3].pExceed));
    EXPECT_TRUE(std::isnan(wells[4].p50));
}

// A negative number after "<" is refused like a plain one, and the message quotes the whole cell,
// "<-1". In the first case mean is missing from the header as well as p_exceed, and the message
// names p_exceed.
TEST_F(StudyFiles, UncertaintyFaultsAreNamedByFileAndLine)
{
    const std::string H = UncertaintyHeader;
    const struct {
        std::string text, message;
    } cases[] = {
        {"well,x,y,observed,p05,p50,p95\nA,1,2,,1,2,3\n",
         "Study file S.uncertainty.csv, line 1: there is no column \"p_exceed\"."},
        {H + "A,1,2,,0,1,2,3,1.5,,\n",
         "Study file S.uncertainty.csv, line 2, column \"p_exceed\": \"1.5\" is not a probability from "
         "0 to "
         "1."},
        {H + "A,1,2,,0,1,2,3,-0.1,,\n",
         "Study file S.uncertainty.csv, line 2, column \"p_exceed\": \"-0.1\" is not a probability "
         "from 0 "
         "to 1."},
        {H + "A,1,2,-0.2,0,1,2,3,0.5,,\n",
         "Study file S.uncertainty.csv, line 2, column \"observed\": \"-0.2\" is a negative "
         "concentration."},
        {H + "A,1,2,<-1,0,1,2,3,0.5,,\n",
         "Study file S.uncertainty.csv, line 2, column \"observed\": \"<-1\" is a negative "
         "concentration."},
        {H + "A,1,2,<,0,1,2,3,0.5,,\n",
         "Study file S.uncertainty.csv, line 2, column \"observed\": \"<\" is not a number."},
        {H + "A,1,2,nd,0,1,2,3,0.5,,\n",
         "Study file S.uncertainty.csv, line 2, column \"observed\": \"nd\" is not a number."},
        {H + "A,,2,,0,1,2,3,0.5,,\n", "Study file S.uncertainty.csv, line 2, column \"x\" is empty."},
        {H + "A,1,2,,0,1,-2,3,0.5,,\n",
         "Study file S.uncertainty.csv, line 2, column \"p50\": \"-2\" is a negative concentration."},
        {H, "Study file S.uncertainty.csv holds no rows below its header."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Messages([&] { EXPECT_FALSE(Uncertainty(c.text)); }),
                  std::vector<std::string>{c.message});
    }
}

// ---------------------------------------------------------------- map

TEST_F(StudyFiles, MapPointsAreSortedIntoTheGrid)
{
    // Three x by two y, in an order of the file's own.
    std::string text = std::string(MapHeader) +
                       "20,0,,,,0.3\n"
                       "0,5,,,,0.4\n"
                       "10,0,,,,0.2\n"
                       "0,0,,,,0.1\n"
                       "20,5,,,,0.6\n"
                       "10,5,,,,0.5\n";
    STUDYMAP map;
    ASSERT_EQ(Messages([&] { EXPECT_TRUE(Map(text, &map)); }), std::vector<std::string>{});
    // nx and ny are the numbers of different x and y values found, so six rows give 3 by 2.
    ASSERT_EQ(map.nx, 3);
    ASSERT_EQ(map.ny, 2);
    EXPECT_EQ(map.x[0], 0.0);
    EXPECT_EQ(map.x[1], 10.0);
    EXPECT_EQ(map.x[2], 20.0);
    EXPECT_EQ(map.y[0], 0.0);
    EXPECT_EQ(map.y[1], 5.0);
    // Indexed as the map is, y first and then x. The file's first row, x = 20 and y = 0, has to
    // land at want[0][2].
    const double want[2][3] = {{0.1, 0.2, 0.3}, {0.4, 0.5, 0.6}};
    // Rows of the grid lie kMapPoints apart, not nx. A step of nx = 3 would look for the second
    // row in the wrong place.
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i) EXPECT_EQ(map.p[j * kMapPoints + i], want[j][i]) << i << "," << j;
}

TEST_F(StudyFiles, MapFaultsAreNamedByFileAndLine)
{
    const std::string H = MapHeader;
    std::string wide = H;
    for (int i = 0; i <= 100; ++i) wide += std::to_string(i) + ",0,,,,0.5\n";
    // A missing point has no line to name, so its message gives the coordinates: x of 0 and 10
    // with y of 0 and 5 need four points, and three are given. An empty p_exceed is treated in two
    // ways: empty in all rows, the study ran without a standard and the message says so for the
    // file; empty in some, the line is named.
    const struct {
        std::string text, message;
    } cases[] = {
        {H + "0,0,,,,0.1\n10,0,,,,0.2\n0,5,,,,0.3\n",
         "Study file S.map.csv: the point x = 10, y = 5 is missing; a map gives every point of its "
         "grid."},
        {H + "0,0,,,,0.1\n0,0.5,,,,0.2\n0,0,,,,0.3\n",
         "Study file S.map.csv, line 4: the point x = 0, y = 0 is given twice."},
        {H + "0,0,,,,\n10,0,,,,\n",
         "Study file S.map.csv has no p_exceed: run the uncertainty study with a "
         "standard."},
        {H + "0,0,,,,0.1\n10,0,,,,\n", "Study file S.map.csv, line 3, column \"p_exceed\" is empty."},
        {wide, "Study file S.map.csv, line 102: more than 100 values of x in the map."},
        {H + "0,y,,,,0.1\n", "Study file S.map.csv, line 2, column \"y\": \"y\" is not a number."},
        {"x,p_exceed\n0,0.1\n", "Study file S.map.csv, line 1: there is no column \"y\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        STUDYMAP map;
        // Any value but 0 would do. It shows that the loader itself resets nx on a refusal, since
        // the structure is otherwise not initialised here.
        map.nx = 7;
        EXPECT_EQ(Messages([&] { EXPECT_FALSE(Map(c.text, &map)); }),
                  std::vector<std::string>{c.message});
        EXPECT_EQ(map.nx, 0) << "nothing is kept of a map refused";
    }
}

// ---------------------------------------------------------------- beside the tables

TEST_F(StudyFiles, BaseNameDropsTheStudysExtension)
{
    // The study endings go as a whole and in any case, but only the last one: site.v2 keeps its
    // own dot. Other names lose a plain .csv. A dot in a folder's name is no extension, and
    // .map.csv alone loses only .csv, as dropping both would leave no name.
    const struct {
        const char *file, *base;
    } cases[] = {
        {"SITE.sensitivity.csv", "SITE"}, {"dir/SITE.UNCERTAINTY.CSV", "dir/SITE"},
        {"a.b/SITE.map.csv", "a.b/SITE"}, {"site.v2.map.csv", "site.v2"},
        {"other.csv", "other"},           {"dir.d/noext", "dir.d/noext"},
        {"dir/.map.csv", "dir/.map"},
    };
    for (const auto& c : cases) {
        char base[64];
        ASSERT_TRUE(StudyBaseName(c.file, base, sizeof base)) << c.file;
        EXPECT_STREQ(base, c.base) << c.file;
    }
    // Room for four characters and the closing zero: SITE just fits, while SITES needs six bytes
    // and is refused rather than cut.
    char small[5];
    EXPECT_FALSE(StudyBaseName("SITES.map.csv", small, sizeof small));
    EXPECT_TRUE(StudyBaseName("SITE.map.csv", small, sizeof small));
}

TEST_F(StudyFiles, ContextIsTheRunsTitleAndTheStandardItUsed)
{
    WriteFile("SITE.PAR", "Example site: landfill\r\n1\r\n2\r\n");
    WriteFile("SITE.uncertainty.csv", "x");
    // The standard of 9 is in another section and must be passed over. The section and the key are
    // found in any case, and the spaces around the key and the value are dropped.
    WriteFile("SITE.study.ini",
              "; kept by QuorVale\r\n[other]\r\nstandard=9\r\n[Study]\r\nruns=100\r\n"
              "  Standard = 0.005 \r\nrisk=\r\n");
    // The times are set by hand because the settings file is written last here and could otherwise
    // count as newer than the study. Equal times are still accepted.
    SetTime("SITE.study.ini", 1700000000, 0);
    SetTime("SITE.uncertainty.csv", 1700000000, 0);
    STUDYSNAPSHOT s{};
    ReadStudyContext(&s, "SITE.uncertainty.csv");
    EXPECT_STREQ(s.base, "SITE");
    EXPECT_STREQ(s.runTitle, "Example site: landfill");
    EXPECT_EQ(s.standard, 0.005);
    EXPECT_STREQ(s.standardText, "0.005");

    // Settings written after the study ran may not hold the standard it used.
    SetTime("SITE.study.ini", 1700000000, 1);
    // The same s is used again on purpose: 0.005 and its text from the call before must be
    // cleared, while the title, which does not depend on these times, stays.
    ReadStudyContext(&s, "SITE.uncertainty.csv");
    EXPECT_TRUE(std::isnan(s.standard));
    EXPECT_STREQ(s.standardText, "");
    EXPECT_STREQ(s.runTitle, "Example site: landfill");

    // A standard that is no number above 0 is none.
    for (const char* value : {"0", "-1", "abc", "", "1e999", "0.005 mg/L"}) {
        // Zero, a negative, a word, nothing, a number too large for a double, and a number with a
        // unit after it: the whole value has to be a finite number above 0.
        WriteFile("SITE.study.ini", std::string("[study]\nstandard=") + value + "\n");
        // Writing the file gave it a new time. Without setting it back before the study's, the
        // standard would be dropped for its age and the value would not be tested at all.
        SetTime("SITE.study.ini", 1600000000, 0);
        ReadStudyContext(&s, "SITE.uncertainty.csv");
        EXPECT_TRUE(std::isnan(s.standard)) << value;
    }
    // An old 8-bit parameter file's title reads as Windows-1252, as Open
    // reads it; a UTF-8 title as it is.
    WriteFile("SITE.PAR", "Caf\xE9 \x80 site\r\n1\r\n");
    // The byte E9 followed by a space cannot be UTF-8, which marks the title as 8-bit text. It
    // comes back converted: 80 is the euro sign in Windows-1252.
    ReadStudyContext(&s, "SITE.uncertainty.csv");
    EXPECT_STREQ(s.runTitle, "Caf\u00E9 \u20AC site");
    WriteFile("SITE.PAR", "\u0421\u0430\u0439\u0442 \u03B1\r\n1\r\n");
    ReadStudyContext(&s, "SITE.uncertainty.csv");
    EXPECT_STREQ(s.runTitle, "\u0421\u0430\u0439\u0442 \u03B1");
    // A standard too long to keep as typed is kept in six digits.
    WriteFile("SITE.study.ini", "[study]\nstandard=0.00000000000000012345678\n");
    SetTime("SITE.study.ini", 1600000000, 0);
    ReadStudyContext(&s, "SITE.uncertainty.csv");
    // Only the text is shortened; the number keeps the full precision of what was typed.
    EXPECT_EQ(s.standard, 0.00000000000000012345678);
    EXPECT_STREQ(s.standardText, "1.23457e-16");
    // Without the files there is neither.
    std::remove("SITE.PAR");
    std::remove("SITE.study.ini");
    // s still holds a title and a standard from the calls above, so this also shows that absent
    // files clear both.
    ReadStudyContext(&s, "SITE.uncertainty.csv");
    EXPECT_STREQ(s.runTitle, "");
    EXPECT_TRUE(std::isnan(s.standard));
}

TEST_F(StudyFiles, TornadoStartsAtTheFirstWellWithoutAnObservation)
{
    // Four wells, so the index expected below counts MW-1 as 0, MW-5 as 1, Supply as 2 and Farm as
    // 3.
    std::string text = std::string(SensitivityHeader) + "MW-1,aL,5,50,1,2,3\n" +
                       "MW-5,aL,5,50,1,2,3\n" + "Supply,aL,5,50,1,2,3\n" + "Farm,aL,5,50,1,2,3\n";
    WriteFile("S.sensitivity.csv", text);
    HGLOBAL block = LoadSensitivity(nullptr, "S.sensitivity.csv");
    ASSERT_TRUE(block);
    auto* s = static_cast<SENSITIVITY*>(GlobalLock(block));
    const std::string header = "well,x,y,modelled,observed,ratio\n";
    // In the first case MW-1 has a value and MW-5 a limit, which counts as an observation too, so
    // Supply at index 2 is the first without one. If all four are observed the answer falls back
    // to 0. The lists must agree in names and order: with Farm left out, or the first two swapped,
    // the answer is 0 although Supply is still unobserved at index 2.
    const struct {
        std::string receptors;
        int well;
    } cases[] = {
        {header + "MW-1,1,0,1,0.5,2\nMW-5,2,0,1,<0.005,\nSupply,3,0,1,,\nFarm,4,0,1,,\n", 2},
        {header + "MW-1,1,0,1,,\nMW-5,2,0,1,<0.005,\nSupply,3,0,1,,\nFarm,4,0,1,,\n", 0},
        {header + "MW-1,1,0,1,0.5,2\nMW-5,2,0,1,0.1,\nSupply,3,0,1,0.2,\nFarm,4,0,1,0.3,\n", 0},
        // Other wells, or the same in another order: the first.
        {header + "MW-1,1,0,1,0.5,2\nMW-5,2,0,1,<0.005,\nSupply,3,0,1,,\n", 0},
        {header + "MW-5,2,0,1,<0.005,\nMW-1,1,0,1,0.5,2\nSupply,3,0,1,,\nFarm,4,0,1,,\n", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.receptors);
        // The receptors are not passed in: they are found from the sensitivity file's name, S, so
        // this file must lie beside it under the same base name.
        WriteFile("S.receptors.csv", c.receptors);
        EXPECT_EQ(DefaultTornadoWell(s, "S.sensitivity.csv"), c.well);
    }
    // Having no receptors file gives the same answer as an empty one, the first well.
    std::remove("S.receptors.csv");
    EXPECT_EQ(DefaultTornadoWell(s, "S.sensitivity.csv"), 0);
    // s points into the block and is used by all the calls above, so the block stays locked until
    // here; it must be freed before TearDown counts.
    GlobalUnlock(block);
    GlobalFree(block);
}

}  // namespace
