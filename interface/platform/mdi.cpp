// The multiple-document interface: the "MDICLIENT" class over a QMdiArea, its
// children in QMdiSubWindows, the active child kept by the layer (a click in
// Qt is followed), cascade, tile and the row of minimised windows, the window
// list at the end of the Window popup with ids from idFirstChild up, a
// maximised child shown in the frame (its title in the caption, its system
// menu and restore button at the ends of the menu bar), and the default
// procedures of the frame and the children with their keys Ctrl+F4 and Ctrl+F6.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/window_internal.h"

namespace {

// Keeps a multiple-document client's own records in step with the Qt widgets that draw it.
// Messages reach MdiClientProc, and the default procedures of frame and child turn commands, keys
// and system menu entries into messages for the client or a child. Two sequences stay separate:
// mdi->order, in creation order, numbers the window list and gives Ctrl+F6 its path, while the
// children of the client's record hold the Z order, topmost first. Activation by message or by a
// click in Qt ends in Activate, and mdi->syncing mutes Qt's signal while the layer itself changes
// the active subwindow.
MdiState* StateOf(HWND client)
{
    WindowRecord* rec = FindWindowRecord(client);
    return rec && rec->kind == WindowKind::MdiClient ? rec->mdi.get() : nullptr;
}

QMdiArea* AreaOf(HWND client)
{
    WindowRecord* rec = FindWindowRecord(client);
    return rec ? qobject_cast<QMdiArea*>(rec->widget.data()) : nullptr;
}

// The subwindow is the child's outer widget; rec->widget is what sits in it. The result is null
// once the widget is gone or is of another type.
QMdiSubWindow* SubWindowOf(HWND child)
{
    WindowRecord* rec = FindWindowRecord(child);
    return rec ? qobject_cast<QMdiSubWindow*>(rec->outer.data()) : nullptr;
}

// A child joins mdi->order only after Create has its window, so a child still being created does
// not count yet.
bool IsChildOf(MdiState* mdi, HWND child)
{
    return mdi && std::find(mdi->order.begin(), mdi->order.end(), child) != mdi->order.end();
}

// Ids follow the position in mdi->order, so they shift when a child goes: with idFirstChild 100
// and three children, destroying the second moves the third from 102 to 101. DefFrameProc turns an
// id back into a position the same way, so the list must be refreshed after each change of the
// order.
void RefreshWindowList(HWND client)
{
    MdiState* mdi = StateOf(client);
    if (!mdi) return;
    std::vector<std::string> texts;
    int checked = -1;
    for (size_t i = 0; i < mdi->order.size(); ++i) {
        HWND child = mdi->order[i];
        WindowRecord* rec = FindWindowRecord(child);
        if (!rec) continue;
        rec->id = int(mdi->idFirstChild + i);
        char text[160];
        // Only the first nine entries get a digit as mnemonic; the tenth reads "10 title". A long
        // title is cut to fit the buffer.
        std::snprintf(text, sizeof text, i < 9 ? "&%zu %s" : "%zu %s", i + 1, rec->text.c_str());
        texts.push_back(text);
        if (child == mdi->active) checked = int(i);
    }
    if (mdi->windowMenu) SetWindowListItems(mdi->windowMenu, mdi->idFirstChild, texts, checked);
}

void BringToTop(HWND client, HWND child)
{
    WindowRecord* rec = FindWindowRecord(client);
    if (!rec) return;
    auto& z = rec->children;
    auto it = std::find(z.begin(), z.end(), child);
    // Moves the child to the front and keeps the others in their relative order: A B C with C
    // chosen becomes C A B.
    if (it != z.end()) std::rotate(z.begin(), it, it + 1);
}

// Stacks the Qt subwindows as the layer's Z order has them: Qt raises windows
// of its own choosing when one goes (the next in its activation order).
void Restack(HWND client)
{
    WindowRecord* rec = FindWindowRecord(client);
    if (!rec) return;
    // Goes from the bottom up, so the topmost child is raised last. A subwindow already taken out
    // of its area is passed over.
    for (auto it = rec->children.rbegin(); it != rec->children.rend(); ++it)
        if (QMdiSubWindow* sub = SubWindowOf(*it); sub && sub->mdiArea()) sub->raise();
}

// Refuses a child that is not in mdi->order or is being destroyed. The Z order, Qt's active
// subwindow and the focus are set first; the activation messages go out last, when the state
// already agrees with them.
void Activate(HWND client, HWND child)
{
    MdiState* mdi = StateOf(client);
    WindowRecord* rec = FindWindowRecord(child);
    if (!IsChildOf(mdi, child) || !rec || rec->destroying) return;
    HWND old = mdi->active;
    BringToTop(client, child);
    // setActiveSubWindow makes Qt emit subWindowActivated, which would lead back here through
    // MdiChildActivatedByQt. A counter rather than a flag lets such sections nest.
    ++mdi->syncing;
    if (QMdiSubWindow* sub = SubWindowOf(child)) {
        if (QMdiArea* area = AreaOf(client)) area->setActiveSubWindow(sub);
        sub->raise();
    }
    if (rec->widget) rec->widget->setFocus(Qt::OtherFocusReason);
    --mdi->syncing;
    HWND focus = GetFocus();
    // The focus moves only when nothing has it or it is within the same top-level window, so
    // activating a child does not take it from another window.
    if (!focus || TopLevelOf(focus) == TopLevelOf(client)) SetFocusRecord(child);
    // Activating the active child again still raises and focuses it, but sends no messages.
    if (old == child) return;
    // Set before the messages, so that a handler asking WM_MDIGETACTIVE already gets the new
    // child.
    mdi->active = child;
    // Both children get the same pair, the old handle in wParam and the new one in lParam; a child
    // tells gain from loss by comparing them with its own. There may be no old child, or it may be
    // gone.
    if (IsWindow(old))
        SendMessage(old, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old),
                    reinterpret_cast<LPARAM>(child));
    SendMessage(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(child));
    RefreshWindowList(client);
}

