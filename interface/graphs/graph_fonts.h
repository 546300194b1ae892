// The graph fonts: the descriptions of the title, axis and spare fonts that
// every paint of a graph turns into fonts, their defaults, and the font
// dialog that changes one of them.
#pragma once

#include "platform/platform.h"

struct GRAPHFONTS {
    LOGFONT titleFont;
    LOGFONT axisFont;
    LOGFONT spareFont;
};
extern GRAPHFONTS GraphFonts;

void SetDefaultFonts();
void ChooseGraphFont(HWND hwndOwner, int commandId);
