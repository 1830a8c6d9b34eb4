// Pages whose controls are built when first shown: a page built late shows
// what it would show had it been built with the window, the header and the
// set-up read from pages not built yet are the ones built pages give, and a
// page built late is watched, named and given access keys like the others.

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "gui/LazyPage.h"
#include "support/BuildPaths.h"
#include "support/Controls.h"
#include "support/MainWindowFixture.h"
#include "support/MessageRecorder.h"

using namespace pinforge::test;
using pinforge::gui::LazyPage;
using pinforge::gui::TfrmMain;

namespace {

// Every named control of `page` with what a user sees of it, a line each.
QStringList Shown(QWidget* page) {
    QStringList lines;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
        QString line = w->objectName() + QLatin1Char(' ') + QLatin1String(w->metaObject()->className()) +
                       (w->isEnabled() ? " enabled" : " disabled") + (w->isHidden() ? " hidden" : " shown") +
                       QStringLiteral(" access=") + w->accessibleName();
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            line += QStringLiteral(" text=%1 checked=%2").arg(button->text()).arg(button->isChecked());
        if (auto* label = qobject_cast<QLabel*>(w))
            line += QStringLiteral(" text=%1 style=%2").arg(label->text(), label->styleSheet());
        if (auto* combo = qobject_cast<QComboBox*>(w))
            line += QStringLiteral(" items=%1 index=%2 text=%3")
                        .arg(Items(combo).join(QLatin1Char('|')))
                        .arg(combo->currentIndex())
                        .arg(combo->currentText());
        if (auto* group = qobject_cast<QGroupBox*>(w)) line += QStringLiteral(" title=") + group->title();
        lines << line;
    }
    return lines;
}

// The names of the controls Tab reaches, in the order it reaches them.
QStringList FocusOrder(TfrmMain& window) {
    QStringList names;
    for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty()) names << w->objectName();
    return names;
}

QList<LazyPage*> LazyPages(TfrmMain& window) { return window.findChildren<LazyPage*>(); }

std::unique_ptr<TfrmMain> OpenWithPagesBuilt(const ProgramFolder& folder, bool built) {
    auto window = std::make_unique<TfrmMain>(folder.programFile(), folder.userConfigFolder());
    if (built) pinforge::gui::BuildAllPages(window.get());
    if (!window->FormCreate()) qFatal("the window was not created");
    return window;
}

void PickChip(TfrmMain& window, const QString& chip) {
    // Looked up without building any page.
    auto* list = window.findChild<QComboBox*>(QStringLiteral("cmbPICList"));
    if (!list) qFatal("no chip list");
    PickEntry(list, chip);
}

// The steps a session takes before it looks at a page: chips picked, the
// clock set on the General page.
void Drive(TfrmMain& window, const QString& chip) {
    PickChip(window, QStringLiteral("18F46K22"));
    PickChip(window, chip);
    auto* clock = window.findChild<QAbstractButton*>(QStringLiteral("chkOscSpeed"));
    auto* speed = window.findChild<QComboBox*>(QStringLiteral("cmbOscSpeed"));
    if (!clock || !speed) qFatal("no clock controls");
    clock->click();
    PickEntry(speed, QStringLiteral("20 MHz"));
}

QStringList Configure(TfrmMain& window) {
    window.btnConfigureClick();
    return Lines(window.findChild<QPlainTextEdit*>(QStringLiteral("memMPASM")));
}

}  // namespace

class TestLazyPages : public QObject {
    Q_OBJECT

    ProgramFolder folder_;

private slots:
    void initTestCase() {
        QFile bundled(BundledDatabase());
        QVERIFY(bundled.open(QIODevice::ReadOnly));
        folder_.WriteDatabase(bundled.readAll());
        QVERIFY(QFile::copy(BundledConfigBits(),
                            QDir(folder_.path()).filePath(QStringLiteral("Pinforge_ConfigBits.txt"))));
    }

    void startsWithThePagesNotBuilt() {
        MessageRecorder messages;
        auto window = OpenMainWindow(folder_);
        QVERIFY(!LazyPages(*window).isEmpty());
        for (LazyPage* page : LazyPages(*window)) QVERIFY2(!page->IsBuilt(), qPrintable(page->objectName()));
        QCOMPARE(messages.messages(), QStringList());
    }

