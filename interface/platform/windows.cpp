// Windows: creation and destruction with their messages, showing, moving and
// sizing, the client and window rectangles, texts, enabling, the input focus,
// invalidation, and the default window procedure.
#include <QGuiApplication>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <strings.h>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/internal.h"
#include "platform/window_internal.h"

// ---------------------------------------------------------------- texts

QString FromText(LPCSTR text) { return text ? QString::fromUtf8(text) : QString(); }

// The count is in bytes, not characters. A null text or a count of zero or below gives a null
// string.
QString FromText(LPCSTR text, int count)
{
    return text && count > 0 ? QString::fromUtf8(text, count) : QString();
}

// Returns the largest length up to `count` that does not end inside a UTF-8 character. For the
// bytes 61 C2 B2, a count of 3 stays 3, while a count of 2 ends on the lead byte C2, which needs
// two bytes, and gives 1.
int WholeCharacters(const char* text, int count)
{
    if (!text || count <= 0) return 0;
    int last = count - 1;
    // Steps back over continuation bytes to the last character's lead byte. It looks at four bytes
    // at most, the length of the longest UTF-8 sequence.
    while (last > 0 && count - last < 4 && (static_cast<unsigned char>(text[last]) & 0xC0) == 0x80)
        --last;
    unsigned char lead = static_cast<unsigned char>(text[last]);
    int need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return count - last >= need ? count : last;
}

// `maxCount` includes the terminator, so a buffer of 1 receives an empty string. The result is the
// number of bytes copied without the terminator; with no usable buffer it is 0 and nothing is
// written.
int ToText(const QString& text, LPSTR buffer, int maxCount)
{
    if (!buffer || maxCount <= 0) return 0;
    QByteArray bytes = text.toUtf8();
    int count = WholeCharacters(bytes.constData(), std::min<int>(int(bytes.size()), maxCount - 1));
    std::memcpy(buffer, bytes.constData(), size_t(count));
    buffer[count] = '\0';
    return count;
}

namespace {

// Three quarters of the screen's available area each way; with no screen the assumed 1024 by 768
// gives 768 by 576.
QSize DefaultTopLevelSize()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    return QSize(area.width() * 3 / 4, area.height() * 3 / 4);
}

// The available area need not begin at the screen's origin, so its corner is added to the inset of
// one sixteenth. With no screen the result is 64, 48.
QPoint DefaultTopLevelPosition()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    return QPoint(area.x() + area.width() / 16, area.y() + area.height() / 16);
}

// The window's position: top-level windows on the screen, children in their
// parent's client area.
void PlaceWidget(WindowRecord* rec, int x, int y, int cx, int cy)
{
    QWidget* outer = rec->outer;
    if (!outer) return;
    if (outer->isWindow()) {
        // A top-level window's place and size include its frame (known once
        // its platform window exists).
        QRect frame = outer->frameGeometry(), inner = outer->geometry();
        outer->move(x, y);
        // Qt sizes a top-level widget without its frame, so the frame's share is taken off. With a
        // frame 16 wider than the inside, a `cx` of 400 resizes to 384; a request smaller than the
        // frame stops at 0.
        outer->resize(std::max(cx - (frame.width() - inner.width()), 0),
                      std::max(cy - (frame.height() - inner.height()), 0));
    } else {
        outer->setGeometry(x, y, std::max(cx, 0), std::max(cy, 0));
    }
    // Hidden widgets lay out their children only when shown; the client area
    // must have its size now.
    if (outer->layout()) outer->layout()->activate();
}

void ApplyClassIcon(WindowRecord* rec)
{
    const WNDCLASS* wc = ClassInfo(rec->classIndex);
    if (!wc || !wc->hIcon || !rec->outer) return;
    QPixmap pixmap = IconPixmap(wc->hIcon, 32);
    if (!pixmap.isNull()) rec->outer->setWindowIcon(QIcon(pixmap));
}

