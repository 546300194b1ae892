// The model's result data file for the graph tests: three tables of values
// that differ in every column and row, written in the model's own format.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace testsupport {

inline std::string Format(const char* format, double v)
{
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

// The model's "%.4E" form: three exponent digits (1.2345E+002).
inline std::string E4(double v)
{
    std::string t = Format("%.4E", v);
    size_t e = t.find('E');
    std::string digits = t.substr(e + 2);
    while (digits.size() < 3) digits = "0" + digits;
    return t.substr(0, e + 2) + digits;
}

// Tables of a result data file: column c, row r at [c][r].
struct ResultTables {
    std::string title = "Test run";
    std::vector<std::vector<double>> x, y, contour;  // 2, 6 and 6 columns
};

// Values that differ in every table, column and row.
inline ResultTables MakeTables(int xRows, int yRows, double seed = 1.0)
{
    ResultTables t;
    t.x.assign(2, std::vector<double>(xRows));
    t.y.assign(6, std::vector<double>(yRows));
    t.contour.assign(6, std::vector<double>(xRows));
    for (int r = 0; r < xRows; ++r) {
        t.x[0][r] = 10.0 * r;
        t.x[1][r] = seed * 0.5 / (r + 1);
        t.contour[0][r] = 10.0 * r;
        for (int c = 1; c < 6; ++c) t.contour[c][r] = seed * (c * 3.0 + r * 0.25);
    }
    for (int r = 0; r < yRows; ++r) {
        t.y[0][r] = 5.0 * r;
        for (int c = 1; c < 6; ++c) t.y[c][r] = seed * 0.001 * c / (r + 1);
    }
    return t;
}

// The bytes the model writes for these tables, CR LF line ends.
inline std::string ResultFileText(const ResultTables& t)
{
    std::string s = t.title + "\r\n3\r\n";
    size_t xRows = t.x[0].size(), yRows = t.y[0].size();
    s += "1\t" + std::to_string(xRows) + "\r\n";
    s += "5\t" + std::to_string(yRows) + "\r\n";
    s += "5\t" + std::to_string(xRows) + "\r\n";
    for (size_t r = 0; r < xRows; ++r) s += E4(t.x[0][r]) + " " + E4(t.x[1][r]) + "\r\n";
    for (size_t r = 0; r < yRows; ++r) {
        for (int c = 0; c < 6; ++c) s += E4(t.y[c][r]) + " ";
        s += "\r\n";
    }
    for (size_t r = 0; r < xRows; ++r) {
        for (int c = 0; c < 6; ++c) s += E4(t.contour[c][r]) + " ";
        s += "\r\n";
    }
    return s + "\r\n";
}

}  // namespace testsupport
