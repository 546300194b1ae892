// The frame's menu "QUORVALE".
#include "platform/resource_types.h"

extern const MENURES QuorValeMenu;

static const MENUITEMRES QuorValeMenuItems[] = {
    {0, MF_POPUP, 0, "&File"},
    {1, 0, 111, "&New"},
    {1, 0, 112, "&Open...\tCtrl+F12"},
    {1, 0, 113, "&Save\tShift+F12"},
    {1, 0, 114, "Save &As...\tF12"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, MF_CHECKED, 115, "&Check File Times\tCtrl+F"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 116, "E&xit QuorVale\tAlt+F4"},

    {0, MF_POPUP, 0, "&Edit"},
    {1, 0, 121, "Edit Parameters...\tCtrl+E"},

    {0, MF_POPUP, 0, "&Model"},
    {1, 0, 131, "&Run Kestrune...\tCtrl+R"},
    {1, MF_POPUP, 0, "&Select Model"},
    {2, 0, 132, "&Kestrune"},
    {2, 0, 133, "&Your Model Here"},
    {1, 0, 134, "View &Report"},

    {0, MF_POPUP, 0, "&Graph"},
    {1, 0, 141, "&Graph Results...\tCtrl+G"},
    {1, 0, 142, "&Copy Graph\tCtrl+C"},
    {1, 0, 143, "&Print Graph\tCtrl+P"},
    {1, 0, 144, "C&lose Graph\tCtrl+F4"},
    {1, MF_POPUP, 0, "&Fonts"},
    {2, 0, 147, "&Titles...\tCtrl+T"},
    {2, 0, 145, "&Axis Labels...\tCtrl+A"},
    {2, 0, 148, "&Default\tCtrl+D"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 149, "E&xport Graph..."},
    {1, 0, 140, "Show &Legend"},
    {1, MF_CHECKED, 170, "Show &Wells"},

    {0, MF_POPUP, 0, "&Window"},
    {1, 0, 151, "&Cascade\tShift+F5"},
    {1, 0, 152, "&Tile\tShift+F4"},
    {1, 0, 153, "Arrange &Icons"},
    {1, 0, 155, "Close &All"},

    {0, MF_POPUP, 0, "&Help"},
    {1, 0, 191, "Read QuorVale &Help File"},
    {1, 0, 192, "Read &Kestrune Help File"},
    {1, 0, 197, "About Kes&trune..."},
    {1, 0, 198, "&About QuorVale..."},
};

const MENURES QuorValeMenu = {"QUORVALE", QuorValeMenuItems,
                              sizeof QuorValeMenuItems / sizeof QuorValeMenuItems[0]};
