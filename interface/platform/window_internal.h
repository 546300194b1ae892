// Shared between the window side's own files only: the window records behind
// the checked handles, the widgets that stand for them, and the helpers that
// the queue, MDI, menus and dialogs use of one another.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/resource_types.h"
#include "platform/seam.h"

class QAction;
class QKeyEvent;
class QMenuBar;

enum class WindowKind {
    App,        // a window of a registered class: a widget showing its backing image
    MdiClient,  // "MDICLIENT": a QMdiArea
    Dialog,     // a dialog made from a template
    Static,     // dialog controls
    Edit,
    Button,
    ComboBox,  // a drop-down list
};

struct DialogState {
    DLGPROC proc = nullptr;
    const DLGRES* res = nullptr;
    bool modal = false;
    bool ended = false;
    int result = 0;
    bool notify = false;  // notifications flow once WM_INITDIALOG has been sent
};

struct MdiState {
    HMENU windowMenu = nullptr;
    UINT idFirstChild = 0;
    std::vector<HWND> order;  // the children in creation order (the window list)
    HWND active = nullptr;
    int syncing = 0;  // Qt activation signals are ignored while set
};

struct WindowRecord {
    HWND hwnd = nullptr;
    WindowKind kind = WindowKind::App;
    int classIndex = -1;  // registered class, -1 for the built-in ones
    WNDPROC proc = nullptr;
    DWORD style = 0;
    HWND parent = nullptr;  // child windows
    HWND owner = nullptr;   // top-level windows
    int id = 0;             // child id
    HMENU menu = nullptr;   // top-level windows' menu bar
    HMENU systemMenu = nullptr;
    std::string text;  // 8-bit window text (controls keep theirs in the widget)
    std::vector<BYTE> extra;
    std::vector<HWND> children;  // Z order, topmost first
    bool enabled = true;
    bool destroying = false;
    bool closeGrayed = false;  // SC_CLOSE grayed in the system menu
    DWORD controlStyle = 0;    // SS_*, ES_*, BS_* of a control

    QPointer<QWidget> outer;   // the top-level shell, the QMdiSubWindow, or the widget itself
    QPointer<QWidget> widget;  // the client area
    QImage backing;            // App windows: the client area's pixels
    QImage sharp;              // and at the screen's device pixel ratio when above 1, shown instead
    double sharpRatio = 1.0;   // the ratio `sharp` was made for (1: none)
    bool invalid = false;
    QRect update;
    bool erase = false;
    unsigned paints = 0;                                    // times its update was taken (BeginPaint)
    int sizedWidth = -1, sizedHeight = -1, sizedType = -1;  // the last WM_SIZE sent
    std::optional<QPoint> iconPlace;  // an MDI child's icon, where it was last put

    std::unique_ptr<DialogState> dialog;
    std::unique_ptr<MdiState> mdi;
};

// ---- window_table.cpp

WindowRecord* FindWindowRecord(HWND hwnd);
HWND AddWindowRecord(std::unique_ptr<WindowRecord> record);
void RemoveWindowRecord(HWND hwnd);
// Every live window in creation order.
std::vector<HWND> AllWindows();
// Top-level windows in creation order.
std::vector<HWND> TopLevelWindows();
// Asks every top-level window of the program whether the desktop session may
// end (WM_QUERYENDSESSION, then WM_ENDSESSION with the outcome); non-zero
// when all agreed.
BOOL QueryEndSession();
// The window a widget stands for (its own or its nearest ancestor's), or null.
HWND WindowFromWidget(const QWidget* widget);
void TagWidget(QWidget* widget, HWND hwnd);
HWND TopLevelOf(HWND hwnd);
bool IsDescendant(HWND ancestor, HWND hwnd);
// A registered class by name (without regard to case); -1 when none.
int FindClass(LPCSTR name);
const WNDCLASS* ClassInfo(int index);
QString ClassMenuName(int index);
// Reads the T stored at byte `index` of the window's extra bytes and, when
// `value` is given, stores it there; T{} (and nothing stored) for a handle
// that is not a live window or a place outside the bytes its class gave it.
template <class T>
T ExchangeWindowExtra(HWND hwnd, int index, const T* value)
{
    WindowRecord* rec = FindWindowRecord(hwnd);
    if (!rec || index < 0 || size_t(index) + sizeof(T) > rec->extra.size()) return T{};
    T previous;
    std::memcpy(&previous, rec->extra.data() + index, sizeof(T));
    if (value) std::memcpy(rec->extra.data() + index, value, sizeof(T));
    return previous;
}

