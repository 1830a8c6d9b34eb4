// The Ports page: on its own, a PortsTab over a hand-filled chip profile and
// port store, driven the way chip selection and the user drive it; then in
// the main window, over chips of a test database.

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QtTest>
#include <memory>

#include "core/chip/chip_profile.h"
#include "core/choices/port_store.h"
#include "gui/PortsTab.h"
#include "gui/TfrmMain.h"
#include "support/Controls.h"
#include "support/FixtureRecords.h"
#include "support/MainWindowFixture.h"
#include "support/MessageRecorder.h"

using pinforge::ChipProfile;
using pinforge::PortStore;
using pinforge::gui::PortsTab;

namespace {

// Bit n of `mask` set: the chip has pin n of the port.
void GivePins(ChipProfile& profile, int port, unsigned mask) {
    for (int n = 0; n < 8; ++n) profile.PortPins[port][n] = (mask >> n) & 1u;
}

}  // namespace

class TestPortsTab : public QObject {
    Q_OBJECT

    PortStore store;
    ChipProfile profile;
    std::unique_ptr<PortsTab> tab;

    template <typename T>
    T* find(const QString& name) const {
        // A page builds its controls when first looked at.
        pinforge::gui::BuildAllPages(tab.get());
        T* widget = tab->findChild<T*>(name);
        if (!widget) qFatal("no control %s", qPrintable(name));
        return widget;
    }
    QTabBar* bar() const { return find<QTabBar>("tabPortSetup"); }
    QCheckBox* chk(int n) const { return find<QCheckBox>(QString("chk%1").arg(n)); }
    QRadioButton* rdo(int n, char kind) const {
        return find<QRadioButton>(QString("rdo%1%2").arg(n).arg(QChar(kind)));
    }
    QStringList tabCaptions() const {
        QStringList captions;
        for (int i = 0; i < bar()->count(); ++i) captions << bar()->tabText(i);
        return captions;
    }

    // What chip selection does to the page: throw the tabs and rows away,
    // add one tab per port line, select the first tab from code and run the
    // change handler itself (twice, as the selection sequence does).
    void selectChip(const QStringList& portTabs) {
        store.ClearConfigure();
        tab->RemoveAllTabs();
        tab->HideAllControls();
        for (const QString& caption : portTabs) {
            tab->AppendPortTab(caption);
            if (auto port = pinforge::PortIdFromCaption(caption.toStdString()))
                store.PortConfigure[*port][pinforge::kPortPresentFlag] = true;
        }
        tab->SelectFirstTab();
        tab->tabPortSetupChange();
        tab->SelectFirstTab();
        tab->tabPortSetupChange();
    }

    // A user's click on a port tab.
    void clickTab(const QString& caption) {
        const int index = tabCaptions().indexOf(caption);
        QVERIFY(index >= 0);
        QTest::mouseClick(bar(), Qt::LeftButton, {}, bar()->tabRect(index).center());
        QCOMPARE(bar()->currentIndex(), index);
    }

private slots:
    void init() {
        store = PortStore{};
        profile = ChipProfile{};
        tab = std::make_unique<PortsTab>(store, profile);
    }
    void cleanup() { tab.reset(); }

