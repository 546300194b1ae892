// The study windows' paint (to come).
#include "graphs/study_data.h"

int PaintStudyGraph(HWND hwnd, const STUDYSNAPSHOT*)
{
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    return 0;
}
