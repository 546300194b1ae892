// The one place where the layer can be told to answer otherwise than the
// system does: who answers modal boxes, which printer the "device" entry
// names, the free memory and write limits, how the file system takes a
// replacement, the program folder, the beeps, and whether device contexts
// record their drawing with fixed metrics.  Every default is the real
// system; the layer's own code consults these values, and only the test hook
// library (platform/testing/) changes them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

// ---------------------------------------------------------------- modal boxes

enum class ModalKind { MessageBox, Dialog, OpenFile, SaveFile, ChooseFont };

// A modal box about to wait for a person, and the answer given in its place.
struct ModalEvent {
    ModalKind kind;
    HWND hwnd = nullptr;          // the dialog (Dialog); the owner (others)
    std::string templateName;     // Dialog
    std::string text;             // MessageBox
    std::string caption;          // MessageBox, Dialog
    UINT style = 0;               // MessageBox
    OPENFILENAME* ofn = nullptr;  // OpenFile, SaveFile
    CHOOSEFONT* cf = nullptr;     // ChooseFont

    // Answers.  MessageBox: the button id (IDOK, IDYES, ...); one the style
    // does not offer counts as Esc (IDCANCEL, or IDOK of MB_OK, IDNO of
    // MB_YESNO).  OpenFile, SaveFile: answer 1 with `path` (a native path,
    // relative to the current directory or absolute) for a chosen file, 0 for a
    // cancel; the path is what the dialog returns, as it is (no question to
    // replace a file is asked, the flags are not applied to it), so that a
    // caller can reach the paths where the chosen file cannot be used.
    // ChooseFont: 1 after writing *cf->lpLogFont, 0 for a cancel.  Dialog: the
    // handler works the dialog through the ordinary calls (SetDlgItemText,
    // CheckDlgButton, SendMessage WM_COMMAND IDOK ...); a dialog that is still
    // open when it returns runs its own loop until it ends.
    int answer = 0;
    std::string path;
};

using ModalHandler = std::function<void(ModalEvent&)>;

// ---------------------------------------------------------------- drawing records

// Fixed device capabilities and font metrics of a recording device context.
struct RecordingSetup {
    int horzRes = 1024, vertRes = 768;   // HORZRES, VERTRES
    int horzSize = 341, vertSize = 256;  // HORZSIZE, VERTSIZE in mm
    // Metrics every font reports (tmHeight, tmExternalLeading, tmAveCharWidth,
    // tmMaxCharWidth); text extents are count * aveCharWidth wide.
    int height = 13, externalLeading = 0, aveCharWidth = 7, maxCharWidth = 7;
    // Fonts whose face name is `otherFace` (when not empty) report these
    // instead, so that two fonts of one paint can differ.
    std::string otherFace;
    int otherHeight = 13, otherExternalLeading = 0, otherAveCharWidth = 7, otherMaxCharWidth = 7;
};

// One drawing call of a recording device context.
struct DrawCall {
    std::string op;      // "MoveTo", "LineTo", "TextOut", "Polyline", "SetTextAlign", "SelectPen",
                         // "SelectFont", "SetBkMode", ...
    int x = 0, y = 0;    // logical coordinates as passed
    int dx = 0, dy = 0;  // the same point in device (client) pixels
    std::string text;    // TextOut
    UINT align = 0;      // text alignment in force (TextOut) or set (SetTextAlign)
    int penStyle = -1;   // pen in force for lines and Polylines
    int bkMode = 0;      // background mode in force (TextOut)
    LOGFONT font{};      // font in force (TextOut)
    std::vector<POINT> points;        // Polyline, logical
    std::vector<POINT> devicePoints;  // Polyline, the same points in device pixels
    std::vector<POINTD> exact;        // the calls with fractions: the values given (TextOutD: x, y;
                                      // EllipseD: the two corners); points holds them rounded
};

// ---------------------------------------------------------------- the seam

struct LayerSeam {
    // Answers every modal dialog, message box and common dialog in place of a
    // person; empty: a person answers.
    ModalHandler modalHandler;

    // The "device" entry names a printer that prints into this PDF file
    // ("" for no printer at all) instead of the system's default printer.
    bool pdfPrinter = false;
    std::string pdfPrinterPath;
    bool pdfPrinterPrintsBitmaps = true;
    // The next print job fails at STARTDOC.
    bool failNextPrintJob = false;
    // The "device" entry reads exactly deviceEntry.
    bool deviceEntryGiven = false;
    std::string deviceEntry;
    // What the next NEXTBAND escapes return, one each, in place of their own.
    std::vector<int> bandResults;

    // The free memory GlobalCompact reports (0: the system's figure).
    DWORD freeMemory = 0;
    // The next GlobalAlloc fails, as when memory runs out.
    bool failNextGlobalAlloc = false;
    // Writes store at most this many bytes per call, as on a full disk (-1: no limit).
    long writeLimit = -1;
    // No folder takes a file without a name (O_TMPFILE), as network and
    // removable file systems take none: a replacement's new file has a name
    // of its own from the start.
    bool noUnnamedFiles = false;
    // The next rename of a replacement's new file over its target fails.
    bool failNextRename = false;
    // The next close of the file Save opened for writing fails, as a network
    // file system reports a write it could not make only then.
    bool failNextClose = false;
    // Called with the name of a replacement's new file once it is written,
    // flushed and named, just before it is renamed over its target.
    std::function<void(const std::string& name)> beforeRename;
    // The interface's own program folder ("" for the real one).
    std::string programFolder;
    // OpenClipboard fails, as when another program holds the clipboard open.
    bool clipboardHeld = false;
    // MessageBeep counts its beeps in `beeps` instead of sounding them.
    bool countBeeps = false;
    int beeps = 0;

    // While on, device contexts made by BeginPaint, GetDC and CreateVectorDC
    // report `recording`'s capabilities and metrics and append their calls to
    // drawLog (they still draw).
    bool recordDrawing = false;
    RecordingSetup recording;
    std::vector<DrawCall> drawLog;
};

LayerSeam& Seam();
