// The windows as a keyboard user meets them: Tab walks the main window in
// the order its parts are laid out, Enter and Escape answer the dialogs, the
// drop-down lists take no typed text and the panes cannot be typed into.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/TfrmAbout.h"
#include "gui/TfrmFolder.h"
#include "gui/TfrmMain.h"
#include "gui/TfrmSettings.h"
#include "support/Controls.h"
#include "support/FixtureRecords.h"
#include "support/MainWindowFixture.h"
#include "support/MessageRecorder.h"
#include "support/ModalDriver.h"

using namespace pinforge::test;
using pinforge::gui::TfrmMain;

namespace {

// The controls that Tab visits from `start` until it comes back to it (at
// most `limit` presses), by object name. Radio buttons are left out: how Tab
// treats a radio pair is the toolkit's own rule.
QStringList TabWalk(QWidget* start, int limit = 120) {
    start->setFocus(Qt::TabFocusReason);
    QStringList names;
    for (int i = 0; i < limit; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || now == start) break;
        if (!now->objectName().startsWith(QLatin1String("rdo"))) names << now->objectName();
    }
    return names;
}

}  // namespace

class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    void tabFollowsTheLayout_data();
    void tabFollowsTheLayout();
    void chipPickedWithTheKeyboardIsSelected();
    void enterAndEscapeAnswerTheDialogs();
    void listsAndPanesTakeNoTyping();
};

void TestKeyboard::tabFollowsTheLayout_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("walk");
    // The chip, its search field, the page's tab row and the page's controls
    // from the top down, then Configure, the clipboard button and the header
    // it writes.
    const QStringList before = {"edtChipSearch", "qt_tabwidget_tabbar"};
    const QStringList after = {"btnConfigure", "btnCopyToClipboard", "memMPASM"};
    QTest::newRow("General") << "tabGeneral"
                             << before + QStringList{"chkOscSpeed", "cmbOscSpeed", "chkBootloader",
                                                     "chkPortBPullUps", "memInfo"} + after;
    QStringList rows = {"tabPortSetup", "btnCheckPorts"};
    for (int n = 0; n < 6; ++n) rows << QStringLiteral("chk%1").arg(n);  // PORTA has RA0 ... RA5
    QTest::newRow("Ports") << "tabPorts" << before + rows + after;
    QTest::newRow("Comparator") << "tabComparator" << before + QStringList{"chkCompAllAnalog"} + after;
}

void TestKeyboard::tabFollowsTheLayout() {
    QFETCH(QString, page);
    QFETCH(QStringList, walk);
    MessageRecorder messages;
    ProgramFolder folder;
    folder.WriteRecords({kRecord16F877A});
    auto window = OpenMainWindow(folder);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* pages = Control<QTabWidget>(window.get(), "PageControl1");
    pages->setCurrentWidget(Control<QWidget>(window.get(), qPrintable(page)));

    QCOMPARE(TabWalk(Control<QComboBox>(window.get(), "cmbPICList")), walk);
    QCOMPARE(messages.messages(), QStringList());
}

// Arrow keys and typing a chip's first characters in the closed chip list
// pick the chip as a mouse pick does: chip selection runs for it.
void TestKeyboard::chipPickedWithTheKeyboardIsSelected() {
    MessageRecorder messages;
    ProgramFolder folder;
    folder.WriteRecords({kRecord16F628, kRecord16F877A, kRecord16F999});
    auto window = OpenMainWindow(folder);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* chips = Control<QComboBox>(window.get(), "cmbPICList");
    auto* info = Control<QPlainTextEdit>(window.get(), "memInfo");
    chips->setFocus();

    QTest::keyClick(chips, Qt::Key_Down);
    QCOMPARE(Lines(info).value(0), QStringLiteral("Chip: PIC16F877A"));
    QCOMPARE(window->SavedChipIndex(), 1);
    QTest::keyClick(chips, Qt::Key_Up);
    QCOMPARE(Lines(info).value(0), QStringLiteral("Chip: PIC16F628"));
    QTest::keyClicks(chips, QStringLiteral("16F9"));
    QCOMPARE(Lines(info).value(0), QStringLiteral("Chip: PIC16F999"));
    QCOMPARE(window->SavedChipIndex(), 2);
    QCOMPARE(messages.messages(), QStringList());
}

// OK is the default button of both dialogs that have one, so Enter in an edit
// box or in the folder tree confirms; Escape cancels. The About box closes on
// either key.
void TestKeyboard::enterAndEscapeAnswerTheDialogs() {
    QTemporaryDir there;
    QVERIFY(there.isValid());
    const std::string folder = QFile::encodeName(QDir::toNativeSeparators(there.path())).toStdString();
    const pinforge::DeveloperPaths paths{folder, folder, folder};

    auto press = [](QDialog& dialog, const char* focusName, Qt::Key key) {
        WhenModalShows([focusName, key](QWidget* shown) {
            QWidget* target = Control<QWidget>(shown, focusName);
            target->setFocus();
            QTest::keyClick(target, key);
        });
        return dialog.exec();
    };

    pinforge::gui::TfrmSettings settings(paths);
    QCOMPARE(press(settings, "edtPBP_Path", Qt::Key_Return), int(QDialog::Accepted));
    QCOMPARE(press(settings, "edtPBP_Path", Qt::Key_Escape), int(QDialog::Rejected));

    pinforge::gui::TfrmFolder picker;
    picker.SetDirectory(there.path());
    QCOMPARE(press(picker, "DirectoryListBox1", Qt::Key_Return), int(QDialog::Accepted));
    QCOMPARE(press(picker, "DirectoryListBox1", Qt::Key_Escape), int(QDialog::Rejected));

    pinforge::gui::TfrmAbout about;
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        press(about, "BitBtn1", key);
        QVERIFY(!about.isVisible());
    }
}

// Chip names, speeds and codes are picked from their lists only (the serial
// pages' baud lists alone also take a typed rate); the info pane and the
// header pane show text that the program writes.
void TestKeyboard::listsAndPanesTakeNoTyping() {
    MessageRecorder messages;
    ProgramFolder folder;
    folder.WriteRecords({kRecord16F877A});
    auto window = OpenMainWindow(folder);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    // Every page's lists: a page builds its controls when first looked at.
    pinforge::gui::BuildAllPages(window.get());
    const QList<QComboBox*> lists = window->findChildren<QComboBox*>();
    QVERIFY(lists.size() >= 8);
    for (QComboBox* list : lists) {
        const bool baudList = list->objectName().startsWith(QLatin1String("cmbUsart")) &&
                              list->objectName().endsWith(QLatin1String("Baud"));
        QVERIFY2(list->isEditable() == baudList, qPrintable(list->objectName()));
    }

    Control<QAbstractButton>(window.get(), "chkOscSpeed")->click();
    window->btnConfigureClick();
    for (const char* name : {"memInfo", "memMPASM"}) {
        auto* pane = Control<QPlainTextEdit>(window.get(), name);
        const QString before = pane->toPlainText();
        QVERIFY2(!before.isEmpty(), name);
        pane->setFocus();
        QTest::keyClicks(pane, QStringLiteral("typed"));
        QTest::keyClick(pane, Qt::Key_Delete);
        QTest::keyClick(pane, Qt::Key_Backspace);
        QCOMPARE(pane->toPlainText(), before);
    }
    QCOMPARE(messages.messages(), QStringList());
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
