// The widgets that stand for windows: a client area showing the window's
// backing image, the top-level shell with its menu bar, the dialog frame; and
// how their Qt events become messages (keys, close buttons, resizes, window
// state changes, icons dragged).
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/internal.h"
#include "platform/window_internal.h"

#define VK_F10 0x79

namespace {

UINT VirtualKeyOf(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return UINT('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return UINT('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return UINT(VK_F1 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    }
    return 0;
}

// The 8-bit character a key makes: the control code of Ctrl+letter, the
// codes of Enter, Esc, Backspace and Tab, or the Latin-1 text typed.
int CharacterOf(const QKeyEvent* event, UINT vk, bool ctrl, bool alt)
{
    if (ctrl && !alt && vk >= 'A' && vk <= 'Z') return int(vk - 'A' + 1);
    switch (vk) {
    case VK_RETURN: return '\r';
    case VK_ESCAPE: return 0x1B;
    case VK_BACK: return 0x08;
    case VK_TAB: return 0x09;
    }
    QString text = event->text();
    if (text.size() != 1) return 0;
    char16_t c = text.at(0).unicode();
    if (c < 0x20 || c == 0x7F || c > 0xFF) return 0;
    return int(c);
}

// Keys a window takes before any Qt shortcut: all but Alt+letter and
// Alt+digit, which open the menu bar's popups.
bool TakesShortcutKey(const QKeyEvent* event)
{
    Qt::KeyboardModifiers mods = event->modifiers();
    int key = event->key();
    bool mnemonic = (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
    return !((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier) && mnemonic);
}

// A close button (of a top-level window, an MDI child's frame or a dialog) is
// the system menu's Close, which the window procedure decides on; Qt closes
// nothing itself.
void CloseAsked(HWND hwnd, QCloseEvent* event)
{
    event->ignore();
    WindowRecord* rec = FindWindowRecord(hwnd);
    if (rec && !rec->destroying) PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

class ClientWidget : public QWidget {
public:
    ClientWidget(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd)
    {
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
        TagWidget(this, hwnd);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        WindowRecord* rec = FindWindowRecord(hwnd_);
        bool sized = rec && rec->backing.size() == size();
        if (sized && !rec->sharp.isNull() && rec->sharp.devicePixelRatio() == devicePixelRatio()) {
            // The picture at the device's resolution, pixel for pixel.
            painter.drawImage(QPointF(0, 0), rec->sharp);
        } else if (sized) {
            painter.drawImage(event->rect().topLeft(), rec->backing, event->rect());
            // Shown at another ratio than the sharp picture was made for: the
            // next paint makes it anew.
            if (rec->sharpRatio != std::max<double>(1.0, devicePixelRatio())) SyncBacking(rec);
        } else {
            painter.fillRect(rect(), Qt::white);
            if (rec && !rec->backing.isNull()) painter.drawImage(0, 0, rec->backing);
        }
    }
    void resizeEvent(QResizeEvent*) override { ReportSize(hwnd_); }
    void keyPressEvent(QKeyEvent* event) override
    {
        PostKeyMessage(hwnd_, event);
        event->accept();
    }
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride &&
            TakesShortcutKey(static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        return QWidget::event(event);
    }
    bool focusNextPrevChild(bool) override { return false; }
    // The close button of an MDI child's frame.
    void closeEvent(QCloseEvent* event) override { CloseAsked(hwnd_, event); }

private:
    HWND hwnd_;
};

class ShellWidget : public QWidget {
public:
    ShellWidget(HWND hwnd, QWidget* client) : QWidget(nullptr), hwnd_(hwnd)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(client);
        TagWidget(this, hwnd);
        // A maximised MDI child draws no title bar of its own: the frame shows
        // its title and buttons.
        setAttribute(Qt::WA_CanHostQMdiSubWindowTitleBar);
    }

protected:
    void closeEvent(QCloseEvent* event) override { CloseAsked(hwnd_, event); }
    void keyPressEvent(QKeyEvent* event) override
    {
        PostKeyMessage(hwnd_, event);
        event->accept();
    }
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange) ReportSize(hwnd_);
        QWidget::changeEvent(event);
    }

private:
    HWND hwnd_;
};

class DialogWidget : public QWidget {
public:
    explicit DialogWidget(HWND hwnd) : QWidget(nullptr, Qt::Dialog), hwnd_(hwnd)
    {
        TagWidget(this, hwnd);
    }

protected:
    // Enter and Esc that the focused control leaves alone reach the dialog
    // manager as key messages of that control.
    void keyPressEvent(QKeyEvent* event) override
    {
        int key = event->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape) {
            event->ignore();
            return;
        }
        HWND target = WindowFromWidget(focusWidget());
        PostKeyMessage(target ? target : hwnd_, event);
        event->accept();
    }
    void closeEvent(QCloseEvent* event) override { CloseAsked(hwnd_, event); }
    void changeEvent(QEvent* event) override
    {
        if (!KeepBoxNormal(this, event)) QWidget::changeEvent(event);
    }

private:
    HWND hwnd_;
};

// Whether a point of a minimised MDI child lies on its title (not on one of
// its buttons or its system menu icon).
bool OnIconTitle(QWidget* sub, QPoint at)
{
    QStyleOptionTitleBar option;
    option.initFrom(sub);
    option.rect = sub->rect();
    option.text = sub->windowTitle();
    option.icon = sub->windowIcon();
    option.titleBarFlags = sub->windowFlags();
    option.titleBarState = int(sub->windowState());
    option.subControls = QStyle::SC_All;
    return sub->style()->hitTestComplexControl(QStyle::CC_TitleBar, &option, at, sub) ==
           QStyle::SC_TitleBarLabel;
}

