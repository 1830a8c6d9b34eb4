// The Settings dialog, the folder picker and the About box, driven through
// their controls and handlers on the offscreen platform.

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <QtTest>

#include <filesystem>
#include <functional>

#include "core/files/platform/path_text.h"
#include "gui/Messages.h"
#include "gui/TfrmAbout.h"
#include "gui/TfrmFolder.h"
#include "gui/TfrmSettings.h"

using pinforge::DeveloperPaths;
using pinforge::gui::TfrmAbout;
using pinforge::gui::TfrmFolder;
using pinforge::gui::TfrmSettings;

namespace {

// The test tables name a box by its index here: 0 for MPASM, 1 for PBP, 2 for the builder.
// RefusalMessages has to keep the same order, which is also the order in which the dialog checks
// its boxes.
const char* const EditNames[] = {"edtMPASM_Path", "edtPBP_Path", "edtBuilder_Path"};
const char* const RefusalMessages[] = {"MPASM Path is not valid", "PBP Path is not valid",
                                       "Builder Path is not valid"};

// Finds a control at any depth by name and type; one with the right name but another type counts
// as missing. qFatal ends the whole test program, so callers may use the result without a null
// check.
template <typename T>
T* Child(QWidget& parent, const char* name) {
    T* child = parent.findChild<T*>(QString::fromLatin1(name));
    if (!child) qFatal("no control named %s", name);
    return child;
}

// Gives a path in the file system's own encoding, the form in which DeveloperPaths holds it.
std::string Bytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Runs `act` on the folder picker once it is open and modal; the picker is
// closed in any case, so that a missing picker fails the test instead of
// blocking it.
void WhenPickerOpens(std::function<void(TfrmFolder&)> act, int triesLeft = 100) {
    // Must be called before the click that opens the picker: that click does not return until the
    // picker closes, and the timer fires inside the picker's own event loop. With 100 tries left
    // it looks up to 101 times, 10 ms apart, so it gives up after about a second. The action is
    // copied into the timer's function and so outlives this call.
    QTimer::singleShot(10, [act, triesLeft] {
        // The cast gives null both when no modal window is open and when it is some other dialog;
        // either way the search goes on.
        auto* picker = qobject_cast<TfrmFolder*>(QApplication::activeModalWidget());
        if (!picker) {
            if (triesLeft > 0) WhenPickerOpens(act, triesLeft - 1);
            return;
        }
        act(*picker);
        // Still visible means the action did not close it. Without this the browse click would
        // wait for ever.
        if (picker->isVisible()) picker->reject();
    });
}

// The user clicking a folder in the picker's tree.
void ChooseInTree(TfrmFolder& picker, const QString& folder) {
    auto* tree = Child<QTreeView>(picker, "DirectoryListBox1");
    auto* model = qobject_cast<QFileSystemModel*>(tree->model());
    QVERIFY(model);
    // The model gives an invalid index for a path that does not exist, so a wrong folder is
    // reported here.
    const QModelIndex index = model->index(folder);
    QVERIFY(index.isValid());
    tree->setCurrentIndex(index);
}

}  // namespace

// The tests share one temporary folder, made once in initTestCase with three folders and one plain
// file. Messages and opened mail links go into lists instead of to the user; init empties both
// before each test, so a test may compare them in full. Qt Test runs the private slots in the
// order they are declared. That order matters: one picker test expects exactly three folders, so
// whatever a test adds must be removed or come later.
class DialogsTest : public QObject {
    Q_OBJECT

public slots:
    // QDesktopServices calls this by the name given in initTestCase, so it has to be a slot and
    // the two names must agree. As a public slot it is not run as a test; Qt Test runs the private
    // ones.
    void RecordUrl(const QUrl& url) { m_openedUrls.append(url); }

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void okDropsOneTrailingSeparator_data();
    void okDropsOneTrailingSeparator();
    void okRefusesFirstFolderThatDoesNotExist_data();
    void okRefusesFirstFolderThatDoesNotExist();
    void everyShowingStartsFromTheStoredPaths();
    void pathsKeepTheirFileNameBytes();
    void settingsCaptions();