// ---- windows.cpp

LRESULT CallWindow(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Sets a window's 8-bit text and shows it (caption, control text).
void StoreWindowText(WindowRecord* rec, LPCSTR text);
// Sends WM_SIZE when the client size or state changed since the last one.
void ReportSize(HWND hwnd);
// Makes the backing image match the client area; true when it was remade.
bool SyncBacking(WindowRecord* rec);
QSize ClientSize(const WindowRecord* rec);
// The window's place on the screen: a top-level window's frame, a child's
// outer widget; an empty rectangle at 0,0 for a window without widgets.
QRect WindowPlace(const WindowRecord* rec);
// The interface's 8-bit text is UTF-8. FromText reads it (all of it, or
// count bytes); a byte that belongs to no valid sequence reads as U+FFFD.
QString FromText(LPCSTR text);
QString FromText(LPCSTR text, int count);
// Copies a Qt text as UTF-8 into the caller's buffer, at most maxCount - 1
// bytes of whole characters and a terminating zero; returns the bytes copied.
int ToText(const QString& text, LPSTR buffer, int maxCount);
// Creates a window of a built-in or registered class.
HWND CreateWindowInternal(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx,
                          int cy, HWND parent, HMENU menuOrId, LPVOID param);

// ---- window_widgets.cpp

QWidget* MakeClientWidget(HWND hwnd, QWidget* parent);
QWidget* MakeShellWidget(HWND hwnd, QWidget* client);
QWidget* MakeDialogWidget(HWND hwnd);
// Watches a QMdiSubWindow for state changes and closing.
void WatchSubWindow(HWND hwnd, QWidget* subWindow);
// The key message lParam: bits 0-15 the repeat count, bits 16-23 the 8-bit
// character the key produced (0 for none), bit 25 Shift, bit 26 Ctrl, bit 29
// Alt.  VirtualKeyOf is 0 for keys without a virtual-key code.
#define KEY_SHIFT_BIT (1L << 25)
#define KEY_CONTROL_BIT (1L << 26)
#define KEY_ALT_BIT (1L << 29)
void PostKeyMessage(HWND hwnd, const QKeyEvent* event);

// ---- message_queue.cpp

// Takes the next message of the queue (posted messages, then WM_QUIT, then
// WM_PAINT of an invalid window), after letting Qt deliver its pending events.
bool TakeMessage(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove, bool withQuit);
bool QuitPending();
// Lets Qt process events, waiting until at least one arrives.
void WaitForEvents();
// Lets Qt process whatever is pending, and the deferred deletions.
void ProcessPendingEvents();
void PushFrontMessage(const MSG& msg);
// Whether a message of the window with this message number and wParam waits
// in the queue, and the same messages taken out of it.
bool IsMessageQueued(HWND hwnd, UINT message, WPARAM wParam);
void RemoveQueuedMessages(HWND hwnd, UINT message, WPARAM wParam);
void SetFocusRecord(HWND hwnd);

// ---- timers.cpp

// Stops every timer of a window that is being destroyed.
void KillWindowTimers(HWND hwnd);

// ---- modal.cpp

// Dispatches messages until done() holds (or the program ends); messages for
// the dialog go through IsDialogMessage.
void RunModalLoop(HWND hDlg, const std::function<bool()>& done);
// The seam's modal handler, or false without one; called through a copy so that it may
// replace itself.
bool CallModalHandler(ModalEvent& event);
// Disables the top-level window of owner for the time of a modal box; returns
// the window disabled (null when none was, or it was disabled already).
HWND DisableOwner(HWND owner);
void EnableOwner(HWND disabled);
// The frame of a dialog or message box: a caption and, with `close`, the
// system menu's Close; it cannot be resized, minimised or maximised.
void SetBoxFrame(QWidget* box, bool close);
// A box that the window manager minimised or maximised is shown as it was;
// true when it was (the state change is then the box's own business).
bool KeepBoxNormal(QWidget* box, QEvent* event);
// The width a box needs to show its whole caption in the title bar.
int CaptionWidth(const QString& caption, const QWidget* box);
// Raises and activates a top-level window (there is no window manager under Xvfb).
void BringToFront(QWidget* window);
// A top-level Qt window for a box owned by `owner`, placed over it (over the
// screen when it has none) and kept on the screen.
void PlaceOver(QWidget* box, HWND owner);

// ---- mdi.cpp

LRESULT MdiClientProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void MdiClientCreated(HWND client, const CLIENTCREATESTRUCT* ccs);
// A child of the client is going away: the next one becomes active, the list shrinks.
void MdiChildDestroying(HWND client, HWND child);
// Qt activated a child (a click): the layer follows.
void MdiChildActivatedByQt(HWND client, HWND child);
// A child's title changed.
void MdiChildRetitled(HWND client);
// A child was maximised, restored or went: the frame's caption and menu bar
// show the maximised child, if any.
void MdiShowMaximized(HWND client);
// The frame's text changed: its caption is shown again with the maximised child.
void MdiFrameRetitled(HWND frame);
// Minimised windows are placed in a row along the bottom.
void MdiArrangeIcons(HWND client);
// Icons go back where they were put, new ones to the first free place.
void MdiKeepIconPlaces(HWND client);

// ---- menus.cpp

// One item of a menu: a command, a separator or a popup.
struct MenuItemRecord {
    UINT id = 0;
    UINT flags = 0;  // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_DISABLED, MF_CHECKED
    std::string text;
    HMENU popup = nullptr;
    bool windowList = false;  // an item of the MDI window list
    QPointer<QAction> action;
};

// Builds the menu bar of a top-level window from its menu.
void AttachMenuBar(HMENU menu, HWND hwnd, QWidget* shell);
void DestroyMenuTree(HMENU menu);
// The window list of the Window popup: items with these ids and texts follow a
// separator (no separator and no items for an empty list); `checked` is the
// index of the item checked, -1 for none.
void SetWindowListItems(HMENU popup, UINT firstId, const std::vector<std::string>& texts, int checked);
// The popups from the menu bar down to the one holding the item with this
// command id, each with its index in its parent; false when no item has it.
struct MenuPath {
    HMENU popup;
    int index;
};
bool FindMenuPath(HMENU menu, UINT id, std::vector<MenuPath>* path);
HMENU MakeSystemMenu(HWND hwnd);
// Announces a popup as a person opening it does: its Qt menu's aboutToShow
// when it has one (which sends WM_INITMENUPOPUP), else WM_INITMENUPOPUP.
void AnnounceMenuPopup(HMENU popup);
// The Qt action of the item with this command id in the menu tree, or null.
QAction* MenuItemAction(HMENU menu, UINT id);
// The items of one menu in their order (its popups' items not among them);
// null for a handle that is not a live menu.
const std::vector<MenuItemRecord>* MenuItems(HMENU menu);

// ---- dialogs.cpp and dialog_controls.cpp

LRESULT DialogWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Creates the control of a template item in a dialog; null when it cannot.
HWND CreateDialogControl(HWND hDlg, const DLGITEMRES& item, int unitX, int unitY);
// Qt text of a control (edits, buttons, statics).
QString ControlText(const WindowRecord* rec);
void SetControlText(WindowRecord* rec, const QString& text);
// The id of the push button Enter presses in the dialog.
int DefaultButtonId(HWND hDlg);

// ---- file_dialogs.cpp

void SetCommDlgError(DWORD error);

// ---- resources.cpp

QPixmap IconPixmap(HICON icon, int size);
