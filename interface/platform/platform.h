// The windowing platform the interface is written against: window classes and
// procedures, one message queue, MDI, menus, accelerators, dialogs, message
// boxes, common dialogs, device contexts and drawing, printing, the clipboard,
// global memory, files and program start.  It is implemented over Qt 6 in
// this folder; no other part of the interface sees Qt.
//
// Handles are checked ids into the layer's own tables, never pointers to
// objects: a stale or foreign handle is refused (IsWindow of a destroyed window
// is 0, a call on it does nothing and fails) instead of crashing.
#pragma once

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------- base types

typedef int BOOL;
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef unsigned int UINT;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef uint32_t COLORREF;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define LOWORD(l) ((WORD)((uintptr_t)(l)&0xFFFF))
#define HIWORD(l) ((WORD)(((uintptr_t)(l) >> 16) & 0xFFFF))
#define MAKELONG(lo, hi) ((LONG)(((WORD)(lo)) | (((DWORD)((WORD)(hi))) << 16)))
#define MAKEWPARAM(lo, hi) ((WPARAM)(DWORD)MAKELONG(lo, hi))
#define MAKELPARAM(lo, hi) ((LPARAM)(DWORD)MAKELONG(lo, hi))
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))

// Handles: distinct pointer types to records that are never defined.  A
// handle's value is an id into one of the layer's tables, never an address,
// so it is compared and passed on but never dereferenced.
#define QV_DECLARE_HANDLE(name) \
    struct name##__;            \
    typedef name##__* name

QV_DECLARE_HANDLE(HWND);
QV_DECLARE_HANDLE(HMENU);
QV_DECLARE_HANDLE(HACCEL);
QV_DECLARE_HANDLE(HINSTANCE);
QV_DECLARE_HANDLE(HICON);
QV_DECLARE_HANDLE(HCURSOR);
QV_DECLARE_HANDLE(HDC);
QV_DECLARE_HANDLE(HANDLE);
typedef HANDLE HGLOBAL;

// GDI objects share one table: a pen, brush, font or bitmap id is also an
// HGDIOBJ.  SelectObject and DeleteObject take every kind (see below); an
// HGDIOBJ becomes a kind again by a cast, e.g. (HFONT)SelectObject(...).
QV_DECLARE_HANDLE(HGDIOBJ);
QV_DECLARE_HANDLE(HPEN);
QV_DECLARE_HANDLE(HBRUSH);
QV_DECLARE_HANDLE(HFONT);
QV_DECLARE_HANDLE(HBITMAP);

typedef int HFILE;
#define HFILE_ERROR ((HFILE)-1)

typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef BOOL (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef BOOL (*WNDENUMPROC)(HWND, LPARAM);
typedef BOOL (*PRINTABORTPROC)(HDC, int);  // the printer's abort procedure

// Procedure instances are the procedures themselves on this platform.
template <class P>
inline P MakeProcInstance(P proc, HINSTANCE)
{
    return proc;
}
template <class P>
inline void FreeProcInstance(P)
{
}

// Integer resource names (cursors, icons).
#define MAKEINTRESOURCE(i) ((LPCSTR)(uintptr_t)(WORD)(i))
#define IS_INTRESOURCE(p) (((uintptr_t)(p) >> 16) == 0)

// ---------------------------------------------------------------- geometry

struct POINT {
    int x;
    int y;
};
// A point whose coordinates keep their fractions: the layer's own, for the
// drawing calls of figures.h that leave vector output off the pixel grid.
struct POINTD {
    double x;
    double y;
};
struct RECT {
    int left;
    int top;
    int right;
    int bottom;
};

// ---------------------------------------------------------------- messages

#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUERYENDSESSION 0x0011
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_ENDSESSION 0x0016
#define WM_SHOWWINDOW 0x0018
#define WM_SETCURSOR 0x0020
#define WM_GETMINMAXINFO 0x0024
#define WM_NCDESTROY 0x0082
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_INITMENU 0x0116
#define WM_INITMENUPOPUP 0x0117
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_MDICREATE 0x0220
#define WM_MDIDESTROY 0x0221
#define WM_MDIACTIVATE 0x0222
#define WM_MDIRESTORE 0x0223
#define WM_MDINEXT 0x0224
#define WM_MDIMAXIMIZE 0x0225
#define WM_MDITILE 0x0226
#define WM_MDICASCADE 0x0227
#define WM_MDIICONARRANGE 0x0228
#define WM_MDIGETACTIVE 0x0229
#define WM_USER 0x0400

// WM_COMMAND: LOWORD(wParam) is the command or control id, HIWORD(wParam) the
// notification code (0 for menus and accelerators), lParam the control window.
#define BN_CLICKED 0
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300

// Edit and button control messages.
#define EM_SETSEL 0x00B1
#define EM_LIMITTEXT 0x00C5
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BST_UNCHECKED 0
#define BST_CHECKED 1

// Drop-down list messages: the items are added in order and counted from 0;
// the selection is the index of the item shown, CB_ERR for none.  Setting it
// notifies nothing; a person's choice sends CBN_SELCHANGE (posted).
#define CB_ERR (-1)
#define CB_ADDSTRING 0x0143
#define CB_GETCURSEL 0x0147
#define CB_SETCURSEL 0x014E
#define CBN_SELCHANGE 1

// WM_SIZE wParam
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2

// WM_SYSCOMMAND wParam
#define SC_SIZE 0xF000
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_NEXTWINDOW 0xF040
#define SC_PREVWINDOW 0xF050
#define SC_CLOSE 0xF060
#define SC_RESTORE 0xF120

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001

// ---------------------------------------------------------------- windows

// Class styles
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002

// Window styles
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_OVERLAPPEDWINDOW \
    (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)

#define CW_USEDEFAULT ((int)0x80000000)

// ShowWindow
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9

// GetWindow
#define GW_HWNDNEXT 2
#define GW_OWNER 4
#define GW_CHILD 5

struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

// lParam of WM_CREATE
struct CREATESTRUCT {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
};

// Creation data of the "MDICLIENT" window.
struct CLIENTCREATESTRUCT {
    HMENU hWindowMenu;
    UINT idFirstChild;
};

// lParam of WM_MDICREATE; a child's WM_CREATE gets it in lpCreateParams.
struct MDICREATESTRUCT {
    LPCSTR szClass;
    LPCSTR szTitle;
    HINSTANCE hOwner;
    int x;
    int y;
    int cx;
    int cy;
    LONG style;
    LPARAM lParam;
};

BOOL RegisterClass(const WNDCLASS* wc);
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx, int cy,
                  HWND parent, HMENU menuOrId, HINSTANCE inst, LPVOID param);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsWindowEnabled(HWND hwnd);
BOOL ShowWindow(HWND hwnd, int cmdShow);
void UpdateWindow(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
HWND GetWindow(HWND hwnd, UINT cmd);
HWND GetParent(HWND hwnd);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);
void SetWindowText(HWND hwnd, LPCSTR text);
int GetWindowText(HWND hwnd, LPSTR buffer, int maxCount);
void GetClientRect(HWND hwnd, RECT* rect);
// Position relative to the parent's client area (or the screen for a top-level window).
BOOL MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint);
void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
HWND SetFocus(HWND hwnd);
HWND GetFocus();
// A handle stored in the window extra bytes (cbWndExtra must leave room for it).
HANDLE SetWindowHandle(HWND hwnd, int index, HANDLE value);
HANDLE GetWindowHandle(HWND hwnd, int index);

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT DefFrameProc(HWND hwnd, HWND hwndClient, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT DefMDIChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// ---------------------------------------------------------------- message queue

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMsg);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
BOOL IsDialogMessage(HWND hDlg, MSG* msg);

// Timers: every `elapse` milliseconds WM_TIMER (wParam the timer's id) is
// posted to the window, unless one of that timer's is still waiting in the
// queue.  The procedure must be null here: the window procedure answers the
// timer.  SetTimer returns the id (a timer of the same window and id is set
// again), 0 for an id of 0 or a handle that is no live window.  KillTimer
// stops the timer and takes its waiting WM_TIMER from the queue; a window's
// timers stop when it is destroyed.
typedef void (*TIMERPROC)(HWND, UINT, UINT, DWORD);
UINT SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT id);

