// The file and font dialogs and the resources: the chosen path in the
// caller's buffer with its offsets, the current directory following the chosen
// file, a cancel telling itself from a failure, a path that does not fit; the
// Qt file dialog with its filter, initial name and replace question as a
// person meets them; the font dialog writing the LOGFONT back within its size
// limits; strings within the caller's limit, icons by name, the wait cursor
// and the instance data.
#include "shared/ids.h"
#include "support/window_test_support.h"

#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QListView>
#include <QRawFont>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QHeaderView>
#include <QTreeView>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace wintest;

namespace {

const char kFilter[] = "QuorVale 2 Input (*.PAR)\0*.par\0";

class PlatformCommonDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterRecordClasses();
        char pattern[] = "/tmp/qv_dialogs_XXXXXX";
        folder = mkdtemp(pattern);
        std::filesystem::create_directory(folder / "runs");
        std::ofstream(folder / "runs" / "CASE1.PAR") << "x";
        saved = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        // The file dialog keeps its folders, view and column widths in the
        // user's settings from one use to the next: here in the test's folder.
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, (folder / "settings").c_str());
    }
    void TearDown() override
    {
        PlatformSetModalHandler(nullptr);
        std::filesystem::current_path(saved);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    OPENFILENAME Record(char* name, DWORD size, DWORD flags)
    {
        OPENFILENAME ofn{};
        ofn.lStructSize = OPENFILENAME_SIZE;
        ofn.lpstrFilter = kFilter;
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = name;
        ofn.nMaxFile = size;
        ofn.lpstrDefExt = "";
        ofn.Flags = flags;
        return ofn;
    }
    // An 8-pixel "Helv" of the weight, and the graph fonts' dialog record for it.
    static LOGFONT Helv(int weight)
    {
        LOGFONT lf{};
        lf.lfHeight = -8;
        lf.lfWeight = int16_t(weight);
        std::strcpy(lf.lfFaceName, "Helv");
        return lf;
    }
    static CHOOSEFONT GraphFontRecord(LOGFONT* lf)
    {
        CHOOSEFONT cf{};
        cf.lStructSize = CHOOSEFONT_SIZE;
        cf.lpLogFont = lf;
        cf.Flags = 0x12441;
        cf.nSizeMin = 6;
        cf.nSizeMax = 36;
        return cf;
    }
    void Answer(int answer, const std::string& path)
    {
        PlatformSetModalHandler([answer, path, this](ModalEvent& e) {
            kinds.push_back(e.kind);
            e.answer = answer;
            e.path = path;
        });
    }

    std::filesystem::path folder, saved;
    std::vector<ModalKind> kinds;
};

TEST_F(PlatformCommonDialogs, ChosenFileFillsTheBufferAndBecomesTheCurrentFolder)
{
    char name[512] = "OLD.PAR";
    OPENFILENAME ofn = Record(name, sizeof name, 0x9004);
    std::string chosen = (folder / "runs" / "CASE1.PAR").string();
    Answer(1, "runs/CASE1.PAR");  // relative to the current directory
    ASSERT_TRUE(GetOpenFileName(&ofn));
    EXPECT_EQ(kinds, std::vector<ModalKind>{ModalKind::OpenFile});
    EXPECT_EQ(std::string(name), chosen);
    EXPECT_EQ(ofn.nFileOffset, chosen.size() - std::strlen("CASE1.PAR"));
    EXPECT_EQ(ofn.nFileExtension, chosen.size() - 3);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(std::filesystem::current_path(), folder / "runs");

    // With OFN_NOCHANGEDIR the current directory stays.
    std::filesystem::current_path(folder);
    std::strcpy(name, "");
    ofn = Record(name, sizeof name, 0x0806 | OFN_NOCHANGEDIR);
    Answer(1, (folder / "runs" / "RUN1.TXT").string());
    ASSERT_TRUE(GetSaveFileName(&ofn));
    EXPECT_EQ(std::string(name), (folder / "runs" / "RUN1.TXT").string());
    EXPECT_EQ(std::filesystem::current_path(), folder);
}

