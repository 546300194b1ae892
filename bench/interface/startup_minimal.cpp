// The yardstick of the start-up benchmark: a minimal Qt program with a menu
// bar of six menus and an MDI area, started the same way as QuorVale's and
// signalling once its window is exposed.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QWindow>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv)
{
    int signalFd = argc > 1 ? std::atoi(argv[1]) : 1;
    QApplication app(argc, argv);
    QMainWindow window;
    for (const char* title : {"&File", "&Edit", "&Model", "&Graph", "&Window", "&Help"})
        window.menuBar()->addMenu(title)->addAction("Item");
    window.setCentralWidget(new QMdiArea);
    window.resize(960, 720);
    window.show();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    char done = 1;
    if (write(signalFd, &done, 1) != 1) return 4;
    return 0;
}
