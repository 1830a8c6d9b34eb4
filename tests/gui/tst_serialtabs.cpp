// The serial pages as the user drives them: they fill at chip selection, show
// the divisor and error live as the clock and the rate change, write the
// HSER definitions on "Configure", and start afresh on another chip.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "support/Controls.h"
#include "support/FixtureRecords.h"
#include "support/MainWindowFixture.h"
#include "support/MessageRecorder.h"
#include "gui/SerialTab.h"

using namespace pinforge::test;
using pinforge::gui::TfrmMain;

namespace {

// Two EUSARTs with BRG16 and the high divisor bytes, after p18f46k22.inc
// with one name per register.
const QString kRecordTwoPorts = QStringLiteral(
    "PIC_NAME:\t18F46K22\n"
    "MAX_MHZ:\t64\n"
    "CODE_SPACE:\t65536\n"
    "EEPROM_BYTES:\t1024\n"
    "RAM_BYTES:\t3896\n"
    "I/O_PINS:\t36\n"
    "ADC_PINS:\t0\n"
    "ADC_BITS:\t0\n"
    "COMPARATORS:\t0\n"
    "HARDWARE_PWM:\t5\n"
    "PORTC:\tRC7\tRC6\tRC5\tRC4\tRC3\tRC2\tRC1\tRC0\t\n"
    "TXSTA1:\tCSRC\tTX9\tTXEN\tSYNC\tSENDB\tBRGH\tTRMT\tTX9D\t\n"
    "RCSTA1:\tSPEN\tRX9\tSREN\tCREN\tADDEN\tFERR\tOERR\tRX9D\t\n"
    "BAUDCON1:\tABDOVF\tRCIDL\tDTRXP\tCKTXP\tBRG16\t-\tWUE\tABDEN\t\n"
    "SPBRGH1:\t-\t-\t-\t-\t-\t-\t-\t-\t\n"
    "TXSTA2:\tCSRC\tTX9\tTXEN\tSYNC\tSENDB\tBRGH\tTRMT\tTX9D\t\n"
    "RCSTA2:\tSPEN\tRX9\tSREN\tCREN\tADDEN\tFERR\tOERR\tRX9D\t\n"
    "BAUDCON2:\tABDOVF\tRCIDL\tDTRXP\tCKTXP\tBRG16\t-\tWUE\tABDEN\t\n"
    "SPBRGH2:\t-\t-\t-\t-\t-\t-\t-\t-\t\n"
    "<END>\n");

QString Text(TfrmMain& window, const char* label) { return Control<QLabel>(&window, label)->text(); }

bool InRed(TfrmMain& window, const char* label) {
    return Control<QLabel>(&window, label)->styleSheet().contains(QLatin1String("#c00000"));
}

void TypeRate(TfrmMain& window, const char* combo, const QString& rate) {
    QLineEdit* edit = Control<QComboBox>(&window, combo)->lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, rate);
}

void SetClock(TfrmMain& window, bool ticked, const QString& speed = QStringLiteral("4 MHz")) {
    auto* box = Control<QCheckBox>(&window, "chkOscSpeed");
    if (box->isChecked() != ticked) box->click();
    PickEntry(Control<QComboBox>(&window, "cmbOscSpeed"), speed);
}

QStringList Configure(TfrmMain& window) {
    Control<QPushButton>(&window, "btnConfigure")->click();
    return Lines(Control<QPlainTextEdit>(&window, "memMPASM"));
}

}  // namespace

class TestSerialTabs : public QObject {
    Q_OBJECT

private slots:
    void figuresFollowTheClockAndTheRate();
    void configureWritesEachPortAndAnotherChipResets();
    void oneDirectionStaysTicked();
    void writtenOptionsReadBack();
};

