// The option controls of the ADC and Comparator pages, clicked as a user
// clicks them: the two pages in a page control of their own, and once in
// the main window.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>

#include "core/choices/adc_offer.h"
#include "gui/AdcTab.h"
#include "gui/ComparatorTab.h"
#include "gui/TfrmMain.h"
#include "support/Controls.h"
#include "support/FixtureRecords.h"
#include "support/MainWindowFixture.h"
#include "support/MessageRecorder.h"

using pinforge::gui::AdcTab;
using pinforge::gui::ComparatorTab;

class TestOptionControls : public QObject {
    Q_OBJECT

    std::unique_ptr<QTabWidget> pages;
    AdcTab* adc = nullptr;
    ComparatorTab* comparator = nullptr;

    template <typename T>
    T* find(const QString& name) const {
        // A page builds its controls when first looked at.
        pinforge::gui::BuildAllPages(pages.get());
        T* widget = pages->findChild<T*>(name);
        if (!widget) qFatal("no control %s", qPrintable(name));
        return widget;
    }
    QCheckBox* box(const QString& name) const { return find<QCheckBox>(name); }
    QGroupBox* group(const QString& name) const { return find<QGroupBox>(name); }

    // The user turns to the box's page and clicks the box.
    void userClicks(QAbstractButton* button) {
        for (QWidget* w = button; w; w = w->parentWidget()) {
            const int index = pages->indexOf(w);
            if (index < 0) continue;
            if (pages->isTabVisible(index)) pages->setCurrentIndex(index);
            break;
        }
        button->click();
    }

private slots:
    void init() {
        pages = std::make_unique<QTabWidget>();
        comparator = new ComparatorTab;
        adc = new AdcTab(comparator);
        adc->FillSampleTimes();
        pages->addTab(adc, "ADC");
        pages->addTab(comparator, "Comparator");
        pages->show();
        QVERIFY(QTest::qWaitForWindowExposed(pages.get()));
    }
    void cleanup() { pages.reset(); }

