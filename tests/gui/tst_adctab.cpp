// The ADC page's population and the reading of its controls, on an AdcTab
// of its own.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QtTest>

#include "gui/LazyPage.h"
#include <memory>

#include "core/choices/adc_offer.h"
#include "core/header/header_generator.h"
#include "gui/AdcTab.h"
#include "gui/ComparatorTab.h"

using pinforge::AdcTabContent;
using pinforge::HeaderOptions;
using pinforge::gui::AdcTab;
using pinforge::gui::ComparatorTab;

class TestAdcTab : public QObject {
    Q_OBJECT

    std::unique_ptr<ComparatorTab> comparator;
    std::unique_ptr<AdcTab> adc;

    template <typename T>
    T* find(const char* name) const {
        // A page builds its controls when first looked at.
        pinforge::gui::BuildAllPages(adc.get());
        T* widget = adc->findChild<T*>(name);
        if (!widget) qFatal("no control %s", name);
        return widget;
    }
    QCheckBox* box(const char* name) const { return find<QCheckBox>(name); }
    QComboBox* list(const char* name) const { return find<QComboBox>(name); }
    QRadioButton* radio(const char* name) const { return find<QRadioButton>(name); }
    QStringList items(const char* name) const {
        QStringList texts;
        for (int i = 0; i < list(name)->count(); ++i) texts << list(name)->itemText(i);
        return texts;
    }

    static AdcTabContent checkListChip() {
        AdcTabContent content;
        content.clockSources = {"000 = FOSC/2", "001 = FOSC/8", "010 = FOSC/32", "011 = FRC",
                                "100 = FOSC/4", "101 = FOSC/16", "110 = FOSC/64", "111 = FRC"};
        for (unsigned v = 0; v < 16; ++v) content.channelCodes.push_back(pinforge::CodeEntry(v, 4));
        content.analogCaption = "Configuration (ANS)";
        content.checkItems = {"AN0 is analog", "AN1 is analog", "AN2 is analog"};
        content.showCheckList = true;
        return content;
    }
    static AdcTabContent codeListChip() {
        AdcTabContent content;
        content.clockSources = {"00 = FOSC/2", "01 = FOSC/8", "10 = FOSC/32", "11 = FRC"};
        content.analogCaption = "Configuration (PCFG)";
        for (unsigned v = 0; v < 16; ++v) content.configCodes.push_back(pinforge::CodeEntry(v, 4));
        content.showCheckList = false;
        return content;
    }

private slots:
    void init() {
        comparator = std::make_unique<ComparatorTab>();
        adc = std::make_unique<AdcTab>(comparator.get());
        adc->FillSampleTimes();
    }
    void cleanup() {
        adc.reset();
        comparator.reset();
    }

    // Right after start-up the page reads as the header's default options.
    void startStateReadsAsTheDefaults() {
        HeaderOptions read;
        read.pbpDefines = false;
        read.sampleTime.clear();
        read.adcOnText.clear();
        read.justifyLeft = false;
        read.resolution = pinforge::AdcResolution::None;
        adc->ReadOptions(read);

        const HeaderOptions defaults;
        QCOMPARE(read.configureAdc, defaults.configureAdc);
        QCOMPARE(read.pbpDefines, defaults.pbpDefines);
        QCOMPARE(read.setRegistersDirectly, defaults.setRegistersDirectly);
        QVERIFY(read.resolution == defaults.resolution);
        QCOMPARE(read.pbpClockIndex, defaults.pbpClockIndex);
        QCOMPARE(read.sampleTime, defaults.sampleTime);
        QCOMPARE(read.adcOnText, defaults.adcOnText);
        QCOMPARE(read.justifyLeft, defaults.justifyLeft);
        QCOMPARE(read.adcAllAnalog, defaults.adcAllAnalog);
        QCOMPARE(read.compAllAnalog, defaults.compAllAnalog);
        QCOMPARE(list("cmbPBPADCSampleTime")->count(), 501);
        QCOMPARE(list("cmbPBPADCSampleTime")->itemText(500), QString("500"));
    }

