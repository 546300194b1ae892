// The MDI client and its children: creation, activation with WM_MDIACTIVATE,
// the active child after a destroy with the stacking of the others kept,
// a maximised child shown in the frame's caption and menu bar, minimised
// children and their icons dragged, cascade, tile and the row of icons, the window list in
// the Window popup with ids from 999 and the active one checked, the frame's
// default processing (the list's commands, the client sized to the frame),
// and the keys Ctrl+F4 and Ctrl+F6.
#include <QAbstractButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>

#include "support/window_test_support.h"

using namespace wintest;

namespace {

HWND FrameClient = nullptr;
HMENU FrameWindowMenu = nullptr;

// A frame as the program makes one: the client made in WM_CREATE, every
// message then left to the frame's default processing.
LRESULT FRAMETESTWNDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Log().push_back({hwnd, msg, wParam, lParam});
    if (msg == WM_CREATE) {
        CLIENTCREATESTRUCT ccs{FrameWindowMenu, 999};
        FrameClient = CreateWindow("MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, hwnd,
                                   (HMENU)1, nullptr, &ccs);
        return 0;
    }
    return DefFrameProc(hwnd, FrameClient, msg, wParam, lParam);
}

class PlatformMdi : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterRecordClasses();
        ASSERT_TRUE(RegisterPlainClass("FrameTest", FRAMETESTWNDPROC));
        menu = LoadMenu(nullptr, "QUORVALE");
        FrameWindowMenu = windowMenu = GetSubMenu(menu, 4);
        frame = CreateWindow("FrameTest", "frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 800,
                             600, nullptr, menu, nullptr, nullptr);
        ASSERT_TRUE(frame);
        client = FrameClient;
        ASSERT_TRUE(IsWindow(client));
        ShowWindow(frame, SW_SHOWNORMAL);
        BeginRecording();
    }
    void TearDown() override { EndRecording(frame); }
    HWND Child(const char* title, int x = 0, int y = 0, int cx = 300, int cy = 200)
    {
        MDICREATESTRUCT mcs{"RecordChild", title, nullptr, x, y, cx, cy, 0, 0};
        return (HWND)SendMessage(client, WM_MDICREATE, 0, (LPARAM)&mcs);
    }
    HWND Active() { return (HWND)SendMessage(client, WM_MDIGETACTIVE, 0, 0); }
    // Place and size in the client's coordinates.
    RECT Place(HWND child)
    {
        RECT c, p;
        GetWindowRect(child, &c);
        GetWindowRect(client, &p);
        return {c.left - p.left, c.top - p.top, c.right - p.left, c.bottom - p.top};
    }
    std::vector<std::string> WindowList()
    {
        std::vector<std::string> texts;
        int count = GetMenuItemCount(windowMenu);
        for (int i = 0; i < count; ++i) {
            UINT id = GetMenuItemID(windowMenu, i);
            if (id < 999 || id == UINT(-1)) continue;
            char text[64];
            GetMenuString(windowMenu, id, text, sizeof text, MF_BYCOMMAND);
            bool checked = GetMenuState(windowMenu, id, MF_BYCOMMAND) & MF_CHECKED;
            texts.push_back(std::to_string(id) + (checked ? " * " : " ") + text);
        }
        return texts;
    }

    HMENU menu = nullptr, windowMenu = nullptr;
    HWND frame = nullptr, client = nullptr;
};

TEST_F(PlatformMdi, FrameSizesTheClientToItsClientArea)
{
    RECT frameClient, clientRect;
    GetClientRect(frame, &frameClient);
    GetClientRect(client, &clientRect);
    EXPECT_GT(frameClient.right, 0);
    EXPECT_EQ(clientRect.right, frameClient.right);
    EXPECT_EQ(clientRect.bottom, frameClient.bottom);
    EXPECT_EQ(GetWindow(frame, GW_CHILD), client);
    RECT wr;
    GetWindowRect(frame, &wr);
    MoveWindow(frame, 0, 0, (wr.right - wr.left) - 100, (wr.bottom - wr.top) - 50, TRUE);
    RECT after;
    GetClientRect(client, &after);
    EXPECT_EQ(after.right, frameClient.right - 100);
    EXPECT_EQ(after.bottom, frameClient.bottom - 50);
}

