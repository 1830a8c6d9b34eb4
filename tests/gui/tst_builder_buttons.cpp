// The hidden builder buttons on sources made by the test: the chip source
// scan fills the chip list, the build writes the records into the output
// pane, and that text, saved as the database, serves the window again.

#include <QCheckBox>
#include <QDir>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "support/Controls.h"
#include "support/FixtureRecords.h"
#include "support/MainWindowFixture.h"
#include "support/MessageRecorder.h"
#include "support/ModalDriver.h"

using namespace pinforge::test;
using pinforge::gui::TfrmMain;

namespace {

// A declaration as MPLAB device files write it: the sfr line, a line the
// builder skips, and the bit line.
QByteArray Sfr(const QByteArray& key, const QByteArray& bits) {
    return "  sfr (key=" + key + " addr=0x1f size=1)\n    reset (por='00000000')\n    bit (names='" + bits +
           "')\n";
}

// The developer's source folders: PBP and MPASM include files, MEL_PICs.txt
// and the device files, inside the program folder.
class Sources {
public:
    explicit Sources(const ProgramFolder& folder) : m_root(folder.path()) {
        for (const char* sub : {"pbp", "mpasm", "builder/Files", "builder/Device"}) QDir(m_root).mkpath(sub);
    }
    QString Folder(const char* sub) const { return QDir::toNativeSeparators(m_root + "/" + sub); }
    void Write(const QString& relative, const QByteArray& content) const {
        QFile file(m_root + "/" + relative);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    // Two chips with every source; 16F628 is the first include file, so
    // its MPASM include is looked for too.
    void WriteTwoChips() const {
        Write("pbp/16F628.inc", "");
        Write("pbp/16F999.inc", "");
        Write("mpasm/P16F628.inc", "");
        Write("builder/Files/MEL_PICs.txt",
              "PIC16F628\tx\tx\t20\t3584\t128\t224\tx\t16\t0\t-\t2\t1\t\n"
              "PIC16F999\tx\tx\t32\t7168\t256\t384\tx\t12\t7\t10-bit\t0\t0\t\n");
        Write("builder/Device/PIC16F628.DEV",
              "device (name=PIC16F628)\n" + Sfr("PORTB", "RB7 RB6 RB5 RB4 RB3 RB2 RB1 RB0' width='1 1 1 1 1 1 1 1") +
                  Sfr("CMCON", "C2OUT C1OUT C2INV C1INV CIS CM2 CM1 CM0' width='1 1 1 1 1 1 1 1") +
                  Sfr("OPTION_REG", "nRBPU INTEDG T0CS T0SE PSA PS' width='1 1 1 1 1 3"));
        Write("builder/Device/PIC16F999.DEV",
              "device (name=PIC16F999)\n" + Sfr("ADCON0", "ADCS CHS GO/nDONE - ADON' width='2 3 1 1 1") +
                  Sfr("PORTB", "RB7 RB6 RB5 RB4 RB3 RB2 RB1 RB0' width='1 1 1 1 1 1 1 1") +
                  Sfr("TXSTA", "CSRC TX9 TXEN SYNC - BRGH TRMT TX9D' width='1 1 1 1 1 1 1 1"));
    }

private:
    QString m_root;
};

// Confirms the Settings dialog with these three folders.
void SetPaths(TfrmMain& window, const Sources& sources) {
    WhenModalShows([&sources](QWidget* dialog) {
        Control<QLineEdit>(dialog, "edtMPASM_Path")->setText(sources.Folder("mpasm"));
        Control<QLineEdit>(dialog, "edtPBP_Path")->setText(sources.Folder("pbp"));
        Control<QLineEdit>(dialog, "edtBuilder_Path")->setText(sources.Folder("builder"));
        Control<QPushButton>(dialog, "btnOK")->click();
    });
    window.Settings1Click();
}

void Click(TfrmMain& window, const char* button) { Control<QPushButton>(&window, button)->click(); }

QStringList Output(const TfrmMain& window) { return Lines(Control<QPlainTextEdit>(&window, "memMPASM")); }

}  // namespace

class TestBuilderButtons : public QObject {
    Q_OBJECT

private slots:
    void scanThenBuildGivesADatabaseTheWindowReads();
    void scanWithoutIncludeFilesLeavesTheListEmpty();
    void buildEndsAtAMissingDeviceFile();
};

void TestBuilderButtons::scanThenBuildGivesADatabaseTheWindowReads() {
    MessageRecorder messages;
    ProgramFolder folder;
    folder.WriteRecords({kRecord16F877A});
    auto window = OpenMainWindow(folder);
    Sources sources(folder);
    sources.WriteTwoChips();
    SetPaths(*window, sources);
    auto* chips = Control<QComboBox>(window.get(), "cmbPICList");
    auto* pages = Control<QTabWidget>(window.get(), "PageControl1");
    const QStringList infoBefore = Lines(Control<QPlainTextEdit>(window.get(), "memInfo"));

    // The scan appends to the pane and selects the saved entry without
    // running chip selection.
    Control<QCheckBox>(window.get(), "chkBootloader")->click();
    Click(*window, "btnConfigure");
    Click(*window, "btnAltPopulate");
    QCOMPARE(Items(chips), QStringList({"16F628", "16F999"}));
    QCOMPARE(Output(*window), QStringList({"DEFINE LOADER_USED 1", "Total = 2"}));
    QCOMPARE(chips->currentIndex(), 0);  // the saved index
    QCOMPARE(Lines(Control<QPlainTextEdit>(window.get(), "memInfo")), infoBefore);

    chips->setCurrentIndex(1);
    Click(*window, "btnAltParse");
    QCOMPARE(window->SavedChipIndex(), 1);
    const QStringList records = Output(*window);
    QCOMPARE(records.value(0), QStringLiteral("PIC_NAME:\t16F628"));
    QVERIFY(records.contains("CMCON:\tC2OUT\tC1OUT\tC2INV\tC1INV\tCIS\tCM2\tCM1\tCM0\t"));
    QVERIFY(records.contains("ADCON0:\tADCS1\tADCS0\tCHS2\tCHS1\tCHS0\tGO_DONE\t-\tADON\t"));
    QCOMPARE(records.count("<END>"), 2);
    // The device files name CMCON, ADCON0 and TXSTA; PWM stays hidden.
    QVERIFY(IsTabShown(pages, "tabComparator"));
    QVERIFY(IsTabShown(pages, "tabADC"));
    QVERIFY(IsTabShown(pages, "tabUsart"));
    QVERIFY(!IsTabShown(pages, "tabPWM"));

    // The clipboard copy is how the developer saves the database.
    Click(*window, "btnCopyToClipboard");
    window->close();
    folder.WriteDatabase(QGuiApplication::clipboard()->text().toLatin1());
    window = OpenMainWindow(folder);
    chips = Control<QComboBox>(window.get(), "cmbPICList");
    QCOMPARE(Items(chips), QStringList({"16F628", "16F999"}));
    QCOMPARE(chips->currentIndex(), 1);
    QCOMPARE(Lines(Control<QPlainTextEdit>(window.get(), "memInfo")).value(0), QStringLiteral("Chip: PIC16F999"));
    QVERIFY(window->Profile().ChsBits.AnyPresent);
    PickEntry(chips, 0);
    QVERIFY(window->Profile().PullupBits[pinforge::nRBPU].Present);
    QVERIFY(window->Profile().HasCmcon);
    QCOMPARE(messages.messages(), QStringList());
}

void TestBuilderButtons::scanWithoutIncludeFilesLeavesTheListEmpty() {
    MessageRecorder messages;
    ProgramFolder folder;
    folder.WriteRecords({kRecord16F628, kRecord16F877A});
    auto window = OpenMainWindow(folder);
    Sources sources(folder);
    SetPaths(*window, sources);

    Click(*window, "btnAltPopulate");
    QCOMPARE(messages.messages(), QStringList({"Unable to find *.inc files in " + sources.Folder("pbp") + "!"}));
    QCOMPARE(Control<QComboBox>(window.get(), "cmbPICList")->count(), 0);
    QCOMPARE(Output(*window), QStringList());
}

void TestBuilderButtons::buildEndsAtAMissingDeviceFile() {
    MessageRecorder messages;
    ProgramFolder folder;
    folder.WriteRecords({kRecord16F628, kRecord16F999});
    auto window = OpenMainWindow(folder);
    Sources sources(folder);
    sources.WriteTwoChips();
    QVERIFY(QFile::remove(sources.Folder("builder") + "/Device/PIC16F999.DEV"));
    SetPaths(*window, sources);

    // The build walks the chip list as the database loader filled it.
    Click(*window, "btnAltParse");
    const QStringList pane = Output(*window);
    QCOMPARE(pane.last(), QStringLiteral("Unable to open 16F999.DEV"));
    // The pane stays as written, before the tab conversion.
    QVERIFY(pane.contains("CMCON: C2OUT C1OUT C2INV C1INV CIS CM2 CM1 CM0 "));
    QCOMPARE(messages.messages(), QStringList());
}

QTEST_MAIN(TestBuilderButtons)
#include "tst_builder_buttons.moc"
