// The paint of a graph: what both styles draw from (the graph's table and the
// wells shown), and the report style's state shared by its files: the layout
// of the figure (report_paint.cpp) and its marks, that is curves, wells,
// their names and the legend (report_marks.cpp).  Device pixels, y downward.
#pragma once

#include "graphs/graph_data.h"
#include "graphs/report_layout.h"
#include "graphs/report_text.h"
#include "graphs/report_ticks.h"

// What one paint of graph k draws, as both styles take it.
struct GRAPHINPUT {
    int kind;
    const float* table;  // column c, row r at c * 101 + r
    int rows;            // rows in use, 0 for none
    int C;               // curve columns
    const char* runTitle;
    const RECEPTOR* wells;  // the wells shown, null for none
    int wellCount;
    RUNFACTS facts;  // the report style's Cmax and X maximum
};

// Paints graph `in` in the report style on hdc, whose BeginPaint the caller
// made and whose EndPaint it makes.
void PaintReport(HWND hwnd, HDC hdc, const GRAPHINPUT& in, const GRAPHSTYLE& style);

constexpr int kReportCurves = 5;
// Both sides of five contours, each side in runs where the contour exists.
constexpr int kReportPoints = 2 * kReportCurves * kGraphRows;
constexpr int kReportRuns = kReportPoints / 2 + 2;
// Names placed at most: a plot with more wells than this shows their markers.
constexpr int kReportNamedWells = 200;
constexpr int kLegendRows = 12;

struct REPORTFONT {
    HFONT font;
    double ascent, descent;  // in device pixels
};

// Sizes of type (points) and of the layout (millimetres), for every figure
// in the report style.
constexpr double kTitlePoints = 10, kAxisPoints = 9, kLegendPoints = 8, kWellPoints = 7;
constexpr double kEdgeMm = 2.5;      // every mark this far inside the figure's edges
constexpr double kTickMm = 1.2;      // ticks, pointing out of the plot
constexpr double kLabelGapMm = 1.0;  // between a tick and its label
constexpr double kTitleGapMm = 1.2;  // between the tick labels and the axis's title
constexpr double kMinPlotMm = 10;    // the least plot a figure draws

// A font of the description given (its face and italics), of the weight and
// em height (device pixels) given and turned by `escapement` (tenths of a
// degree), with its ascent and descent on hdc.
REPORTFONT MakeReportFont(HDC hdc, const LOGFONT& description, int weight, double height,
                          int escapement = 0);

// A stretch of a curve drawn as one line.
struct CURVERUN {
    int start, count, curve;
};

// A well's name where it is drawn.
struct WELLNAME {
    BOXD box;
    double x, baseline;  // left end of its baseline
    int well;
};

struct REPORTPAINT {
    HDC hdc;
    const GRAPHINPUT* in;
    int kind;
    bool log;    // the concentrations on log10
    bool equal;  // metres alike on both axes
    double W, H;
    double mm, pt;                                 // device pixels per millimetre and per point
    REPORTFONT title, axis, axisUp, legend, well;  // axisUp: the axis font reading upward
    HPEN pens[kReportCurves];

    // The data's extents: X, and Y (positive values only on a log axis).
    double xMin, xMax, yMin, yMax;
    // The layout: the ticks of each axis and the plot area they span.
    REPORTTICKS tx, ty;
    BOXD plot;
    bool bLabelsFit;      // every axis's labels stand apart
    double reserveRight;  // room kept right of the plot for a legend outside it

    // The marks in device pixels.
    POINTD points[kReportPoints];
    int pointCount;
    CURVERUN runs[kReportRuns];
    int runCount;
    double markerRadius;
    WELLNAME names[kReportNamedWells];
    int nameCount;
    // The legend: its rows' texts and marks, its box and whether it is drawn.
    char legendText[kLegendRows][kReportTextSize];
    int legendMark[kLegendRows];  // MARK_* for a marker row, -1 - c for curve c
    int legendRows;
    double legendWidth, legendHeight;
    BOXD legendBox;
    bool bLegend;
};

// Where a value of each axis lies on the device.
// A figure's device, size, type and pens for a paint into hdc of the
// window's client area (MM_TEXT, device pixels; points and millimetres from
// the device's resolution), and their release after it.
void BeginReportFigure(HWND hwnd, HDC hdc, REPORTPAINT& r);
void EndReportFigure(REPORTPAINT& r);
double DeviceX(const REPORTPAINT& r, double x);
double DeviceY(const REPORTPAINT& r, double y);

// report_marks.cpp: the curves mapped into points and runs; the wells'
// markers; their names placed; the legend's rows and size, and its place
// inside the plot (0 when no place there is free); the drawing of each.
void MapCurves(REPORTPAINT& r);
void PlaceNames(REPORTPAINT& r);
void MeasureLegend(REPORTPAINT& r);
int PlaceLegendInside(REPORTPAINT& r);
void DrawReportCurves(const REPORTPAINT& r);
void DrawReportWells(const REPORTPAINT& r);
void DrawLegendBox(const REPORTPAINT& r);