LRESULT Create(HWND client, const MDICREATESTRUCT* mcs)
{
    MdiState* mdi = StateOf(client);
    if (!mdi || !mcs) return 0;
    DWORD style = DWORD(mcs->style) | WS_CHILD | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU |
                  WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    UINT id = mdi->idFirstChild + UINT(mdi->order.size());
    // The child is created hidden whatever the caller's style says; ShowWindow below shows it in
    // the right state once it is in mdi->order.
    HWND child = CreateWindowInternal(
        mcs->szClass, mcs->szTitle, style & ~DWORD(WS_VISIBLE), mcs->x, mcs->y, mcs->cx, mcs->cy,
        client, reinterpret_cast<HMENU>(uintptr_t(id)), const_cast<MDICREATESTRUCT*>(mcs));
    // Looked up again, because the client's state may not have outlived the creation of the child.
    mdi = StateOf(client);
    if (!child || !mdi) return 0;
    mdi->order.push_back(child);
    int show = SW_SHOW;
    // Minimised wins when both styles are given.
    if (mcs->style & WS_MINIMIZE) show = SW_SHOWMINIMIZED;
    else if (mcs->style & WS_MAXIMIZE) show = SW_SHOWMAXIMIZED;
    ShowWindow(child, show);
    // Has to follow the push_back, since Activate refuses a child that is not in mdi->order.
    Activate(client, child);
    RefreshWindowList(client);
    // The activation messages run the children's code, which may have destroyed the new child; the
    // caller then gets 0 instead of a dead handle.
    return IsWindow(child) ? reinterpret_cast<LRESULT>(child) : 0;
}

// Walks the creation order and wraps at both ends. A null start means the active child; an unknown
// one does nothing.
void Next(HWND client, HWND from, bool previous)
{
    MdiState* mdi = StateOf(client);
    if (!mdi || mdi->order.size() < 2) return;
    if (!from) from = mdi->active;
    auto it = std::find(mdi->order.begin(), mdi->order.end(), from);
    if (it == mdi->order.end()) return;
    size_t n = mdi->order.size();
    size_t i = size_t(it - mdi->order.begin());
    // The n is added before subtracting because the index is unsigned: going back from 0 among 3
    // children gives (0 + 3 - 1) % 3 = 2.
    Activate(client, mdi->order[previous ? (i + n - 1) % n : (i + 1) % n]);
}

// ---------------------------------------------------------------- arranging

