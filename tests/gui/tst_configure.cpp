// "Configure" and "--->Clipboard" as the user drives them: the header in the
// output pane, the port rows that count without leaving their tab, and the
// clipboard holding exactly the pane's text.

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QtTest>

#include "support/BuildPaths.h"
#include "support/Controls.h"
#include "support/FixtureRecords.h"
#include "support/MainWindowFixture.h"
#include "support/MessageRecorder.h"

using namespace pinforge::test;
using pinforge::gui::TfrmMain;

namespace {

// Returns the whole pane as lines, so a comparison with the result also fails on an extra or
// repeated line. The click runs its handlers before it returns, so the pane can be read at once.
QStringList Configure(TfrmMain& window) {
    Control<QPushButton>(&window, "btnConfigure")->click();
    return Lines(Control<QPlainTextEdit>(&window, "memMPASM"));
}

// Brings the Ports page to the front and then selects the port by its caption. An unknown caption
// leaves the bar where it was, and the comparison at the end reports it; that failure leaves this
// helper, not the test that called it.
void ShowPortTab(TfrmMain& window, const QString& caption) {
    Control<QTabWidget>(&window, "PageControl1")->setCurrentWidget(Control<QWidget>(&window, "tabPorts"));
    auto* bar = Control<QTabBar>(&window, "tabPortSetup");
    for (int i = 0; i < bar->count(); ++i)
        if (bar->tabText(i) == caption) bar->setCurrentIndex(i);
    QCOMPARE(bar->tabText(bar->currentIndex()), caption);
}

// Changes the outer page only; the port bar keeps its current tab, which
// portEditCountsWithoutLeavingItsTab depends on.
void ShowGeneral(TfrmMain& window) {
    Control<QTabWidget>(&window, "PageControl1")->setCurrentWidget(Control<QWidget>(&window, "tabGeneral"));
}

}  // namespace

// Each test writes its own database, opens a window on it, sets controls and compares the complete
// header. The MessageRecorder is created before the window and so destroyed after it, which lets
// it collect messages over the window's whole life; each test ends by expecting none.
class TestConfigure : public QObject {
    Q_OBJECT

private slots:
    void configureTwiceAndCopy();
    void portEditCountsWithoutLeavingItsTab();
    void endToEnd16F877A_data();
    void endToEnd16F877A();
};

void TestConfigure::configureTwiceAndCopy() {
    MessageRecorder messages;
    ProgramFolder folder;
    // No chip is picked in this test: it relies on the window starting with the database's single
    // record.
    folder.WriteRecords({kRecord16F999});
    auto window = OpenMainWindow(folder);
    // The tick alone, with no speed chosen, gives "DEFINE OSC 4", so 4 MHz is the speed offered at
    // the start.
    Control<QCheckBox>(window.get(), "chkOscSpeed")->click();
    Control<QCheckBox>(window.get(), "chkBootloader")->click();
    Control<QCheckBox>(window.get(), "chkPortBPullUps")->click();
    Control<QRadioButton>(window.get(), "rdoPortBPullupsEnabled")->click();
    Control<QCheckBox>(window.get(), "chkPullUpLatches")->click();
    // The first entry stands for the highest latch: ticking it gives WPUB.3 = 1, while the
    // unticked entries give 0 for bits 2 to 0.
    Control<QListWidget>(window.get(), "chklstPullUpLatches")->item(0)->setCheckState(Qt::Checked);

    const QStringList first = Configure(*window);
    QCOMPARE(first, QStringList({"DEFINE OSC 4", "DEFINE LOADER_USED 1", "OPTION_REG.7 = 1", "WPUB.3 = 1",
                                 "WPUB.2 = 0", "WPUB.1 = 0", "WPUB.0 = 0"}));
    // A second press must replace the pane's text; appending would double the seven lines.
    QCOMPARE(Configure(*window), first);

    // Puts other text on the clipboard first, so the comparison cannot pass on something left
    // there earlier.
    QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
    Control<QPushButton>(window.get(), "btnCopyToClipboard")->click();
    auto* output = Control<QPlainTextEdit>(window.get(), "memMPASM");
    // The pane's text, ended by a line end so that a program pasted after it
    // starts on a line of its own.
    QCOMPARE(QGuiApplication::clipboard()->text(), first.join('\n') + '\n');
    QCOMPARE(QGuiApplication::clipboard()->text(), output->toPlainText() + '\n');
    // The pane's whole text stays selected.
    QCOMPARE(output->textCursor().selectionStart(), 0);
    // The cursor counts each line break as one position, as the plain text does, so the end of a
    // full selection equals the text's size.
    QCOMPARE(output->textCursor().selectionEnd(), output->toPlainText().size());
    QCOMPARE(messages.messages(), QStringList());
}

