// The Config page clicked and typed as a user does, on the bundled chip
// database and configuration-bits file: rows per setting grouped by word,
// the words' values as the choices change, the #CONFIG block at the top of
// the header, the warnings, "Reset to Erased", chip selection's reset, and
// the page worked by keyboard alone.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <memory>

#include "core/setup/setup_state.h"
#include "support/BuildPaths.h"
#include "support/Controls.h"
#include "support/MainWindowFixture.h"
#include "support/MessageRecorder.h"
#include "support/FileBytes.h"
#include "support/ProgramFolder.h"

using namespace pinforge::test;

// Drives the real main window through its controls and reads the results back from labels, lists
// and the output pane, so chip choice, Config page and header are checked together. Before each
// test, init puts fresh data files into the shared folder and opens a new window; cleanup closes
// it again. The helpers find a setting's row or a word's label by an object name built from the
// chip's own names. A test then picks a chip, changes rows and compares the word values or the
// lines that configure returns.
class TestConfigPage : public QObject {
    Q_OBJECT

    ProgramFolder folder;
    // Declared after folder, so it is destroyed first and the folder outlives the window that
    // works in it.
    std::unique_ptr<pinforge::gui::TfrmMain> window;
    // Belongs to the window: set in init, and not to be used once cleanup has destroyed the
    // window.
    QTabWidget* pages = nullptr;

    // Row names are built from the setting, so "FOSC" finds "cmbConfig_FOSC". The rows depend on
    // the chip, so look a row up again after pickChip instead of keeping the pointer.
    QComboBox* row(const char* setting) const {
        return Control<QComboBox>(window.get(), (std::string("cmbConfig_") + setting).c_str());
    }
    QString word(const char* name) const {
        return Control<QLabel>(window.get(), (std::string("lblConfigWord_") + name).c_str())->text();
    }
    QLabel* warnings() const { return Control<QLabel>(window.get(), "lblConfigWarnings"); }
    QCheckBox* writeBox() const { return Control<QCheckBox>(window.get(), "chkWriteConfiguration"); }

    void pickChip(const char* chip) {
        PickEntry(Control<QComboBox>(window.get(), "cmbPICList"), QString::fromLatin1(chip));
    }
    void showConfigPage() { pages->setCurrentWidget(Control<QWidget>(window.get(), "tabConfig")); }
    // The option named `name` picked from the row's list.
    void pickOption(const char* setting, const char* name) {
        QComboBox* combo = row(setting);
        // The list shows "INTOSC: ..." with the description, while the item's data holds the bare
        // option name, so the search goes by data.
        const int index = combo->findData(QString::fromLatin1(name));
        // A failed check leaves this helper only; the test is marked as failed, but its next lines
        // still run.
        QVERIFY2(index >= 0, name);
        PickEntry(combo, index);
    }
    QStringList configure() {
        Control<QPushButton>(window.get(), "btnConfigure")->click();
        return Lines(Control<QPlainTextEdit>(window.get(), "memMPASM"));
    }

private slots:
    void init() {
        folder.WriteDatabase(ReadAll(BundledDatabase()));
        // QFile::copy does not overwrite, so the last test's file has to go first. One test leaves
        // a cut file behind, which the next must not see. The result is not checked because the
        // first test finds nothing to remove.
        QFile::remove(folder.path() + "/Pinforge_ConfigBits.txt");
        QVERIFY(QFile::copy(BundledConfigBits(),
                            folder.path() + "/Pinforge_ConfigBits.txt"));
        // Opened after both data files are in place, and anew for each test, so no tick or chosen
        // option carries over.
        window = OpenMainWindow(folder);
        window->show();
        pages = Control<QTabWidget>(window.get(), "PageControl1");
    }
    void cleanup() { window.reset(); }