    void populateFillsListsAndClearsTheChoices() {
        // Choices left over from the previous chip; "Clock Source" and "ADC
        // Initial State" stay in their start state (unticked, list enabled).
        box("chkADCChannelSelect")->setChecked(true);
        adc->ShowJustificationBox();
        box("chkJustification")->setChecked(true);
        radio("rdoADCJustifyRight")->setChecked(true);
        list("cmbADCOn")->setCurrentIndex(1);

        adc->Populate(checkListChip());
        adc->SelectFirstConfigCode();

        QCOMPARE(items("cmbPBPADCClockSource"), items("cmbMPASMADCClockSource"));
        QCOMPARE(list("cmbPBPADCClockSource")->count(), 8);
        QCOMPARE(list("cmbPBPADCClockSource")->currentIndex(), 0);
        QCOMPARE(list("cmbMPASMADCClockSource")->currentIndex(), 0);
        QCOMPARE(list("cmbADCChannelSelect")->count(), 16);
        QCOMPARE(list("cmbADCChannelSelect")->currentText(), QString("0000 (0)"));
        QCOMPARE(list("cmbADCOn")->currentText(), QString("On"));
        for (const char* name : {"chkADCChannelSelect", "chkADCMPASMClockSource", "chkADON",
                                 "chkJustification"})
            QVERIFY2(!box(name)->isChecked(), name);
        for (const char* name : {"cmbADCChannelSelect", "cmbMPASMADCClockSource", "cmbADCOn"})
            QVERIFY2(!list(name)->isEnabled(), name);
        QVERIFY(find<QGroupBox>("grpJustification")->isHidden());
        QVERIFY(radio("rdoADCJustifyLeft")->isChecked());

        QCOMPARE(find<QLabel>("lblADCConfigA")->text(), QString("Configuration (ANS)"));
        auto* checkList = find<QListWidget>("chklstADCConfigA");
        QCOMPARE(checkList->count(), 3);
        for (int i = 0; i < checkList->count(); ++i) {
            QCOMPARE(checkList->item(i)->checkState(), Qt::Unchecked);
            QVERIFY(checkList->item(i)->flags() & Qt::ItemIsUserCheckable);
        }
        QVERIFY(!checkList->isHidden());
        QVERIFY(list("cmbADCConfigA")->isHidden());
        QVERIFY(find<QLabel>("lblConsult")->isHidden());

        // The next chip: a code list, four clock sources, no channels.
        checkList->item(1)->setCheckState(Qt::Checked);
        box("chkADCMPASMClockSource")->setChecked(true);
        box("chkADON")->setChecked(true);
        adc->Populate(codeListChip());
        adc->SelectFirstConfigCode();

        QCOMPARE(checkList->count(), 0);
        QVERIFY(!box("chkADCMPASMClockSource")->isChecked());
        QVERIFY(!box("chkADON")->isChecked());
        QCOMPARE(list("cmbPBPADCClockSource")->count(), 4);
        QCOMPARE(list("cmbADCChannelSelect")->count(), 0);
        QCOMPARE(list("cmbADCChannelSelect")->currentIndex(), -1);
        QCOMPARE(list("cmbADCConfigA")->count(), 16);
        QCOMPARE(list("cmbADCConfigA")->currentIndex(), 0);
        QVERIFY(checkList->isHidden());
        QVERIFY(!list("cmbADCConfigA")->isHidden());
        QVERIFY(!find<QLabel>("lblConsult")->isHidden());

        // A chip without an analog-select area leaves the area as it was.
        adc->Populate(AdcTabContent{});
        QCOMPARE(list("cmbADCConfigA")->count(), 0);
        QCOMPARE(list("cmbPBPADCClockSource")->currentIndex(), -1);
        QVERIFY(checkList->isHidden());
        QVERIFY(!list("cmbADCConfigA")->isHidden());
    }

    void resolutionButtons_data() {
        QTest::addColumn<QString>("tickedBefore");
        QTest::addColumn<int>("adcBits");
        QTest::addColumn<bool>("shows12");
        QTest::addColumn<bool>("shows10");
        QTest::addColumn<QString>("tickedAfter");
        QTest::newRow("8 bits, 12 ticked") << "rdoADC12bit" << 8 << false << false << "rdoADC8bit";
        QTest::newRow("10 bits, 12 ticked") << "rdoADC12bit" << 10 << false << true << "rdoADC10bit";
        QTest::newRow("10 bits, 8 ticked") << "rdoADC8bit" << 10 << false << true << "rdoADC8bit";
        QTest::newRow("12 bits, 10 ticked") << "rdoADC10bit" << 12 << true << true << "rdoADC10bit";
    }
    void resolutionButtons() {
        QFETCH(QString, tickedBefore);
        QFETCH(int, adcBits);
        QFETCH(bool, shows12);
        QFETCH(bool, shows10);
        QFETCH(QString, tickedAfter);
        // The previous chip had an 8-bit converter; the reset offers all three again.
        adc->OfferResolutions(pinforge::ApplyAdcBitsRule(8, {}));
        adc->ResetForChip();
        QVERIFY(!radio("rdoADC12bit")->isHidden());
        QVERIFY(!radio("rdoADC10bit")->isHidden());
        radio(qPrintable(tickedBefore))->setChecked(true);

        adc->OfferResolutions(pinforge::ApplyAdcBitsRule(adcBits, {}));

        QCOMPARE(!radio("rdoADC12bit")->isHidden(), shows12);
        QCOMPARE(!radio("rdoADC10bit")->isHidden(), shows10);
        QVERIFY(!radio("rdoADC8bit")->isHidden());
        QVERIFY(radio(qPrintable(tickedAfter))->isChecked());
        HeaderOptions read;
        adc->ReadOptions(read);
        const auto expected = tickedAfter == "rdoADC8bit"    ? pinforge::AdcResolution::Bits8
                              : tickedAfter == "rdoADC10bit" ? pinforge::AdcResolution::Bits10
                                                             : pinforge::AdcResolution::Bits12;
        QVERIFY(read.resolution == expected);
    }