// Sets the record's two widgets: `outer` is what gets placed, shown and titled, `widget` is the
// client area. They are the same widget for an MDI client and a plain child, and differ for a
// top-level window (shell) and an MDI child (sub-window). It fails only if the MDI parent's widget
// is not a QMdiArea.
bool BuildWidgets(WindowRecord* rec, WindowRecord* parentRec, int x, int y, int cx, int cy)
{
    HWND hwnd = rec->hwnd;
    if (rec->kind == WindowKind::MdiClient) {
        auto* area = new QMdiArea(parentRec->widget);
        area->setBackground(QBrush(QColor(0xC0, 0xC0, 0xC0)));
        TagWidget(area, hwnd);
        rec->outer = rec->widget = area;
        PlaceWidget(rec, x, y, cx, cy);
        return true;
    }
    if (!parentRec) {
        QWidget* client = MakeClientWidget(hwnd, nullptr);
        QWidget* shell = MakeShellWidget(hwnd, client);
        rec->outer = shell;
        rec->widget = client;
        shell->setWindowTitle(FromText(rec->text.c_str()));
        if (rec->menu) AttachMenuBar(rec->menu, hwnd, shell);
        // The platform window is made first, so that its frame is known
        // before the place and size, which include it, are applied.
        shell->winId();
        QPoint pos = x == CW_USEDEFAULT ? DefaultTopLevelPosition() : QPoint(x, y);
        QSize size = cx == CW_USEDEFAULT ? DefaultTopLevelSize() : QSize(cx, cy);
        PlaceWidget(rec, pos.x(), pos.y(), size.width(), size.height());
        ApplyClassIcon(rec);
        return true;
    }
    if (parentRec->kind == WindowKind::MdiClient) {
        auto* area = qobject_cast<QMdiArea*>(parentRec->widget.data());
        if (!area) return false;
        QWidget* client = MakeClientWidget(hwnd, nullptr);
        auto* sub = new QMdiSubWindow;
        sub->setWidget(client);
        // Closing must not delete the sub-window, because ReleaseWidgets schedules its deletion at
        // the end of DestroyWindow.
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        TagWidget(sub, hwnd);
        area->addSubWindow(sub);
        rec->outer = sub;
        rec->widget = client;
        sub->setWindowTitle(FromText(rec->text.c_str()));
        ApplyClassIcon(rec);
        WatchSubWindow(hwnd, sub);
        if (x == CW_USEDEFAULT || cx == CW_USEDEFAULT) {
            QSize area3 = parentRec->widget->size() * 3 / 4;
            // Default places cascade by 24 pixels and start over after eight: with 3 windows in
            // the order the step is 72, with 8 it is 0 again. A default `x` also replaces `y`, and
            // a default `cx` also replaces `cy`.
            int step = int(parentRec->mdi ? parentRec->mdi->order.size() % 8 : 0) * 24;
            if (x == CW_USEDEFAULT) x = y = step;
            if (cx == CW_USEDEFAULT) {
                cx = area3.width();
                cy = area3.height();
            }
        }
        PlaceWidget(rec, x, y, cx, cy);
        return true;
    }
    QWidget* client = MakeClientWidget(hwnd, parentRec->widget);
    rec->outer = rec->widget = client;
    PlaceWidget(rec, x, y, cx, cy);
    return true;
}

}  // namespace

// ---------------------------------------------------------------- creation