    void pageComesAfterComparatorAndGroupsRowsByWord() {
        pickChip("16F1827");
        const int config = pages->indexOf(Control<QWidget>(window.get(), "tabConfig"));
        QCOMPARE(pages->tabText(config), QStringLiteral("Config"));
        QCOMPARE(pages->tabText(config - 1), QStringLiteral("Comparator"));
        // A hidden tab keeps its index and its text in a QTabWidget, so the two checks above would
        // also pass for a hidden page.
        QVERIFY(IsTabShown(pages, "tabConfig"));
        // The value after a chip is picked is the erased one: 0x3FFF, all 14 bits set.
        QCOMPARE(word("CONFIG1"), QStringLiteral("CONFIG1 (0x8007) = 0x3FFF"));
        QCOMPARE(word("CONFIG2"), QStringLiteral("CONFIG2 (0x8008) = 0x3FFF"));
        // Each option with its description in the list; the chosen one's
        // description beside it.
        QVERIFY(Items(row("FOSC")).contains("INTOSC: INTOSC oscillator: I/O function on CLKIN pin"));
        QCOMPARE(row("FOSC")->currentData().toString(), QStringLiteral("ECH"));
        pickOption("FOSC", "INTOSC");
        pickOption("MCLRE", "OFF");
        pickOption("LVP", "OFF");
        // Against 0x3FFF, FOSC and MCLRE together clear 0x43 (bits 0, 1 and 6), which gives
        // 0x3FBC. LVP lies in the other word and clears bit 13 there: 0x3FFF - 0x2000 = 0x1FFF.
        QCOMPARE(word("CONFIG1"), QStringLiteral("CONFIG1 (0x8007) = 0x3FBC"));
        QCOMPARE(word("CONFIG2"), QStringLiteral("CONFIG2 (0x8008) = 0x1FFF"));
        QCOMPARE(Control<QLabel>(window.get(), "lblConfigDescription_FOSC")->text(),
                 QStringLiteral("INTOSC oscillator: I/O function on CLKIN pin"));

        // Unticked, the header has no block; ticked, it opens the header.
        QVERIFY(!configure().contains("#CONFIG"));
        writeBox()->click();
        const QStringList header = configure();
        // Guards the indexing below: a header that is too short ends the test here instead of
        // reading past the list.
        QVERIFY(header.size() >= 4);
        QCOMPARE(header[0], QStringLiteral("#CONFIG"));
        // Compares the start of the line only, so settings that follow MCLRE in this word are not
        // checked here; the CONFIG2 line below is compared in full.
        QVERIFY(header[1].startsWith("    __config _CONFIG1, _FOSC_INTOSC & _WDTE_ON & _PWRTE_OFF & _MCLRE_OFF"));
        QCOMPARE(header[2], QStringLiteral("    __config _CONFIG2, _WRT_OFF & _PLLEN_ON & _STVREN_ON & _BORV_LO & "
                                           "_DEBUG_OFF & _LVP_OFF"));
        QCOMPARE(header[3], QStringLiteral("#ENDCONFIG"));

        Control<QPushButton>(window.get(), "btnResetToErased")->click();
        QCOMPARE(word("CONFIG1"), QStringLiteral("CONFIG1 (0x8007) = 0x3FFF"));
        QCOMPARE(row("FOSC")->currentData().toString(), QStringLiteral("ECH"));
        QVERIFY(writeBox()->isChecked());  // the reset touches the rows only
    }

