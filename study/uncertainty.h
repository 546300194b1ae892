// The studies under uncertainty (uncertainty, target): their points, their
// plan, and the parts of their reports they share.
#pragma once

#include <cstdio>
#include <vector>

#include "realizations.h"
#include "run_options.h"

// The points a study computes at: the wells in the wells file's order,
// then, with a map, the parameter file's grid as a run builds it, for each
// X point every Y point.
extern std::vector<double> PointX;
extern std::vector<double> PointY;
extern int MapXCount;
extern int MapYCount;
void SetPoints(bool bMap);

// The plan of the realizations from the command line's options.
RealizationPlan MakePlan(const RunOptions& options, bool bRanked);

// Samples and computes the realizations after the console's stage lines;
// returns kStudyDone, or kStudyRefused after the message (a range without
// values, memory, or no realization the model computes). Frees nothing.
int RunRealizations(const RealizationPlan& plan);

// ---- Report parts (uncertainty_report.cpp) -------------------------------

// A report cell: the text right-aligned in width characters after a blank.
void ReportCell(FILE* file, const char* szText, int width);
// A number in "%.2E" form (three exponent digits) as a cell of width 10.
void ReportNumberCell(FILE* file, double value);
// A well's name as the report shows it, in a column of 16 characters.
void ReportNameCell(FILE* file, const char* szName);
// A line of the report: a tab, the text, a line end.
void ReportLine(FILE* file, const char* szText);
// A line "\tLabel:" with the label padded to 15 characters, then the text.
void ReportItem(FILE* file, const char* szLabel, const char* szText);

// The realizations' part of a report: the ranges sampled and how many
// realizations the model computed.
void PutRealizationsSection(FILE* file, const RealizationPlan& plan);

// The report of an uncertainty study (on standard output and in its report
// file): szMap names the map file, or is null.
void PutUncertaintyReport(FILE* file, const RealizationPlan& plan,
                          const char* szMap);
