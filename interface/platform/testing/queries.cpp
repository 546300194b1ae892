// Calls of the old platform that only the tests make: reading a menu's items
// and a window's texts, extra bytes and place.  They keep the names and
// results of the platform's own calls, so that a test reads the same as the
// code it checks; the program itself never needs them.
#include <algorithm>
#include <cstring>

#include "platform/testing/testing.h"
#include "platform/window_internal.h"

namespace {

// The item with this command id in the menu tree (depth first, as the menu
// calls look), or the item at that position with MF_BYPOSITION; null if none.
const MenuItemRecord* FindItem(HMENU menu, UINT id, UINT flags)
{
    const std::vector<MenuItemRecord>* items = MenuItems(menu);
    if (!items) return nullptr;
    if (flags & MF_BYPOSITION) return id < items->size() ? &(*items)[id] : nullptr;
    for (const MenuItemRecord& item : *items) {
        if (item.popup) {
            if (const MenuItemRecord* found = FindItem(item.popup, id, flags)) return found;
        } else if (!(item.flags & MF_SEPARATOR) && item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- menus

int GetMenuItemCount(HMENU menu)
{
    const std::vector<MenuItemRecord>* items = MenuItems(menu);
    return items ? int(items->size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int pos)
{
    const std::vector<MenuItemRecord>* items = MenuItems(menu);
    if (!items || pos < 0 || size_t(pos) >= items->size()) return UINT(-1);
    const MenuItemRecord& item = (*items)[size_t(pos)];
    if (item.popup) return UINT(-1);
    return (item.flags & MF_SEPARATOR) ? 0 : item.id;
}

int GetMenuString(HMENU menu, UINT id, LPSTR buffer, int maxCount, UINT flags)
{
    if (buffer && maxCount > 0) buffer[0] = '\0';
    const MenuItemRecord* item = FindItem(menu, id, flags);
    if (!item || !buffer || maxCount <= 0) return 0;
    int count = std::min<int>(int(item->text.size()), maxCount - 1);
    std::memcpy(buffer, item->text.data(), size_t(count));
    buffer[count] = '\0';
    return count;
}

// ---------------------------------------------------------------- windows

WORD SetWindowWord(HWND hwnd, int index, WORD value)
{
    return ExchangeWindowExtra(hwnd, index, &value);
}

WORD GetWindowWord(HWND hwnd, int index) { return ExchangeWindowExtra<WORD>(hwnd, index, nullptr); }

LONG SetWindowLong(HWND hwnd, int index, LONG value)
{
    return ExchangeWindowExtra(hwnd, index, &value);
}

LONG GetWindowLong(HWND hwnd, int index) { return ExchangeWindowExtra<LONG>(hwnd, index, nullptr); }

void GetWindowRect(HWND hwnd, RECT* rect)
{
    if (!rect) return;
    QRect r = WindowPlace(FindWindowRecord(hwnd));
    *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

int GetWindowTextLength(HWND hwnd) { return int(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }
