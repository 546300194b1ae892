// A report-style figure read back from its SVG for the tests, and the rules
// it is held to: texts with their size in points and the boxes of their
// cells (pieces in other faces joined), the legend's frame, the tick labels
// of each axis with their tick marks, and checks of type, margins, the
// legend, well names, the pixel grid and ticks; the map of an axis from its
// ticks; and the test's own reading of a result data file.
#pragma once

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "support/svg_support.h"

namespace testsupport {

// The labels' minus sign, the points of a pixel of a figure's 96-dpi
// screen, and the least margin of every mark.
inline const std::string kMinus = "\u2212";
constexpr double kPointsPerPixel = 72.0 / 96.0;
constexpr double kEdgeMm = 2.0;

// ---------------------------------------------------------------- geometry

struct Box {
    double left, top, right, bottom;
};

inline bool Meet(const Box& a, const Box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

inline bool Inside(const Box& inner, const Box& outer)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

// Whether the line from a to b passes through the box (sampled finely).
inline bool LineMeets(std::pair<double, double> a, std::pair<double, double> b, const Box& box)
{
    for (int i = 0; i <= 200; ++i) {
        double t = i / 200.0;
        double x = a.first + t * (b.first - a.first), y = a.second + t * (b.second - a.second);
        if (x > box.left && x < box.right && y > box.top && y < box.bottom) return true;
    }
    return false;
}

// ---------------------------------------------------------------- the picture read back

// A text as drawn: its pieces in each face joined, its size in points and
// the box of its cell (ascent to descent, its advance) on the viewBox.
struct Text {
    std::string utf8;
    double points = 0;
    int weight = 400;
    Box box{};
    double x = 0, y = 0;  // the first piece's point, on the viewBox
    bool upright = true;
};

// The cell of an SVG text in its face and size (measured 64 times as large,
// as Qt measures in whole pixels).
inline void Measure(const SvgText& t, double* advance, double* ascent, double* descent)
{
    QFont font(QString::fromStdString(t.family));
    font.setPixelSize(int(std::lround(t.fontSize * 64)));
    font.setWeight(QFont::Weight(t.weight));
    font.setKerning(false);
    QFontMetricsF fm(font);
    *advance = fm.horizontalAdvance(QString::fromStdString(t.utf8)) / 64;
    *ascent = fm.ascent() / 64;
    *descent = fm.descent() / 64;
}

inline std::vector<Text> TextsOf(const SvgPicture& svg)
{
    std::vector<Text> texts;
    double lastEnd = 0;
    const SvgText* last = nullptr;
    for (const SvgText& t : svg.texts) {
        double advance, ascent, descent;
        Measure(t, &advance, &ascent, &descent);
        SvgMatrix m;
        std::copy(t.matrix, t.matrix + 6, m.m);
        const std::pair<double, double> corners[4] = {
            m.Map(t.x, t.y - ascent), m.Map(t.x + advance, t.y - ascent), m.Map(t.x, t.y + descent),
            m.Map(t.x + advance, t.y + descent)};
        Box box{1e9, 1e9, -1e9, -1e9};
        for (const auto& [x, y] : corners) {
            box.left = std::min(box.left, x), box.right = std::max(box.right, x);
            box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
        }
        // A piece in another face goes on where the one before it ended, on
        // its baseline (the SVG's advances are the screen's, whole pixels
        // apart from the outlines' here).
        auto start = m.Map(t.x, t.y);
        bool piece = last && last->fontSize == t.fontSize && last->y == t.y &&
                     std::equal(t.matrix, t.matrix + 6, last->matrix) && std::fabs(t.x - lastEnd) < 2.0;
        if (piece) {
            Text& joined = texts.back();
            joined.utf8 += t.utf8;
            joined.box = {std::min(joined.box.left, box.left), std::min(joined.box.top, box.top),
                          std::max(joined.box.right, box.right),
                          std::max(joined.box.bottom, box.bottom)};
        } else {
            Text text;
            text.utf8 = t.utf8;
            text.points = t.fontSize * kPointsPerPixel;
            text.weight = t.weight;
            text.box = box;
            std::tie(text.x, text.y) = start;
            text.upright = t.matrix[1] == 0 && t.matrix[2] == 0;
            texts.push_back(text);
        }
        last = &t;
        lastEnd = t.x + advance;
    }
    return texts;
}

// A tick label's value: a number with the minus sign U+2212, or a power of
// ten in superscript ("10⁻³"); false for any other text.
inline bool LabelValue(const std::string& label, double* value, int* decimals)
{
    static const std::map<std::string, char> kSuperscripts = {
        {"\u2070", '0'}, {"\u00B9", '1'}, {"\u00B2", '2'}, {"\u00B3", '3'},
        {"\u2074", '4'}, {"\u2075", '5'}, {"\u2076", '6'}, {"\u2077", '7'},
        {"\u2078", '8'}, {"\u2079", '9'}, {"\u207B", '-'}};
    std::string s = label;
    *decimals = 0;
    if (s.rfind("10", 0) == 0 && s.size() > 2 && (static_cast<unsigned char>(s[2]) & 0x80)) {
        std::string exponent;
        for (size_t i = 2; i < s.size();) {
            size_t n = (static_cast<unsigned char>(s[i]) >= 0xE0) ? 3 : 2;
            auto it = kSuperscripts.find(s.substr(i, n));
            if (it == kSuperscripts.end()) return false;
            exponent += it->second;
            i += n;
        }
        *value = std::pow(10.0, std::stoi(exponent));
        *decimals = -1;
        return true;
    }
    bool negative = s.rfind(kMinus, 0) == 0;
    if (negative) s = s.substr(kMinus.size());
    if (s.empty() || s.find_first_not_of("0123456789.") != std::string::npos) return false;
    size_t dot = s.find('.');
    *decimals = dot == std::string::npos ? 0 : int(s.size() - dot - 1);
    *value = std::stod(s) * (negative ? -1 : 1);
    return true;
}

struct Tick {
    double value;
    int decimals;
    std::string label;
    double at;         // the label's centre along its axis
    double mark = -1;  // its tick mark's place along the axis
};

// ---------------------------------------------------------------- the rules

struct Figure {
    std::string name;
    int kind = 0;
    int widthMm = 0, heightMm = 0;
    SvgPicture svg;
    std::vector<Text> texts;
    double W = 0, H = 0, perMm = 0;  // viewBox units, and per millimetre
    Box legend{};                    // the legend's frame, when there is one
    bool hasLegend = false;
    std::vector<Tick> xTicks, yTicks;
    std::vector<double> xMarks, yMarks;  // the major tick marks' places
    std::string xTitle, yTitle;
};

inline Figure Read(const std::string& name, int kind, int widthMm, int heightMm,
                   const std::string& bytes)
{
    Figure f;
    f.name = name;
    f.kind = kind;
    f.widthMm = widthMm, f.heightMm = heightMm;
    f.svg = ParseSvg(bytes);
    std::sscanf(f.svg.viewBox.c_str(), "0 0 %lf %lf", &f.W, &f.H);
    f.perMm = f.W / widthMm;
    f.texts = TextsOf(f.svg);
    // The legend: the largest white shape but the background.
    double largest = 0;
    for (const SvgShape& s : f.svg.shapes) {
        double area = (s.right - s.left) * (s.bottom - s.top);
        if (s.fill != "#ffffff" || (s.left <= 0 && s.top <= 0 && s.right >= f.W)) continue;
        if (area > largest && area > 20 * f.perMm * f.perMm) {
            largest = area;
            f.legend = {s.left, s.top, s.right, s.bottom};
            f.hasLegend = true;
        }
    }
    // Tick labels: 9-point numbers; those of the X axis share one baseline.
    std::map<long, int> baselines;
    for (const Text& t : f.texts) {
        double v;
        int d;
        if (t.upright && std::fabs(t.points - 9) < 0.05 && LabelValue(t.utf8, &v, &d))
            ++baselines[std::lround(t.y)];
    }
    long xBaseline = 0;
    int most = 0;
    for (auto [y, n] : baselines)
        if (n > most || (n == most && y > xBaseline)) most = n, xBaseline = y;
    double xTitleY = 0;
    for (const Text& t : f.texts) {
        double v;
        int d;
        if (!t.upright || std::fabs(t.points - 9) >= 0.05) continue;
        if (!LabelValue(t.utf8, &v, &d)) {
            // The X axis's title: the lowest text.
            if (t.y > xTitleY) xTitleY = t.y, f.xTitle = t.utf8;
            continue;
        }
        if (std::lround(t.y) == xBaseline)
            f.xTicks.push_back({v, d, t.utf8, (t.box.left + t.box.right) / 2});
        else f.yTicks.push_back({v, d, t.utf8, (t.box.top + t.box.bottom) / 2});
    }
    for (const Text& t : f.texts)
        if (!t.upright) f.yTitle = t.utf8;
    std::sort(f.xTicks.begin(), f.xTicks.end(),
              [](const Tick& a, const Tick& b) { return a.at < b.at; });
    std::sort(f.yTicks.begin(), f.yTicks.end(),
              [](const Tick& a, const Tick& b) { return a.at > b.at; });
    // The tick marks, 1.2 mm long, the X axis's upright in one row, the Y
    // axis's level in one column: where the labels' values lie.
    std::map<long, std::vector<double>> xMarks, yMarks;
    for (const SvgLine& line : f.svg.lines) {
        if (line.points.size() != 2) continue;
        auto [x0, y0] = line.points[0];
        auto [x1, y1] = line.points[1];
        double length = std::hypot(x1 - x0, y1 - y0) / f.perMm;
        if (std::fabs(length - 1.2) > 0.05) continue;
        if (x0 == x1) xMarks[std::lround(std::min(y0, y1) * 8)].push_back(x0);
        if (y0 == y1) yMarks[std::lround(std::min(x0, x1) * 8)].push_back(y0);
    }
    auto row = [](const std::map<long, std::vector<double>>& marks) {
        std::vector<double> most;
        for (const auto& [at, places] : marks)
            if (places.size() > most.size()) most = places;
        return most;
    };
    f.xMarks = row(xMarks);
    f.yMarks = row(yMarks);
    std::sort(f.xMarks.begin(), f.xMarks.end());
    std::sort(f.yMarks.rbegin(), f.yMarks.rend());
    if (f.xMarks.size() == f.xTicks.size())
        for (size_t i = 0; i < f.xTicks.size(); ++i) f.xTicks[i].mark = f.xMarks[i];
    if (f.yMarks.size() == f.yTicks.size())
        for (size_t i = 0; i < f.yTicks.size(); ++i) f.yTicks[i].mark = f.yMarks[i];
    return f;
}

// Every text in its size: the title 10 points, axis titles and tick labels
// 9, the legend (and the line under the title) 8, well names 7.
inline void CheckType(const Figure& f, const std::vector<std::string>& wellNames)
{
    ASSERT_FALSE(f.texts.empty()) << f.name;
    EXPECT_NEAR(f.texts[0].points, 10, 0.01) << f.name << ": the title " << f.texts[0].utf8;
    EXPECT_EQ(f.texts[0].weight, 700) << f.name;
    for (const Text& t : f.texts) {
        bool well = std::find(wellNames.begin(), wellNames.end(), t.utf8) != wellNames.end();
        double v;
        int d;
        bool tick = LabelValue(t.utf8, &v, &d);
        if (well) {
            EXPECT_NEAR(t.points, 7, 0.01) << f.name << ": " << t.utf8;
        } else if (f.hasLegend && Inside(t.box, f.legend))
            EXPECT_NEAR(t.points, 8, 0.01) << f.name << ": " << t.utf8;
        else if (tick || t.utf8 == f.xTitle || t.utf8 == f.yTitle)
            EXPECT_NEAR(t.points, 9, 0.01) << f.name << ": " << t.utf8;
        else if (&t != &f.texts[0]) {
            EXPECT_NEAR(t.points, 8, 0.01) << f.name << ": " << t.utf8;
        }
    }
}

// Every mark at least 2 mm inside the figure's edges.
inline void CheckMargins(const Figure& f)
{
    Box inside{kEdgeMm * f.perMm, kEdgeMm * f.perMm, f.W - kEdgeMm * f.perMm, f.H - kEdgeMm * f.perMm};
    for (const Text& t : f.texts) EXPECT_TRUE(Inside(t.box, inside)) << f.name << ": text " << t.utf8;
    for (const SvgLine& line : f.svg.lines)
        for (auto [x, y] : line.points)
            EXPECT_TRUE(Inside(Box{x - 0.5, y - 0.5, x + 0.5, y + 0.5}, inside))
                << f.name << ": line at " << x << "," << y;
    for (const SvgShape& s : f.svg.shapes) {
        if (s.left <= 0 && s.top <= 0 && s.right >= f.W) continue;  // the white page
        EXPECT_TRUE(Inside(Box{s.left - 0.5, s.top - 0.5, s.right + 0.5, s.bottom + 0.5}, inside))
            << f.name << ": shape at " << s.left << "," << s.top;
    }
}

// The legend covers no line, marker or text but its own.
inline void CheckLegend(const Figure& f)
{
    if (!f.hasLegend) return;
    const Box& b = f.legend;
    for (const Text& t : f.texts)
        if (!Inside(t.box, b)) {
            EXPECT_FALSE(Meet(t.box, b)) << f.name << ": the legend covers " << t.utf8;
        }
    for (const SvgLine& line : f.svg.lines) {
        bool own = true;
        for (auto [x, y] : line.points) own = own && Inside(Box{x, y, x, y}, b);
        if (own) continue;
        for (size_t i = 1; i < line.points.size(); ++i)
            EXPECT_FALSE(LineMeets(line.points[i - 1], line.points[i], b))
                << f.name << ": the legend covers a line at " << line.points[i].first << ","
                << line.points[i].second;
    }
    for (const SvgShape& s : f.svg.shapes) {
        Box box{s.left, s.top, s.right, s.bottom};
        if (Inside(box, b) || (s.left <= 0 && s.top <= 0)) continue;
        if (box.left == b.left && box.top == b.top) continue;  // the frame itself
        EXPECT_FALSE(Meet(box, b)) << f.name << ": the legend covers a marker at " << s.left << ","
                                   << s.top;
    }
}

// No two well names overlap, nor a name a marker (a filled or open shape, or
// a cross's stroke).
inline void CheckWellNames(const Figure& f, const std::vector<std::string>& wellNames)
{
    std::vector<Box> names;
    for (const Text& t : f.texts)
        if (std::find(wellNames.begin(), wellNames.end(), t.utf8) != wellNames.end())
            names.push_back(t.box);
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = i + 1; j < names.size(); ++j) EXPECT_FALSE(Meet(names[i], names[j])) << f.name;
    for (const Box& name : names) {
        for (const SvgShape& s : f.svg.shapes) {
            Box box{s.left, s.top, s.right, s.bottom};
            if ((f.hasLegend && Inside(box, f.legend)) || (s.left <= 0 && s.top <= 0)) continue;
            if (f.hasLegend && box.left == f.legend.left && box.top == f.legend.top) continue;
            EXPECT_FALSE(Meet(name, box))
                << f.name << ": a name covers a marker at " << s.left << "," << s.top;
        }
        for (const SvgLine& line : f.svg.lines) {
            if (line.points.size() != 2) continue;
            double dx = line.points[1].first - line.points[0].first,
                   dy = line.points[1].second - line.points[0].second;
            bool cross = std::fabs(std::fabs(dx) - std::fabs(dy)) < 0.01 &&
                         std::hypot(dx, dy) < 4 * f.perMm && dx != 0;
            if (cross) {
                EXPECT_FALSE(LineMeets(line.points[0], line.points[1], name))
                    << f.name << ": a name covers a cross";
            }
        }
    }
}

// The curves' points keep the data's coordinates: most are off the grid of
// whole and half pixels that the screen's calls draw on.
inline void CheckOffTheGrid(const Figure& f)
{
    int points = 0, off = 0;
    for (const SvgLine& line : f.svg.lines) {
        if (line.points.size() < 3) continue;
        for (auto [x, y] : line.points) {
            ++points;
            double fx = std::fabs(x * 2 - std::round(x * 2)), fy = std::fabs(y * 2 - std::round(y * 2));
            off += fx > 1e-3 || fy > 1e-3;
        }
    }
    ASSERT_GT(points, 0) << f.name;
    EXPECT_GT(off, points * 3 / 4) << f.name;
}

inline bool RoundStep(double step)
{
    double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    for (double m : {1.0, 2.0, 2.5, 5.0})
        if (std::fabs(mantissa - m) < 1e-6) return true;
    return false;
}

// The ticks of a linear axis: 4 to 8, a round step, labels evenly spaced,
// the same decimals but "0", no exponent; of a log axis, decades.
inline void CheckTicks(const Figure& f, const std::vector<Tick>& ticks, bool log,
                       const std::string& axis)
{
    std::string name = f.name + " " + axis;
    if (log) {
        ASSERT_GE(ticks.size(), 2u) << name;
        for (size_t i = 1; i < ticks.size(); ++i) {
            double decades = std::log10(ticks[i].value / ticks[i - 1].value);
            EXPECT_NEAR(decades, std::round(decades), 1e-9) << name;
            EXPECT_GE(std::round(decades), 1) << name;
        }
        return;
    }
    ASSERT_GE(ticks.size(), 4u) << name;
    EXPECT_LE(ticks.size(), 8u) << name;
    double step = ticks[1].value - ticks[0].value;
    EXPECT_TRUE(RoundStep(std::fabs(step))) << name << ": step " << step;
    int decimals = -1;
    for (size_t i = 0; i < ticks.size(); ++i) {
        const Tick& t = ticks[i];
        EXPECT_EQ(t.label.find_first_of("eE"), std::string::npos) << name << ": " << t.label;
        if (i > 0) {
            EXPECT_NEAR(t.value - ticks[i - 1].value, step, std::fabs(step) * 1e-6) << name;
        }
        if (t.value == 0) {
            EXPECT_EQ(t.label, "0") << name;
            continue;
        }
        if (decimals < 0) decimals = t.decimals;
        EXPECT_EQ(t.decimals, decimals) << name << ": " << t.label;
    }
    for (size_t i = 2; i < ticks.size(); ++i)
        EXPECT_NEAR(ticks[i].at - ticks[i - 1].at, ticks[1].at - ticks[0].at, 1.0)
            << name << ": spacing";
    // Each label at its tick mark.
    for (const Tick& t : ticks) {
        EXPECT_GE(t.mark, 0) << name << ": no tick mark for " << t.label;
        EXPECT_NEAR(t.mark, t.at, 0.75) << name << ": " << t.label;
    }
}

// The map from an axis's values to the viewBox, from its labels' places.
struct AxisMap {
    double value0 = 0, at0 = 0, perUnit = 1;
    bool log = false;
    double At(double v) const { return at0 + ((log ? std::log10(v) : v) - value0) * perUnit; }
    double Value(double at) const
    {
        double v = value0 + (at - at0) / perUnit;
        return log ? std::pow(10.0, v) : v;
    }
};

inline AxisMap MapOf(const std::vector<Tick>& ticks, bool log)
{
    AxisMap m;
    m.log = log;
    if (ticks.size() < 2) return m;
    auto v = [&](const Tick& t) { return log ? std::log10(t.value) : t.value; };
    m.value0 = v(ticks.front());
    m.at0 = ticks.front().mark;
    m.perUnit = (ticks.back().mark - ticks.front().mark) / (v(ticks.back()) - v(ticks.front()));
    return m;
}

// ---------------------------------------------------------------- the data

// A result data file read by the test itself: its three tables.
struct Data {
    std::vector<std::vector<double>> x, y, contour;  // [column][row]
};

inline Data ReadData(const std::string& text)
{
    Data d;
    std::istringstream in(text);
    std::string title, line;
    std::getline(in, title);
    int tables, c0, r0, c1, r1, c2, r2;
    in >> tables >> c0 >> r0 >> c1 >> r1 >> c2 >> r2;
    auto table = [&](int columns, int rows) {
        std::vector<std::vector<double>> t(size_t(columns + 1), std::vector<double>(size_t(rows)));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c <= columns; ++c) in >> t[size_t(c)][size_t(r)];
        return t;
    };
    d.x = table(c0, r0);
    d.y = table(c1, r1);
    d.contour = table(c2, r2);
    return d;
}

// A concentration as the report names it: "%.2E" with the exponent's sign
// kept only when negative and its leading zeros dropped.
inline std::string Level(double mgL)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2E", mgL);
    std::string s = text;
    size_t e = s.find('E');
    return s.substr(0, e + 1) + std::to_string(std::stoi(s.substr(e + 1)));
}

}  // namespace testsupport
