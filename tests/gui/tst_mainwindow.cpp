// The main window's life cycle: start on a program folder, the remembered
// chip, the missing or unreadable database and settings file, the Settings
// menu command, and a layout that shows every text whole.

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QRadioButton>
#include <QTabBar>
#include <QtTest>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "support/Controls.h"
#include "support/FixtureRecords.h"
#include "support/MainWindowFixture.h"
#include "support/MessageRecorder.h"
#include "support/ModalDriver.h"

#include <sys/stat.h>

using namespace pinforge::test;
using pinforge::gui::TfrmMain;

namespace {

QStringList InfoLines(const TfrmMain& window) { return Lines(Control<QPlainTextEdit>(&window, "memInfo")); }

QAction* Action(const TfrmMain& window, const char* name) { return Control<QAction>(&window, name); }

// Every widget of ours (named, not one of Qt's inner parts) that is visible.
QList<QWidget*> VisibleNamedWidgets(const QWidget* root) {
    QList<QWidget*> widgets;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->isVisible() && !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            widgets << w;
    }
    return widgets;
}

// The width a drop-down has for the text of its selected entry.
int ComboTextWidth(QComboBox* combo) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
}

int WidestItem(const QComboBox* combo) {
    int widest = 0;
    for (const QString& item : Items(combo)) widest = std::max(widest, combo->fontMetrics().horizontalAdvance(item));
    return widest;
}

// Ten ports (one tab each) and an ANSEL/ANSELH check list of twelve pins.
const QString kRecordManyPorts = QStringLiteral(
    "PIC_NAME:\t18F9999\n"
    "MAX_MHZ:\t40\n"
    "CODE_SPACE:\t65536\n"
    "EEPROM_BYTES:\t1024\n"
    "RAM_BYTES:\t3936\n"
    "I/O_PINS:\t80\n"
    "ADC_PINS:\t12\n"
    "ADC_BITS:\t10\n"
    "COMPARATORS:\t0\n"
    "HARDWARE_PWM:\t0\n"
    "PORTA:\tRA7\tRA6\tRA5\tRA4\tRA3\tRA2\tRA1\tRA0\t\n"
    "PORTB:\tRB7\tRB6\tRB5\tRB4\tRB3\tRB2\tRB1\tRB0\t\n"
    "PORTC:\tRC7\tRC6\tRC5\tRC4\tRC3\tRC2\tRC1\tRC0\t\n"
    "PORTD:\tRD7\tRD6\tRD5\tRD4\tRD3\tRD2\tRD1\tRD0\t\n"
    "PORTE:\tRE7\tRE6\tRE5\tRE4\tRE3\tRE2\tRE1\tRE0\t\n"
    "PORTF:\tRF7\tRF6\tRF5\tRF4\tRF3\tRF2\tRF1\tRF0\t\n"
    "PORTG:\tRG7\tRG6\tRG5\tRG4\tRG3\tRG2\tRG1\tRG0\t\n"
    "PORTH:\tRH7\tRH6\tRH5\tRH4\tRH3\tRH2\tRH1\tRH0\t\n"
    "PORTI:\tRI7\tRI6\tRI5\tRI4\tRI3\tRI2\tRI1\tRI0\t\n"
    "PORTJ:\tRJ7\tRJ6\tRJ5\tRJ4\tRJ3\tRJ2\tRJ1\tRJ0\t\n"
    "ADCON0:\t-\t-\tCHS3\tCHS2\tCHS1\tCHS0\tGO_DONE\tADON\t\n"
    "ADCON2:\tADFM\t-\t-\t-\t-\tADCS2\tADCS1\tADCS0\t\n"
    "ANSEL:\tANS7\tANS6\tANS5\tANS4\tANS3\tANS2\tANS1\tANS0\t\n"
    "ANSELH:\t-\t-\t-\t-\tANS11\tANS10\tANS9\tANS8\t\n"
    "<END>\n");

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void remembersTheChosenChip_data();
    void remembersTheChosenChip();
    void readOnlyProgramFolderKeepsSettingsInTheUsersFolder();
    void missingDatabaseEndsBeforeAnythingIsReadOrWritten();
    void databaseThatCannotBeReadIsNamedWithItsFault_data();
    void databaseThatCannotBeReadIsNamedWithItsFault();
    void unreadableSettingsFileIsReportedAndStartGoesOn();
    void databaseLostAfterStartIsReportedByName();
    void windowHasItsPagesMenusAndHiddenControls();
    void settingsOkReloadsTheChipListAndCancelChangesNothing();
    void layoutShowsEveryTextWholeWithoutOverlap();
    void nothingMovesWhenChipsOrOptionsChange();
};