// ---------------------------------------------------------------- menus and accelerators

#define MF_BYCOMMAND 0x0000
#define MF_BYPOSITION 0x0400
#define MF_ENABLED 0x0000
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002
#define MF_UNCHECKED 0x0000
#define MF_CHECKED 0x0008
#define MF_POPUP 0x0010
#define MF_SEPARATOR 0x0800

HMENU LoadMenu(HINSTANCE inst, LPCSTR name);
HMENU GetSubMenu(HMENU menu, int pos);
HMENU GetSystemMenu(HWND hwnd, BOOL revert);
BOOL EnableMenuItem(HMENU menu, UINT id, UINT flags);  // returns the previous state, -1 if none
UINT CheckMenuItem(HMENU menu, UINT id, UINT flags);   // returns the previous check state, -1 if none
UINT GetMenuState(HMENU menu, UINT id, UINT flags);    // MF_GRAYED, MF_CHECKED bits; -1 if none

// Accelerator entries: character entries (fVirt 0, key = the control code
// 1..26 of a Ctrl+letter) answer with or without Shift; virtual-key entries
// (FVIRTKEY) must match the modifier flags exactly.
#define FVIRTKEY 0x01
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_F1 0x70
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F12 0x7B

HACCEL LoadAccelerators(HINSTANCE inst, LPCSTR name);
int TranslateAccelerator(HWND hwnd, HACCEL accel, MSG* msg);
BOOL TranslateMDISysAccel(HWND hwndClient, MSG* msg);

// ---------------------------------------------------------------- resources

int LoadString(HINSTANCE inst, UINT id, LPSTR buffer, int maxCount);
HICON LoadIcon(HINSTANCE inst, LPCSTR name);  // names are matched without regard to case
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_WAIT MAKEINTRESOURCE(32514)
HCURSOR LoadCursor(HINSTANCE inst, LPCSTR name);
HCURSOR SetCursor(HCURSOR cursor);  // returns the previous cursor
int GetInstanceData(HINSTANCE inst, BYTE* data, int count);

// ---------------------------------------------------------------- dialogs and message boxes

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

#define MB_OK 0x0000
#define MB_OKCANCEL 0x0001
#define MB_YESNOCANCEL 0x0003
#define MB_YESNO 0x0004
#define MB_ICONHAND 0x0010
#define MB_ICONQUESTION 0x0020
#define MB_ICONEXCLAMATION 0x0030
#define MB_ICONASTERISK 0x0040
#define MB_APPLMODAL 0x0000
#define MB_SYSTEMMODAL 0x1000

// The box is application-modal; with MB_SYSTEMMODAL it also stays above every
// other window, other programs' too, until it is answered (other programs
// go on).
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);
// The system's warning sound (the style is that of a message box's icon; every
// one sounds the same here).
void MessageBeep(UINT style);

// Modal dialog from a template of interface/resources; returns EndDialog's result, -1 on failure.
int DialogBox(HINSTANCE inst, LPCSTR templateName, HWND owner, DLGPROC proc);
// Modeless dialog; it lives until DestroyWindow.
HWND CreateDialog(HINSTANCE inst, LPCSTR templateName, HWND owner, DLGPROC proc);
void EndDialog(HWND hDlg, int result);
HWND GetDlgItem(HWND hDlg, int id);
void SetDlgItemText(HWND hDlg, int id, LPCSTR text);
int GetDlgItemText(HWND hDlg, int id, LPSTR buffer, int maxCount);
LRESULT SendDlgItemMessage(HWND hDlg, int id, UINT msg, WPARAM wParam, LPARAM lParam);
void CheckDlgButton(HWND hDlg, int id, UINT check);
UINT IsDlgButtonChecked(HWND hDlg, int id);