void TestConfigure::portEditCountsWithoutLeavingItsTab() {
    MessageRecorder messages;
    ProgramFolder folder;
    folder.WriteRecords({kRecord16F877A});
    auto window = OpenMainWindow(folder);

    ShowPortTab(*window, QStringLiteral("PORTA"));
    Control<QCheckBox>(window.get(), "chk2")->click();
    // Only the level is chosen, not the direction; TRISA.2 = %0 below shows that a ticked pin
    // starts as an output.
    Control<QRadioButton>(window.get(), "rdo2H")->click();
    ShowGeneral(*window);  // the page changes; the port tab is never left

    // One ticked pin gives assignments to single bits. With all eight ticked, as in
    // endToEnd16F877A, the port is written as a whole byte.
    QCOMPARE(Configure(*window), QStringList({"PORTA.2 = %1", "TRISA.2 = %0"}));
    QCOMPARE(messages.messages(), QStringList());
}

void TestConfigure::endToEnd16F877A_data() {
    QTest::addColumn<QByteArray>("database");
    QTest::newRow("record from p16f877a.inc") << kRecord16F877A.toLatin1();
    QFile bundled(BundledDatabase());
    QVERIFY(bundled.open(QIODevice::ReadOnly));
    QTest::newRow("bundled database") << bundled.readAll();
}

// 20 MHz, every PORTB pin configured with RB0 to RB3 as inputs, every analog
// pin digital: the header a 16F877A program opens with.
void TestConfigure::endToEnd16F877A() {
    QFETCH(QByteArray, database);
    // The line end is part of the search, so a longer name that merely begins with 16F877A does
    // not count. Both kinds of line end are accepted.
    if (!database.contains("PIC_NAME:\t16F877A\r") && !database.contains("PIC_NAME:\t16F877A\n"))
        QSKIP("this database has no 16F877A");

    MessageRecorder messages;
    ProgramFolder folder;
    folder.WriteDatabase(database);
    auto window = OpenMainWindow(folder);
    PickEntry(Control<QComboBox>(window.get(), "cmbPICList"), QStringLiteral("16F877A"));

    Control<QCheckBox>(window.get(), "chkOscSpeed")->click();
    Control<QComboBox>(window.get(), "cmbOscSpeed")->setCurrentText(QStringLiteral("20 MHz"));
    ShowPortTab(*window, QStringLiteral("PORTB"));
    for (int pin = 0; pin < 8; ++pin) {
        Control<QCheckBox>(window.get(), qPrintable(QString("chk%1").arg(pin)))->click();
        // The chained arg calls fill the pin first and then the letter: pin 2 gives "rdo2I", pin 5
        // gives "rdo5O".
        Control<QRadioButton>(window.get(), qPrintable(QString("rdo%1%2").arg(pin).arg(pin < 4 ? 'I' : 'O')))->click();
        Control<QRadioButton>(window.get(), qPrintable(QString("rdo%1L").arg(pin)))->click();
    }
    Control<QTabWidget>(window.get(), "PageControl1")->setCurrentWidget(Control<QWidget>(window.get(), "tabADC"));
    Control<QCheckBox>(window.get(), "chkADCAllAnalog")->click();

    // Pin 7 is the leftmost digit, so inputs on pins 0 to 3 give TRISB = %00001111, and eight low
    // levels give PORTB = %00000000. CMCON = 7 is expected beside ADCON1 = 7 although no step
    // opens the comparator page.
    QCOMPARE(Configure(*window),
             QStringList({"DEFINE OSC 20", "PORTB = %00000000", "TRISB = %00001111", "CMCON = 7", "ADCON1 = 7"}));
    QCOMPARE(messages.messages(), QStringList());
}

QTEST_MAIN(TestConfigure)
#include "tst_configure.moc"
