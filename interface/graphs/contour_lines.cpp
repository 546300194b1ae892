// Marching squares on a rectangular grid, and the pieces joined into lines.
// Edges are numbered once for the whole grid: the edge from node (i, j) to
// (i + 1, j) is j * (nx - 1) + i, the edge from (i, j) to (i, j + 1) comes
// after all of those at j * nx + i, so that the two cells beside an edge
// name it alike and their pieces join there.
#include <algorithm>

#include "graphs/contour_lines.h"

namespace {

int Across(const CONTOURGRID& g, int i, int j) { return j * (g.nx - 1) + i; }
int Along(const CONTOURGRID& g, int i, int j) { return (g.nx - 1) * g.ny + j * g.nx + i; }

double Value(const CONTOURGRID& g, int i, int j) { return g.v[j * g.stride + i]; }

// Where the level crosses the edge: between its two nodes, in proportion to
// their values.
POINTD Crossing(const CONTOURGRID& g, int edge, double level)
{
    int across = (g.nx - 1) * g.ny;
    int i0, j0, i1, j1;
    if (edge < across) {
        j0 = j1 = edge / (g.nx - 1);
        i0 = edge % (g.nx - 1);
        i1 = i0 + 1;
    } else {
        edge -= across;
        j0 = edge / g.nx;
        i0 = i1 = edge % g.nx;
        j1 = j0 + 1;
    }
    double a = Value(g, i0, j0), b = Value(g, i1, j1);
    double t = b != a ? (level - a) / (b - a) : 0.5;
    t = std::clamp(t, 0.0, 1.0);
    return {g.x[i0] + t * (g.x[i1] - g.x[i0]), g.y[j0] + t * (g.y[j1] - g.y[j0])};
}

void AddPiece(CONTOURWORK* w, int a, int b)
{
    if (w->segmentCount >= kContourSegments) return;
    int s = w->segmentCount++;
    w->ends[s][0] = a;
    w->ends[s][1] = b;
    w->used[s] = 0;
    for (int e : {a, b}) {
        if (w->onEdge[e][0] < 0) w->onEdge[e][0] = s;
        else if (w->onEdge[e][1] < 0) w->onEdge[e][1] = s;
    }
}

// The pieces of every cell.  Corners c0 (i, j), c1 (i + 1, j), c2 (i + 1,
// j + 1), c3 (i, j + 1); edges e0 c0-c1, e1 c1-c2, e2 c3-c2, e3 c0-c3.  A
// corner on its own side of the level is cut off by the edges beside it;
// in a saddle the corners cut off are those on the other side from the
// mean of the four.
void FindPieces(const CONTOURGRID& g, double level, CONTOURWORK* w)
{
    w->segmentCount = 0;
    int edges = (g.nx - 1) * g.ny + g.nx * (g.ny - 1);
    for (int e = 0; e < edges; ++e) w->onEdge[e][0] = w->onEdge[e][1] = -1;
    for (int j = 0; j + 1 < g.ny; ++j)
        for (int i = 0; i + 1 < g.nx; ++i) {
            const double v[4] = {Value(g, i, j), Value(g, i + 1, j), Value(g, i + 1, j + 1),
                                 Value(g, i, j + 1)};
            const bool above[4] = {v[0] >= level, v[1] >= level, v[2] >= level, v[3] >= level};
            const int e[4] = {Across(g, i, j), Along(g, i + 1, j), Across(g, i, j + 1), Along(g, i, j)};
            int crossed = 0;
            for (int k = 0; k < 4; ++k) crossed += above[k] != above[(k + 1) % 4];
            if (crossed == 0) continue;
            if (crossed == 4) {
                bool middle = (v[0] + v[1] + v[2] + v[3]) / 4 >= level;
                // Corner k lies between edges e[(k + 3) % 4] and e[k].
                for (int k = 0; k < 4; ++k)
                    if (above[k] != middle) AddPiece(w, e[(k + 3) % 4], e[k]);
                continue;
            }
            int first = -1;
            for (int k = 0; k < 4; ++k)
                if (above[k] != above[(k + 1) % 4]) {
                    // Edge k joins corners k and k + 1 (e2 and e3 run the
                    // other way round, which does not matter here).
                    if (first < 0) first = e[k];
                    else AddPiece(w, first, e[k]);
                }
        }
}

// The piece at edge e other than `from` that is not used yet, or -1.
int NextPiece(const CONTOURWORK* w, int e, int from)
{
    for (int k = 0; k < 2; ++k) {
        int s = w->onEdge[e][k];
        if (s >= 0 && s != from && !w->used[s]) return s;
    }
    return -1;
}

}  // namespace

int ContourLines(const CONTOURGRID& g, double level, CONTOURWORK* w, POINTD* points, int pointRoom,
                 int* starts, int* counts, int lineRoom)
{
    if (g.nx < 2 || g.ny < 2 || g.nx * g.ny > kContourNodes) return 0;
    FindPieces(g, level, w);
    int lines = 0, used = 0;
    // Open lines first, from the edges where one piece ends, then the closed
    // ones from any piece left.
    for (int pass = 0; pass < 2; ++pass)
        for (int s0 = 0; s0 < w->segmentCount && lines < lineRoom; ++s0) {
            if (w->used[s0]) continue;
            int start = w->ends[s0][0];
            if (pass == 0) {
                bool alone0 = w->onEdge[w->ends[s0][0]][1] < 0;
                bool alone1 = w->onEdge[w->ends[s0][1]][1] < 0;
                if (!alone0 && !alone1) continue;
                if (!alone0) start = w->ends[s0][1];
            }
            if (used >= pointRoom) return lines;
            starts[lines] = used;
            points[used++] = Crossing(g, start, level);
            int edge = start, s = s0;
            while (s >= 0) {
                w->used[s] = 1;
                edge = w->ends[s][0] == edge ? w->ends[s][1] : w->ends[s][0];
                if (used < pointRoom) points[used++] = Crossing(g, edge, level);
                s = NextPiece(w, edge, s);
            }
            counts[lines] = used - starts[lines];
            ++lines;
        }
    return lines;
}