    void pic18WritesOneLinePerSettingAndChipSelectionResets() {
        pickChip("18F4550");
        // The erased value need not be all ones: this byte starts at 0x05, which goes with the
        // option EC_EC checked further down.
        QCOMPARE(word("CONFIG1H"), QStringLiteral("CONFIG1H (0x300001) = 0x05"));
        pickOption("FOSC", "HSPLL_HS");
        QCOMPARE(word("CONFIG1H"), QStringLiteral("CONFIG1H (0x300001) = 0x0E"));
        writeBox()->click();
        const QStringList header = configure();
        // value(0) gives an empty string for an empty header, so the comparison fails cleanly
        // where header[0] would be out of range.
        QCOMPARE(header.value(0), QStringLiteral("#CONFIG"));
        QVERIFY(header.contains("    CONFIG FOSC = HSPLL_HS"));
        QVERIFY(header.contains("    CONFIG PBADEN = ON"));
        QVERIFY(header.indexOf("#ENDCONFIG") > header.indexOf("    CONFIG EBTRB = OFF"));

        // Goes by way of another chip so that picking the 18F4550 is a real change again. Tick,
        // row and word must then be back at their starting state, with nothing remembered for the
        // chip.
        pickChip("16F877A");
        pickChip("18F4550");
        QVERIFY(!writeBox()->isChecked());
        QCOMPARE(row("FOSC")->currentData().toString(), QStringLiteral("EC_EC"));
        QCOMPARE(word("CONFIG1H"), QStringLiteral("CONFIG1H (0x300001) = 0x05"));
    }

    void warnsOfACrystalOutOfItsRange() {
        pickChip("16F877A");
        showConfigPage();
        pickOption("FOSC", "XT");
        QVERIFY(warnings()->isHidden());  // "Oscillator Speed" unticked
        pages->setCurrentWidget(Control<QWidget>(window.get(), "tabGeneral"));
        Control<QCheckBox>(window.get(), "chkOscSpeed")->click();
        // 20 MHz is above the 4 MHz upper end of XT, and the speed counts only now that its box is
        // ticked.
        PickEntry(Control<QComboBox>(window.get(), "cmbOscSpeed"), QStringLiteral("20 MHz"));
        showConfigPage();
        QVERIFY(!warnings()->isHidden());
        QCOMPARE(warnings()->text(), QStringLiteral("FOSC = XT is for crystals of 100 kHz to 4 MHz, but \"Oscillator "
                                                    "Speed\" is 20 MHz: HS is meant for it."));
        pickOption("FOSC", "HS");
        QVERIFY(warnings()->isHidden());

        // 16F1827: RA5 is the MCLR pin, which the Ports page offers as an
        // input only, so the MCLR warning (core: ConfigWarnings) cannot arise.
        pickChip("16F1827");
        pages->setCurrentWidget(Control<QWidget>(window.get(), "tabPorts"));
        Control<QAbstractButton>(window.get(), "chk5")->click();
        // Confirms what the note above rests on: with RA5 ticked, its output choice stays
        // disabled.
        QVERIFY(!Control<QAbstractButton>(window.get(), "rdo5O")->isEnabled());
        showConfigPage();
        QVERIFY(warnings()->isHidden());
    }

    void setupFilesKeepTheTickAndTheRowsAwayFromErased() {
        pickChip("16F877A");
        pickOption("FOSC", "HS");
        pickOption("LVP", "OFF");
        writeBox()->click();
        // Kept for the end of the test, where the reopened setup has to produce the same lines.
        const QStringList header = configure();
        const std::string text = window->CurrentSetupText();
        // Just the two rows changed from their erased option are written, along with the "config"
        // line for the tick. A row left alone adds no line.
        QCOMPARE(QString::fromStdString(text),
                 QStringLiteral("pinforge-setup 2\nchip 16F877A\nconfig\nconfig-setting FOSC = HS\n"
                                "config-setting LVP = OFF\nend\n"));
        QCoreApplication::processEvents();  // the title follows once the event has run
        QCOMPARE(window->windowTitle(), QStringLiteral("Untitled* - Pinforge"));

        // Opened in the window again: the same rows, the same header.
        pickChip("16F1827");
        const pinforge::setup::SetupRead read = pinforge::setup::ParseSetupText(text, "board.txt");
        // The text is read in two steps, each with its own error: ParseSetupText turns it into a
        // file structure, then OpenSetup matches that with the database and fills state. ShowSetup
        // comes after both have succeeded.
        QVERIFY(!read.error);
        pinforge::setup::SetupState state;
        pinforge::setup::OpenSetup(window->DatabasePathText(), read.file, "board.txt", state);
        QVERIFY(!state.error);
        QVERIFY(window->ShowSetup(state));
        QVERIFY(writeBox()->isChecked());
        QCOMPARE(row("FOSC")->currentData().toString(), QStringLiteral("HS"));
        // HS clears bit 0 and LVP = OFF clears bit 7: 0x3FFF - 0x01 - 0x80 = 0x3F7E.
        QCOMPARE(word("CONFIG"), QStringLiteral("CONFIG (0x2007) = 0x3F7E"));
        QCOMPARE(configure(), header);
    }