TEST_F(PlatformMdi, NewChildIsActiveAndOnTopWithItsPlaceAndCreationData)
{
    EXPECT_EQ(Active(), nullptr);
    // The creation data live only while WM_MDICREATE runs: read them in WM_CREATE.
    bool sawCreationData = false;
    std::string createdTitle;
    Answers() = [&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg == WM_CREATE) {
            auto* mcs =
                static_cast<MDICREATESTRUCT*>(reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams);
            sawCreationData = mcs != nullptr;
            if (mcs && mcs->szTitle) createdTitle = mcs->szTitle;
        }
        return std::nullopt;
    };
    HWND a = Child("a", 10, 20, 300, 200);
    ASSERT_TRUE(a);
    ASSERT_TRUE(sawCreationData);
    EXPECT_EQ(createdTitle, "a");
    RECT place = Place(a);
    EXPECT_EQ(place.left, 10);
    EXPECT_EQ(place.top, 20);
    EXPECT_EQ(place.right - place.left, 300);
    EXPECT_EQ(place.bottom - place.top, 200);
    RECT inner;
    GetClientRect(a, &inner);
    EXPECT_GT(inner.right, 0);
    EXPECT_LT(inner.right, 300);  // the frame and title bar take their share
    EXPECT_LT(inner.bottom, 200);
    HWND b = Child("b");
    EXPECT_EQ(Active(), b);
    EXPECT_EQ(GetWindow(client, GW_CHILD), b);
    EXPECT_EQ(GetParent(b), client);
    EXPECT_EQ(GetWindow(b, GW_OWNER), nullptr);
}

TEST_F(PlatformMdi, ActivationTellsBothChildrenAndDestroyMovesItOn)
{
    HWND a = Child("a"), b = Child("b"), c = Child("c");
    Log().clear();
    SendMessage(client, WM_MDIACTIVATE, (WPARAM)a, 0);
    EXPECT_EQ(Active(), a);
    EXPECT_EQ(GetWindow(client, GW_CHILD), a);
    ASSERT_EQ(MessagesOf(c, WM_MDIACTIVATE).size(), 1u);
    ASSERT_EQ(MessagesOf(a, WM_MDIACTIVATE).size(), 1u);
    EXPECT_EQ(MessagesOf(a, WM_MDIACTIVATE)[0].lParam, (LPARAM)a);  // the one activated
    EXPECT_EQ(MessagesOf(a, WM_MDIACTIVATE)[0].wParam, (WPARAM)c);  // the one left
    // The active child goes: the next in Z order (c, the last active) takes over.
    SendMessage(client, WM_MDIDESTROY, (WPARAM)a, 0);
    EXPECT_FALSE(IsWindow(a));
    EXPECT_EQ(Active(), c);
    // A child that is not active goes: the active one stays.
    SendMessage(client, WM_MDIDESTROY, (WPARAM)b, 0);
    EXPECT_EQ(Active(), c);
    SendMessage(client, WM_MDIDESTROY, (WPARAM)c, 0);
    EXPECT_EQ(Active(), nullptr);
    EXPECT_EQ(GetWindow(client, GW_CHILD), nullptr);
    // A foreign window is not destroyed through the client.
    HWND other = CreateWindow("Record", "x", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
    SendMessage(client, WM_MDIDESTROY, (WPARAM)other, 0);
    EXPECT_TRUE(IsWindow(other));
    DestroyWindow(other);
}

// The frame as the screen shows it: the visible top-level widget holding the
// MDI area (the fixture has one).
QWidget* FrameOnScreen()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->findChild<QMdiArea*>()) return w;
    return nullptr;
}

// The titles of the children as the screen stacks them, topmost first.
std::vector<std::string> ScreenStacking(HWND frame)
{
    std::vector<std::string> titles;
    QWidget* shell = FrameOnScreen();
    QMdiArea* area = shell ? shell->findChild<QMdiArea*>() : nullptr;
    if (!area || !IsWindow(frame)) return titles;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::StackingOrder))
        titles.insert(titles.begin(), sub->windowTitle().toStdString());
    return titles;
}

