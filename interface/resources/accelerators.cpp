// The frame's accelerator table "QUORVALE".  Ctrl+letter entries are character
// entries (control codes), which answer with or without Shift.
#include "platform/resource_types.h"
#include "shared/ids.h"

// Maps key presses to the frame's menu commands, as a constant table handed out with its name and
// entry count.
extern const ACCELTABLERES QuorValeAccelerators;

// Gives the control code of a capital letter: 'C' - 'A' + 1 is 3, the code Ctrl+C types. A small
// letter would give a wrong code.
#define CTRL_KEY(letter) ((WORD)((letter) - 'A' + 1))

// Entries with FVIRTKEY compare key and modifiers, so F12 alone, with Shift, with Ctrl and with
// both are four different commands.
static const ACCELRES QuorValeAccelEntries[] = {
    {0, CTRL_KEY('F'), IDM_CHECKTIMES},
    {0, CTRL_KEY('E'), IDM_EDIT},
    {0, CTRL_KEY('R'), IDM_RUN},
    {0, CTRL_KEY('G'), IDM_GRAPH},
    {0, CTRL_KEY('C'), IDM_COPY},
    {0, CTRL_KEY('P'), IDM_PRINT},
    {FVIRTKEY | FCONTROL | FSHIFT, VK_F12, IDM_PRINT},
    {0, CTRL_KEY('A'), IDM_FONT_AXIS},
    {0, CTRL_KEY('L'), IDM_FONT_SPARE},
    {0, CTRL_KEY('T'), IDM_FONT_TITLE},
    {0, CTRL_KEY('D'), IDM_FONT_DEFAULT},
    {FVIRTKEY | FCONTROL, VK_INSERT, IDM_COPY},
    {FVIRTKEY | FSHIFT, VK_DELETE, IDM_CLOSEGRAPH},
    {FVIRTKEY | FCONTROL, VK_F4, IDM_CLOSEGRAPH},
    {FVIRTKEY, VK_F1, IDM_HELP_APP},
    {FVIRTKEY | FSHIFT, VK_F4, IDM_TILE},
    {FVIRTKEY | FSHIFT, VK_F5, IDM_CASCADE},
    {FVIRTKEY, VK_F12, IDM_SAVEAS},
    {FVIRTKEY | FSHIFT, VK_F12, IDM_SAVE},
    {FVIRTKEY | FCONTROL, VK_F12, IDM_OPEN},
    {FVIRTKEY | FALT, VK_F4, IDM_EXIT},
};

const ACCELTABLERES QuorValeAccelerators = {
    "QUORVALE", QuorValeAccelEntries, sizeof QuorValeAccelEntries / sizeof QuorValeAccelEntries[0]};
