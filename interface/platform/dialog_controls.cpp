// The controls of dialog templates: static texts and icons (QLabel), edit
// fields (QLineEdit), push buttons and automatic check boxes, and drop-down
// lists (QComboBox); their messages (texts, EM_LIMITTEXT, EM_SETSEL,
// BM_GETCHECK, BM_SETCHECK, CB_ADDSTRING, CB_GETCURSEL, CB_SETCURSEL) and
// notifications (EN_CHANGE sent as the text changes, BN_CLICKED posted when a
// button is pressed, CBN_SELCHANGE posted when a person chooses an item); and
// the dialog item calls.  Texts are UTF-8; an edit field's limit counts
// characters (code points), and it beeps when the limit cuts what is typed
// or pasted.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <strings.h>
#include <algorithm>
#include <cmath>

#include "platform/window_internal.h"

constexpr int kEditDefaultLimit = 30000;

namespace {

// Characters (code points) of a text: a surrogate pair counts once.
qsizetype Characters(const QString& text)
{
    qsizetype n = 0;
    for (QChar c : text) n += !c.isLowSurrogate();
    return n;
}

// The first `count` characters of a text.
QString LeftCharacters(const QString& text, qsizetype count)
{
    qsizetype i = 0;
    for (; i < text.size() && count > 0; --count)
        i += text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    return text.left(i);
}

// Typing may not make the text longer than the limit in characters: what is
// typed or pasted past it is cut off with a beep, as the old edit control
// did (a longer text set by the program stays, and may still shrink).
class EditValidator : public QValidator {
public:
    EditValidator(QLineEdit* edit) : QValidator(edit) {}
    int limit = kEditDefaultLimit;
    QString shown;             // the text before the change in hand
    bool programSets = false;  // the program, not a person, sets the text

