// Chip selection as the user sees it: what picking a chip resets, builds and
// shows on the pages, the pull-up panel, and the cases with no record.

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QtTest>

#include "support/Controls.h"
#include "support/FixtureRecords.h"
#include "support/MainWindowFixture.h"
#include "support/MessageRecorder.h"

using namespace pinforge::test;
using pinforge::gui::TfrmMain;

namespace {

// No pull-up bits at all.
const QString kRecordNoPullups = QStringLiteral(
    "PIC_NAME:\t16C55\n"
    "MAX_MHZ:\t20\n"
    "CODE_SPACE:\t1536\n"
    "EEPROM_BYTES:\t0\n"
    "RAM_BYTES:\t24\n"
    "I/O_PINS:\t12\n"
    "ADC_PINS:\t0\n"
    "ADC_BITS:\t0\n"
    "COMPARATORS:\t0\n"
    "HARDWARE_PWM:\t0\n"
    "PORTA:\t-\t-\t-\t-\tRA3\tRA2\tRA1\tRA0\t\n"
    "PORTB:\tRB7\tRB6\tRB5\tRB4\tRB3\tRB2\tRB1\tRB0\t\n"
    "<END>\n");

// A chip entry in lower case: no record names its upper-cased name, so the
// lookup finds none although the list shows the chip.
const QString kRecordNotFound = QStringLiteral(
    "PIC_NAME:\t16f1x\n"
    "MAX_MHZ:\t4\n"
    "CODE_SPACE:\t1536\n"
    "EEPROM_BYTES:\t0\n"
    "RAM_BYTES:\t24\n"
    "I/O_PINS:\t12\n"
    "ADC_PINS:\t0\n"
    "ADC_BITS:\t0\n"
    "COMPARATORS:\t0\n"
    "HARDWARE_PWM:\t0\n"
    "<END>\n");

QStringList PortTabs(const TfrmMain& window) {
    auto* bar = Control<QTabBar>(&window, "tabPortSetup");
    QStringList tabs;
    for (int i = 0; i < bar->count(); ++i) tabs << bar->tabText(i);
    return tabs;
}

QStringList ShownPages(const TfrmMain& window) {
    auto* pages = Control<QTabWidget>(&window, "PageControl1");
    QStringList shown;
    for (int i = 0; i < pages->count(); ++i)
        if (pages->isTabVisible(i)) shown << pages->widget(i)->objectName();
    return shown;
}

bool Shown(const TfrmMain& window, const char* name) { return !Control<QWidget>(&window, name)->isHidden(); }

}  // namespace

class TestChipSelection : public QObject {
    Q_OBJECT

private slots:
    void chipWithAdcAfterChipWithoutAndBack();
    void reselectingTheSameChipResetsTheChoices();
    void pullupPanelFollowsTheChip();
    void latchListVisibleOnlyWhileIndividualLatchesTicked();
    void nothingSelectedOrNoRecord_data();
    void nothingSelectedOrNoRecord();
    void onlyTheUsersPickRunsSelection();
};