struct Arrangement {
    std::vector<HWND> normal;  // in Z order, topmost first
    std::vector<HWND> iconic;  // in creation order
    QSize area;
    int iconRow = 0;  // the height the row of icons takes at the bottom
};

// Takes a snapshot, so the arranging code can move and raise windows without walking a list that
// changes under it. Hidden children are left out, and maximised ones count as normal. Without a
// client the result is empty.
Arrangement Collect(HWND client)
{
    Arrangement a;
    WindowRecord* rec = FindWindowRecord(client);
    MdiState* mdi = StateOf(client);
    if (!rec || !mdi) return a;
    a.area = ClientSize(rec);
    for (HWND child : mdi->order)
        if (IsWindowVisible(child) && IsIconic(child)) a.iconic.push_back(child);
    for (HWND child : rec->children)
        if (IsChildOf(mdi, child) && IsWindowVisible(child) && !IsIconic(child))
            a.normal.push_back(child);
    for (HWND child : a.iconic)
        if (QMdiSubWindow* sub = SubWindowOf(child)) a.iconRow = std::max(a.iconRow, sub->height());
    return a;
}

// One title bar plus a small margin, so each cascaded caption stays visible below the one before;
// a title height of 24 gives 28, and the result is at least 20.
int CascadeStep(HWND client)
{
    QMdiArea* area = AreaOf(client);
    int title = area ? area->style()->pixelMetric(QStyle::PM_TitleBarHeight) : 20;
    return std::max(title, 16) + 4;
}

// A maximised child has to leave that state before Cascade or Tile can give it a size of its own.
void Restore(const std::vector<HWND>& windows)
{
    for (HWND child : windows)
        if (QMdiSubWindow* sub = SubWindowOf(child))
            if (sub->isMaximized()) sub->showNormal();
}

}  // namespace

// Fills rows from the bottom left, in creation order. In an area of 500 by 400 with icons of 160
// by 30, three go at y 370 and the fourth starts a new row at y 340.
void MdiArrangeIcons(HWND client)
{
    Arrangement a = Collect(client);
    int x = 0, y = a.area.height();
    int rowHeight = 0;
    for (HWND child : a.iconic) {
        QMdiSubWindow* sub = SubWindowOf(child);
        if (!sub) continue;
        QSize size = sub->size();
        // The test for x > 0 lets an icon wider than the area stand alone in its row instead of
        // leaving an empty row below it.
        if (x > 0 && x + size.width() > a.area.width()) {
            x = 0;
            y -= rowHeight;
            rowHeight = 0;
        }
        if (rowHeight == 0) rowHeight = size.height();
        sub->move(x, y - size.height());
        // Remembered so that MdiKeepIconPlaces leaves the icon here from now on.
        if (WindowRecord* rec = FindWindowRecord(child)) rec->iconPlace = sub->pos();
        x += size.width();
    }
}

// Qt lines up every icon again whenever a child is minimised or restored;
// here icons stay where they were put (dragged, arranged, or placed when
// first minimised), and an icon without a place takes the first free one of
// the rows along the bottom, from the left.
void MdiKeepIconPlaces(HWND client)
{
    Arrangement a = Collect(client);
    std::vector<QRect> taken;
    std::vector<HWND> unplaced;
    for (HWND child : a.iconic) {
        WindowRecord* rec = FindWindowRecord(child);
        QMdiSubWindow* sub = SubWindowOf(child);
        if (!rec || !sub) continue;
        // Icons without a place wait for the second pass, when the rectangles of all the placed
        // ones are known.
        if (!rec->iconPlace) {
            unplaced.push_back(child);
            continue;
        }
        QPoint place = *rec->iconPlace;
        // Only the shown position is limited, not the stored one: an icon of height 30 kept at y
        // 370 moves to 270 when the area shrinks to 300, and returns to 370 when it grows back to
        // 400.
        place.setY(std::min(place.y(), std::max(0, a.area.height() - sub->height())));
        sub->move(place);
        taken.push_back(sub->geometry());
    }
    for (HWND child : unplaced) {
        QMdiSubWindow* sub = SubWindowOf(child);
        QSize size = sub->size();
        QRect slot(QPoint(0, a.area.height() - size.height()), size);
        auto busy = [&] {
            return std::any_of(taken.begin(), taken.end(),
                               [&](const QRect& r) { return r.intersects(slot); });
        };
        // Tries slots to the right, then the next row up. The search ends at the top edge even if
        // the slot is taken, so with a full area icons may overlap.
        while (busy() && slot.top() > 0) {
            slot.translate(size.width(), 0);
            // QRect::right() is left + width - 1, so a slot that ends exactly at the area's edge
            // still fits.
            if (slot.right() >= a.area.width()) slot.moveTo(0, slot.top() - size.height());
        }
        sub->move(slot.topLeft());
        FindWindowRecord(child)->iconPlace = slot.topLeft();
        taken.push_back(slot);
    }
}

