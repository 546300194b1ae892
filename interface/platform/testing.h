// What the tests need of the platform beyond the calls the interface makes:
// starting it headless in process, answering modal dialogs, message boxes and
// common dialogs from the test, recording the drawing calls of device contexts
// with fixed device capabilities and font metrics, and the printer's pages.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

// Starts the platform in this process (a QApplication on the offscreen or
// current Qt platform).  Safe to call more than once.
void PlatformStartForTests(int argc, char** argv);

// Every message of the queue is dispatched until it is empty (WM_PAINT of
// invalid windows included); used by tests between steps.
void PlatformPumpMessages();

// -------------------------------------------------------------- modal answers

enum class ModalKind { MessageBox, Dialog, OpenFile, SaveFile, ChooseFont };

struct ModalEvent {
    ModalKind kind;
    HWND hwnd = nullptr;     // the dialog (Dialog); the owner (others)
    std::string templateName;  // Dialog
    std::string text;        // MessageBox
    std::string caption;     // MessageBox, Dialog
    UINT style = 0;          // MessageBox
    OPENFILENAME* ofn = nullptr;  // OpenFile, SaveFile
    CHOOSEFONT* cf = nullptr;     // ChooseFont

    // Answers.  MessageBox: the button id (IDOK, IDYES, ...).  OpenFile,
    // SaveFile: answer 1 with `path` for a chosen file, 0 for a cancel.
    // ChooseFont: 1 after writing *cf->lpLogFont, 0 for a cancel.  Dialog: the
    // handler works the dialog through the ordinary calls (SetDlgItemText,
    // CheckDlgButton, SendMessage WM_COMMAND IDOK ...); a dialog that is still
    // open when it returns runs its own loop until it ends.
    int answer = 0;
    std::string path;
};

using ModalHandler = std::function<void(ModalEvent&)>;

// Installs the handler that answers every modal dialog, message box and common
// dialog; an empty handler restores the normal interactive behaviour.
void PlatformSetModalHandler(ModalHandler handler);

// -------------------------------------------------------------- drawing records

struct RecordingSetup {
    int horzRes = 1024, vertRes = 768;  // HORZRES, VERTRES
    int horzSize = 341, vertSize = 256; // HORZSIZE, VERTSIZE in mm
    // Metrics every font reports (tmHeight, tmExternalLeading, tmAveCharWidth,
    // tmMaxCharWidth); text extents are count * aveCharWidth wide.
    int height = 13, externalLeading = 0, aveCharWidth = 7, maxCharWidth = 7;
};

struct DrawCall {
    std::string op;      // "MoveTo", "LineTo", "TextOut", "Polyline", "SetTextAlign", "SelectPen", "SelectFont", "SetBkMode", ...
    int x = 0, y = 0;    // logical coordinates as passed
    int dx = 0, dy = 0;  // the same point in device (client) pixels
    std::string text;    // TextOut
    UINT align = 0;      // text alignment in force (TextOut) or set (SetTextAlign)
    int penStyle = -1;   // pen in force for lines and Polylines
    int bkMode = 0;      // background mode in force (TextOut)
    LOGFONT font{};      // font in force (TextOut)
    std::vector<POINT> points;  // Polyline, logical
    std::vector<POINT> devicePoints;  // Polyline, the same points in device pixels
};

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
// Pages sent to the printer by the last ENDDOC (0 after ABORTDOC).
int PlatformPrintedPages();
// The free memory GlobalCompact reports (0 returns to the system's figure).
void PlatformSetFreeMemoryForTests(DWORD bytes);
// Makes the next GlobalAlloc fail, as when memory runs out.
void PlatformFailNextGlobalAlloc();
// Global memory blocks alive now.
int PlatformLiveGlobalBlocks();

// -------------------------------------------------------------- files and programs

// Writes through _lwrite and WriteFileAtomically store at most this many bytes
// per call from now on, as on a full disk (-1 for no limit).
void PlatformLimitFileWritesForTests(long maxBytes);
// The folder taken as the interface's own program folder ("" for the real one):
// where OpenFile and WinExec look for programs first, and GetSystemDirectory.
void PlatformSetProgramFolderForTests(const std::string& folder);
// The layer's own image of a window's client area, as the screen shows it.
bool PlatformWindowPixels(HWND hwnd, int* width, int* height, std::vector<uint32_t>* argb);
// The pixels of a bitmap (0xAARRGGBB), as drawn into it.
bool PlatformBitmapPixels(HBITMAP bitmap, int* width, int* height, std::vector<uint32_t>* argb);
// The Qt screen's size in pixels and millimetres.
void PlatformScreenSize(int* horzRes, int* vertRes, int* horzSize, int* vertSize);

// Makes OpenClipboard fail, as when another program holds the clipboard open.
void PlatformHoldClipboardForTests(bool held);