TEST_F(PlatformCommonDialogs, CancelIsNoErrorAndFailuresLeaveTheBufferAsItWas)
{
    char name[512] = "KEEP.PAR";
    OPENFILENAME ofn = Record(name, sizeof name, 0x9004);
    Answer(0, "");
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_STREQ(name, "KEEP.PAR");

    // A path longer than the buffer: a failure of its own, nothing written.
    char small[16] = "KEEP.PAR";
    ofn = Record(small, sizeof small, 0x9004);
    Answer(1, (folder / "runs" / "CASE1.PAR").string());
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), DWORD(FNERR_BUFFERTOOSMALL));
    EXPECT_STREQ(small, "KEEP.PAR");
    EXPECT_EQ(std::filesystem::current_path(), folder);

    // Names in any script come through as their UTF-8 bytes: a Latin-1
    // letter, the euro sign, Cyrillic, CJK and a four-byte character.
    for (const char* file :
         {"caf\xC3\xA9.par", "\xE2\x82\xAC.PAR", "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82.PAR",
          "\xE5\xB1\xB1.PAR", "\xF0\x9F\x8C\x8A.PAR"}) {
        ofn = Record(name, sizeof name, 0x0806);
        Answer(1, (folder / file).string());
        ASSERT_TRUE(GetSaveFileName(&ofn)) << file;
        EXPECT_EQ(std::string(name), folder.string() + "/" + file);
    }

    // A record of the wrong size is refused before any dialog.
    kinds.clear();
    ofn.lStructSize = 70;
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_STRUCTSIZE));
    EXPECT_TRUE(kinds.empty());
}

