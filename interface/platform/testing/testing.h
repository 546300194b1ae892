// The test hook library: what the tests need of the platform beyond the calls
// the interface makes.  Starting it headless in process, a person's input,
// the platform's calls that only tests make, answering modal dialogs, message
// boxes and common dialogs from the test, recording the drawing calls of
// device contexts with fixed device capabilities and font metrics, the
// printer's pages, and the limits of memory, files and clipboard.  The
// answers are planted in the layer's seam (platform/seam.h); only test
// programs link this library.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/seam.h"

// Starts the platform in this process (a QApplication on the offscreen or
// current Qt platform).  Safe to call more than once.
void PlatformStartForTests(int argc, char** argv);

// Every message of the queue is dispatched until it is empty (WM_PAINT of
// invalid windows included); used by tests between steps.  The test stands
// for the program's message loop: a quit message it meets is dropped.
void PlatformPumpMessages();

// -------------------------------------------------------------- a person's input

// A key pressed (and released) while the window has the input focus, through
// Qt's own input path: Qt's shortcuts first, then the focused widget, whose
// key becomes WM_KEYDOWN (WM_SYSKEYDOWN with Alt) in the queue.  `modifiers`
// holds FSHIFT, FCONTROL and FALT.  0 for a key without a Qt key code.
BOOL PlatformKeyPressForTests(HWND hwnd, UINT vk, UINT modifiers);
// Types UTF-8 text into the window (an edit control) as a person would, one
// key a character.
BOOL PlatformTypeForTests(HWND hwnd, LPCSTR text);
// Clicks a push button or check box control; 0 when it is no button or disabled.
BOOL PlatformClickForTests(HWND control);
// Chooses the item of a drop-down list as a person does (CBN_SELCHANGE is
// posted); 0 when it is no drop-down list, is disabled or has no such item.
BOOL PlatformChooseListItemForTests(HWND control, int index);
// Opens the popups that hold the menu item with this command in the window's
// menu bar (each sends WM_INITMENUPOPUP first) and picks the item, which posts
// WM_COMMAND; 0 when no item has the command or it is grayed.
BOOL PlatformChooseMenuItemForTests(HWND hwnd, UINT id);
// The end of the desktop session as the session manager asks it: non-zero
// when every top-level window answered WM_QUERYENDSESSION with non-zero.
BOOL PlatformQueryEndSessionForTests();

// -------------------------------------------------------------- reading menus and windows

// Calls of the old platform that only tests make, with its names and results
// (queries.cpp); the program has no use for them.
int GetMenuItemCount(HMENU menu);         // -1 for a handle that is no menu
UINT GetMenuItemID(HMENU menu, int pos);  // -1 for a popup, 0 for a separator
int GetMenuString(HMENU menu, UINT id, LPSTR buffer, int maxCount, UINT flags);
WORD SetWindowWord(HWND hwnd, int index, WORD value);
WORD GetWindowWord(HWND hwnd, int index);
LONG SetWindowLong(HWND hwnd, int index, LONG value);
LONG GetWindowLong(HWND hwnd, int index);
// Screen coordinates: a top-level window's frame, a child's outer rectangle.
void GetWindowRect(HWND hwnd, RECT* rect);
int GetWindowTextLength(HWND hwnd);

// -------------------------------------------------------------- modal answers

// ModalEvent, its answers and ModalHandler: see platform/seam.h.

// Installs the handler that answers every modal dialog, message box and common
// dialog; an empty handler restores the normal interactive behaviour.
void PlatformSetModalHandler(ModalHandler handler);

// -------------------------------------------------------------- drawing records

// RecordingSetup and DrawCall: see platform/seam.h.

