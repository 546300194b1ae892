// The study windows' figures read back from their SVG: the tornado's bars
// from each parameter's low to its high about the base case, in the file's
// order from the top, on a log axis; the wells' ranges from the 5th to the
// 95th percentile with the median, the observation (a non-detect pointing
// down at its limit) and the standard; the map's lines at p = 0.05, 0.5 and
// 0.95 on a field the test knows, on both sides of the axis, with the wells
// at their true places named with their p.  Places are computed from the
// files' numbers through each axis's own tick labels; every figure at every
// size keeps its type in points and its marks inside the margins.  And the
// CSV tables of the three.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "graphs/graph_fonts.h"
#include "graphs/study_data.h"
#include "output/export_graph.h"
#include "output/study_table_csv.h"
#include "platform/figures.h"
#include "support/file_support.h"
#include "support/frame_support.h"
#include "support/report_figure_support.h"

using namespace testsupport;

namespace {

const char Tornado[] =
    "well,parameter,low,high,c_low,c_base,c_high\n"
    "MW-9,lam,0,0.001,0.0123,0.0031,0.00012\n"
    "MW-9,aL,5,50,0.0011,0.0031,0.0042\n"
    "MW-9,naq,0.25,0.4,0.0034,0.0031,0.0029\n"
    "MW-9,aT,0.1,5,0.0028,0.0031,0.0024\n"
    "MW-9,Vx,0.05,0.5,0.0024,0.0031,0.0028\n";
const char Uncertainty[] =
    "well,x,y,observed,mean,p05,p50,p95,p_exceed,p_exceed_low,p_exceed_high\n"
    "MW-1,30,-20,0.031,0.03,0.012,0.028,0.061,0.42,0.41,0.43\n"
    "MW-5,70,35,<0.005,0.001,0,0.0004,0.004,0.03,0.02,0.04\n"
    "\"Supply, farm\",90,0,,0.002,0.0002,0.0015,0.006,0.21,0.2,0.22\n"
    "UP,-20,5,,0,0,0,0,0,0,0\n";

// A map on x from 0 to 100 and y from 0 to 50 by 10, of p(x, y).
template <class F>
std::string Map(F p)
{
    std::string text = "x,y,p05,p50,p95,p_exceed\n";
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 5; ++j) {
            char row[96];
            std::snprintf(row, sizeof row, "%d,%d,,,,%.17g\n", 10 * i, 10 * j, p(10.0 * i, 10.0 * j));
            text += row;
        }
    return text;
}

struct Shape {
    Box box;
    size_t order;  // in the picture: a later shape is drawn over an earlier
    double x() const { return (box.left + box.right) / 2; }
    double y() const { return (box.top + box.bottom) / 2; }
};

class StudyFigures : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartInterface();
        SetDefaultFonts();
        ASSERT_NO_FATAL_FAILURE(folder.Enter());
        WriteFile("SITE.PAR", "Test run\r\n");
        WriteFile("SITE.sensitivity.csv", Tornado);
        WriteFile("SITE.uncertainty.csv", Uncertainty);
        WriteFile("SITE.map.csv", Map([](double x, double) { return x / 100; }));
        WriteFile("SITE.study.ini", "[study]\r\nstandard=0.005\r\n");
        SetTime("SITE.study.ini", 1600000000, 0);
        blocks = PlatformLiveGlobalBlocks();
        contexts = PlatformLiveDeviceContexts();
        objects = PlatformLiveGdiObjects();
    }
    void TearDown() override
    {
        EXPECT_EQ(PlatformLiveGlobalBlocks(), blocks);
        EXPECT_EQ(PlatformLiveDeviceContexts(), contexts);
        EXPECT_EQ(PlatformLiveGdiObjects(), objects);
        folder.Leave();
    }
    // The figure (or, with `format` FIGURE_CSV, the table) of kind from the
    // study's files.
    std::string Bytes(int kind, int format, int widthMm = 160, int heightMm = 110)
    {
        const char* file = kind == STUDY_TORNADO ? "SITE.sensitivity.csv"
                           : kind == STUDY_PROB  ? "SITE.map.csv"
                                                 : "SITE.uncertainty.csv";
        HGLOBAL block = LoadStudySnapshot(nullptr, kind, file, "SITE.uncertainty.csv", nullptr);
        EXPECT_TRUE(block);
        if (!block) return "";
        auto* study = static_cast<const STUDYSNAPSHOT*>(GlobalLock(block));
        DWORD size = 0;
        HGLOBAL out = format == FIGURE_CSV
                          ? StudyTableCsv(study, &size)
                          : DrawStudyFigure(study, format, widthMm, heightMm, 300, &size);
        GlobalUnlock(block);
        GlobalFree(block);
        std::string bytes;
        if (out) {
            bytes.assign(static_cast<const char*>(GlobalLock(out)), size);
            GlobalUnlock(out);
            GlobalFree(out);
        }
        return bytes;
    }
    Figure Draw(int kind, int widthMm = 160, int heightMm = 110)
    {
        char name[64];
        std::snprintf(name, sizeof name, "study kind %d at %dx%d", kind, widthMm, heightMm);
        Figure f = Read(name, kind, widthMm, heightMm, Bytes(kind, FIGURE_SVG, widthMm, heightMm));
        EXPECT_TRUE(f.svg.parsed) << name;
        return f;
    }
    TempFolder folder;
    int blocks = 0, contexts = 0, objects = 0;
};