TEST_F(PlatformCommonDialogs, FileDialogOnTheScreenStartsFromTheNameAndFiltersWithoutCase)
{
    char name[512];
    std::snprintf(name, sizeof name, "%s", (folder / "runs" / "CASE1.PAR").string().c_str());
    OPENFILENAME ofn = Record(name, sizeof name, 0x9004);
    std::string startFolder, startName, filter;
    bool listsUpperCaseFile = false;
    Person::Acts([&] {
        auto* dialog = Shown<QFileDialog>();
        if (!dialog) return false;
        startFolder = dialog->directory().absolutePath().toStdString();
        startName = dialog->selectedFiles().value(0).toStdString();
        filter = dialog->selectedNameFilter().toStdString();
        dialog->selectFile("CASE1.PAR");
        listsUpperCaseFile = !dialog->selectedFiles().isEmpty();
        QMetaObject::invokeMethod(dialog, "accept");
        return true;
    });
    ASSERT_TRUE(GetOpenFileName(&ofn));
    EXPECT_EQ(startFolder, (folder / "runs").string());
    EXPECT_EQ(startName, (folder / "runs" / "CASE1.PAR").string());
    EXPECT_EQ(filter, "QuorVale 2 Input (*.PAR)");
    EXPECT_TRUE(listsUpperCaseFile);
    EXPECT_STREQ(name, (folder / "runs" / "CASE1.PAR").string().c_str());
    EXPECT_EQ(std::filesystem::current_path(), folder / "runs");
    // Cancelled on the screen.
    Person::Acts([] {
        auto* dialog = Shown<QFileDialog>();
        if (dialog) dialog->reject();
        return dialog != nullptr;
    });
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(PlatformCommonDialogs, SaveOverAnExistingFileAsksFirst)
{
    char name[512] = "";
    OPENFILENAME ofn = Record(name, sizeof name, 0x0806);
    std::vector<std::string> questions;
    int round = 0;
    Person::Acts([&] {
        if (auto* box = Shown<QMessageBox>()) {
            questions.push_back(box->text().toStdString());
            // No the first time (the dialog comes back), Yes the second.
            box->button(questions.size() == 1 ? QMessageBox::No : QMessageBox::Yes)->click();
            return false;
        }
        auto* dialog = Shown<QFileDialog>();
        if (!dialog) return questions.size() == 2;
        ++round;
        // Typed into the name field, as a person does.
        auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (!field) return true;
        field->setText((folder / "runs" / "CASE1.PAR").string().c_str());
        QMetaObject::invokeMethod(dialog, "accept");
        return false;
    });
    ASSERT_TRUE(GetSaveFileName(&ofn));
    EXPECT_EQ(round, 2);
    EXPECT_EQ(questions,
              std::vector<std::string>(2, "CASE1.PAR already exists.\nDo you want to replace it?"));
    EXPECT_STREQ(name, (folder / "runs" / "CASE1.PAR").string().c_str());
}

// In the detail view every column is as wide as its contents: a file's name,
// its size in words and its date and time are not cut short, even where the
// widths the dialog starts with (those it kept from its last use) are narrower.
TEST_F(PlatformCommonDialogs, FileDialogColumnsFitTheirContents)
{
    std::ofstream(folder / "runs" / "A LONGER NAME OF A RUN.PAR") << std::string(1834, 'x');
    char name[512];
    std::snprintf(name, sizeof name, "%s", (folder / "runs" / "CASE1.PAR").string().c_str());
    struct Column {
        int width, contents;
    };
    std::vector<Column> columns;
    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "Save As" : "Open");
        OPENFILENAME ofn = Record(name, sizeof name, save ? 0x0806 : 0x9004);
        columns.clear();
        bool narrowed = false;
        Person::Acts([&] {
            auto* dialog = Shown<QFileDialog>();
            if (!dialog) return false;
            dialog->setViewMode(QFileDialog::Detail);
            auto* details = dialog->findChild<QTreeView*>("treeView");
            if (!details) return true;
            // The folder is read in the background: both files, with their
            // sizes, before the columns are measured.
            QAbstractItemModel* model = details->model();
            QModelIndex root = details->rootIndex();
            if (model->rowCount(root) < 2 || model->index(0, 1, root).data().toString().isEmpty())
                return false;
            if (!narrowed) {
                for (int c = 0; c < model->columnCount(root); ++c)
                    details->header()->resizeSection(c, 20);
                narrowed = true;
                return false;
            }
            // The widths the rows' texts and the column's title need.
            QAbstractItemView* view = details;
            for (int c = 0; c < model->columnCount(root); ++c)
                if (!details->isColumnHidden(c))
                    columns.push_back(
                        {details->columnWidth(c),
                         std::max(view->sizeHintForColumn(c), details->header()->sectionSizeHint(c))});
            dialog->reject();
            return true;
        });
        EXPECT_FALSE(save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn));
        ASSERT_GE(columns.size(), 4u);  // name, size, type, date
        for (size_t c = 0; c < columns.size(); ++c) {
            EXPECT_GT(columns[c].contents, 0) << c;
            EXPECT_GE(columns[c].width, columns[c].contents) << c;
        }
    }
}

// A person types a name into the file dialog's name field and presses Open or
// Save; a box met is recorded and answered, and when the dialog comes back
// the person cancels it.  A box of Qt's own (it runs a loop of its own, in
// which no step of the person runs) is recorded and closed by a timer.
class TypedName {
public:
    TypedName(const std::string& name, QMessageBox::StandardButton answer)
    {
        watch.setInterval(50);
        QObject::connect(&watch, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box || !box->isVisible() || !qobject_cast<QFileDialog*>(box->parentWidget()))
                    continue;
                boxes.push_back("Qt: " + box->text().toStdString());
                box->reject();
            }
        });
        watch.start();
        Person::Acts([this, name, answer] {
            if (auto* box = Shown<QMessageBox>(); box && !box->parentWidget()) {
                boxes.push_back(box->text().toStdString());
                box->button(answer)->click();
                return false;
            }
            auto* dialog = Shown<QFileDialog>();
            if (!dialog) return typed;
            if (typed) {
                dialog->reject();
                return true;
            }
            auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
            if (!field) return true;
            field->setText(QString::fromStdString(name));
            typed = true;
            QMetaObject::invokeMethod(dialog, "accept");
            return false;
        });
    }
    ~TypedName() { PlatformPumpMessages(); }

    std::vector<std::string> boxes;

