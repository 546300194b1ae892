// Accelerator tables: character entries answer the WM_CHAR of their control
// code (so Ctrl+letter works with or without Shift), virtual-key entries the
// key down with exactly their modifiers.  A command that is a menu item is
// first brought up to date through WM_INITMENU and WM_INITMENUPOPUP, and not
// delivered when the item is grayed.
#include "platform/window_internal.h"

namespace {

constexpr uintptr_t kAccelTag = 0x13;

std::vector<const ACCELTABLERES*>& Tables()
{
    static std::vector<const ACCELTABLERES*> tables;
    return tables;
}

const ACCELTABLERES* FindTable(HACCEL accel)
{
    uintptr_t value = reinterpret_cast<uintptr_t>(accel);
    if ((value >> 26) != kAccelTag) return nullptr;
    size_t index = value & 0xFFFF;
    if (index == 0 || index > Tables().size()) return nullptr;
    return Tables()[index - 1];
}

bool Matches(const ACCELRES& entry, const MSG& msg)
{
    bool keyDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    bool character = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
    bool shift = msg.lParam & KEY_SHIFT_BIT;
    bool ctrl = msg.lParam & KEY_CONTROL_BIT;
    bool alt = msg.lParam & KEY_ALT_BIT;
    if (msg.wParam != entry.key) return false;
    if (entry.fVirt & FVIRTKEY) {
        BYTE held = BYTE((shift ? FSHIFT : 0) | (ctrl ? FCONTROL : 0) | (alt ? FALT : 0));
        return keyDown && (entry.fVirt & (FSHIFT | FCONTROL | FALT)) == held;
    }
    return character && ((entry.fVirt & FALT) != 0) == alt;
}

int Deliver(HWND hwnd, UINT cmd)
{
    WindowRecord* rec = FindWindowRecord(hwnd);
    HMENU menu = rec ? rec->menu : nullptr;
    std::vector<MenuPath> path;
    if (menu && FindMenuPath(menu, cmd, &path)) {
        SendMessage(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
        for (const MenuPath& step : path)
            SendMessage(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(step.popup),
                        MAKELPARAM(step.index, 0));
        if (!IsWindow(hwnd)) return 1;
        UINT state = GetMenuState(menu, cmd, MF_BYCOMMAND);
        if (state != UINT(-1) && (state & (MF_GRAYED | MF_DISABLED))) return 1;
    }
    SendMessage(hwnd, WM_COMMAND, WPARAM(cmd), 0);
    return 1;
}

}  // namespace

HACCEL LoadAccelerators(HINSTANCE, LPCSTR name)
{
    const ACCELTABLERES* res = FindAcceleratorResource(name);
    if (!res) return nullptr;
    auto& tables = Tables();
    size_t index = 0;
    while (index < tables.size() && tables[index] != res) ++index;
    if (index == tables.size()) tables.push_back(res);
    return reinterpret_cast<HACCEL>((kAccelTag << 26) | (index + 1));
}

int TranslateAccelerator(HWND hwnd, HACCEL accel, MSG* msg)
{
    const ACCELTABLERES* table = FindTable(accel);
    if (!table || !msg || !IsWindow(hwnd)) return 0;
    for (int i = 0; i < table->count; ++i)
        if (Matches(table->entries[i], *msg)) return Deliver(hwnd, table->entries[i].cmd);
    return 0;
}
