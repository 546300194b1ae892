// Menus: the menu resources loaded into records behind checked handles and
// shown as a QMenuBar with its QMenus; graying and check marks by command or
// position; WM_INITMENUPOPUP sent before a popup opens; a picked item posts
// WM_COMMAND to the window.  The text after a tab is shown as the item's
// shortcut but is never made a Qt shortcut: keys go through the accelerator
// table alone.  The system menu is a record of its own whose Close item
// governs the window's close button.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>
#include <iterator>

#include "platform/handle_table.h"
#include "platform/window_internal.h"

namespace {

// Turns a menu resource into a tree of records that refer to each other by handle, then mirrors
// that tree into Qt actions once a window attaches the bar. The flags in the records are what
// counts: ApplyState copies them to the action where there is one, so items can be grayed or
// checked before the menu is shown. Qt's signals carry a handle back, which is looked up again
// before use. A pick ends in the message queue, while an opening popup calls the window procedure
// at once.
constexpr uint32_t kMenuTag = 0x12;

struct MenuRecord {
    bool bar = false;
    bool system = false;
    // Popups leave this null; OwnerOf climbs through the parents to the record that has it.
    HWND owner = nullptr;    // menu bars and system menus: their window
    HMENU parent = nullptr;  // popups: the menu holding them
    std::vector<MenuItemRecord> items;
    // The QPointer becomes null when Qt deletes the QMenu, so the record may outlive its widget.
    QPointer<QMenu> qmenu;  // popups, once shown on a window
};

HandleTable<MenuRecord>& Menus()
{
    static HandleTable<MenuRecord> table(kMenuTag, 4096);
    return table;
}

MenuRecord* Find(HMENU menu) { return Menus().Find(reinterpret_cast<uintptr_t>(menu)); }

HMENU NewMenu(bool bar, HMENU parent)
{
    auto rec = std::make_unique<MenuRecord>();
    rec->bar = bar;
    rec->parent = parent;
    return reinterpret_cast<HMENU>(Menus().Add(std::move(rec)));
}

// Reads the entries of one level into `menu`, from entry *i on.
void ReadLevel(const MENURES& res, int level, int* i, HMENU menu)
{
    // The index is shared with the recursive calls, so a popup's call uses up its own entries and
    // the caller goes on behind them. With levels 0, 1, 1, 0 and the first entry a popup, the
    // inner call takes both 1s and stops at the last 0, which becomes the second item here.
    while (*i < res.count && res.items[*i].level >= level) {
        const MENUITEMRES& entry = res.items[*i];
        ++*i;
        if (entry.level > level) continue;  // a level without its popup
        MenuItemRecord item;
        item.id = entry.id;
        item.flags = entry.flags;
        item.text = entry.text ? entry.text : "";
        if (entry.flags & MF_POPUP) {
            item.popup = NewMenu(false, menu);
            ReadLevel(res, level + 1, i, item.popup);
        }
        // The record is looked up only now, after the recursion has added others to the same
        // table, instead of holding a pointer across it.
        Find(menu)->items.push_back(item);
    }
}

HWND OwnerOf(HMENU menu)
{
    for (MenuRecord* rec = Find(menu); rec; rec = Find(rec->parent))
        if (rec->owner) return rec->owner;
    return nullptr;
}

int IndexInParent(HMENU popup)
{
    MenuRecord* rec = Find(popup);
    MenuRecord* parent = rec ? Find(rec->parent) : nullptr;
    // A system menu has no parent, so its position is reported as 0.
    if (!parent) return 0;
    for (size_t i = 0; i < parent->items.size(); ++i)
        if (parent->items[i].popup == popup) return int(i);
    return 0;
}

void ApplyState(MenuItemRecord& item)
{
    QAction* action = item.action;
    if (!action) return;
    action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
    bool checked = (item.flags & MF_CHECKED) != 0;
    // Checkable only while checked: Qt then has nothing to toggle when an unchecked item is
    // picked.
    action->setCheckable(checked);
    action->setChecked(checked);
}

void SendInitMenuPopup(HMENU popup)
{
    MenuRecord* rec = Find(popup);
    HWND owner = OwnerOf(popup);
    if (!rec || !owner) return;
    // Sent, not posted, so the window procedure can gray or check items before the popup appears.
    // The low word is the position in the parent, the high word marks the system menu: the third
    // popup of a bar gives 2 and 0.
    SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup),
                MAKELPARAM(IndexInParent(popup), rec->system ? 1 : 0));
}

