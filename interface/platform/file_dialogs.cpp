// The Open and Save As dialogs on QFileDialog: the filter pairs, the initial
// name and folder, the flags (a file that must exist, a folder that must
// exist, the question before a file is replaced), the chosen path written into
// the caller's buffer as UTF-8 (a path that does not fit fails with an
// extended error), and the current directory moved to the
// chosen file's folder unless OFN_NOCHANGEDIR.  A cancel leaves the extended
// error at 0.  The owner is disabled while the dialog is open.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeView>
#include <cstring>

#include "platform/internal.h"
#include "platform/window_internal.h"

namespace {

DWORD lastError = 0;

// "Description" and "pattern" texts one after the other, ended by an empty
// text, as Qt's name filters.
QStringList NameFilters(LPCSTR filter)
{
    QStringList filters;
    if (!filter) return filters;
    for (const char* p = filter; *p;) {
        QString description = QString::fromUtf8(p);
        p += std::strlen(p) + 1;
        if (!*p) break;
        QString pattern = QString::fromUtf8(p).replace(';', ' ');
        p += std::strlen(p) + 1;
        // A description that names its patterns already is shown as it is.
        if (description.endsWith(')') && description.contains("(" + pattern + ")", Qt::CaseInsensitive))
            filters << description;
        else filters << description + " (" + pattern + ")";
    }
    return filters;
}

QString NativeOf(LPCSTR text)
{
    std::string native = NativePath(text);
    return QString::fromUtf8(native.data(), qsizetype(native.size()));
}

// The file a chosen path names: the exact one, or else the one that matches
// it without regard to case, as every other file call of the layer finds it.
QFileInfo MatchedFile(const QString& path)
{
    std::string matched = MatchPath(QFileInfo(path).absoluteFilePath().toUtf8().toStdString());
    return QFileInfo(QString::fromUtf8(matched.data(), qsizetype(matched.size())));
}

// The refusal a person would meet in the dialog, or an empty text.
QString Refusal(const QFileInfo& file, DWORD flags, bool save)
{
    if (file.fileName().isEmpty()) return "Please choose a file.";
    if (!save && (flags & OFN_FILEMUSTEXIST) && !file.isFile())
        return file.fileName() + "\nFile not found.\nPlease verify the correct file name was given.";
    if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !file.dir().exists())
        return file.absolutePath() +
               "\nPath does not exist.\nPlease verify the correct path was given.";
    return QString();
}

