// Copying a graph to the clipboard: one black-and-white bitmap of the client
// area's size, the window's picture pixel for pixel, and the clipboard left
// as it was when it cannot be opened or the window is minimised.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "output/copy_graph.h"
#include "support/frame_support.h"
#include "support/graph_window_support.h"
#include "support/modal_support.h"

using namespace testsupport;

namespace {

// Fixture whose tests all start with the text "before" on the clipboard. A copy that must fail can
// then be told from one that went through, because a successful copy replaces that text with an
// image.
class Clipboard : public ::testing::Test {
protected:
    HWND frame = nullptr;
    void SetUp() override
    {
        frame = ProgramFrame();
        ASSERT_TRUE(frame);
        QGuiApplication::clipboard()->setText("before");
    }
    void TearDown() override
    {
        // Released here as well, so that a hold cannot outlast its test whichever way the test
        // ended; the next SetUp has to write to the clipboard.
        PlatformHoldClipboardForTests(false);
        CloseGraphs();
    }
    // A fatal assertion in here leaves only this helper, not the test that called it.
    static void ExpectClipboardUnchanged()
    {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ASSERT_TRUE(data);
        EXPECT_FALSE(data->hasImage());
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "before");
    }
};

TEST_F(Clipboard, HoldsOneBlackAndWhiteBitmapOfTheClientArea)
{
    for (int kind = 0; kind < 3; kind++) {
        HWND graph = MakeGraph(kind);
        ASSERT_TRUE(IsWindow(graph));
        DrawGreyLine(graph);
        RECT rc;
        GetClientRect(graph, &rc);
        Pixels window = WindowPixels(graph);
        int grey = 0;
        for (uint32_t p : window.argb) grey += (p & 0xFFFFFF) == 0xC8C8C8;
        // The grey line puts pixels in the window that are neither black nor white. Without enough
        // of them the check that everything not white turns black would prove nothing about
        // colours in between.
        ASSERT_GT(grey, 50);
        ASSERT_EQ(window.width, rc.right);
        ASSERT_EQ(window.height, rc.bottom);
        // Counted after the window has been drawn and read, so that a difference later can only
        // come from the copy.
        int dcs = PlatformLiveDeviceContexts(), objects = PlatformLiveGdiObjects();

        ModalRecorder modal;
        SendMessage(frame, WM_COMMAND, IDM_COPY, 0);
        EXPECT_TRUE(modal.boxes.empty());
        // The bitmap belongs to the clipboard now; nothing else is left.
        EXPECT_EQ(PlatformLiveDeviceContexts(), dcs);
        EXPECT_EQ(PlatformLiveGdiObjects(), objects);

        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ASSERT_TRUE(data);
        EXPECT_TRUE(data->hasImage());
        // The old text has to be gone, not merely joined by the image.
        EXPECT_FALSE(data->hasText());
        // One fixed format lets the loop compare plain colours whatever depth the clipboard image
        // has; the mask below drops the alpha byte.
        QImage image = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(image.width(), rc.right) << "kind " << kind;
        ASSERT_EQ(image.height(), rc.bottom) << "kind " << kind;
        int black = 0, wrong = 0, other = 0;
        for (int y = 0; y < image.height(); y++)
            for (int x = 0; x < image.width(); x++) {
                QRgb p = image.pixel(x, y) & 0xFFFFFF;
                if (p != 0 && p != 0xFFFFFF) other++;
                if (p == 0) black++;
                // White stays white, everything else becomes black.
                if ((p == 0xFFFFFF) != window.IsWhite(x, y)) wrong++;
            }
        EXPECT_EQ(other, 0) << "kind " << kind;
        EXPECT_EQ(wrong, 0) << "kind " << kind;
        // Guards against an image that is blank although the window was not.
        EXPECT_GT(black, 100) << "kind " << kind;
        CloseGraphs();
        // Puts the text back so that the image of this kind cannot satisfy the checks for the next
        // one.
        QGuiApplication::clipboard()->setText("before");
    }
}

TEST_F(Clipboard, HeldClipboardGives402AndKeepsItsContents)
{
    HWND graph = MakeGraph(0);
    int dcs = PlatformLiveDeviceContexts(), objects = PlatformLiveGdiObjects();
    PlatformHoldClipboardForTests(true);

    ModalRecorder modal;
    SendMessage(frame, WM_COMMAND, IDM_COPY, 0);
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{"Graph not copied to clipboard."});
    ExpectClipboardUnchanged();
    EXPECT_EQ(PlatformLiveDeviceContexts(), dcs);
    EXPECT_EQ(PlatformLiveGdiObjects(), objects);

    // Once the other program lets go, the copy works.
    PlatformHoldClipboardForTests(false);
    // Drops the message of the refused copy, so that the check below speaks of the second copy
    // alone.
    modal.boxes.clear();
    CopyGraph(graph);
    EXPECT_TRUE(modal.boxes.empty());
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasImage());
}

TEST_F(Clipboard, MinimisedGraphIsNotCopied)
{
    HWND graph = MakeGraph(2);
    ShowWindow(graph, SW_MINIMIZE);
    // The minimising has to be carried out before the window's state is asked for and the command
    // is sent.
    PlatformPumpMessages();
    ASSERT_TRUE(IsIconic(graph));

    ModalRecorder modal;
    SendMessage(frame, WM_COMMAND, IDM_COPY, 0);
    EXPECT_EQ(modal.Texts(), std::vector<std::string>{"Restore graph window from iconic state."});
    ExpectClipboardUnchanged();
}

}  // namespace