// A picked item: its state stays the layer's (Qt toggles checkable actions),
// and its command is posted to the window.
void OnTriggered(HMENU menu, UINT id, bool windowList)
{
    MenuRecord* rec = Find(menu);
    if (!rec) return;
    for (MenuItemRecord& item : rec->items) {
        // The id alone does not decide: an ordinary item and a window list item may share one, so
        // the kind must match too.
        if (item.popup || item.id != id || item.windowList != windowList) continue;
        ApplyState(item);
        // Posted, so that the window procedure handles the command from a message loop and not
        // inside Qt's signal.
        if (!(item.flags & (MF_GRAYED | MF_DISABLED)))
            PostMessage(OwnerOf(menu), WM_COMMAND, WPARAM(id), 0);
        return;
    }
}

// Declared ahead because RealizeItem and Realize call each other, once for each level of popups.
void Realize(HMENU menu, QMenu* qmenu);

QAction* RealizeItem(HMENU menu, MenuItemRecord& item, QWidget* container)
{
    // The container must be a QMenu or a QMenuBar: whenever the first cast gives null, the code
    // below uses `bar` without a test.
    auto* qmenu = qobject_cast<QMenu*>(container);
    auto* bar = qobject_cast<QMenuBar*>(container);
    QString text = FromText(item.text.c_str());
    QAction* action = nullptr;
    if (item.flags & MF_SEPARATOR) {
        action = qmenu ? qmenu->addSeparator() : bar->addSeparator();
    } else if (item.popup) {
        auto* sub = new QMenu(text, container);
        Realize(item.popup, sub);
        action = qmenu ? qmenu->addMenu(sub) : bar->addMenu(sub);
    } else {
        action = qmenu ? qmenu->addAction(text) : bar->addAction(text);
        // The lambda gets copies, not the item: the items live in a vector that moves them when
        // SetWindowListItems erases or appends.
        UINT id = item.id;
        bool windowList = item.windowList;
        QObject::connect(action, &QAction::triggered,
                         [menu, id, windowList] { OnTriggered(menu, id, windowList); });
    }
    item.action = action;
    ApplyState(item);
    return action;
}

void Realize(HMENU menu, QMenu* qmenu)
{
    MenuRecord* rec = Find(menu);
    if (!rec) return;
    rec->qmenu = qmenu;
    // Only the handle is captured, so after DestroyMenuTree a late signal finds no record and
    // sends nothing.
    QObject::connect(qmenu, &QMenu::aboutToShow, [menu] { SendInitMenuPopup(menu); });
    for (MenuItemRecord& item : rec->items) RealizeItem(menu, item, qmenu);
}

// Searches depth first and returns the first match; a popup's own id is not compared. `holder`
// receives the menu that directly contains the item. The pointer leads into that menu's vector and
// is good only until items are added or removed there.
MenuItemRecord* FindItemIn(HMENU menu, UINT id, HMENU* holder)
{
    MenuRecord* rec = Find(menu);
    if (!rec) return nullptr;
    for (MenuItemRecord& item : rec->items) {
        if (item.popup) {
            if (MenuItemRecord* found = FindItemIn(item.popup, id, holder)) return found;
        } else if (!(item.flags & MF_SEPARATOR) && item.id == id) {
            if (holder) *holder = menu;
            return &item;
        }
    }
    return nullptr;
}

MenuItemRecord* FindItem(HMENU menu, UINT id, UINT flags, HMENU* holder = nullptr)
{
    // A position counts within this one menu and may name a popup or a separator; a command is
    // searched through all levels below and finds neither.
    if (flags & MF_BYPOSITION) {
        MenuRecord* rec = Find(menu);
        if (!rec || id >= rec->items.size()) return nullptr;
        if (holder) *holder = menu;
        return &rec->items[id];
    }
    return FindItemIn(menu, id, holder);
}

// The close button follows the system menu's Close item.
void ApplySystemClose(HMENU menu, const MenuItemRecord& item)
{
    MenuRecord* rec = Find(menu);
    if (!rec || !rec->system || item.id != SC_CLOSE) return;
    WindowRecord* win = FindWindowRecord(rec->owner);
    if (!win) return;
    win->closeGrayed = (item.flags & (MF_GRAYED | MF_DISABLED)) != 0;
    QWidget* outer = win->outer;
    if (!outer || !outer->isWindow()) return;
    // Qt hides a window when its flags change, so the visibility is read first and a visible
    // window is shown again.
    bool visible = outer->isVisible();
    outer->setWindowFlag(Qt::WindowCloseButtonHint, !win->closeGrayed);
    if (visible) outer->show();
}

}  // namespace

