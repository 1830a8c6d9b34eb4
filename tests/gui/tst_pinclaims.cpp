// The pins a peripheral takes, as the window shows them: the Ports page's
// row of a claimed pin says who holds it, cannot be changed and tells why;
// the header writes no conflicting direction for it; a conflict the user
// made is said under the page; and a pin data file that cannot be read is
// said once, the window working on without the claims.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QtTest>

#include "gui/TfrmMain.h"
#include "support/BuildPaths.h"
#include "support/Controls.h"
#include "support/MainWindowFixture.h"
#include "support/MessageRecorder.h"
#include "support/FileBytes.h"
#include "support/ProgramFolder.h"
#include "support/UserWindow.h"

using namespace pinforge::test;

class TestPinClaims : public QObject {
    Q_OBJECT

    ProgramFolder folder;

    void writeData(bool pins) {
        folder.WriteDatabase(ReadAll(BundledDatabase()));
        QFile::remove(folder.path() + "/Pinforge_ConfigBits.txt");
        QVERIFY(QFile::copy(BundledConfigBits(), folder.path() + "/Pinforge_ConfigBits.txt"));
        QFile::remove(folder.path() + "/Pinforge_Pins.txt");
        if (pins) QVERIFY(QFile::copy(BundledPins(), folder.path() + "/Pinforge_Pins.txt"));
    }

    static QCheckBox* row(Window& w, int bit) {
        return Control<QCheckBox>(&w.main(), ("chk" + std::to_string(bit)).c_str());
    }
    static QFrame* directions(Window& w, int bit) {
        return Control<QFrame>(&w.main(), ("pnlTRIS" + std::to_string(bit)).c_str());
    }

private slots:
    void aSerialPortsPinsAreTakenOnThePortsPage() {
        writeData(true);
        MessageRecorder messages;
        Window w(folder);
        QVERIFY(w.ready());
        w.pick("18F46K22");
        w.click("chkUsart1Configure");
        w.portTab("PORTC");
        QCOMPARE(row(w, 7)->text(), QStringLiteral("RC7: USART1 receive"));
        QCOMPARE(row(w, 6)->text(), QStringLiteral("RC6: USART1 transmit"));
        QVERIFY(!row(w, 7)->isEnabled());
        QVERIFY(!directions(w, 7)->isEnabled());
        QVERIFY(row(w, 7)->toolTip().contains(QStringLiteral("taken by the USART1 receive")));
        QVERIFY(row(w, 7)->toolTip().contains(QStringLiteral("TRIS controls to '1'")));
        QVERIFY(row(w, 5)->isEnabled());
        QCOMPARE(row(w, 5)->text(), QStringLiteral("PORTC.5"));
        // The header makes both pins digital inputs.
        const QStringList header = w.configure();
        QVERIFY(header.contains(QStringLiteral("ANSELC.7 = 0")));
        QVERIFY(header.contains(QStringLiteral("TRISC.7 = %1")));

        // Another port's rows are free; back on PORTC they are taken again.
        w.portTab("PORTD");
        QVERIFY(row(w, 7)->isEnabled());
        QCOMPARE(row(w, 7)->text(), QStringLiteral("PORTD.7"));
        QVERIFY(!row(w, 7)->toolTip().contains(QStringLiteral("taken")));
        w.portTab("PORTC");
        QVERIFY(!row(w, 7)->isEnabled());

        // The port unconfigured frees them.
        w.click("chkUsart1Configure");
        w.portTab("PORTC");
        QVERIFY(row(w, 7)->isEnabled());
        QCOMPARE(row(w, 7)->text(), QStringLiteral("PORTC.7"));
        QCOMPARE(messages.messages(), QStringList());
    }

    void aCrystalOnAWholePortIsWarnedUnderThePage() {
        writeData(true);
        Window w(folder);
        QVERIFY(w.ready());
        w.pick("16F628A");
        w.click("chkWriteConfiguration");
        auto* fosc = Control<QComboBox>(&w.main(), "cmbConfig_FOSC");
        PickEntry(fosc, fosc->findData(QStringLiteral("HS")));
        w.portTab("PORTA");
        QCOMPARE(row(w, 7)->text(), QStringLiteral("RA7: HS crystal (OSC1)"));
        // Check/Uncheck All ticks the taken rows too, as a whole-port choice does.
        w.click("btnCheckPorts");
        w.page("tabGeneral");
        w.page("tabPorts");
        auto* warnings = Control<QLabel>(&w.main(), "lblPortPinWarnings");
        QTRY_VERIFY(warnings->isVisible());
        QVERIFY(warnings->text().contains(QStringLiteral("RA7 as an output, but it is the HS crystal (OSC1) pin")));
        const QStringList header = w.configure();
        QVERIFY(header.contains(QStringLiteral("TRISA = %11100000")));
    }

    void aPinDataFileThatCannotBeReadIsSaidOnce() {
        writeData(false);
        MessageRecorder messages;
        Window w(folder);
        QVERIFY(w.ready());
        QCOMPARE(messages.messages().size(), 1);
        QVERIFY(messages.messages().front().contains(QStringLiteral("Pinforge_Pins.txt")));
        w.pick("18F46K22");
        w.pick("16F877A");
        QCOMPARE(messages.messages().size(), 1);
        w.click("chkUsartConfigure");
        w.portTab("PORTC");
        QVERIFY(row(w, 7)->isEnabled());
        QCOMPARE(row(w, 7)->text(), QStringLiteral("PORTC.7"));
    }
};

QTEST_MAIN(TestPinClaims)
#include "tst_pinclaims.moc"