// Control styles of the dialog templates.
#define SS_LEFT 0x0000
#define SS_CENTER 0x0001
#define SS_RIGHT 0x0002
#define SS_ICON 0x0003
#define ES_LEFT 0x0000
#define ES_AUTOHSCROLL 0x0080
#define BS_PUSHBUTTON 0x0000
#define BS_DEFPUSHBUTTON 0x0001
#define BS_AUTOCHECKBOX 0x0003
#define CBS_DROPDOWNLIST 0x0003
#define DS_MODALFRAME 0x0080

// ---------------------------------------------------------------- common dialogs

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_NOREADONLYRETURN 0x00008000

// Version tag of the record, checked by GetOpenFileName and GetSaveFileName.
#define OPENFILENAME_SIZE 72

struct OPENFILENAME {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter;  // pairs of NUL-terminated texts, ended by an empty text
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;
    LPSTR lpstrFile;  // in: initial name; out: the full path chosen
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCSTR lpstrDefExt;
    LPARAM lCustData;
    void* lpfnHook;
    LPCSTR lpTemplateName;
};

// Returns non-zero when a file was chosen; 0 on cancel or failure
// (CommDlgExtendedError then tells them apart: 0 is a cancel).
BOOL GetOpenFileName(OPENFILENAME* ofn);
BOOL GetSaveFileName(OPENFILENAME* ofn);
DWORD CommDlgExtendedError();

// Extended errors of the common dialogs.
#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002
#define FNERR_INVALIDFILENAME 0x3002  // not given: every path is UTF-8 text
#define FNERR_BUFFERTOOSMALL 0x3003   // the chosen path does not fit lpstrFile

#define LF_FACESIZE 32
struct LOGFONT {
    int16_t lfHeight;
    int16_t lfWidth;
    int16_t lfEscapement;
    int16_t lfOrientation;
    int16_t lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
};

#define FW_NORMAL 400
#define FW_BOLD 700

#define CF_SCREENFONTS 0x00000001
#define CF_INITTOLOGFONTSTRUCT 0x00000040
#define CF_EFFECTS 0x00000100
#define CF_ANSIONLY 0x00000400
#define CF_LIMITSIZE 0x00002000
#define CF_FORCEFONTEXIST 0x00010000

#define CHOOSEFONT_SIZE 46

struct CHOOSEFONT {
    DWORD lStructSize;
    HWND hwndOwner;
    HDC hDC;
    LOGFONT* lpLogFont;
    int iPointSize;  // out: tenths of a point
    DWORD Flags;
    COLORREF rgbColors;
    LPARAM lCustData;
    void* lpfnHook;
    LPCSTR lpTemplateName;
    HINSTANCE hInstance;
    LPSTR lpszStyle;
    WORD nFontType;
    int nSizeMin;
    int nSizeMax;
};

BOOL ChooseFont(CHOOSEFONT* cf);

// ---------------------------------------------------------------- device contexts and drawing

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

struct TEXTMETRIC {
    int tmHeight;
    int tmAscent;
    int tmDescent;
    int tmInternalLeading;
    int tmExternalLeading;
    int tmAveCharWidth;
    int tmMaxCharWidth;
    int tmWeight;
};

struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;
    COLORREF lopnColor;
};

#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5

#define MM_TEXT 1
#define MM_ANISOTROPIC 8

#define TRANSPARENT 1
#define OPAQUE 2

#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24

// GetDeviceCaps
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define RASTERCAPS 38
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define RC_BITMAP 0x0001

// Stock objects
#define WHITE_BRUSH 0
#define BLACK_BRUSH 4
#define WHITE_PEN 6
#define BLACK_PEN 7
#define SYSTEM_FONT 13

#define SRCCOPY 0x00CC0020

// A window's DC draws into the window's pixels, one a logical unit of
// MM_TEXT, which GetDC and BitBlt read back (so copies and prints of a window
// keep its size); on a screen of more than one device pixel a pixel the
// window shows the same drawing made at the device's resolution.  On windows
// and bitmaps text is drawn in whole pixels of its colour, each glyph at the
// whole-pixel advance of full hinting, as a bitmap face was.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
void EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);
HDC CreateCompatibleDC(HDC hdc);  // a memory DC; 0 for the screen's
BOOL DeleteDC(HDC hdc);
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR port, const void* initData);