const Text* FindText(const Figure& f, const std::string& utf8)
{
    for (const Text& t : f.texts)
        if (t.utf8 == utf8) return &t;
    return nullptr;
}

// The shapes filled so, but the white page.
std::vector<Shape> Shapes(const Figure& f, const std::string& fill)
{
    std::vector<Shape> shapes;
    for (size_t i = 0; i < f.svg.shapes.size(); ++i) {
        const SvgShape& s = f.svg.shapes[i];
        if (s.fill == fill && !(s.left <= 0 && s.top <= 0 && s.right >= f.W))
            shapes.push_back({{s.left, s.top, s.right, s.bottom}, i});
    }
    return shapes;
}

// The shape of that fill whose middle lies at height y, inside the plot
// (left of x limit and above the key); null for none.
const Shape* ShapeAt(const std::vector<Shape>& shapes, double y, double tolerance, double below)
{
    for (const Shape& s : shapes)
        if (std::fabs(s.y() - y) < tolerance && s.box.bottom < below) return &s;
    return nullptr;
}

// Every text in its size: the title 10 points and bold, the axes' labels
// and titles and the rows' names 9, the line under the title and the key 8,
// names beside marks 7.
void CheckStudyType(const Figure& f, const std::vector<std::string>& nine,
                    const std::vector<std::string>& seven)
{
    ASSERT_FALSE(f.texts.empty()) << f.name;
    EXPECT_NEAR(f.texts[0].points, 10, 0.01) << f.name << ": the title " << f.texts[0].utf8;
    EXPECT_EQ(f.texts[0].weight, 700) << f.name;
    for (size_t i = 1; i < f.texts.size(); ++i) {
        const Text& t = f.texts[i];
        double v;
        int d;
        bool isNine = LabelValue(t.utf8, &v, &d) || t.utf8 == f.xTitle || t.utf8 == f.yTitle ||
                      std::find(nine.begin(), nine.end(), t.utf8) != nine.end();
        bool isSeven = std::find(seven.begin(), seven.end(), t.utf8) != seven.end();
        EXPECT_NEAR(t.points, isNine ? 9 : isSeven ? 7 : 8, 0.01) << f.name << ": " << t.utf8;
    }
}

// ---------------------------------------------------------------- the tornado

