// The study windows' figures in the report style, and the state their files
// share: the frame of every figure (study_paint.cpp: the header, the key
// under the plot, the axes), the tornado and the wells' ranges, which set a
// row of marks against a log concentration axis for each parameter or well
// (study_rows.cpp), and the map of the probability of exceedance
// (study_map.cpp).  Device pixels, y downward.
#pragma once

#include "graphs/report_paint.h"
#include "graphs/study_data.h"

// What the key under the plot shows beside each text.
enum {
    KEY_STROKE = 0,  // a line in pen `index`
    KEY_MARK,        // well marker `index` (MARK_*)
    KEY_OPEN_BAR,    // a bar, white inside its frame
    KEY_FILLED_BAR,  // a bar, black
    KEY_MEDIAN,      // a bar with its median marked
};
constexpr int kKeyItems = 8;
struct KEYITEM {
    int kind, index;
    char text[kReportTextSize];
};

// The rows of the tornado and of the wells' ranges.
constexpr int kStudyRows = kStudyWells;

struct STUDYPAINT {
    REPORTPAINT r;  // fonts, pens, ticks, plot and well names, as the report style keeps them
    GRAPHINPUT in;  // the wells the report style's names are placed for (PROB)
    const STUDYSNAPSHOT* s;
    KEYITEM key[kKeyItems];
    int keyCount;
    double keyHeight;  // the key's lines and the gap above them
    MAPLINES lines;    // PROB: the map on both sides, and one level's lines
};

// study_paint.cpp: the frame.
double StudyLineHeight(const REPORTFONT& f);
// The figure's own text from the string table, with its "%s" marks
// filled by the texts given.
int StudyText(UINT id, const char* const* texts, int count, char* buffer, int size);
// The title line (fitted in full, or else in short) and the line under it
// (the run's title, then `tail`, the run's title shortened where they do
// not fit); the bottom of the line under it.
double DrawStudyHeader(STUDYPAINT& p, const char* title, const char* shortTitle, const char* tail);
double StudyHeaderBottom(const STUDYPAINT& p);
// The tail that states the standard, or that it is not known.
void StandardTail(const STUDYPAINT& p, char* buffer, int size);
// The key: items added in order, laid out in lines across the figure's
// width (keyHeight), and drawn under the horizontal axis's title.
void AddKey(STUDYPAINT& p, int kind, int index, const char* text);
void LayOutKey(STUDYPAINT& p);
void DrawKey(const STUDYPAINT& p);
// A figure too small for its plot and its key leaves the key out.
void DropKey(STUDYPAINT& p);
// Where the plot's bottom may be, above the horizontal axis's ticks, labels
// and title and the key.
double PlotBottomLimit(const STUDYPAINT& p);
// The horizontal axis's ticks of r.tx: log decades from minPositive to max
// or linear from min to max, as many labels as stand apart on `width`.
void ChooseLogXTicks(STUDYPAINT& p, double minPositive, double max, double width);
void ChooseLinearXTicks(STUDYPAINT& p, double min, double max, double width);
// The widest label of the ticks, in the axis font.
double WidestTickLabel(const STUDYPAINT& p, const REPORTTICKS& ticks);
double TickLabelWidth(const STUDYPAINT& p, const REPORTTICKS& ticks, int i);
// The frame, the horizontal axis's ticks with their labels (a log axis's
// decades with short ticks between them) and its title centred on the plot.
void DrawXAxis(const STUDYPAINT& p, const char* title, const char* shortTitle);
// "NO DATA" in the middle of the plot.
void DrawStudyNoData(const STUDYPAINT& p);

// study_rows.cpp and study_map.cpp: the three figures.
void PaintTornado(STUDYPAINT& p);
void PaintWellRanges(STUDYPAINT& p);
void PaintProbabilityMap(STUDYPAINT& p);
