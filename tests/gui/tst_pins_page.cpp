// The Pins page in the main window: each pin coloured by what the other
// pages make it, a pin that opens its row on the Ports page by click or by
// keys, the pins as accessible items, the port grid of a chip without
// package data, and the window without (or with broken) pin data.

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "gui/PinMap.h"
#include "gui/TfrmMain.h"
#include "support/Controls.h"
#include "support/FixtureRecords.h"
#include "support/MainWindowFixture.h"
#include "support/MessageRecorder.h"

using pinforge::PinUse;
using pinforge::gui::PinMap;
using pinforge::gui::TfrmMain;
using namespace pinforge::test;

namespace {

QTabWidget* Pages(TfrmMain& window) { return Control<QTabWidget>(&window, "PageControl1"); }

// The Pins page made current, as a click on its tab does; its map.
PinMap* ShowPins(TfrmMain& window) {
    Pages(window)->setCurrentWidget(Control<QWidget>(&window, "tabPins"));
    QCoreApplication::processEvents();
    return Control<PinMap>(&window, "pinMap");
}

int IndexOf(const PinMap& map, const QString& name) {
    for (int i = 0; i < int(map.Items().size()); ++i)
        if (map.Items()[i].name == name) return i;
    qFatal("no pin %s on the map", qPrintable(name));
}

// The colour drawn in the middle of the pin's box, as the user sees it.
QColor DrawnColour(PinMap& map, int index) {
    const QImage picture = map.grab().toImage();
    const QPoint centre = map.PinRect(index).topLeft() + QPoint(2, 2);
    return picture.pixelColor(centre * picture.devicePixelRatio());
}

// One Ports page row set as the user sets it.
void SetPortRow(TfrmMain& window, const QString& port, int bit, bool input) {
    Pages(window)->setCurrentWidget(Control<QWidget>(&window, "tabPorts"));
    auto* strip = Control<QTabBar>(&window, "tabPortSetup");
    for (int i = 0; i < strip->count(); ++i)
        if (strip->tabText(i) == port) strip->setCurrentIndex(i);
    auto* tick = Control<QCheckBox>(&window, qPrintable(QStringLiteral("chk%1").arg(bit)));
    if (!tick->isChecked()) tick->click();
    Control<QRadioButton>(&window, qPrintable(QStringLiteral("rdo%1%2").arg(bit).arg(input ? 'I' : 'O')))->click();
}

QString AccessibleName(PinMap& map, int index) {
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&map);
    QAccessibleInterface* pin = list ? list->child(index) : nullptr;
    return pin ? pin->text(QAccessible::Name) : QString();
}

}  // namespace

class TestPinsPage : public QObject {
    Q_OBJECT

private slots:
    void colourFollowsThePortsAndSerialPages();
    void clickOrEnterOpensThePinsRow();
    void arrowKeysMoveAlongThePackage();
    void chipWithoutPackageShowsItsPortsByBits();
    void withoutPinDataTheWindowWorksWithoutThePage_data();
    void withoutPinDataTheWindowWorksWithoutThePage();
};

void TestPinsPage::colourFollowsThePortsAndSerialPages() {
    MessageRecorder messages;
    ProgramFolder folder;
    folder.WriteRecords({kRecord16F877A});
    folder.UseBundledPinData();
    auto window = OpenMainWindow(folder);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    PinMap* map = ShowPins(*window);
    QCOMPARE(Control<QComboBox>(window.get(), "cmbPinsPackage")->currentText(), QStringLiteral("40-pin PDIP"));
    const int rb0 = IndexOf(*map, "RB0");
    QCOMPARE(map->Items()[rb0].number, 33);
    QCOMPARE(map->Items()[rb0].use, PinUse::Unused);
    QCOMPARE(map->Items()[IndexOf(*map, "VDD")].use, PinUse::Power);

    // Not saved yet: the rows as they stand count, as Configure reads them.
    for (bool input : {false, true}) {
        SetPortRow(*window, "PORTB", 0, input);
        map = ShowPins(*window);
        const PinUse use = input ? PinUse::DigitalInput : PinUse::DigitalOutput;
        QCOMPARE(map->Items()[rb0].use, use);
        QCOMPARE(DrawnColour(*map, rb0), pinforge::gui::PinUseColour(use));
    }

    const int rc7 = IndexOf(*map, "RC7");
    QCOMPARE(AccessibleName(*map, rc7), QStringLiteral("pin 26: RC7/DT/RX, unused"));
    Pages(*window)->setCurrentWidget(Control<QWidget>(window.get(), "tabUsart"));
    Control<QCheckBox>(window.get(), "chkUsartConfigure")->click();
    map = ShowPins(*window);
    QCOMPARE(map->Items()[rc7].use, PinUse::Serial);
    QCOMPARE(DrawnColour(*map, rc7), pinforge::gui::PinUseColour(PinUse::Serial));
    QCOMPARE(AccessibleName(*map, rc7), QStringLiteral("pin 26: RC7/DT/RX, serial receive (USART)"));
    QVERIFY(map->ToolTipText(rc7).contains(QLatin1String("Functions: RC7, DT, RX")));

    // The other package: the same pin at its own number.
    auto* packages = Control<QComboBox>(window.get(), "cmbPinsPackage");
    packages->setCurrentIndex(packages->findText(QStringLiteral("44-pin TQFP")));
    emit packages->activated(packages->currentIndex());
    QCOMPARE(map->Items()[IndexOf(*map, "RC7")].number, 1);
    QCOMPARE(map->Items()[IndexOf(*map, "RC7")].use, PinUse::Serial);
    QCOMPARE(messages.messages(), QStringList());
}

