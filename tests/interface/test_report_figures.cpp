// The report style's figures, read back from their SVG: the example site run
// through the real model, every graph at sizes from 60 x 40 to 400 x 300 mm,
// with and without wells and legend, on log10 and with metres alike; and
// small data files that provoke a power of ten in an axis title, a zero
// among labels with decimals, and a run that does not give Cmax.  Each is
// checked against the rules: type in points, every mark 2 mm inside the
// edges, round ticks with the same decimals and no exponent, the legend
// covering nothing, well names clear of each other and of the markers,
// coordinates off the pixel grid, contours only where the data file has
// them, on both sides of the axis, and wells at their true places.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "graphs/graph_data.h"
#include "graphs/graph_fonts.h"
#include "output/export_graph.h"
#include "platform/figures.h"
#include "support/file_support.h"
#include "support/frame_support.h"
#include "support/process_support.h"
#include "support/report_figure_support.h"
#include "support/result_file_support.h"

using namespace testsupport;

namespace {

class ReportFigures : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        StartInterface();
        example = new TempFolder;
        std::string examples = std::string(QV_SOURCE_DIR) + "/examples/";
        WriteFile(example->File("EXAMPLE.PAR"), ReadFile(examples + "EXAMPLE.PAR"));
        WriteFile(example->File("EXAMPLE.wells.csv"), ReadFile(examples + "EXAMPLE.wells.csv"));
        ASSERT_TRUE(
            RunProgram({std::string(QV_BIN_DIR) + "/kestrune", example->File("EXAMPLE.PAR"),
                        example->File("EXAMPLE.DAT"), example->File("EXAMPLE.TXT"),
                        example->File("EXAMPLE.wells.csv"), example->File("EXAMPLE.receptors.csv")},
                       example->File("model.txt")));
    }
    static void TearDownTestSuite()
    {
        delete example;
        example = nullptr;
    }
    void SetUp() override
    {
        SetDefaultFonts();
        AppState.bShowWells = 1;
        blocks = PlatformLiveGlobalBlocks();
        contexts = PlatformLiveDeviceContexts();
        objects = PlatformLiveGdiObjects();
    }
    void TearDown() override
    {
        AppState.bShowLegend = 0;
        EXPECT_EQ(PlatformLiveGlobalBlocks(), blocks);
        EXPECT_EQ(PlatformLiveDeviceContexts(), contexts);
        EXPECT_EQ(PlatformLiveGdiObjects(), objects);
    }
    // Loads the example's data file and wells.
    void LoadExample()
    {
        ASSERT_TRUE(LoadGraphData(nullptr, example->File("EXAMPLE.DAT").c_str()));
        wellCount = LoadReceptors(example->File("EXAMPLE.receptors.csv").c_str(),
                                  example->File("EXAMPLE.DAT").c_str());
        ASSERT_EQ(wellCount, 7);
        data = ReadData(ReadFile(example->File("EXAMPLE.DAT")));
    }
    void LoadFile(const std::string& text)
    {
        WriteFile(folder.File("EDGE.DAT"), text);
        ASSERT_TRUE(LoadGraphData(nullptr, folder.File("EDGE.DAT").c_str()));
        wellCount = 0;
        data = ReadData(text);
    }
    // The SVG of graph k in the report style.
    Figure Draw(int kind, int widthMm, int heightMm, bool wells, bool legend, bool log = false,
                bool equal = false)
    {
        GRAPHSNAPSHOT snapshot{};
        CopyGraphData(kind, &snapshot);
        return DrawSnapshot(kind, snapshot, widthMm, heightMm, wells, legend, log, equal);
    }
    Figure DrawSnapshot(int kind, const GRAPHSNAPSHOT& snapshot, int widthMm, int heightMm, bool wells,
                        bool legend, bool log = false, bool equal = false)
    {
        AppState.bShowLegend = legend;
        GRAPHSTYLE style{1, int16_t(log), int16_t(equal)};
        DWORD size = 0;
        HGLOBAL block =
            DrawFigure(kind, &snapshot, FIGURE_SVG, widthMm, heightMm, 300, &size,
                       wells && wellCount ? ReceptorData.rows : nullptr, wells ? wellCount : 0, &style);
        std::string bytes;
        if (block) {
            bytes.assign(static_cast<const char*>(GlobalLock(block)), size);
            GlobalUnlock(block);
            GlobalFree(block);
        }
        char name[96];
        std::snprintf(name, sizeof name, "kind %d at %dx%d%s%s%s%s", kind, widthMm, heightMm,
                      wells ? " wells" : "", legend ? " legend" : "", log ? " log" : "",
                      equal ? " equal" : "");
        Figure f = Read(name, kind, widthMm, heightMm, bytes);
        EXPECT_TRUE(f.svg.parsed) << name;
        return f;
    }
    std::vector<std::string> WellNames() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < wellCount; ++i) names.push_back(ReceptorData.rows[i].name);
        return names;
    }
    // The contours' points, mapped back to metres: each at an X of the data
    // file where that contour exists, at its distance from the axis on one
    // side or the other; both sides alike.
    void CheckContours(const Figure& f, const AxisMap& mx, const AxisMap& my)
    {
        int above = 0, below = 0, points = 0;
        for (const SvgLine& line : f.svg.lines) {
            if (line.points.size() < 3 || line.points.front() == line.points.back()) continue;
            for (auto [sx, sy] : line.points) {
                double x = mx.Value(sx), y = my.Value(sy);
                double tolerance = 1e-3 * (data.contour[0].back() - data.contour[0].front());
                bool found = false;
                for (size_t r = 0; r < data.contour[0].size() && !found; ++r) {
                    if (std::fabs(data.contour[0][r] - x) > tolerance) continue;
                    for (int c = 1; c <= 5 && !found; ++c)
                        found = data.contour[size_t(c)][r] > 0 &&
                                std::fabs(std::fabs(y) - data.contour[size_t(c)][r]) < tolerance;
                }
                EXPECT_TRUE(found) << f.name << ": a contour point at x " << x << ", y " << y;
                ++points;
                (y > 0 ? above : below)++;
            }
        }
        int existing = 0;
        for (int c = 1; c <= 5; ++c)
            for (double v : data.contour[size_t(c)]) existing += v > 0;
        EXPECT_EQ(points, 2 * existing)
            << f.name << ": a point for each value the data file has, on each side";
        EXPECT_EQ(above, below) << f.name;
    }

    static TempFolder* example;
    TempFolder folder;
    Data data;
    int wellCount = 0;
    int blocks = 0, contexts = 0, objects = 0;
};