void TestMainWindow::remembersTheChosenChip_data() {
    QTest::addColumn<QByteArray>("settings");  // null: no settings file
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("stored");

    QTest::newRow("first start, no settings file") << QByteArray() << 0 << 0;
    QTest::newRow("stored 1") << QByteArray("[Values]\r\nUCIndex=1\r\n") << 1 << 1;
    QTest::newRow("stored past the end") << QByteArray("[Values]\nUCIndex=5\n") << -1 << -1;
    QTest::newRow("stored -1") << QByteArray("[Values]\nUCIndex=-1\n") << 0 << 0;
    QTest::newRow("not a whole number") << QByteArray("[Values]\nUCIndex=1x\n") << 0 << 0;
    QTest::newRow("key in another section") << QByteArray("[Other]\nUCIndex=1\n") << 0 << 0;
}

void TestMainWindow::remembersTheChosenChip() {
    QFETCH(QByteArray, settings);
    QFETCH(int, selected);
    QFETCH(int, stored);

    MessageRecorder messages;
    ProgramFolder folder;
    folder.WriteRecords({kRecord16F628, kRecord16F877A});
    if (!settings.isNull()) folder.WriteSettings(settings);

    bool created = false;
    auto window = OpenMainWindow(folder, &created);
    QVERIFY(created);
    auto* chips = Control<QComboBox>(window.get(), "cmbPICList");
    QCOMPARE(Items(chips), QStringList({"16F628", "16F877A"}));
    QCOMPARE(chips->currentIndex(), selected);
    QCOMPARE(window->SavedChipIndex(), selected);
    // Chip selection ran for the entry: its record reached the info pane.
    if (selected >= 0)
        QCOMPARE(InfoLines(*window).value(0), QStringLiteral("Chip: PIC") + chips->itemText(selected));

    Action(*window, "Exit1")->trigger();
    // Without a settings file beside the program the user's folder gets one.
    QCOMPARE(folder.StoredIndex(settings.isNull() ? folder.userSettingsPath() : folder.settingsPath()),
             std::optional<int>(stored));
    QCOMPARE(messages.messages(), QStringList());
}

// An installed program's folder takes no writes: even a settings file found
// there (a copy unpacked read-only) leaves the chip to the user's own file.
void TestMainWindow::readOnlyProgramFolderKeepsSettingsInTheUsersFolder() {
#ifdef _WIN32
    QSKIP("POSIX permission bits");
#else
    if (::geteuid() == 0) QSKIP("root writes into read-only folders");
    MessageRecorder messages;
    ProgramFolder folder;
    folder.WriteRecords({kRecord16F628, kRecord16F877A});
    folder.WriteSettings("[Values]\r\nUCIndex=1\r\n");
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    auto window = OpenMainWindow(folder);
    QCOMPARE(window->SettingsPath(), QDir::toNativeSeparators(folder.userSettingsPath()));
    PickEntry(Control<QComboBox>(window.get(), "cmbPICList"), 1);
    Action(*window, "Exit1")->trigger();
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(folder.StoredIndex(folder.userSettingsPath()), std::optional<int>(1));
    QCOMPARE(messages.messages(), QStringList());
#endif
}

void TestMainWindow::missingDatabaseEndsBeforeAnythingIsReadOrWritten() {
    MessageRecorder messages;
    ProgramFolder folder;
    bool created = true;
    auto window = OpenMainWindow(folder, &created);

    QVERIFY(!created);
    QCOMPARE(messages.messages(),
             QStringList({"Unable to locate Pinforge_Configs.txt.  Application will close"}));
    QCOMPARE(Control<QComboBox>(window.get(), "cmbPICList")->count(), 0);
    // Even a close that reached the window must not write the settings file.
    window->close();
    window.reset();
    QVERIFY(!folder.SettingsExist());
    QVERIFY(!QFileInfo::exists(folder.userConfigFolder()));
    QCOMPARE(messages.messages().size(), 1);
}