// ---------------------------------------------------------------- loading and showing

HMENU LoadMenu(HINSTANCE, LPCSTR name)
{
    const MENURES* res = FindMenuResource(name);
    if (!res) return nullptr;
    HMENU bar = NewMenu(true, nullptr);
    if (!bar) return nullptr;
    int i = 0;
    ReadLevel(*res, 0, &i, bar);
    return bar;
}

void AttachMenuBar(HMENU menu, HWND hwnd, QWidget* shell)
{
    MenuRecord* rec = Find(menu);
    // A bar is attached once: when it has an owner, a further call changes nothing.
    if (!rec || !rec->bar || rec->owner) return;
    rec->owner = hwnd;
    auto* bar = new QMenuBar(shell);
    // Keeps the bar inside the window, even on desktops that would move it to a global menu.
    bar->setNativeMenuBar(false);
    for (MenuItemRecord& item : rec->items) RealizeItem(menu, item, bar);
    if (auto* layout = qobject_cast<QVBoxLayout*>(shell->layout())) layout->setMenuBar(bar);
}

void DestroyMenuTree(HMENU menu)
{
    MenuRecord* rec = Find(menu);
    if (!rec) return;
    // The popup handles are copied first, so the walk does not rest on this record while others
    // leave the table. Children go before their parent. Only records are removed here; the widgets
    // stay with their Qt parents.
    std::vector<HMENU> popups;
    for (const MenuItemRecord& item : rec->items)
        if (item.popup) popups.push_back(item.popup);
    for (HMENU popup : popups) DestroyMenuTree(popup);
    Menus().Remove(reinterpret_cast<uintptr_t>(menu));
}

// Replaces the window list at the end of the popup. With firstId 100, three texts and checked 1,
// it appends a separator and the ids 100, 101 and 102, of which 101 has the mark; checked -1 marks
// none. Without texts the separator goes as well.
void SetWindowListItems(HMENU popup, UINT firstId, const std::vector<std::string>& texts, int checked)
{
    MenuRecord* rec = Find(popup);
    if (!rec) return;
    for (MenuItemRecord& item : rec->items)
        if (item.windowList && item.action) {
            // The actions must go before the records are erased, because they are reached through
            // item.action.
            if (rec->qmenu) rec->qmenu->removeAction(item.action);
            delete item.action.data();
        }
    std::erase_if(rec->items, [](const MenuItemRecord& item) { return item.windowList; });
    if (texts.empty()) return;
    MenuItemRecord separator;
    separator.flags = MF_SEPARATOR;
    separator.windowList = true;
    rec->items.push_back(separator);
    for (size_t i = 0; i < texts.size(); ++i) {
        MenuItemRecord item;
        item.id = firstId + UINT(i);
        item.text = texts[i];
        item.flags = int(i) == checked ? MF_CHECKED : 0;
        item.windowList = true;
        rec->items.push_back(item);
    }
    // A popup not yet shown on a window needs only the records; Realize makes their actions later.
    // Otherwise the actions are appended in record order, which keeps positions alike in both.
    if (!rec->qmenu) return;
    for (MenuItemRecord& item : rec->items)
        if (item.windowList) RealizeItem(popup, item, rec->qmenu);
}

// Fills `path` with the popups to open from the outside in, each with its index in its parent. An
// item in the first popup of the bar's second popup gives the indexes 1 and 0; an item directly in
// `menu` adds nothing.
bool FindMenuPath(HMENU menu, UINT id, std::vector<MenuPath>* path)
{
    MenuRecord* rec = Find(menu);
    if (!rec) return false;
    for (size_t i = 0; i < rec->items.size(); ++i) {
        const MenuItemRecord& item = rec->items[i];
        if (item.popup) {
            path->push_back({item.popup, int(i)});
            if (FindMenuPath(item.popup, id, path)) return true;
            // Takes back the popup that did not lead to the item, so a failed search leaves `path`
            // as it was.
            path->pop_back();
        } else if (!(item.flags & MF_SEPARATOR) && item.id == id) {
            return true;
        }
    }
    return false;
}

