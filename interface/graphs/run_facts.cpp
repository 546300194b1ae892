// The run facts of the loads of this session, each under the fingerprints
// of its three tables (title, counts and values, as a snapshot copies them).
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "graphs/run_facts.h"

RUNFACTS GraphDataFacts()
{
    RUNFACTS facts{};
    const float* x = GraphData.XSecTable;
    const float* y = GraphData.YSecTable;
    for (int r = 0; r < GraphData.RowCount[0] && !(facts.sourceConc > 0); ++r)
        if (x[r] == 0.0f && x[kGraphRows + r] > 0.0f) facts.sourceConc = x[kGraphRows + r];
    for (int r = 0; r < GraphData.RowCount[1] && !(facts.sourceConc > 0); ++r)
        if (y[r] == 0.0f && y[kGraphRows + r] > 0.0f) facts.sourceConc = y[kGraphRows + r];
    // No spread: no rows, one row, or no Y points, which leave every X at 0.
    int rows = GraphData.RowCount[0];
    if (rows > 1) {
        float lo = x[0], hi = x[0];
        for (int r = 1; r < rows; ++r) lo = std::min(lo, x[r]), hi = std::max(hi, x[r]);
        if (hi > lo) facts.xMaximum = hi;
    }
    return facts;
}
