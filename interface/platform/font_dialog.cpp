// The font dialog on QFontDialog: it starts from the font the caller's LOGFONT
// draws with, takes sizes within CF_LIMITSIZE, offers no effects unless
// CF_EFFECTS, and writes the chosen face, height (negative: the character
// height in pixels of the screen), weight and italic back into the LOGFONT.
// Its owner is disabled while it is open.
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <cstring>

#include "platform/internal.h"
#include "platform/window_internal.h"

namespace {

double ScreenDpi()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

// The font the dialog opens on: the face, style and size the LOGFONT draws
// with ("Helv" draws as its substitute; a weight the face lacks draws with the
// nearest style it has), so that OK without a change keeps the font as drawn.
QFont FontOf(const LOGFONT& lf)
{
    QFontInfo drawn(DrawingFont(lf));
    QFont font(drawn.family());
    font.setStyleName(drawn.styleName());
    font.setItalic(drawn.italic());
    font.setPointSizeF(drawn.pixelSize() * 72.0 / ScreenDpi());
    return font;
}

void WriteFont(const QFont& font, DWORD flags, CHOOSEFONT* cf)
{
    LOGFONT& lf = *cf->lpLogFont;
    double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pointSize();
    lf.lfHeight = int16_t(-std::lround(points * ScreenDpi() / 72.0));
    lf.lfWidth = 0;
    lf.lfWeight = int16_t(font.weight());
    lf.lfItalic = font.italic() ? 1 : 0;
    if (flags & CF_EFFECTS) {
        lf.lfUnderline = font.underline() ? 1 : 0;
        lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
    }
    std::memset(lf.lfFaceName, 0, LF_FACESIZE);
    ToText(QFontInfo(font).family(), lf.lfFaceName, LF_FACESIZE);
    cf->iPointSize = int(std::lround(points * 10));
}

void HideEffects(QFontDialog* dialog)
{
    for (QGroupBox* box : dialog->findChildren<QGroupBox*>())
        if (box->title().remove('&').compare("Effects", Qt::CaseInsensitive) == 0) box->hide();
}

bool AskPerson(CHOOSEFONT* cf, QFont* chosen)
{
    LOGFONT none{};
    QFont initial = FontOf((cf->Flags & CF_INITTOLOGFONTSTRUCT) ? *cf->lpLogFont : none);
    auto* dialog = new QFontDialog(initial);
    dialog->setOption(QFontDialog::DontUseNativeDialog);
    dialog->setWindowTitle("Font");
    if (!(cf->Flags & CF_EFFECTS)) HideEffects(dialog);
    bool accepted = false;
    for (;;) {
        bool done = false;
        QObject::connect(dialog, &QDialog::finished, dialog, [&done] { done = true; });
        PlaceOver(dialog, cf->hwndOwner);
        dialog->show();
        BringToFront(dialog);
        RunModalLoop(nullptr, [&done] { return done; });
        QObject::disconnect(dialog, &QDialog::finished, nullptr, nullptr);
        dialog->hide();
        if (!done || dialog->result() != QDialog::Accepted) break;
        QFont font = dialog->selectedFont();
        double points = font.pointSizeF();
        if ((cf->Flags & CF_LIMITSIZE) && (points < cf->nSizeMin || points > cf->nSizeMax)) {
            QString text = QString("Size must be between %1 and %2 points.").arg(cf->nSizeMin).arg(cf->nSizeMax);
            MessageBox(cf->hwndOwner, text.toLatin1().constData(), "Font", MB_OK | MB_ICONEXCLAMATION);
            continue;
        }
        // The face name must fit the LOGFONT as 8-bit text.
        QString family = QFontInfo(font).family();
        bool fits = family.size() < LF_FACESIZE;
        for (QChar c : family) fits = fits && c.unicode() <= 0xFF;
        if (!fits) {
            MessageBox(cf->hwndOwner, "This font cannot be used here. Please choose another one.",
                       "Font", MB_OK | MB_ICONEXCLAMATION);
            continue;
        }
        *chosen = font;
        accepted = true;
        break;
    }
    dialog->deleteLater();
    return accepted;
}

// The handler's answer or the person's.
BOOL Choose(CHOOSEFONT* cf)
{
    ModalEvent event{};
    event.kind = ModalKind::ChooseFont;
    event.hwnd = cf->hwndOwner;
    event.cf = cf;
    if (CallModalHandler(event)) {
        if (!event.answer) return FALSE;
        cf->iPointSize = int(std::lround(std::abs(int(cf->lpLogFont->lfHeight)) * 720.0 / ScreenDpi()));
        return TRUE;
    }
    QFont chosen;
    if (!AskPerson(cf, &chosen)) return FALSE;
    WriteFont(chosen, cf->Flags, cf);
    return TRUE;
}

}  // namespace

BOOL ChooseFont(CHOOSEFONT* cf)
{
    SetCommDlgError(0);
    if (!cf || cf->lStructSize != CHOOSEFONT_SIZE) {
        SetCommDlgError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    if (!cf->lpLogFont) {
        SetCommDlgError(CDERR_INITIALIZATION);
        return FALSE;
    }
    // The owner takes no input while the dialog is open, so that no key or
    // menu pick of its waits in the queue to act once the dialog has closed.
    HWND disabled = DisableOwner(cf->hwndOwner);
    BOOL chosen = Choose(cf);
    EnableOwner(disabled);
    return chosen;
}