void TestChipSelection::chipWithAdcAfterChipWithoutAndBack() {
    MessageRecorder messages;
    ProgramFolder folder;
    folder.WriteRecords({kRecord16F628, kRecord16F877A});
    auto window = OpenMainWindow(folder);
    auto* chips = Control<QComboBox>(window.get(), "cmbPICList");
    auto* output = Control<QPlainTextEdit>(window.get(), "memMPASM");

    QCOMPARE(ShownPages(*window), QStringList({"tabGeneral", "tabPorts", "tabPins", "tabComparator", "tabConfig", "tabUsart"}));
    QCOMPARE(PortTabs(*window), QStringList({"PORTA", "PORTB"}));

    Control<QTabWidget>(window.get(), "PageControl1")->setCurrentIndex(1);
    Control<QCheckBox>(window.get(), "chkBootloader")->click();
    Control<QPushButton>(window.get(), "btnConfigure")->click();
    QVERIFY(!output->toPlainText().isEmpty());
    PickEntry(chips, 1);
    QCOMPARE(ShownPages(*window),
             QStringList({"tabGeneral", "tabPorts", "tabPins", "tabADC", "tabComparator", "tabConfig", "tabUsart"}));
    QCOMPARE(CurrentPage(Control<QTabWidget>(window.get(), "PageControl1")), QStringLiteral("tabGeneral"));
    QCOMPARE(PortTabs(*window), QStringList({"PORTA", "PORTB", "PORTC", "PORTD", "PORTE"}));
    QCOMPARE(Lines(Control<QPlainTextEdit>(window.get(), "memInfo")),
             QStringList({"Chip: PIC16F877A", "Max Speed: 20 MHz", "Code Space: 14336 bytes",
                          "EEPROM Space: 256 bytes", "RAM: 368 bytes", "# I/O Pins: 33", "# ADC Pins: 8",
                          "ADC Resolution: 10 bits", "# Comparators: 2", "# CCP/ECCP: 2"}));
    QVERIFY(output->toPlainText().isEmpty());
    QCOMPARE(Control<QComboBox>(window.get(), "cmbPBPADCClockSource")->count(), 8);  // ADCS2
    QCOMPARE(Control<QComboBox>(window.get(), "cmbADCChannelSelect")->count(), 8);   // CHS2..CHS0
    QCOMPARE(Control<QComboBox>(window.get(), "cmbADCConfigA")->count(), 16);        // PCFG3..PCFG0
    QCOMPARE(Control<QComboBox>(window.get(), "cmbADCConfigA")->currentIndex(), 0);
    QCOMPARE(Control<QLabel>(window.get(), "lblADCConfigA")->text(), QStringLiteral("Configuration (PCFG)"));
    QVERIFY(Shown(*window, "chkJustification"));  // ADFM
    QVERIFY(window->Profile().PcfgBits.AnyPresent);

    // Back to the chip without an ADC: nothing of 16F877A is left.
    PickEntry(chips, 0);
    QCOMPARE(ShownPages(*window), QStringList({"tabGeneral", "tabPorts", "tabPins", "tabComparator", "tabConfig", "tabUsart"}));
    QCOMPARE(PortTabs(*window), QStringList({"PORTA", "PORTB"}));
    QCOMPARE(Control<QComboBox>(window.get(), "cmbPBPADCClockSource")->count(), 0);
    QCOMPARE(Control<QComboBox>(window.get(), "cmbADCChannelSelect")->count(), 0);
    QCOMPARE(Control<QComboBox>(window.get(), "cmbADCConfigA")->count(), 0);
    QVERIFY(!Shown(*window, "chkJustification"));
    const auto& profile = window->Profile();
    QVERIFY(!profile.PcfgBits.AnyPresent && !profile.AdcsBits.AnyPresent && !profile.ChsBits.AnyPresent);
    QVERIFY(!profile.AdonBit.Present && !profile.AdfmBit.Present);
    QVERIFY(!window->Ports().PortPresent(pinforge::PORTC));
    QCOMPARE(Lines(Control<QPlainTextEdit>(window.get(), "memInfo")).value(0), QStringLiteral("Chip: PIC16F628"));
    QCOMPARE(window->SavedChipIndex(), 0);
    QCOMPARE(messages.messages(), QStringList());
}

