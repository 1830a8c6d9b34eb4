#pragma once
// Drives the main window as a user does, for tests that click a set-up
// together: turns to a control's page before using it and only uses controls
// that are on screen and enabled. A step that cannot be made marks the test
// failed.

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <memory>

#include "support/Controls.h"
#include "support/MainWindowFixture.h"
#include "support/ProgramFolder.h"

namespace pinforge::test {

class Window {
public:
    explicit Window(const ProgramFolder& folder) : main_(OpenMainWindow(folder, &created_)) {
        main_->show();
        exposed_ = QTest::qWaitForWindowExposed(main_.get());
        pages_ = Control<QTabWidget>(main_.get(), "PageControl1");
    }
    bool ready() const { return created_ && exposed_; }
    pinforge::gui::TfrmMain& main() { return *main_; }

    void pick(const QString& chip) { PickEntry(Control<QComboBox>(main_.get(), "cmbPICList"), chip); }

    void page(const char* name) {
        QWidget* page = Control<QWidget>(pages_, name);
        const int index = pages_->indexOf(page);
        QVERIFY2(pages_->isTabVisible(index), name);
        pages_->setCurrentIndex(index);
    }

    void click(const char* name) {
        auto* button = Control<QAbstractButton>(main_.get(), name);
        if (!reach(button)) return;
        button->click();
    }

    void choose(const char* combo, const QString& text) {
        auto* list = Control<QComboBox>(main_.get(), combo);
        if (!reach(list)) return;
        PickEntry(list, text);
    }

    void tick(const char* list, const QString& text) {
        auto* widget = Control<QListWidget>(main_.get(), list);
        if (!reach(widget)) return;
        const auto items = widget->findItems(text, Qt::MatchExactly);
        QVERIFY2(items.size() == 1, qPrintable(text));
        items.front()->setCheckState(Qt::Checked);
    }

    void portTab(const QString& caption) {
        auto* bar = Control<QTabBar>(main_.get(), "tabPortSetup");
        if (!reach(bar)) return;
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i) == caption) return bar->setCurrentIndex(i);
        QFAIL(qPrintable("no port tab " + caption));
    }

    QStringList configure() {
        Control<QPushButton>(main_.get(), "btnConfigure")->click();
        return Lines(Control<QPlainTextEdit>(main_.get(), "memMPASM"));
    }

private:
    // Turns to the page holding `control`; true when the user can then use it.
    bool reach(QWidget* control) {
        for (QWidget* w = control; w; w = w->parentWidget()) {
            const int index = pages_->indexOf(w);
            if (index < 0) continue;
            if (!pages_->isTabVisible(index)) break;
            pages_->setCurrentIndex(index);
            break;
        }
        const bool usable = control->isVisible() && control->isEnabled();
        if (!usable)
            QTest::qFail(qPrintable(control->objectName() + " is not on screen or not enabled"), __FILE__,
                         __LINE__);
        return usable;
    }

    bool created_ = false;
    bool exposed_ = false;
    std::unique_ptr<pinforge::gui::TfrmMain> main_;
    QTabWidget* pages_ = nullptr;
};

}  // namespace pinforge::test
