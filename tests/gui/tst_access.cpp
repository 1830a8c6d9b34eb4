// Keyboard and screen-reader access over the whole main window, whichever
// pages it holds: access keys, the command keys, the focus, and a name that
// makes sense alone for every control.

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QtTest>

#include "support/Controls.h"
#include "support/FixtureRecords.h"
#include "support/MainWindowFixture.h"
#include "support/MessageRecorder.h"

using namespace pinforge::test;
using pinforge::gui::TfrmMain;

namespace {

QChar AccessKey(const QString& caption) {
    const int at = caption.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < caption.size() ? caption.at(at + 1).toUpper() : QChar();
}

QString AccessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// Controls a user reaches with the keyboard, on screen now.
QList<QWidget*> FocusableShown(QWidget* root) {
    QList<QWidget*> found;
    for (QWidget* w : root->findChildren<QWidget*>())
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty() &&
            !w->objectName().startsWith(QLatin1String("qt_")) && !qobject_cast<QTabWidget*>(w))
            found << w;
    return found;
}

}  // namespace

class TestAccess : public QObject {
    Q_OBJECT

    std::unique_ptr<TfrmMain> open(ProgramFolder& folder) {
        auto window = OpenMainWindow(folder);
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get())) qWarning("window not active");
        return window;
    }

private slots:
    void menusAndCaptionsHaveAccessKeys() {
        MessageRecorder messages;
        ProgramFolder folder;
        folder.WriteRecords({kRecord16F877A});
        auto window = open(folder);
        // Every visible menu and command, each letter once per menu.
        QSet<QChar> bar;
        for (QAction* menu : window->menuBar()->actions()) {
            if (!menu->isVisible()) continue;
            const QChar key = AccessKey(menu->text());
            QVERIFY2(!key.isNull() && !bar.contains(key), qPrintable(menu->text()));
            bar.insert(key);
            QSet<QChar> items;
            for (QAction* item : menu->menu()->actions()) {
                if (!item->isVisible() || item->isSeparator()) continue;
                const QChar itemKey = AccessKey(item->text());
                QVERIFY2(!itemKey.isNull() && !items.contains(itemKey), qPrintable(item->text()));
                items.insert(itemKey);
            }
        }
        QCOMPARE(window->menuBar()->actions().front()->text(), QStringLiteral("&File"));
        // On every page: its captions and the window's own, each key once.
        auto* pages = Control<QTabWidget>(window.get(), "PageControl1");
        for (int i = 0; i < pages->count(); ++i) {
            if (!pages->isTabVisible(i)) continue;
            pages->setCurrentIndex(i);
            QMap<QChar, QString> keys;
            for (QWidget* w : window->findChildren<QWidget*>()) {
                if (!w->isVisible() || w->objectName().isEmpty() || w->objectName().startsWith("qt_")) continue;
                QString caption;
                if (auto* button = qobject_cast<QAbstractButton*>(w)) caption = button->text();
                if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy()) caption = label->text();
                if (caption.isEmpty()) continue;
                const QChar key = AccessKey(caption);
                // The Ports page's rows repeat their captions: they have none.
                if (key.isNull()) {
                    QVERIFY2(w->parentWidget()->objectName().startsWith("pnl") || w->objectName().startsWith("chk"),
                             qPrintable(w->objectName() + " has no access key"));
                    continue;
                }
                QVERIFY2(!keys.contains(key), qPrintable(caption + " and " + keys.value(key) + " share a key"));
                keys.insert(key, caption);
            }
        }
        QCOMPARE(Control<QLabel>(window.get(), "Label1")->text(), QStringLiteral("&Select PIC"));
        QCOMPARE(messages.messages(), QStringList());
    }

    void commandKeys() {
        MessageRecorder messages;
        ProgramFolder folder;
        folder.WriteRecords({kRecord16F877A});
        auto window = open(folder);
        Control<QCheckBox>(window.get(), "chkBootloader")->setChecked(true);
        auto* pane = Control<QPlainTextEdit>(window.get(), "memMPASM");
        for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::Key_F5)}) {
            pane->clear();
            QTest::keySequence(window.get(), keys);
            QCOMPARE(Lines(pane), QStringList{"DEFINE LOADER_USED 1"});
        }
        QGuiApplication::clipboard()->clear();
        QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("DEFINE LOADER_USED 1\n"));
        QTest::keySequence(window.get(), QKeySequence::Find);
        QVERIFY(Control<QWidget>(window.get(), "edtChipSearch")->hasFocus());
        QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        QVERIFY(!window->isVisible());
        QCOMPARE(messages.messages(), QStringList());
    }

    // Each control on each page of each chip has a name that makes sense
    // alone; the pin buttons name their pin.
    void everyControlHasAnAccessibleName() {
        MessageRecorder messages;
        ProgramFolder folder;
        folder.WriteRecords({kRecord16F877A, kRecord16F628, kRecord16F999});
        auto window = open(folder);
        auto* pages = Control<QTabWidget>(window.get(), "PageControl1");
        auto* chips = Control<QComboBox>(window.get(), "cmbPICList");
        QSet<QString> unnamed;
        for (int chip = 0; chip < chips->count(); ++chip) {
            PickEntry(chips, chip);
            Control<QCheckBox>(window.get(), "chkConfigureADC")->setChecked(true);
            for (const char* style : {"rdoUsePBPAdcDefines", "rdoSetADCRegistersDirectly"}) {
                Control<QRadioButton>(window.get(), style)->setChecked(true);
                for (int i = 0; i < pages->count(); ++i) {
                    if (!pages->isTabVisible(i)) continue;
                    pages->setCurrentIndex(i);
                    for (QWidget* w : FocusableShown(window.get()))
                        if (AccessibleName(w).isEmpty()) unnamed.insert(pages->widget(i)->objectName() + ": " + w->objectName());
                }
            }
        }
        QStringList missing = unnamed.values();
        missing.sort();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
        // The chip list is labelled by "Select PIC" (on Linux a drop-down's
        // name is its current entry, and the label comes by the relation).
        auto* chipList = Control<QWidget>(window.get(), "cmbPICList");
        QCOMPARE(chipList->accessibleName(), QStringLiteral("Select PIC"));
        QStringList labels;
        for (const auto& [label, relation] : QAccessible::queryAccessibleInterface(chipList)->relations(QAccessible::Label))
            labels << label->text(QAccessible::Name);
        QCOMPARE(labels, QStringList{"Select PIC"});
        QCOMPARE(AccessibleName(Control<QWidget>(window.get(), "memInfo")), QStringLiteral("Chip facts"));
        QCOMPARE(AccessibleName(Control<QWidget>(window.get(), "memMPASM")), QStringLiteral("Header"));
        PickEntry(chips, 0);
        pages->setCurrentWidget(Control<QWidget>(window.get(), "tabPorts"));
        QCOMPARE(AccessibleName(Control<QWidget>(window.get(), "rdo3I")), QStringLiteral("PORTA.3 Input"));
        QCOMPARE(AccessibleName(Control<QWidget>(window.get(), "rdo3O")), QStringLiteral("PORTA.3 Output"));
        QCOMPARE(AccessibleName(Control<QWidget>(window.get(), "rdo3H")), QStringLiteral("PORTA.3 High"));
        QCOMPARE(AccessibleName(Control<QWidget>(window.get(), "rdo3L")), QStringLiteral("PORTA.3 Low"));
        QCOMPARE(messages.messages(), QStringList());
    }
};

QTEST_MAIN(TestAccess)
#include "tst_access.moc"