private:
    QTimer watch;
    bool typed = false;
};

// The Open dialog finds a typed name without regard to case, as every file
// call of the layer does, and gives the real file's path; a name that matches
// nothing is refused.  Save As asks before it replaces a file that a name
// matches without regard to case, and gives that file's path.
TEST_F(PlatformCommonDialogs, TypedNamesMatchFilesWithoutRegardToCase)
{
    std::string real = (folder / "runs" / "CASE1.PAR").string();
    char name[512];
    std::snprintf(name, sizeof name, "%s", (folder / "runs" / "OTHER.PAR").string().c_str());
    OPENFILENAME ofn = Record(name, sizeof name, 0x9004);
    {
        TypedName person("case1.par", QMessageBox::Ok);
        EXPECT_TRUE(GetOpenFileName(&ofn));
        EXPECT_TRUE(person.boxes.empty()) << person.boxes.front();
        EXPECT_EQ(std::string(name), real);
        EXPECT_EQ(ofn.nFileOffset, real.size() - std::strlen("CASE1.PAR"));
    }
    {
        // A folder and its file, both typed in another case.
        std::filesystem::current_path(folder);
        std::snprintf(name, sizeof name, "%s", (folder / "OTHER.PAR").string().c_str());
        TypedName person((folder / "RUNS" / "Case1.Par").string(), QMessageBox::Ok);
        EXPECT_TRUE(GetOpenFileName(&ofn));
        EXPECT_TRUE(person.boxes.empty()) << person.boxes.front();
        EXPECT_EQ(std::string(name), real);
    }
    {
        TypedName person("nosuch.par", QMessageBox::Ok);
        EXPECT_FALSE(GetOpenFileName(&ofn));
        EXPECT_EQ(CommDlgExtendedError(), 0u);
        EXPECT_EQ(person.boxes,
                  std::vector<std::string>{
                      "nosuch.par\nFile not found.\nPlease verify the correct file name was given."});
        EXPECT_EQ(std::string(name), real);
    }
    {
        ofn = Record(name, sizeof name, 0x0806);
        TypedName person("case1.PAR", QMessageBox::Yes);
        EXPECT_TRUE(GetSaveFileName(&ofn));
        EXPECT_EQ(person.boxes,
                  std::vector<std::string>{"CASE1.PAR already exists.\nDo you want to replace it?"});
        EXPECT_EQ(std::string(name), real);
    }
}

