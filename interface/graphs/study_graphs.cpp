// The graph windows of the site studies: opens none yet.
#include "graphs/study_graphs.h"

int OpenStudyGraph(int, LPCSTR, LPCSTR) { return 0; }