TempFolder* ReportFigures::example = nullptr;

TEST_F(ReportFigures, EveryGraphAtEverySizeKeepsTheRules)
{
    LoadExample();
    struct Case {
        int kind;
        bool wells, legend, log, equal;
    } cases[] = {
        {0, false, false, false, false}, {0, true, false, false, false},
        {0, true, true, false, false},   {0, false, true, false, false},
        {0, true, true, true, false},    {1, false, false, false, false},
        {1, false, true, false, false},  {1, false, true, true, false},
        {2, false, false, false, false}, {2, true, false, false, false},
        {2, true, true, false, false},   {2, false, true, false, false},
        {2, true, true, false, true},
    };
    const int sizes[][2] = {{60, 40}, {100, 150}, {160, 110}, {400, 300}};
    std::vector<std::string> names = WellNames();
    for (const auto& size : sizes)
        for (const Case& c : cases) {
            Figure f = Draw(c.kind, size[0], size[1], c.wells, c.legend, c.log, c.equal);
            CheckType(f, names);
            CheckMargins(f);
            CheckLegend(f);
            CheckWellNames(f, names);
            CheckOffTheGrid(f);
            CheckTicks(f, f.xTicks, false, "X");
            CheckTicks(f, f.yTicks, c.log, "Y");
            // The figures of a common size have room for their legend.
            if (c.legend && size[0] >= 160) {
                EXPECT_TRUE(f.hasLegend) << f.name;
            }
            if (!c.legend) {
                EXPECT_FALSE(f.hasLegend) << f.name;
            }
            AxisMap mx = MapOf(f.xTicks, false), my = MapOf(f.yTicks, c.log);
            if (c.kind == 2) CheckContours(f, mx, my);
            // Metres alike: as many units a metre across as down.
            if (c.equal) {
                EXPECT_NEAR(mx.perUnit, -my.perUnit, std::fabs(mx.perUnit) * 0.002) << f.name;
            }
        }
}

