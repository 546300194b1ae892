// The graph fonts: the descriptions of the title, axis and spare fonts that
// every paint turns into fonts, their defaults, and the font dialog that
// changes one of them.
#include <cstring>

#include "graphs/graph_fonts.h"
#include "shared/ids.h"

GRAPHFONTS GraphFonts;

constexpr int kDefaultFontSize = 8;
constexpr char kDefaultFace[] = "Helv";

// Screen fonts of the ANSI set only, starting from the description, limited
// to the size range, and only faces that exist; no effects.
constexpr DWORD kGraphFontFlags =
    CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_ANSIONLY | CF_LIMITSIZE | CF_FORCEFONTEXIST;
static_assert(kGraphFontFlags == 0x12441);
constexpr int kFontSizeMin = 6, kFontSizeMax = 36;

static void SetDefaultFont(LOGFONT* font, int weight)
{
    std::memset(font, 0, sizeof *font);
    font->lfHeight = -kDefaultFontSize;
    std::memcpy(font->lfFaceName, kDefaultFace, sizeof kDefaultFace);
    font->lfWeight = (int16_t)weight;
}

void SetDefaultFonts()
{
    SetDefaultFont(&GraphFonts.axisFont, FW_BOLD);
    SetDefaultFont(&GraphFonts.spareFont, FW_NORMAL);
    SetDefaultFont(&GraphFonts.titleFont, FW_BOLD);
}

static LOGFONT* FontOfCommand(int commandId)
{
    switch (commandId) {
    case IDM_FONT_AXIS: return &GraphFonts.axisFont;
    case IDM_FONT_SPARE: return &GraphFonts.spareFont;
    case IDM_FONT_TITLE: return &GraphFonts.titleFont;
    }
    return nullptr;
}

void ChooseGraphFont(HWND hwndOwner, int commandId)
{
    LOGFONT* font = FontOfCommand(commandId);
    if (!font) return;
    CHOOSEFONT cf;
    std::memset(&cf, 0, sizeof cf);
    cf.lStructSize = CHOOSEFONT_SIZE;
    cf.hwndOwner = hwndOwner;
    cf.hDC = nullptr;
    cf.lpLogFont = font;
    cf.Flags = kGraphFontFlags;
    cf.nSizeMin = kFontSizeMin;
    cf.nSizeMax = kFontSizeMax;
    ChooseFont(&cf);
}