HWND CreateWindowInternal(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx,
                          int cy, HWND parent, HMENU menuOrId, LPVOID param)
{
    if (!className || IS_INTRESOURCE(className)) return nullptr;
    int cls = FindClass(className);
    // A registered class of this name wins; only otherwise is the built-in MDI client meant. Its
    // class index then stays negative, which is why class data is read below only for `cls >= 0`.
    bool mdiClient = cls < 0 && strcasecmp(className, "MDICLIENT") == 0;
    if (cls < 0 && !mdiClient) return nullptr;
    WindowRecord* parentRec = nullptr;
    // A child needs a living parent with a client widget, and that parent must be an application
    // window or an MDI client; an MDI client itself goes only into an application window.
    if (style & WS_CHILD) {
        parentRec = FindWindowRecord(parent);
        if (!parentRec || parentRec->destroying || !parentRec->widget) return nullptr;
        if (parentRec->kind != WindowKind::App && parentRec->kind != WindowKind::MdiClient)
            return nullptr;
        if (mdiClient && parentRec->kind != WindowKind::App) return nullptr;
    } else if (mdiClient || (parent && !IsWindow(parent))) {
        return nullptr;
    }

    auto created = std::make_unique<WindowRecord>();
    created->kind = mdiClient ? WindowKind::MdiClient : WindowKind::App;
    created->classIndex = cls;
    created->proc = mdiClient ? MdiClientProc : ClassInfo(cls)->lpfnWndProc;
    created->style = style;
    created->text = windowName ? windowName : "";
    // `menuOrId` has two meanings: a child's control id, or the menu of any other window. Without
    // a menu handle the latter falls back to the menu named by its class.
    if (style & WS_CHILD) {
        created->parent = parent;
        created->id = int(reinterpret_cast<uintptr_t>(menuOrId));
    } else {
        created->owner = parent ? TopLevelOf(parent) : nullptr;
        created->menu = menuOrId;
        QString menuName = ClassMenuName(cls);
        if (!created->menu && !menuName.isEmpty())
            created->menu = LoadMenu(nullptr, menuName.toUtf8().constData());
    }
    if (cls >= 0) created->extra.assign(size_t(ClassInfo(cls)->cbWndExtra), 0);
    // Read before the move below, which leaves `created` empty.
    HMENU menu = created->menu;
    HWND hwnd = AddWindowRecord(std::move(created));
    if (!hwnd) return nullptr;
    WindowRecord* rec = FindWindowRecord(hwnd);
    // No message has been sent yet, so a failure here only takes the record away again, without
    // WM_DESTROY.
    if (!BuildWidgets(rec, parentRec, x, y, cx, cy)) {
        RemoveWindowRecord(hwnd);
        return nullptr;
    }
    if (parentRec) parentRec->children.push_back(hwnd);
    if (mdiClient) MdiClientCreated(hwnd, static_cast<const CLIENTCREATESTRUCT*>(param));
    // Plain children take their visibility before WM_CREATE. MDI children are left to
    // WM_MDICREATE, and top-level windows wait for the end of this function.
    if (parentRec && parentRec->kind != WindowKind::MdiClient)
        rec->outer->setVisible((style & WS_VISIBLE) != 0);

    // Read back from the built widgets, so that WM_CREATE sees real numbers where the caller
    // passed CW_USEDEFAULT. The position is on the screen, for children too.
    QRect place = WindowPlace(rec);
    CREATESTRUCT cs{param,       nullptr,      menu,        parent,     place.height(), place.width(),
                    place.top(), place.left(), LONG(style), windowName, className};
    LRESULT result = SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs));
    // The handler may have destroyed its own window, so `rec` must not be used after this message.
    // A result of -1 refuses the creation, and the window then goes through the full
    // DestroyWindow.
    if (!IsWindow(hwnd)) return nullptr;
    if (result == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    ReportSize(hwnd);
    // WM_SIZE and showing run the window's code as well, hence the handle is tested before
    // ShowWindow and once more before it is returned.
    if (!parentRec && (style & WS_VISIBLE) && IsWindow(hwnd)) ShowWindow(hwnd, SW_SHOW);
    return IsWindow(hwnd) ? hwnd : nullptr;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx, int cy,
                  HWND parent, HMENU menuOrId, HINSTANCE, LPVOID param)
{
    // Children of the MDI client come through WM_MDICREATE, which shows and
    // activates them.
    WindowRecord* parentRec = (style & WS_CHILD) ? FindWindowRecord(parent) : nullptr;
    if (parentRec && parentRec->kind == WindowKind::MdiClient) {
        MDICREATESTRUCT mcs{
            className, windowName, nullptr, x, y, cx, cy, LONG(style), reinterpret_cast<LPARAM>(param)};
        return reinterpret_cast<HWND>(
            SendMessage(parent, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    }
    return CreateWindowInternal(className, windowName, style, x, y, cx, cy, parent, menuOrId, param);
}

// ---------------------------------------------------------------- destruction

namespace {

// A sub-window is taken out of its area first. Deletion waits for the event loop, since this may
// be running inside an event of the very widget being destroyed.
void ReleaseWidgets(WindowRecord* rec)
{
    QWidget* outer = rec->outer;
    if (!outer) return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(outer)) {
        if (QMdiArea* area = sub->mdiArea()) area->removeSubWindow(sub);
    }
    outer->hide();
    outer->deleteLater();
}

}  // namespace

// Owned windows go first, then this one gets WM_DESTROY, then its children are destroyed, then it
// gets WM_NCDESTROY. A parent thus hears WM_DESTROY before its children and WM_NCDESTROY after
// them. The record is removed last, so the handle stays valid in both handlers.
BOOL DestroyWindow(HWND hwnd)
{
    WindowRecord* rec = FindWindowRecord(hwnd);
    if (!rec) return FALSE;
    // A handler that calls DestroyWindow again on the same window ends here, so neither message is
    // sent twice.
    if (rec->destroying) return TRUE;
    rec->destroying = true;

    // Windows owned by this one (its dialogs) go first.
    for (HWND top : TopLevelWindows()) {
        // Looked up anew for each handle, because destroying one window of the list may have taken
        // others with it.
        WindowRecord* other = FindWindowRecord(top);
        if (other && other->owner == hwnd) DestroyWindow(top);
    }
    WindowRecord* parentRec = FindWindowRecord(rec->parent);
    if (parentRec && parentRec->kind == WindowKind::MdiClient && (rec->style & WS_CHILD))
        MdiChildDestroying(rec->parent, hwnd);
    if (rec->outer) rec->outer->hide();

    SendMessage(hwnd, WM_DESTROY, 0, 0);
    KillWindowTimers(hwnd);
    rec = FindWindowRecord(hwnd);
    // A copy, since each child erases itself from this window's list while it is destroyed.
    std::vector<HWND> children = rec->children;
    for (HWND child : children) DestroyWindow(child);
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);

    rec = FindWindowRecord(hwnd);
    if (GetFocus() == hwnd) SetFocusRecord(nullptr);
    parentRec = FindWindowRecord(rec->parent);
    if (parentRec) {
        auto& siblings = parentRec->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
    }
    // A top-level window's menu dies with it, whether it was passed in or loaded from the class.
    if (rec->menu && !(rec->style & WS_CHILD)) DestroyMenuTree(rec->menu);
    if (rec->systemMenu) DestroyMenuTree(rec->systemMenu);
    ReleaseWidgets(rec);
    RemoveWindowRecord(hwnd);
    return TRUE;
}