void TestChipSelection::reselectingTheSameChipResetsTheChoices() {
    MessageRecorder messages;
    ProgramFolder folder;
    folder.WriteRecords({kRecord16F877A});
    auto window = OpenMainWindow(folder);
    auto* w = window.get();

    // Choices on the General page.
    Control<QCheckBox>(w, "chkOscSpeed")->click();
    Control<QComboBox>(w, "cmbOscSpeed")->setCurrentIndex(6);
    Control<QCheckBox>(w, "chkBootloader")->click();
    Control<QCheckBox>(w, "chkPortBPullUps")->click();
    Control<QRadioButton>(w, "rdoPortBPullupsEnabled")->click();
    // A pin of PORTA configured as a High input; leaving the tab stores it.
    Control<QTabWidget>(w, "PageControl1")->setCurrentIndex(1);
    Control<QCheckBox>(w, "chk0")->click();
    Control<QRadioButton>(w, "rdo0I")->click();
    Control<QRadioButton>(w, "rdo0H")->click();
    Control<QTabBar>(w, "tabPortSetup")->setCurrentIndex(1);
    QVERIFY(window->Ports().PortConfigure[pinforge::PORTA][0]);

    PickEntry(Control<QComboBox>(w, "cmbPICList"), 0);

    QVERIFY(!Control<QCheckBox>(w, "chkOscSpeed")->isChecked());
    QCOMPARE(Control<QComboBox>(w, "cmbOscSpeed")->currentText(), QStringLiteral("4 MHz"));
    QVERIFY(!Control<QCheckBox>(w, "chkBootloader")->isChecked());
    QVERIFY(!Control<QCheckBox>(w, "chkPortBPullUps")->isChecked());
    // "Enabled" is cleared and "Disabled" is left as it was: neither is ticked.
    QVERIFY(!Control<QRadioButton>(w, "rdoPortBPullupsEnabled")->isChecked());
    QVERIFY(!Control<QRadioButton>(w, "rdoPortBPullupsDisabled")->isChecked());
    // The pin's "configure" tick is gone; its direction and state survive.
    QCOMPARE(Control<QTabBar>(w, "tabPortSetup")->currentIndex(), 0);
    QVERIFY(!window->Ports().PortConfigure[pinforge::PORTA][0]);
    QVERIFY(!Control<QCheckBox>(w, "chk0")->isChecked());
    QVERIFY(Control<QRadioButton>(w, "rdo0I")->isChecked());
    QVERIFY(Control<QRadioButton>(w, "rdo0H")->isChecked());
    // The same tabs and lists are built again.
    QCOMPARE(PortTabs(*window), QStringList({"PORTA", "PORTB", "PORTC", "PORTD", "PORTE"}));
    QCOMPARE(Control<QComboBox>(w, "cmbADCConfigA")->count(), 16);
    QCOMPARE(Lines(Control<QPlainTextEdit>(w, "memInfo")).size(), 10);
    QCOMPARE(messages.messages(), QStringList());
}

void TestChipSelection::pullupPanelFollowsTheChip() {
    MessageRecorder messages;
    ProgramFolder folder;
    folder.WriteRecords({kRecord16F999, kRecord16F877A, kRecordNoPullups});
    auto window = OpenMainWindow(folder);
    auto* chips = Control<QComboBox>(window.get(), "cmbPICList");
    auto* latches = Control<QListWidget>(window.get(), "chklstPullUpLatches");

    struct Expect {
        bool group, portA, portB, gpio, latchBox;
        QStringList items;
    };
    const QList<Expect> expected = {
        {true, false, true, false, true, {"RB3", "RB2", "RB1", "RB0"}},  // RBPU, WPUB3..0
        {true, false, true, false, false, {}},                           // nRBPU only
        {false, false, false, false, false, {}},                         // none
    };
    for (int chip = 0; chip < expected.size(); ++chip) {
        PickEntry(chips, chip);
        const Expect& e = expected[chip];
        const QString at = chips->currentText();
        QVERIFY2(Shown(*window, "grpPullups") == e.group, qPrintable(at));
        QVERIFY2(Shown(*window, "grpPortAPullups") == e.portA, qPrintable(at));
        QVERIFY2(Shown(*window, "grpPortBPullups") == e.portB, qPrintable(at));
        QVERIFY2(Shown(*window, "grpGPIOPullups") == e.gpio, qPrintable(at));
        QVERIFY2(Shown(*window, "chkPullUpLatches") == e.latchBox, qPrintable(at));
        QCOMPARE(Items(latches), e.items);
    }
    QCOMPARE(messages.messages(), QStringList());
}

void TestChipSelection::latchListVisibleOnlyWhileIndividualLatchesTicked() {
    MessageRecorder messages;
    ProgramFolder folder;
    folder.WriteRecords({kRecord16F999});
    auto window = OpenMainWindow(folder);
    auto* latchBox = Control<QCheckBox>(window.get(), "chkPullUpLatches");
    auto* latches = Control<QListWidget>(window.get(), "chklstPullUpLatches");

    QVERIFY(!latchBox->isChecked());
    QVERIFY(latches->isHidden());
    latchBox->click();
    QVERIFY(!latches->isHidden());
    latches->item(1)->setCheckState(Qt::Checked);

    // Selecting again keeps the tick of "Individual Latches" and rebuilds the
    // items without ticks.
    PickEntry(Control<QComboBox>(window.get(), "cmbPICList"), 0);
    QVERIFY(latchBox->isChecked());
    QVERIFY(!latches->isHidden());
    QCOMPARE(Items(latches), QStringList({"RB3", "RB2", "RB1", "RB0"}));
    for (int i = 0; i < latches->count(); ++i) QCOMPARE(latches->item(i)->checkState(), Qt::Unchecked);

    latchBox->click();
    QVERIFY(latches->isHidden());
    QCOMPARE(messages.messages(), QStringList());
}