int GetDeviceCaps(HDC hdc, int index);
int SetMapMode(HDC hdc, int mode);
DWORD SetWindowExt(HDC hdc, int x, int y);
DWORD SetViewportExt(HDC hdc, int x, int y);
DWORD SetViewportOrg(HDC hdc, int x, int y);
int SetBkMode(HDC hdc, int mode);
UINT SetTextAlign(HDC hdc, UINT align);

HGDIOBJ GetStockObject(int index);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj);
BOOL DeleteObject(HGDIOBJ obj);
// Each kind of GDI handle is an id of the same table.
#define QV_GDI_KIND(H)                                                                      \
    inline HGDIOBJ SelectObject(HDC hdc, H obj) { return SelectObject(hdc, (HGDIOBJ)obj); } \
    inline BOOL DeleteObject(H obj) { return DeleteObject((HGDIOBJ)obj); }
QV_GDI_KIND(HPEN)
QV_GDI_KIND(HBRUSH)
QV_GDI_KIND(HFONT)
QV_GDI_KIND(HBITMAP)
#undef QV_GDI_KIND
HPEN CreatePenIndirect(const LOGPEN* pen);
// lfEscapement, in tenths of a degree counter-clockwise, turns TextOut's text
// about its reference point (900: upward); the alignment is taken along the
// turned baseline, and GetTextExtent measures along it.  lfOrientation is not read.
HFONT CreateFontIndirect(const LOGFONT* font);
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm);
DWORD GetTextExtent(HDC hdc, LPCSTR text, int count);  // width in the low word, height in the high word
BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count);
DWORD MoveTo(HDC hdc, int x, int y);
BOOL LineTo(HDC hdc, int x, int y);
BOOL Polyline(HDC hdc, const POINT* points, int count);

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
BOOL BitBlt(HDC dest, int x, int y, int cx, int cy, HDC src, int xSrc, int ySrc, DWORD rop);
BOOL StretchBlt(HDC dest, int x, int y, int cx, int cy, HDC src, int xSrc, int ySrc, int cxSrc,
                int cySrc, DWORD rop);

// ---------------------------------------------------------------- printing

#define NEWFRAME 1
#define ABORTDOC 2
#define NEXTBAND 3
#define SETABORTPROC 9
#define STARTDOC 10
#define ENDDOC 11
#define SP_ERROR (-1)

// NEXTBAND writes the band rectangle into outData (a RECT); SETABORTPROC takes
// the PRINTABORTPROC as inData; STARTDOC takes the job's name as inData.
int Escape(HDC hdc, int escape, int countIn, const void* inData, void* outData);

int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, int size);

// ---------------------------------------------------------------- clipboard

#define CF_TEXT 1
#define CF_BITMAP 2

BOOL OpenClipboard(HWND owner);
BOOL EmptyClipboard();
HANDLE SetClipboardData(UINT format, HANDLE data);  // the clipboard then owns data
BOOL CloseClipboard();
// A bitmap handed to SetClipboardData.
inline HANDLE BitmapAsHandle(HBITMAP bitmap) { return (HANDLE)bitmap; }

// ---------------------------------------------------------------- global memory

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
void* GlobalLock(HGLOBAL mem);
BOOL GlobalUnlock(HGLOBAL mem);
HGLOBAL GlobalFree(HGLOBAL mem);     // 0 on success
DWORD GlobalCompact(DWORD minFree);  // the largest free block, from the system's available memory
DWORD GlobalSize(HGLOBAL mem);       // the block's size in bytes, 0 for a stale handle

// ---------------------------------------------------------------- files
//
// Every name is matched without regard to case in its folder when the exact
// name does not exist; a new file is created with the name as given.  A path
// splits at '/' as well as at '\\'.

#define OF_READ 0x0000
#define OF_WRITE 0x0001
#define OF_READWRITE 0x0002
#define OF_EXIST 0x4000

#define OFS_MAXPATHNAME 512
struct OFSTRUCT {
    BYTE cBytes;
    BYTE fFixedDisk;
    UINT nErrCode;
    char szPathName[OFS_MAXPATHNAME];
};

