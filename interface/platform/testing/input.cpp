// Input a person would give, for tests: keys and typed text delivered through
// Qt's own input path (shortcuts first, then the focused widget), button
// clicks, the choice of a drop-down list's item, menu picks and the session manager's question at the
// end of the desktop session.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QWidget>
#include <QWindow>

#include "platform/testing/testing.h"
#include "platform/window_internal.h"

// Qt's own entry for simulated keys (what its test library calls).
void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers mods,
                       const QString& text, bool autorep, ushort count);

namespace {

int QtKeyOf(UINT vk)
{
    if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + int(vk - 'A');
    if (vk >= '0' && vk <= '9') return Qt::Key_0 + int(vk - '0');
    if (vk >= VK_F1 && vk <= VK_F1 + 23) return Qt::Key_F1 + int(vk - VK_F1);
    switch (vk) {
    case VK_RETURN: return Qt::Key_Return;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_TAB: return Qt::Key_Tab;
    case VK_BACK: return Qt::Key_Backspace;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_DELETE: return Qt::Key_Delete;
    case 0x20: return Qt::Key_Space;
    }
    return 0;
}

// The focus goes to the window, and the key to its top-level window.
QWindow* FocusFor(HWND hwnd)
{
    WindowRecord* rec = FindWindowRecord(hwnd);
    if (!rec || !rec->widget) return nullptr;
    QWidget* top = rec->widget->window();
    top->winId();
    rec->widget->setFocus(Qt::OtherFocusReason);
    SetFocusRecord(hwnd);
    return top->windowHandle();
}

void Deliver(QWindow* window, int key, Qt::KeyboardModifiers mods, const QString& text)
{
    qt_handleKeyEvent(window, QEvent::KeyPress, key, mods, text, false, 1);
    qt_handleKeyEvent(window, QEvent::KeyRelease, key, mods, text, false, 1);
}

}  // namespace

BOOL PlatformKeyPressForTests(HWND hwnd, UINT vk, UINT modifiers)
{
    int key = QtKeyOf(vk);
    QWindow* window = key ? FocusFor(hwnd) : nullptr;
    if (!window) return FALSE;
    Qt::KeyboardModifiers mods;
    if (modifiers & FSHIFT) mods |= Qt::ShiftModifier;
    if (modifiers & FCONTROL) mods |= Qt::ControlModifier;
    if (modifiers & FALT) mods |= Qt::AltModifier;
    QString text;
    if (vk >= 'A' && vk <= 'Z') {
        if (mods & Qt::ControlModifier) text = QChar(char16_t(vk - 'A' + 1));
        else text = QChar(char16_t((mods & Qt::ShiftModifier) ? vk : vk - 'A' + 'a'));
    } else if (vk >= '0' && vk <= '9' && !(mods & Qt::ControlModifier)) {
        text = QChar(char16_t(vk));
    } else if (vk == VK_RETURN) {
        text = "\r";
    } else if (vk == VK_ESCAPE) {
        text = QChar(char16_t(0x1B));
    }
    Deliver(window, key, mods, text);
    return TRUE;
}

BOOL PlatformTypeForTests(HWND hwnd, LPCSTR text)
{
    QWindow* window = text ? FocusFor(hwnd) : nullptr;
    if (!window) return FALSE;
    // One key a character (code point): a surrogate pair goes as one text.
    QString all = QString::fromUtf8(text);
    for (qsizetype i = 0; i < all.size(); ++i) {
        QString one = all.mid(i, all[i].isHighSurrogate() && i + 1 < all.size() ? 2 : 1);
        i += one.size() - 1;
        QChar c = one[0];
        int key = one.size() == 1 && c.unicode() < 0x80 ? c.toUpper().unicode() : 0;
        Qt::KeyboardModifiers mods;
        if (c.isUpper()) mods |= Qt::ShiftModifier;
        Deliver(window, key, mods, one);
    }
    return TRUE;
}

BOOL PlatformClickForTests(HWND control)
{
    WindowRecord* rec = FindWindowRecord(control);
    auto* button = rec ? qobject_cast<QAbstractButton*>(rec->widget.data()) : nullptr;
    if (!button || !button->isEnabled()) return FALSE;
    button->click();
    return TRUE;
}

BOOL PlatformChooseListItemForTests(HWND control, int index)
{
    WindowRecord* rec = FindWindowRecord(control);
    auto* combo = rec ? qobject_cast<QComboBox*>(rec->widget.data()) : nullptr;
    if (!combo || !combo->isEnabled() || index < 0 || index >= combo->count()) return FALSE;
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    return TRUE;
}

BOOL PlatformChooseMenuItemForTests(HWND hwnd, UINT id)
{
    WindowRecord* win = FindWindowRecord(hwnd);
    if (!win || !win->menu) return FALSE;
    std::vector<MenuPath> path;
    if (!FindMenuPath(win->menu, id, &path)) return FALSE;
    for (const MenuPath& step : path) AnnounceMenuPopup(step.popup);
    QAction* action = MenuItemAction(win->menu, id);
    if (!action || !action->isEnabled()) return FALSE;
    action->trigger();
    return TRUE;
}

BOOL PlatformQueryEndSessionForTests() { return QueryEndSession(); }
