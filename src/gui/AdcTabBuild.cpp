#include "gui/AdcTab.h"

// The ADC page's controls and their layout, built when the page is first
// needed (LazyPage).

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>

#include "gui/CompactComboBox.h"
#include "gui/WarningLabel.h"
#include "gui/WidgetHelpers.h"

namespace pinforge::gui {

namespace {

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

}  // namespace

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
    lblADCClockWarning_ = WarningLabel("lblADCClockWarning", this);
    layout->addWidget(lblADCClockWarning_);
    lblAdcPinWarnings_ = WarningLabel("lblAdcPinWarnings", this);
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

}  // namespace pinforge::gui
