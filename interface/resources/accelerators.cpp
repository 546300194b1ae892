// The frame's accelerator table "QUORVALE".  Ctrl+letter entries are character
// entries (control codes), which answer with or without Shift.
#include "platform/resource_types.h"

extern const ACCELTABLERES QuorValeAccelerators;

#define CTRL_KEY(letter) ((WORD)((letter) - 'A' + 1))

static const ACCELRES QuorValeAccelEntries[] = {
    {0, CTRL_KEY('F'), 115},
    {0, CTRL_KEY('E'), 121},
    {0, CTRL_KEY('R'), 131},
    {0, CTRL_KEY('G'), 141},
    {0, CTRL_KEY('C'), 142},
    {0, CTRL_KEY('P'), 143},
    {FVIRTKEY | FCONTROL | FSHIFT, VK_F12, 143},
    {0, CTRL_KEY('A'), 145},
    {0, CTRL_KEY('L'), 146},
    {0, CTRL_KEY('T'), 147},
    {0, CTRL_KEY('D'), 148},
    {FVIRTKEY | FCONTROL, VK_INSERT, 142},
    {FVIRTKEY | FSHIFT, VK_DELETE, 144},
    {FVIRTKEY | FCONTROL, VK_F4, 144},
    {FVIRTKEY, VK_F1, 191},
    {FVIRTKEY | FSHIFT, VK_F4, 152},
    {FVIRTKEY | FSHIFT, VK_F5, 151},
    {FVIRTKEY, VK_F12, 114},
    {FVIRTKEY | FSHIFT, VK_F12, 113},
    {FVIRTKEY | FCONTROL, VK_F12, 112},
    {FVIRTKEY | FALT, VK_F4, 116},
};

const ACCELTABLERES QuorValeAccelerators = {
    "QUORVALE", QuorValeAccelEntries, sizeof QuorValeAccelEntries / sizeof QuorValeAccelEntries[0]};