std::vector<std::string> LayerStacking(HWND client)
{
    std::vector<std::string> titles;
    for (HWND w = GetWindow(client, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        char text[64];
        GetWindowText(w, text, sizeof text);
        titles.push_back(text);
    }
    return titles;
}

TEST_F(PlatformMdi, ClosingTheActiveChildLeavesTheOthersStackedAsTheyWere)
{
    // Two runs of three graphs, the second on top; Ctrl+F6 from the last one
    // goes round to the first one made, which is then closed.
    for (const char* title : {"s2 X", "s2 Y", "s2 C", "ex X", "ex Y", "ex C"}) Child(title);
    SendMessage(client, WM_MDINEXT, 0, 0);
    std::vector<std::string> before = {"s2 X", "ex C", "ex Y", "ex X", "s2 C", "s2 Y"};
    ASSERT_EQ(LayerStacking(client), before);
    ASSERT_EQ(ScreenStacking(frame), before);
    SendMessage(Active(), WM_SYSCOMMAND, SC_CLOSE, 0);
    PlatformPumpMessages();
    std::vector<std::string> after(before.begin() + 1, before.end());
    char text[64];
    GetWindowText(Active(), text, sizeof text);
    EXPECT_STREQ(text, "ex C");
    EXPECT_EQ(LayerStacking(client), after);
    EXPECT_EQ(ScreenStacking(frame), after);
    // A child below the others goes: the rest keep their order too.
    HWND second = GetWindow(GetWindow(client, GW_CHILD), GW_HWNDNEXT);
    SendMessage(client, WM_MDIDESTROY, (WPARAM)second, 0);
    after.erase(after.begin() + 1);
    EXPECT_EQ(LayerStacking(client), after);
    EXPECT_EQ(ScreenStacking(frame), after);
}

TEST_F(PlatformMdi, MaximisedChildShowsItsTitleAndButtonsInTheFrame)
{
    QWidget* shell = FrameOnScreen();
    ASSERT_TRUE(shell);
    QMenuBar* bar = shell->findChild<QMenuBar*>();
    ASSERT_TRUE(bar);
    auto caption = [&] { return shell->windowTitle().toStdString(); };
    auto text = [](HWND w) {
        char buffer[64];
        GetWindowText(w, buffer, sizeof buffer);
        return std::string(buffer);
    };
    auto corner = [&](Qt::Corner c) {
        QWidget* w = bar->cornerWidget(c);
        return w && !w->isHidden() ? w : nullptr;
    };
    HWND a = Child("a"), b = Child("b");
    ShowWindow(b, SW_SHOWMAXIMIZED);
    PlatformPumpMessages();
    EXPECT_EQ(caption(), "frame - [b]");
    EXPECT_EQ(text(frame), "frame");  // the program's own text stays
    EXPECT_TRUE(corner(Qt::TopLeftCorner));
    EXPECT_TRUE(corner(Qt::TopRightCorner));
    // No title bar of its own: its client area is the whole MDI client.
    RECT inner, area;
    GetClientRect(b, &inner);
    GetClientRect(client, &area);
    EXPECT_EQ(inner.right, area.right);
    EXPECT_EQ(inner.bottom, area.bottom);

    // The caption follows both titles.
    SetWindowText(b, "b2");
    EXPECT_EQ(caption(), "frame - [b2]");
    SetWindowText(frame, "other");
    EXPECT_EQ(caption(), "other - [b2]");
    EXPECT_EQ(text(frame), "other");

    // The next child shown takes the maximised place.
    SendMessage(client, WM_MDINEXT, 0, 0);
    PlatformPumpMessages();
    EXPECT_EQ(Active(), a);
    RECT aInner;
    GetClientRect(a, &aInner);
    EXPECT_EQ(aInner.right, area.right);
    EXPECT_EQ(aInner.bottom, area.bottom);
    EXPECT_EQ(caption(), "other - [a]");

    // The restore button at the right end restores it, and the frame with it.
    auto* restore = qobject_cast<QAbstractButton*>(corner(Qt::TopRightCorner));
    ASSERT_TRUE(restore);
    restore->click();
    PlatformPumpMessages();
    GetClientRect(a, &aInner);
    EXPECT_LT(aInner.bottom, area.bottom);
    EXPECT_EQ(caption(), "other");
    EXPECT_FALSE(corner(Qt::TopLeftCorner));
    EXPECT_FALSE(corner(Qt::TopRightCorner));
    EXPECT_FALSE(MessagesOf(a, WM_SYSCOMMAND).empty());

    // Closing a maximised child restores the frame as well.
    SendMessage(client, WM_MDIMAXIMIZE, (WPARAM)a, 0);
    EXPECT_EQ(caption(), "other - [a]");
    SendMessage(client, WM_MDIDESTROY, (WPARAM)a, 0);
    SendMessage(client, WM_MDIDESTROY, (WPARAM)b, 0);
    EXPECT_EQ(caption(), "other");
    EXPECT_FALSE(corner(Qt::TopLeftCorner));
    EXPECT_FALSE(corner(Qt::TopRightCorner));
}

TEST_F(PlatformMdi, ChildThatFailsItsCreationIsNotMade)
{
    Answers() = [](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_CREATE) return std::nullopt;
        DestroyWindow(hwnd);  // as a graph window without memory does
        return 0;
    };
    EXPECT_EQ(Child("fails"), nullptr);
    EXPECT_EQ(Active(), nullptr);
    EXPECT_EQ(GetWindow(client, GW_CHILD), nullptr);
    EXPECT_TRUE(WindowList().empty());
}