// ---------------------------------------------------------------- showing and placing

BOOL ShowWindow(HWND hwnd, int cmdShow)
{
    WindowRecord* rec = FindWindowRecord(hwnd);
    if (!rec || !rec->outer) return FALSE;
    QWidget* outer = rec->outer;
    // Taken before the change: the result tells whether the window was visible earlier, not
    // whether the call succeeded.
    BOOL wasVisible = outer->isVisible() ? TRUE : FALSE;
    bool topLevel = !(rec->style & WS_CHILD);
    switch (cmdShow) {
    case SW_HIDE: outer->hide(); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE: outer->showMinimized(); break;
    case SW_SHOWMAXIMIZED: outer->showMaximized(); break;
    case SW_SHOWNORMAL:
    case SW_RESTORE: outer->showNormal(); break;
    default: outer->show(); break;
    }
    // Settles the client area's size before ReportSize reads it.
    if (outer->layout()) outer->layout()->activate();
    if (topLevel && cmdShow != SW_HIDE && cmdShow != SW_MINIMIZE && cmdShow != SW_SHOWMINIMIZED) {
        BringToFront(outer);
    }
    // A minimized window still counts as visible in the style; only SW_HIDE clears the bit.
    if (cmdShow == SW_HIDE) rec->style &= ~DWORD(WS_VISIBLE);
    else rec->style |= WS_VISIBLE;
    ReportSize(hwnd);
    return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd)
{
    WindowRecord* rec = FindWindowRecord(hwnd);
    // Asks Qt and not the style bit, so a child marked WS_VISIBLE inside a hidden parent is not
    // visible.
    return rec && rec->outer && rec->outer->isVisible() ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd)
{
    WindowRecord* rec = FindWindowRecord(hwnd);
    return rec && rec->outer && rec->outer->isMinimized() ? TRUE : FALSE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint)
{
    WindowRecord* rec = FindWindowRecord(hwnd);
    if (!rec || !rec->outer) return FALSE;
    PlaceWidget(rec, x, y, cx, cy);
    // Sends WM_SIZE only if the client size or state changed; a mere move sends none.
    ReportSize(hwnd);
    if (repaint) InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

QSize ClientSize(const WindowRecord* rec)
{
    if (!rec->widget) return QSize(0, 0);
    // The area's own frame does not belong to its client area.
    if (rec->kind == WindowKind::MdiClient) return rec->widget->contentsRect().size();
    return rec->widget->size();
}

// The corner is always 0, 0, so right and bottom are the width and height. An unknown window gives
// an empty rectangle.
void GetClientRect(HWND hwnd, RECT* rect)
{
    if (!rect) return;
    *rect = RECT{0, 0, 0, 0};
    WindowRecord* rec = FindWindowRecord(hwnd);
    if (!rec) return;
    QSize size = ClientSize(rec);
    rect->right = size.width();
    rect->bottom = size.height();
}

QRect WindowPlace(const WindowRecord* rec)
{
    if (!rec || !rec->outer) return QRect(0, 0, 0, 0);
    QWidget* outer = rec->outer;
    return outer->isWindow() ? outer->frameGeometry()
                             : QRect(outer->mapToGlobal(QPoint(0, 0)), outer->size());
}

// Sends WM_SIZE when the client size or the state differs from the last report. Going from
// restored to maximized at an unchanged size still counts, because the type is compared too.
void ReportSize(HWND hwnd)
{
    WindowRecord* rec = FindWindowRecord(hwnd);
    if (!rec || rec->destroying) return;
    // Comes before the comparison, so that a changed pixel ratio renews the images even when the
    // size stayed the same.
    SyncBacking(rec);
    QSize size = ClientSize(rec);
    int type = SIZE_RESTORED;
    if (rec->outer && rec->outer->isMinimized()) type = SIZE_MINIMIZED;
    else if (rec->outer && rec->outer->isMaximized()) type = SIZE_MAXIMIZED;
    if (size.width() == rec->sizedWidth && size.height() == rec->sizedHeight && type == rec->sizedType)
        return;
    // Stored before the message goes out: a handler that comes back here through MoveWindow or
    // ShowWindow finds the size already reported and does not loop.
    rec->sizedWidth = size.width();
    rec->sizedHeight = size.height();
    rec->sizedType = type;
    SendMessage(hwnd, WM_SIZE, WPARAM(type), MAKELPARAM(size.width(), size.height()));
}

// ---------------------------------------------------------------- texts

void StoreWindowText(WindowRecord* rec, LPCSTR text)
{
    rec->text = text ? text : "";
    QString shown = FromText(rec->text.c_str());
    // For these controls the text goes to the control's own widget; titles and MDI notices concern
    // the other kinds.
    if (rec->kind == WindowKind::Static || rec->kind == WindowKind::Edit ||
        rec->kind == WindowKind::Button || rec->kind == WindowKind::ComboBox) {
        SetControlText(rec, shown);
        return;
    }
    if (rec->outer && (rec->outer->isWindow() || qobject_cast<QMdiSubWindow*>(rec->outer.data())))
        rec->outer->setWindowTitle(shown);
    if (!(rec->style & WS_CHILD)) MdiFrameRetitled(rec->hwnd);
    WindowRecord* parentRec = FindWindowRecord(rec->parent);
    if (parentRec && parentRec->kind == WindowKind::MdiClient) MdiChildRetitled(rec->parent);
}

void SetWindowText(HWND hwnd, LPCSTR text)
{
    // Goes through the window procedure, which may act on the text itself; DefWindowProc stores
    // it. Null is sent as an empty text.
    SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

int GetWindowText(HWND hwnd, LPSTR buffer, int maxCount)
{
    if (!buffer || maxCount <= 0) return 0;
    // Ended first, so the caller has a valid empty string even if the window procedure does not
    // answer WM_GETTEXT.
    buffer[0] = '\0';
    return int(SendMessage(hwnd, WM_GETTEXT, WPARAM(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

// ---------------------------------------------------------------- enabling and focus

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    WindowRecord* rec = FindWindowRecord(hwnd);
    if (!rec) return FALSE;
    // The result is the former state, TRUE if the window was disabled. Asking for the state it
    // already has sends no WM_ENABLE.
    BOOL wasDisabled = rec->enabled ? FALSE : TRUE;
    bool wanted = enable != FALSE;
    if (rec->enabled == wanted) return wasDisabled;
    rec->enabled = wanted;
    if (wanted) rec->style &= ~DWORD(WS_DISABLED);
    else rec->style |= WS_DISABLED;
    if (rec->outer) rec->outer->setEnabled(wanted);
    SendMessage(hwnd, WM_ENABLE, WPARAM(wanted), 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    WindowRecord* rec = FindWindowRecord(hwnd);
    return rec && rec->enabled ? TRUE : FALSE;
}

HWND SetFocus(HWND hwnd)
{
    HWND previous = GetFocus();
    if (!hwnd) {
        SetFocusRecord(nullptr);
        return previous;
    }
    WindowRecord* rec = FindWindowRecord(hwnd);
    if (!rec || !rec->widget) return nullptr;
    rec->widget->setFocus(Qt::OtherFocusReason);
    // Qt may hold back a widget's focus until its window is active, while the record changes at
    // once, so GetFocus need not wait for it.
    SetFocusRecord(hwnd);
    return previous;
}

// ---------------------------------------------------------------- invalidation

// The device pixel ratio a window's widget is shown at.
static double ShownRatio(const WindowRecord* rec)
{
    return rec->widget ? double(rec->widget->devicePixelRatio()) : 1.0;
}

// The image of a client area of `size` at `ratio` device pixels a pixel: the
// same picture at the device's resolution, null at a ratio of 1 or below.
static QImage SharpImage(QSize size, double ratio)
{
    if (ratio <= 1.0) return QImage();
    // Rounded up so that the last partial pixel is covered: a width of 101 at a ratio of 1.5 is
    // 151.5 and becomes 152.
    QSize device(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio)));
    QImage sharp(device, QImage::Format_ARGB32_Premultiplied);
    if (sharp.isNull()) return sharp;
    sharp.setDevicePixelRatio(ratio);
    sharp.fill(0xFFFFFFFFu);
    return sharp;
}

// Keeps the two images in step with the client area: `backing` in plain pixels and `sharp` in
// device pixels. If the size or the ratio changed, the whole area is marked for painting and
// erasing, and the result is true.
bool SyncBacking(WindowRecord* rec)
{
    if (rec->kind != WindowKind::App) return false;
    // At least 1 by 1, because a QImage without width or height is null.
    QSize size = ClientSize(rec).expandedTo(QSize(1, 1));
    double ratio = std::max(1.0, ShownRatio(rec));
    if (rec->backing.size() == size && rec->sharpRatio == ratio) return false;
    // A new ratio alone keeps the backing image and its pixels; only the sharp one is made again.
    if (rec->backing.size() != size) {
        rec->backing = QImage(size, QImage::Format_ARGB32_Premultiplied);
        rec->backing.fill(0xFFFFFFFFu);  // the white class background
    }
    rec->sharp = SharpImage(size, ratio);
    rec->sharpRatio = ratio;
    rec->invalid = true;
    rec->update = QRect(QPoint(0, 0), size);
    rec->erase = true;
    if (rec->widget) rec->widget->update();
    return true;
}

void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    if (!hwnd) {
        // A null handle stands for all windows, each given the same rectangle and erase flag.
        for (HWND each : AllWindows()) InvalidateRect(each, rect, erase);
        return;
    }
    WindowRecord* rec = FindWindowRecord(hwnd);
    if (!rec) return;
    if (rec->kind != WindowKind::App) {
        if (rec->widget) rec->widget->update();
        return;
    }
    // Must come before the clipping, which uses the size of the backing image.
    SyncBacking(rec);
    QRect whole(QPoint(0, 0), rec->backing.size());
    // A RECT excludes its right and bottom edges, while QRect's corner points are included, hence
    // the minus 1: 10 to 20 becomes 10 to 19, still 10 pixels wide.
    QRect area = rect ? QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1))
                            .normalized()
                            .intersected(whole)
                      : whole;
    if (area.isEmpty()) return;
    // Pending areas grow into one bounding rectangle; if nothing is pending, the old `update` is
    // stale and gets replaced.
    rec->update = rec->invalid ? rec->update.united(area) : area;
    rec->invalid = true;
    // Only ever set here: a later call without erase does not withdraw an earlier request.
    if (erase) rec->erase = true;
}

void UpdateWindow(HWND hwnd)
{
    WindowRecord* rec = FindWindowRecord(hwnd);
    if (!rec || rec->kind != WindowKind::App) return;
    SyncBacking(rec);
    // Paints at once instead of waiting. A hidden window keeps its pending area.
    if (rec->invalid && IsWindowVisible(hwnd)) SendMessage(hwnd, WM_PAINT, 0, 0);
}

// ---------------------------------------------------------------- default processing

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* rec = FindWindowRecord(hwnd);
    if (!rec) return 0;
    switch (msg) {
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_QUERYENDSESSION: return TRUE;
    // Nonzero reports the background as done, though nothing is drawn here.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETTEXT: StoreWindowText(rec, reinterpret_cast<LPCSTR>(lParam)); return TRUE;
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<LPSTR>(lParam);
        int maxCount = int(wParam);
        if (!buffer || maxCount <= 0) return 0;
        // Whole characters only: a buffer too small ends before the one
        // that does not fit.
        int count =
            WholeCharacters(rec->text.data(), std::min<int>(int(rec->text.size()), maxCount - 1));
        std::memcpy(buffer, rec->text.data(), size_t(count));
        buffer[count] = '\0';
        return count;
    }
    // Counts bytes, not characters, and leaves out the terminator: a text of one superscript two
    // has length 2.
    case WM_GETTEXTLENGTH: return LRESULT(rec->text.size());
    case WM_SYSCOMMAND:
        // The low four bits of a system command are not part of it: 0xF063 is masked to 0xF060.
        switch (wParam & 0xFFF0) {
        // Sent as WM_CLOSE and not destroyed directly, so that the window's own procedure can
        // refuse or ask first.
        case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); break;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
        }
        return 0;
    }
    return 0;
}

LRESULT CallWindow(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* rec = FindWindowRecord(hwnd);
    if (!rec || !rec->proc) return 0;
    // Copied out of the record, since the call may destroy the window and its record with it.
    WNDPROC proc = rec->proc;
    return proc(hwnd, msg, wParam, lParam);
}
