// The table of windows behind checked handles, the registered window classes,
// the window extra bytes, and the relations between windows: parent, owner,
// children in Z order, enumeration.
#include <QVariant>
#include <strings.h>
#include <algorithm>
#include <cstring>

#include "platform/handle_table.h"
#include "platform/window_internal.h"

namespace {

// Holds the window records, the list of their handles in creation order and the registered
// classes, each in a static of its own, and answers questions about them. A handle is the table's
// id cast to HWND, and lookups go through FindWindowRecord, so a caller must expect null.
// AddWindowRecord and RemoveWindowRecord change the table and the list together; neither touches a
// parent's list of children. WS_CHILD decides which link of a record counts: the parent with it,
// the owner without it.
constexpr uint32_t kWindowTag = 0x11;
constexpr char kHwndProperty[] = "qvHwnd";

HandleTable<WindowRecord>& Windows()
{
    // Built on the first call, so use from another file's static initialiser finds it ready.
    static HandleTable<WindowRecord> table(kWindowTag, 4096);
    return table;
}

// Live windows in creation order.
std::vector<HWND>& CreationOrder()
{
    static std::vector<HWND> order;
    return order;
}

struct ClassRecord {
    WNDCLASS wc{};
    std::string name;
    std::string menuName;
};

std::vector<ClassRecord>& Classes()
{
    static std::vector<ClassRecord> classes;
    return classes;
}

uintptr_t Id(HWND hwnd) { return reinterpret_cast<uintptr_t>(hwnd); }

// The name must not be null, since strcasecmp reads it; RegisterClass checks that first.
bool BuiltInClass(LPCSTR name)
{
    static const char* const names[] = {"MDICLIENT", DLGCLASS_STATIC, DLGCLASS_EDIT, DLGCLASS_BUTTON};
    for (const char* n : names)
        if (strcasecmp(n, name) == 0) return true;
    return false;
}

}  // namespace

// ---------------------------------------------------------------- the table

WindowRecord* FindWindowRecord(HWND hwnd)
{
    if (!hwnd) return nullptr;
    return Windows().Find(Id(hwnd));
}

HWND AddWindowRecord(std::unique_ptr<WindowRecord> record)
{
    // Taken before the move empties the unique_ptr, and used only once Add has returned a non-zero
    // id.
    WindowRecord* rec = record.get();
    uintptr_t id = Windows().Add(std::move(record));
    if (!id) return nullptr;
    rec->hwnd = reinterpret_cast<HWND>(id);
    CreationOrder().push_back(rec->hwnd);
    return rec->hwnd;
}

void RemoveWindowRecord(HWND hwnd)
{
    auto& order = CreationOrder();
    order.erase(std::remove(order.begin(), order.end(), hwnd), order.end());
    Windows().Remove(Id(hwnd));
}

// Returns a copy, so the caller may create or destroy windows while walking it, but should look
// each handle up again.
std::vector<HWND> AllWindows() { return CreationOrder(); }

std::vector<HWND> TopLevelWindows()
{
    std::vector<HWND> result;
    for (HWND hwnd : CreationOrder()) {
        WindowRecord* rec = FindWindowRecord(hwnd);
        if (rec && !(rec->style & WS_CHILD)) result.push_back(hwnd);
    }
    return result;
}

void TagWidget(QWidget* widget, HWND hwnd)
{
    if (widget) widget->setProperty(kHwndProperty, QVariant::fromValue(qulonglong(Id(hwnd))));
}

HWND WindowFromWidget(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        QVariant v = w->property(kHwndProperty);
        if (v.isValid()) {
            HWND hwnd = reinterpret_cast<HWND>(uintptr_t(v.toULongLong()));
            // A tag whose window is gone does not end the search; the climb goes on to the parent
            // widget.
            if (FindWindowRecord(hwnd)) return hwnd;
        }
        // Tested after the widget's own tag: a top-level widget can match, but its Qt parent is
        // never asked.
        if (w->isWindow()) break;
    }
    return nullptr;
}

HWND TopLevelOf(HWND hwnd)
{
    WindowRecord* rec = FindWindowRecord(hwnd);
    // A child without a parent counts as its own top level; a parent handle that finds no record
    // makes the result null.
    while (rec && (rec->style & WS_CHILD) && rec->parent) {
        hwnd = rec->parent;
        rec = FindWindowRecord(hwnd);
    }
    return rec ? hwnd : nullptr;
}

// A window is not its own descendant, and being owned does not count.
bool IsDescendant(HWND ancestor, HWND hwnd)
{
    WindowRecord* rec = FindWindowRecord(hwnd);
    while (rec && (rec->style & WS_CHILD)) {
        if (rec->parent == ancestor) return true;
        rec = FindWindowRecord(rec->parent);
    }
    return false;
}

