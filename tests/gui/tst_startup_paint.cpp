// The window paints its pages once at start-up. A layout first activated
// while the window shows itself, or a drop-down list that measures itself
// again at its first show, leaves a layout request that is handled after the
// first paint; the tab widget then lays itself out and paints the whole page
// a second time, 5-15 ms later (as long again as the first paint).

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QTabWidget>
#include <QtTest>

#include "support/BuildPaths.h"
#include "support/MainWindowFixture.h"
#include "support/MessageRecorder.h"

using namespace pinforge::test;

namespace {

// Counts the paints of every widget of the application by object name.
class PaintCounter : public QObject {
public:
    PaintCounter() { qApp->installEventFilter(this); }
    int Paints(const QString& name) const { return paints_.value(name); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints_[watched->objectName()];
        return QObject::eventFilter(watched, event);
    }

private:
    QHash<QString, int> paints_;
};

}  // namespace

class TestStartupPaint : public QObject {
    Q_OBJECT

private slots:
    // Chips whose first page differs: pull-ups of one port or of two, the
    // internal oscillator's box, a PIC18 with its many pages.
    void thePagesPaintOnceAtStartUp_data() {
        QTest::addColumn<QString>("chip");
        QTest::newRow("16F877A") << QStringLiteral("16F877A");
        QTest::newRow("12F675") << QStringLiteral("12F675");
        QTest::newRow("16F1947") << QStringLiteral("16F1947");
        QTest::newRow("18F4550") << QStringLiteral("18F4550");
    }

    void thePagesPaintOnceAtStartUp() {
        QFETCH(QString, chip);
        MessageRecorder messages;
        ProgramFolder folder;
        QFile bundled(BundledDatabase());
        QVERIFY(bundled.open(QIODevice::ReadOnly));
        folder.WriteDatabase(bundled.readAll());
        folder.WriteSettings("[Values]\r\nUCIndex=0\r\nUCChip=" + chip.toLatin1() + "\r\n");
        auto window = OpenMainWindow(folder);
        PaintCounter counter;
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY(counter.Paints(QStringLiteral("PageControl1")) > 0);
        // The second paint came within 15 ms; give it ten times that.
        QTest::qWait(150);
        QCOMPARE(window->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->currentWidget()->objectName(),
                 QStringLiteral("tabGeneral"));
        QCOMPARE(counter.Paints(QStringLiteral("PageControl1")), 1);
        QCOMPARE(counter.Paints(QStringLiteral("tabGeneral")), 1);
        QCOMPARE(counter.Paints(QStringLiteral("memInfo")), 1);
        QCOMPARE(messages.messages(), QStringList());
    }
};

QTEST_MAIN(TestStartupPaint)
#include "tst_startup_paint.moc"