    // Each row: the boxes clicked before (to reach the starting state), the
    // user's click, then the state of the three coupled boxes and the group.
    void couplingNetEffect_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("click");
        QTest::addColumn<bool>("configure");
        QTest::addColumn<bool>("allAnalog");
        QTest::addColumn<bool>("compAll");
        QTest::addColumn<bool>("groupShown");
        const QString C = "chkConfigureADC", A = "chkADCAllAnalog", K = "chkCompAllAnalog";
        QTest::newRow("ticks Configure") << QStringList{} << C << true << false << false << true;
        QTest::newRow("unticks Configure") << QStringList{C} << C << false << true << true << false;
        QTest::newRow("ticks All Analog") << QStringList{} << A << false << true << true << false;
        QTest::newRow("ticks All Analog while Configure ticked")
            << QStringList{C} << A << false << true << true << false;
        QTest::newRow("unticks All Analog") << QStringList{A} << A << false << false << false << false;
        QTest::newRow("ticks All Comparator") << QStringList{} << K << false << true << true << false;
        // The converter configured, the comparators are switched off on
        // their own (12F675 reading AN0 with GP0/GP1 digital).
        QTest::newRow("ticks All Comparator while Configure ticked")
            << QStringList{C} << K << true << false << true << true;
        QTest::newRow("ticks Configure after All Comparator")
            << QStringList{K} << C << true << false << true << true;
        QTest::newRow("unticks All Comparator while Configure ticked")
            << QStringList{C, K} << K << true << false << false << true;
        QTest::newRow("unticks All Comparator") << QStringList{K} << K << false << false << false << false;
        // All Analog had ticked the comparators off; they stay off.
        QTest::newRow("ticks Configure after All Analog")
            << QStringList{A} << C << true << false << true << true;
    }
    void couplingNetEffect() {
        QFETCH(QStringList, before);
        QFETCH(QString, click);
        QFETCH(bool, configure);
        QFETCH(bool, allAnalog);
        QFETCH(bool, compAll);
        QFETCH(bool, groupShown);
        for (const QString& name : before) userClicks(box(name));

        userClicks(box(click));

        QCOMPARE(box("chkConfigureADC")->isChecked(), configure);
        QCOMPARE(box("chkADCAllAnalog")->isChecked(), allAnalog);
        QCOMPARE(box("chkCompAllAnalog")->isChecked(), compAll);
        QCOMPARE(!group("grpConfigADC")->isHidden(), groupShown);
    }

    // In the main window, on a chip without ADC pins (its ADC page is out of
    // the tab row), a real mouse click on the Comparator page's box still
    // ticks the ADC page's box.
    void comparatorBoxTicksTheHiddenAdcPagesBox() {
        pinforge::test::MessageRecorder messages;
        pinforge::test::ProgramFolder folder;
        folder.WriteRecords({pinforge::test::kRecord16F628});
        auto window = pinforge::test::OpenMainWindow(folder);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto* mainPages = pinforge::test::Control<QTabWidget>(window.get(), "PageControl1");
        QVERIFY(!pinforge::test::IsTabShown(mainPages, "tabADC"));
        QVERIFY(pinforge::test::IsTabShown(mainPages, "tabComparator"));
        mainPages->setCurrentWidget(pinforge::test::Control(window.get(), "tabComparator"));
        auto* compAll = pinforge::test::Control<QCheckBox>(window.get(), "chkCompAllAnalog");

        QTest::mouseClick(compAll, Qt::LeftButton, {}, QPoint(compAll->height() / 2, compAll->height() / 2));

        QVERIFY(compAll->isChecked());
        QVERIFY(pinforge::test::Control<QCheckBox>(window.get(), "chkADCAllAnalog")->isChecked());
        QVERIFY(!pinforge::test::Control<QCheckBox>(window.get(), "chkConfigureADC")->isChecked());
        QVERIFY(messages.messages().isEmpty());
    }

    void dependentControlsFollowTheirBox_data() {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("dependent");
        QTest::addColumn<bool>("byVisibility");  // else by being enabled
        QTest::newRow("Channel Select") << "chkADCChannelSelect" << "cmbADCChannelSelect" << false;
        QTest::newRow("Clock Source") << "chkADCMPASMClockSource" << "cmbMPASMADCClockSource" << false;
        QTest::newRow("ADC Initial State") << "chkADON" << "cmbADCOn" << false;
        QTest::newRow("Justification") << "chkJustification" << "grpJustification" << true;
    }
    void dependentControlsFollowTheirBox() {
        QFETCH(QString, boxName);
        QFETCH(QString, dependent);
        QFETCH(bool, byVisibility);
        pinforge::AdcTabContent content;
        content.clockSources = {"00 = FOSC/2", "01 = FOSC/8", "10 = FOSC/32", "11 = FRC"};
        for (unsigned v = 0; v < 8; ++v) content.channelCodes.push_back(pinforge::CodeEntry(v, 3));
        adc->ResetForChip();
        adc->ShowJustificationBox();
        adc->Populate(content);
        userClicks(box("chkConfigureADC"));
        find<QRadioButton>("rdoSetADCRegistersDirectly")->click();
        QWidget* target = find<QWidget>(dependent);
        auto on = [&] { return byVisibility ? target->isVisible() : target->isEnabled(); };
        QVERIFY(!on());

        userClicks(box(boxName));
        QVERIFY(on());
        auto* list = qobject_cast<QComboBox*>(target);
        if (list) list->setCurrentIndex(list->count() - 1);

        userClicks(box(boxName));
        QVERIFY(!on());
        if (list) QCOMPARE(list->currentIndex(), list->count() - 1);  // the choice stays
    }

    void styleButtonsSwitchTheGroups() {
        QGroupBox* config = group("grpConfigADC");
        QGroupBox* pbp = group("grpPBPADCDefines");
        QGroupBox* registers = group("grpMPASMADCDefines");
        QVERIFY(config->isHidden());

        // While "Configure Built-In ADC" is unticked the groups switch unseen.
        find<QRadioButton>("rdoSetADCRegistersDirectly")->click();
        QVERIFY(pbp->isHidden());
        QVERIFY(!registers->isHidden());
        QVERIFY(!registers->isVisible());

        userClicks(box("chkConfigureADC"));
        QVERIFY(registers->isVisible());
        QVERIFY(!pbp->isVisible());

        find<QRadioButton>("rdoUsePBPAdcDefines")->click();
        QVERIFY(pbp->isVisible());
        QVERIFY(!registers->isVisible());

        // Selecting a style button from code switches the groups too.
        find<QRadioButton>("rdoSetADCRegistersDirectly")->setChecked(true);
        QVERIFY(registers->isVisible());
        QVERIFY(!pbp->isVisible());
    }

    // The style pair, the resolution buttons and the justification pair are
    // three independent choices, although all sit inside one group box.
    void styleButtonsLeaveTheOtherRadioChoicesAlone() {
        auto radio = [this](const char* name) { return find<QRadioButton>(name); };
        userClicks(box("chkConfigureADC"));
        radio("rdoADC10bit")->click();
        radio("rdoADCJustifyRight")->click();

        radio("rdoUsePBPAdcDefines")->click();  // already selected
        QVERIFY(radio("rdoUsePBPAdcDefines")->isChecked());
        radio("rdoSetADCRegistersDirectly")->click();
        radio("rdoUsePBPAdcDefines")->click();
        QVERIFY(radio("rdoUsePBPAdcDefines")->isChecked());
        QVERIFY(!radio("rdoSetADCRegistersDirectly")->isChecked());
        QVERIFY(radio("rdoADC10bit")->isChecked());
        QVERIFY(radio("rdoADCJustifyRight")->isChecked());

        radio("rdoADC12bit")->click();
        QVERIFY(radio("rdoUsePBPAdcDefines")->isChecked());
        QVERIFY(radio("rdoADCJustifyRight")->isChecked());
    }
};

QTEST_MAIN(TestOptionControls)
#include "tst_optioncontrols.moc"
