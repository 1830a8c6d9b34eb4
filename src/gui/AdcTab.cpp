#include "gui/AdcTab.h"

#include <QButtonGroup>
#include <QColor>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>
#include <QStringList>
#include <string>
#include <vector>

#include "core/chip/adc_timing.h"
#include "core/header/header_generator.h"
#include "core/chip/record_decoder.h"
#include "core/choices/couplings.h"
#include "gui/ComparatorTab.h"
#include "gui/CompactComboBox.h"

namespace pinforge::gui {

namespace {
QString Latin1(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }
}  // namespace
namespace {

template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QCheckBox* CheckBox(const char* caption, const char* name, QWidget* parent) {
    return Named(new QCheckBox(QString::fromLatin1(caption), parent), name);
}

QRadioButton* RadioButton(const char* caption, const char* name, QWidget* parent) {
    return Named(new QRadioButton(QString::fromLatin1(caption), parent), name);
}

// A drop-down list as wide as `widestItem` needs, whatever it holds: the
// lists are refilled at every chip selection and the page should not jump.
QComboBox* DropDown(const char* name, const char* widestItem, QWidget* parent) {
    QComboBox* combo = Named<QComboBox>(new CompactComboBox(parent), name);
    combo->setMinimumContentsLength(1);
    QStyleOptionComboBox option;
    option.initFrom(combo);
    const QFontMetrics metrics = combo->fontMetrics();
    const QSize text(metrics.horizontalAdvance(QString::fromLatin1(widestItem)), metrics.height());
    combo->setMinimumWidth(
        combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, combo).width());
    return combo;
}

// Nested group boxes with the style's full margins would not fit the page.
void TightMargins(QLayout* layout) { layout->setContentsMargins(6, 6, 6, 6); }

void KeepPlaceWhenHidden(QWidget* widget) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

void FillList(QComboBox* combo, const std::vector<std::string>& items) {
    combo->clear();
    for (const std::string& item : items) combo->addItem(QString::fromLatin1(item.c_str()));
}

std::string ToLatin1(const QString& text) { return text.toLatin1().toStdString(); }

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

void AdcTab::Build() {
    chkADCAllAnalog_ = CheckBox("All Analog Ports to Digital", "chkADCAllAnalog", this);
    chkConfigureADC_ = CheckBox("Configure Built-In ADC", "chkConfigureADC", this);
    chkADCAllAnalog_->setToolTip(QString::fromLatin1("Writes the lines that make every analog pin digital (ADCON1 = 7, ANSEL = 0 ...)"));
    chkConfigureADC_->setToolTip(QString::fromLatin1("Writes the ADC set-up: PBP's ADC DEFINEs or the ADCON bits directly"));

    grpConfigADC_ = Named(new QGroupBox(this), "grpConfigADC");
    rdoUsePBPAdcDefines_ = RadioButton("PBP Defines", "rdoUsePBPAdcDefines", grpConfigADC_);
    rdoUsePBPAdcDefines_->setToolTip(QStringLiteral("Writes PBP's ADC definitions (DEFINE ADC_BITS, ADC_CLOCK, ADC_SAMPLEUS) for ADCIN"));
    rdoSetADCRegistersDirectly_ =
        RadioButton("Set Registers Directly", "rdoSetADCRegistersDirectly", grpConfigADC_);
    rdoSetADCRegistersDirectly_->setToolTip(QStringLiteral("Writes the ADCON registers (and ANSEL) bit by bit; Configure on this page folds them into one line each"));
    rdoUsePBPAdcDefines_->setChecked(true);
    // Qt's automatic exclusivity spans every radio button below the same
    // parent, which here includes the resolution and justification buttons of
    // the inner groups: the two style buttons get a group of their own.
    auto* styleGroup = new QButtonGroup(this);
    styleGroup->addButton(rdoUsePBPAdcDefines_);
    styleGroup->addButton(rdoSetADCRegistersDirectly_);

    auto* styleRow = new QHBoxLayout;
    styleRow->addWidget(rdoUsePBPAdcDefines_);
    styleRow->addSpacing(16);
    styleRow->addWidget(rdoSetADCRegistersDirectly_);
    styleRow->addStretch(1);

    auto* configLayout = new QVBoxLayout(grpConfigADC_);
    // Narrower at the sides, so that the widest form still fits the page's
    // design width.
    configLayout->setContentsMargins(4, 6, 4, 6);
    configLayout->addLayout(styleRow);
    // The two forms share one place under the style buttons: the one shown
    // starts right below them, and the place is as large as the larger form,
    // so switching moves nothing else on the page.
    auto* forms = new QGridLayout;
    forms->setContentsMargins(0, 0, 0, 0);
    forms->addWidget(BuildPbpDefinesGroup(), 0, 0, Qt::AlignTop);
    forms->addWidget(BuildRegistersGroup(), 0, 0, Qt::AlignTop);
    configLayout->addLayout(forms);
    configLayout->addStretch(1);

    auto* topRow = new QHBoxLayout;
    topRow->setContentsMargins(5, 5, 0, 0);
    topRow->addWidget(chkADCAllAnalog_);
    topRow->addSpacing(24);
    topRow->addWidget(chkConfigureADC_);
    topRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addLayout(topRow);
    layout->addWidget(grpConfigADC_);
    lblADCClockWarning_ = Named(new QLabel(this), "lblADCClockWarning");
    lblADCClockWarning_->setWordWrap(true);
    lblADCClockWarning_->setTextFormat(Qt::PlainText);
    lblADCClockWarning_->setStyleSheet(QStringLiteral("QLabel { color: #A00000; }"));
    lblADCClockWarning_->hide();
    layout->addWidget(lblADCClockWarning_);
    lblAdcPinWarnings_ = Named(new QLabel(this), "lblAdcPinWarnings");
    lblAdcPinWarnings_->setWordWrap(true);
    lblAdcPinWarnings_->setTextFormat(Qt::PlainText);
    lblAdcPinWarnings_->setStyleSheet(QStringLiteral("QLabel { color: #A00000; }"));
    lblAdcPinWarnings_->hide();
    layout->addWidget(lblAdcPinWarnings_);
    layout->addStretch(1);

    // Both forms of the set-up group, and the group itself while "Configure
    // Built-In ADC" is unticked, keep their room: the page is as wide in every
    // state, so the tab row and the output pane beside it never move.
    KeepPlaceWhenHidden(grpConfigADC_);
    KeepPlaceWhenHidden(grpMPASMADCDefines_);
    grpConfigADC_->hide();
    grpMPASMADCDefines_->hide();
    cmbADCChannelSelect_->setEnabled(false);

    ConnectHandlers();
    ShowConversionClock();
}

QWidget* AdcTab::BuildPbpDefinesGroup() {
    grpPBPADCDefines_ = Named(new QGroupBox(grpConfigADC_), "grpPBPADCDefines");
    // Switching to "Set Registers Directly" leaves this group's place empty
    // rather than moving the register group up under the radio buttons.
    KeepPlaceWhenHidden(grpPBPADCDefines_);

    grpBits_ = Named(new QGroupBox(QString::fromLatin1("Resolution"), grpPBPADCDefines_), "grpBits");
    rdoADC8bit_ = RadioButton("8 bit", "rdoADC8bit", grpBits_);
    rdoADC8bit_->setToolTip(QStringLiteral("Writes DEFINE ADC_BITS 8"));
    rdoADC10bit_ = RadioButton("10 bit", "rdoADC10bit", grpBits_);
    rdoADC10bit_->setToolTip(QStringLiteral("Writes DEFINE ADC_BITS 10"));
    rdoADC12bit_ = RadioButton("12 bit", "rdoADC12bit", grpBits_);
    rdoADC12bit_->setToolTip(QStringLiteral("Writes DEFINE ADC_BITS 12"));
    rdoADC8bit_->setChecked(true);
    auto* bitsLayout = new QHBoxLayout(grpBits_);
    TightMargins(bitsLayout);
    bitsLayout->addWidget(rdoADC8bit_);
    bitsLayout->addWidget(rdoADC10bit_);
    bitsLayout->addWidget(rdoADC12bit_);
    bitsLayout->addStretch(1);

    lblClockSource_ = Named(new QLabel(QString::fromLatin1("Clock Source"), grpPBPADCDefines_),
                            "lblClockSource");
    cmbPBPADCClockSource_ = DropDown("cmbPBPADCClockSource", "010 = FOSC/32", grpPBPADCDefines_);
    cmbPBPADCClockSource_->setToolTip(QStringLiteral("Writes DEFINE ADC_CLOCK with the clock source's place in the list (\"011 = FRC\" writes 3)"));
    lblADCSampleTime_ = Named(new QLabel(QString::fromLatin1("Sample Time (\xB5S)"), grpPBPADCDefines_),
                              "lblADCSampleTime");
    cmbPBPADCSampleTime_ = DropDown("cmbPBPADCSampleTime", "500", grpPBPADCDefines_);
    cmbPBPADCSampleTime_->setToolTip(QStringLiteral("Writes DEFINE ADC_SAMPLEUS: the microseconds ADCIN waits before each conversion"));
    cmbPBPADCSampleTime_->setMaxVisibleItems(20);

    auto* grid = new QGridLayout(grpPBPADCDefines_);
    TightMargins(grid);
    grid->addWidget(grpBits_, 0, 0, 1, 3);
    lblClockSource_->setBuddy(cmbPBPADCClockSource_);
    lblADCSampleTime_->setBuddy(cmbPBPADCSampleTime_);
    grid->addWidget(lblClockSource_, 1, 0);
    grid->addWidget(cmbPBPADCClockSource_, 1, 1);
    grid->addItem(new QSpacerItem(8, 0), 1, 2);
    grid->addWidget(lblADCSampleTime_, 1, 3);
    grid->addWidget(cmbPBPADCSampleTime_, 1, 4);
    lblPBPADCTad_ = Named(new QLabel(grpPBPADCDefines_), "lblPBPADCTad");
    grid->addWidget(lblPBPADCTad_, 2, 1, 1, 4);
    grid->setColumnStretch(5, 1);
    return grpPBPADCDefines_;
}

QWidget* AdcTab::BuildRegistersGroup() {
    grpMPASMADCDefines_ = Named(new QGroupBox(grpConfigADC_), "grpMPASMADCDefines");
    QWidget* group = grpMPASMADCDefines_;
    QLayout* analogColumn = BuildAnalogSelectColumn(group);

    chkADCChannelSelect_ = CheckBox("Channel Select", "chkADCChannelSelect", group);
    chkADCChannelSelect_->setToolTip(QStringLiteral("Writes the CHS bits of ADCON0 with the channel chosen"));
    cmbADCChannelSelect_ = DropDown("cmbADCChannelSelect", "0000 (15)", group);
    cmbADCChannelSelect_->setToolTip(QStringLiteral("The channel written into the CHS bits"));
    chkADON_ = CheckBox("ADC Initial State", "chkADON", group);
    chkADON_->setToolTip(QStringLiteral("Writes the ADON bit of ADCON0: the converter on or off at start"));
    cmbADCOn_ = DropDown("cmbADCOn", "0000 (15)", group);
    cmbADCOn_->setToolTip(QStringLiteral("On writes ADON = 1, Off writes ADON = 0"));
    cmbADCOn_->addItem(QString::fromLatin1("On"));
    cmbADCOn_->addItem(QString::fromLatin1("Off"));
    chkADCMPASMClockSource_ = CheckBox("Clock Source", "chkADCMPASMClockSource", group);
    chkADCMPASMClockSource_->setToolTip(QStringLiteral("Writes the ADCS bits with the conversion clock chosen"));
    cmbMPASMADCClockSource_ = DropDown("cmbMPASMADCClockSource", "010 = FOSC/32", group);
    cmbMPASMADCClockSource_->setToolTip(QStringLiteral("The conversion clock written into the ADCS bits"));
    chkJustification_ = CheckBox("Justification", "chkJustification", group);
    chkJustification_->setToolTip(QStringLiteral("Writes the ADFM bit: where the result stands in ADRESH:ADRESL"));
    KeepPlaceWhenHidden(chkJustification_);

    grpJustification_ = Named(new QGroupBox(group), "grpJustification");
    KeepPlaceWhenHidden(grpJustification_);
    rdoADCJustifyLeft_ = RadioButton("Left", "rdoADCJustifyLeft", grpJustification_);
    rdoADCJustifyLeft_->setToolTip(QStringLiteral("Writes ADFM = 0: the result's high bits in ADRESH"));
    rdoADCJustifyRight_ = RadioButton("Right", "rdoADCJustifyRight", grpJustification_);
    rdoADCJustifyRight_->setToolTip(QStringLiteral("Writes ADFM = 1: the result's low bits in ADRESL"));
    rdoADCJustifyLeft_->setChecked(true);
    auto* justifyLayout = new QHBoxLayout(grpJustification_);
    justifyLayout->setContentsMargins(4, 1, 4, 1);
    justifyLayout->setSpacing(4);
    justifyLayout->addWidget(rdoADCJustifyLeft_);
    justifyLayout->addWidget(rdoADCJustifyRight_);

    auto* choices = new QGridLayout;
    choices->setVerticalSpacing(10);
    choices->addWidget(chkADCChannelSelect_, 0, 0);
    choices->addWidget(cmbADCChannelSelect_, 0, 1);
    choices->addWidget(chkADON_, 1, 0);
    choices->addWidget(cmbADCOn_, 1, 1);
    choices->addWidget(chkADCMPASMClockSource_, 2, 0);
    choices->addWidget(cmbMPASMADCClockSource_, 2, 1);
    lblMPASMADCTad_ = Named(new QLabel(group), "lblMPASMADCTad");
    choices->addWidget(lblMPASMADCTad_, 3, 1);
    choices->addWidget(chkJustification_, 4, 0);
    choices->addWidget(grpJustification_, 4, 1);
    choices->setRowStretch(5, 1);

    auto* layout = new QHBoxLayout(group);
    TightMargins(layout);
    layout->addLayout(analogColumn);
    layout->addLayout(choices, 1);
    return group;
}

void AdcTab::ShowPinWarnings(const QStringList& warnings) {
    Apply([this, warnings] {
        lblAdcPinWarnings_->setText(warnings.join(QLatin1Char('\n')));
        lblAdcPinWarnings_->setVisible(!warnings.isEmpty());
    });
}

// The analog-select area: either the code list (with its note) or the
// check list shows, beneath the caption.
QLayout* AdcTab::BuildAnalogSelectColumn(QWidget* group) {
    lblADCConfigA_ = Named(new QLabel(group), "lblADCConfigA");
    // The caption names the chip's kind of analog select; the column is as
    // wide as the widest of them for every chip.
    int widestCaption = 0;
    for (const char* caption : {"Configuration (PCFG)", "Configuration (ANSx)", "Configuration (ANS)",
                                "Configuration (ANSEL)", "Configuration (AN)"})
        widestCaption =
            qMax(widestCaption, lblADCConfigA_->fontMetrics().horizontalAdvance(QString::fromLatin1(caption)));
    lblADCConfigA_->setMinimumWidth(widestCaption);
    lblConsult_ = Named(new QLabel(QString::fromLatin1("(consult data sheet!!!)"), group), "lblConsult");
    cmbADCConfigA_ = DropDown("cmbADCConfigA", "0000000 (127)", group);
    cmbADCConfigA_->setToolTip(QStringLiteral("Writes the PCFG bits of ADCON1: which pins are analog, by the data sheet's table"));
    chklstADCConfigA_ = Named(new QListWidget(group), "chklstADCConfigA");
    chklstADCConfigA_->setToolTip(QStringLiteral("Writes each pin's ANSEL bit: 1 (analog) for the pins ticked, 0 for the others"));
    const QFontMetrics metrics = chklstADCConfigA_->fontMetrics();
    // Room for the widest item with its tick box, and the scroll bar. Items
    // read "AN<n> (R<port><bit>) is analog", "R<port><bit> is analog", or
    // "as analog" on the chips with a fixed list.
    auto* widest = new QListWidgetItem(QString::fromLatin1("AN88 (RM8) is analog"), chklstADCConfigA_);
    widest->setFlags(widest->flags() | Qt::ItemIsUserCheckable);
    widest->setCheckState(Qt::Unchecked);
    chklstADCConfigA_->setFixedWidth(
        chklstADCConfigA_->sizeHintForColumn(0) +
        chklstADCConfigA_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
        2 * chklstADCConfigA_->frameWidth() + 2);
    delete widest;
    chklstADCConfigA_->setFixedHeight(qMax(117, metrics.height() * 7));
    // The code list takes the check list's place for other chips: the same
    // width keeps the column beside them where it is.
    cmbADCConfigA_->setMinimumWidth(qMax(cmbADCConfigA_->minimumWidth(), chklstADCConfigA_->width()));

    auto* analogColumn = new QVBoxLayout;
    analogColumn->setSpacing(4);
    analogColumn->addWidget(lblADCConfigA_);
    analogColumn->addWidget(lblConsult_);
    analogColumn->addWidget(cmbADCConfigA_);
    analogColumn->addWidget(chklstADCConfigA_);
    analogColumn->addStretch(1);
    return analogColumn;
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