// Sends WM_SIZE when an MDI child is minimised, maximised or restored, has
// the frame show the maximised child, and lets the mouse drag the child's
// icon (Qt moves no minimised subwindow) within the MDI client.
class SubWindowWatch : public QObject {
public:
    SubWindowWatch(HWND hwnd, QObject* parent) : QObject(parent), hwnd_(hwnd) {}

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* sub = static_cast<QWidget*>(object);
        switch (event->type()) {
        case QEvent::WindowStateChange:
            pressed_ = dragging_ = false;
            ReportSize(hwnd_);
            MdiShowMaximized(GetParent(hwnd_));
            return false;
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            grip_ = mouse->position().toPoint();
            pressed_ =
                sub->isMinimized() && mouse->button() == Qt::LeftButton && OnIconTitle(sub, grip_);
            dragging_ = false;
            return false;
        }
        case QEvent::MouseMove: {
            if (!pressed_) return false;
            auto* mouse = static_cast<QMouseEvent*>(event);
            QPoint at = mouse->position().toPoint();
            if (!(mouse->buttons() & Qt::LeftButton) || !sub->isMinimized()) {
                pressed_ = dragging_ = false;
                return false;
            }
            if (!dragging_ && (at - grip_).manhattanLength() < QApplication::startDragDistance())
                return true;
            dragging_ = true;
            QWidget* area = sub->parentWidget();
            QPoint place = sub->mapToParent(at) - grip_;
            if (area) {
                place.setX(std::clamp(place.x(), 0, std::max(0, area->width() - sub->width())));
                place.setY(std::clamp(place.y(), 0, std::max(0, area->height() - sub->height())));
            }
            sub->move(place);
            if (WindowRecord* rec = FindWindowRecord(hwnd_)) rec->iconPlace = place;
            return true;
        }
        case QEvent::MouseButtonRelease: {
            bool dragged = pressed_ && dragging_;
            pressed_ = dragging_ = false;
            return dragged;  // a drag is no click
        }
        default: return false;
        }
    }

private:
    HWND hwnd_;
    bool pressed_ = false;   // the left button went down on an icon's title
    bool dragging_ = false;  // and the mouse has moved it since
    QPoint grip_;            // where the icon was taken, in its own coordinates
};

}  // namespace

QWidget* MakeClientWidget(HWND hwnd, QWidget* parent) { return new ClientWidget(hwnd, parent); }
QWidget* MakeShellWidget(HWND hwnd, QWidget* client) { return new ShellWidget(hwnd, client); }
QWidget* MakeDialogWidget(HWND hwnd) { return new DialogWidget(hwnd); }

void WatchSubWindow(HWND hwnd, QWidget* subWindow)
{
    subWindow->installEventFilter(new SubWindowWatch(hwnd, subWindow));
    // Connected after the MDI area's own slot, which lines up the icons.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(subWindow))
        QObject::connect(sub, &QMdiSubWindow::windowStateChanged, sub,
                         [hwnd] { MdiKeepIconPlaces(GetParent(hwnd)); });
}

void PostKeyMessage(HWND hwnd, const QKeyEvent* event)
{
    UINT vk = VirtualKeyOf(event->key());
    Qt::KeyboardModifiers mods = event->modifiers();
    bool shift = mods & Qt::ShiftModifier;
    bool ctrl = mods & Qt::ControlModifier;
    bool alt = mods & Qt::AltModifier;
    int ch = CharacterOf(event, vk, ctrl, alt);
    if (!vk && !ch) return;
    LPARAM lParam = 1 | (LPARAM(ch & 0xFF) << 16);
    if (shift) lParam |= KEY_SHIFT_BIT;
    if (ctrl) lParam |= KEY_CONTROL_BIT;
    if (alt) lParam |= KEY_ALT_BIT;
    UINT message = (alt || vk == VK_F10) ? WM_SYSKEYDOWN : WM_KEYDOWN;
    PostMessage(hwnd, message, vk, lParam);
}

// ---------------------------------------------------------------- for the drawing side

QWidget* WindowWidget(HWND hwnd)
{
    WindowRecord* rec = FindWindowRecord(hwnd);
    return rec ? rec->widget.data() : nullptr;
}

QImage* WindowBackingImage(HWND hwnd)
{
    WindowRecord* rec = FindWindowRecord(hwnd);
    if (!rec || rec->kind != WindowKind::App) return nullptr;
    SyncBacking(rec);
    return &rec->backing;
}

QImage* WindowSharpImage(HWND hwnd)
{
    WindowRecord* rec = FindWindowRecord(hwnd);
    if (!rec || rec->kind != WindowKind::App) return nullptr;
    SyncBacking(rec);
    return rec->sharp.isNull() ? nullptr : &rec->sharp;
}

BOOL WindowTakeUpdate(HWND hwnd, RECT* rect, BOOL* erase)
{
    if (rect) *rect = RECT{0, 0, 0, 0};
    if (erase) *erase = FALSE;
    WindowRecord* rec = FindWindowRecord(hwnd);
    if (!rec || rec->kind != WindowKind::App) return FALSE;
    SyncBacking(rec);
    ++rec->paints;
    if (!rec->invalid) return FALSE;
    QRect r = rec->update;
    if (rect) *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    if (erase) *erase = rec->erase ? TRUE : FALSE;
    rec->invalid = false;
    rec->erase = false;
    rec->update = QRect();
    return TRUE;
}

void WindowBackingChanged(HWND hwnd)
{
    WindowRecord* rec = FindWindowRecord(hwnd);
    if (rec && rec->widget) rec->widget->update();
}
