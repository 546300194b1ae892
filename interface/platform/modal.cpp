// What every modal box shares: the layer's own loop that keeps the queue
// flowing while the box waits for its answer, the owner disabled meanwhile,
// the box placed over its owner and on the screen, the frame of a box (a caption and Close,
// nothing else), and the seam's modal handler that answers in place
// of a person.
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

#include "platform/screen.h"
#include "platform/window_internal.h"

bool CallModalHandler(ModalEvent& event)
{
    if (!Seam().modalHandler) return false;
    ModalHandler handler = Seam().modalHandler;
    handler(event);
    return true;
}

void RunModalLoop(HWND hDlg, const std::function<bool()>& done)
{
    while (!done()) {
        MSG msg;
        if (TakeMessage(&msg, nullptr, 0, 0, true, false)) {
            if (!hDlg || !IsWindow(hDlg) || !IsDialogMessage(hDlg, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
            continue;
        }
        // The program is ending: the box gives way to its message loop.
        if (QuitPending()) return;
        WaitForEvents();
    }
}

HWND DisableOwner(HWND owner)
{
    HWND top = TopLevelOf(owner);
    if (!top || !IsWindowEnabled(top)) return nullptr;
    EnableWindow(top, FALSE);
    return top;
}

void EnableOwner(HWND disabled)
{
    if (!IsWindow(disabled)) return;
    EnableWindow(disabled, TRUE);
    WindowRecord* rec = FindWindowRecord(disabled);
    if (rec && rec->outer && rec->outer->isVisible()) {
        BringToFront(rec->outer);
    }
}

void SetBoxFrame(QWidget* box, bool close)
{
    Qt::WindowFlags flags =
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
    if (close) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    box->setWindowFlags(flags);
}

bool KeepBoxNormal(QWidget* box, QEvent* event)
{
    if (event->type() != QEvent::WindowStateChange ||
        !(box->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return false;
    box->setWindowState(Qt::WindowNoState);
    if (box->isVisible()) BringToFront(box);
    return true;
}

int CaptionWidth(const QString& caption, const QWidget* box)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);  // window managers commonly draw captions bold
    int titleBar = box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box);
    // The system menu icon and the buttons a window manager may draw, with margins.
    return QFontMetrics(font).horizontalAdvance(caption) + 5 * std::max(titleBar, 16);
}

void BringToFront(QWidget* window)
{
    // The offscreen platform stacks nothing (and says so for every raise).
    if (QGuiApplication::platformName() != "offscreen") window->raise();
    window->activateWindow();
}

void PlaceOver(QWidget* box, HWND owner)
{
    box->adjustSize();
    WindowRecord* rec = FindWindowRecord(TopLevelOf(owner));
    QRect area;
    if (rec && rec->outer && rec->outer->isVisible()) {
        area = rec->outer->frameGeometry();
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    } else {
        return;
    }
    QSize size = box->frameGeometry().size();
    box->move(area.x() + (area.width() - size.width()) / 2,
              area.y() + (area.height() - size.height()) / 2);
    KeepOnScreen(box);
}
