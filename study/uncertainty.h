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
void PutCell(FILE* file, const char* szText, int width);
// A number in "%.2E" form (three exponent digits) as a cell of width 10.
void PutNumberCell(FILE* file, double value);
// A well's name as the report shows it, in a column of 20 characters.
void PutNameCell(FILE* file, const char* szName);
void PutLine(FILE* file, const char* szText);

// The realizations' lines of a report: the ranges sampled and how many
// realizations the model computed.
void PutRealizationsSection(FILE* file, const RealizationPlan& plan);

// The report of an uncertainty study (on standard output and in its report
// file): szMap names the map file, or is null.
void PutUncertaintyReport(FILE* file, const RealizationPlan& plan,
                          const char* szMap);