TEST_F(PlatformMdi, WindowListFollowsTheChildrenWithTheActiveOneChecked)
{
    EXPECT_TRUE(WindowList().empty());
    int itemsBefore = GetMenuItemCount(windowMenu);
    HWND a = Child("first"), b = Child("second");
    EXPECT_EQ(WindowList(), (std::vector<std::string>{"999 &1 first", "1000 * &2 second"}));
    EXPECT_EQ(GetMenuItemCount(windowMenu), itemsBefore + 3);  // a separator and two windows
    SetWindowText(a, "renamed");
    SendMessage(client, WM_MDIACTIVATE, (WPARAM)a, 0);
    EXPECT_EQ(WindowList(), (std::vector<std::string>{"999 * &1 renamed", "1000 &2 second"}));
    // The list's command activates its window (through the frame's default processing).
    SendMessage(frame, WM_COMMAND, 1000, 0);
    EXPECT_EQ(Active(), b);
    // Ids follow the list: after the first window goes, the second is 999.
    SendMessage(client, WM_MDIDESTROY, (WPARAM)a, 0);
    EXPECT_EQ(WindowList(), (std::vector<std::string>{"999 * &1 second"}));
    SendMessage(client, WM_MDIDESTROY, (WPARAM)b, 0);
    EXPECT_TRUE(WindowList().empty());
    EXPECT_EQ(GetMenuItemCount(windowMenu), itemsBefore);
}

TEST_F(PlatformMdi, MinimisedChildStaysActiveGetsNoPaintAndComesBack)
{
    HWND a = Child("a"), b = Child("b");
    PlatformPumpMessages();
    Log().clear();
    ShowWindow(b, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(b));
    EXPECT_FALSE(IsIconic(a));
    EXPECT_EQ(Active(), b);
    ASSERT_FALSE(MessagesOf(b, WM_SIZE).empty());
    EXPECT_EQ(MessagesOf(b, WM_SIZE).back().wParam, WPARAM(SIZE_MINIMIZED));
    InvalidateRect(b, nullptr, TRUE);
    PlatformPumpMessages();
    EXPECT_EQ(Count(b, WM_PAINT), 0);
    // Choosing it from the window list restores it.
    SendMessage(client, WM_MDIACTIVATE, (WPARAM)a, 0);
    SendMessage(frame, WM_COMMAND, 1000, 0);
    EXPECT_FALSE(IsIconic(b));
    EXPECT_EQ(Active(), b);
    EXPECT_EQ(MessagesOf(b, WM_SIZE).back().wParam, WPARAM(SIZE_RESTORED));
    PlatformPumpMessages();
    EXPECT_EQ(Count(b, WM_PAINT), 1);
}