namespace {

// With an area of 800 by 600, a step of 24 and 3 windows, places is 12 and spread 2, so each
// window is 752 by 552 at offsets 0, 24 and 48, and the last one ends exactly at the corner.
void Cascade(HWND client)
{
    Arrangement a = Collect(client);
    Restore(a.normal);
    int n = int(a.normal.size());
    if (n == 0) return MdiArrangeIcons(client);
    int step = CascadeStep(client);
    // Leaves the icon row free, but keeps at least two steps of height so that a small client
    // still gives a usable size.
    QSize area(a.area.width(), std::max(a.area.height() - a.iconRow, step * 2));
    int places = std::max(1, (area.height() / 2) / step);  // offsets before starting over
    int spread = std::min(n, places) - 1;
    // However many windows there are, the size does not fall below half the area.
    int w = std::max(area.width() - spread * step, area.width() / 2);
    int h = std::max(area.height() - spread * step, area.height() / 2);
    // Bottom of the Z order first, so that the active window ends on top.
    for (int i = 0; i < n; ++i) {
        HWND child = a.normal[size_t(n - 1 - i)];
        int offset = (i % places) * step;
        MoveWindow(child, offset, offset, w, h, FALSE);
        if (QMdiSubWindow* sub = SubWindowOf(child)) sub->raise();
    }
    MdiArrangeIcons(client);
}

// Five windows make 3 columns and 2 rows: three in the first row, and two in the last, each half
// the width.
void Tile(HWND client)
{
    Arrangement a = Collect(client);
    Restore(a.normal);
    int n = int(a.normal.size());
    if (n == 0) return MdiArrangeIcons(client);
    QSize area(a.area.width(), std::max(a.area.height() - a.iconRow, 1));
    int columns = int(std::ceil(std::sqrt(double(n))));
    int rows = (n + columns - 1) / columns;
    int placed = 0;
    for (int row = 0; row < rows; ++row) {
        int inRow = row == rows - 1 ? n - placed : columns;  // the last row spreads its windows
        for (int c = 0; c < inRow; ++c, ++placed) {
            // Both edges come from the full width, so rounding leaves no gaps: 100 pixels over 3
            // columns give edges 0, 33, 66 and 100.
            int x0 = c * area.width() / inRow, x1 = (c + 1) * area.width() / inRow;
            int y0 = row * area.height() / rows, y1 = (row + 1) * area.height() / rows;
            MoveWindow(a.normal[size_t(placed)], x0, y0, x1 - x0, y1 - y0, FALSE);
        }
    }
    MdiArrangeIcons(client);
}

}  // namespace

// ---------------------------------------------------------------- a maximised child

namespace {

// The child shown maximised: the active one when it is, else any other.
HWND MaximizedChild(HWND client)
{
    MdiState* mdi = StateOf(client);
    if (!mdi) return nullptr;
    auto maximized = [](HWND child) {
        WindowRecord* rec = FindWindowRecord(child);
        QMdiSubWindow* sub = SubWindowOf(child);
        // A child being destroyed or already out of its area does not count, even if its subwindow
        // still reports itself maximised.
        return rec && !rec->destroying && sub && sub->mdiArea() && sub->isMaximized();
    };
    if (maximized(mdi->active)) return mdi->active;
    for (HWND child : mdi->order)
        if (maximized(child)) return child;
    return nullptr;
}

// Looks at direct children only, so a menu bar deeper inside the frame is not taken for the
// frame's own.
QMenuBar* FrameMenuBar(WindowRecord* frame)
{
    return frame->outer ? frame->outer->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)
                        : nullptr;
}