void TestSerialTabs::figuresFollowTheClockAndTheRate() {
    MessageRecorder messages;
    ProgramFolder folder;
    folder.WriteRecords({kRecord16F877A});
    auto window = OpenMainWindow(folder);
    auto* pages = Control<QTabWidget>(window.get(), "PageControl1");
    QVERIFY(IsTabShown(pages, "tabUsart"));
    QVERIFY(!IsTabShown(pages, "tabUsart1") && !IsTabShown(pages, "tabUSART2"));

    // PBP's 4 MHz until "Oscillator Speed" is ticked; 9600 at first.
    QVERIFY(Text(*window, "lblUsartClock").startsWith(QLatin1String("4 MHz (PBP's default")));
    QCOMPARE(Control<QComboBox>(window.get(), "cmbUsartBaud")->currentText(), QStringLiteral("9600"));
    QCOMPARE(Text(*window, "lblUsartDivisor"), QStringLiteral("25 (SPBRG)"));
    QCOMPARE(Text(*window, "lblUsartError"), QStringLiteral("+0.16 %"));

    SetClock(*window, true, QStringLiteral("20 MHz"));
    QCOMPARE(Text(*window, "lblUsartClock"), QStringLiteral("20 MHz (\"Oscillator Speed\")"));
    QCOMPARE(Text(*window, "lblUsartDivisor"), QStringLiteral("129 (SPBRG)"));
    QCOMPARE(Text(*window, "lblUsartMode"), QStringLiteral("BRGH = 1, BRG16 = 0 (Fosc / 16)"));
    QCOMPARE(Text(*window, "lblUsartActual"), QStringLiteral("9615 baud"));

    // A typed rate that 4 MHz cannot reach: red, with the rates that work.
    // The settings take input once the port is to be configured.
    SetClock(*window, false);
    auto* baud = Control<QComboBox>(window.get(), "cmbUsartBaud");
    QVERIFY(!baud->isEnabled());
    Control<QCheckBox>(window.get(), "chkUsartConfigure")->click();
    QVERIFY(baud->isEnabled());
    TypeRate(*window, "cmbUsartBaud", QStringLiteral("115200"));
    QCOMPARE(Text(*window, "lblUsartError"), QStringLiteral("+8.51 %"));
    QVERIFY(InRed(*window, "lblUsartError"));
    auto* problem = Control<QLabel>(window.get(), "lblUsartProblem");
    QVERIFY(!problem->isHidden());
    QVERIFY2(problem->text().contains(QLatin1String("Nearest rates that work: 19200.")), qPrintable(problem->text()));
    // Back to a clock that reaches it (20 MHz: -1.36 %).
    SetClock(*window, true, QStringLiteral("20 MHz"));
    QCOMPARE(Text(*window, "lblUsartError"), QStringLiteral("-1.36 %"));
    QVERIFY(!InRed(*window, "lblUsartError"));
    QVERIFY(problem->isHidden());
    QVERIFY(messages.messages().isEmpty());
}