TEST_F(PlatformMdi, CascadeTileAndIconsArrangeTheChildren)
{
    HWND a = Child("a", 5, 5), b = Child("b", 50, 60), c = Child("c", 100, 10), d = Child("d");
    ShowWindow(d, SW_MINIMIZE);
    SendMessage(client, WM_MDIACTIVATE, (WPARAM)b, 0);
    RECT area;
    GetClientRect(client, &area);

    SendMessage(client, WM_MDICASCADE, 0, 0);
    // The active window ends on top, the others follow it down the Z order;
    // each is one equal step further right and down, all of one size.
    RECT top = Place(GetWindow(client, GW_CHILD));
    EXPECT_EQ(GetWindow(client, GW_CHILD), b);
    std::vector<RECT> places;
    for (HWND w = GetWindow(client, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        if (!IsIconic(w)) places.push_back(Place(w));
    ASSERT_EQ(places.size(), 3u);
    int step = places[0].left - places[1].left;
    EXPECT_GT(step, 0);
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(places[i].left, int(places.size() - 1 - i) * step) << i;
        EXPECT_EQ(places[i].top, places[i].left) << i;
        EXPECT_EQ(places[i].right - places[i].left, top.right - top.left);
        EXPECT_LE(places[i].right, area.right);
        EXPECT_LE(places[i].bottom, area.bottom);
    }
    RECT icon = Place(d);
    EXPECT_TRUE(IsIconic(d));
    EXPECT_EQ(icon.left, 0);
    EXPECT_EQ(icon.bottom, area.bottom);
    EXPECT_EQ(Active(), b);

    SendMessage(client, WM_MDITILE, 0, 0);
    // Three windows: two columns, the last row spreads its one window; no
    // overlap, the whole area above the icons covered.
    RECT ra = Place(a), rb = Place(b), rc = Place(c);
    int columnsWidth = (rb.right - rb.left) + (rc.right - rc.left);
    EXPECT_TRUE((ra.right - ra.left == area.right) || (rb.right - rb.left == area.right) ||
                (rc.right - rc.left == area.right));
    EXPECT_LE(columnsWidth, area.right + 1);
    for (RECT r : {ra, rb, rc}) {
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.right, area.right);
        EXPECT_LE(r.bottom, icon.top);
    }
    EXPECT_TRUE(IsIconic(d));

    // Icons line up from the left along the bottom.
    ShowWindow(a, SW_MINIMIZE);
    SendMessage(client, WM_MDIICONARRANGE, 0, 0);
    RECT i1 = Place(a), i2 = Place(d);
    EXPECT_EQ(i1.bottom, area.bottom);
    EXPECT_EQ(i2.bottom, area.bottom);
    EXPECT_EQ(std::min(i1.left, i2.left), 0);
    EXPECT_EQ(std::max(i1.left, i2.left), std::min(i1.right, i2.right));
}

// Drags a child's icon by its title through the mouse events a person makes.
void DragIcon(HWND frame, const char* title, QPoint by)
{
    QWidget* shell = FrameOnScreen();
    QMdiArea* area = shell ? shell->findChild<QMdiArea*>() : nullptr;
    ASSERT_TRUE(area && IsWindow(frame));
    QMdiSubWindow* icon = nullptr;
    for (QMdiSubWindow* sub : area->subWindowList())
        if (sub->windowTitle() == title) icon = sub;
    ASSERT_TRUE(icon && icon->isMinimized());
    QPoint grip(icon->width() / 3, icon->height() / 2);  // on the title, off the buttons
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), QPointF(icon->mapToGlobal(at)), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(icon, &event);
    };
    send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
    // Each move is in the icon's coordinates of the moment: it follows the mouse.
    send(QEvent::MouseMove, grip + by / 2, Qt::LeftButton);
    send(QEvent::MouseMove, grip + by - by / 2, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, grip, Qt::NoButton);
}

