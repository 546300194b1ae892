// The texts of the report style, in UTF-8 as all the interface's text: the
// interface's text copied whole characters at a time, the titles of a graph
// and its axes, each curve named by its value, and the statement of Cmax.
// Every routine writes at most size - 1 bytes and a terminator, never a part
// of a character, and returns the length written.
#pragma once

#include "graphs/report_ticks.h"
#include "graphs/run_facts.h"

constexpr int kReportTextSize = 256;

// At most length bytes of the interface's text, as many whole characters of
// them as fit.
int CopyUtf8(const char* text, int length, char* buffer, int size);

// A concentration as the report names it: three significant digits and an
// exponent without a plus sign or leading zeros ("4.22E-3", "1.50E0").
int ConcentrationText(double mgL, char* buffer, int size);
// A distance in metres: at most six significant digits, no exponent, no
// trailing zeros ("125", "83.25").
int MetresText(double metres, char* buffer, int size);

// The graph's title ("Concentration contours in plan view"), or in short its
// classic title ("Concentration Contours").
int ReportGraphTitle(int kind, int bShort, char* buffer, int size);

// Which axis of graph `kind`: the horizontal one (0) or the vertical (1).
// Its title with its unit, the power of ten of its ticks before the unit
// ("Concentration (10⁻³ mg/L)"), or in short the symbol or "Conc" and the
// same ("Conc (10⁻³ mg/L)").
int ReportAxisTitle(int kind, int axis, int bShort, const REPORTTICKS& ticks, char* buffer, int size);

// The name of curve c of graph kind k from the run's facts: the X
// transect's curve; each Y transect by its x
// ("x = 125 m"); each contour by its level and fraction ("4.22E-3 mg/L (0.1
// Cmax)").  Where the data file does not give the X maximum or Cmax, the
// transect or contour is named by its fraction alone ("X = 0.25 Xmax", "0.1
// Cmax").  0 for no such curve.
int ReportCurveName(int kind, int curve, const RUNFACTS& facts, char* buffer, int size);

// The statement of Cmax on the figure ("source concentration Cmax = 4.22E-2
// mg/L"), or that the data file does not give it.
int CmaxText(const RUNFACTS& facts, char* buffer, int size);

// The fraction of Cmax of contour c (0.1, 0.3, 0.5, 0.7, 0.9).
double ContourFraction(int curve);
// The fraction of the X maximum of Y transect c (0, 0.25, 0.5, 0.75, 1).
double TransectFraction(int curve);
