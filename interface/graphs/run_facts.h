// Facts of a whole run that a graph's own table does not give, for the report
// style: the source concentration Cmax, which names the contours' levels, and
// the model's X maximum, which places the Y transects.  A graph window keeps
// them in its snapshot, taken with its table from the data loaded.
#pragma once

#include "graphs/graph_data.h"

struct RUNFACTS {
    double sourceConc;  // Cmax (mg/L), 0 where the data file does not give it
    double xMaximum;    // m, 0 where the data file does not give it
};

// The facts of the data in GraphData, from its tables alone: Cmax is the
// concentration at x = 0 on the axis, which the X transect holds where its
// grid has x = 0 (X from 0, or no Y points) and the Y transect at 0 Xmax
// holds where its grid has y = 0; the X maximum is the largest X of the X
// transect, unless that table has no spread.
RUNFACTS GraphDataFacts();
