// Lines of equal value on a grid: where the level lies between two nodes the
// line crosses their edge at the place a straight line between their values
// gives, pieces join into one line across the grid or one closed around a
// region, a saddle cell splits as the mean of its corners says, and nothing
// is written beyond the rooms given.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphs/contour_lines.h"

namespace {

struct FIELD {
    std::vector<double> x, y, v;
    CONTOURGRID Grid() const
    {
        return CONTOURGRID{int(x.size()), int(y.size()), int(x.size()), x.data(), y.data(), v.data()};
    }
};

// Nodes from `from` to `to` in steps of `step`, on both axes, with v(x, y).
template <class F>
FIELD Field(double from, double to, double step, F value)
{
    FIELD f;
    for (double a = from; a <= to + 1e-9; a += step) f.x.push_back(a), f.y.push_back(a);
    for (double y : f.y)
        for (double x : f.x) f.v.push_back(value(x, y));
    return f;
}

struct LINES {
    std::vector<std::vector<POINTD>> lines;
};

LINES Lines(const FIELD& f, double level, int pointRoom = kContourSegments, int lineRoom = 1000)
{
    static CONTOURWORK work;
    std::vector<POINTD> points(size_t(pointRoom) + 1, POINTD{-1e9, -1e9});
    std::vector<int> starts(size_t(lineRoom) + 1, -7), counts(size_t(lineRoom) + 1, -7);
    int n = ContourLines(f.Grid(), level, &work, points.data(), pointRoom, starts.data(), counts.data(),
                         lineRoom);
    EXPECT_EQ(points[size_t(pointRoom)].x, -1e9) << "a point beyond the room";
    EXPECT_EQ(starts[size_t(lineRoom)], -7) << "a line beyond the room";
    LINES out;
    for (int k = 0; k < n; ++k)
        out.lines.emplace_back(points.begin() + starts[k], points.begin() + starts[k] + counts[k]);
    return out;
}

TEST(ContourLines, AFieldRisingAlongXHasItsLevelAcrossTheGrid)
{
    // p = x / 100 on x and y from -50 to 100 by 10: the 0.5 line is x = 50,
    // from one side of the grid to the other.
    FIELD f = Field(-50, 100, 10, [](double x, double) { return x / 100; });
    for (double level : {0.5, 0.25, 0.05}) {
        SCOPED_TRACE(level);
        LINES l = Lines(f, level);
        ASSERT_EQ(l.lines.size(), 1u);
        const std::vector<POINTD>& line = l.lines[0];
        ASSERT_EQ(line.size(), f.y.size()) << "a point on every row";
        for (const POINTD& p : line) EXPECT_NEAR(p.x, 100 * level, 1e-9);
        std::vector<double> ys;
        for (const POINTD& p : line) ys.push_back(p.y);
        if (ys.front() > ys.back()) std::reverse(ys.begin(), ys.end());
        for (size_t j = 0; j < ys.size(); ++j) EXPECT_EQ(ys[j], f.y[j]) << "in order along the line";
    }
    // No level reached, or every node at it or above: no line.
    EXPECT_EQ(Lines(f, 2.0).lines.size(), 0u);
    EXPECT_EQ(Lines(f, -0.5).lines.size(), 0u);
}

TEST(ContourLines, ARegionInsideTheGridHasAClosedLine)
{
    // v = -(|x| + |y|) is straight along every edge of a grid through 0, so
    // each point lies on the diamond |x| + |y| = 3 exactly.
    FIELD f = Field(-5, 5, 1, [](double x, double y) { return -(std::fabs(x) + std::fabs(y)); });
    LINES l = Lines(f, -3);
    ASSERT_EQ(l.lines.size(), 1u);
    const std::vector<POINTD>& line = l.lines[0];
    ASSERT_GE(line.size(), 5u);
    EXPECT_EQ(line.front().x, line.back().x) << "closed";
    EXPECT_EQ(line.front().y, line.back().y) << "closed";
    for (const POINTD& p : line) EXPECT_NEAR(std::fabs(p.x) + std::fabs(p.y), 3.0, 1e-12);
    // The nodes at the level are on it: the 12 grid nodes with |x| + |y| = 3,
    // each one the line passes (where several edges meet it) and no other.
    std::vector<std::pair<double, double>> distinct;
    for (const POINTD& p : line)
        if (std::find(distinct.begin(), distinct.end(), std::make_pair(p.x, p.y)) == distinct.end())
            distinct.push_back({p.x, p.y});
    EXPECT_EQ(distinct.size(), 12u);
    // Between nodes: |x| + |y| = 2.5 crosses the edges halfway.
    LINES half = Lines(f, -2.5);
    ASSERT_EQ(half.lines.size(), 1u);
    for (const POINTD& p : half.lines[0]) EXPECT_NEAR(std::fabs(p.x) + std::fabs(p.y), 2.5, 1e-12);
    EXPECT_EQ(half.lines[0].front().x, half.lines[0].back().x);
    EXPECT_EQ(half.lines[0].front().y, half.lines[0].back().y);
}

TEST(ContourLines, ASaddleSplitsAsTheMeanOfItsCornersSays)
{
    // Corners (0,0) and (1,1) at 1, (1,0) and (0,1) at 0; their mean is 0.5.
    FIELD f;
    f.x = {0, 1};
    f.y = {0, 1};
    f.v = {1, 0, 0, 1};
    auto has = [](const LINES& l, POINTD a, POINTD b) {
        for (const auto& line : l.lines) {
            if (line.size() != 2) continue;
            auto same = [](POINTD p, POINTD q) {
                return std::fabs(p.x - q.x) + std::fabs(p.y - q.y) < 1e-12;
            };
            if ((same(line[0], a) && same(line[1], b)) || (same(line[0], b) && same(line[1], a)))
                return true;
        }
        return false;
    };
    // At 0.5 the middle is at the level, so above: the low corners are cut off.
    LINES atMean = Lines(f, 0.5);
    ASSERT_EQ(atMean.lines.size(), 2u);
    EXPECT_TRUE(has(atMean, {0.5, 0}, {1, 0.5})) << "around (1, 0)";
    EXPECT_TRUE(has(atMean, {0.5, 1}, {0, 0.5})) << "around (0, 1)";
    // At 0.6 the middle is below: the high corners are, 0.4 of the way out.
    LINES above = Lines(f, 0.6);
    ASSERT_EQ(above.lines.size(), 2u);
    EXPECT_TRUE(has(above, {0, 0.4}, {0.4, 0})) << "around (0, 0)";
    EXPECT_TRUE(has(above, {1, 0.6}, {0.6, 1})) << "around (1, 1)";
}

TEST(ContourLines, NothingIsWrittenBeyondTheRooms)
{
    FIELD f = Field(-50, 100, 10, [](double x, double) { return x / 100; });
    LINES few = Lines(f, 0.5, 5);
    ASSERT_EQ(few.lines.size(), 1u);
    EXPECT_EQ(few.lines[0].size(), 5u);
    // Many small rings, more than the room for lines.
    FIELD rings = Field(0, 20, 1, [](double x, double y) {
        return std::sin(x * 3.14159265 / 2) * std::sin(y * 3.14159265 / 2);
    });
    LINES some = Lines(rings, 0.5, kContourSegments, 3);
    EXPECT_EQ(some.lines.size(), 3u);
    // A grid of one row or too many nodes has none.
    FIELD row;
    row.x = {0, 1, 2};
    row.y = {0};
    row.v = {0, 1, 2};
    EXPECT_EQ(Lines(row, 0.5).lines.size(), 0u);
}

}  // namespace
