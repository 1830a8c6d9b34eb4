#include "gui/AdcTab.h"

#include <QColor>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStringList>
#include <string>
#include <vector>

#include "core/chip/adc_timing.h"
#include "core/header/header_generator.h"
#include "core/chip/record_decoder.h"
#include "core/choices/couplings.h"
#include "gui/ComparatorTab.h"
#include "gui/WidgetHelpers.h"

namespace pinforge::gui {

namespace {

void FillList(QComboBox* combo, const std::vector<std::string>& items) {
    combo->clear();
    for (const std::string& item : items) combo->addItem(QString::fromLatin1(item.c_str()));
}

}  // namespace

AdcTab::AdcTab(ComparatorTab* comparator, QWidget* parent)
    : LazyPage(parent), comparator_(comparator) {
    setObjectName("tabADC");
    // The Comparator page's box drives "All Analog Ports to Digital" while
    // the converter is not configured: a click on it needs this page's boxes.
    if (comparator_)
        connect(comparator_->chkCompAllAnalog(), &QCheckBox::toggled, this, [this] {
            EnsureBuilt();
            chkCompAllAnalogClick();
        });
}

void AdcTab::ShowPinWarnings(const QStringList& warnings) {
    Apply([this, warnings] {
        lblAdcPinWarnings_->setText(warnings.join(QLatin1Char('\n')));
        lblAdcPinWarnings_->setVisible(!warnings.isEmpty());
    });
}

void AdcTab::ConnectHandlers() {
    // toggled fires on a real change only, from the user or from code: a
    // box set to what it holds starts nothing.
    connect(chkADCChannelSelect_, &QCheckBox::toggled, this, [this] { chkADCChannelSelectClick(); });
    connect(chkADCMPASMClockSource_, &QCheckBox::toggled, this, [this] { chkADCMPASMClockSourceClick(); });
    connect(chkADON_, &QCheckBox::toggled, this, [this] { chkADONClick(); });
    connect(chkJustification_, &QCheckBox::toggled, this, [this] { chkJustificationClick(); });
    connect(chkConfigureADC_, &QCheckBox::toggled, this, [this] { chkConfigureADCClick(); });
    connect(chkADCAllAnalog_, &QCheckBox::toggled, this, [this] { chkADCAllAnalogClick(); });
    // Either style button becoming selected, by the user or from code.
    for (QRadioButton* button : {rdoUsePBPAdcDefines_, rdoSetADCRegistersDirectly_})
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) rdoUsePBPAdcDefinesClick();
        });
    // The conversion clock's figures follow every choice they depend on.
    for (QComboBox* list : {cmbPBPADCClockSource_, cmbMPASMADCClockSource_})
        connect(list, &QComboBox::currentIndexChanged, this, &AdcTab::ShowConversionClock);
    for (QCheckBox* box : {chkConfigureADC_, chkADCMPASMClockSource_})
        connect(box, &QCheckBox::toggled, this, &AdcTab::ShowConversionClock);
    connect(rdoUsePBPAdcDefines_, &QRadioButton::toggled, this, &AdcTab::ShowConversionClock);
}

void AdcTab::SetClock(const std::string& upperChipName, double oscMhz) {
    chipName_ = upperChipName;
    oscMhz_ = oscMhz;
    if (IsBuilt()) ShowConversionClock();
}

