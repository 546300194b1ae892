// Dialogs from the templates of interface/resources: sizes and places in
// dialog units of the template's font, WM_INITDIALOG with the focus on the
// first tab stop, modal dialogs that disable their owner and run the layer's
// loop until EndDialog, modeless ones, and the dialog manager's keys (Enter
// presses the default button, Esc is IDCANCEL, the Close of the system menu
// is IDCANCEL too, left to the dialog procedure).
#include <QFontMetrics>
#include <QWidget>
#include <cmath>

#include "platform/screen.h"
#include "platform/window_internal.h"

namespace {

// The pixel sizes that dialog units are scaled by; UnitsOf replaces both defaults with measures of
// the dialog's font.
struct BaseUnits {
    int x = 6;   // average character width
    int y = 12;  // character height
};

QFont TemplateFont(const DLGRES& res)
{
    QFont font(QString::fromLatin1(res.fontFace ? res.fontFace : "Helv"));
    font.setPointSize(res.pointSize > 0 ? res.pointSize : 8);
    return font;
}

// Dialog units: x pixels = units * average width / 4, y pixels = units * height / 8.
BaseUnits UnitsOf(const QFont& font)
{
    QFontMetrics metrics(font);
    BaseUnits units;
    // At least 1, since a zero here would shrink every size and position in the template to
    // nothing.
    units.x = std::max(1, metrics.averageCharWidth());
    units.y = std::max(1, metrics.height());
    return units;
}

int ToPixels(int units, int base, int divisor)
{
    // Scaling in double rounds to the nearest pixel instead of truncating: 7 units with a base of
    // 6 and a divisor of 4 give 10.5, so 11 pixels.
    return int(std::lround(double(units) * base / divisor));
}

// The screen position of a window's client area (the screen's origin for none).
QPoint ClientOrigin(HWND owner)
{
    WindowRecord* rec = FindWindowRecord(owner);
    if (!rec || !rec->widget) return QPoint(0, 0);
    return rec->widget->mapToGlobal(QPoint(0, 0));
}

// Builds the dialog and its controls but leaves it hidden and uninitialised; the callers go on
// with Initialise and then Show. The record keeps the pointer to the template, which therefore has
// to outlive the dialog.
HWND MakeDialog(const DLGRES* res, HWND owner, DLGPROC proc, bool modal)
{
    auto created = std::make_unique<WindowRecord>();
    created->kind = WindowKind::Dialog;
    created->proc = DialogWindowProc;
    // WS_VISIBLE stays off until Show sets it, so the style tells whether the dialog has been
    // shown.
    created->style = res->style & ~DWORD(WS_CHILD | WS_VISIBLE);
    // Ownership goes to the top-level window, while the position below is measured from the client
    // area of the window actually passed in.
    created->owner = owner ? TopLevelOf(owner) : nullptr;
    created->text = res->caption ? res->caption : "";
    created->dialog = std::make_unique<DialogState>();
    created->dialog->proc = proc;
    created->dialog->res = res;
    created->dialog->modal = modal;
    HWND hDlg = AddWindowRecord(std::move(created));
    if (!hDlg) return nullptr;
    WindowRecord* rec = FindWindowRecord(hDlg);

    QWidget* widget = MakeDialogWidget(hDlg);
    rec->outer = rec->widget = widget;
    SetBoxFrame(widget, (res->style & WS_SYSMENU) != 0);
    QFont font = TemplateFont(*res);
    widget->setFont(font);
    widget->setWindowTitle(FromText(rec->text.c_str()));
    BaseUnits units = UnitsOf(font);
    widget->setFixedSize(ToPixels(res->cx, units.x, 4), ToPixels(res->cy, units.y, 8));
    widget->move(ClientOrigin(owner ? owner : nullptr) +
                 QPoint(ToPixels(res->x, units.x, 4), ToPixels(res->y, units.y, 8)));
    // Needs the widget set above, as CreateDialogControl refuses a dialog without one. The
    // template's order becomes the order of the children, which decides the first tab stop and
    // which of two equal ids GetDlgItem finds.
    for (int i = 0; i < res->count; ++i) CreateDialogControl(hDlg, res->items[i], units.x, units.y);
    return hDlg;
}

HWND FirstTabStop(HWND hDlg)
{
    WindowRecord* rec = FindWindowRecord(hDlg);
    if (!rec) return nullptr;
    for (HWND child : rec->children) {
        WindowRecord* c = FindWindowRecord(child);
        if (c && (c->style & WS_TABSTOP) && c->enabled && (c->style & WS_VISIBLE)) return child;
    }
    return nullptr;
}

// WM_INITDIALOG; a non-zero answer puts the focus on the first tab stop.
void Initialise(HWND hDlg)
{
    WindowRecord* rec = FindWindowRecord(hDlg);
    // Notifications are dropped until this is set; it comes before WM_INITDIALOG so that a text
    // the procedure sets there already sends EN_CHANGE.
    rec->dialog->notify = true;
    HWND first = FirstTabStop(hDlg);
    LRESULT focus = SendMessage(hDlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), 0);
    // The procedure may have destroyed the control, or the whole dialog, while it handled the
    // message.
    if (focus && IsWindow(first)) SetFocus(first);
}

void Show(HWND hDlg)
{
    WindowRecord* rec = FindWindowRecord(hDlg);
    // A dialog that called EndDialog during WM_INITDIALOG never appears.
    if (!rec || !rec->outer || (rec->dialog && rec->dialog->ended)) return;
    rec->style |= WS_VISIBLE;
    // Placed by its template over its owner, it may reach past the screen.
    KeepOnScreen(rec->outer);
    rec->outer->show();
    BringToFront(rec->outer);
}