    void aChipWithoutConfigurationWordsSaysSo() {
        pickChip("16C62");
        // The Config page is not in front here, so isVisible would be false in any case; isHidden
        // tells whether the label itself was hidden.
        QVERIFY(!Control<QLabel>(window.get(), "lblConfigNone")->isHidden());
        QVERIFY(Control<QLabel>(window.get(), "lblConfigNone")->text().contains("no configuration words"));
        QVERIFY(!writeBox()->isEnabled());
        QVERIFY(!configure().contains("#CONFIG"));
    }

    // A record cut in the configuration-bits file is no shorter block: the
    // page is disabled and says why, naming the file and the line.
    void aCutConfigurationRecordDisablesThePageWithTheReason() {
        QByteArray bits = ReadAll(BundledConfigBits());
        const qsizetype record = bits.indexOf("PIC_NAME:\t16F877A\r\n");
        // Searching from the record's start finds the LVP line of the 16F877A and not that of an
        // earlier chip. All that follows is dropped, so the record breaks off in the middle.
        bits.truncate(bits.indexOf("SETTING:\tCONFIG\tLVP", record));
        const QString path = folder.path() + "/Pinforge_ConfigBits.txt";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bits);
        // Closing writes the buffered bytes out before the chip is picked. The window is already
        // open by now, so the page has to read the file no earlier than that pick for the reason
        // to appear.
        file.close();
        pickChip("16F877A");
        showConfigPage();
        auto* none = Control<QLabel>(window.get(), "lblConfigNone");
        // isVisible can be used here because showConfigPage has brought the page to the front.
        QVERIFY(none->isVisible());
        QVERIFY2(none->text().contains(QStringLiteral("could not be read")) &&
                     none->text().contains(QDir::toNativeSeparators(path)) &&
                     none->text().contains(QStringLiteral("the file is cut")),
                 qPrintable(none->text()));
        QVERIFY(!writeBox()->isEnabled());
        QVERIFY(!configure().contains("#CONFIG"));
    }

    void worksByKeyboardAlone() {
        window->activateWindow();
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // key presses below need this wait.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        pickChip("16F877A");
        showConfigPage();
        writeBox()->setFocus();
        QTest::keyClick(writeBox(), Qt::Key_Space);
        QVERIFY(writeBox()->isChecked());
        // The focus widget is asked for anew at each key, so the keys follow the real tab order:
        // tick box, reset button, then the rows.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("btnResetToErased"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), row("FOSC"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);  // EXTRC to HS
        QCOMPARE(row("FOSC")->currentData().toString(), QStringLiteral("HS"));
        // HS differs from the erased option in bit 0: 0x3FFF becomes 0x3FFE. Turning WDTE off
        // below clears bit 2 as well, giving 0x3FFA.
        QCOMPARE(word("CONFIG"), QStringLiteral("CONFIG (0x2007) = 0x3FFE"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), row("WDTE"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);  // ON to OFF
        QCOMPARE(word("CONFIG"), QStringLiteral("CONFIG (0x2007) = 0x3FFA"));
        // Back to the button, and Space resets the rows.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        // Two steps back are needed: from WDTE to FOSC, then from FOSC to the button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("btnResetToErased"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(word("CONFIG"), QStringLiteral("CONFIG (0x2007) = 0x3FFF"));
    }
};

QTEST_MAIN(TestConfigPage)
#include "tst_configpage.moc"