    void pickerStartsInAnEnterableFolderOnly();
    void pickerListsFoldersOnlyAndFollowsTheCurrentOne();
    void pickerShowsALongFolderWithoutCuttingItsName();
    void browseButtonsPickIntoTheirBox_data();
    void browseButtonsPickIntoTheirBox();

    void aboutBoxTextsAndMailLink();
    void aboutPictureKeepsItsProportions();

private:
    QString Path(const QString& relative) const { return QDir::toNativeSeparators(m_root.filePath(relative)); }
    // "%1" in a path written with "/" stands for the test's folder.
    QString Typed(QString text) const {
        // text is taken by value because replace changes it in place.
        return QDir::toNativeSeparators(text.replace(QLatin1String("%1"), m_temp.path()));
    }
    DeveloperPaths ValidPaths() const {
        return {Bytes(Path("mpasm")), Bytes(Path("pbp")), Bytes(Path("builder"))};
    }

    // Deletes the folder and all its contents when the test object is destroyed.
    QTemporaryDir m_temp;
    QDir m_root;
    QStringList m_messages;
    QList<QUrl> m_openedUrls;
    pinforge::gui::MessageHandler m_previousHandler;
};

void DialogsTest::initTestCase() {
    QVERIFY(m_temp.isValid());
    m_root = QDir(m_temp.path());
    for (const char* folder : {"mpasm", "pbp", "builder"}) QVERIFY(m_root.mkpath(folder));
    // An existing path that is not a folder: the Settings dialog must refuse it, and the picker
    // must neither enter nor list it.
    QFile file(m_root.filePath("plain.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The handler holds this object's pointer, so cleanupTestCase has to put the previous one back
    // before the object goes.
    m_previousHandler = pinforge::gui::SetMessageHandler([this](const QString& text) { m_messages.append(text); });
    QDesktopServices::setUrlHandler("mailto", this, "RecordUrl");
}

void DialogsTest::init() {
    m_messages.clear();
    m_openedUrls.clear();
}

void DialogsTest::cleanupTestCase() {
    pinforge::gui::SetMessageHandler(m_previousHandler);
    QDesktopServices::unsetUrlHandler("mailto");
}

// Paths are written with "/" and turned into the platform's form; "%1" is the
// test's folder.
void DialogsTest::okDropsOneTrailingSeparator_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("MPASM") << 0 << "%1/mpasm/" << "%1/mpasm";
    QTest::newRow("PBP") << 1 << "%1/pbp/" << "%1/pbp";
    QTest::newRow("builder") << 2 << "%1/builder/" << "%1/builder";
    // Just one separator is taken off, even where two were typed: "mpasm//" becomes "mpasm/",
    // which still names an existing folder.
    QTest::newRow("only one of two") << 0 << "%1/mpasm//" << "%1/mpasm/";
    QTest::newRow("no separator") << 1 << "%1/pbp" << "%1/pbp";
#ifndef Q_OS_WIN
    // Dropping the separator would leave an empty text, so the root is the exception to the rule.
    QTest::newRow("root folder keeps it") << 2 << "/" << "/";
#endif
}

void DialogsTest::okDropsOneTrailingSeparator() {
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    const DeveloperPaths paths = ValidPaths();
    TfrmSettings dialog(paths);
    dialog.show();
    auto* edit = Child<QLineEdit>(dialog, EditNames[box]);
    edit->setText(Typed(typed));

    // Goes through the button itself, so its connection to the handler is tested too; other tests
    // call btnOKClick directly.
    Child<QAbstractButton>(dialog, "btnOK")->click();

    QCOMPARE(m_messages, QStringList());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(edit->text(), Typed(shown));
}

// The boxes are checked in order. Boxes before the refused one have been
// corrected; the refused one keeps its corrected text; boxes after it are
// not looked at, so their trailing separators stay.
void DialogsTest::okRefusesFirstFolderThatDoesNotExist_data() {
    QTest::addColumn<int>("badBox");
    QTest::addColumn<QString>("badText");
    QTest::newRow("missing MPASM folder") << 0 << "%1/nowhere/";
    QTest::newRow("missing PBP folder") << 1 << "%1/nowhere";
    QTest::newRow("missing builder folder") << 2 << "%1/nowhere/";
    // An empty text has no separator to drop, and it is refused like a missing folder.
    QTest::newRow("empty MPASM box") << 0 << "";
    QTest::newRow("PBP names a file") << 1 << "%1/plain.txt";
    // The text is corrected before it is refused: "nowhere//" is left as "nowhere/".
    QTest::newRow("missing builder folder typed with two separators") << 2 << "%1/nowhere//";
}

void DialogsTest::okRefusesFirstFolderThatDoesNotExist() {
    QFETCH(int, badBox);
    QFETCH(QString, badText);
    const DeveloperPaths paths = ValidPaths();
    TfrmSettings dialog(paths);
    dialog.show();
    // Each good text ends in a separator, which works as a marker: it is gone if the dialog
    // reached that box and still there if it did not.
    const QStringList good = {"%1/mpasm/", "%1/pbp/", "%1/builder/"};
    for (int box = 0; box < 3; ++box) {
        const QString text = box == badBox ? badText : good[box];
        Child<QLineEdit>(dialog, EditNames[box])->setText(Typed(text));
    }

    dialog.btnOKClick();

    // Exactly one message: the check stops at the first bad box.
    QCOMPARE(m_messages, QStringList{RefusalMessages[badBox]});
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.result() != QDialog::Accepted);
    for (int box = 0; box < 3; ++box) {
        QString expected = box == badBox ? badText : good[box];
        // With box 1 refused for "%1/nowhere", box 0 goes from "%1/mpasm/" to "%1/mpasm", box 1
        // has nothing to lose, and box 2 keeps "%1/builder/".
        if (box <= badBox && expected.endsWith('/')) expected.chop(1);
        QCOMPARE(Child<QLineEdit>(dialog, EditNames[box])->text(), Typed(expected));
    }
}