void TestSerialTabs::configureWritesEachPortAndAnotherChipResets() {
    MessageRecorder messages;
    ProgramFolder folder;
    folder.WriteRecords({kRecord16F877A, kRecordTwoPorts});
    auto window = OpenMainWindow(folder);
    SetClock(*window, true, QStringLiteral("20 MHz"));
    Control<QCheckBox>(window.get(), "chkUsartConfigure")->click();
    Control<QCheckBox>(window.get(), "chkUsartClearOverrun")->click();
    QCOMPARE(Configure(*window), (QStringList{"DEFINE OSC 20", "DEFINE HSER_RCSTA 0x90", "DEFINE HSER_TXSTA 0x24",
                                              "DEFINE HSER_BAUD 9600", "DEFINE HSER_SPBRG 129",
                                              "DEFINE HSER_CLROERR 1"}));
    // A rate out of reach writes nothing for the port.
    TypeRate(*window, "cmbUsartBaud", QStringLiteral("250"));
    QCOMPARE(Configure(*window), QStringList{"DEFINE OSC 20"});

    PickEntry(Control<QComboBox>(window.get(), "cmbPICList"), QStringLiteral("18F46K22"));
    auto* pages = Control<QTabWidget>(window.get(), "PageControl1");
    QVERIFY(!IsTabShown(pages, "tabUsart"));
    QVERIFY(IsTabShown(pages, "tabUsart1") && IsTabShown(pages, "tabUSART2"));
    // Chip selection left every page as new, and the clock at PBP's default.
    QVERIFY(!Control<QCheckBox>(window.get(), "chkUsartConfigure")->isChecked());
    QVERIFY(!Control<QCheckBox>(window.get(), "chkUsartClearOverrun")->isChecked());
    QCOMPARE(Control<QComboBox>(window.get(), "cmbUsartBaud")->currentText(), QStringLiteral("9600"));
    QVERIFY(Text(*window, "lblUsart2Clock").startsWith(QLatin1String("4 MHz")));

    SetClock(*window, true, QStringLiteral("32 MHz"));
    Control<QCheckBox>(window.get(), "chkUsart1Configure")->click();
    PickEntry(Control<QComboBox>(window.get(), "cmbUsart1Baud"), QStringLiteral("115200"));
    QCOMPARE(Text(*window, "lblUsart1Divisor"), QStringLiteral("68 (SPBRGH1 = 0, SPBRG = 68)"));
    Control<QCheckBox>(window.get(), "chkUsart2Configure")->click();
    Control<QCheckBox>(window.get(), "chkUsart2Receive")->click();
    QCOMPARE(Configure(*window),
             (QStringList{"DEFINE OSC 32", "DEFINE HSER_RCSTA 0x90", "DEFINE HSER_TXSTA 0x24",
                          "DEFINE HSER_BAUD 115200", "DEFINE HSER_SPBRG 68", "BAUDCON1.3 = 1", "SPBRGH1 = 0",
                          "DEFINE HSER2_RCSTA 0x80", "DEFINE HSER2_TXSTA 0x24", "DEFINE HSER2_BAUD 9600",
                          "DEFINE HSER2_SPBRG 64", "BAUDCON2.3 = 1", "SPBRGH2 = 3"}));
    QVERIFY(messages.messages().isEmpty());
}

void TestSerialTabs::oneDirectionStaysTicked() {
    ProgramFolder folder;
    folder.WriteRecords({kRecord16F877A});
    auto window = OpenMainWindow(folder);
    auto* transmit = Control<QCheckBox>(window.get(), "chkUsartTransmit");
    auto* receive = Control<QCheckBox>(window.get(), "chkUsartReceive");
    Control<QCheckBox>(window.get(), "chkUsartConfigure")->click();
    QVERIFY(transmit->isEnabled() && receive->isEnabled());
    transmit->click();
    QVERIFY(!transmit->isChecked());
    QVERIFY(!receive->isEnabled());
    transmit->click();
    QVERIFY(receive->isEnabled());
}

// A saved set-up's choices put onto a page come back as they went in.
void TestSerialTabs::writtenOptionsReadBack() {
    pinforge::gui::SerialTab page(pinforge::Usart2Page);
    pinforge::HeaderOptions written;
    pinforge::SerialPageOptions& o = written.serial[pinforge::Usart2Page];
    o.configure = true;
    o.baudText = "31250";
    o.receive = false;
    o.nineBits = true;
    o.clearOverrun = true;
    page.WriteOptions(written);
    pinforge::HeaderOptions read;
    page.ReadOptions(read);
    const pinforge::SerialPageOptions& r = read.serial[pinforge::Usart2Page];
    QVERIFY(r.configure && r.transmit && !r.receive && r.nineBits && r.clearOverrun);
    QCOMPARE(QString::fromStdString(r.baudText), QStringLiteral("31250"));
    QVERIFY(!page.findChild<QCheckBox*>(QStringLiteral("chkUsart2Transmit"))->isEnabled());
}

QTEST_MAIN(TestSerialTabs)
#include "tst_serialtabs.moc"