BOOL IsWindow(HWND hwnd) { return FindWindowRecord(hwnd) ? TRUE : FALSE; }

// ---------------------------------------------------------------- classes

int FindClass(LPCSTR name)
{
    if (!name) return -1;
    auto& classes = Classes();
    // Classes are only ever appended, so an index found here stays right for later calls.
    for (size_t i = 0; i < classes.size(); ++i)
        if (strcasecmp(classes[i].name.c_str(), name) == 0) return int(i);
    return -1;
}

const WNDCLASS* ClassInfo(int index)
{
    if (index < 0 || size_t(index) >= Classes().size()) return nullptr;
    // Points into the vector: a later RegisterClass may move the entries, so the pointer should
    // not be kept across one.
    return &Classes()[size_t(index)].wc;
}

QString ClassMenuName(int index)
{
    if (index < 0 || size_t(index) >= Classes().size()) return QString();
    return QString::fromUtf8(Classes()[size_t(index)].menuName.c_str());
}

BOOL RegisterClass(const WNDCLASS* wc)
{
    if (!wc || !wc->lpfnWndProc || !wc->lpszClassName || !*wc->lpszClassName) return FALSE;
    if (wc->cbWndExtra < 0 || wc->cbWndExtra > 1024) return FALSE;
    if (FindClass(wc->lpszClassName) >= 0 || BuiltInClass(wc->lpszClassName)) return FALSE;
    ClassRecord cls;
    cls.wc = *wc;
    cls.name = wc->lpszClassName;
    // An integer resource is a number in the pointer's place, not a text to copy; menuName then
    // stays empty.
    if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) cls.menuName = wc->lpszMenuName;
    // Pointers into the strings above would not do instead, as the strings can move when the
    // vector grows.
    cls.wc.lpszClassName = nullptr;  // the copies above hold the texts
    cls.wc.lpszMenuName = nullptr;
    Classes().push_back(cls);
    return TRUE;
}

// ---------------------------------------------------------------- extra bytes

HANDLE SetWindowHandle(HWND hwnd, int index, HANDLE value)
{
    // Returns the handle stored before. With 8-byte handles and 16 extra bytes, index 8 is the
    // last that fits; 9 would need 17 bytes and gives null.
    return ExchangeWindowExtra(hwnd, index, &value);
}

HANDLE GetWindowHandle(HWND hwnd, int index)
{
    // The type is spelled out because it cannot be deduced from nullptr, which here means read
    // without storing.
    return ExchangeWindowExtra<HANDLE>(hwnd, index, nullptr);
}

// ---------------------------------------------------------------- relations

HWND GetParent(HWND hwnd)
{
    WindowRecord* rec = FindWindowRecord(hwnd);
    if (!rec) return nullptr;
    return (rec->style & WS_CHILD) ? rec->parent : rec->owner;
}

HWND GetWindow(HWND hwnd, UINT cmd)
{
    WindowRecord* rec = FindWindowRecord(hwnd);
    if (!rec) return nullptr;
    switch (cmd) {
    case GW_CHILD: return rec->children.empty() ? nullptr : rec->children.front();
    case GW_OWNER: return (rec->style & WS_CHILD) ? nullptr : rec->owner;
    case GW_HWNDNEXT: {
        std::vector<HWND> siblings;
        if (rec->style & WS_CHILD) {
            WindowRecord* parent = FindWindowRecord(rec->parent);
            if (parent) siblings = parent->children;
        } else {
            // Top-level windows follow one another in creation order, whereas children go by Z
            // order.
            siblings = TopLevelWindows();
        }
        auto it = std::find(siblings.begin(), siblings.end(), hwnd);
        // The step forward happens only when the window was found; of A, B, C, B gives C and C
        // gives null.
        if (it == siblings.end() || ++it == siblings.end()) return nullptr;
        return *it;
    }
    }
    return nullptr;
}

namespace {

void CollectDescendants(HWND parent, std::vector<HWND>* out)
{
    WindowRecord* rec = FindWindowRecord(parent);
    if (!rec) return;
    std::vector<HWND> children = rec->children;
    for (HWND child : children) {
        out->push_back(child);
        CollectDescendants(child, out);
    }
}

}  // namespace

// Every descendant, each child followed by its own; a window destroyed by the
// callback (or with its parent) is skipped.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam)
{
    if (!proc || !IsWindow(parent)) return FALSE;
    // Collected before the first callback, so windows that a callback creates are not visited.
    std::vector<HWND> all;
    CollectDescendants(parent, &all);
    for (HWND hwnd : all)
        if (IsWindow(hwnd) && !proc(hwnd, lParam)) return FALSE;
    return TRUE;
}