void DialogsTest::everyShowingStartsFromTheStoredPaths() {
    // Not const, unlike in the other tests, and it must outlive the dialog: a change made to this
    // same object further down has to appear at the next showing.
    DeveloperPaths paths = ValidPaths();
    TfrmSettings dialog(paths);
    // Filled at creation already, before the first showing.
    QCOMPARE(dialog.mpasmPathText(), Path("mpasm"));

    dialog.show();
    // The edits are thrown away by Cancel, so "edited" must be gone from each box at the next
    // showing.
    for (const char* name : EditNames) Child<QLineEdit>(dialog, name)->setText(Path("edited"));
    Child<QAbstractButton>(dialog, "btnCancel")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());

    dialog.show();
    QCOMPARE(dialog.mpasmPathText(), Path("mpasm"));
    QCOMPARE(dialog.pbpPathText(), Path("pbp"));
    QCOMPARE(dialog.builderPathText(), Path("builder"));
    dialog.hide();

    // The dialog shows the application's paths as they stand at each showing.
    paths.pbpPath = Bytes(Path("builder"));
    dialog.show();
    QCOMPARE(dialog.pbpPathText(), Path("builder"));
}

// What the dialog checked must be what the builder opens: a folder name
// outside ASCII reaches the paths as the file system's own bytes.
void DialogsTest::pathsKeepTheirFileNameBytes() {
    // The escapes are the UTF-8 bytes of two letters outside ASCII. The space after the first
    // letter also ends its hexadecimal escape.
    const QString folder = Path(QString::fromUtf8("names/caf\xc3\xa9 \xce\xbb"));
    QVERIFY(QDir().mkpath(folder));
    // Runs even when a check returns early. Were the folder left behind, the picker test that
    // counts three folders would fail.
    auto removeFolder = qScopeGuard([this] { QDir(m_root.filePath("names")).removeRecursively(); });
    DeveloperPaths paths = ValidPaths();
    paths.mpasmPath = Bytes(folder);
    TfrmSettings dialog(paths);
    dialog.show();
    QCOMPARE(dialog.mpasmPathText(), folder);

    dialog.btnOKClick();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const DeveloperPaths entered = dialog.enteredPaths();
    // As the core opens it: the bytes are UTF-8 on Windows (a narrow
    // std::filesystem::path there would read them in another code page).
    QVERIFY(std::filesystem::is_directory(pinforge::PathFromText(entered.mpasmPath)));
    // Byte for byte the same after the trip through the edit box: no separator was there to drop,
    // and the encoding came back unchanged.
    QCOMPARE(entered.mpasmPath, paths.mpasmPath);
    QCOMPARE(entered.builderPath, paths.builderPath);
}