// At the common size every well is named, beside its marker; on the plan
// view at its true y, so MW-3 (y = -25) lies below the axis.
TEST_F(ReportFigures, WellsAreNamedAtTheirTruePlaces)
{
    LoadExample();
    for (int kind : {0, 2}) {
        Figure f = Draw(kind, 160, 110, true, true);
        for (const std::string& name : WellNames()) {
            bool named = false;
            for (const Text& t : f.texts) named |= t.utf8 == name;
            EXPECT_TRUE(named) << f.name << ": " << name;
        }
        if (kind != 2) continue;
        AxisMap mx = MapOf(f.xTicks, false), my = MapOf(f.yTicks, false);
        for (int i = 0; i < wellCount; ++i) {
            const RECEPTOR& well = ReceptorData.rows[i];
            double sx = mx.At(well.x), sy = my.At(well.y);
            bool marked = false;
            for (const SvgShape& s : f.svg.shapes)
                marked |= s.fill == "#000000" && std::fabs((s.left + s.right) / 2 - sx) < 0.6 &&
                          std::fabs((s.top + s.bottom) / 2 - sy) < 0.6;
            EXPECT_TRUE(marked) << well.name << " at " << well.x << ", " << well.y;
        }
    }
}

// The texts the example's figures carry: the curves named by value from the
// data file (Cmax is the X transect's value at x = 0; the Y transects lie at
// 0, 0.25, 0.5, 0.75 and 1 times the model's X maximum, 500 m), the axes'
// titles with their units, and Cmax under the title.
TEST_F(ReportFigures, CurvesAreNamedByTheirValues)
{
    LoadExample();
    double cmax = data.x[1][0];
    ASSERT_EQ(data.x[0][0], 0.0);
    std::vector<std::string> levels;
    for (double fraction : {0.1, 0.3, 0.5, 0.7, 0.9}) {
        char text[64];
        std::snprintf(text, sizeof text, "%s mg/L (%.1f Cmax)", Level(fraction * cmax).c_str(),
                      fraction);
        levels.push_back(text);
    }
    EXPECT_EQ(levels[0], "4.22E-3 mg/L (0.1 Cmax)");
    struct Case {
        int kind;
        std::vector<std::string> legend;
        std::string xTitle, yTitle, title;
    } cases[] = {
        {0,
         {"Model on the axis (y = 0)", "Measured, on the axis", "Measured, off the axis",
          "Non-detect, off the axis", "Modelled at the well"},
         "Distance along the plume, x (m)",
         "Concentration (mg/L)",
         "Concentration along the plume axis"},
        {1,
         {"x = 0 m", "x = 125 m", "x = 250 m", "x = 375 m", "x = 500 m"},
         "Distance across the plume, y (m)",
         "Concentration (mg/L)",
         "Concentration across the plume"},
        {2,
         {levels[0], levels[1], levels[2], levels[3], levels[4], "Well"},
         "Distance along the plume, x (m)",
         "Distance across the plume, y (m)",
         "Concentration contours in plan view"},
    };
    const std::string statement = "source concentration Cmax = " + Level(cmax) + " mg/L";
    for (const Case& c : cases) {
        Figure f = Draw(c.kind, 160, 110, c.kind != 1, true);
        ASSERT_TRUE(f.hasLegend) << f.name;
        std::vector<std::string> legend;
        for (const Text& t : f.texts)
            if (Inside(t.box, f.legend)) legend.push_back(t.utf8);
        EXPECT_EQ(legend, c.legend) << f.name;
        EXPECT_EQ(f.xTitle, c.xTitle) << f.name;
        EXPECT_EQ(f.yTitle, c.yTitle) << f.name;
        ASSERT_GE(f.texts.size(), 2u);
        EXPECT_EQ(f.texts[0].utf8, c.title);
        EXPECT_EQ(f.texts[1].utf8,
                  "Example site: 1 ha landfill over a shallow sand aquifer \u2013 " + statement)
            << f.name;
    }
}

