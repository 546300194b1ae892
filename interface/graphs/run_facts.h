// Facts of a whole run that a graph's own table does not give, for the report
// style: the source concentration Cmax, which names the contours' levels, and
// the model's X maximum, which places the Y transects.  A graph window keeps
// only its own table (its snapshot), so each load remembers its facts under
// a fingerprint of each of its three tables, and a paint finds its
// snapshot's facts by the fingerprint of the table it holds.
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

// After a load that succeeded: remembers GraphData's facts (the last 64
// loads are kept).
void RememberRunFacts();

// The facts of the load that the snapshot of graph k was copied from; zeros
// when no load remembered has that table, or two that have it disagree.
RUNFACTS RunFactsOf(int kind, const GRAPHSNAPSHOT* snapshot);