    void rowsFollowTheChip_data() {
        QTest::addColumn<QStringList>("portTabs");
        QTest::addColumn<QStringList>("expectedTabs");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<unsigned>("shownRows");
        // PORTA has pins 0-5, PORTB all eight, GPIO pins 0-5 (set in the test).
        QTest::newRow("port with pins 0 to 5") << QStringList{"PORTA", "PORTB"}
                                               << QStringList{"PORTA", "PORTB"} << "PORTA" << 0x3Fu;
        QTest::newRow("GPIO alone") << QStringList{"GPIO"} << QStringList{"GPIO"} << "GPIO" << 0x3Fu;
        QTest::newRow("GPIO with PORTA") << QStringList{"GPIO", "PORTB", "PORTA"}
                                         << QStringList{"PORTA"} << "PORTA" << 0x3Fu;
        QTest::newRow("PORTA before GPIO") << QStringList{"PORTA", "GPIO"}
                                           << QStringList{"PORTA"} << "PORTA" << 0x3Fu;
        QTest::newRow("first tab PORTB") << QStringList{"PORTB", "PORTA"}
                                         << QStringList{"PORTB", "PORTA"} << "PORTB" << 0xFFu;
    }
    void rowsFollowTheChip() {
        QFETCH(QStringList, portTabs);
        QFETCH(QStringList, expectedTabs);
        QFETCH(QString, prefix);
        QFETCH(unsigned, shownRows);
        GivePins(profile, pinforge::PORTA, 0x3F);
        GivePins(profile, pinforge::PORTB, 0xFF);
        GivePins(profile, pinforge::GPIO, 0x3F);
        tab->show();

        selectChip(portTabs);

        QCOMPARE(tabCaptions(), expectedTabs);
        QCOMPARE(bar()->currentIndex(), 0);
        for (const char* label : {"lblConfig", "lblTRIS", "lblInitState"})
            QVERIFY2(find<QLabel>(label)->isVisible(), label);
        for (int n = 0; n < 8; ++n) {
            const bool shown = (shownRows >> n) & 1u;
            QCOMPARE(chk(n)->text(), QString("%1.%2").arg(prefix).arg(n));
            QCOMPARE(chk(n)->isVisible(), shown);
            QCOMPARE(find<QFrame>(QString("pnlTRIS%1").arg(n))->isVisible(), shown);
            QCOMPARE(find<QFrame>(QString("pnlState%1").arg(n))->isVisible(), shown);
        }
    }

    // GP3 (MCLR) and, on another port, RC4: their rows offer Input only, say
    // why, and save Input into the store even where it held Output.
    void inputOnlyRowsOfferInputOnly() {
        GivePins(profile, pinforge::GPIO, 0x3F);
        GivePins(profile, pinforge::PORTC, 0xFF);
        profile.InputOnlyPins[pinforge::GPIO][3] = true;
        profile.InputOnlyPins[pinforge::PORTC][4] = true;
        tab->show();
        selectChip({"GPIO", "PORTC"});

        for (int n = 0; n < 6; ++n) {
            const bool inputOnly = n == 3;
            QCOMPARE(rdo(n, 'O')->isEnabled(), !inputOnly);
            QCOMPARE(find<QFrame>(QString("pnlState%1").arg(n))->isEnabled(), !inputOnly);
            QCOMPARE(chk(n)->isEnabled(), true);
            QCOMPARE(chk(n)->toolTip().contains("can only be an input"), inputOnly);
        }
        QVERIFY(rdo(3, 'I')->isChecked());
        QVERIFY(chk(3)->toolTip().startsWith("GPIO.3 "));
        QTest::mouseClick(rdo(3, 'O'), Qt::LeftButton);
        QVERIFY(rdo(3, 'I')->isChecked());

        clickTab("PORTC");
        QVERIFY(rdo(4, 'I')->isChecked());
        QVERIFY(!rdo(4, 'O')->isEnabled());
        QVERIFY(rdo(3, 'O')->isEnabled());  // PORTC.3 is an ordinary pin
        QVERIFY(rdo(3, 'O')->isChecked());
        QVERIFY(store.PortTris[pinforge::GPIO][3]);
        QVERIFY(!store.PortTris[pinforge::GPIO][2]);
    }

    void chipWithoutPortsShowsOnlyTheButton() {
        tab->show();
        selectChip({});

        QCOMPARE(bar()->count(), 0);
        QWidget* frame = find<QPushButton>("btnCheckPorts")->parentWidget();
        QList<QWidget*> shown;
        for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisible()) shown << child;
        QCOMPARE(shown, QList<QWidget*>{find<QPushButton>("btnCheckPorts")});