bool AskPerson(OPENFILENAME* ofn, bool save, QString* chosen)
{
    auto* dialog = new QFileDialog;
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Any name is taken: whether the file exists is checked here, without
    // regard to case (Qt's own check heeds case).
    dialog->setFileMode(QFileDialog::AnyFile);
    QString title = ofn->lpstrTitle ? FromText(ofn->lpstrTitle) : (save ? "Save As" : "Open");
    dialog->setWindowTitle(title);
    // The detail view's columns are as wide as their names, sizes and dates.
    if (auto* details = dialog->findChild<QTreeView*>("treeView"))
        details->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    QStringList filters = NameFilters(ofn->lpstrFilter);
    if (!filters.isEmpty()) {
        dialog->setNameFilters(filters);
        int index = int(ofn->nFilterIndex) - 1;
        if (index >= 0 && index < filters.size()) dialog->selectNameFilter(filters[index]);
    }
    if (ofn->lpstrDefExt && *ofn->lpstrDefExt) dialog->setDefaultSuffix(FromText(ofn->lpstrDefExt));
    QString folder = ofn->lpstrInitialDir ? NativeOf(ofn->lpstrInitialDir) : QDir::currentPath();
    QFileInfo initial(NativeOf(ofn->lpstrFile));
    if (ofn->lpstrFile[0]) folder = initial.absolutePath();
    dialog->setDirectory(folder);
    if (ofn->lpstrFile[0]) dialog->selectFile(initial.fileName());

    bool accepted = false;
    for (;;) {
        bool done = false;
        QObject::connect(dialog, &QDialog::finished, dialog, [&done] { done = true; });
        PlaceOver(dialog, ofn->hwndOwner);
        dialog->show();
        BringToFront(dialog);
        RunModalLoop(nullptr, [&done] { return done; });
        QObject::disconnect(dialog, &QDialog::finished, nullptr, nullptr);
        dialog->hide();
        if (!done || dialog->result() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) break;
        QFileInfo file = MatchedFile(dialog->selectedFiles().first());
        if (file.isDir()) {
            // A folder named in another case opens, as the exact name does.
            dialog->setDirectory(file.absoluteFilePath());
            dialog->selectFile(QString());
            continue;
        }
        QString refusal = Refusal(file, ofn->Flags, save);
        if (!refusal.isEmpty()) {
            MessageBox(ofn->hwndOwner, refusal.toUtf8().constData(), title.toUtf8().constData(),
                       MB_OK | MB_ICONEXCLAMATION);
            continue;
        }
        if (save && (ofn->Flags & OFN_OVERWRITEPROMPT) && file.exists()) {
            QString question = file.fileName() + " already exists.\nDo you want to replace it?";
            if (MessageBox(ofn->hwndOwner, question.toUtf8().constData(), title.toUtf8().constData(),
                           MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
                continue;
        }
        *chosen = file.absoluteFilePath();
        accepted = true;
        break;
    }
    dialog->deleteLater();
    return accepted;
}

// Writes the chosen path into the caller's record and follows it with the
// current directory.
BOOL Deliver(OPENFILENAME* ofn, const QString& path)
{
    QByteArray native = path.toUtf8();
    if (!PathToText(native.toStdString(), ofn->lpstrFile, ofn->nMaxFile)) {
        lastError = FNERR_BUFFERTOOSMALL;
        return FALSE;
    }
    QFileInfo file(path);
    size_t length = std::strlen(ofn->lpstrFile);
    const char* slash = std::strrchr(ofn->lpstrFile, '/');
    size_t nameAt = slash ? size_t(slash - ofn->lpstrFile) + 1 : 0;
    const char* dot = std::strrchr(ofn->lpstrFile + nameAt, '.');
    ofn->nFileOffset = WORD(nameAt);
    ofn->nFileExtension = WORD(dot ? size_t(dot - ofn->lpstrFile) + 1 : length);
    if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0 &&
        !PathToText(file.fileName().toUtf8().toStdString(), ofn->lpstrFileTitle, ofn->nMaxFileTitle))
        ofn->lpstrFileTitle[0] = '\0';
    if (!(ofn->Flags & OFN_NOCHANGEDIR)) QDir::setCurrent(file.absolutePath());
    return TRUE;
}

// The handler's answer or the person's: false for a cancel.
bool Choose(OPENFILENAME* ofn, bool save, QString* chosen)
{
    ModalEvent event{};
    event.kind = save ? ModalKind::SaveFile : ModalKind::OpenFile;
    event.hwnd = ofn->hwndOwner;
    event.ofn = ofn;
    if (!CallModalHandler(event)) return AskPerson(ofn, save, chosen);
    // The handler's answer is what the dialog returns, as it is.
    if (!event.answer || event.path.empty()) return false;
    *chosen = QFileInfo(QString::fromUtf8(event.path.data(), qsizetype(event.path.size())))
                  .absoluteFilePath();
    return true;
}

BOOL RunFileDialog(OPENFILENAME* ofn, bool save)
{
    lastError = 0;
    if (!ofn || ofn->lStructSize != OPENFILENAME_SIZE) {
        lastError = CDERR_STRUCTSIZE;
        return FALSE;
    }
    if (!ofn->lpstrFile || ofn->nMaxFile == 0) {
        lastError = CDERR_INITIALIZATION;
        return FALSE;
    }
    // The owner takes no input while the dialog is open, so that no key or
    // menu pick of its waits in the queue to act once the dialog has closed.
    HWND disabled = DisableOwner(ofn->hwndOwner);
    QString chosen;
    bool answered = Choose(ofn, save, &chosen);
    EnableOwner(disabled);
    return answered ? Deliver(ofn, chosen) : FALSE;
}

}  // namespace

void SetCommDlgError(DWORD error) { lastError = error; }

BOOL GetOpenFileName(OPENFILENAME* ofn) { return RunFileDialog(ofn, false); }
BOOL GetSaveFileName(OPENFILENAME* ofn) { return RunFileDialog(ofn, true); }
DWORD CommDlgExtendedError() { return lastError; }