HFILE _lopen(LPCSTR path, int mode);
HFILE _lcreat(LPCSTR path, int attribute);
UINT _lread(HFILE file, void* buffer, UINT count);  // bytes read, (UINT)-1 on error
UINT _lwrite(HFILE file, const void* buffer, UINT count);
LONG _llseek(HFILE file, LONG offset, int origin);  // 0 set, 1 current, 2 end; -1 on error
HFILE _lclose(HFILE file);                          // 0 on success
// Searches the program's folder and then PATH (never the current directory)
// for a program name, or tests a path for OF_EXIST; fills szPathName.
HFILE OpenFile(LPCSTR name, OFSTRUCT* of, UINT style);
UINT GetSystemDirectory(LPSTR buffer, UINT size);

// The current directory held, so that it can be made current again after a
// file dialog moved it to the folder of a file that could not be used; -1
// when it cannot be held.
int HoldCurrentDirectory();
// Makes the held directory current again when `restore` is set, and lets it go.
void ReleaseCurrentDirectory(int held, BOOL restore);
// Makes the folder of the named file current, as a file dialog leaves it for
// the file chosen; FALSE when that folder cannot be made current.
BOOL SetCurrentFolderOf(LPCSTR path);

struct FILESTATUS {
    DWORD mtime;      // last modification, whole seconds
    DWORD mtimeNsec;  // and nanoseconds within that second, as the file system keeps it
    LONG size;
};
// The file status of a name (0 on success, -1 on failure).
int _stat(LPCSTR path, FILESTATUS* status);

// Replaces the contents of path (a symbolic link's target) with the bytes
// given, as Save does.  As a rule a new file is written beside it, flushed
// and renamed over it, keeping its mode and group; the file is written in
// place, keeping mode, owner and links, when it has other hard links or
// another owner, or its folder takes no new file, after room for the whole
// content is made sure of.  Returns count; -1 when the file may not be
// written or cannot be created; fewer than count when the write failed (the
// old contents then stay, but for a failed write in place).  No temporary
// file stays behind.
long ReplaceFileContents(LPCSTR path, const void* data, UINT count);

// ---------------------------------------------------------------- programs and text

// Splits the command line into an argument vector (double quotes group an
// argument; \" is a quote in one, and backslashes before a quote are halved)
// and starts the program directly, never through a shell.  A program
// name is looked for beside the interface's own program file and then on PATH;
// "WRITE.EXE" is always the project's help viewer.  Returns a value above 32 on
// success, 2 when the program is not found, 0 when out of memory.
UINT WinExec(LPCSTR commandLine, UINT cmdShow);
// What one exit status of a console program means, for the title of the
// console windows that WinExec gives it from now on: once the program has
// ended with that status the title reads its name, " - ", the text and the
// status in brackets ("Kestrune - run refused (exit status 2)").  `program`
// is named as WinExec's first word names it; an empty text takes the meaning
// back.  0 when no such program is found.
BOOL SetConsoleExitText(LPCSTR program, int exitStatus, LPCSTR text);
// The usage count of the program that WinExec's result (a value above 32,
// cast to an instance handle) started: 1 while it runs, 0 once it has ended,
// and 0 for a value WinExec did not return.  A caller polls it from a timer
// to learn that the program has ended without waiting for it.
int GetModuleUsage(HINSTANCE instance);
// The exit status of that program once it has ended: TRUE with *status set
// when it ended on its own; FALSE while it runs, when a signal ended it, when
// it was started hidden or is the viewer (whose ends are not watched), and
// for a value WinExec did not return.
BOOL GetProgramExitStatus(HINSTANCE instance, int* status);
// WinExec's result as the instance handle the calls above take.
inline HINSTANCE ProgramInstance(UINT winExecResult)
{
    return reinterpret_cast<HINSTANCE>(uintptr_t(winExecResult));
}

void OemToAnsi(LPCSTR oem, LPSTR ansi);
LPSTR AnsiUpper(LPSTR text);
LPSTR AnsiLower(LPSTR text);

// ---------------------------------------------------------------- the program

// The interface's entry, called once by the platform's main with the command
// line and the show state.
int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