    State validate(QString& input, int& pos) const override
    {
        if (programSets || Characters(input) <= limit || Characters(input) <= Characters(shown))
            return Acceptable;
        // Text went in before the cursor, after what stays in front of it and
        // before the end that stays behind it; what fits of it stays.
        qsizetype after = input.size() - pos;
        qsizetype before = 0;
        qsizetype most = std::min<qsizetype>(pos, shown.size() - after);
        while (before < most && input[before] == shown[before]) before++;
        if (before > 0 && input[before - 1].isHighSurrogate()) before--;
        qsizetype room = limit - Characters(input.left(before)) - Characters(input.mid(pos));
        MessageBeep(0);
        if (room <= 0) return Invalid;
        QString kept = LeftCharacters(input.mid(before, pos - before), room);
        input = input.left(before) + kept + input.mid(pos);
        pos = int(before + kept.size());
        return Acceptable;
    }
};

EditValidator* ValidatorOf(QLineEdit* edit)
{
    return const_cast<EditValidator*>(static_cast<const EditValidator*>(edit->validator()));
}

int Px(int units, int base, int divisor) { return int(std::lround(double(units) * base / divisor)); }

void Notify(HWND hwnd, int code)
{
    WindowRecord* rec = FindWindowRecord(hwnd);
    WindowRecord* dlg = rec ? FindWindowRecord(rec->parent) : nullptr;
    if (!dlg || !dlg->dialog || !dlg->dialog->notify || dlg->destroying) return;
    WPARAM wParam = MAKEWPARAM(rec->id, code);
    if (code == EN_CHANGE) SendMessage(rec->parent, WM_COMMAND, wParam, reinterpret_cast<LPARAM>(hwnd));
    else PostMessage(rec->parent, WM_COMMAND, wParam, reinterpret_cast<LPARAM>(hwnd));
}

QWidget* MakeStatic(WindowRecord* rec, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFocusPolicy(Qt::NoFocus);
    DWORD type = rec->controlStyle & 0x0F;
    if (type == SS_ICON) {
        QPixmap pixmap = IconPixmap(LoadIcon(nullptr, rec->text.c_str()), 32);
        label->setPixmap(pixmap);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    Qt::Alignment align = Qt::AlignLeft;
    if (type == SS_CENTER) align = Qt::AlignHCenter;
    else if (type == SS_RIGHT) align = Qt::AlignRight;
    // Texts wrap at words; lines beyond the control's height are cut off.
    label->setWordWrap(true);
    label->setAlignment(align | Qt::AlignTop);
    label->setText(FromText(rec->text.c_str()));
    return label;
}

QWidget* MakeEdit(WindowRecord* rec, QWidget* parent)
{
    HWND hwnd = rec->hwnd;
    auto* edit = new QLineEdit(parent);
    edit->setFrame((rec->style & WS_BORDER) != 0);
    edit->setTextMargins(1, 0, 1, 0);
    auto* validator = new EditValidator(edit);
    edit->setValidator(validator);
    validator->programSets = true;
    edit->setText(FromText(rec->text.c_str()));
    validator->programSets = false;
    validator->shown = edit->text();
    QObject::connect(edit, &QLineEdit::textChanged, edit, [hwnd, validator](const QString& text) {
        validator->shown = text;
        Notify(hwnd, EN_CHANGE);
    });
    return edit;
}

QWidget* MakeButton(WindowRecord* rec, QWidget* parent)
{
    HWND hwnd = rec->hwnd;
    DWORD type = rec->controlStyle & 0x0F;
    QAbstractButton* button = nullptr;
    if (type == BS_AUTOCHECKBOX) {
        button = new QCheckBox(FromText(rec->text.c_str()), parent);
    } else {
        auto* push = new QPushButton(FromText(rec->text.c_str()), parent);
        push->setAutoDefault(false);
        push->setDefault(type == BS_DEFPUSHBUTTON);
        button = push;
    }
    QObject::connect(button, &QAbstractButton::clicked, button, [hwnd] { Notify(hwnd, BN_CLICKED); });
    return button;
}

// A drop-down list: the template's height counts its open list, so the
// closed box is as high as the font makes it, within that height.
QWidget* MakeComboBox(WindowRecord* rec, QWidget* parent)
{
    HWND hwnd = rec->hwnd;
    auto* combo = new QComboBox(parent);
    QObject::connect(combo, &QComboBox::activated, combo, [hwnd](int) { Notify(hwnd, CBN_SELCHANGE); });
    return combo;
}

QComboBox* ComboBoxOf(const WindowRecord* rec)
{
    return rec && rec->kind == WindowKind::ComboBox ? qobject_cast<QComboBox*>(rec->widget.data())
                                                    : nullptr;
}

QLineEdit* EditOf(const WindowRecord* rec)
{
    return rec && rec->kind == WindowKind::Edit ? qobject_cast<QLineEdit*>(rec->widget.data())
                                                : nullptr;
}

QAbstractButton* ButtonOf(const WindowRecord* rec)
{
    return rec && rec->kind == WindowKind::Button ? qobject_cast<QAbstractButton*>(rec->widget.data())
                                                  : nullptr;
}

}  // namespace

HWND CreateDialogControl(HWND hDlg, const DLGITEMRES& item, int unitX, int unitY)
{
    WindowRecord* dlg = FindWindowRecord(hDlg);
    if (!dlg || !dlg->widget || !item.className) return nullptr;
    WindowKind kind;
    if (strcasecmp(item.className, DLGCLASS_STATIC) == 0) kind = WindowKind::Static;
    else if (strcasecmp(item.className, DLGCLASS_EDIT) == 0) kind = WindowKind::Edit;
    else if (strcasecmp(item.className, DLGCLASS_BUTTON) == 0) kind = WindowKind::Button;
    else if (strcasecmp(item.className, DLGCLASS_COMBOBOX) == 0) kind = WindowKind::ComboBox;
    else return nullptr;

    auto created = std::make_unique<WindowRecord>();
    created->kind = kind;
    created->proc = ControlProc;
    created->style = WS_CHILD | WS_VISIBLE | item.style;
    created->controlStyle = item.style & 0xFFFF;
    created->parent = hDlg;
    created->id = item.id;
    created->text = item.text ? item.text : "";
    HWND hwnd = AddWindowRecord(std::move(created));
    if (!hwnd) return nullptr;
    WindowRecord* rec = FindWindowRecord(hwnd);
    QWidget* parent = dlg->widget;
    QWidget* widget = kind == WindowKind::Static     ? MakeStatic(rec, parent)
                      : kind == WindowKind::Edit     ? MakeEdit(rec, parent)
                      : kind == WindowKind::ComboBox ? MakeComboBox(rec, parent)
                                                     : MakeButton(rec, parent);
    TagWidget(widget, hwnd);
    if (kind != WindowKind::Static)
        widget->setFocusPolicy((item.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    int height = Px(item.cy, unitY, 8);
    if (kind == WindowKind::ComboBox) height = std::min(height, widget->sizeHint().height());
    widget->setGeometry(Px(item.x, unitX, 4), Px(item.y, unitY, 8), Px(item.cx, unitX, 4), height);
    if (item.style & WS_DISABLED) {
        rec->enabled = false;
        widget->setEnabled(false);
    }
    rec->outer = rec->widget = widget;
    dlg->children.push_back(hwnd);
    return hwnd;
}

QString ControlText(const WindowRecord* rec)
{
    if (QLineEdit* edit = EditOf(rec)) return edit->text();
    if (QComboBox* combo = ComboBoxOf(rec)) return combo->currentText();
    return FromText(rec->text.c_str());
}

void SetControlText(WindowRecord* rec, const QString& text)
{
    rec->text = text.toUtf8().toStdString();
    if (QLineEdit* edit = EditOf(rec)) {
        EditValidator* validator = ValidatorOf(edit);
        if (validator) validator->programSets = true;
        edit->setText(text);
        if (validator) validator->programSets = false;
    } else if (QAbstractButton* button = ButtonOf(rec)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(rec->widget.data())) {
        if ((rec->controlStyle & 0x0F) != SS_ICON) label->setText(text);
    }
}

int DefaultButtonId(HWND hDlg)
{
    WindowRecord* dlg = FindWindowRecord(hDlg);
    if (dlg)
        for (HWND child : dlg->children) {
            WindowRecord* rec = FindWindowRecord(child);
            if (rec && rec->kind == WindowKind::Button &&
                (rec->controlStyle & 0x0F) == BS_DEFPUSHBUTTON)
                return rec->id;
        }
    return IDOK;
}

LRESULT ControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* rec = FindWindowRecord(hwnd);
    if (!rec) return 0;
    QLineEdit* edit = EditOf(rec);
    QAbstractButton* button = ButtonOf(rec);
    QComboBox* combo = ComboBoxOf(rec);
    switch (msg) {
    case WM_SETTEXT: SetControlText(rec, FromText(reinterpret_cast<LPCSTR>(lParam))); return TRUE;
    case WM_GETTEXT: return ToText(ControlText(rec), reinterpret_cast<LPSTR>(lParam), int(wParam));
    case WM_GETTEXTLENGTH: return LRESULT(ControlText(rec).toUtf8().size());
    case EM_LIMITTEXT:
        if (edit) {
            EditValidator* validator = ValidatorOf(edit);
            if (validator)
                validator->limit = wParam ? int(std::min<WPARAM>(wParam, 0x7FFF)) : kEditDefaultLimit;
        }
        return 0;
    case EM_SETSEL:
        // The start in the low word of lParam, the end in the high word; an end
        // beyond the text (32767) selects to its end, a start of -1 removes the
        // selection.
        if (edit) {
            int length = int(edit->text().size());
            int start = LOWORD(lParam), end = HIWORD(lParam);
            if (start == 0xFFFF) {
                edit->deselect();
                return 0;
            }
            start = std::min(start, length);
            end = std::min(end, length);
            if (end < start) std::swap(start, end);
            edit->setSelection(start, end - start);
        }
        return 0;
    case BM_GETCHECK:
        return button && button->isCheckable() && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
        if (button && button->isCheckable()) button->setChecked(wParam == BST_CHECKED);
        return 0;
    case CB_ADDSTRING:
        if (!combo) return CB_ERR;
        combo->addItem(FromText(reinterpret_cast<LPCSTR>(lParam)));
        return combo->count() - 1;
    case CB_GETCURSEL: return combo ? combo->currentIndex() : CB_ERR;
    case CB_SETCURSEL:
        // An index outside the list clears the selection, and answers CB_ERR.
        if (!combo) return CB_ERR;
        if (int(wParam) < 0 || int(wParam) >= combo->count()) {
            combo->setCurrentIndex(-1);
            return CB_ERR;
        }
        combo->setCurrentIndex(int(wParam));
        return int(wParam);
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// ---------------------------------------------------------------- dialog items

HWND GetDlgItem(HWND hDlg, int id)
{
    WindowRecord* dlg = FindWindowRecord(hDlg);
    if (!dlg) return nullptr;
    for (HWND child : dlg->children) {
        WindowRecord* rec = FindWindowRecord(child);
        if (rec && rec->id == id) return child;
    }
    return nullptr;
}

void SetDlgItemText(HWND hDlg, int id, LPCSTR text)
{
    if (HWND item = GetDlgItem(hDlg, id)) SetWindowText(item, text);
}

int GetDlgItemText(HWND hDlg, int id, LPSTR buffer, int maxCount)
{
    if (buffer && maxCount > 0) buffer[0] = '\0';
    HWND item = GetDlgItem(hDlg, id);
    return item ? GetWindowText(item, buffer, maxCount) : 0;
}

LRESULT SendDlgItemMessage(HWND hDlg, int id, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HWND item = GetDlgItem(hDlg, id);
    return item ? SendMessage(item, msg, wParam, lParam) : 0;
}

void CheckDlgButton(HWND hDlg, int id, UINT check)
{
    SendDlgItemMessage(hDlg, id, BM_SETCHECK, check, 0);
}

UINT IsDlgButtonChecked(HWND hDlg, int id)
{
    return UINT(SendDlgItemMessage(hDlg, id, BM_GETCHECK, 0, 0));
}