        const PortStore before = store;
        find<QPushButton>("btnCheckPorts")->click();
        tab->SavePortRows();
        QVERIFY(store.PortConfigure == before.PortConfigure);
        QVERIFY(store.PortTris == before.PortTris);
    }

    void switchingTabsKeepsEachPortsChoices() {
        GivePins(profile, pinforge::PORTB, 0xFF);
        GivePins(profile, pinforge::PORTC, 0xFF);
        store.PortTris[pinforge::PORTC][2] = true;  // saved earlier, for another chip
        tab->show();
        QVERIFY(QTest::qWaitForWindowExposed(tab.get()));
        selectChip({"PORTB", "PORTC"});

        chk(2)->click();
        rdo(2, 'I')->click();
        rdo(2, 'H')->click();
        rdo(5, 'I')->click();

        clickTab("PORTC");
        QCOMPARE(chk(2)->text(), QString("PORTC.2"));
        QVERIFY(!chk(2)->isChecked());
        QVERIFY(rdo(2, 'I')->isChecked());
        QVERIFY(!rdo(2, 'O')->isChecked());
        QVERIFY(rdo(2, 'L')->isChecked());
        QVERIFY(!rdo(2, 'H')->isChecked());
        QVERIFY(rdo(5, 'O')->isChecked());
        rdo(2, 'O')->click();

        clickTab("PORTB");
        QCOMPARE(chk(2)->text(), QString("PORTB.2"));
        QVERIFY(chk(2)->isChecked());
        QVERIFY(rdo(2, 'I')->isChecked());
        QVERIFY(rdo(2, 'H')->isChecked());
        QVERIFY(rdo(5, 'I')->isChecked());
        QVERIFY(!chk(3)->isChecked());

        // Leaving each tab saved it, and only it.
        QVERIFY(store.PortConfigure[pinforge::PORTB][2]);
        QVERIFY(!store.PortTris[pinforge::PORTC][2]);
        QVERIFY(store.PortTris[pinforge::PORTB][5]);
        QVERIFY(!store.PortTris[pinforge::PORTA][2]);
    }

    void tabChangesFromCodeSaveAndLoadNothing() {
        GivePins(profile, pinforge::PORTB, 0xFF);
        GivePins(profile, pinforge::PORTC, 0xFF);
        store.PortTris[pinforge::PORTC][0] = true;
        tab->show();
        selectChip({"PORTB", "PORTC"});

        chk(1)->click();              // an edit on PORTB, not yet saved
        rdo(1, 'I')->click();
        tab->RemoveAllTabs();         // the next chip selection begins
        tab->AppendPortTab("PORTC");
        tab->AppendPortTab("PORTB");
        tab->SelectFirstTab();

        QVERIFY(!store.PortConfigure[pinforge::PORTB][1]);
        QVERIFY(!store.PortTris[pinforge::PORTB][1]);
        QVERIFY(!store.PortTris[pinforge::PORTC][1]);
        QVERIFY(chk(1)->isChecked());   // nothing was loaded either
        QVERIFY(rdo(0, 'O')->isChecked());

        tab->tabPortSetupChange();
        QVERIFY(!chk(1)->isChecked());
        QVERIFY(rdo(0, 'I')->isChecked());
    }

    void checkUncheckAllFollowsRowZero_data() {
        QTest::addColumn<unsigned>("pins");        // of PORTB
        QTest::addColumn<unsigned>("tickedBefore");
        QTest::addColumn<bool>("expectTicked");
        QTest::newRow("row 0 ticked, others mixed") << 0xFFu << 0x05u << false;
        QTest::newRow("row 0 unticked, others ticked") << 0xFFu << 0xFEu << true;
        QTest::newRow("row 0 unticked, rows 6 and 7 hidden") << 0x3Fu << 0x02u << true;
        QTest::newRow("row 0 hidden and ticked") << 0xFEu << 0x01u << false;
        QTest::newRow("row 0 hidden and unticked") << 0xFEu << 0x00u << true;
    }
    void checkUncheckAllFollowsRowZero() {
        QFETCH(unsigned, pins);
        QFETCH(unsigned, tickedBefore);
        QFETCH(bool, expectTicked);
        GivePins(profile, pinforge::PORTB, pins);
        tab->show();
        selectChip({"PORTB"});
        for (int n = 0; n < 8; ++n) chk(n)->setChecked((tickedBefore >> n) & 1u);

        find<QPushButton>("btnCheckPorts")->click();

        for (int n = 0; n < 8; ++n) QCOMPARE(chk(n)->isChecked(), expectTicked);
    }

    void savingHiddenRows_data() {
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("pageShown");
        QTest::addColumn<unsigned>("savedConfigure");
        QTest::newRow("PORTA, page shown") << "PORTA" << true << 0x3Fu;
        // Configure pressed while another page shows: the same result.
        QTest::newRow("PORTA, page not shown") << "PORTA" << false << 0x3Fu;
        QTest::newRow("GPIO") << "GPIO" << true << 0xFFu;
    }
    void savingHiddenRows() {
        QFETCH(QString, port);
        QFETCH(bool, pageShown);
        QFETCH(unsigned, savedConfigure);
        const int id = *pinforge::PortIdFromCaption(port.toStdString());
        GivePins(profile, id, 0x3F);
        store.PortTris[id][7] = true;   // a hidden pin's stored direction
        store.PortInitState[id][6] = true;
        if (pageShown) tab->show();
        selectChip({port});

        find<QPushButton>("btnCheckPorts")->click();  // ticks hidden rows too
        tab->SavePortRows();

        for (int n = 0; n < 8; ++n)
            QCOMPARE(store.PortConfigure[id][n], bool((savedConfigure >> n) & 1u));
        QVERIFY(store.PortConfigure[id][pinforge::kPortPresentFlag]);
        QVERIFY(store.PortTris[id][7]);
        QVERIFY(store.PortInitState[id][6]);
        QVERIFY(!store.PortTris[id][6]);
    }

    // --- In the main window ---

    void windowRowsFollowTheRecordsPins() {
        pinforge::test::MessageRecorder messages;
        pinforge::test::ProgramFolder folder;
        folder.WriteRecords({pinforge::test::kRecord16F628, pinforge::test::kRecord16F877A});
        auto window = pinforge::test::OpenMainWindow(folder);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        pinforge::test::PickEntry(pinforge::test::Control<QComboBox>(window.get(), "cmbPICList"), "16F877A");
        auto* pages = pinforge::test::Control<QTabWidget>(window.get(), "PageControl1");
        pages->setCurrentWidget(pinforge::test::Control(window.get(), "tabPorts"));
        auto* strip = pinforge::test::Control<QTabBar>(window.get(), "tabPortSetup");
        auto row = [&](int n) { return pinforge::test::Control<QCheckBox>(window.get(), qPrintable(QString("chk%1").arg(n))); };

        QStringList captions;
        for (int i = 0; i < strip->count(); ++i) captions << strip->tabText(i);
        QCOMPARE(captions, (QStringList{"PORTA", "PORTB", "PORTC", "PORTD", "PORTE"}));
        for (int n = 0; n < 8; ++n) QCOMPARE(row(n)->isVisible(), n <= 5);   // RA0 ... RA5

        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(4).center());
        QCOMPARE(row(2)->text(), QString("PORTE.2"));
        for (int n = 0; n < 8; ++n) QCOMPARE(row(n)->isVisible(), n <= 2);   // RE0 ... RE2
        QVERIFY(messages.messages().isEmpty());
    }

    void windowLosesUnsavedEditsWhenAnotherChipIsPicked() {
        pinforge::test::MessageRecorder messages;
        pinforge::test::ProgramFolder folder;
        folder.WriteRecords({pinforge::test::kRecord16F628, pinforge::test::kRecord16F877A});
        auto window = pinforge::test::OpenMainWindow(folder);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto* chips = pinforge::test::Control<QComboBox>(window.get(), "cmbPICList");
        auto* pages = pinforge::test::Control<QTabWidget>(window.get(), "PageControl1");
        auto* strip = pinforge::test::Control<QTabBar>(window.get(), "tabPortSetup");
        auto button = [&](const char* name) { return pinforge::test::Control<QAbstractButton>(window.get(), name); };
        auto clickPort = [&](int index) {
            QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(index).center());
        };

        pinforge::test::PickEntry(chips, "16F877A");
        pages->setCurrentWidget(pinforge::test::Control(window.get(), "tabPorts"));
        clickPort(1);                     // PORTB: edited, then saved by leaving it
        button("chk1")->click();
        button("rdo1I")->click();
        clickPort(0);                     // PORTA: edited, not saved
        button("chk0")->click();
        button("rdo0I")->click();
        button("rdo0H")->click();

        pinforge::test::PickEntry(chips, "16F628");
        pages->setCurrentWidget(pinforge::test::Control(window.get(), "tabPorts"));
        QCOMPARE(strip->tabText(strip->currentIndex()), QString("PORTA"));
        QVERIFY(!button("chk0")->isChecked());
        QVERIFY(button("rdo0O")->isChecked());
        QVERIFY(button("rdo0L")->isChecked());

        clickPort(1);
        QVERIFY(!button("chk1")->isChecked());   // the configure ticks are cleared
        QVERIFY(button("rdo1I")->isChecked());   // the saved direction stays
        QVERIFY(messages.messages().isEmpty());
    }
};

QTEST_MAIN(TestPortsTab)
#include "tst_portstab.moc"
