// Parameter documents for the interface tests: a valid set of the title and
// the 25 values, the bytes of its file, and the document the interface holds.
#pragma once

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "document/document.h"

namespace testsupport {

// A parameter set: the title and the 25 value texts in file order.
struct ParamSet {
    std::string title;
    std::vector<std::string> values;
};

inline ParamSet ValidParams()
{
    return {"Test site", {"0",      "500", "51", "0",      "100",    "51",  "100",    "10000", "4.0",
                          "0.0005", "5",   "1",  "0.001",  "0.01",   "0.2", "0.0001", "1.0",   "0.1",
                          "10",     "1",   "2",  "0.0001", "0.0002", "10",  "0.3"}};
}

// The bytes of a parameter file as the interface writes it: 26 CR LF lines.
inline std::string ParamFileText(const ParamSet& p)
{
    std::string text = p.title + "\r\n";
    for (const std::string& v : p.values) text += v + "\r\n";
    return text;
}

// The document now held by the interface.
inline ParamSet DocumentNow()
{
    ParamSet p;
    p.title = ParamTitle;
    for (const char* v : ParamText) p.values.push_back(v);
    return p;
}

inline void SetDocument(const ParamSet& p)
{
    std::snprintf(ParamTitle, sizeof ParamTitle, "%s", p.title.c_str());
    for (int i = 0; i < kParamCount; i++)
        std::snprintf(ParamText[i], sizeof ParamText[i], "%s", p.values[i].c_str());
}

inline bool operator==(const ParamSet& a, const ParamSet& b)
{
    return a.title == b.title && a.values == b.values;
}
inline std::ostream& operator<<(std::ostream& out, const ParamSet& p)
{
    out << '"' << p.title << '"';
    for (const std::string& v : p.values) out << ' ' << v;
    return out;
}

}  // namespace testsupport