void DialogsTest::settingsCaptions() {
    const DeveloperPaths paths;
    TfrmSettings dialog(paths);
    QCOMPARE(dialog.objectName(), QString("frmSettings"));
    QCOMPARE(dialog.windowTitle(), QString("Settings"));
    QCOMPARE(Child<QLabel>(dialog, "Label1")->text(), QString("MPASM Path (e.g. C:\\MPASM)"));
    QCOMPARE(Child<QLabel>(dialog, "Label2")->text(), QString("PBP Path (e.g. C:\\PBP)"));
    QCOMPARE(Child<QLabel>(dialog, "Label3")->text(), QString("Builder Path (e.g. C:\\Pinforge)"));
    for (const char* name : {"btnFindMPASMFolder", "Button1", "btnFindBuilderFolder"})
        QCOMPARE(Child<QAbstractButton>(dialog, name)->text(), QString("..."));
    // As the default button, OK is also pressed by Enter in one of the boxes.
    QVERIFY(Child<QPushButton>(dialog, "btnOK")->isDefault());
    QCOMPARE(Child<QAbstractButton>(dialog, "btnCancel")->text(), QString("Cancel"));
}

void DialogsTest::pickerStartsInAnEnterableFolderOnly() {
    TfrmFolder picker;
    QVERIFY(picker.windowFlags() & Qt::WindowStaysOnTopHint);
    // Without SetDirectory the picker stands in the process's current folder.
    QCOMPARE(picker.Directory(), QDir::toNativeSeparators(QDir::currentPath()));

    // The separator at the end is given on purpose; Directory returns the folder without it.
    picker.SetDirectory(Path("pbp/"));
    picker.show();
    QCOMPARE(picker.Directory(), Path("pbp"));
    QCOMPARE(Child<QLabel>(picker, "lblSel")->text(), "Selected: " + Path("pbp"));

    // A missing folder, a file and a null text each leave the picker in the last folder it could
    // enter, and none of them brings up a message.
    for (const QString& unusable : {Path("nowhere"), Path("plain.txt"), QString()}) {
        picker.SetDirectory(unusable);
        QCOMPARE(picker.Directory(), Path("pbp"));
    }
    QCOMPARE(m_messages, QStringList());
}

void DialogsTest::pickerListsFoldersOnlyAndFollowsTheCurrentOne() {
    TfrmFolder picker;
    picker.SetDirectory(Path("."));
    picker.show();
    auto* tree = Child<QTreeView>(picker, "DirectoryListBox1");
    auto* model = qobject_cast<QFileSystemModel*>(tree->model());
    QVERIFY(model);
    const QModelIndex root = model->index(m_temp.path());
    tree->expand(root);
    // QFileSystemModel reads folders in a background thread, so the rows arrive later; the macro
    // runs the event loop until the count is right or its time is up.
    QTRY_COMPARE(model->rowCount(root), 3);  // "plain.txt" is left out
    QStringList names;
    for (int row = 0; row < 3; ++row) names << model->fileName(model->index(row, 0, root));
    // Sorted here so that the check does not depend on the order in which the model lists them.
    names.sort();
    QCOMPARE(names, QStringList({"builder", "mpasm", "pbp"}));

    ChooseInTree(picker, m_root.filePath("builder"));
    QCOMPARE(Child<QLabel>(picker, "lblSel")->text(), "Selected: " + Path("builder"));
    QCOMPARE(picker.Directory(), Path("builder"));

    picker.btnOKClick();
    QCOMPARE(picker.result(), int(QDialog::Accepted));
    // A new showing clears the previous result.
    picker.show();
    // 0 is QDialog::Rejected, so a picker shown again cannot pass for one already accepted.
    QCOMPARE(picker.result(), 0);
}

