// "Internal Oscillator" on the General page, on the bundled database: shown
// only for chips that have one, the speed list it offers, the OSCCON line it
// adds, chip selection putting the crystal list back, and its coupling with
// the Config page's oscillator setting.

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QPushButton>
#include <QtTest>

#include "support/BuildPaths.h"
#include "support/Controls.h"
#include "support/MainWindowFixture.h"
#include "support/MessageRecorder.h"
#include "support/ProgramFolder.h"

using namespace pinforge::test;
using pinforge::gui::TfrmMain;

namespace {

// The items without the mark of those above the chip's Max Speed.
QStringList Unmarked(QStringList items) {
    for (QString& item : items) item.remove(QStringLiteral(" (> max)"));
    return items;
}

const QStringList kCrystalItems = {"3.58 MHz", "4 MHz",  "8 MHz",  "10 MHz", "12 MHz", "16 MHz", "20 MHz",
                                   "24 MHz",   "25 MHz", "32 MHz", "33 MHz", "40 MHz", "48 MHz", "64 MHz"};

QStringList Configure(TfrmMain& window) {
    Control<QPushButton>(&window, "btnConfigure")->click();
    return Lines(Control<QPlainTextEdit>(&window, "memMPASM"));
}

}  // namespace

class TestInternalOscillator : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void shownOnlyForChipsWithOne_data();
    void shownOnlyForChipsWithOne();
    void tickedListAndHeader();
    void chipSelectionRestoresTheCrystalList();
    void configOscillatorFollowsTheBoxAndBack();
    void ioscfsFollowsTheSpeed();
    void crystalFollowsTheSpeed();

private:
    std::unique_ptr<TfrmMain> Open(const QString& chip);

    MessageRecorder m_messages;
    ProgramFolder m_folder;
};

void TestInternalOscillator::initTestCase() {
    QFile bundled(BundledDatabase());
    QVERIFY(bundled.open(QIODevice::ReadOnly));
    m_folder.WriteDatabase(bundled.readAll());
    QVERIFY(QFile::copy(BundledConfigBits(),
                        m_folder.path() + QStringLiteral("/Pinforge_ConfigBits.txt")));
}

std::unique_ptr<TfrmMain> TestInternalOscillator::Open(const QString& chip) {
    auto window = OpenMainWindow(m_folder);
    PickEntry(Control<QComboBox>(window.get(), "cmbPICList"), chip);
    return window;
}

void TestInternalOscillator::shownOnlyForChipsWithOne_data() {
    QTest::addColumn<QString>("chip");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QStringList>("internalItems");
    QTest::newRow("16F1947") << "16F1947" << true << QStringList{"4 MHz", "8 MHz", "16 MHz", "32 MHz"};
    QTest::newRow("18F46K22") << "18F46K22" << true
                              << QStringList{"4 MHz", "8 MHz", "16 MHz", "32 MHz", "64 MHz"};
    QTest::newRow("12F683") << "12F683" << true << QStringList{"4 MHz", "8 MHz"};
    QTest::newRow("12F675: 4 MHz by the configuration") << "12F675" << true << QStringList{"4 MHz"};
    QTest::newRow("16F877A: crystal only") << "16F877A" << false << QStringList{};
    QTest::newRow("18F452: crystal only") << "18F452" << false << QStringList{};
}

void TestInternalOscillator::shownOnlyForChipsWithOne() {
    QFETCH(QString, chip);
    QFETCH(bool, shown);
    QFETCH(QStringList, internalItems);
    auto window = Open(chip);
    auto* internal = Control<QCheckBox>(window.get(), "chkInternalOsc");
    auto* speeds = Control<QComboBox>(window.get(), "cmbOscSpeed");
    QCOMPARE(!internal->isHidden(), shown);
    QCOMPARE(Unmarked(Items(speeds)), kCrystalItems);
    if (!shown) return;
    internal->click();
    QCOMPARE(Unmarked(Items(speeds)), internalItems);
    QCOMPARE(speeds->currentText(), QStringLiteral("4 MHz"));  // the chosen speed stays
    internal->click();
    QCOMPARE(Unmarked(Items(speeds)), kCrystalItems);
    QCOMPARE(speeds->currentText(), QStringLiteral("4 MHz"));
}

