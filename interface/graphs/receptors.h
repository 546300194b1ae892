// The model's receptors file: per well its name, position, the model's
// concentration and the observed one.  Graph Results loads it beside the
// data file when it is not older than that file; each graph window then keeps
// its own copy, as it keeps its table.
#pragma once

#include "platform/platform.h"

constexpr int kReceptorRows = 10000;
constexpr int kReceptorNameSize = 128;

// What was observed at a well.
enum { OBSERVED_NONE = 0, OBSERVED_VALUE = 1, OBSERVED_BELOW = 2 };

struct RECEPTOR {
    double x, y;      // m
    double modelled;  // mg/L, when bModelled
    double observed;  // mg/L: the concentration, or the limit of a non-detect
    int16_t bModelled;
    int16_t observedKind;  // OBSERVED_*
    char name[kReceptorNameSize];
};

// Why the last load found no wells to show.
enum {
    RECEPTORS_READ = 0,    // the file was read (count may still be 0)
    RECEPTORS_MISSING,     // there is no such file
    RECEPTORS_OLDER,       // it is older than the data file
    RECEPTORS_UNREADABLE,  // it cannot be opened
    RECEPTORS_MALFORMED    // it is not a whole receptors file
};

// The wells of the last Graph Results, count 0 when there were none to show.
struct RECEPTORDATA {
    int count;
    int fault;  // RECEPTORS_*
    RECEPTOR rows[kReceptorRows];
};
extern RECEPTORDATA ReceptorData;

// A well within this distance of the X axis (m) lies on it.
constexpr double kOnAxisDistance = 0.01;

// Reads the receptors file `name` into ReceptorData when it exists, is not
// older than the data file `datFile` and is whole; otherwise leaves no wells
// and notes why in ReceptorData.fault.  Returns the number of wells read.
// Shows no message.
int LoadReceptors(LPCSTR name, LPCSTR datFile);
// After LoadReceptors(receptorsFile, datFile): when the wells file exists but
// its wells are not shown because of the receptors file, says so in one
// message owned by hwndOwner, naming the file and the reason.
void ReportHiddenWells(HWND hwndOwner, LPCSTR wellsFile, LPCSTR receptorsFile, LPCSTR datFile);