void TestMainWindow::databaseThatCannotBeReadIsNamedWithItsFault_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("fault");
    QTest::newRow("cut in a record") << QStringLiteral("cut")
                                     << QStringLiteral("the file ends inside the record of 16F628");
#ifndef _WIN32  // Windows has no named pipes in its file system
    QTest::newRow("a FIFO") << QStringLiteral("fifo") << QStringLiteral("is not a regular file");
#endif
    QTest::newRow("a folder") << QStringLiteral("folder") << QStringLiteral("is a folder, not a file");
}

// A database that stands there but cannot be used is not "missing": the
// message names the file and what is wrong with it, the chip list stays
// empty rather than holding part of the file, and the remembered chip is
// kept for the next start.
void TestMainWindow::databaseThatCannotBeReadIsNamedWithItsFault() {
    QFETCH(QString, kind);
    QFETCH(QString, fault);
    MessageRecorder messages;
    ProgramFolder folder;
    folder.WriteSettings("[Values]\nUCIndex=1\n");
    if (kind == QLatin1String("cut")) {
        folder.WriteRecords({kRecord16F877A});
        const QString cut = kRecord16F628.left(kRecord16F628.indexOf(QStringLiteral("CMCON")));
        QFile file(folder.databasePath());
        QVERIFY(file.open(QIODevice::Append));
        file.write(cut.toLatin1().replace("\n", "\r\n"));
#ifndef _WIN32
    } else if (kind == QLatin1String("fifo")) {
        QVERIFY(::mkfifo(QFile::encodeName(folder.databasePath()).constData(), 0600) == 0);
#endif
    } else {
        QVERIFY(QDir().mkpath(folder.databasePath()));
    }
    bool created = false;
    auto window = OpenMainWindow(folder, &created);
    QVERIFY(created);
    QCOMPARE(messages.messages().size(), 1);
    const QString message = messages.messages().first();
    QVERIFY2(message.contains(QDir::toNativeSeparators(folder.databasePath())) && message.contains(fault),
             qPrintable(message));
    QVERIFY(!message.contains(QStringLiteral("Unable to locate")));
    QCOMPARE(Control<QComboBox>(window.get(), "cmbPICList")->count(), 0);
    window->close();
    QCOMPARE(folder.StoredIndex(), std::optional<int>(1));
}

void TestMainWindow::unreadableSettingsFileIsReportedAndStartGoesOn() {
    MessageRecorder messages;
    ProgramFolder folder;
    folder.WriteRecords({kRecord16F628, kRecord16F877A});
    // A folder where the settings file should be can be neither read nor written.
    QVERIFY(QDir().mkpath(folder.userSettingsPath()));

    bool created = false;
    auto window = OpenMainWindow(folder, &created);
    QVERIFY(created);
    QCOMPARE(messages.messages(), QStringList({"Unable to access initialization file!"}));
    QCOMPARE(Control<QComboBox>(window.get(), "cmbPICList")->currentIndex(), 0);

    messages.clear();
    window->close();
    // The message says what failed, then names the file and why.
    QCOMPARE(messages.messages().size(), 1);
    const QStringList lines = messages.messages().first().split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), QStringLiteral("Unable to create or access initialization file!"));
    QVERIFY2(lines.last().contains(QDir::toNativeSeparators(folder.userSettingsPath())) &&
                 lines.last().contains(QStringLiteral("not a file")),
             qPrintable(lines.last()));
}

void TestMainWindow::databaseLostAfterStartIsReportedByName() {
    MessageRecorder messages;
    ProgramFolder folder;
    folder.WriteRecords({kRecord16F628, kRecord16F877A});
    auto window = OpenMainWindow(folder);
    auto* chips = Control<QComboBox>(window.get(), "cmbPICList");
    folder.RemoveDatabase();

    PickEntry(chips, 1);
    QCOMPARE(messages.messages().size(), 1);
    QVERIFY2(messages.messages().first().contains(QDir::toNativeSeparators(folder.databasePath())),
             qPrintable(messages.messages().first()));
    QCOMPARE(Items(chips), QStringList({"16F628", "16F877A"}));
}