void TestInternalOscillator::tickedListAndHeader() {
    auto window = Open(QStringLiteral("16F1947"));
    auto* internal = Control<QCheckBox>(window.get(), "chkInternalOsc");
    auto* speeds = Control<QComboBox>(window.get(), "cmbOscSpeed");
    Control<QCheckBox>(window.get(), "chkOscSpeed")->click();

    // 20 MHz is a crystal's: ticking gives way to the fastest speed below it.
    speeds->setCurrentText(QStringLiteral("20 MHz"));
    internal->click();
    QCOMPARE(speeds->currentText(), QStringLiteral("16 MHz"));
    QCOMPARE(Configure(*window).mid(0, 2), QStringList({"DEFINE OSC 16", "OSCCON = %01111010"}));

    speeds->setCurrentText(QStringLiteral("32 MHz"));
    QCOMPARE(Configure(*window).mid(0, 2), QStringList({"DEFINE OSC 32", "OSCCON = %11110000"}));

    // Unticked: the crystal list keeps 32 MHz, and only PBP is told.
    internal->click();
    QCOMPARE(speeds->currentText(), QStringLiteral("32 MHz"));
    const QStringList lines = Configure(*window);
    QCOMPARE(lines.value(0), QStringLiteral("DEFINE OSC 32"));
    QVERIFY(!lines.join('\n').contains(QStringLiteral("OSCCON")));
}

void TestInternalOscillator::chipSelectionRestoresTheCrystalList() {
    auto window = Open(QStringLiteral("18F46K22"));
    auto* internal = Control<QCheckBox>(window.get(), "chkInternalOsc");
    auto* speeds = Control<QComboBox>(window.get(), "cmbOscSpeed");
    internal->click();
    speeds->setCurrentText(QStringLiteral("64 MHz"));
    PickEntry(Control<QComboBox>(window.get(), "cmbPICList"), QStringLiteral("16F877A"));
    QVERIFY(!internal->isChecked());
    QVERIFY(internal->isHidden());
    QCOMPARE(Unmarked(Items(speeds)), kCrystalItems);
    QCOMPARE(speeds->currentText(), QStringLiteral("4 MHz"));
    // Back on a chip with one: offered again, unticked.
    PickEntry(Control<QComboBox>(window.get(), "cmbPICList"), QStringLiteral("18F46K22"));
    QVERIFY(!internal->isHidden());
    QVERIFY(!internal->isChecked());
    QVERIFY(m_messages.messages().isEmpty());
}

void TestInternalOscillator::configOscillatorFollowsTheBoxAndBack() {
    auto window = Open(QStringLiteral("16F1947"));
    auto* internal = Control<QCheckBox>(window.get(), "chkInternalOsc");
    auto* fosc = Control<QComboBox>(window.get(), "cmbConfig_FOSC");
    auto* generalWarning = Control<QLabel>(window.get(), "lblInternalOscWarning");
    auto* configWarnings = Control<QLabel>(window.get(), "lblConfigWarnings");
    auto pick = [&](QComboBox* combo, const char* option) {
        const int index = combo->findData(QString::fromLatin1(option));
        QVERIFY2(index >= 0, option);
        PickEntry(combo, index);
    };
    QCOMPARE(fosc->currentData().toString(), QStringLiteral("ECH"));  // erased

    // Ticking the box pre-selects the internal option; no warning.
    internal->click();
    QCOMPARE(fosc->currentData().toString(), QStringLiteral("INTOSC"));
    QVERIFY(generalWarning->isHidden());

    // A crystal picked on the Config page unticks the box; the internal
    // option picked again ticks it.
    pick(fosc, "HS");
    QVERIFY(!internal->isChecked());
    pick(fosc, "INTOSC");
    QVERIFY(internal->isChecked());

    // Unticked by hand, with FOSC still internal: warned on both pages, and
    // another row's change does not tick the box again.
    internal->click();
    QCOMPARE(fosc->currentData().toString(), QStringLiteral("INTOSC"));
    QVERIFY(!generalWarning->isHidden());
    QVERIFY(generalWarning->text().contains(QStringLiteral("FOSC = INTOSC runs the internal oscillator")));
    QVERIFY(configWarnings->text().contains(QStringLiteral("FOSC = INTOSC runs the internal oscillator")));
    pick(Control<QComboBox>(window.get(), "cmbConfig_WDTE"), "OFF");
    QVERIFY(!internal->isChecked());

    // Ticked again: the two agree, the warnings go.
    internal->click();
    QCOMPARE(fosc->currentData().toString(), QStringLiteral("INTOSC"));
    QVERIFY(generalWarning->isHidden());
    QVERIFY(!configWarnings->text().contains(QStringLiteral("Internal Oscillator")));
    QVERIFY(m_messages.messages().isEmpty());
}

