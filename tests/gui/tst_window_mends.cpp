// What a new user tripped over, mended: a clock above the chip's limit is
// marked and warned of, and a header that no longer matches the choices says
// so, in the pane and when copied.

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QScrollBar>
#include <QTextBlock>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>

#include "gui/ChipSearch.h"
#include "support/Controls.h"
#include "support/FixtureRecords.h"
#include "support/MainWindowFixture.h"
#include "support/MessageRecorder.h"

using namespace pinforge::test;
using pinforge::gui::TfrmMain;

namespace {

QStringList Configure(TfrmMain& window) {
    Control<QPushButton>(&window, "btnConfigure")->click();
    return Lines(Control<QPlainTextEdit>(&window, "memMPASM"));
}

bool Shown(TfrmMain& window, const char* name) { return !Control<QWidget>(&window, name)->isHidden(); }

}  // namespace

class TestWindowMends : public QObject {
    Q_OBJECT

private slots:
    // 16F628: Max Speed 20 MHz.
    void clockAboveTheChipsLimitIsMarkedAndWarned() {
        MessageRecorder messages;
        ProgramFolder folder;
        folder.WriteRecords({kRecord16F628});
        auto window = OpenMainWindow(folder);
        auto* speed = Control<QComboBox>(window.get(), "cmbOscSpeed");
        QCOMPARE(speed->count(), 14);
        for (int i = 0; i < speed->count(); ++i) {
            const bool above = i >= speed->findText("24 MHz (> max)");
            QCOMPARE(speed->itemText(i).endsWith(" (> max)"), above);
            QCOMPARE(speed->itemData(i, Qt::ToolTipRole).toString().contains("16F628's Max Speed of 20 MHz"),
                     above);
        }
        QCOMPARE(speed->itemText(6), QStringLiteral("20 MHz"));
        QVERIFY(!Shown(*window, "lblOscWarning"));

        Control<QCheckBox>(window.get(), "chkOscSpeed")->click();
        PickEntry(speed, QStringLiteral("64 MHz (> max)"));
        QVERIFY(Shown(*window, "lblOscWarning"));
        QCOMPARE(Control<QLabel>(window.get(), "lblOscWarning")->text(),
                 QStringLiteral("64 MHz is above the 16F628's Max Speed of 20 MHz; the header is written as chosen."));
        QCOMPARE(Configure(*window), QStringList{"DEFINE OSC 64"});  // overclocking is the user's call

        PickEntry(speed, QStringLiteral("20 MHz"));
        QVERIFY(!Shown(*window, "lblOscWarning"));
        // Chip selection goes back to "4 MHz": no warning.
        PickEntry(speed, QStringLiteral("40 MHz (> max)"));
        PickEntry(Control<QComboBox>(window.get(), "cmbPICList"), 0);
        QVERIFY(!Shown(*window, "lblOscWarning"));
        QCOMPARE(messages.messages(), QStringList());
    }

