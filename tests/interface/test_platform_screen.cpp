// Every top-level window within the screen's available area: the frame, the
// console window, dialogs from templates, message boxes, the file dialogs and
// the help viewer's window, also when the frame the others open over stands
// in a corner of the screen and reaches past it.  The test program runs on
// screens of its test's own (see CMakeLists.txt): a screen at twice the scale
// whose windows are large for it, and a small screen away from the origin.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <sys/stat.h>

#include "support/frame_support.h"
#include "viewer/help_window.h"

using namespace testsupport;

namespace {

const std::string kExitStatus = std::string(QV_BIN_DIR) + "/qv_exit_status";

QRect Area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

std::string Describe(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// The window's outer rectangle lies within the available area.
void ExpectOnScreen(const QRect& outer, const std::string& what)
{
    EXPECT_TRUE(Area().contains(outer))
        << what << " at " << Describe(outer) << " on " << Describe(Area());
}

QRect OuterOf(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

// The visible top-level widget of that kind, null when there is none.
template <typename T>
T* Showing()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<T*>(widget); found && found->isVisible()) return found;
    return nullptr;
}

class ScreenFit : public FrameTest {
protected:
    // The frame in the bottom right corner, partly past the screen's edges, as a
    // person may drag it.
    void FrameToCorner()
    {
        QRect area = Area();
        MoveWindow(frame, area.right() - 200, area.bottom() - 120, 400, 300, TRUE);
        PlatformPumpMessages();
    }
};

TEST_F(ScreenFit, FrameOpensOnTheScreen) { ExpectOnScreen(OuterOf(frame), "the frame"); }

TEST_F(ScreenFit, ConsoleWindowOpensOnTheScreen)
{
    for (bool corner : {false, true}) {
        if (corner) FrameToCorner();
        ASSERT_GT(WinExec((kExitStatus + " 0").c_str(), SW_SHOWNORMAL), 32u);
        PlatformPumpMessages();
        QPlainTextEdit* console = Showing<QPlainTextEdit>();
        ASSERT_TRUE(console);
        ExpectOnScreen(console->frameGeometry(),
                       corner ? "the console over the corner" : "the console");
        // Nothing is cut from a window that fits: its 80 columns stay.
        QFontMetrics metrics(console->font());
        if (Area().width() >= 100 * metrics.horizontalAdvance(QLatin1Char('M'))) {
            EXPECT_GE(console->viewport()->width(), 80 * metrics.horizontalAdvance(QLatin1Char('M')));
        }
        console->close();
        PlatformPumpMessages();
    }
}

TEST_F(ScreenFit, DialogOverAFrameInTheCornerStaysOnTheScreen)
{
    FrameToCorner();
    QRect seen;
    modal.dialog = [&](ModalEvent& e) {
        seen = OuterOf(e.hwnd);
        SendMessage(e.hwnd, WM_COMMAND, IDCANCEL, 0);
    };
    Command(IDM_EDIT);
    ASSERT_EQ(modal.dialogs, std::vector<std::string>{"EditBox"});
    ExpectOnScreen(seen, "the parameter editor");
}

TEST_F(ScreenFit, MessageBoxAndFileDialogOverAFrameInTheCornerStayOnTheScreen)
{
    FrameToCorner();
    // Shown as a person sees them, without the test's answers; each is looked
    // at and closed once it shows.
    PlatformSetModalHandler(nullptr);
    QRect box, files;
    QTimer::singleShot(100, [&] {
        if (QMessageBox* shown = Showing<QMessageBox>()) {
            box = shown->frameGeometry();
            shown->button(QMessageBox::Ok)->click();
        }
    });
    ShowMessage(frame, MSG_MODEL_NOT_FOUND, "KESTRUNE.EXE");
    QTimer::singleShot(100, [&] {
        if (QFileDialog* shown = Showing<QFileDialog>()) {
            files = shown->frameGeometry();
            shown->reject();
        }
    });
    char path[512] = "";
    OPENFILENAME ofn{};
    ofn.lStructSize = OPENFILENAME_SIZE;
    ofn.hwndOwner = frame;
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof path;
    GetOpenFileName(&ofn);
    ASSERT_FALSE(box.isNull());
    ASSERT_FALSE(files.isNull());
    ExpectOnScreen(box, "the message box");
    ExpectOnScreen(files, "the Open dialog");
}

TEST(ScreenFitViewer, ViewerWindowIsNoLargerThanTheScreen)
{
    QWidget* window = NewHelpWindow("QVHELP.WRI - Help", QString(200, 'x'));
    QSize wanted = window->size();
    ShowHelpWindow(window);
    QApplication::processEvents();
    ExpectOnScreen(window->frameGeometry(), "the viewer");
    // Cut to the screen where it must be, as it is where it need not.
    int frameWidth = window->frameGeometry().width() - window->width();
    int frameHeight = window->frameGeometry().height() - window->height();
    EXPECT_EQ(window->width(), std::min(wanted.width(), Area().width() - frameWidth));
    EXPECT_EQ(window->height(), std::min(wanted.height(), Area().height() - frameHeight));
    EXPECT_LT(Area().height(), wanted.height() + frameHeight) << "a screen it fits tells nothing";
    delete window;
}

}  // namespace
