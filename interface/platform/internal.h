// Shared between the layer's own files only: how the window side (windows,
// queue, MDI, menus, dialogs) and the drawing side (device contexts, GDI
// objects, printing, clipboard) meet.  Never included outside platform/.
#pragma once

#include <QFont>
#include <QImage>
#include <QStringList>
#include <functional>
#include <string>

#include "platform/platform.h"

class QWidget;

// ---- provided by the window side

// Starts the QApplication of the real program (main.cpp), and the instance
// handle WinMain is given.
void PlatformStart(int argc, char** argv);
HINSTANCE PlatformInstance();

// Global memory blocks alive now.
int GlobalLiveBlocks();

// The widget of a window, null for a handle that is not a live window.
QWidget* WindowWidget(HWND hwnd);
// The window's client area as an image (QImage::Format_ARGB32_Premultiplied),
// always sized to the client area and filled with the class background when
// (re)sized; the widget shows this image (or its sharp twin, below).  Null for a handle that is not a
// live window.
QImage* WindowBackingImage(HWND hwnd);
// The same client area at the device pixel ratio of the screen the window is
// shown on, when that is above 1 (QImage::devicePixelRatio set, so that a
// QPainter on it takes the backing image's coordinates): the widget shows
// this one, and everything drawn into the backing image is drawn into it too,
// at the device's resolution.  Null at a ratio of 1 and for a handle that is
// not a live window.  The backing image stays the window's pixels for GetDC
// and BitBlt, so that a copy of a window keeps its size in pixels.
QImage* WindowSharpImage(HWND hwnd);
// Takes the window's pending update (the invalid rectangle and whether the
// background is to be erased) and marks it valid; 0 when nothing was invalid.
BOOL WindowTakeUpdate(HWND hwnd, RECT* rect, BOOL* erase);
// The backing image changed: show it.
void WindowBackingChanged(HWND hwnd);

// ---- provided by the drawing side

// The Qt font a LOGFONT draws with on every device context: its face (or
// "Helv"), weight, italic, underline and strike-out, at the em size of a
// negative height or the largest em size whose cell fits a positive one.
QFont DrawingFont(const LOGFONT& lf);

// The bytes of the first count of UTF-8 text that end on a character
// boundary: a sequence cut by the end is left out.
int WholeCharacters(const char* text, int count);

// File names.  The interface's names are UTF-8 text in which '/' and '\\'
// both separate folders, as the file system's names are.  NativePath
// turns a name into the path to use, matching each folder and the file name
// without regard to case when the exact name does not exist (a name that
// matches nothing stays as given, so that a new file gets it).  PathToText
// turns a native path back into the interface's text; it fails when the path
// does not fit the buffer.
std::string NativePath(LPCSTR name);
// The same matching for a path that is native already (UTF-8, split at '/'
// only), such as one a file dialog gives.
std::string MatchPath(const std::string& native);
bool PathToText(const std::string& native, LPSTR buffer, size_t size);
// Whether two file names (UTF-8) are equal without regard to case, as the
// matching of names takes them.
bool SameNameIgnoringCase(const std::string& a, const std::string& b);
// The folder of a native path ("." for a bare name, "/" at the root) and the
// name after its last '/'.
std::string FolderOf(const std::string& path);
std::string FileOf(const std::string& path);
// Whether a native path names a regular file, links followed.
bool IsRegularFile(const std::string& path);
// Whether two native paths name one folder (one device and inode).
bool SameFolder(const std::string& a, const std::string& b);
// The folder of the interface's own program file, as a native path.
std::string ProgramFolder();
// Looks for a file by a bare name, the way OpenFile and WinExec look for
// programs: in the interface's program folder and then in the absolute folders
// of PATH, never in the current directory; a name ending in ".EXE" finds the
// executable without that ending.  With `executable`, only files that may be
// run count.  "" when nothing is found.
std::string FindOnProgramPath(LPCSTR name, bool executable);

// ---- programs

// Starts a console program in the given folder.  Shown (any cmdShow but
// SW_HIDE), it gets a console window of its own, shown as cmdShow says, and
// `ended` (when given) is called once it has ended, with its exit status and
// whether it ended on its own (false: a signal ended it, the code its
// number); hidden, its input is at its end, its output is dropped and its end
// is not watched.  Either way the program outlives the window and the
// interface.  False when it cannot start.
bool StartConsoleProgram(const QString& program, const QStringList& arguments, const QString& folder,
                         UINT cmdShow, qint64* pid, std::function<void(int, bool)> ended);
// The text that an exit status of the program (a native path) stands for in
// its console window's title; a later text for the same status replaces it.
void SetExitStatusText(const QString& program, int exitStatus, const QString& text);

// Writes everything to the descriptor, or as much as the disk (or the seam's
// write limit) takes; the count written.
size_t WriteWithLimit(int fd, const void* data, size_t count);
