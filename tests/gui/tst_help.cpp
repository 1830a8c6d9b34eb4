// The help window: Help > "Pinforge Help" and F1 open it at the page of the
// tab on show, every page is bundled and its links lead somewhere, and every
// option on the pages says in its tooltip what it writes.

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QtTest>

#include "gui/HelpWindow.h"
#include "gui/LazyPage.h"
#include "support/BuildPaths.h"
#include "support/Controls.h"
#include "support/MainWindowFixture.h"
#include "support/MessageRecorder.h"

using namespace pinforge::test;
using pinforge::gui::HelpWindow;
using pinforge::gui::TfrmMain;

namespace {

// Finds an action by object name at any depth below the window. A wrong name aborts the whole run
// through qFatal, so callers use the result unchecked.
QAction* Action(QWidget& window, const char* name) {
    auto* action = window.findChild<QAction*>(QLatin1String(name));
    if (!action) qFatal("no action %s", name);
    return action;
}

// Opens nothing itself: it looks up the help window among the main window's children and returns
// null until one has been created.
HelpWindow* OpenHelp(TfrmMain& window) { return window.findChild<HelpWindow*>(); }

// A window on the bundled database, with chip `chip` picked.
std::unique_ptr<TfrmMain> WindowWith(ProgramFolder& folder, const QString& chip) {
    // Both data files go into the folder before the window is opened on it. The caller must keep
    // the folder alive longer than the returned window.
    QFile database(BundledDatabase());
    if (!database.open(QIODevice::ReadOnly)) qFatal("no bundled database");
    folder.WriteDatabase(database.readAll());
    QFile::copy(BundledConfigBits(), folder.path() + QStringLiteral("/Pinforge_ConfigBits.txt"));
    auto window = OpenMainWindow(folder);
    PickEntry(Control<QComboBox>(window.get(), "cmbPICList"), chip);
    return window;
}

// The options on show on the window's visible pages that have no tooltip,
// as "Page/objectName".
void CollectSilent(QTabWidget& pages, QStringList& silent) {
    // Appends to silent rather than replacing it, so one list can gather several states of the
    // same pages.
    for (int i = 0; i < pages.count(); ++i) {
        if (!pages.isTabVisible(i)) continue;
        for (QWidget* w : pages.widget(i)->findChildren<QWidget*>()) {
            // QAbstractButton covers push buttons, check boxes and radio buttons alike.
            const bool option = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                                qobject_cast<QSpinBox*>(w) || qobject_cast<QLineEdit*>(w);
            // Names starting with qt_ belong to Qt's own inner widgets, such as the line edit
            // inside a spin box.
            if (!option || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
            // The line edit of an editable combo box is part of that combo box, which is checked
            // in its own right.
            if (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget())) continue;
            if (qobject_cast<QTabBar*>(w->parentWidget())) continue;  // the tab row's scroll arrows
            // Visibility is asked relative to the page, because widgets on a tab that is not
            // current count as invisible although the user can reach them.
            if (w->isHidden() || !w->isVisibleTo(pages.widget(i))) continue;
            if (w->toolTip().isEmpty()) silent << pages.tabText(i) + QLatin1Char('/') + w->objectName();
        }
    }
}

}  // namespace

// Each test opens its own window on its own folder, so clicks made in one cannot affect another.
// Qt Test pairs a _data slot with its test by name.
class TestHelp : public QObject {
    Q_OBJECT

private slots:
    void menuItemAndKey();
    void f1OpensTheHelpAtTheCurrentPage_data();
    void f1OpensTheHelpAtTheCurrentPage();
    void everyPageIsBundledAndItsLinksLeadToPages();
    void everyOptionSaysWhatItWrites_data();
    void everyOptionSaysWhatItWrites();
};

void TestHelp::menuItemAndKey() {
    // The recorder comes first to catch start-up messages, and the folder precedes the window so
    // that it is destroyed after it.
    MessageRecorder messages;
    ProgramFolder folder;
    auto window = WindowWith(folder, QStringLiteral("16F877A"));
    QAction* help = Action(*window, "PinforgeHelp1");
    // Strips the mnemonic marker, which is part of the action's text but not of what the user
    // reads.
    QCOMPARE(help->text().remove(QLatin1Char('&')), QStringLiteral("Pinforge Help"));
    QCOMPARE(help->shortcut(), QKeySequence(Qt::Key_F1));
    QCOMPARE(Control<QMenu>(window.get(), "Help1")->actions().first(), help);
    QCOMPARE(messages.messages(), QStringList());
}

void TestHelp::f1OpensTheHelpAtTheCurrentPage_data() {
    QTest::addColumn<QString>("chip");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("page");
    QTest::newRow("General") << "16F877A" << "tabGeneral" << "general.html";
    QTest::newRow("Ports") << "16F877A" << "tabPorts" << "ports.html";
    QTest::newRow("ADC") << "16F877A" << "tabADC" << "adc.html";
    QTest::newRow("Comparator") << "16F877A" << "tabComparator" << "comparator.html";
    QTest::newRow("Config") << "16F877A" << "tabConfig" << "config.html";
    QTest::newRow("USART") << "16F877A" << "tabUsart" << "serial.html";
    // Needs a chip with two serial ports for the tab to exist; both serial tabs share one help
    // page.
    QTest::newRow("USART2") << "18F46K22" << "tabUSART2" << "serial.html";
}

