// The platform's start: the QApplication, the "Helv" face standing for
// Liberation Sans, the focus followed from Qt, and the end of the desktop
// session asked of the program's top-level windows as WM_QUERYENDSESSION.
#include <QApplication>
#include <clocale>
#include <QFont>
#include <QSessionManager>
#include <vector>

#include "platform/internal.h"
#include "platform/window_internal.h"

namespace {

QApplication* application = nullptr;

}  // namespace

// Asks every top-level window of the program whether the session may end;
// the first that refuses stops the asking.  Each window asked then learns the
// outcome through WM_ENDSESSION.
BOOL QueryEndSession()
{
    std::vector<HWND> asked;
    BOOL agreed = TRUE;
    for (HWND hwnd : TopLevelWindows()) {
        WindowRecord* rec = FindWindowRecord(hwnd);
        if (!rec || rec->kind != WindowKind::App || rec->destroying) continue;
        asked.push_back(hwnd);
        if (!SendMessage(hwnd, WM_QUERYENDSESSION, 0, 0)) {
            agreed = FALSE;
            break;
        }
    }
    for (HWND hwnd : asked)
        if (IsWindow(hwnd)) SendMessage(hwnd, WM_ENDSESSION, WPARAM(agreed), 0);
    return agreed;
}

void PlatformStart(int argc, char** argv)
{
    if (application) return;
    static int count = argc;
    static std::vector<char*> args(argv, argv + argc);
    args.push_back(nullptr);
    // Never deleted: the windows' widgets may outlive main's return.
    application = new QApplication(count, args.data());
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt takes the C library's locale from the environment.  The files of a
    // run and the interface's texts write numbers with a decimal point
    // whatever the user's locale, so the C library's numbers stay in the C
    // locale: otherwise atof reads 1.2345E-004 as 1 under a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    QFont::insertSubstitution("Helv", "Liberation Sans");
    // Characters a face lacks (CJK in the Latin faces) come from the packaged
    // fallback face, before whatever else the system has.
    for (const char* face : {"Helv", "Liberation Sans", "Liberation Serif", "Liberation Mono"})
        QFont::insertSubstitution(face, "WenQuanYi Micro Hei");
    QObject::connect(application, &QApplication::focusChanged, application, [](QWidget*, QWidget* now) {
        if (now) SetFocusRecord(WindowFromWidget(now));
    });
#if QT_CONFIG(sessionmanager)
    QObject::connect(application, &QGuiApplication::commitDataRequest, application,
                     [](QSessionManager& manager) {
                         if (!manager.allowsInteraction()) return;
                         BOOL agreed = QueryEndSession();
                         manager.release();
                         if (!agreed) manager.cancel();
                     });
#endif
}

HINSTANCE PlatformInstance() { return reinterpret_cast<HINSTANCE>(uintptr_t(0x10000)); }
