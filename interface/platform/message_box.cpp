// Message boxes: a QMessageBox shown without its own event loop while the
// layer's loop runs, so that the program's messages keep flowing; the owner is
// disabled meanwhile; it has a caption and Close, and is wide enough for its
// caption; a system-modal one stays above other programs' windows.  The answer
// is one of the buttons the style offers.  And the warning sound.
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>
#include <string>

#include "platform/figures.h"
#include "platform/screen.h"
#include "platform/window_internal.h"

namespace {

bool toStandardError = false;
bool alsoToStandardError = false;

// "caption: text" on one line: line ends inside the text become blanks.
void WriteToStandardError(LPCSTR caption, LPCSTR text)
{
    std::string line = std::string(caption) + ": ";
    bool gap = false;
    for (const char* c = text; *c; ++c) {
        if (*c == '\n' || *c == '\r') {
            gap = true;
            continue;
        }
        if (gap && line.back() != ' ') line += ' ';
        gap = false;
        line += *c;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

// The answer of Esc or the close button: Cancel where there is one, else OK
// or No.
int EscapeAnswer(UINT buttons)
{
    switch (buttons) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL: return IDCANCEL;
    case MB_YESNO: return IDNO;
    }
    return IDOK;
}

bool Offers(UINT buttons, int answer)
{
    switch (buttons) {
    case MB_OKCANCEL: return answer == IDOK || answer == IDCANCEL;
    case MB_YESNOCANCEL: return answer == IDYES || answer == IDNO || answer == IDCANCEL;
    case MB_YESNO: return answer == IDYES || answer == IDNO;
    }
    return answer == IDOK;
}

QMessageBox::StandardButtons ButtonsOf(UINT buttons)
{
    switch (buttons) {
    case MB_OKCANCEL: return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_YESNOCANCEL: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MB_YESNO: return QMessageBox::Yes | QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(UINT style)
{
    switch (style & 0xF0) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

int AnswerOf(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return 0;
    }
}

// A message box with the frame of a dialog, at least as wide as its caption
// needs (Qt sizes it to its text, and allows less for the caption than the
// title bar takes).
class MessageBoxWidget : public QMessageBox {
protected:
    bool event(QEvent* event) override
    {
        bool done = QMessageBox::event(event);
        if (event->type() == QEvent::LayoutRequest) FitCaption();
        return done;
    }
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        FitCaption();
        KeepOnScreen(this);
    }
    void changeEvent(QEvent* event) override
    {
        if (!KeepBoxNormal(this, event)) QMessageBox::changeEvent(event);
    }

private:
    void FitCaption()
    {
        int wanted = CaptionWidth(windowTitle(), this);
        if (width() >= wanted) return;
        setFixedSize(wanted, height());
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
    }
};

int AskPerson(HWND owner, LPCSTR text, LPCSTR caption, UINT style)
{
    UINT buttons = style & 0x0F;
    auto* box = new MessageBoxWidget;
    SetBoxFrame(box, true);
    box->setWindowTitle(FromText(caption));
    box->setTextFormat(Qt::PlainText);
    box->setText(FromText(text));
    box->setIcon(IconOf(style));
    box->setStandardButtons(ButtonsOf(buttons));
    // A system-modal box stays above every window, other programs' too.
    if (style & MB_SYSTEMMODAL) box->setWindowFlag(Qt::WindowStaysOnTopHint);
    bool done = false;
    QObject::connect(box, &QDialog::finished, box, [&done] { done = true; });
    HWND disabled = DisableOwner(owner);
    PlaceOver(box, owner);
    box->show();
    BringToFront(box);
    RunModalLoop(nullptr, [&done] { return done; });
    int answer = AnswerOf(box->standardButton(box->clickedButton()));
    QObject::disconnect(box, nullptr, nullptr, nullptr);
    box->hide();
    box->deleteLater();
    EnableOwner(disabled);
    return Offers(buttons, answer) ? answer : EscapeAnswer(buttons);
}

}  // namespace

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style)
{
    if (!text) text = "";
    if (!caption) caption = "Error";
    UINT buttons = style & 0x0F;
    if (toStandardError) {
        WriteToStandardError(caption, text);
        return EscapeAnswer(buttons);
    }
    if (alsoToStandardError) WriteToStandardError(caption, text);
    ModalEvent event{};
    event.kind = ModalKind::MessageBox;
    event.hwnd = owner;
    event.text = text;
    event.caption = caption;
    event.style = style;
    HWND disabled = DisableOwner(owner);
    bool answered = CallModalHandler(event);
    EnableOwner(disabled);
    // An answer the box does not offer counts as Esc.
    if (answered) return Offers(buttons, event.answer) ? event.answer : EscapeAnswer(buttons);
    return AskPerson(owner, text, caption, style);
}

void SetMessageBoxesToStandardError(BOOL on) { toStandardError = on != FALSE; }

void SetMessageBoxesAlsoToStandardError(BOOL on) { alsoToStandardError = on != FALSE; }

void MessageBeep(UINT)
{
    if (Seam().countBeeps) Seam().beeps++;
    else QApplication::beep();
}