TEST_F(PlatformCommonDialogs, FontDialogWritesTheChosenFontBackWithinItsSizes)
{
    LOGFONT lf = Helv(FW_BOLD);
    CHOOSEFONT cf = GraphFontRecord(&lf);
    double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    std::string startFamily;
    double startPoints = 0;
    bool startBold = false;
    std::vector<std::string> refusals;
    Person::Acts([&] {
        if (auto* box = Shown<QMessageBox>()) {
            refusals.push_back(box->text().toStdString());
            box->button(QMessageBox::Ok)->click();
            return false;
        }
        auto* dialog = Shown<QFontDialog>();
        if (!dialog) return !refusals.empty();
        QFont current = dialog->currentFont();
        if (refusals.empty()) {
            startFamily = current.family().toStdString();
            startPoints = current.pointSizeF();
            startBold = current.bold();
            current.setPointSize(48);  // beyond the limit: refused, the dialog again
        } else {
            current.setPointSize(12);
            current.setStyleName("Italic");
        }
        dialog->setCurrentFont(current);
        QMetaObject::invokeMethod(dialog, "accept");
        return false;
    });
    ASSERT_TRUE(ChooseFont(&cf));
    EXPECT_EQ(startFamily, "Liberation Sans");  // "Helv" stands for it
    EXPECT_NEAR(startPoints, 8 * 72.0 / dpi, 0.01);
    EXPECT_TRUE(startBold);
    EXPECT_EQ(refusals, std::vector<std::string>{"Size must be between 6 and 36 points."});
    EXPECT_EQ(lf.lfHeight, -int(std::lround(12 * dpi / 72)));
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfUnderline, 0);
    EXPECT_STREQ(lf.lfFaceName, "Liberation Sans");
    EXPECT_EQ(cf.iPointSize, 120);

    // Cancelled: the LOGFONT stays as it was.
    LOGFONT before = lf;
    Person::Acts([] {
        auto* dialog = Shown<QFontDialog>();
        if (dialog) dialog->reject();
        return dialog != nullptr;
    });
    EXPECT_FALSE(ChooseFont(&cf));
    EXPECT_EQ(std::memcmp(&before, &lf, sizeof lf), 0);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

// The dialog opens on the face, style and size the LOGFONT draws with: "Helv"
// draws as Liberation Sans, which has a Regular and a Bold style, and a weight
// draws with the nearer of the two.  OK without a change gives that font back.
TEST_F(PlatformCommonDialogs, FontDialogOpensOnTheFontTheLogFontDrawsWith)
{
    struct Case {
        int weight;
        const char* style;
        int drawnWeight;
    };
    const Case cases[] = {
        {FW_NORMAL, "Regular", FW_NORMAL}, {FW_BOLD, "Bold", FW_BOLD}, {300, "Regular", FW_NORMAL},
        {500, "Regular", FW_NORMAL},       {900, "Bold", FW_BOLD},
    };
    double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        LOGFONT lf = Helv(c.weight);
        CHOOSEFONT cf = GraphFontRecord(&lf);
        cf.nSizeMin = 4;  // 8 pixels stay within the sizes at any resolution
        std::string startFamily, startStyle;
        double startPoints = 0;
        Person::Acts([&] {
            auto* dialog = Shown<QFontDialog>();
            if (!dialog) return false;
            QFont current = dialog->currentFont();
            startFamily = current.family().toStdString();
            startStyle = current.styleName().toStdString();
            startPoints = current.pointSizeF();
            QMetaObject::invokeMethod(dialog, "accept");
            return true;
        });
        ASSERT_TRUE(ChooseFont(&cf));
        EXPECT_EQ(startFamily, "Liberation Sans");
        EXPECT_EQ(startStyle, c.style);
        EXPECT_NEAR(startPoints, 8 * 72.0 / dpi, 0.01);
        EXPECT_STREQ(lf.lfFaceName, "Liberation Sans");
        EXPECT_EQ(lf.lfHeight, -8);
        EXPECT_EQ(lf.lfWeight, c.drawnWeight);
        EXPECT_EQ(lf.lfItalic, 0);
    }
}

// The texts shown in the rows of a list that are not hidden.
std::vector<std::string> ShownRows(QListView* list)
{
    std::vector<std::string> rows;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        if (!list->isRowHidden(row))
            rows.push_back(list->model()->index(row, 0).data().toString().toStdString());
    return rows;
}

// Pixels of a widget darker than mid-grey: its drawn text.
// The family a font draws with, without the foundry the database may add.
std::string FamilyDrawn(const QFont& font)
{
    QString family = QFontInfo(font).family();
    return family.left(family.indexOf(" [")).toStdString();
}