// Edge cases of the ticks, from small data files: concentrations below
// 0.001 are shown in 10⁻³ mg/L, X from 100,000 m in 10³ m, and zero among
// labels with a decimal is "0".
TEST_F(ReportFigures, PowersOfTenGoIntoTheAxisTitle)
{
    ResultTables t = MakeTables(11, 13);
    for (int r = 0; r < 11; ++r) {
        t.x[0][r] = 100000.0 + 6000.0 * r;      // 100,000 to 160,000 m
        t.x[1][r] = 8e-4 * std::exp(-0.2 * r);  // from 0.0008 mg/L down
        t.contour[0][r] = t.x[0][r];
    }
    for (int r = 0; r < 13; ++r) t.y[0][r] = -7.5 + 1.25 * r;  // -7.5 to 7.5 m
    LoadFile(ResultFileText(t));
    Figure xsec = Draw(0, 160, 110, false, false);
    CheckTicks(xsec, xsec.xTicks, false, "X");
    CheckTicks(xsec, xsec.yTicks, false, "Y");
    EXPECT_EQ(xsec.yTitle, "Concentration (10\u207B\u00B3 mg/L)");
    std::vector<std::string> labels;
    for (const Tick& tick : xsec.yTicks) labels.push_back(tick.label);
    // From the bottom: the step 0.0002 mg/L is 0.2 of 10⁻³.
    EXPECT_EQ(labels, (std::vector<std::string>{"0", "0.2", "0.4", "0.6", "0.8"}));
    EXPECT_EQ(xsec.xTitle, "Distance along the plume, x (10\u00B3 m)");
    labels.clear();
    for (const Tick& tick : xsec.xTicks) labels.push_back(tick.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"100", "110", "120", "130", "140", "150", "160"}));

    Figure ysec = Draw(1, 160, 110, false, false);
    labels.clear();
    for (const Tick& tick : ysec.xTicks) labels.push_back(tick.label);
    EXPECT_EQ(labels, (std::vector<std::string>{kMinus + "7.5", kMinus + "5.0", kMinus + "2.5", "0",
                                                "2.5", "5.0", "7.5"}));
    EXPECT_EQ(ysec.xTitle, "Distance across the plume, y (m)");
}

// A data file whose grids have neither x = 0 nor y = 0 does not give Cmax:
// the figure says so and names the contours by their fraction.
TEST_F(ReportFigures, ARunWithoutCmaxSaysSo)
{
    ResultTables t = MakeTables(11, 11);
    for (int r = 0; r < 11; ++r) t.x[0][r] = t.contour[0][r] = 10.0 + 10.0 * r;
    for (int r = 0; r < 11; ++r) t.y[0][r] = 5.0 + 5.0 * r;
    LoadFile(ResultFileText(t));
    Figure f = Draw(2, 160, 110, false, true);
    ASSERT_GE(f.texts.size(), 2u);
    EXPECT_EQ(f.texts[1].utf8,
              "Test run \u2013 Cmax unknown: the data file has no value at x = 0 or y = 0");
    std::vector<std::string> legend;
    for (const Text& text : f.texts)
        if (f.hasLegend && Inside(text.box, f.legend)) legend.push_back(text.utf8);
    EXPECT_EQ(legend,
              (std::vector<std::string>{"0.1 Cmax", "0.3 Cmax", "0.5 Cmax", "0.7 Cmax", "0.9 Cmax"}));
    // The Y transects still lie at fractions of the X maximum, 110 m.
    Figure y = Draw(1, 160, 110, false, true);
    legend.clear();
    for (const Text& text : y.texts)
        if (y.hasLegend && Inside(text.box, y.legend)) legend.push_back(text.utf8);
    EXPECT_EQ(legend, (std::vector<std::string>{"x = 0 m", "x = 27.5 m", "x = 55 m", "x = 82.5 m",
                                                "x = 110 m"}));
}

// Metres alike on both axes: a plume wider than it is long narrows the
// plot across, a long one (the example) lowers it; either way a metre is as
// long across as down, and the contours keep to their data.
TEST_F(ReportFigures, MetresAlikeNarrowOrLowerThePlot)
{
    ResultTables t = MakeTables(11, 11);
    for (int r = 0; r < 11; ++r) {
        t.contour[0][r] = 5.0 * r;                                                // 0 to 50 m along
        for (int c = 1; c <= 5; ++c) t.contour[c][r] = 12.0 * (6 - c) - 2.0 * r;  // up to 60 m across
    }
    LoadFile(ResultFileText(t));
    Figure wide = Draw(2, 160, 110, false, false, false, true);
    CheckMargins(wide);
    CheckTicks(wide, wide.xTicks, false, "X");
    CheckTicks(wide, wide.yTicks, false, "Y");
    AxisMap mx = MapOf(wide.xTicks, false), my = MapOf(wide.yTicks, false);
    EXPECT_NEAR(mx.perUnit, -my.perUnit, mx.perUnit * 0.002);
    CheckContours(wide, mx, my);
    // Across, the plot spans less than half the figure; down, nearly all of it.
    double across = wide.xMarks.back() - wide.xMarks.front(),
           down = wide.yMarks.front() - wide.yMarks.back();
    EXPECT_LT(across, wide.W / 2);
    EXPECT_GT(down, wide.H / 2);

    LoadExample();
    Figure longer = Draw(2, 160, 110, false, false, false, true);
    mx = MapOf(longer.xTicks, false), my = MapOf(longer.yTicks, false);
    EXPECT_NEAR(mx.perUnit, -my.perUnit, mx.perUnit * 0.002);
    EXPECT_GT(longer.xMarks.back() - longer.xMarks.front(), longer.W / 2);
    EXPECT_LT(longer.yMarks.front() - longer.yMarks.back(), longer.H / 2);
}