    void headerThatNoLongerMatchesTheChoicesSaysSo() {
        MessageRecorder messages;
        ProgramFolder folder;
        folder.WriteRecords({kRecord16F628});
        auto window = OpenMainWindow(folder);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto* copy = Control<QPushButton>(window.get(), "btnCopyToClipboard");
        auto* pages = Control<QTabWidget>(window.get(), "PageControl1");

        // An empty pane copies nothing.
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        copy->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));

        Control<QCheckBox>(window.get(), "chkBootloader")->click();
        QVERIFY(!Shown(*window, "lblStale"));  // nothing written yet, nothing stale
        QCOMPARE(Configure(*window), QStringList{"DEFINE LOADER_USED 1"});
        QVERIFY(!Shown(*window, "lblStale"));

        // Looking at another port's rows changes no choice.
        pages->setCurrentWidget(Control<QWidget>(window.get(), "tabPorts"));
        Control<QTabBar>(window.get(), "tabPortSetup")->setCurrentIndex(1);
        QVERIFY(!Shown(*window, "lblStale"));

        // A pin ticked on the Ports page: the header is stale.
        QTest::mouseClick(Control<QCheckBox>(window.get(), "chk2"), Qt::LeftButton);
        QVERIFY(Shown(*window, "lblStale"));
        QVERIFY(Control<QLabel>(window.get(), "lblStale")->text().contains("changed since Configure"));
        copy->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("DEFINE LOADER_USED 1\n"));
        QCOMPARE(messages.messages().size(), 1);
        QVERIFY(messages.messages().front().contains("changed since Configure"));

        // Configure clears the mark; so does a chip selection, which clears the pane.
        Configure(*window);
        QVERIFY(!Shown(*window, "lblStale"));
        messages.clear();
        copy->click();
        QCOMPARE(messages.messages(), QStringList());
        pages->setCurrentWidget(Control<QWidget>(window.get(), "tabGeneral"));
        Control<QComboBox>(window.get(), "cmbOscSpeed")->setCurrentIndex(3);
        QVERIFY(Shown(*window, "lblStale"));
        PickEntry(Control<QComboBox>(window.get(), "cmbPICList"), 0);
        QVERIFY(!Shown(*window, "lblStale"));
    }

    // A baud rate typed into the serial page's list changes the header as one
    // picked from it does: the header pane says it is out of date.
    void typedBaudRateMakesTheHeaderOutOfDate() {
        MessageRecorder messages;
        ProgramFolder folder;
        folder.WriteRecords({kRecord16F628});
        auto window = OpenMainWindow(folder);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto* pages = Control<QTabWidget>(window.get(), "PageControl1");
        pages->setCurrentWidget(Control<QWidget>(window.get(), "tabUsart"));
        Control<QCheckBox>(window.get(), "chkUsartConfigure")->click();
        Configure(*window);
        QVERIFY(!Shown(*window, "lblStale"));

        QLineEdit* typed = Control<QComboBox>(window.get(), "cmbUsartBaud")->lineEdit();
        typed->selectAll();
        QTest::keyClicks(typed, QStringLiteral("12345"));
        QVERIFY(Shown(*window, "lblStale"));
        QVERIFY(Configure(*window).contains(QStringLiteral("DEFINE HSER_BAUD 12345")));
        QCOMPARE(messages.messages(), QStringList());
    }

    // At a 15 pt font the facts pane shows fewer lines than it holds: it
    // opens at its first line, the chip's name.
    void factsPaneOpensAtItsFirstLine() {
        MessageRecorder messages;
        const QFont before = QApplication::font();
        QFont large = before;
        large.setPointSize(15);
        QApplication::setFont(large);
        ProgramFolder folder;
        folder.WriteRecords({kRecord16F628, kRecord16F877A});
        auto window = OpenMainWindow(folder);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        PickEntry(Control<QComboBox>(window.get(), "cmbPICList"), 1);
        auto* info = Control<QPlainTextEdit>(window.get(), "memInfo");
        QCoreApplication::processEvents();
        QCOMPARE(info->verticalScrollBar()->value(), 0);
        QCOMPARE(info->cursorForPosition(QPoint(4, 4)).block().text(), QStringLiteral("Chip: PIC16F877A"));
        QApplication::setFont(before);
        QCOMPARE(messages.messages(), QStringList());
    }

    // The chip's name is kept beside its index, and wins when the list holds
    // it: a database in another order opens on the same chip.
    void rememberedChipFoundByItsName() {
        MessageRecorder messages;
        ProgramFolder folder;
        folder.WriteRecords({kRecord16F628, kRecord16F877A});
        folder.WriteSettings("[Values]\nUCIndex=0\nUCChip=16F877A\n");
        auto window = OpenMainWindow(folder);
        QCOMPARE(Control<QComboBox>(window.get(), "cmbPICList")->currentText(), QStringLiteral("16F877A"));
        // Its record is the one read with the list: its own facts.
        QCOMPARE(Lines(Control<QPlainTextEdit>(window.get(), "memInfo")).value(0), QStringLiteral("Chip: PIC16F877A"));
        PickEntry(Control<QComboBox>(window.get(), "cmbPICList"), 0);
        window->close();
        QFile settings(folder.settingsPath());
        QVERIFY(settings.open(QIODevice::ReadOnly));
        const QByteArray text = settings.readAll();
        QVERIFY2(text.contains("UCIndex=0") && text.contains("UCChip=16F628"), text.constData());
        QCOMPARE(messages.messages(), QStringList());
    }

    // A remembered name the list does not hold: the chip at the index, with
    // its own record.
    void rememberedChipNotInTheListOpensByItsIndex() {
        MessageRecorder messages;
        ProgramFolder folder;
        folder.WriteRecords({kRecord16F628, kRecord16F877A});
        folder.WriteSettings("[Values]\nUCIndex=1\nUCChip=18F452\n");
        auto window = OpenMainWindow(folder);
        QCOMPARE(Control<QComboBox>(window.get(), "cmbPICList")->currentText(), QStringLiteral("16F877A"));
        QCOMPARE(Lines(Control<QPlainTextEdit>(window.get(), "memInfo")).value(0), QStringLiteral("Chip: PIC16F877A"));
        QCOMPARE(messages.messages(), QStringList());
    }

    // Any part of a name narrows the list under the search field; Enter or a
    // click picks a chip, which runs chip selection.
    void searchFieldFindsChips() {
        MessageRecorder messages;
        ProgramFolder folder;
        folder.WriteRecords({kRecord16F628, kRecord16F877A, kRecord16F999});
        auto window = OpenMainWindow(folder);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto* search = Control<pinforge::gui::ChipSearch>(window.get(), "edtChipSearch");
        auto* chips = Control<QComboBox>(window.get(), "cmbPICList");
        auto* info = Control<QPlainTextEdit>(window.get(), "memInfo");
        search->setFocus();

        QTest::keyClicks(search, QStringLiteral("f9"));
        QCOMPARE(search->Matches(), QStringList{"16F999"});
        search->clear();
        QTest::keyClicks(search, QStringLiteral("PIC16F"));
        QCOMPARE(search->Matches(), QStringList({"16F628", "16F877A", "16F999"}));
        QTest::keyClick(search, Qt::Key_Backspace);
        QTest::keyClicks(search, QStringLiteral("F87"));
        QCOMPARE(search->Matches(), QStringList{"16F877A"});
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(chips->currentText(), QStringLiteral("16F877A"));
        QCOMPARE(Lines(info).value(0), QStringLiteral("Chip: PIC16F877A"));
        QCOMPARE(window->SavedChipIndex(), 1);
        QVERIFY(search->text().isEmpty());

        // A click in the list under the field.
        search->setFocus();
        QTest::keyClicks(search, QStringLiteral("628"));
        QAbstractItemView* popup = search->List();
        QVERIFY(popup);
        QVERIFY2(popup->isVisible(), qPrintable(QString("focus %1 matches %2").arg(search->hasFocus()).arg(search->Matches().join(","))));
        QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, popup->visualRect(popup->model()->index(0, 0)).center());
        QCOMPARE(Lines(info).value(0), QStringLiteral("Chip: PIC16F628"));

        // Text typed brings the clear button, which empties the field.
        search->setFocus();
        QTest::keyClicks(search, QStringLiteral("877"));
        QToolButton* clear = nullptr;
        for (auto* button : search->findChildren<QToolButton*>())
            if (button->isVisible()) clear = button;
        QVERIFY(search->isClearButtonEnabled() && clear);
        QTest::mouseClick(clear, Qt::LeftButton);
        QTRY_VERIFY(search->text().isEmpty());
        QCOMPARE(messages.messages(), QStringList());
    }
};

QTEST_MAIN(TestWindowMends)
#include "tst_window_mends.moc"
