// The font dialog on QFontDialog: it starts from the font the caller's LOGFONT
// draws with, takes sizes within CF_LIMITSIZE, offers no effects unless
// CF_EFFECTS, and writes the chosen face, height (negative: the character
// height in pixels of the screen), weight and italic back into the LOGFONT.
// With CF_ANSIONLY it lists each face that draws the interface's 8-bit text
// once.  Its owner is disabled while it is open.
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRawFont>
#include <QScreen>
#include <QSet>
#include <QStringListModel>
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

// A family as the font database names it when several foundries make it,
// "C059 [urw]", without the foundry.
QString PlainFamily(const QString& family)
{
    qsizetype at = family.indexOf(" [");
    return at < 0 ? family : family.left(at);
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
    ToText(PlainFamily(QFontInfo(font).family()), lf.lfFaceName, LF_FACESIZE);
    cf->iPointSize = int(std::lround(points * 10));
}

void HideEffects(QFontDialog* dialog)
{
    for (QGroupBox* box : dialog->findChildren<QGroupBox*>())
        if (box->title().remove('&').compare("Effects", Qt::CaseInsensitive) == 0) box->hide();
}

// Whether the face draws every printable character of the 8-bit text (the
// Latin-1 set) with its own glyphs: no symbol face, and no alias that stands
// for another face ("Sans Serif").
bool DrawsEightBitText(const QString& family)
{
    static QHash<QString, bool> known;
    auto found = known.constFind(family);
    if (found != known.constEnd()) return *found;
    QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    QRawFont raw = QRawFont::fromFont(QFont(family));
    bool draws = systems.contains(QFontDatabase::Latin) && !systems.contains(QFontDatabase::Symbol) &&
                 raw.isValid() && PlainFamily(raw.familyName()) == PlainFamily(family);
    for (uint c = 0x20; draws && c <= 0xFF; ++c)
        if (c < 0x7F || c >= 0xA0) draws = raw.supportsCharacter(char32_t(c));
    known.insert(family, draws);
    return draws;
}

// The dialog fills its family list (its first list) from the font database
// whenever it starts or picks a family, and selects a face by its row.  Each
// filling is sifted as it is made: every row keeps its place and is renamed to
// its plain family, and only the first row of each face that draws the 8-bit
// text stays shown.  A hidden row that the dialog selects gives way to the
// shown row of the same face.
void ListEachTextFaceOnce(QFontDialog* dialog)
{
    QListView* list = dialog->findChildren<QListView*>().value(0);
    auto* model = list ? qobject_cast<QStringListModel*>(list->model()) : nullptr;
    if (!model) return;
    auto sift = [list, model] {
        QStringList names = model->stringList();
        QSet<QString> listed;
        for (int row = 0; row < names.size(); ++row) {
            QString plain = PlainFamily(names[row]);
            bool shown = !listed.contains(plain) && DrawsEightBitText(names[row]);
            if (shown) listed.insert(plain);
            if (plain != names[row]) model->setData(model->index(row), plain);
            list->setRowHidden(row, !shown);
        }
    };
    QObject::connect(model, &QAbstractItemModel::modelReset, list, sift);
    QObject::connect(list->selectionModel(), &QItemSelectionModel::currentChanged, list,
                     [list, model](const QModelIndex& current) {
                         if (!current.isValid() || !list->isRowHidden(current.row())) return;
                         QStringList names = model->stringList();
                         for (int row = 0; row < names.size(); ++row)
                             if (!list->isRowHidden(row) && names[row] == names[current.row()]) {
                                 list->setCurrentIndex(model->index(row));
                                 return;
                             }
                     });
    // The faces of the Latin writing system, with its sample text; there is
    // no other writing system to choose.
    if (auto* systems = dialog->findChild<QComboBox*>()) {
        systems->setCurrentIndex(QFontDatabase::Latin);
        emit systems->activated(QFontDatabase::Latin);
        systems->hide();
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->buddy() == systems) label->hide();
    }
    sift();
}

// The sample field takes what room is left over, and none once the dialog is
// fitted to its contents: it is given room for a few lines.
void MakeRoomForSample(QFontDialog* dialog)
{
    for (QGroupBox* box : dialog->findChildren<QGroupBox*>())
        if (box->title().remove('&').compare("Sample", Qt::CaseInsensitive) == 0)
            if (auto* sample = box->findChild<QLineEdit*>())
                sample->setMinimumHeight(4 * dialog->fontMetrics().height());
}

bool AskPerson(CHOOSEFONT* cf, QFont* chosen)
{
    LOGFONT none{};
    QFont initial = FontOf((cf->Flags & CF_INITTOLOGFONTSTRUCT) ? *cf->lpLogFont : none);
    auto* dialog = new QFontDialog(initial);
    dialog->setOption(QFontDialog::DontUseNativeDialog);
    dialog->setWindowTitle("Font");
    if (!(cf->Flags & CF_EFFECTS)) HideEffects(dialog);
    if (cf->Flags & CF_ANSIONLY) ListEachTextFaceOnce(dialog);
    MakeRoomForSample(dialog);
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
            QString text =
                QString("Size must be between %1 and %2 points.").arg(cf->nSizeMin).arg(cf->nSizeMax);
            MessageBox(cf->hwndOwner, text.toUtf8().constData(), "Font", MB_OK | MB_ICONEXCLAMATION);
            continue;
        }
        // The face name must fit the LOGFONT as 8-bit text.
        QString family = PlainFamily(QFontInfo(font).family());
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