// The child is looked up at the click, so the buttons stay right when another child becomes the
// maximised one. The command is posted, not sent, so the Qt signal handler returns before the
// child acts on it and the buttons may go.
void PostSysCommand(HWND client, UINT command)
{
    if (HWND child = MaximizedChild(client)) PostMessage(child, WM_SYSCOMMAND, command, 0);
}

// The maximised child's system menu, at the left end of the frame's menu bar.
QToolButton* MakeSystemMenuButton(HWND client, QMenuBar* bar)
{
    auto* button = new QToolButton(bar);
    button->setAutoRaise(true);
    button->setPopupMode(QToolButton::InstantPopup);
    // Without this a click would take the keyboard focus away from the child.
    button->setFocusPolicy(Qt::NoFocus);
    auto* menu = new QMenu(button);
    struct Entry {
        UINT command;
        const char* text;
    };
    // An entry without text is a separator. The keys after the tab are only shown;
    // TranslateMDISysAccel handles them.
    static const Entry entries[] = {{SC_RESTORE, "&Restore"},
                                    {SC_MINIMIZE, "Mi&nimize"},
                                    {0, nullptr},
                                    {SC_CLOSE, "&Close\tCtrl+F4"},
                                    {0, nullptr},
                                    {SC_NEXTWINDOW, "Nex&t\tCtrl+F6"}};
    for (const Entry& entry : entries) {
        if (!entry.text) {
            menu->addSeparator();
            continue;
        }
        UINT command = entry.command;
        QObject::connect(menu->addAction(FromText(entry.text)), &QAction::triggered,
                         [client, command] { PostSysCommand(client, command); });
    }
    button->setMenu(menu);
    return button;
}

// The maximised child's restore button, at the right end of the frame's menu bar.
QToolButton* MakeRestoreButton(HWND client, QMenuBar* bar)
{
    auto* button = new QToolButton(bar);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(bar->style()->standardIcon(QStyle::SP_TitleBarNormalButton, nullptr, button));
    QObject::connect(button, &QToolButton::clicked, [client] { PostSysCommand(client, SC_RESTORE); });
    return button;
}

void SetCorner(QMenuBar* bar, Qt::Corner corner, QWidget* widget)
{
    QWidget* old = bar->cornerWidget(corner);
    // Without this test the widget in use would be hidden and deleted below as the old one.
    if (old == widget) return;
    bar->setCornerWidget(widget, corner);
    if (widget) widget->show();
    if (old) {
        old->hide();
        // Deleted later, because the old button may still be handling an event.
        old->deleteLater();
    }
}

}  // namespace

// Brings the frame's caption and menu bar corners in line with the present state, so it can be
// called after any change. With no maximised child the caption is the plain frame text and the
// corners are emptied; otherwise it reads like "Frame - [Child]".
void MdiShowMaximized(HWND client)
{
    WindowRecord* clientRec = FindWindowRecord(client);
    WindowRecord* frame = clientRec ? FindWindowRecord(clientRec->parent) : nullptr;
    if (!frame || frame->destroying || !frame->outer || !frame->outer->isWindow()) return;
    HWND child = MaximizedChild(client);
    WindowRecord* childRec = FindWindowRecord(child);
    // The frame keeps its own text (GetWindowText reads it); only the caption
    // shown carries the child's title.
    QString caption = FromText(frame->text.c_str());
    if (childRec) caption += QString(" - [%1]").arg(FromText(childRec->text.c_str()));
    frame->outer->setWindowTitle(caption);
    QMenuBar* bar = FrameMenuBar(frame);
    if (!bar) return;
    if (!childRec) {
        SetCorner(bar, Qt::TopLeftCorner, nullptr);
        SetCorner(bar, Qt::TopRightCorner, nullptr);
        return;
    }
    // An existing button is kept and only its icon renewed, as its commands are not tied to one
    // child.
    auto* menuButton = qobject_cast<QToolButton*>(bar->cornerWidget(Qt::TopLeftCorner));
    if (!menuButton) menuButton = MakeSystemMenuButton(client, bar);
    QIcon icon = childRec->outer ? childRec->outer->windowIcon() : QIcon();
    menuButton->setIcon(icon.isNull() ? bar->style()->standardIcon(QStyle::SP_TitleBarMenuButton)
                                      : icon);
    SetCorner(bar, Qt::TopLeftCorner, menuButton);
    if (!bar->cornerWidget(Qt::TopRightCorner))
        SetCorner(bar, Qt::TopRightCorner, MakeRestoreButton(client, bar));
}