// The TAD of each list's item at the clock PBP is told: each item too fast
// for the chip's converter is marked in both lists, the chosen item's TAD is
// shown beside its list, and the clock the header sets is warned of below.
void AdcTab::ShowConversionClock() {
    const pinforge::MinimumTad minimum = pinforge::MinimumTadFor(chipName_);
    const auto tadText = [&](const QString& item) {
        if (item.isEmpty()) return QString();
        if (pinforge::IsFrcItem(item.toStdString()))
            return QStringLiteral("TAD: the converter's own RC clock, always in range");
        const auto tad = pinforge::TadMicroseconds(item.toStdString(), oscMhz_);
        if (!tad) return QString();
        return QStringLiteral("TAD %1 at %2 MHz (minimum %3)")
            .arg(Latin1(pinforge::TadText(*tad)), QString::number(oscMhz_), Latin1(pinforge::TadText(minimum.us)));
    };
    for (QComboBox* list : {cmbPBPADCClockSource_, cmbMPASMADCClockSource_})
        for (int i = 0; i < list->count(); ++i) {
            const auto tad = pinforge::TadMicroseconds(list->itemText(i).toStdString(), oscMhz_);
            const bool tooFast = tad && *tad < minimum.us - 1e-9;
            list->setItemData(i, tooFast ? QVariant(QColor(0xA0, 0, 0)) : QVariant(), Qt::ForegroundRole);
            list->setItemData(i, tooFast ? QVariant(QStringLiteral("Too fast at this clock: ") + tadText(list->itemText(i)))
                                         : QVariant(),
                              Qt::ToolTipRole);
        }
    lblPBPADCTad_->setText(tadText(cmbPBPADCClockSource_->currentText()));
    lblMPASMADCTad_->setText(chkADCMPASMClockSource_->isChecked() ? tadText(cmbMPASMADCClockSource_->currentText())
                                                                 : QString());
    std::optional<std::string> warning;
    const bool configured = chkConfigureADC_->isChecked() && !chkConfigureADC_->isHidden();
    if (configured && rdoUsePBPAdcDefines_->isChecked() && cmbPBPADCClockSource_->currentIndex() >= 0)
        warning = pinforge::TadWarning(chipName_, cmbPBPADCClockSource_->currentText().toStdString(), oscMhz_);
    else if (chkADCMPASMClockSource_->isChecked())
        warning = pinforge::TadWarning(chipName_, cmbMPASMADCClockSource_->currentText().toStdString(), oscMhz_);
    QString text = warning ? Latin1(*warning) + QLatin1Char('.') : QString();
    if (!text.isEmpty()) text[0] = text[0].toUpper();  // a sentence under the page
    lblADCClockWarning_->setText(text);
    lblADCClockWarning_->setVisible(warning.has_value());
}

void AdcTab::FillSampleTimes() { Apply([this] { FillSampleTimesNow(); }); }

void AdcTab::FillSampleTimesNow() {
    cmbPBPADCSampleTime_->clear();
    // In one step: the list model then announces one insertion, not 501.
    QStringList times;
    times.reserve(pinforge::kSampleTimeMax - pinforge::kSampleTimeMin + 1);
    for (int us = pinforge::kSampleTimeMin; us <= pinforge::kSampleTimeMax; ++us) times.append(QString::number(us));
    cmbPBPADCSampleTime_->addItems(times);
    cmbPBPADCSampleTime_->setCurrentIndex(
        cmbPBPADCSampleTime_->findText(QString::fromLatin1(pinforge::kDefaultSampleTime)));
}

void AdcTab::ResetForChip() {
    Apply([this] {
        chkConfigureADC_->show();
        grpJustification_->hide();
        chkJustification_->hide();
        rdoADC12bit_->show();
        rdoADC10bit_->show();
    });
}

void AdcTab::OfferResolutions(const pinforge::ResolutionButtons& offered) {
    Apply([this, offered] { OfferResolutionsNow(offered); });
}

void AdcTab::OfferResolutionsNow(const pinforge::ResolutionButtons& offered) {
    pinforge::ResolutionButtons buttons;
    buttons.show12 = !rdoADC12bit_->isHidden();
    buttons.show10 = !rdoADC10bit_->isHidden();
    buttons.checked = rdoADC8bit_->isChecked()    ? pinforge::AdcResolution::Bits8
                      : rdoADC10bit_->isChecked() ? pinforge::AdcResolution::Bits10
                      : rdoADC12bit_->isChecked() ? pinforge::AdcResolution::Bits12
                                                  : pinforge::AdcResolution::None;
    const pinforge::ResolutionButtons result = pinforge::LimitResolutions(buttons, offered.show12, offered.show10);
    rdoADC12bit_->setVisible(result.show12);
    rdoADC10bit_->setVisible(result.show10);
    switch (result.checked) {
        case pinforge::AdcResolution::Bits8: rdoADC8bit_->setChecked(true); break;
        case pinforge::AdcResolution::Bits10: rdoADC10bit_->setChecked(true); break;
        case pinforge::AdcResolution::Bits12: rdoADC12bit_->setChecked(true); break;
        case pinforge::AdcResolution::None: break;
    }
}

void AdcTab::ShowJustificationBox() {
    Apply([this] { chkJustification_->show(); });
}

void AdcTab::OfferAllDigitalOnly() {
    Apply([this] {
        chkConfigureADC_->hide();
        // Unticked without its coupling, which would tick "All Analog Ports to
        // Digital" as a side effect of changing chips.
        const QSignalBlocker blocker(chkConfigureADC_);
        chkConfigureADC_->setChecked(false);
        grpConfigADC_->hide();
    });
}