// The label keeps the start of the path and the chosen folder's name in
// view; the tool tip holds the whole path.
void DialogsTest::pickerShowsALongFolderWithoutCuttingItsName() {
    const QString deep = QStringLiteral("a rather long folder name/another rather long folder name/"
                                        "and a third level of folders/the chosen one");
    // This tree stays in the shared folder, so the test has to run after the one that counts three
    // folders.
    QVERIFY(m_root.mkpath(deep));
    TfrmFolder picker;
    picker.SetDirectory(Path(deep));
    picker.show();
    // The label has its final width only once the window is laid out and on screen, and the checks
    // below measure against that width.
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    auto* label = Child<QLabel>(picker, "lblSel");
    QCOMPARE(label->toolTip(), "Selected: " + Path(deep));
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width());
    QVERIFY2(label->text().startsWith(QStringLiteral("Selected: ")) &&
                 label->text().endsWith(QStringLiteral("the chosen one")),
             qPrintable(label->text()));
    // The shortening is for display only; the picker still returns the whole path.
    QCOMPARE(picker.Directory(), Path(deep));
}

void DialogsTest::browseButtonsPickIntoTheirBox_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("title");
    QTest::newRow("MPASM") << "btnFindMPASMFolder" << 0 << "Select MPASM Folder";
    QTest::newRow("PBP") << "Button1" << 1 << "Select PBP Folder";
    QTest::newRow("builder") << "btnFindBuilderFolder" << 2 << "Select Builder Folder";
}

void DialogsTest::browseButtonsPickIntoTheirBox() {
    QFETCH(QString, button);
    QFETCH(int, box);
    QFETCH(QString, title);
    const DeveloperPaths paths = ValidPaths();
    TfrmSettings dialog(paths);
    dialog.show();
    auto* edit = Child<QLineEdit>(dialog, EditNames[box]);
    auto* browse = Child<QAbstractButton>(dialog, button.toLatin1().constData());
    // Set to the MPASM folder for each of the three boxes, so for PBP and builder the picker's
    // start must come from the text in the box and not from the stored path.
    edit->setText(Path("mpasm"));

    // OK: the picker starts in the box's folder and writes its choice back.
    QString seenTitle, seenStart;
    // The action holds references to this function's variables. That works because browse->click()
    // returns only after the picker has closed.
    WhenPickerOpens([&](TfrmFolder& picker) {
        seenTitle = picker.windowTitle();
        seenStart = Child<QLabel>(picker, "lblSel")->text();
        ChooseInTree(picker, m_root.filePath("builder"));
        picker.btnOKClick();
    });
    browse->click();
    // If no picker had opened, both texts would still be empty and these comparisons would fail.
    QCOMPARE(seenTitle, title);
    QCOMPARE(seenStart, "Selected: " + Path("mpasm"));
    QCOMPARE(edit->text(), Path("builder"));

    // Cancel: the box keeps its text, even after the user moved in the tree.
    WhenPickerOpens([&](TfrmFolder& picker) {
        ChooseInTree(picker, m_root.filePath("pbp"));
        picker.btnCancelClick();
    });
    browse->click();
    // Still the choice from the first round: moving in the tree must not touch the box until OK.
    QCOMPARE(edit->text(), Path("builder"));

    // A folder that cannot be entered: the picker opens where it stands,
    // without a message, and the box keeps its text on Cancel.
    edit->setText(Path("nowhere"));
    // Emptied so that the start seen in the first round cannot stand in for this one.
    seenStart.clear();
    WhenPickerOpens([&](TfrmFolder& picker) {
        seenStart = Child<QLabel>(picker, "lblSel")->text();
        picker.btnCancelClick();
    });
    browse->click();
    QCOMPARE(seenStart, "Selected: " + QDir::toNativeSeparators(QDir::currentPath()));
    QCOMPARE(edit->text(), Path("nowhere"));
    QCOMPARE(m_messages, QStringList());
}