// While set, every device context made by BeginPaint and GetDC reports the
// given capabilities and metrics and appends its calls to the log (it still
// draws into the window).  Null stops recording.
void PlatformRecordDrawing(const RecordingSetup* setup);
const std::vector<DrawCall>& PlatformDrawLog();
void PlatformClearDrawLog();
// Device contexts and GDI objects (stock objects aside) alive now, so that a
// test can tell every one obtained was released.
int PlatformLiveDeviceContexts();
int PlatformLiveGdiObjects();

// -------------------------------------------------------------- devices

// Makes the "device" entry of the "windows" section name a printer that prints
// into the given PDF file ("" for no printer at all), with or without the
// ability to print bitmaps.
void PlatformSetTestPrinter(const std::string& pdfPath, bool canPrintBitmaps = true);
// Makes the next print job fail at STARTDOC.
void PlatformFailNextPrintJob();
// Makes the "device" entry read exactly `entry` (null: as the test printer or
// the system's default printer makes it).
void PlatformSetDeviceEntryForTests(const char* entry);
// The results the next NEXTBAND escapes return, one each, in place of their
// own; the bands themselves are the printer's.  An empty list ends this.
void PlatformSetBandResultsForTests(const std::vector<int>& results);
// Pages sent to the printer by the last ENDDOC (0 after ABORTDOC).
int PlatformPrintedPages();
// The free memory GlobalCompact reports (0 returns to the system's figure).
void PlatformSetFreeMemoryForTests(DWORD bytes);
// Makes the next GlobalAlloc fail, as when memory runs out.
void PlatformFailNextGlobalAlloc();
// Global memory blocks alive now.
int PlatformLiveGlobalBlocks();

// -------------------------------------------------------------- files and programs

// Writes through _lwrite and ReplaceFileContents store at most this many bytes
// per call from now on, as on a full disk (-1 for no limit).
void PlatformLimitFileWritesForTests(long maxBytes);
// From now on no folder takes a file without a name (O_TMPFILE), as on
// network and removable file systems, so that Save and the figures write a
// named temporary beside the target; false takes them again.
void PlatformRefuseUnnamedFilesForTests(bool refuse);
// Makes the next rename of a replacement's new file over its target fail.
void PlatformFailNextRenameForTests();
// Makes the next close of the file Save opened for writing fail.
void PlatformFailNextCloseForTests();
// Calls `look` with the name of each replacement's new file once it is
// written, flushed and named, just before it is renamed over its target; an
// empty function stops this.
void PlatformWatchReplacementsForTests(std::function<void(const std::string& name)> look);
// The folder taken as the interface's own program folder ("" for the real one):
// where OpenFile and WinExec look for programs first, and GetSystemDirectory.
void PlatformSetProgramFolderForTests(const std::string& folder);

// The path the layer's file calls use for a native (UTF-8) path: each
// component matched without regard to case where the exact name does not
// exist.
std::string PlatformMatchPathForTests(const std::string& native);
// The layer's own image of a window's client area, as the screen shows it.
bool PlatformWindowPixels(HWND hwnd, int* width, int* height, std::vector<uint32_t>* argb);
// The client area as its widget paints it on the screen (QWidget::grab), at
// the screen's device pixel ratio: width and height in device pixels, the
// ratio in *ratio.
bool PlatformWindowPicture(HWND hwnd, int* width, int* height, double* ratio,
                           std::vector<uint32_t>* argb);
// The pixels of a bitmap (0xAARRGGBB), as drawn into it.
bool PlatformBitmapPixels(HBITMAP bitmap, int* width, int* height, std::vector<uint32_t>* argb);
// The Qt screen's size in pixels and millimetres.
void PlatformScreenSize(int* horzRes, int* vertRes, int* horzSize, int* vertSize);

// Makes OpenClipboard fail, as when another program holds the clipboard open.
void PlatformHoldClipboardForTests(bool held);
// From now on MessageBeep counts its beeps (silently) instead of sounding
// them, or sounds them again; the count starts at 0.
void PlatformCountBeepsForTests(bool on);
// The beeps counted since counting began.
int PlatformBeepsForTests();