void TestMainWindow::windowHasItsPagesMenusAndHiddenControls() {
    MessageRecorder messages;
    ProgramFolder folder;
    folder.WriteRecords({kRecord16F877A});
    auto window = OpenMainWindow(folder);

    QCOMPARE(window->objectName(), QStringLiteral("frmMain"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Pinforge"));

    auto* pages = Control<QTabWidget>(window.get(), "PageControl1");
    const QList<QPair<QString, QString>> expected = {
        {"tabGeneral", "General"}, {"tabPorts", "Ports"},   {"tabPins", "Pins"}, {"tabADC", "ADC"},
        {"tabComparator", "Comparator"}, {"tabConfig", "Config"}, {"tabPWM", "PWM"}, {"tabUsart", "USART"},
        {"tabDTInts", "DT Ints"}, {"tabUsart1", "USART1"}, {"tabUSART2", "USART2"}};
    QCOMPARE(pages->count(), expected.size());
    for (int i = 0; i < pages->count(); ++i) {
        QCOMPARE(pages->widget(i)->objectName(), expected[i].first);
        QCOMPARE(pages->tabText(i), expected[i].second);
    }
    QVERIFY(!IsTabShown(pages, "tabPWM"));
    QVERIFY(!IsTabShown(pages, "tabDTInts"));
    QCOMPARE(CurrentPage(pages), QStringLiteral("tabGeneral"));

    // Menus: the set-up file commands, Exit and About... can be reached.
    QStringList reachable;
    for (QAction* menu : window->menuBar()->actions()) {
        if (!menu->isVisible()) continue;
        for (QAction* item : menu->menu()->actions())
            if (item->isVisible() && !item->isSeparator())
                reachable << QString(menu->text() + "/" + item->text()).remove('&');  // as read, without access keys
    }
    QCOMPARE(reachable, QStringList({"File/New", "File/Open Configuration File...", "File/Save Configuration File",
                                     "File/Save Configuration File as...", "File/Recent Configuration Files",
                                     "File/Exit", "Help/Pinforge Help", "Help/About..."}));
    QCOMPARE(Action(*window, "Settings1")->text(), QStringLiteral("Settings..."));
    QCOMPARE(Control<QMenu>(window.get(), "Utility1")->title(), QStringLiteral("Utility"));

    const QList<QPair<const char*, QString>> hidden = {
        {"btn16F628", "16F628"},       {"btn16F877", "16F877"},         {"btn18F452", "18F452"},
        {"btn18F67J50", "18F67J50"},   {"Button2", "Next>>"},           {"Button4", "<<Prev"},
        {"btnAltPopulate", "btnAltPopulate"}, {"btnAltParse", "btnAltParse"},
        {"Button1", "Assign from"},    {"btnOpen", "Open"}};
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The design size, wider by the Pins page's tab that came after it.
    const int pinsTab = pages->tabBar()->tabRect(pages->indexOf(Control<QWidget>(window.get(), "tabPins"))).width();
    QCOMPARE(window->centralWidget()->size(), QSize(717 + pinsTab, 592));
    for (const auto& [name, caption] : hidden) {
        auto* button = Control<QPushButton>(window.get(), name);
        QVERIFY2(!button->isVisible(), name);
        QCOMPARE(button->text(), caption);
    }
    QCOMPARE(messages.messages(), QStringList());
}

void TestMainWindow::settingsOkReloadsTheChipListAndCancelChangesNothing() {
    MessageRecorder messages;
    ProgramFolder folder;
    folder.WriteRecords({kRecord16F628, kRecord16F877A});
    auto window = OpenMainWindow(folder);
    auto* chips = Control<QComboBox>(window.get(), "cmbPICList");
    auto* oscSpeed = Control<QCheckBox>(window.get(), "chkOscSpeed");
    PickEntry(chips, 1);
    oscSpeed->click();
    // The database gains a chip in front: the remembered chip is found by
    // its name, not by its old place.
    folder.WriteRecords({kRecord16F999, kRecord16F628, kRecord16F877A});

    const QString there = QDir::toNativeSeparators(folder.path());
    auto answer = [there](bool ok) {
        WhenModalShows([there, ok](QWidget* dialog) {
            for (const char* edit : {"edtMPASM_Path", "edtPBP_Path", "edtBuilder_Path"})
                Control<QLineEdit>(dialog, edit)->setText(there);
            Control<QPushButton>(dialog, ok ? "btnOK" : "btnCancel")->click();
        });
    };

    answer(false);
    window->Settings1Click();
    QCOMPARE(Items(chips), QStringList({"16F628", "16F877A"}));
    QCOMPARE(chips->currentIndex(), 1);
    QVERIFY(oscSpeed->isChecked());
    QVERIFY(window->Paths().pbpPath.empty());

    answer(true);
    window->Settings1Click();
    QCOMPARE(Items(chips), QStringList({"16F999", "16F628", "16F877A"}));
    QCOMPARE(chips->currentIndex(), 2);
    QCOMPARE(InfoLines(*window).value(0), QStringLiteral("Chip: PIC16F877A"));
    QVERIFY(!oscSpeed->isChecked());  // chip selection ran and reset the choices
    const std::string stored = QFile::encodeName(there).toStdString();
    QCOMPARE(window->Paths().mpasmPath, stored);
    QCOMPARE(window->Paths().pbpPath, stored);
    QCOMPARE(window->Paths().builderPath, stored);
    QCOMPARE(messages.messages(), QStringList());
}

// Text that does not fit its control is cut off; controls that overlap hide
// one another. Both show at once in the widgets' sizes. Run the test with
// QT_SCALE_FACTOR=2 to check the doubled scale; PINFORGE_SCREENSHOT_DIR
// saves what it saw.
void TestMainWindow::layoutShowsEveryTextWholeWithoutOverlap() {
    MessageRecorder messages;
    ProgramFolder folder;
    folder.WriteRecords({kRecord16F877A, kRecord16F999, kRecord16F628});
    auto window = OpenMainWindow(folder);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* chips = Control<QComboBox>(window.get(), "cmbPICList");
    auto* pages = Control<QTabWidget>(window.get(), "PageControl1");

    const QString shots = qEnvironmentVariable("PINFORGE_SCREENSHOT_DIR");
    for (int chip = 0; chip < chips->count(); ++chip) {
        PickEntry(chips, chip);
        // The tallest states of the pages: the latch list on the chip with
        // latches, the ADC set-up group in both of its forms.
        Control<QCheckBox>(window.get(), "chkPullUpLatches")->setChecked(chip == 1);
        Control<QCheckBox>(window.get(), "chkConfigureADC")->setChecked(chip != 2);
        Control<QRadioButton>(window.get(), chip == 1 ? "rdoSetADCRegistersDirectly" : "rdoUsePBPAdcDefines")->click();
        for (int page = 0; page < pages->count(); ++page) {
            if (!pages->isTabVisible(page)) continue;
            pages->setCurrentIndex(page);
            QCoreApplication::processEvents();
            const QString where = chips->currentText() + "/" + pages->widget(page)->objectName();
            const QList<QWidget*> widgets = VisibleNamedWidgets(window.get());
            for (QWidget* w : widgets) {
                const QString what = where + ": " + w->objectName();
                if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) {
                    const QSize need = w->minimumSizeHint();
                    QVERIFY2(w->width() >= need.width() && w->height() >= need.height(),
                             qPrintable(what + QString(" is %1 x %2, needs %3 x %4")
                                                   .arg(w->width()).arg(w->height())
                                                   .arg(need.width()).arg(need.height())));
                }
                if (auto* combo = qobject_cast<QComboBox*>(w)) {
                    const int field = ComboTextWidth(combo), need = WidestItem(combo);
                    QVERIFY2(field >= need, qPrintable(what + QString(" shows %1 of %2 pixels").arg(field).arg(need)));
                }
                // What a scroll area holds is larger than its view where it must be.
                if (QWidget* parent = w->parentWidget();
                    parent && !w->isWindow() && parent->objectName() != QLatin1String("qt_scrollarea_viewport"))
                    QVERIFY2(parent->rect().contains(w->geometry()), qPrintable(what + " lies outside its parent"));
                for (QWidget* other : widgets) {
                    if (other != w && other->parentWidget() == w->parentWidget() && w < other)
                        QVERIFY2(!w->geometry().intersects(other->geometry()),
                                 qPrintable(what + " overlaps " + other->objectName()));
                }
            }
            if (!shots.isEmpty())
                window->grab().save(QDir(shots).filePath(QString(where).replace('/', '-') + ".png"));
        }
    }
    QCOMPARE(messages.messages(), QStringList());
}

// The pages, the output pane and the port rows' panels stay where they are
// while the user picks chips, ticks the options that show hidden groups and
// walks through the port tabs; the window does not change its size.
void TestMainWindow::nothingMovesWhenChipsOrOptionsChange() {
    MessageRecorder messages;
    ProgramFolder folder;
    folder.WriteRecords({kRecord16F628, kRecord16F877A, kRecordManyPorts, kRecord16F999});
    auto window = OpenMainWindow(folder);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* chips = Control<QComboBox>(window.get(), "cmbPICList");
    auto* pages = Control<QTabWidget>(window.get(), "PageControl1");
    auto* output = Control<QWidget>(window.get(), "memMPASM");
    auto* portTabs = Control<QTabBar>(window.get(), "tabPortSetup");
    auto* trisPanel = Control<QWidget>(window.get(), "pnlTRIS0");
    auto* statePanel = Control<QWidget>(window.get(), "pnlState0");

    const QSize windowSize = window->size();
    const QRect pagesPlace = pages->geometry(), outputPlace = output->geometry();
    int trisX = -1, stateX = -1;
    // What moved, empty when nothing did.
    auto moved = [&] {
        QCoreApplication::processEvents();
        if (window->size() != windowSize) return QStringLiteral("the window changed its size");
        if (pages->geometry() != pagesPlace) return QStringLiteral("the pages moved");
        if (output->geometry() != outputPlace) return QStringLiteral("the output pane moved");
        return QString();
    };
#define EXPECT_IN_PLACE(when) \
    QVERIFY2(moved().isEmpty(), qPrintable(chips->currentText() + ", " + (when) + ": " + moved()))

    for (int chip = 0; chip < chips->count(); ++chip) {
        PickEntry(chips, chip);
        EXPECT_IN_PLACE("chosen");
        pages->setCurrentWidget(Control<QWidget>(window.get(), "tabADC"));
        Control<QCheckBox>(window.get(), "chkConfigureADC")->setChecked(true);
        Control<QRadioButton>(window.get(), "rdoUsePBPAdcDefines")->click();
        EXPECT_IN_PLACE("PBP Defines");
        Control<QRadioButton>(window.get(), "rdoSetADCRegistersDirectly")->click();
        Control<QCheckBox>(window.get(), "chkJustification")->setChecked(true);
        EXPECT_IN_PLACE("Set Registers Directly");
        Control<QCheckBox>(window.get(), "chkConfigureADC")->setChecked(false);
        pages->setCurrentWidget(Control<QWidget>(window.get(), "tabGeneral"));
        Control<QCheckBox>(window.get(), "chkPullUpLatches")->setChecked(true);
        EXPECT_IN_PLACE("Individual Latches");
        pages->setCurrentWidget(Control<QWidget>(window.get(), "tabPorts"));
        for (int tab = 0; tab < portTabs->count(); ++tab) {
            portTabs->setCurrentIndex(tab);
            EXPECT_IN_PLACE(portTabs->tabText(tab));
            if (trisX < 0) trisX = trisPanel->x(), stateX = statePanel->x();
            QVERIFY2(trisPanel->x() == trisX && statePanel->x() == stateX,
                     qPrintable(portTabs->tabText(tab) + ": the row panels moved"));
        }
    }
#undef EXPECT_IN_PLACE
    QCOMPARE(messages.messages(), QStringList());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