int DarkPixels(QWidget* widget)
{
    QImage image = widget->grab().toImage();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

// With CF_ANSIONLY the dialog lists each face that can draw the interface's
// 8-bit text once, under its family name (several foundries' copies of a face
// are one face; symbol faces are no text faces), and its Sample shows the
// chosen face.  The fonts of tools/deps.sh hold such copies and symbol faces.
TEST_F(PlatformCommonDialogs, AnsiOnlyFontDialogListsEachTextFaceOnceAndShowsItsSample)
{
    QStringList database = QFontDatabase::families();
    ASSERT_TRUE(database.contains("C059 [urw]") && database.contains("D050000L [urw]"))
        << "the fonts of fonts-urw-base35 are needed";
    LOGFONT lf = Helv(FW_BOLD);
    CHOOSEFONT cf = GraphFontRecord(&lf);
    std::vector<std::string> families;
    std::string sampleFamily, chosenSampleFamily;
    int sampleInk = 0, chosenSampleInk = 0;
    Person::Acts([&] {
        auto* dialog = Shown<QFontDialog>();
        if (!dialog) return false;
        QListView* familyList = nullptr;
        for (QListView* list : dialog->findChildren<QListView*>()) {
            std::vector<std::string> rows = ShownRows(list);
            if (std::find(rows.begin(), rows.end(), "Liberation Sans") != rows.end()) familyList = list;
        }
        QLineEdit* sample = nullptr;
        for (QGroupBox* box : dialog->findChildren<QGroupBox*>())
            if (box->title() == "Sample") sample = box->findChild<QLineEdit*>();
        if (!familyList || !sample) return true;
        families = ShownRows(familyList);
        sampleFamily = FamilyDrawn(sample->font());
        sampleInk = DarkPixels(sample);
        // The person picks C059.
        for (int row = 0; row < familyList->model()->rowCount(); ++row) {
            QModelIndex index = familyList->model()->index(row, 0);
            if (!familyList->isRowHidden(row) && index.data().toString() == "C059")
                familyList->setCurrentIndex(index);
        }
        chosenSampleFamily = FamilyDrawn(sample->font());
        chosenSampleInk = DarkPixels(sample);
        QMetaObject::invokeMethod(dialog, "accept");
        return true;
    });
    ASSERT_TRUE(ChooseFont(&cf));

    std::vector<std::string> sorted = families;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a face listed twice";
    for (const std::string& family : families) {
        SCOPED_TRACE(family);
        EXPECT_EQ(family.find('['), std::string::npos);
        QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family.c_str());
        EXPECT_FALSE(systems.contains(QFontDatabase::Symbol));
        QRawFont raw = QRawFont::fromFont(QFont(family.c_str()));
        for (char32_t c = 0x20; c <= 0xFF; ++c)
            if (c < 0x7F || c >= 0xA0) {
                EXPECT_TRUE(raw.supportsCharacter(c)) << int(c);
            }
    }
    for (const char* face :
         {"Liberation Sans", "Liberation Serif", "DejaVu Sans", "C059", "Nimbus Sans"})
        EXPECT_NE(std::find(families.begin(), families.end(), face), families.end()) << face;
    for (const char* symbolFace : {"D050000L", "Standard Symbols PS"})
        EXPECT_EQ(std::find(families.begin(), families.end(), symbolFace), families.end())
            << symbolFace;

    EXPECT_EQ(sampleFamily, "Liberation Sans");
    EXPECT_GT(sampleInk, 0) << "the sample shows no text";
    EXPECT_EQ(chosenSampleFamily, "C059");
    EXPECT_GT(chosenSampleInk, 0) << "the sample shows no text";
    EXPECT_STREQ(lf.lfFaceName, "C059");
}

TEST_F(PlatformCommonDialogs, FontDialogAnsweredByTheHandler)
{
    LOGFONT lf{};
    CHOOSEFONT cf{};
    cf.lStructSize = CHOOSEFONT_SIZE;
    cf.lpLogFont = &lf;
    PlatformSetModalHandler([](ModalEvent& e) {
        ASSERT_EQ(e.kind, ModalKind::ChooseFont);
        e.cf->lpLogFont->lfHeight = -16;
        e.answer = 1;
    });
    EXPECT_TRUE(ChooseFont(&cf));
    EXPECT_EQ(lf.lfHeight, -16);
    cf.lStructSize = 40;
    EXPECT_FALSE(ChooseFont(&cf));
    EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_STRUCTSIZE));
}