TEST_F(StudyFigures, TornadoBarsRunFromLowToHighAboutTheBaseCase)
{
    Figure f = Draw(STUDY_TORNADO);
    EXPECT_EQ(f.texts[0].utf8, "Sensitivity of the concentration at MW-9");
    EXPECT_TRUE(FindText(f, "Test run \u2013 base case 3.10E-3 mg/L"));
    EXPECT_EQ(f.xTitle, "Concentration (mg/L)");
    for (const char* key : {"parameter at its low", "parameter at its high", "base case"})
        EXPECT_TRUE(FindText(f, key)) << key;
    CheckTicks(f, f.xTicks, true, "x");
    AxisMap x = MapOf(f.xTicks, true);
    double tolerance = 0.02 * f.perMm;

    // The rows in the file's order from the top, each bar open from the base
    // to the low's value and filled from the base to the high's.
    const struct {
        const char* name;
        double low, base, high;
    } rows[] = {{"lam, 0 to 0.001", 0.0123, 0.0031, 0.00012},
                {"aL, 5 to 50", 0.0011, 0.0031, 0.0042},
                {"naq, 0.25 to 0.4", 0.0034, 0.0031, 0.0029},
                {"aT, 0.1 to 5", 0.0028, 0.0031, 0.0024},
                {"Vx, 0.05 to 0.5", 0.0024, 0.0031, 0.0028}};
    std::vector<Shape> open = Shapes(f, "#ffffff"), filled = Shapes(f, "#000000");
    double lastY = -1, keyTop = f.H;
    if (const Text* t = FindText(f, "parameter at its low")) keyTop = t->box.top;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Text* name = FindText(f, row.name);
        ASSERT_TRUE(name);
        EXPECT_NEAR(name->points, 9, 0.01);
        double y = (name->box.top + name->box.bottom) / 2;
        EXPECT_GT(y, lastY) << "below the row before it";
        lastY = y;
        const Shape* low = ShapeAt(open, y, 1.0, keyTop);
        const Shape* high = ShapeAt(filled, y, 1.0, keyTop);
        ASSERT_TRUE(low && high);
        EXPECT_NEAR(std::min(low->box.left, low->box.right), x.At(std::min(row.low, row.base)),
                    tolerance);
        EXPECT_NEAR(low->box.right, x.At(std::max(row.low, row.base)), tolerance);
        EXPECT_NEAR(high->box.left, x.At(std::min(row.high, row.base)), tolerance);
        EXPECT_NEAR(high->box.right, x.At(std::max(row.high, row.base)), tolerance);
        // Where both lie on one side, the nearer is drawn over the farther.
        if ((row.low < row.base) == (row.high < row.base)) {
            bool highNearer =
                std::fabs(std::log(row.high / row.base)) < std::fabs(std::log(row.low / row.base));
            EXPECT_EQ(highNearer, high->order > low->order) << "the nearer drawn after";
        }
        // The name left of the plot.
        ASSERT_FALSE(f.xTicks.empty());
        EXPECT_LT(name->box.right, f.xTicks.front().mark);
    }
    // The base case across the plot, dashed.
    bool base = false;
    for (const SvgLine& line : f.svg.lines)
        if (line.points.size() == 2 && !line.dash.empty() &&
            line.points[0].first == line.points[1].first &&
            std::fabs(line.points[0].first - x.At(0.0031)) < tolerance &&
            std::fabs(line.points[1].second - line.points[0].second) > 20 * f.perMm)
            base = true;
    EXPECT_TRUE(base);
    CheckMargins(f);
    CheckStudyType(
        f, {"lam, 0 to 0.001", "aL, 5 to 50", "naq, 0.25 to 0.4", "aT, 0.1 to 5", "Vx, 0.05 to 0.5"},
        {});
}
// ---------------------------------------------------------------- the wells' ranges