// A dialog whose record is gone counts as ended, otherwise the modal loop would wait for it
// forever.
bool Ended(HWND hDlg)
{
    WindowRecord* rec = FindWindowRecord(hDlg);
    return !rec || !rec->dialog || rec->dialog->ended;
}

// A focused push button takes Enter from the default button; a focused check box or edit field
// does not.
int ButtonForEnter(HWND hDlg, HWND focus)
{
    WindowRecord* rec = FindWindowRecord(focus);
    if (rec && rec->kind == WindowKind::Button && rec->parent == hDlg) {
        DWORD type = rec->controlStyle & 0x0F;
        if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) return rec->id;
    }
    return DefaultButtonId(hDlg);
}

void Press(HWND hDlg, int id)
{
    HWND button = GetDlgItem(hDlg, id);
    // A disabled button swallows the key, but an id without a control still sends its command,
    // with a null handle: the IDOK that DefaultButtonId falls back on works without such a button.
    if (button && !IsWindowEnabled(button)) return;
    SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

}  // namespace

LRESULT DialogWindowProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* rec = FindWindowRecord(hDlg);
    if (!rec || !rec->dialog) return DefWindowProc(hDlg, msg, wParam, lParam);
    DLGPROC proc = rec->dialog->proc;
    BOOL handled = proc ? proc(hDlg, msg, wParam, lParam) : FALSE;
    // The answer to WM_INITDIALOG goes back even when it is FALSE, because Initialise reads it to
    // decide about the focus.
    if (msg == WM_INITDIALOG || handled) return handled;
    // Looked up again because the procedure may have destroyed the dialog.
    rec = FindWindowRecord(hDlg);
    if (!rec) return 0;
    switch (msg) {
    case WM_SYSCOMMAND:
        // The low four bits of a system command are reserved, so they are masked off before
        // comparing.
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            if (!rec->closeGrayed) SendMessage(hDlg, WM_CLOSE, 0, 0);
            return 0;
        }
        break;
    case WM_CLOSE:
        // The dialog procedure decides what a close means (the About boxes ignore it).
        if (!rec->closeGrayed)
            SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(hDlg, IDCANCEL)));
        return 0;
    }
    return DefWindowProc(hDlg, msg, wParam, lParam);
}

int DialogBox(HINSTANCE, LPCSTR templateName, HWND owner, DLGPROC proc)
{
    const DLGRES* res = FindDialogResource(templateName);
    if (!res || !proc || (owner && !IsWindow(owner))) return -1;
    // From here on every way out has to pass through EnableOwner, or the owner would stay
    // disabled.
    HWND disabled = DisableOwner(owner);
    HWND hDlg = MakeDialog(res, owner, proc, true);
    if (!hDlg) {
        EnableOwner(disabled);
        return -1;
    }
    Initialise(hDlg);
    Show(hDlg);
    if (!Ended(hDlg)) {
        ModalEvent event{};
        event.kind = ModalKind::Dialog;
        event.hwnd = hDlg;
        event.templateName = res->name ? res->name : "";
        event.caption = res->caption ? res->caption : "";
        CallModalHandler(event);
    }
    RunModalLoop(hDlg, [hDlg] { return Ended(hDlg); });
    WindowRecord* rec = FindWindowRecord(hDlg);
    // The result is -1 when the dialog vanished or the loop stopped without EndDialog.
    int result = rec && rec->dialog && rec->dialog->ended ? rec->dialog->result : -1;
    // Enabled before the dialog goes, so that the owner can become active again as the window
    // closes.
    EnableOwner(disabled);
    DestroyWindow(hDlg);
    return result;
}

HWND CreateDialog(HINSTANCE, LPCSTR templateName, HWND owner, DLGPROC proc)
{
    const DLGRES* res = FindDialogResource(templateName);
    if (!res || !proc || (owner && !IsWindow(owner))) return nullptr;
    HWND hDlg = MakeDialog(res, owner, proc, false);
    if (!hDlg) return nullptr;
    Initialise(hDlg);
    // Unlike a modal dialog, a modeless one appears at once only if its template has WS_VISIBLE.
    if (IsWindow(hDlg) && (res->style & WS_VISIBLE)) Show(hDlg);
    return IsWindow(hDlg) ? hDlg : nullptr;
}

// Only marks the dialog as ended and stores the result. DialogBox destroys a modal one after its
// loop; a modeless one is merely hidden and keeps its record until it is destroyed.
void EndDialog(HWND hDlg, int result)
{
    WindowRecord* rec = FindWindowRecord(hDlg);
    if (!rec || !rec->dialog) return;
    rec->dialog->ended = true;
    rec->dialog->result = result;
    if (!rec->dialog->modal && rec->outer) rec->outer->hide();
}

// TRUE means the message has been dealt with, dispatching included, so the caller must not
// dispatch it again.
BOOL IsDialogMessage(HWND hDlg, MSG* msg)
{
    if (!msg || !IsWindow(hDlg)) return FALSE;
    if (msg->hwnd != hDlg && !IsDescendant(hDlg, msg->hwnd)) return FALSE;
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        Press(hDlg, ButtonForEnter(hDlg, msg->hwnd));
        return TRUE;
    }
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
        SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                    reinterpret_cast<LPARAM>(GetDlgItem(hDlg, IDCANCEL)));
        return TRUE;
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}