void DialogsTest::aboutBoxTextsAndMailLink() {
    TfrmAbout about;
    about.show();
    QCOMPARE(about.objectName(), QString("frmAbout"));
    const std::pair<const char*, QString> texts[] = {
        {"Label1", "Pinforge"},
        {"Label2", "Version " + QString::fromLatin1(PINFORGE_TEST_VERSION)},
        {"Label3", "Build #5"},
        {"lblLicence", "Free software under the GNU General Public License,\nversion 3 or later (GPL-3.0-or-later)"},
        {"Label4", "Send comments, suggestion, and bug reports to"},
        {"Label5", TfrmAbout::ContactAddress},
    };
    // A missing label ends the program inside Child; a wrong text fails at the comparison.
    for (const auto& [name, text] : texts) QCOMPARE(Child<QLabel>(about, name)->text(), text);
    QVERIFY(TfrmAbout::ContactAddress.endsWith("@example.org"));

    auto* title = Child<QLabel>(about, "Label1");
    QVERIFY(title->font().bold());
    // More than one and a half times as tall: if the version line is 12 pixels high, the title has
    // to be at least 19.
    QVERIFY(title->fontInfo().pixelSize() > Child<QLabel>(about, "Label2")->fontInfo().pixelSize() * 3 / 2);

    auto* link = Child<QLabel>(about, "Label5");
    QVERIFY(link->font().underline());
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(link, Qt::LeftButton);
    // The mail address reaches RecordUrl instead of a mail program, and the single click must open
    // it exactly once.
    QCOMPARE(m_openedUrls, QList<QUrl>{QUrl("mailto:" + TfrmAbout::ContactAddress)});

    auto* close = Child<QAbstractButton>(about, "BitBtn1");
    QCOMPARE(close->text(), QString("Close"));
    close->click();
    QVERIFY(!about.isVisible());
    QCOMPARE(m_messages, QStringList());
}

// In a frame twice as wide as the picture, the picture keeps its size and sits
// in the middle, pixel for pixel as in its own frame; no board shows beside it.
void DialogsTest::aboutPictureKeepsItsProportions() {
    TfrmAbout about;
    auto* image = Child<QWidget>(about, "Image1");
    QCOMPARE(image->size(), QSize(240, 180));
    const QImage normal = image->grab().toImage();
    // Every second pixel each way is enough to count the colours. A blank frame would give one,
    // and the upper bound of 16 leaves little room for the blended shades that smoothing adds.
    QSet<QRgb> colours;
    for (int y = 0; y < normal.height(); y += 2)
        for (int x = 0; x < normal.width(); x += 2) colours.insert(normal.pixel(x, y));
    QVERIFY2(colours.size() >= 8 && colours.size() <= 16, qPrintable(QString::number(colours.size())));

    image->setFixedSize(480, 180);
    // QImage compares as unequal when the formats differ, so the wide picture is brought to the
    // format of the normal one.
    const QImage wide = image->grab().toImage().convertToFormat(normal.format());
    // On a screen with two device pixels per pixel the grabbed picture is 480 wide, so scale is 2
    // and the positions below are multiplied by it.
    const int scale = normal.width() / 240;  // device pixels per pixel
    QCOMPARE(wide.size(), QSize(480, 180) * scale);
    // The spare width is 480 - 240 = 240, half on each side, so the picture starts at 120.
    QCOMPARE(wide.copy(QRect(QPoint(120, 0) * scale, normal.size())), normal);
    const QRgb board = qRgb(0x00, 0x80, 0x00);
    // The picture covers columns 120 to 359. 0, 60 and 119 lie to its left, 361, 420 and 479 to
    // its right, so the board's green must not appear in any of them.
    for (int y = 0; y < wide.height(); y += 5)
        for (int x : {0, 60, 119, 361, 420, 479}) QVERIFY(wide.pixel(x * scale, y) != board);
}

QTEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
