// A chip with analog selects but no converter (16F1454): the ADC page shows
// "All Analog Ports to Digital" alone, and Configure writes its analog-off
// lines; a set-up ticked on an earlier chip writes nothing for it.

#include <QCheckBox>
#include <QPushButton>
#include <QtTest>

#include "support/Controls.h"
#include "support/FixtureRecords.h"
#include "support/MainWindowFixture.h"
#include "support/MessageRecorder.h"

using namespace pinforge::test;
using pinforge::gui::TfrmMain;

namespace {

// As the bundled database has it, from gputils' p16f1454.inc: no converter,
// ANSA4 and ANSC0..ANSC3 reset to analog.
const QString kRecord16F1454 = QStringLiteral(
    "PIC_NAME:\t16F1454\nMAX_MHZ:\t48\nCODE_SPACE:\t14336\nEEPROM_BYTES:\t0\nRAM_BYTES:\t1024\n"
    "I/O_PINS:\t11\nADC_PINS:\t0\nADC_BITS:\t0\nCOMPARATORS:\t0\nHARDWARE_PWM:\t0\n"
    "PORTA:\t-\t-\tRA5\tRA4\tRA3\t-\tRA1\tRA0\t\n"
    "PORTC:\t-\t-\tRC5\tRC4\tRC3\tRC2\tRC1\tRC0\t\n"
    "ANSELA:\t-\t-\tANSA4\t-\t-\t-\t-\t-\t\n"
    "ANSELC:\t-\t-\t-\t-\tANSC3\tANSC2\tANSC1\tANSC0\t\n"
    "<END>\n");

bool Shown(const TfrmMain& window, const char* name) { return !Control<QWidget>(&window, name)->isHidden(); }

QStringList Configure(TfrmMain& window) {
    Control<QPushButton>(&window, "btnConfigure")->click();
    return Lines(Control<QPlainTextEdit>(&window, "memMPASM"));
}

}  // namespace

class TestAdcDigitalOnly : public QObject {
    Q_OBJECT

private slots:
    void pageOffersAllDigitalAlone();
};

void TestAdcDigitalOnly::pageOffersAllDigitalAlone() {
    MessageRecorder messages;
    ProgramFolder folder;
    folder.WriteRecords({kRecord16F877A, kRecord16F1454});
    auto window = OpenMainWindow(folder);
    auto* pages = Control<QTabWidget>(window.get(), "PageControl1");
    auto* chips = Control<QComboBox>(window.get(), "cmbPICList");

    // 16F877A: the set-up ticked, which unticks "All Analog Ports to Digital".
    pages->setCurrentWidget(Control<QWidget>(window.get(), "tabADC"));
    Control<QCheckBox>(window.get(), "chkConfigureADC")->click();
    QVERIFY(Shown(*window, "grpConfigADC"));

    PickEntry(chips, QStringLiteral("16F1454"));
    QVERIFY(IsTabShown(pages, "tabADC"));
    QVERIFY(Shown(*window, "chkADCAllAnalog"));
    QVERIFY(!Shown(*window, "chkConfigureADC"));
    QVERIFY(!Shown(*window, "grpConfigADC"));
    auto* allDigital = Control<QCheckBox>(window.get(), "chkADCAllAnalog");
    QVERIFY(!allDigital->isChecked());  // changing chips ticks nothing
    QCOMPARE(Configure(*window), QStringList());  // no set-up for a chip without a converter

    pages->setCurrentWidget(Control<QWidget>(window.get(), "tabADC"));
    allDigital->click();
    QCOMPARE(Configure(*window), QStringList({"ANSELA = 0", "ANSELC = 0"}));
    // The info pane tells the facts as for any chip.
    QVERIFY(Lines(Control<QPlainTextEdit>(window.get(), "memInfo")).contains("# ADC Pins: 0"));

    // Back on a chip with a converter, the whole page again.
    PickEntry(chips, QStringLiteral("16F877A"));
    QVERIFY(Shown(*window, "chkConfigureADC"));
    QVERIFY(!Control<QCheckBox>(window.get(), "chkConfigureADC")->isChecked());
    QVERIFY(!Shown(*window, "grpConfigADC"));
    QCOMPARE(messages.messages(), QStringList());
}

QTEST_MAIN(TestAdcDigitalOnly)
#include "tst_adc_digital_only.moc"