    void aPageBuiltLateShowsWhatItWouldHaveShown_data() {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<bool>("readFirst");  // the choices read before any page is shown
        QTest::newRow("one port") << QStringLiteral("16F877A") << true;
        QTest::newRow("one port, pages shown first") << QStringLiteral("16F877A") << false;
        QTest::newRow("two ports with BRG16") << QStringLiteral("18F46K22") << true;
        QTest::newRow("input-only pins, pages shown first") << QStringLiteral("18F4550") << false;
        QTest::newRow("no port, 12-bit converter") << QStringLiteral("12F675") << true;
    }
    void aPageBuiltLateShowsWhatItWouldHaveShown() {
        QFETCH(QString, chip);
        QFETCH(bool, readFirst);
        MessageRecorder messages;
        auto late = OpenWithPagesBuilt(folder_, false);
        auto early = OpenWithPagesBuilt(folder_, true);
        Drive(*late, chip);
        Drive(*early, chip);
        if (readFirst) {
            QCOMPARE(Configure(*late), Configure(*early));
            QCOMPARE(late->CurrentSetupText(), early->CurrentSetupText());
        }

        auto* pages = late->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        for (LazyPage* page : LazyPages(*late)) {
            pages->setCurrentWidget(page);  // as a click on its tab
            QVERIFY2(page->IsBuilt(), qPrintable(page->objectName()));
            auto* twin = early->findChild<QWidget*>(page->objectName());
            QVERIFY(twin);
            QCOMPARE(Shown(page), Shown(twin));
        }
        // Tab reaches a page's controls where the page stands, before the
        // buttons below the pages, however late the page was built.
        const QStringList order = FocusOrder(*late);
        for (LazyPage* page : LazyPages(*late))
            for (QWidget* w : page->findChildren<QWidget*>())
                if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty())
                    QVERIFY2(order.indexOf(w->objectName()) < order.indexOf(QStringLiteral("btnConfigure")),
                             qPrintable(w->objectName()));
        QCOMPARE(order, FocusOrder(*early));
        QCOMPARE(Configure(*late), Configure(*early));
        QCOMPARE(late->CurrentSetupText(), early->CurrentSetupText());
        QCOMPARE(messages.messages(), QStringList());
    }

    // The serial pages answer for their choices without being built.
    void theHeaderNeedsNoSerialPageBuilt() {
        MessageRecorder messages;
        auto window = OpenWithPagesBuilt(folder_, false);
        Drive(*window, QStringLiteral("18F46K22"));
        const QStringList header = Configure(*window);
        QVERIFY(!header.isEmpty());
        for (const char* name : {"tabUsart", "tabUsart1", "tabUSART2"})
            QVERIFY2(!window->findChild<LazyPage*>(QString::fromLatin1(name))->IsBuilt(), name);
        QCOMPARE(messages.messages(), QStringList());
    }

    // A page built after "Configure" still marks the header as out of date
    // when its choices change, and still marks the set-up as changed.
    void aPageBuiltLateIsWatched() {
        MessageRecorder messages;
        ProgramFolder folder;
        QFile bundled(BundledDatabase());
        QVERIFY(bundled.open(QIODevice::ReadOnly));
        folder.WriteDatabase(bundled.readAll());
        folder.WriteSettings("[Values]\r\nUCIndex=0\r\nUCChip=16F877A\r\n");  // opens on it, nothing changed
        auto window = OpenWithPagesBuilt(folder, false);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        Configure(*window);
        QVERIFY(!window->windowTitle().contains(QLatin1Char('*')));
        auto* pages = window->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        auto* usart = window->findChild<LazyPage*>(QStringLiteral("tabUsart"));
        QVERIFY(usart && !usart->IsBuilt());
        pages->setCurrentWidget(usart);
        auto* configure = window->findChild<QAbstractButton*>(QStringLiteral("chkUsartConfigure"));
        QVERIFY(configure);
        QVERIFY2(configure->text().contains(QLatin1Char('&')), qPrintable(configure->text()));
        QCOMPARE(window->findChild<QComboBox*>(QStringLiteral("cmbUsartBaud"))->accessibleName(),
                 QStringLiteral("Baud Rate"));
        configure->click();
        QVERIFY(window->findChild<QLabel*>(QStringLiteral("lblStale"))->isVisible());
        QTRY_VERIFY(window->windowTitle().contains(QLatin1Char('*')));
        QCOMPARE(messages.messages(), QStringList());
    }
};

QTEST_MAIN(TestLazyPages)
#include "tst_lazy_pages.moc"