// 12F615: the configuration alone sets 4 or 8 MHz, by IOSCFS.
void TestInternalOscillator::ioscfsFollowsTheSpeed() {
    auto window = Open(QStringLiteral("12F615"));
    auto* ioscfs = Control<QComboBox>(window.get(), "cmbConfig_IOSCFS");
    auto* speeds = Control<QComboBox>(window.get(), "cmbOscSpeed");
    QCOMPARE(ioscfs->currentData().toString(), QStringLiteral("8MHZ"));  // erased
    Control<QCheckBox>(window.get(), "chkInternalOsc")->click();
    QCOMPARE(speeds->currentText(), QStringLiteral("4 MHz"));
    QCOMPARE(ioscfs->currentData().toString(), QStringLiteral("4MHZ"));
    QCOMPARE(Control<QComboBox>(window.get(), "cmbConfig_FOSC")->currentData().toString(),
             QStringLiteral("INTOSCIO"));
    PickEntry(speeds, QStringLiteral("8 MHz"));
    QCOMPARE(ioscfs->currentData().toString(), QStringLiteral("8MHZ"));
    // Picked back on the Config page: warned, not undone.
    PickEntry(ioscfs, ioscfs->findData(QStringLiteral("4MHZ")));
    QCOMPARE(speeds->currentText(), QStringLiteral("8 MHz"));
    auto* warning = Control<QLabel>(window.get(), "lblInternalOscWarning");
    QVERIFY(!warning->isHidden());
    QVERIFY2(warning->text().contains(QStringLiteral("IOSCFS = 4MHZ")), qPrintable(warning->text()));
}

// Without "Internal Oscillator", a speed picked while the configuration is
// written selects the crystal option that runs it; a pick on the Config
// page afterwards stands until the next speed.
void TestInternalOscillator::crystalFollowsTheSpeed() {
    auto window = Open(QStringLiteral("16F877A"));
    auto* fosc = Control<QComboBox>(window.get(), "cmbConfig_FOSC");
    auto* speeds = Control<QComboBox>(window.get(), "cmbOscSpeed");
    Control<QCheckBox>(window.get(), "chkOscSpeed")->click();
    PickEntry(speeds, QStringLiteral("20 MHz"));
    QCOMPARE(fosc->currentData().toString(), QStringLiteral("EXTRC"));  // the words are not written
    Control<QCheckBox>(window.get(), "chkWriteConfiguration")->click();
    auto* warnings = Control<QLabel>(window.get(), "lblConfigWarnings");
    QVERIFY2(warnings->text().contains(QStringLiteral("RC network")), qPrintable(warnings->text()));
    PickEntry(speeds, QStringLiteral("20 MHz"));
    QCOMPARE(fosc->currentData().toString(), QStringLiteral("HS"));
    PickEntry(speeds, QStringLiteral("4 MHz"));
    QCOMPARE(fosc->currentData().toString(), QStringLiteral("XT"));
    PickEntry(fosc, fosc->findData(QStringLiteral("HS")));
    QCOMPARE(fosc->currentData().toString(), QStringLiteral("HS"));
    QVERIFY2(warnings->text().contains(QStringLiteral("FOSC = HS is for crystals")), qPrintable(warnings->text()));
}

QTEST_MAIN(TestInternalOscillator)
#include "tst_internal_oscillator.moc"
