// Lines of equal value of a field given on a rectangular grid, by marching
// squares: in each cell the level is crossed on the edges whose ends lie on
// either side of it, at the place a straight line between the two values
// gives; a cell crossed on all four edges (a saddle) is split as the mean of
// its corners says.  The pieces are joined into lines: open ones from edge
// to edge of the grid, closed ones around a region inside it.  Plain
// arithmetic, no window.
#pragma once

#include "platform/platform.h"

// The largest grid: nodes across times nodes along.
constexpr int kContourNodes = 20000;
constexpr int kContourEdges = 2 * kContourNodes;
constexpr int kContourSegments = 2 * kContourNodes;

// The field: v[j * stride + i] at (x[i], y[j]), x and y ascending, at least
// two nodes each way and nx * ny at most kContourNodes.
struct CONTOURGRID {
    int nx, ny, stride;
    const double* x;
    const double* y;
    const double* v;
};

// The work of one level: the pieces found in the cells and, per edge, the
// pieces that end on it.
struct CONTOURWORK {
    int segmentCount;
    int ends[kContourSegments][2];  // the edges each piece joins
    int onEdge[kContourEdges][2];   // the pieces ending on each edge, -1 for none
    unsigned char used[kContourSegments];
};

// The lines at `level` (a node at the level counts as above it): their
// points in the grid's coordinates into `points`, line k from starts[k] for
// counts[k] points (a closed line ends on its first point).  Returns the
// number of lines; lines and points beyond the rooms given are left out.
int ContourLines(const CONTOURGRID& grid, double level, CONTOURWORK* work, POINTD* points,
                 int pointRoom, int* starts, int* counts, int lineRoom);