// Like a message box, each common dialog keeps its owner from input while it
// is open, whether the handler or a person answers it.
TEST_F(PlatformCommonDialogs, OwnerTakesNoInputWhileACommonDialogIsOpen)
{
    HWND owner = CreateWindow("Record", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                              nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(owner);
    char name[512] = "";
    OPENFILENAME ofn = Record(name, sizeof name, 0x0806);
    ofn.hwndOwner = owner;
    LOGFONT lf{};
    CHOOSEFONT cf{};
    cf.lStructSize = CHOOSEFONT_SIZE;
    cf.hwndOwner = owner;
    cf.lpLogFont = &lf;
    std::vector<int> enabled;
    PlatformSetModalHandler([&](ModalEvent& e) {
        enabled.push_back(IsWindowEnabled(owner));
        e.answer = 1;
        e.path = (folder / "runs" / "CASE1.PAR").string();
    });
    EXPECT_TRUE(GetOpenFileName(&ofn));
    EXPECT_TRUE(GetSaveFileName(&ofn));
    EXPECT_TRUE(ChooseFont(&cf));
    EXPECT_EQ(enabled, std::vector<int>(3, FALSE));
    EXPECT_TRUE(IsWindowEnabled(owner));

    // On the screen: the person notes whether the owner is enabled, and cancels.
    PlatformSetModalHandler(nullptr);
    enabled.clear();
    auto cancels = [&] {
        QDialog* dialog = Shown<QFileDialog>();
        if (!dialog) dialog = Shown<QFontDialog>();
        if (!dialog) return false;
        enabled.push_back(IsWindowEnabled(owner));
        dialog->reject();
        return true;
    };
    Person::Acts(cancels);
    EXPECT_FALSE(GetOpenFileName(&ofn));
    Person::Acts(cancels);
    EXPECT_FALSE(ChooseFont(&cf));
    EXPECT_EQ(enabled, std::vector<int>(2, FALSE));
    EXPECT_TRUE(IsWindowEnabled(owner));
    DestroyWindow(owner);
    PlatformPumpMessages();
}

TEST_F(PlatformCommonDialogs, StringsIconsCursorsAndInstanceData)
{
    char text[5];
    std::memset(text, '#', sizeof text);
    EXPECT_EQ(LoadString(nullptr, IDS_APPNAME, text, 5), 4);  // "QuorVale" in 5 bytes
    EXPECT_STREQ(text, "Quor");
    char whole[64];
    EXPECT_EQ(LoadString(nullptr, MSG_RUN_MODEL, whole, sizeof whole), 42);
    EXPECT_STREQ(whole, "Run Kestrune model to generate plot file\n\n");
    EXPECT_EQ(LoadString(nullptr, 9999, whole, sizeof whole), 0);
    EXPECT_STREQ(whole, "");

    HICON icon = LoadIcon(nullptr, "QVIcon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(LoadIcon(nullptr, "qvicon"), icon);
    EXPECT_NE(LoadIcon(nullptr, "Graph0Icon"), icon);
    EXPECT_EQ(LoadIcon(nullptr, "NoSuchIcon"), nullptr);

    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW), wait = LoadCursor(nullptr, IDC_WAIT);
    ASSERT_TRUE(arrow && wait && arrow != wait);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    HCURSOR previous = SetCursor(wait);
    EXPECT_EQ(previous, arrow);
    ASSERT_TRUE(QGuiApplication::overrideCursor());
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_EQ(SetCursor(previous), wait);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    BYTE data[8] = {};
    EXPECT_EQ(GetInstanceData((HINSTANCE)1, data, sizeof data), 0);
}

}  // namespace