void TestChipSelection::nothingSelectedOrNoRecord_data() {
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("savedIndex");

    QTest::newRow("stored index past the end")
        << QStringList({kRecord16F628, kRecord16F877A}) << QByteArray("[Values]\nUCIndex=5\n") << -1;
    QTest::newRow("database without chips") << QStringList({QStringLiteral("\n")}) << QByteArray() << -1;
    QTest::newRow("entry whose record is not found")
        << QStringList({kRecord16F628, kRecordNotFound}) << QByteArray("[Values]\nUCIndex=1\n") << 1;
}

// The sequence runs to its end: every optional page hidden, no port tabs, no
// pull-up panel, a reset profile; the info pane is not cleared.
void TestChipSelection::nothingSelectedOrNoRecord() {
    QFETCH(QStringList, records);
    QFETCH(QByteArray, settings);
    QFETCH(int, savedIndex);

    MessageRecorder messages;
    ProgramFolder folder;
    folder.WriteRecords({kRecord16F877A});
    auto window = OpenMainWindow(folder);
    QCOMPARE(Lines(Control<QPlainTextEdit>(window.get(), "memInfo")).value(0), QStringLiteral("Chip: PIC16F877A"));

    // The next start, on another database.
    window->close();
    folder.WriteRecords(records);
    if (!settings.isNull()) folder.WriteSettings(settings);
    window = OpenMainWindow(folder);
    auto* info = Control<QPlainTextEdit>(window.get(), "memInfo");
    if (savedIndex >= 0) {
        // A chip with a record first, then the one without: the info pane
        // keeps the first one's lines.
        PickEntry(Control<QComboBox>(window.get(), "cmbPICList"), 0);
        PickEntry(Control<QComboBox>(window.get(), "cmbPICList"), savedIndex);
        QCOMPARE(Lines(info).value(0), QStringLiteral("Chip: PIC16F628"));
    } else {
        QVERIFY(info->toPlainText().isEmpty());
    }

    QCOMPARE(window->SavedChipIndex(), savedIndex);
    QCOMPARE(ShownPages(*window), QStringList({"tabGeneral", "tabPorts", "tabConfig"}));
    QCOMPARE(PortTabs(*window), QStringList());
    QVERIFY(!Shown(*window, "grpPullups"));
    QVERIFY(!window->Profile().PullupBits[pinforge::nRBPU].Present);
    // A database without any chip says so, naming the file.
    if (Control<QComboBox>(window.get(), "cmbPICList")->count() == 0) {
        QCOMPARE(messages.messages().size(), 1);
        QVERIFY(messages.messages().front().contains(QDir::toNativeSeparators(folder.databasePath())));
        QVERIFY(messages.messages().front().contains("no chip record"));
    } else {
        QCOMPARE(messages.messages(), QStringList());
    }
    window->close();
    QCOMPARE(folder.StoredIndex(settings.isNull() ? folder.userSettingsPath() : folder.settingsPath()),
             std::optional<int>(savedIndex));
}

void TestChipSelection::onlyTheUsersPickRunsSelection() {
    MessageRecorder messages;
    ProgramFolder folder;
    folder.WriteRecords({kRecord16F628, kRecord16F877A});
    auto window = OpenMainWindow(folder);
    auto* chips = Control<QComboBox>(window.get(), "cmbPICList");

    chips->setCurrentIndex(1);  // from code: no selection runs
    QCOMPARE(Lines(Control<QPlainTextEdit>(window.get(), "memInfo")).value(0), QStringLiteral("Chip: PIC16F628"));
    QCOMPARE(window->SavedChipIndex(), 0);
    chips->setCurrentIndex(0);
    QTest::keyClick(chips, Qt::Key_Down);  // the user's pick
    QCOMPARE(chips->currentIndex(), 1);
    QCOMPARE(Lines(Control<QPlainTextEdit>(window.get(), "memInfo")).value(0), QStringLiteral("Chip: PIC16F877A"));
    QCOMPARE(window->SavedChipIndex(), 1);
    QCOMPARE(messages.messages(), QStringList());
}

QTEST_MAIN(TestChipSelection)
#include "tst_chipselection.moc"
