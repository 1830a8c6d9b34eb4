// The window at 200 % scale on a 1920 x 1080 screen: it fits the screen's
// available area (its client area scrolls), and a wider window gives the
// pages room, so the port tabs of a 16F1947 show without scroll arrows.

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "support/BuildPaths.h"
#include "support/Controls.h"
#include "support/FileBytes.h"
#include "support/MainWindowFixture.h"
#include "support/MessageRecorder.h"

using namespace pinforge::test;

class TestRoom : public QObject {
    Q_OBJECT

private slots:
    void fitsTheScreenAtScaleTwo() {
        MessageRecorder messages;
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(960, 540));  // 1920 x 1080 at 200 %
        ProgramFolder folder;
        QFile bundled(BundledDatabase());
        QVERIFY(bundled.open(QIODevice::ReadOnly));
        folder.WriteDatabase(bundled.readAll());
        auto window = OpenMainWindow(folder);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(window->height() <= room.height() && window->width() <= room.width(),
                 qPrintable(QString("%1 x %2 in %3 x %4").arg(window->width()).arg(window->height())
                                .arg(room.width()).arg(room.height())));

        // As wide as the screen: the 16F1947's seven port tabs all show.
        PickEntry(Control<QComboBox>(window.get(), "cmbPICList"), QStringLiteral("16F1947"));
        window->resize(room.width() - 16, window->height());
        auto* pages = Control<QTabWidget>(window.get(), "PageControl1");
        pages->setCurrentWidget(Control<QWidget>(window.get(), "tabPorts"));
        QCoreApplication::processEvents();
        auto* bar = Control<QTabBar>(window.get(), "tabPortSetup");
        QCOMPARE(bar->count(), 7);
        QVERIFY2(bar->tabRect(bar->count() - 1).right() < bar->width(),
                 qPrintable(QString("last tab ends at %1 of %2").arg(bar->tabRect(bar->count() - 1).right()).arg(bar->width())));
        QCOMPARE(messages.messages(), QStringList());
    }

    // The 18F46K22 shows every page there is, two serial ports among them:
    // picked in a window at its start size, its whole tab row shows, the
    // window wider by what the row lacked; a chip with fewer pages then
    // leaves the window as it is.
    void aChipWithEveryPageShowsItsWholeTabRow() {
        MessageRecorder messages;
        ProgramFolder folder;
        folder.WriteDatabase(ReadAll(BundledDatabase()));
        auto window = OpenMainWindow(folder);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto* chips = Control<QComboBox>(window.get(), "cmbPICList");
        PickEntry(chips, QStringLiteral("16F877A"));
        const int startWidth = window->width();
        PickEntry(chips, QStringLiteral("18F46K22"));
        QCoreApplication::processEvents();
        auto* pages = Control<QTabWidget>(window.get(), "PageControl1");
        const QTabBar* bar = pages->tabBar();
        int last = -1;
        for (int i = 0; i < bar->count(); ++i)
            if (bar->isTabVisible(i)) last = i;
        QCOMPARE(bar->tabText(last), QStringLiteral("USART2"));
        QVERIFY2(bar->tabRect(last).right() < bar->width(),
                 qPrintable(QString("last tab ends at %1 of %2").arg(bar->tabRect(last).right()).arg(bar->width())));
        QVERIFY(window->width() > startWidth);
        QVERIFY(window->width() <= QGuiApplication::primaryScreen()->availableGeometry().width());
        const int grown = window->width();
        PickEntry(chips, QStringLiteral("12F675"));
        QCOMPARE(window->width(), grown);
        QCOMPARE(messages.messages(), QStringList());
    }
};

// The screen is set before the application starts: one 1920 x 1080 screen,
// shown at 200 %. The platform's arguments are separated by colons, so the
// file's name is relative to the working folder: an absolute path on Windows
// begins with a drive and its colon.
int main(int argc, char** argv) {
    const QString config = QStringLiteral("pinforge-room-screens-%1.json").arg(QCoreApplication::applicationPid());
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    file.write(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1920, "height": 1080,
                  "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestRoom test;
    const int failed = QTest::qExec(&test, argc, argv);
    QFile::remove(config);
    return failed;
}

#include "tst_room.moc"