void AdcTab::Populate(const pinforge::AdcTabContent& content) {
    Apply([this, content] { PopulateNow(content); });
}

void AdcTab::PopulateNow(const pinforge::AdcTabContent& content) {
    // Clock sources.
    FillList(cmbPBPADCClockSource_, content.clockSources);
    FillList(cmbMPASMADCClockSource_, content.clockSources);
    cmbPBPADCClockSource_->setCurrentIndex(0);
    cmbMPASMADCClockSource_->setCurrentIndex(0);
    cmbMPASMADCClockSource_->setEnabled(false);
    chkADCMPASMClockSource_->setChecked(false);
    chkJustification_->setChecked(false);
    rdoADCJustifyLeft_->setChecked(true);

    // Channels.
    FillList(cmbADCChannelSelect_, content.channelCodes);
    cmbADCChannelSelect_->setCurrentIndex(0);
    cmbADCChannelSelect_->setEnabled(false);
    chkADCChannelSelect_->setChecked(false);
    chkADON_->setChecked(false);
    cmbADCOn_->setCurrentIndex(0);
    cmbADCOn_->setEnabled(false);

    // Analog-select area.
    // The caption above names the code list and the check list alike; it is
    // no buddy (it takes no access key), so each carries it as its own name.
    const QString analogCaption = QString::fromLatin1(content.analogCaption.c_str());
    lblADCConfigA_->setText(analogCaption);
    cmbADCConfigA_->setAccessibleName(analogCaption);
    chklstADCConfigA_->setAccessibleName(analogCaption);
    FillList(cmbADCConfigA_, content.configCodes);
    chklstADCConfigA_->clear();
    for (const std::string& text : content.checkItems) {
        auto* item = new QListWidgetItem(QString::fromLatin1(text.c_str()), chklstADCConfigA_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    if (content.showCheckList) {
        const bool checkList = *content.showCheckList;
        chklstADCConfigA_->setVisible(checkList);
        cmbADCConfigA_->setVisible(!checkList);
        lblConsult_->setVisible(!checkList);
    }
}

void AdcTab::SelectFirstConfigCode() {
    Apply([this] { cmbADCConfigA_->setCurrentIndex(0); });
}

void AdcTab::ReadOptions(pinforge::HeaderOptions& options) const {
    EnsureBuilt();
    options.configureAdc = chkConfigureADC_->isChecked();
    options.pbpDefines = rdoUsePBPAdcDefines_->isChecked();
    options.setRegistersDirectly = rdoSetADCRegistersDirectly_->isChecked();
    options.resolution = rdoADC8bit_->isChecked()    ? pinforge::AdcResolution::Bits8
                         : rdoADC10bit_->isChecked() ? pinforge::AdcResolution::Bits10
                         : rdoADC12bit_->isChecked() ? pinforge::AdcResolution::Bits12
                                                     : pinforge::AdcResolution::None;
    options.pbpClockIndex = cmbPBPADCClockSource_->currentIndex();
    options.sampleTime = ToLatin1(cmbPBPADCSampleTime_->currentText());
    options.analogTicks.clear();
    for (int i = 0; i < chklstADCConfigA_->count(); ++i)
        options.analogTicks.push_back(chklstADCConfigA_->item(i)->checkState() == Qt::Checked);
    options.adcConfigText = ToLatin1(cmbADCConfigA_->currentText());
    options.channelSelect = chkADCChannelSelect_->isChecked();
    options.channelText = ToLatin1(cmbADCChannelSelect_->currentText());
    options.mpasmClock = chkADCMPASMClockSource_->isChecked();
    options.mpasmClockText = ToLatin1(cmbMPASMADCClockSource_->currentText());
    options.adcInitialState = chkADON_->isChecked();
    options.adcOnText = ToLatin1(cmbADCOn_->currentText());
    options.justification = chkJustification_->isChecked();
    options.justifyLeft = rdoADCJustifyLeft_->isChecked();
    options.adcAllAnalog = chkADCAllAnalog_->isChecked();
    if (comparator_) comparator_->ReadOptions(options);
}

namespace {

// The entry with this text, or entry 0 when there is none.
void SelectText(QComboBox* combo, const std::string& text) {
    const int index = combo->findText(QString::fromLatin1(text.c_str()));
    combo->setCurrentIndex(index >= 0 ? index : 0);
}

}  // namespace

void AdcTab::WriteOptions(const pinforge::HeaderOptions& options) {
    EnsureBuilt();
    (options.pbpDefines ? rdoUsePBPAdcDefines_ : rdoSetADCRegistersDirectly_)->setChecked(true);
    switch (options.resolution) {
        case pinforge::AdcResolution::Bits8: rdoADC8bit_->setChecked(true); break;
        case pinforge::AdcResolution::Bits10: rdoADC10bit_->setChecked(true); break;
        case pinforge::AdcResolution::Bits12: rdoADC12bit_->setChecked(true); break;
        case pinforge::AdcResolution::None: break;
    }
    cmbPBPADCClockSource_->setCurrentIndex(options.pbpClockIndex);
    SelectText(cmbPBPADCSampleTime_, options.sampleTime);
    for (int i = 0; i < chklstADCConfigA_->count(); ++i) {
        const bool ticked = i < static_cast<int>(options.analogTicks.size()) && options.analogTicks[i];
        chklstADCConfigA_->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
    SelectText(cmbADCConfigA_, options.adcConfigText);
    SelectText(cmbADCChannelSelect_, options.channelText);
    chkADCChannelSelect_->setChecked(options.channelSelect);
    SelectText(cmbMPASMADCClockSource_, options.mpasmClockText);
    chkADCMPASMClockSource_->setChecked(options.mpasmClock);
    SelectText(cmbADCOn_, options.adcOnText);
    chkADON_->setChecked(options.adcInitialState);
    (options.justifyLeft ? rdoADCJustifyLeft_ : rdoADCJustifyRight_)->setChecked(true);
    if (!chkJustification_->isHidden()) chkJustification_->setChecked(options.justification);
    // Each box's handler sets the other two; in this order every consistent
    // state ends as given.
    chkConfigureADC_->setChecked(options.configureAdc);
    chkADCAllAnalog_->setChecked(options.adcAllAnalog);
    if (comparator_) comparator_->chkCompAllAnalog()->setChecked(options.compAllAnalog);
}

void AdcTab::chkADCChannelSelectClick() {
    cmbADCChannelSelect_->setEnabled(chkADCChannelSelect_->isChecked());
}

void AdcTab::chkADCMPASMClockSourceClick() {
    cmbMPASMADCClockSource_->setEnabled(chkADCMPASMClockSource_->isChecked());
}

void AdcTab::chkADONClick() { cmbADCOn_->setEnabled(chkADON_->isChecked()); }

void AdcTab::chkJustificationClick() { grpJustification_->setVisible(chkJustification_->isChecked()); }

void AdcTab::rdoUsePBPAdcDefinesClick() {
    const bool pbp = rdoUsePBPAdcDefines_->isChecked();
    grpPBPADCDefines_->setVisible(pbp);
    grpMPASMADCDefines_->setVisible(!pbp);
}

void AdcTab::chkConfigureADCClick() { BoxToggled(pinforge::AnalogBox::ConfigureAdc); }
void AdcTab::chkADCAllAnalogClick() { BoxToggled(pinforge::AnalogBox::AdcAllAnalog); }
void AdcTab::chkCompAllAnalogClick() { BoxToggled(pinforge::AnalogBox::CompAllAnalog); }

pinforge::AnalogBoxes AdcTab::Boxes() const {
    return {chkConfigureADC_->isChecked(), chkADCAllAnalog_->isChecked(),
            comparator_ && comparator_->chkCompAllAnalog()->isChecked()};
}

// A coupled box turned, by the user or from code: the three boxes take the
// state the core gives for that change. The boxes set here raise their
// signals as any change does, but start no coupling of their own.
void AdcTab::BoxToggled(pinforge::AnalogBox box) {
    if (settingBoxes_) return;
    pinforge::AnalogBoxes before = Boxes();
    bool& turned = box == pinforge::AnalogBox::ConfigureAdc   ? before.configureAdc
                   : box == pinforge::AnalogBox::AdcAllAnalog ? before.adcAllAnalog
                                                              : before.compAllAnalog;
    const bool ticked = turned;
    turned = !ticked;
    const pinforge::AnalogBoxes after = pinforge::SetAnalogBox(before, box, ticked);
    settingBoxes_ = true;
    chkConfigureADC_->setChecked(after.configureAdc);
    chkADCAllAnalog_->setChecked(after.adcAllAnalog);
    if (comparator_) comparator_->chkCompAllAnalog()->setChecked(after.compAllAnalog);
    settingBoxes_ = false;
    // The set-up group shows while "Configure Built-In ADC" is ticked.
    grpConfigADC_->setVisible(after.configureAdc);
    rdoUsePBPAdcDefinesClick();
}

}  // namespace pinforge::gui