// The caption is composed again from the frame's new text, so a maximised child's title stays in
// it.
void MdiFrameRetitled(HWND frame)
{
    WindowRecord* rec = FindWindowRecord(frame);
    if (!rec) return;
    for (HWND child : rec->children)
        if (WindowRecord* c = FindWindowRecord(child); c && c->kind == WindowKind::MdiClient)
            MdiShowMaximized(child);
}

// ---------------------------------------------------------------- the client

void MdiClientCreated(HWND client, const CLIENTCREATESTRUCT* ccs)
{
    WindowRecord* rec = FindWindowRecord(client);
    if (!rec) return;
    rec->mdi = std::make_unique<MdiState>();
    if (ccs) {
        rec->mdi->windowMenu = ccs->hWindowMenu;
        rec->mdi->idFirstChild = ccs->idFirstChild;
    }
    // The area is also the connection's context, so the handler goes with it. Qt reports a null
    // subwindow when none is active any more; that is ignored and the layer keeps its own active
    // child.
    if (QMdiArea* area = AreaOf(client))
        QObject::connect(area, &QMdiArea::subWindowActivated, area, [client](QMdiSubWindow* sub) {
            if (sub) MdiChildActivatedByQt(client, WindowFromWidget(sub));
        });
}

void MdiChildActivatedByQt(HWND client, HWND child)
{
    MdiState* mdi = StateOf(client);
    // Changes the layer makes itself are muted by syncing; what remains is Qt's own activation,
    // such as a click.
    if (!mdi || mdi->syncing || !child || child == mdi->active) return;
    Activate(client, child);
}

void MdiChildRetitled(HWND client)
{
    RefreshWindowList(client);
    MdiShowMaximized(client);
}

// Takes the child out of the layer's lists before Qt's, then picks a successor, then repairs
// stacking, caption and window list.
void MdiChildDestroying(HWND client, HWND child)
{
    MdiState* mdi = StateOf(client);
    WindowRecord* rec = FindWindowRecord(client);
    if (!mdi || !rec) return;
    bool wasActive = mdi->active == child;
    bool listed = IsChildOf(mdi, child);
    std::erase(mdi->order, child);
    // Cleared first, so that Activate below finds no old child and sends no deactivation to the
    // one being destroyed.
    if (wasActive) mdi->active = nullptr;
    // When the client itself is going, no successor, caption or list is needed.
    if (rec->destroying) return;
    // Qt picks another subwindow when one is removed; its signal is muted because the layer
    // chooses by its own Z order.
    ++mdi->syncing;
    QMdiSubWindow* sub = SubWindowOf(child);
    if (QMdiArea* area = AreaOf(client); area && sub) area->removeSubWindow(sub);
    --mdi->syncing;
    if (wasActive) {
        for (HWND next : rec->children)
            if (next != child && IsChildOf(mdi, next)) {
                // The first match is the topmost remaining child. The loop must end here, since
                // Activate reorders the list being walked.
                Activate(client, next);
                break;
            }
        // With no child left to take the focus, it goes to the frame rather than staying on a
        // dying window.
        if (!mdi->active && GetFocus() == child) SetFocus(GetParent(client));
    }
    Restack(client);
    MdiShowMaximized(client);
    // A child destroyed before Create listed it has no entry to remove.
    if (listed) RefreshWindowList(client);
}