TEST_F(StudyFigures, WellsShowTheirRangeMedianObservationAndTheStandard)
{
    Figure f = Draw(STUDY_WELLS);
    EXPECT_EQ(f.texts[0].utf8, "Concentration at the wells over the runs");
    EXPECT_TRUE(FindText(f, "Test run \u2013 standard 0.005 mg/L"));
    EXPECT_EQ(f.xTitle, "Concentration (mg/L)");
    for (const char* key : {"5th to 95th percentile", "median", "observed", "non-detect, at its limit",
                            "standard 0.005 mg/L"})
        EXPECT_TRUE(FindText(f, key)) << key;
    CheckTicks(f, f.xTicks, true, "x");
    AxisMap x = MapOf(f.xTicks, true);
    double tolerance = 0.02 * f.perMm, left = f.xTicks.front().mark;
    double keyTop = FindText(f, "median") ? FindText(f, "median")->box.top : f.H;
    std::vector<Shape> open = Shapes(f, "#ffffff"), filled = Shapes(f, "#000000");
    const struct {
        const char* name;
        double p05, p50, p95, observed;
        bool below;
    } rows[] = {{"MW-1", 0.012, 0.028, 0.061, 0.031, false},
                {"MW-5", 0, 0.0004, 0.004, 0.005, true},
                {"Supply, farm", 0.0002, 0.0015, 0.006, 0, false}};
    double lastY = -1;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Text* name = FindText(f, row.name);
        ASSERT_TRUE(name);
        double y = (name->box.top + name->box.bottom) / 2;
        EXPECT_GT(y, lastY);
        lastY = y;
        const Shape* range = ShapeAt(open, y, 1.0, keyTop);
        ASSERT_TRUE(range);
        // A 5th percentile of 0 lies below every decade: the bar runs to the
        // plot's left edge.
        EXPECT_NEAR(range->box.left, row.p05 > 0 ? x.At(row.p05) : left, tolerance);
        EXPECT_NEAR(range->box.right, x.At(row.p95), tolerance);
        // The median: a narrow filled bar, taller than the range.
        bool median = false, mark = false;
        for (const Shape& s : filled) {
            if (std::fabs(s.y() - y) > 1.0 || s.box.bottom >= keyTop) continue;
            double width = s.box.right - s.box.left;
            if (std::fabs(s.x() - x.At(row.p50)) < tolerance && width < 1.0 * f.perMm &&
                s.box.bottom - s.box.top > range->box.bottom - range->box.top)
                median = true;
            if (row.observed > 0 && std::fabs(s.x() - x.At(row.observed)) < 0.3 * f.perMm &&
                width > 1.0 * f.perMm)
                mark = true;
        }
        EXPECT_TRUE(median);
        EXPECT_EQ(mark, row.observed > 0);
    }
    // A well without a concentration in 95% of the runs says so in its row.
    const Text* up = FindText(f, "UP");
    const Text* zero = FindText(f, "0 in at least 95% of the runs");
    ASSERT_TRUE(up && zero);
    EXPECT_NEAR((zero->box.top + zero->box.bottom) / 2, (up->box.top + up->box.bottom) / 2, 1.0);
    EXPECT_GT(zero->box.left, left);
    // The standard across the plot, dashed.
    bool standard = false;
    for (const SvgLine& line : f.svg.lines)
        if (line.points.size() == 2 && !line.dash.empty() &&
            line.points[0].first == line.points[1].first &&
            std::fabs(line.points[0].first - x.At(0.005)) < tolerance &&
            std::fabs(line.points[1].second - line.points[0].second) > 20 * f.perMm)
            standard = true;
    EXPECT_TRUE(standard);
    CheckMargins(f);
    CheckStudyType(f, {"MW-1", "MW-5", "Supply, farm", "UP"}, {"0 in at least 95% of the runs"});
}

// ---------------------------------------------------------------- the map

// The picture's lines of more than two points but the plot's frame, by
// their dash pattern.
std::map<std::string, std::vector<const SvgLine*>> LongLines(const Figure& f)
{
    std::map<std::string, std::vector<const SvgLine*>> lines;
    for (const SvgLine& line : f.svg.lines) {
        bool frame = line.points.size() == 5 && line.points.front() == line.points.back();
        if (line.points.size() >= 3 && !frame) lines[line.dash].push_back(&line);
    }
    return lines;
}