void TestPinsPage::clickOrEnterOpensThePinsRow() {
    MessageRecorder messages;
    ProgramFolder folder;
    folder.WriteRecords({kRecord16F877A});
    folder.UseBundledPinData();
    auto window = OpenMainWindow(folder);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* strip = Control<QTabBar>(window.get(), "tabPortSetup");

    PinMap* map = ShowPins(*window);
    QTest::mouseClick(map, Qt::LeftButton, {}, map->PinRect(IndexOf(*map, "RC5")).center());
    QCOMPARE(CurrentPage(Pages(*window)), QStringLiteral("tabPorts"));
    QCOMPARE(strip->tabText(strip->currentIndex()), QStringLiteral("PORTC"));
    QCOMPARE(QApplication::focusWidget(), Control<QWidget>(window.get(), "chk5"));

    map = ShowPins(*window);
    map->setFocus();
    map->SetCurrent(IndexOf(*map, "RD2"));
    QTest::keyClick(map, Qt::Key_Return);
    QCOMPARE(CurrentPage(Pages(*window)), QStringLiteral("tabPorts"));
    QCOMPARE(strip->tabText(strip->currentIndex()), QStringLiteral("PORTD"));
    QCOMPARE(QApplication::focusWidget(), Control<QWidget>(window.get(), "chk2"));

    // A pin without a port row stays where it is.
    map = ShowPins(*window);
    QTest::mouseClick(map, Qt::LeftButton, {}, map->PinRect(IndexOf(*map, "VDD")).center());
    QCOMPARE(CurrentPage(Pages(*window)), QStringLiteral("tabPins"));
    QCOMPARE(messages.messages(), QStringList());
}

void TestPinsPage::arrowKeysMoveAlongThePackage() {
    MessageRecorder messages;
    ProgramFolder folder;
    folder.WriteRecords({kRecord16F877A});
    folder.UseBundledPinData();
    auto window = OpenMainWindow(folder);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    PinMap* map = ShowPins(*window);
    map->setFocus();
    auto number = [map] { return map->Items()[map->Current()].number; };
    QTest::keyClick(map, Qt::Key_Home);
    QCOMPARE(number(), 1);
    QTest::keyClick(map, Qt::Key_Down);
    QCOMPARE(number(), 2);
    QTest::keyClick(map, Qt::Key_Right);  // across the package: 2 faces 39
    QCOMPARE(number(), 39);
    QTest::keyClick(map, Qt::Key_Up);
    QCOMPARE(number(), 40);
    QTest::keyClick(map, Qt::Key_Up);  // nothing above the top row
    QCOMPARE(number(), 40);

    // On a quad package the keys go round the sides.
    auto* packages = Control<QComboBox>(window.get(), "cmbPinsPackage");
    packages->setCurrentIndex(packages->findText(QStringLiteral("44-pin TQFP")));
    emit packages->activated(packages->currentIndex());
    map->SetCurrent(IndexOf(*map, "RC7"));  // pin 1, top of the left side
    QTest::keyClick(map, Qt::Key_Down);
    QCOMPARE(number(), 2);
    QCOMPARE(messages.messages(), QStringList());
}

void TestPinsPage::chipWithoutPackageShowsItsPortsByBits() {
    MessageRecorder messages;
    ProgramFolder folder;
    folder.WriteRecords({kRecord16F999});  // a chip the pin data does not know
    folder.UseBundledPinData();
    auto window = OpenMainWindow(folder);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    SetPortRow(*window, "PORTB", 1, false);
    PinMap* map = ShowPins(*window);
    QVERIFY(!map->Items().empty());
    QVERIFY(!Control<QComboBox>(window.get(), "cmbPinsPackage")->isVisibleTo(window.get()));
    const int ra1 = IndexOf(*map, "RB1");
    QCOMPARE(map->Items()[ra1].use, PinUse::DigitalOutput);
    QCOMPARE(DrawnColour(*map, ra1), pinforge::gui::PinUseColour(PinUse::DigitalOutput));
    QCOMPARE(AccessibleName(*map, ra1), QStringLiteral("RB1: RB1, digital output"));
    QCOMPARE(messages.messages(), QStringList());
}

void TestPinsPage::withoutPinDataTheWindowWorksWithoutThePage_data() {
    QTest::addColumn<QByteArray>("pinData");  // empty: no file
    QTest::addColumn<QString>("said");
    QTest::newRow("missing") << QByteArray() << "Pinforge_Pins.txt is missing";
    QTest::newRow("cut short") << QByteArray("CHIPS:\t2\r\n\r\nPIC_NAME:\t16F877A\r\nPIN:\tRA0\tRA0\r\n")
                               << "Pinforge_Pins.txt";
}

void TestPinsPage::withoutPinDataTheWindowWorksWithoutThePage() {
    QFETCH(QByteArray, pinData);
    QFETCH(QString, said);
    MessageRecorder messages;
    ProgramFolder folder;
    folder.WriteRecords({kRecord16F877A, kRecord16F628});
    if (pinData.isEmpty()) folder.RemovePinData();
    else folder.WritePinData(pinData);
    auto window = OpenMainWindow(folder);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Found wrong when the remembered chip is selected, before any page shows.
    QCOMPARE(messages.messages().size(), 1);
    QVERIFY2(messages.messages().value(0).contains(said), qPrintable(messages.messages().value(0)));
    QVERIFY(!IsTabShown(Pages(*window), "tabPins"));
    QCOMPARE(CurrentPage(Pages(*window)), QStringLiteral("tabGeneral"));
    // Another chip: still no page, and nothing said again.
    PickEntry(Control<QComboBox>(window.get(), "cmbPICList"), 1);
    QVERIFY(!IsTabShown(Pages(*window), "tabPins"));
    QCOMPARE(messages.messages().size(), 1);
}

QTEST_MAIN(TestPinsPage)
#include "tst_pins_page.moc"