LRESULT MdiClientProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    MdiState* mdi = StateOf(hwnd);
    // Read ahead for the messages that carry a child here; the others do not use it.
    HWND child = reinterpret_cast<HWND>(wParam);
    switch (msg) {
    case WM_MDICREATE: return Create(hwnd, reinterpret_cast<const MDICREATESTRUCT*>(lParam));
    case WM_MDIDESTROY:
        if (IsChildOf(mdi, child)) DestroyWindow(child);
        return 0;
    case WM_MDIACTIVATE: Activate(hwnd, child); return 0;
    case WM_MDIGETACTIVE:
        return mdi && IsWindow(mdi->active) ? reinterpret_cast<LRESULT>(mdi->active) : 0;
    case WM_MDINEXT: Next(hwnd, child, lParam != 0); return 0;
    case WM_MDICASCADE: Cascade(hwnd); return 1;
    case WM_MDITILE: Tile(hwnd); return 1;
    case WM_MDIICONARRANGE: MdiArrangeIcons(hwnd); return 0;
    case WM_SIZE: MdiKeepIconPlaces(hwnd); return 0;
    case WM_MDIRESTORE:
        if (IsChildOf(mdi, child)) ShowWindow(child, SW_RESTORE);
        return 0;
    case WM_MDIMAXIMIZE:
        if (IsChildOf(mdi, child)) ShowWindow(child, SW_SHOWMAXIMIZED);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// ---------------------------------------------------------------- default procedures

LRESULT DefFrameProc(HWND hwnd, HWND hwndClient, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_COMMAND: {
        MdiState* mdi = StateOf(hwndClient);
        UINT id = LOWORD(wParam);
        // The first comparison guards the unsigned subtraction. With idFirstChild 100, id 102
        // means mdi->order[2]; ids beyond the list go on to DefWindowProc.
        if (mdi && id >= mdi->idFirstChild && id - mdi->idFirstChild < mdi->order.size()) {
            HWND child = mdi->order[id - mdi->idFirstChild];
            // Activate does not restore a minimised child, so that is done first.
            if (IsIconic(child)) SendMessage(hwndClient, WM_MDIRESTORE, WPARAM(child), 0);
            SendMessage(hwndClient, WM_MDIACTIVATE, WPARAM(child), 0);
            return 0;
        }
        break;
    }
    case WM_SIZE:
        if (IsWindow(hwndClient)) {
            RECT rc;
            GetClientRect(hwnd, &rc);
            MoveWindow(hwndClient, 0, 0, rc.right, rc.bottom, TRUE);
        }
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT DefMDIChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SYSCOMMAND:
        // The low four bits of a WM_SYSCOMMAND are reserved for the system and must be masked off
        // before comparing.
        switch (wParam & 0xFFF0) {
        // Closing goes by way of WM_CLOSE, so the child's own procedure can ask or refuse; left to
        // the default, WM_CLOSE becomes WM_MDIDESTROY for the client, which destroys the window.
        case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); return 0;
        case SC_NEXTWINDOW: SendMessage(GetParent(hwnd), WM_MDINEXT, WPARAM(hwnd), 0); return 0;
        case SC_PREVWINDOW: SendMessage(GetParent(hwnd), WM_MDINEXT, WPARAM(hwnd), 1); return 0;
        }
        break;
    case WM_CLOSE: SendMessage(GetParent(hwnd), WM_MDIDESTROY, WPARAM(hwnd), 0); return 0;
    case WM_MDIACTIVATE: return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Ctrl+F4 closes the active child, Ctrl+F6 (Ctrl+Shift+F6) moves to the next
// (previous) one; without an active child the keys are left to the caller.
BOOL TranslateMDISysAccel(HWND hwndClient, MSG* msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    bool shift = msg->lParam & KEY_SHIFT_BIT;
    bool ctrl = msg->lParam & KEY_CONTROL_BIT;
    bool alt = msg->lParam & KEY_ALT_BIT;
    if (!ctrl || alt) return FALSE;
    MdiState* mdi = StateOf(hwndClient);
    // A disabled client leaves the keys alone too.
    if (!mdi || !IsWindowEnabled(hwndClient) || !IsWindow(mdi->active)) return FALSE;
    UINT command = 0;
    // Ctrl+Shift+F4 is not taken; Shift only has a meaning with F6.
    if (msg->wParam == VK_F4 && !shift) command = SC_CLOSE;
    else if (msg->wParam == VK_F6) command = shift ? SC_PREVWINDOW : SC_NEXTWINDOW;
    else return FALSE;
    SendMessage(mdi->active, WM_SYSCOMMAND, command, 0);
    return TRUE;
}