TEST_F(StudyFigures, MapLinesLieWhereTheFieldHasTheirLevel)
{
    // p = x / 100: the lines at x = 5, 50 and 95, across the whole plume,
    // dotted, solid and dashed.
    Figure f = Draw(STUDY_PROB);
    EXPECT_EQ(f.texts[0].utf8, "Probability p of exceeding the standard");
    EXPECT_TRUE(FindText(f, "Test run \u2013 standard 0.005 mg/L"));
    EXPECT_EQ(f.xTitle, "Distance along the plume, x (m)");
    EXPECT_EQ(f.yTitle, "Distance across the plume, y (m)");
    CheckTicks(f, f.xTicks, false, "x");
    CheckTicks(f, f.yTicks, false, "y");
    AxisMap x = MapOf(f.xTicks, false), y = MapOf(f.yTicks, false);
    double tolerance = 0.02 * f.perMm;
    auto lines = LongLines(f);
    ASSERT_EQ(lines.size(), 3u) << "one pattern a level";
    std::map<std::string, double> levelOf;
    for (const auto& [dash, group] : lines) {
        ASSERT_EQ(group.size(), 1u) << dash;
        const SvgLine& line = *group[0];
        double at = line.points[0].first, top = 1e9, bottom = -1e9;
        for (auto [px, py] : line.points) {
            EXPECT_NEAR(px, at, tolerance) << dash;
            top = std::min(top, py), bottom = std::max(bottom, py);
        }
        // Mirrored: from y = -50 to 50.
        EXPECT_NEAR(top, y.At(50), tolerance) << dash;
        EXPECT_NEAR(bottom, y.At(-50), tolerance) << dash;
        levelOf[dash] = at;
    }
    ASSERT_TRUE(levelOf.count(""));
    EXPECT_NEAR(levelOf[""], x.At(50), tolerance) << "solid at p = 0.5";
    std::vector<double> others;
    for (auto [dash, place] : levelOf)
        if (!dash.empty()) others.push_back(place);
    std::sort(others.begin(), others.end());
    ASSERT_EQ(others.size(), 2u);
    EXPECT_NEAR(others[0], x.At(5), tolerance);
    EXPECT_NEAR(others[1], x.At(95), tolerance);
    for (const char* key : {"p = 0.05", "p = 0.5", "p = 0.95", "well, with its p"})
        EXPECT_TRUE(FindText(f, key)) << key;

    // The wells at their true places, y below the axis as well, each named
    // with its probability.
    std::vector<Shape> squares = Shapes(f, "#000000");
    const struct {
        const char* label;
        double x, y;
    } wells[] = {{"MW-1, p = 0.42", 30, -20},
                 {"MW-5, p = 0.03", 70, 35},
                 {"Supply, farm, p = 0.21", 90, 0},
                 {"UP, p = 0", -20, 5}};
    for (const auto& w : wells) {
        SCOPED_TRACE(w.label);
        bool found = false;
        for (const Shape& s : squares)
            found = found || (std::fabs(s.x() - x.At(w.x)) < tolerance &&
                              std::fabs(s.y() - y.At(w.y)) < tolerance);
        EXPECT_TRUE(found);
        const Text* label = FindText(f, w.label);
        ASSERT_TRUE(label);
        EXPECT_NEAR(label->points, 7, 0.01);
    }
    CheckMargins(f);
    CheckStudyType(f, {}, {"MW-1, p = 0.42", "MW-5, p = 0.03", "Supply, farm, p = 0.21", "UP, p = 0"});
}

TEST_F(StudyFigures, TheMapsSideIsMirrored)
{
    // p = 1 - y / 50 on y from 0 to 50: the 0.5 line at y = 25 and, mirrored,
    // at y = -25, each across the grid from x = 0 to 100.
    WriteFile("SITE.map.csv", Map([](double, double y) { return 1 - y / 50; }));
    Figure f = Draw(STUDY_PROB);
    AxisMap x = MapOf(f.xTicks, false), y = MapOf(f.yTicks, false);
    double tolerance = 0.02 * f.perMm;
    auto lines = LongLines(f);
    ASSERT_TRUE(lines.count(""));
    std::vector<double> heights;
    for (const SvgLine* line : lines[""]) {
        double at = line->points[0].second, leftmost = 1e9, rightmost = -1e9;
        for (auto [px, py] : line->points) {
            EXPECT_NEAR(py, at, tolerance);
            leftmost = std::min(leftmost, px), rightmost = std::max(rightmost, px);
        }
        EXPECT_NEAR(leftmost, x.At(0), tolerance);
        EXPECT_NEAR(rightmost, x.At(100), tolerance);
        heights.push_back(at);
    }
    std::sort(heights.begin(), heights.end());
    ASSERT_EQ(heights.size(), 2u);
    EXPECT_NEAR(heights[0], y.At(25), tolerance);
    EXPECT_NEAR(heights[1], y.At(-25), tolerance);
    // The y ticks alike on both sides.
    ASSERT_GE(f.yTicks.size(), 2u);
    EXPECT_EQ(f.yTicks.front().value, -f.yTicks.back().value);
}