    void justificationBoxFollowsTheChip() {
        adc->ShowJustificationBox();
        box("chkJustification")->setChecked(true);
        QVERIFY(!find<QGroupBox>("grpJustification")->isHidden());

        adc->ResetForChip();
        QVERIFY(box("chkJustification")->isHidden());
        QVERIFY(find<QGroupBox>("grpJustification")->isHidden());
    }

    void readOptionsTakesEveryControl() {
        adc->Populate(checkListChip());
        find<QListWidget>("chklstADCConfigA")->item(0)->setCheckState(Qt::Checked);
        find<QListWidget>("chklstADCConfigA")->item(2)->setCheckState(Qt::Checked);
        radio("rdoSetADCRegistersDirectly")->setChecked(true);
        radio("rdoADC10bit")->setChecked(true);
        list("cmbPBPADCClockSource")->setCurrentIndex(2);
        list("cmbPBPADCSampleTime")->setCurrentIndex(125);
        box("chkADCChannelSelect")->setChecked(true);
        list("cmbADCChannelSelect")->setCurrentIndex(5);
        box("chkADCMPASMClockSource")->setChecked(true);
        list("cmbMPASMADCClockSource")->setCurrentIndex(3);
        box("chkADON")->setChecked(true);
        list("cmbADCOn")->setCurrentIndex(1);
        box("chkJustification")->setChecked(true);
        radio("rdoADCJustifyRight")->setChecked(true);
        box("chkConfigureADC")->setChecked(true);

        HeaderOptions read;
        adc->ReadOptions(read);

        QVERIFY(read.configureAdc);
        QVERIFY(!read.adcAllAnalog);
        QVERIFY(!read.compAllAnalog);
        QVERIFY(!read.pbpDefines);
        QVERIFY(read.setRegistersDirectly);
        QVERIFY(read.resolution == pinforge::AdcResolution::Bits10);
        QCOMPARE(read.pbpClockIndex, 2);
        QCOMPARE(read.sampleTime, std::string("125"));
        QVERIFY((read.analogTicks == std::vector<bool>{true, false, true}));
        QVERIFY(read.channelSelect);
        QCOMPARE(read.channelText, std::string("0101 (5)"));
        QVERIFY(read.mpasmClock);
        QCOMPARE(read.mpasmClockText, std::string("011 = FRC"));
        QVERIFY(read.adcInitialState);
        QCOMPARE(read.adcOnText, std::string("Off"));
        QVERIFY(read.justification);
        QVERIFY(!read.justifyLeft);

        adc->Populate(codeListChip());
        list("cmbADCConfigA")->setCurrentIndex(6);
        adc->ReadOptions(read);
        QCOMPARE(read.adcConfigText, std::string("0110 (6)"));
        QVERIFY(read.analogTicks.empty());
        QVERIFY(!read.channelSelect);
        QCOMPARE(read.channelText, std::string());
    }

    // The conversion clock at the speed PBP is told: the chosen item's TAD
    // beside its list, too-fast items marked, and a warning below the chip's
    // minimum (1.6 us on the 12F675) while the header sets that clock.
    void conversionClockFollowsTheSpeed() {
        adc->Populate(checkListChip());
        adc->SetClock("12F675", 4);
        box("chkConfigureADC")->click();
        auto* tad = find<QLabel>("lblPBPADCTad");
        auto* warning = find<QLabel>("lblADCClockWarning");
        QCOMPARE(tad->text(), QStringLiteral("TAD 0.5 us at 4 MHz (minimum 1.6 us)"));
        QVERIFY(!warning->isHidden());
        QVERIFY2(warning->text().startsWith(QStringLiteral("The A/D clock FOSC/2")) && warning->text().contains(QStringLiteral("below the 12F675's minimum of 1.6 us")), qPrintable(warning->text()));
        QVERIFY(list("cmbPBPADCClockSource")->itemData(0, Qt::ToolTipRole).toString().startsWith(QStringLiteral("Too fast")));
        QVERIFY(!list("cmbPBPADCClockSource")->itemData(1, Qt::ToolTipRole).isValid());  // FOSC/8: 2 us

        list("cmbPBPADCClockSource")->setCurrentIndex(1);
        QCOMPARE(tad->text(), QStringLiteral("TAD 2 us at 4 MHz (minimum 1.6 us)"));
        QVERIFY(warning->isHidden());
        adc->SetClock("12F675", 20);  // FOSC/8 at 20 MHz is 0.4 us
        QVERIFY(!warning->isHidden());
        list("cmbPBPADCClockSource")->setCurrentIndex(3);
        QCOMPARE(tad->text(), QStringLiteral("TAD: the converter's own RC clock, always in range"));
        QVERIFY(warning->isHidden());
        box("chkConfigureADC")->click();  // nothing set up: nothing to warn of
        list("cmbPBPADCClockSource")->setCurrentIndex(0);
        QVERIFY(warning->isHidden());
    }
};

QTEST_MAIN(TestAdcTab)
#include "tst_adctab.moc"
