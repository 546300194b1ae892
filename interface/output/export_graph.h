// Figures of a graph in files and for the clipboard: SVG, PDF and PNG drawn
// by the graph's own paint, the CSV table, and Export Graph.
#pragma once

#include "platform/platform.h"

// Figures of a graph in files: SVG, PDF or PNG drawn by PaintGraph as on a
// 96-dpi screen of widthMm by heightMm (a PNG at dpi), or the table as CSV;
// the kind follows the name's extension (FigureFormat).  A null style is
// the classic one; the CSV table is the same in every style.
struct GRAPHSNAPSHOT;
struct GRAPHSTYLE;
struct RECEPTOR;
constexpr int kFigureDefaultWidth = 160;   // mm
constexpr int kFigureDefaultHeight = 110;  // mm
constexpr int kFigureDefaultDpi = 300;     // PNG
enum { FIGURE_NONE = 0, FIGURE_SVG, FIGURE_PDF, FIGURE_PNG, FIGURE_CSV };
int FigureFormat(LPCSTR path);
// The name of a file of the run of dataFile: its name up to the extension,
// then `extension` (".receptors.csv"); 0 when it does not fit size bytes.
int RunFileName(LPCSTR dataFile, LPCSTR extension, LPSTR name, int size);
// 1 when the figure file `path` is a file of the run of dataFile (the data
// file itself, or the receptors file, wells file, parameter file or report of
// its base name, however the name reaches it), after a message naming both;
// 0 when it is none of them, or dataFile is empty.
int RefuseRunFile(HWND hwndOwner, LPCSTR path, LPCSTR dataFile);
// Writes the figure atomically; 1 when written, 0 after a message (owned by
// hwndOwner) that names the file; nothing is left of a file not written.  A
// PNG larger than the layer renders is refused before it is drawn.
// The picture shows the wells given, as the graph window does.
int ExportGraph(HWND hwndOwner, int kind, const GRAPHSNAPSHOT* snapshot, LPCSTR path, int widthMm,
                int heightMm, int dpi, const RECEPTOR* wells = nullptr, int wellCount = 0,
                const GRAPHSTYLE* style = nullptr);
// The picture as a global memory block of *size bytes, or 0.
HGLOBAL DrawFigure(int kind, const GRAPHSNAPSHOT* snapshot, int format, int widthMm, int heightMm,
                   int dpi, DWORD* size, const RECEPTOR* wells = nullptr, int wellCount = 0,
                   const GRAPHSTYLE* style = nullptr);
// Writes the block of `size` bytes (a figure or a table) to `path` atomically
// and frees it; 1 when written, 0 after a message naming the file (a null
// block is a figure that could not be drawn).
int WriteFigure(HWND hwndOwner, LPCSTR path, HGLOBAL block, DWORD size);

// The study windows' figures (export_study.cpp beside the drawing here): a
// study window's snapshot drawn as SVG, PDF or PNG in the report style, or
// its table as CSV; written as ExportGraph writes.
struct STUDYSNAPSHOT;
HGLOBAL DrawStudyFigure(const STUDYSNAPSHOT* study, int format, int widthMm, int heightMm, int dpi,
                        DWORD* size);
int ExportStudyGraph(HWND hwndOwner, const STUDYSNAPSHOT* study, LPCSTR path, int widthMm, int heightMm,
                     int dpi);
// The title an SVG or PDF of the study's figure carries: the run's title
// and what the figure shows ("Example site - Sensitivity of the
// concentration at MW-1").
void StudyFigureTitle(const STUDYSNAPSHOT* study, LPSTR title, int size);
// A study window's picture at its size on the screen, and Export Graph of
// a study window: the Save As dialog (no style to choose: the study's
// figures have the report style only), then its figure or table at the
// window's size in millimetres.
HGLOBAL DrawStudyWindowFigure(HWND hwndStudy, int format, DWORD* size);
void ExportStudyWindow(HWND hwndStudy);
// The figure or table of a study's files without a window, for scripts:
// kind STUDY_*, the files as OpenStudyGraph takes them, the tornado's well
// by name (null for the one its window opens on); 1 when written, 0 after a
// message.
int ExportStudyFile(HWND hwndOwner, int kind, LPCSTR csvFile, LPCSTR csvFile2, LPCSTR well, LPCSTR path,
                    int widthMm, int heightMm, int dpi);
// Export Graph of a graph window: the Save As dialog, for a picture the
// options dialog (the report style or the classic, with the report style's
// options), then ExportGraph at the window's size in millimetres.
void ExportGraphWindow(HWND hwndGraph);
// The client area of a graph window in millimetres, as on the screen.
void GraphWindowMillimetres(HWND hwndGraph, int* widthMm, int* heightMm);
// The picture of a graph window at its size on the screen, in the style the
// window shows, in a global memory block of *size bytes, or 0.
HGLOBAL DrawGraphWindowFigure(HWND hwndGraph, int format, DWORD* size);