// The legend's texts, in order.
std::vector<std::string> LegendOf(const Figure& f)
{
    std::vector<std::string> legend;
    for (const Text& t : f.texts)
        if (f.hasLegend && Inside(t.box, f.legend)) legend.push_back(t.utf8);
    return legend;
}

// A graph window keeps its run's Cmax after another data file is loaded,
// even one with the same contours and title (the contours are fractions of
// Cmax, so the table alone cannot tell the two runs apart).
TEST_F(ReportFigures, AGraphKeepsItsRunsCmaxAfterOtherLoads)
{
    LoadExample();
    GRAPHSNAPSHOT old{};
    CopyGraphData(2, &old);
    ResultTables t = MakeTables(11, 11);
    for (int r = 0; r < 11; ++r) t.x[1][r] = 0.5 / (r + 1);  // Cmax 0.5 mg/L at x = 0
    LoadFile(ResultFileText(t));
    GRAPHSNAPSHOT half{};
    CopyGraphData(2, &half);
    EXPECT_EQ(LegendOf(DrawSnapshot(2, old, 160, 110, false, true))[0], "4.22E-3 mg/L (0.1 Cmax)");
    EXPECT_EQ(LegendOf(Draw(2, 160, 110, false, true))[0], "5.00E-2 mg/L (0.1 Cmax)");
    // The same contours and title with another Cmax.
    for (int r = 0; r < 11; ++r) t.x[1][r] = 0.25 / (r + 1);
    LoadFile(ResultFileText(t));
    EXPECT_EQ(LegendOf(Draw(2, 160, 110, false, true))[0], "2.50E-2 mg/L (0.1 Cmax)");
    EXPECT_EQ(LegendOf(DrawSnapshot(2, half, 160, 110, false, true))[0], "5.00E-2 mg/L (0.1 Cmax)");
    EXPECT_EQ(LegendOf(DrawSnapshot(2, old, 160, 110, false, true))[0], "4.22E-3 mg/L (0.1 Cmax)");
}

// A table without rows: the axes of 0 to 1, "NO DATA" in the plot, no
// legend, and the margins kept.
TEST_F(ReportFigures, ATableWithoutRowsSaysNoData)
{
    LoadFile("Empty run\r\n3\r\n1\t0\r\n5\t0\r\n5\t0\r\n\r\n");
    for (int kind = 0; kind < 3; ++kind) {
        Figure f = Draw(kind, 160, 110, false, true);
        CheckMargins(f);
        CheckTicks(f, f.xTicks, false, "X");
        EXPECT_FALSE(f.hasLegend) << f.name;
        bool said = false;
        for (const Text& t : f.texts) said |= t.utf8 == "NO DATA";
        EXPECT_TRUE(said) << f.name;
        EXPECT_EQ(f.xTicks.front().label, "0") << f.name;
        EXPECT_EQ(f.xTicks.back().label, "1.0") << f.name;
    }
}

// Contours that end: the example's 0.9 Cmax contour is 0.0 from x = 30 m on,
// and no line of it runs there.
TEST_F(ReportFigures, AContourEndsWhereItsLevelIsNotReached)
{
    LoadExample();
    ASSERT_EQ(data.contour[5][3], 0.0);  // 0.9 Cmax at x = 30 m
    ASSERT_GT(data.contour[5][2], 0.0);
    Figure f = Draw(2, 160, 110, false, false);
    AxisMap mx = MapOf(f.xTicks, false), my = MapOf(f.yTicks, false);
    CheckContours(f, mx, my);
    // Nothing of any curve lies on the axis beyond the source.
    for (const SvgLine& line : f.svg.lines) {
        if (line.points.size() < 3 || line.points.front() == line.points.back()) continue;
        for (auto [sx, sy] : line.points) EXPECT_GT(std::fabs(my.Value(sy)), 1.0) << f.name;
    }
}

}  // namespace