TEST_F(PlatformMdi, IconsMoveWithTheMouseUntilArrangedAlongTheBottom)
{
    HWND a = Child("a"), b = Child("b"), c = Child("c"), d = Child("d");
    ShowWindow(a, SW_MINIMIZE);
    ShowWindow(b, SW_MINIMIZE);
    RECT area;
    GetClientRect(client, &area);
    RECT before = Place(a);
    DragIcon(frame, "a", QPoint(120, -200));
    RECT moved = Place(a);
    EXPECT_EQ(moved.left, before.left + 120);
    EXPECT_EQ(moved.top, before.top - 200);

    // Icons made later leave the dragged one where it is and take the free
    // places along the bottom, from the left.
    ShowWindow(c, SW_MINIMIZE);
    RECT ib = Place(b), ic = Place(c);
    EXPECT_EQ(Place(a).left, moved.left);
    EXPECT_EQ(Place(a).top, moved.top);
    EXPECT_EQ(ic.left, 0);
    EXPECT_EQ(ic.bottom, area.bottom);
    EXPECT_EQ(ib.bottom, area.bottom);
    EXPECT_GE(ib.left, ic.right);
    // Restoring another child leaves the icons as they are too.
    ShowWindow(d, SW_MINIMIZE);
    ShowWindow(d, SW_RESTORE);
    EXPECT_EQ(Place(a).top, moved.top);

    // An icon stays inside the client however far it is dragged.
    DragIcon(frame, "b", QPoint(5000, 5000));
    RECT far = Place(b);
    EXPECT_EQ(far.right, area.right);
    EXPECT_EQ(far.bottom, area.bottom);

    // Arrange Icons lines them all up along the bottom, left to right.
    SendMessage(client, WM_MDIICONARRANGE, 0, 0);
    std::vector<RECT> row = {Place(a), Place(b), Place(c)};
    std::sort(row.begin(), row.end(), [](RECT l, RECT r) { return l.left < r.left; });
    EXPECT_EQ(row[0].left, 0);
    for (size_t i = 0; i < row.size(); ++i) {
        EXPECT_EQ(row[i].bottom, area.bottom) << i;
        if (i > 0) {
            EXPECT_EQ(row[i].left, row[i - 1].right) << i;
        }
    }
}

TEST_F(PlatformMdi, CtrlF6MovesToTheNextChildAndCtrlF4ClosesTheActiveOne)
{
    HWND a = Child("a"), b = Child("b"), c = Child("c");
    SendMessage(client, WM_MDIACTIVATE, (WPARAM)a, 0);
    PlatformPumpMessages();
    // The keys go to the active child, which has the focus.
    auto press = [&](UINT vk, UINT mods) {
        PlatformKeyPressForTests(Active(), vk, mods);
        RunProgramLoop(frame, client, nullptr);
        return Active();
    };
    EXPECT_EQ(press(VK_F6, FCONTROL), b);
    EXPECT_EQ(press(VK_F6, FCONTROL), c);
    EXPECT_EQ(press(VK_F6, FCONTROL), a);  // round to the first
    EXPECT_EQ(press(VK_F6, FCONTROL | FSHIFT), c);

    Log().clear();
    PlatformKeyPressForTests(c, VK_F4, FCONTROL);
    RunProgramLoop(frame, client, nullptr);
    // As a close of its system menu: WM_SYSCOMMAND SC_CLOSE, WM_CLOSE, then gone.
    ASSERT_EQ(MessagesOf(c, WM_SYSCOMMAND).size(), 1u);
    EXPECT_EQ(MessagesOf(c, WM_SYSCOMMAND)[0].wParam, WPARAM(SC_CLOSE));
    EXPECT_EQ(Count(c, WM_CLOSE), 1);
    EXPECT_FALSE(IsWindow(c));
    EXPECT_TRUE(IsWindow(Active()));
    // Without an active child the keys are not the MDI's.
    SendMessage(client, WM_MDIDESTROY, (WPARAM)a, 0);
    SendMessage(client, WM_MDIDESTROY, (WPARAM)b, 0);
    PlatformKeyPressForTests(frame, VK_F4, FCONTROL);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_FALSE(TranslateMDISysAccel(client, &msg));
    PlatformPumpMessages();
}

TEST_F(PlatformMdi, ClosingAChildThatRefusesKeepsIt)
{
    HWND a = Child("a");
    Answers() = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (hwnd == a && msg == WM_CLOSE) return 0;  // keeps its window
        return std::nullopt;
    };
    SendMessage(a, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(IsWindow(a));
    Answers() = nullptr;
    SendMessage(a, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindow(a));
}

}  // namespace
