// Figures for reports, drawn by the same paint as the screen: vector device
// contexts (SVG, PDF, and PNG rendered anew at a chosen resolution) laid out
// as a 96-dpi screen of a chosen size, a window's paint drawn into one,
// clipboard formats beside the bitmap, message boxes written to standard
// error for a run without a screen, and the program's command-line entry.
#pragma once

#include "platform/platform.h"

// ---------------------------------------------------------------- vector device contexts

#define VDC_SVG 1
#define VDC_PDF 2
#define VDC_PNG 3

#define VDC_SCREEN_DPI 96

// The pixels of a 96-dpi screen across the given millimetres.
int VectorPixels(int millimetres);
// The pixels of a PNG across the given millimetres at dpi.
int VectorImagePixels(int millimetres, int dpi);
// The largest PNG rendered, in pixels (64 x 1024 x 1024): width times height
// may not be more.
#define VDC_MAX_IMAGE_PIXELS 67108864

// A device context with the capabilities of a 96-dpi screen of widthMm by
// heightMm millimetres (HORZRES VectorPixels(widthMm), HORZSIZE widthMm, and
// so on) whose lines and text become the picture's own lines and text; dpi is
// the resolution a PNG is rendered at.  0 for an unknown format, a size below
// one millimetre, or a PNG of more than VDC_MAX_IMAGE_PIXELS.
HDC CreateVectorDC(UINT format, int widthMm, int heightMm, int dpi);
// Ends the picture and the DC: a global memory block (GMEM_MOVEABLE) holding
// the file's bytes, their count in *size; 0 when the picture cannot be made.
// The DC is gone either way.  A PNG whose every pixel is grey (black, white
// and the greys between, as the graphs are) is written as 8-bit grey, any
// other as colour: the same pixels either way.
HGLOBAL CloseVectorDC(HDC hdc, DWORD* size);
// The title the picture carries: the SVG's <title>, the PDF's Title; 8-bit
// text, of which the first 255 characters are kept.  "QuorVale graph" until
// set.  A PNG carries none.
BOOL SetVectorTitle(HDC hdc, LPCSTR title);
// From now until the vector DC is closed, BeginPaint of the window gives that
// DC (EndPaint leaves it open), so that the window's own paint draws the
// picture; the window's client area should be the DC's size.
BOOL PaintIntoDC(HWND hwnd, HDC hdc);

// A closed rectangle with the current pen, filled with the current brush;
// right and bottom are outside it, as for every rectangle of the platform.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
// The ellipse inside that rectangle, filled with the brush and framed with
// a solid line of the pen's colour (none for PS_NULL).
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
// A closed polygon through the points, filled and framed as the ellipse.
BOOL Polygon(HDC hdc, const POINT* points, int count);

// ---------------------------------------------------------------- coordinates off the pixel grid

// Polyline, Polygon, Ellipse and TextOut whose logical coordinates keep their
// fractions, for figures drawn to the data's own coordinates.  A vector DC
// (SVG, PDF, and the PNG it renders) maps them by its mapping mode without
// rounding and draws them there, a line through x + 0.5 for the pixel x as
// the whole-number calls draw theirs; every other DC rounds each coordinate
// to the nearest logical unit and draws as the whole-number call does.  With
// whole numbers and a mapping of one unit to one pixel, each draws exactly
// what its whole-number call draws, so one paint can mix them; the classic
// paint uses the whole-number calls only, and its pictures stay on the
// 96-dpi screen's pixel grid.  A recording DC logs them as "PolylineD",
// "PolygonD", "EllipseD" and "TextOutD", the given values in `exact`.
BOOL PolylineD(HDC hdc, const POINTD* points, int count);
BOOL PolygonD(HDC hdc, const POINTD* points, int count);
BOOL EllipseD(HDC hdc, double left, double top, double right, double bottom);
BOOL TextOutD(HDC hdc, double x, double y, LPCSTR text, int count);

// ---------------------------------------------------------------- type in points

// CreateFontIndirect whose character height (the em, as a negative lfHeight
// asks for) keeps its fraction: `height` device pixels, so that a figure can
// set 10-point type on its 96-dpi screen (13.33 pixels).  A vector DC draws
// and measures the font at that height exactly (its SVG states it, its PDF
// and PNG draw it so); every other DC uses the nearest whole pixel, as
// CreateFontIndirect with lfHeight -round(height) would, and so does the
// recorded LOGFONT.  The LOGFONT's own lfHeight is not read.  Null for no
// LOGFONT or a height that is not above 0.
HFONT CreateFontIndirectD(const LOGFONT* font, double height);

// What the 8-bit text passed to TextOut, TextOutD and GetTextExtent on a DC
// stands for: TEXT_UTF8, the interface's text, the only encoding and every
// DC's start.  A byte that does not belong to a valid UTF-8 sequence draws as
// the replacement character.  Returns the encoding it replaces, or (UINT)-1
// for an unknown DC or encoding.  A recording DC logs
// the call as "SetTextEncoding" with the encoding in `x`, and the text of
// TextOut as the bytes given.
#define TEXT_UTF8 1
UINT SetTextEncoding(HDC hdc, UINT encoding);

// ---------------------------------------------------------------- figure files

// Writes a whole file atomically: the bytes go to a file without a name in
// the target's folder (a hidden temporary where the file system has none),
// flushed, and take the name only when complete, replacing the file of that
// name (a symbolic link's target) at once.  Returns count; -1 when no file
// can be made there or the file of that name may not be written (as for
// Save); fewer than count when the write failed, and then nothing of it is
// left and the old file stays.
long WriteWholeFile(LPCSTR path, const void* data, UINT count);

// 1 when the two names lead to one file, each matched as every open matches
// it: when either exists, both do and they have one device and inode (links
// followed, so a symbolic or hard link is its file); when neither exists, they
// would be made in one folder under names equal without regard to case.
BOOL IsSameFile(LPCSTR pathA, LPCSTR pathB);

// ---------------------------------------------------------------- clipboard formats

// A clipboard format for data other programs know by a MIME type
// ("image/svg+xml"); the same name gives the same number, from 0xC000 up.
// SetClipboardData with such a format takes a global memory block of the
// bytes, which the clipboard then owns.
UINT RegisterClipboardFormat(LPCSTR name);

// ---------------------------------------------------------------- without a screen

// While on, a message box shows nothing: it writes "caption: text" as one line
// to standard error and answers OK (Cancel or No where the box offers them).
void SetMessageBoxesToStandardError(BOOL on);

// While on, a message box is shown as usual and its "caption: text" line is
// also written to standard error (for the faults of a start from a desktop,
// where nobody reads standard error, and from a shell, where somebody may).
void SetMessageBoxesAlsoToStandardError(BOOL on);

// The interface's entry for the command-line forms (--export, --help), called
// by the platform's main with the whole argument vector, once the platform has
// started on the offscreen display; returns the exit status.
int CommandLineMain(HINSTANCE hInstance, int argc, char** argv);