void TestHelp::f1OpensTheHelpAtTheCurrentPage() {
    QFETCH(QString, chip);
    QFETCH(QString, tab);
    QFETCH(QString, page);
    MessageRecorder messages;
    ProgramFolder folder;
    auto window = WindowWith(folder, chip);
    window->show();
    // The key press below depends on a window that is really on screen, so showing it is not
    // enough without waiting.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* pages = Control<QTabWidget>(window.get(), "PageControl1");
    pages->setCurrentWidget(Control<QWidget>(window.get(), qPrintable(tab)));

    QTest::keyClick(window.get(), Qt::Key_F1);
    HelpWindow* help = OpenHelp(*window);
    QVERIFY(help);
    QVERIFY(help->isVisible());
    auto* browser = Control<QTextBrowser>(help, "txtHelp");
    // fileName() cuts the resource path off the source, leaving the bare page name used in the
    // table.
    QCOMPARE(browser->source().fileName(), page);
    QVERIFY(!browser->toPlainText().isEmpty());
    // The contents list marks the page on show.
    auto* contents = Control<QListWidget>(help, "lstHelpContents");
    // Each entry of the contents list carries its page's file name in UserRole, so the check does
    // not depend on the displayed title.
    QCOMPARE(contents->currentItem()->data(Qt::UserRole).toString(), page);

    // F1 again, on another page, turns the same window to that page.
    pages->setCurrentWidget(Control<QWidget>(window.get(), "tabGeneral"));
    // The help window may have taken the focus, while the F1 shortcut belongs to the main window.
    window->activateWindow();
    QTest::keyClick(window.get(), Qt::Key_F1);
    // A count of one proves the window was reused, which also keeps the browser pointer from above
    // valid. In the General row the page itself stays the same.
    QCOMPARE(window->findChildren<HelpWindow*>().size(), 1);
    QCOMPARE(browser->source().fileName(), QStringLiteral("general.html"));
    QCOMPARE(messages.messages(), QStringList());
}

void TestHelp::everyPageIsBundledAndItsLinksLeadToPages() {
    const QStringList pages = HelpWindow::Pages();
    QVERIFY(pages.contains(QStringLiteral("setup-files.html")));
    QVERIFY(pages.contains(QStringLiteral("command-line.html")));
    for (const QString& page : pages) {
        // QFile does not understand qrc: addresses and wants the bare colon form, so qrc:/x
        // becomes :/x.
        QFile file(HelpWindow::PageUrl(page).toString().replace(QStringLiteral("qrc:"), QStringLiteral(":")));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(page));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY2(text.contains(QStringLiteral("<h1>")), qPrintable(page));
        // Captures the target up to an anchor, so ports.html#top yields ports.html. Targets with a
        // colon, such as web addresses, and links within the page do not match and are passed
        // over.
        static const QRegularExpression link(QStringLiteral("href=\"([^\"#:]+)(#[^\"]*)?\""));
        for (auto match = link.globalMatch(text); match.hasNext();) {
            const QString target = match.next().captured(1);
            QVERIFY2(pages.contains(target), qPrintable(page + QStringLiteral(" links to ") + target));
        }
    }
}

void TestHelp::everyOptionSaysWhatItWrites_data() {
    QTest::addColumn<QString>("chip");
    QTest::newRow("16F877A") << "16F877A";  // ports, PCFG codes, one USART, comparators
    QTest::newRow("16F887") << "16F887";    // ANSEL check list
    QTest::newRow("12F675") << "12F675";    // GPIO pull-ups, latches
    QTest::newRow("18F46K22") << "18F46K22";  // two serial ports
}

void TestHelp::everyOptionSaysWhatItWrites() {
    QFETCH(QString, chip);
    MessageRecorder messages;
    ProgramFolder folder;
    auto window = WindowWith(folder, chip);
    // Pages are built lazily, and options on a page that has not been built yet could not be
    // found.
    pinforge::gui::BuildAllPages(window.get());
    auto* pages = Control<QTabWidget>(window.get(), "PageControl1");
    QStringList silent;
    // The ADC page's options show once the converter is to be set up, in
    // either way; both are looked at.
    if (auto* adc = window->findChild<QAbstractButton*>(QStringLiteral("chkConfigureADC")); adc && !adc->isHidden()) {
        adc->click();
        Control<QAbstractButton>(window.get(), "rdoSetADCRegistersDirectly")->click();
        // Collects while the direct register options are on show; the next click switches to the
        // defines, which the call after this block looks at.
        CollectSilent(*pages, silent);
        Control<QAbstractButton>(window.get(), "rdoUsePBPAdcDefines")->click();
    }
    CollectSilent(*pages, silent);
    // Options visible in both passes were added twice.
    silent.removeDuplicates();
    // Reports every option without a tooltip at once instead of stopping at the first.
    QVERIFY2(silent.isEmpty(), qPrintable(silent.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