HMENU MakeSystemMenu(HWND hwnd)
{
    WindowRecord* win = FindWindowRecord(hwnd);
    if (!win) return nullptr;
    HMENU menu = NewMenu(false, nullptr);
    MenuRecord* rec = Find(menu);
    if (!rec) return nullptr;
    rec->system = true;
    rec->owner = hwnd;
    struct Entry {
        UINT id;
        const char* text;
    };
    static const Entry dialogEntries[] = {{SC_MOVE, "&Move"}, {SC_CLOSE, "&Close\tAlt+F4"}};
    static const Entry windowEntries[] = {{SC_RESTORE, "&Restore"},    {SC_MOVE, "&Move"},
                                          {SC_SIZE, "&Size"},          {SC_MINIMIZE, "Mi&nimize"},
                                          {SC_MAXIMIZE, "Ma&ximize"},  {0, nullptr},
                                          {SC_CLOSE, "&Close\tAlt+F4"}};
    bool dialog = win->kind == WindowKind::Dialog;
    const Entry* entries = dialog ? dialogEntries : windowEntries;
    size_t count = dialog ? std::size(dialogEntries) : std::size(windowEntries);
    for (size_t i = 0; i < count; ++i) {
        MenuItemRecord item;
        item.id = entries[i].id;
        item.text = entries[i].text ? entries[i].text : "";
        // A null text stands for the separator. Close is therefore at position 6 in a window's
        // menu and at 1 in a dialog's.
        item.flags = entries[i].text ? 0 : MF_SEPARATOR;
        rec->items.push_back(item);
    }
    return menu;
}

// ---------------------------------------------------------------- the calls

HMENU GetSubMenu(HMENU menu, int pos)
{
    MenuRecord* rec = Find(menu);
    if (!rec || pos < 0 || size_t(pos) >= rec->items.size()) return nullptr;
    return rec->items[size_t(pos)].popup;
}

HMENU GetSystemMenu(HWND hwnd, BOOL revert)
{
    WindowRecord* win = FindWindowRecord(hwnd);
    if (!win) return nullptr;
    if (revert) {
        if (win->systemMenu) {
            HMENU old = win->systemMenu;
            win->systemMenu = nullptr;
            if (MenuRecord* rec = Find(old)) {
                for (MenuItemRecord& item : rec->items) {
                    // The flags are cleared before the records go, so that ApplySystemClose gives
                    // the window its close button back. The old handle is dead afterwards, and the
                    // next call without `revert` builds a new menu.
                    item.flags &= ~UINT(MF_GRAYED | MF_DISABLED | MF_CHECKED);
                    ApplySystemClose(old, item);
                }
            }
            DestroyMenuTree(old);
        }
        return nullptr;
    }
    if (!win->systemMenu) win->systemMenu = MakeSystemMenu(hwnd);
    return win->systemMenu;
}

BOOL EnableMenuItem(HMENU menu, UINT id, UINT flags)
{
    HMENU holder = nullptr;
    MenuItemRecord* item = FindItem(menu, id, flags, &holder);
    if (!item) return -1;
    // The result has three cases: -1 for no such item, 0 for one that was enabled, else its old
    // gray and disabled bits. `flags` carries both the way to search and the new state.
    UINT previous = item->flags & (MF_GRAYED | MF_DISABLED);
    item->flags = (item->flags & ~UINT(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    ApplyState(*item);
    ApplySystemClose(holder, *item);
    return BOOL(previous);
}

UINT CheckMenuItem(HMENU menu, UINT id, UINT flags)
{
    MenuItemRecord* item = FindItem(menu, id, flags);
    if (!item) return UINT(-1);
    UINT previous = item->flags & MF_CHECKED;
    item->flags = (item->flags & ~UINT(MF_CHECKED)) | (flags & MF_CHECKED);
    ApplyState(*item);
    return previous;
}

UINT GetMenuState(HMENU menu, UINT id, UINT flags)
{
    MenuItemRecord* item = FindItem(menu, id, flags);
    if (!item) return UINT(-1);
    return item->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR);
}

void AnnounceMenuPopup(HMENU popup)
{
    MenuRecord* rec = Find(popup);
    // Emitting Qt's signal reaches SendInitMenuPopup through the connection made in Realize; the
    // direct call serves a popup without a widget, so the window is not told twice.
    if (rec && rec->qmenu) emit rec->qmenu->aboutToShow();
    else SendInitMenuPopup(popup);
}

// The vector belongs to the record: the pointer must not be kept past DestroyMenuTree, nor its
// elements past SetWindowListItems.
const std::vector<MenuItemRecord>* MenuItems(HMENU menu)
{
    MenuRecord* rec = Find(menu);
    return rec ? &rec->items : nullptr;
}

// Null also for an item whose menu has not been realized yet.
QAction* MenuItemAction(HMENU menu, UINT id)
{
    MenuItemRecord* item = FindItemIn(menu, id, nullptr);
    return item ? item->action.data() : nullptr;
}
