// Shared between the drawing side's own files only: the tables of GDI objects
// and device contexts, and the surfaces a device context draws on.
#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "platform/figures.h"
#include "platform/platform.h"
#include "platform/seam.h"

class QPainter;
class QPen;
class QPrinter;

// ---------------------------------------------------------------- GDI objects

enum class GdiKind { Pen, Brush, Font, Bitmap };

// What a font that keeps its fraction is measured in and by on a vector DC
// (text_drawing.cpp), made on its first measurement and kept while the font
// lives: at that font's scale each measurement costs a shaping of the text.
struct ExactFontCache {
    bool ready = false;
    QFont scaled;       // the face measured, kExactScale times the size
    QFont drawn;        // the face drawn, as VectorFont names it
    QFont drawnScaled;  // that face kExactScale times the size, for a PDF or PNG
    double ascent = 0, descent = 0, height = 0, leading = 0, aveWidth = 0, maxWidth = 0;
    QHash<QString, double> advances;  // device pixels, by the text measured
};

struct GdiObject {
    GdiKind kind = GdiKind::Pen;
    bool stock = false;
    LOGPEN pen{};
    COLORREF brushColor = 0;
    LOGFONT logFont{};
    double emHeight = 0;  // Font: CreateFontIndirectD's height with its fraction, 0 for none
    QFont font;           // Font: made on first use, see GdiFont
    bool fontReady = false;
    ExactFontCache exact;      // Font with a fraction: see ExactFontCache
    QImage image;              // Bitmap: Format_ARGB32_Premultiplied
    bool mono = false;         // Bitmap: only pure black and pure white pixels
    HDC selectedIn = nullptr;  // Bitmap: the memory DC it is selected into
    bool orphan = false;       // Bitmap: given to the clipboard while selected
};

// The live object behind a handle, or null for a stale or foreign handle.
GdiObject* GdiLookup(HGDIOBJ handle);
const QFont& GdiFont(GdiObject& font);
// The 1 x 1 monochrome bitmap every memory DC starts with.
HGDIOBJ GdiDefaultBitmap();
// The clipboard took a bitmap: it is freed now, or when its memory DC lets go.
void GdiReleaseClipboardBitmap(HGDIOBJ handle);
// A memory DC let go of a bitmap.
void GdiBitmapDeselected(HGDIOBJ handle);
int GdiLiveObjects();

// The dash pattern of a pen style in device pixels (on, off, on, ...); empty
// for a solid line.
const std::vector<int>& PenPattern(int style);

// ---------------------------------------------------------------- device contexts

enum class DcKind { Screen, Window, Memory, Printer, Vector };

struct PrinterJob;
struct VectorJob;

struct DeviceContext {
    DcKind kind = DcKind::Screen;
    HWND hwnd = nullptr;  // Window: the window whose backing image is drawn
    bool fromBeginPaint = false;

    int mapMode = MM_TEXT;
    int wox = 0, woy = 0;
    int wex = 1, wey = 1;
    int vex = 1, vey = 1;
    int vox = 0, voy = 0;
    int bkMode = OPAQUE;
    UINT align = TA_LEFT | TA_TOP;
    COLORREF textColor = RGB(0, 0, 0);
    UINT textEncoding = TEXT_UTF8;  // of the 8-bit text drawn and measured: UTF-8 alone

    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
    HGDIOBJ bitmap = nullptr;  // Memory: the selected bitmap, its surface

    POINT current{0, 0};  // logical current position
    int penPhase = 0;     // where the dash pattern stands along connected lines

    bool recording = false;
    RecordingSetup setup;

    PrinterJob* printer = nullptr;  // Printer
    VectorJob* vector = nullptr;    // Vector
};

DeviceContext* DcLookup(HDC hdc);
HDC DcCreate(const DeviceContext& init);
void DcDestroy(HDC hdc);
int DcLiveCount();
// The Qt screen's size in pixels and millimetres.
void ScreenCaps(int* horzRes, int* vertRes, int* horzSize, int* vertSize);

// Logical to device coordinates and back, for points and for extents.
POINT DcToDevice(const DeviceContext& dc, int x, int y);
// The same mapping without rounding, for the calls that keep fractions.
POINTD DcToDeviceExact(const DeviceContext& dc, double x, double y);
// A coordinate rounded to the nearest logical unit (half away from zero),
// within the range of an int.
int DcRound(double v);
int DcLengthToDeviceX(const DeviceContext& dc, int length);
int DcLengthToDeviceY(const DeviceContext& dc, int length);
int DcLengthToLogicalX(const DeviceContext& dc, int length);
int DcLengthToLogicalY(const DeviceContext& dc, int length);

// The image a DC draws on (null for a printer, the screen or a dead window),
// and whether it is a monochrome bitmap.
QImage* DcSurface(const DeviceContext& dc, bool* mono);
// A window DC's picture at the device's resolution, which everything drawn on
// its surface is drawn on too (see WindowSharpImage); null for other DCs and
// at a device pixel ratio of 1.
QImage* DcSharpSurface(const DeviceContext& dc);
// Sets the pixels of a rectangle of the surface's pixels in a sharp picture.
void SharpFill(QImage* sharp, const QRect& area, uint32_t pixel);
// Tells the window side that a window DC's image changed.
void DcSurfaceChanged(const DeviceContext& dc);
// Turns every pixel of the rectangle that is not white into black.
void MakeMonochrome(QImage* image, const QRect& area);

// ---------------------------------------------------------------- recording

void RecordCall(const DeviceContext& dc, const DrawCall& call);
// Starts a DC made by BeginPaint or GetDC in recording mode when recording is on.
void RecordSetupFor(DeviceContext* dc);

// ---------------------------------------------------------------- printing

// Draws on a printer DC's current page; the page is sent only at ENDDOC.
void PrinterRecord(DeviceContext& dc, std::function<void(QPainter&)> op);
QPrinter* PrinterDevice(const DeviceContext& dc);
int PrinterDeviceCaps(const DeviceContext& dc, int index);
void PrinterDestroy(DeviceContext& dc);
// Pages sent to the printer by the last ENDDOC (0 after ABORTDOC).
int PrinterPagesSent();

// ---------------------------------------------------------------- vector pictures

// Draws on a vector DC's picture; the picture is made when the DC is closed.
void VectorRecord(DeviceContext& dc, std::function<void(QPainter&)> op);
int VectorDeviceCaps(const DeviceContext& dc, int index);
void VectorDestroy(DeviceContext& dc);
// The vector DC that the paints of a window draw into instead of the window,
// or null.
HDC VectorPaintTarget(HWND hwnd);
// A picture's pen: one 96-dpi pixel wide, the pen style's dashes from offset on.
QPen VectorPen(COLORREF color, const std::vector<int>& pattern, double offset);
// The font a picture's text is drawn in: the face the screen uses, by name.
QFont VectorFont(const QFont& font);
// The format of a vector DC's picture (VDC_SVG, VDC_PDF, VDC_PNG), 0 for none.
UINT VectorFormat(const DeviceContext& dc);
