// The frame's menu "QUORVALE".
#include "platform/resource_types.h"
#include "shared/ids.h"

// Holds the frame's menu as a flat list in which a nesting level on each entry stands for the
// tree. The QUORVALE record at the end ties the list to its name and length, and FindMenuResource
// returns that record.
extern const MENURES QuorValeMenu;

// A popup owns the entries after it that are one level deeper, up to the next entry at its own
// level or above: the two models at level 2 belong to Select Model, and View Report at level 1 is
// back in Model. Order and level must therefore change together. The text after \t only shows a
// key; the key itself works through the accelerator table. The checked items match InitialState,
// which sets bCheckFileTimes and bShowWells to 1 and leaves the legend and report style at 0; keep
// the two in step.
static const MENUITEMRES QuorValeMenuItems[] = {
    {0, MF_POPUP, 0, "&File"},
    {1, 0, IDM_NEW, "&New"},
    {1, 0, IDM_OPEN, "&Open...\tCtrl+F12"},
    {1, 0, IDM_SAVE, "&Save\tShift+F12"},
    {1, 0, IDM_SAVEAS, "Save &As...\tF12"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, MF_CHECKED, IDM_CHECKTIMES, "&Check File Times\tCtrl+F"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, IDM_EXIT, "E&xit QuorVale\tAlt+F4"},

    {0, MF_POPUP, 0, "&Edit"},
    {1, 0, IDM_EDIT, "Edit Parameters...\tCtrl+E"},

    {0, MF_POPUP, 0, "&Model"},
    {1, 0, IDM_RUN, "&Run Kestrune...\tCtrl+R"},
    {1, MF_POPUP, 0, "&Select Model"},
    {2, 0, IDM_MODEL_KESTRUNE, "&Kestrune"},
    {2, 0, IDM_MODEL_YOURS, "&Your Model Here"},
    {1, 0, IDM_REPORT, "&View Report"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, IDM_RANGES, "Uncertain &Parameters..."},
    {1, 0, IDM_FIT, "&Fit to Wells..."},
    {1, 0, IDM_SENSITIVITY, "Se&nsitivity..."},
    {1, 0, IDM_UNCERTAINTY, "&Uncertainty..."},
    {1, 0, IDM_TARGET, "&Target Loading..."},

    {0, MF_POPUP, 0, "&Graph"},
    {1, 0, IDM_GRAPH, "&Graph Results...\tCtrl+G"},
    {1, 0, IDM_COPY, "&Copy Graph\tCtrl+C"},
    {1, 0, IDM_PRINT, "&Print Graph\tCtrl+P"},
    {1, 0, IDM_CLOSEGRAPH, "C&lose Graph\tCtrl+F4"},
    {1, MF_POPUP, 0, "&Fonts"},
    {2, 0, IDM_FONT_TITLE, "&Titles...\tCtrl+T"},
    {2, 0, IDM_FONT_AXIS, "&Axis Labels...\tCtrl+A"},
    {2, 0, IDM_FONT_DEFAULT, "&Default\tCtrl+D"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, IDM_EXPORT, "E&xport Graph..."},
    {1, 0, IDM_LEGEND, "&Show Legend"},
    {1, MF_CHECKED, IDM_WELLS, "Show &Wells"},
    {1, 0, IDM_REPORTSTYLE, "&Report Style"},
    {1, MF_GRAYED, IDM_LOGSCALE, "L&og Scale"},

    {0, MF_POPUP, 0, "&Window"},
    {1, 0, IDM_CASCADE, "&Cascade\tShift+F5"},
    {1, 0, IDM_TILE, "&Tile\tShift+F4"},
    {1, 0, IDM_ARRANGE, "Arrange &Icons"},
    {1, 0, IDM_CLOSEALL, "Close &All"},

    {0, MF_POPUP, 0, "&Help"},
    {1, 0, IDM_HELP_APP, "Read QuorVale &Help File"},
    {1, 0, IDM_HELP_MODEL, "Read &Kestrune Help File"},
    {1, 0, IDM_ABOUT_MODEL, "About Kes&trune..."},
    {1, 0, IDM_ABOUT_APP, "&About QuorVale..."},
};

// Separators and popup headings count as entries too, so the length is taken from the array and
// not from the number of commands.
const MENURES QuorValeMenu = {"QUORVALE", QuorValeMenuItems,
                              sizeof QuorValeMenuItems / sizeof QuorValeMenuItems[0]};