// ---------------------------------------------------------------- every size

TEST_F(StudyFigures, EveryFigureAtEverySizeKeepsTheRules)
{
    const int sizes[][2] = {{60, 40}, {100, 70}, {160, 110}, {250, 160}, {400, 300}};
    for (int kind : {STUDY_TORNADO, STUDY_PROB, STUDY_WELLS})
        for (const auto& size : sizes) {
            Figure f = Draw(kind, size[0], size[1]);
            CheckMargins(f);
            CheckStudyType(f,
                           {"lam, 0 to 0.001", "aL, 5 to 50", "naq, 0.25 to 0.4", "aT, 0.1 to 5",
                            "Vx, 0.05 to 0.5", "MW-1", "MW-5", "Supply, farm", "UP"},
                           {"0 in at least 95% of the runs", "MW-1, p = 0.42", "MW-5, p = 0.03",
                            "Supply, farm, p = 0.21", "UP, p = 0"});
            if (kind == STUDY_PROB) CheckOffTheGrid(f);
            EXPECT_GE(f.xTicks.size(), 2u) << f.name << ": a plot at every size";
        }
}

// ---------------------------------------------------------------- the tables

TEST_F(StudyFigures, TablesHoldWhatTheFiguresPlot)
{
    EXPECT_EQ(Bytes(STUDY_TORNADO, FIGURE_CSV),
              "well,parameter,low,high,c_low (mg/L),c_base (mg/L),c_high (mg/L)\r\n"
              "MW-9,lam,0,0.001,0.0123,0.0031,0.00012\r\n"
              "MW-9,aL,5,50,0.0011,0.0031,0.0042\r\n"
              "MW-9,naq,0.25,0.4,0.0034,0.0031,0.0029\r\n"
              "MW-9,aT,0.1,5,0.0028,0.0031,0.0024\r\n"
              "MW-9,Vx,0.05,0.5,0.0024,0.0031,0.0028\r\n");
    EXPECT_EQ(Bytes(STUDY_WELLS, FIGURE_CSV),
              "well,observed (mg/L),p05 (mg/L),p50 (mg/L),p95 (mg/L),standard (mg/L)\r\n"
              "MW-1,0.031,0.012,0.028,0.061,0.005\r\n"
              "MW-5,<0.005,0,4e-04,0.004,0.005\r\n"
              "\"Supply, farm\",,2e-04,0.0015,0.006,0.005\r\n"
              "UP,,0,0,0,0.005\r\n");
    // The map's lines point by point: at p = x / 100 each level's line is x = 100 p,
    // from y = -50 to 50.
    std::string map = Bytes(STUDY_PROB, FIGURE_CSV);
    ASSERT_EQ(map.rfind("p,line,x (m),y (m)\r\n", 0), 0u) << map.substr(0, 80);
    std::map<double, std::vector<double>> ys;
    size_t at = map.find("\n") + 1;
    while (at < map.size()) {
        size_t end = map.find("\r\n", at);
        double p, x, y;
        int line;
        ASSERT_EQ(std::sscanf(map.substr(at, end - at).c_str(), "%lf,%d,%lf,%lf", &p, &line, &x, &y),
                  4);
        EXPECT_EQ(line, 1);
        EXPECT_NEAR(x, 100 * p, 1e-9);
        ys[p].push_back(y);
        at = end + 2;
    }
    ASSERT_EQ(ys.size(), 3u);
    for (auto& [p, list] : ys) {
        EXPECT_EQ(list.size(), 11u) << p << ": a point on each of the 11 rows of both sides";
        EXPECT_EQ(*std::min_element(list.begin(), list.end()), -50) << p;
        EXPECT_EQ(*std::max_element(list.begin(), list.end()), 50) << p;
    }
}

}  // namespace
