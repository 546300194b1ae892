// Whether a display is named, and windows kept on the screen.
#include "platform/screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

namespace {

bool Named(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && value[0];
}

// The frame around the window: as the window system reports it once it has
// framed the window, else a caption bar of the style's height and a border.
QMargins FrameOf(const QWidget* window)
{
    QRect frame = window->frameGeometry(), inner = window->geometry();
    QMargins known(inner.left() - frame.left(), inner.top() - frame.top(),
                   frame.right() - inner.right(), frame.bottom() - inner.bottom());
    if (!known.isNull()) return known;
    int caption = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    constexpr int kBorder = 4;
    return QMargins(kBorder, std::max(caption, 16) + kBorder, kBorder, kBorder);
}

}  // namespace

bool DisplayNamed() { return Named("QT_QPA_PLATFORM") || Named("DISPLAY") || Named("WAYLAND_DISPLAY"); }

void KeepOnScreen(QWidget* window)
{
    if (!window || !window->isWindow()) return;
    // Made now, the platform window may already know its frame.
    window->winId();
    QMargins frame = FrameOf(window);
    QRect outer = window->frameGeometry();
    QScreen* screen = QGuiApplication::screenAt(outer.center());
    if (!screen) screen = window->screen();
    if (!screen) return;
    QRect area = screen->availableGeometry();

    QSize room(area.width() - frame.left() - frame.right(),
               area.height() - frame.top() - frame.bottom());
    QSize size = window->size();
    if (size.width() > room.width() || size.height() > room.height()) {
        QSize smaller(std::min(size.width(), room.width()), std::min(size.height(), room.height()));
        window->resize(smaller.expandedTo(window->minimumSize()));
        size = window->size();
    }

    // The frame's top left corner, kept in the area first.  The window is
    // placed by its client area: a window system that does not know the frame
    // yet would take a frame's place for the client's.
    int width = size.width() + frame.left() + frame.right();
    int height = size.height() + frame.top() + frame.bottom();
    int x = std::max(std::min(outer.x(), area.x() + area.width() - width), area.x());
    int y = std::max(std::min(outer.y(), area.y() + area.height() - height), area.y());
    QRect client(x + frame.left(), y + frame.top(), size.width(), size.height());
    if (client != window->geometry()) window->setGeometry(client);
}
