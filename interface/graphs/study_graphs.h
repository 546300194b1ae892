// The graph windows of the site studies, opened on what the study program
// wrote: the tornado of a sensitivity study, and the probability map and the
// wells' ranges of an uncertainty study.
#pragma once

#include "platform/platform.h"

enum {
    STUDY_TORNADO = 0,  // csvFile: the sensitivity CSV
    STUDY_PROB = 1,     // csvFile: the map CSV; csvFile2: the uncertainty OUT.CSV
    STUDY_WELLS = 2,    // csvFile: the uncertainty OUT.CSV
};

// Opens a graph window of the kind on the study's files (csvFile2 null
// where the kind takes one file); 1 when it opened a window, 0 when not
// (after its own message).
int OpenStudyGraph(int kind, LPCSTR csvFile, LPCSTR csvFile2);
