// The hidden developer buttons that step through the chip list ("Next>>",
// "<<Prev") with their pull-up report, and the four jump buttons.

#include <QCheckBox>
#include <QPushButton>
#include <QtTest>

#include "support/Controls.h"
#include "support/FixtureRecords.h"
#include "support/MainWindowFixture.h"
#include "support/MessageRecorder.h"

using namespace pinforge::test;

namespace {

QByteArray Stored(int index) { return "[Values]\nUCIndex=" + QByteArray::number(index) + "\n"; }

}  // namespace

class TestNavigation : public QObject {
    Q_OBJECT

private slots:
    void stepButtons_data();
    void stepButtons();
    void jumpButtons_data();
    void jumpButtons();
};

void TestNavigation::stepButtons_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("report");

    const QStringList nrbpu = {"", "nRBPU OPTION_REG.7"};
    const QStringList rbpu = {"", "RBPU OPTION_REG.7", "WPUB[]"};
    QTest::newRow("Next") << 0 << "Button2" << 1 << "tabADC" << nrbpu;
    QTest::newRow("Next on the last") << 2 << "Button2" << 2 << "tabGeneral" << rbpu;
    QTest::newRow("Next with nothing selected") << 5 << "Button2" << 0 << "tabGeneral" << nrbpu;
    QTest::newRow("Prev") << 2 << "Button4" << 1 << "tabADC" << nrbpu;
    QTest::newRow("Prev on the first") << 0 << "Button4" << 0 << "tabGeneral" << nrbpu;
}

// The selection moves where it can; chip selection runs either way (the
// choices it resets are reset); the ADC page comes to the front for a chip
// that has it; the report follows the chip's facts in the info pane.
void TestNavigation::stepButtons() {
    QFETCH(int, start);
    QFETCH(QString, button);
    QFETCH(int, selected);
    QFETCH(QString, page);
    QFETCH(QStringList, report);

    MessageRecorder messages;
    ProgramFolder folder;
    folder.WriteRecords({kRecord16F628, kRecord16F877A, kRecord16F999});
    folder.WriteSettings(Stored(start));
    auto window = OpenMainWindow(folder);
    auto* chips = Control<QComboBox>(window.get(), "cmbPICList");
    auto* oscSpeed = Control<QCheckBox>(window.get(), "chkOscSpeed");
    oscSpeed->click();

    Control<QPushButton>(window.get(), qPrintable(button))->click();

    QCOMPARE(chips->currentIndex(), selected);
    QCOMPARE(window->SavedChipIndex(), selected);
    QVERIFY(!oscSpeed->isChecked());
    QCOMPARE(CurrentPage(Control<QTabWidget>(window.get(), "PageControl1")), page);
    const QStringList info = Lines(Control<QPlainTextEdit>(window.get(), "memInfo"));
    QCOMPARE(info.value(0), QStringLiteral("Chip: PIC") + chips->currentText());
    QCOMPARE(info.mid(info.size() - report.size()), report);
    QCOMPARE(info.size(), 10 + report.size());  // the chip's facts come first
    QCOMPARE(messages.messages(), QStringList());
}

void TestNavigation::jumpButtons_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("selected");

    QTest::newRow("chip in the list") << 2 << "btn16F628" << 0;
    // The list holds 16F877A: the name must match whole.
    QTest::newRow("only a longer name in the list") << 2 << "btn16F877" << 2;
    QTest::newRow("chip not in the list") << 1 << "btn18F452" << 1;
    QTest::newRow("nothing selected, chip not in the list") << 5 << "btn18F67J50" << -1;
}

void TestNavigation::jumpButtons() {
    QFETCH(int, start);
    QFETCH(QString, button);
    QFETCH(int, selected);

    MessageRecorder messages;
    ProgramFolder folder;
    folder.WriteRecords({kRecord16F628, kRecord16F877A, kRecord16F999});
    folder.WriteSettings(Stored(start));
    auto window = OpenMainWindow(folder);
    auto* oscSpeed = Control<QCheckBox>(window.get(), "chkOscSpeed");
    oscSpeed->click();

    Control<QPushButton>(window.get(), qPrintable(button))->click();

    QCOMPARE(Control<QComboBox>(window.get(), "cmbPICList")->currentIndex(), selected);
    QCOMPARE(window->SavedChipIndex(), selected);
    QVERIFY(!oscSpeed->isChecked());  // chip selection ran, also without a match
    QCOMPARE(messages.messages(), QStringList());
}

QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
