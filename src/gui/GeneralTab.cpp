#include "gui/GeneralTab.h"

#include <algorithm>

#include <QCheckBox>
#include <QFontMetrics>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "core/chip/chip_profile.h"
#include "core/chip/internal_clock.h"
#include "core/header/header_generator.h"
#include "core/chip/osc_limit.h"
#include "core/choices/pullup_offer.h"
#include "gui/CompactComboBox.h"
#include "gui/WidgetHelpers.h"

namespace pinforge::gui {

namespace {

// An auto-exclusive radio button refuses to be unticked while it is the one
// ticked; chip selection must be able to leave a pair with neither ticked.
void UntickRadio(QRadioButton* button) {
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(true);
}

}  // namespace

GeneralTab::GeneralTab(QWidget* parent) : ChoicePage(parent) {
    setObjectName(QStringLiteral("tabGeneral"));
    BuildControls();
    WatchChoiceControls(this);
}

// Created in the order Tab moves through them.
void GeneralTab::BuildControls() {
    BuildOscillatorControls();
    BuildPullupGroup();
    memInfo = Named(new QPlainTextEdit(this), "memInfo");
    memInfo->setReadOnly(true);
    memInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memInfo->setMinimumSize(325, 120);
    memInfo->setAccessibleName(QStringLiteral("Chip facts"));
    LayOutPage();
    ConnectHandlers();
}

void GeneralTab::BuildOscillatorControls() {
    chkOscSpeed = Named(new QCheckBox(QStringLiteral("Oscillator Speed"), this), "chkOscSpeed");
    auto* oscSpeeds = new CompactComboBox(this);
    cmbOscSpeed = Named<QComboBox>(oscSpeeds, "cmbOscSpeed");
    cmbOscSpeed->setToolTip(QStringLiteral("The speed DEFINE OSC writes, in MHz (3.58 MHz is written as 3)"));
    FillOscSpeeds({}, pinforge::kDefaultOscSpeedIndex);
    // Wide enough for any item with the mark of a speed above the chip's
    // limit, so that the page never moves from chip to chip.
    oscSpeeds->SizeForItem(QStringLiteral("3.58 MHz") + QString::fromLatin1(pinforge::kAboveMaxMark));
    cmbOscSpeed->setMinimumWidth(109);
    chkInternalOsc = Named(new QCheckBox(QStringLiteral("Internal Oscillator"), this), "chkInternalOsc");
    chkInternalOsc->setToolTip(QStringLiteral("Writes the OSCCON line (and the PLL bit where the speed needs it) that runs the chip on its internal oscillator"));
    KeepPlaceWhenHidden(chkInternalOsc);
    chkInternalOsc->hide();
    chkBootloader = Named(new QCheckBox(QStringLiteral("Using Bootloader"), this), "chkBootloader");
    chkOscSpeed->setToolTip(QStringLiteral("Writes DEFINE OSC with the speed chosen, for PAUSE and serial timing"));
    cmbOscSpeed->setAccessibleName(QStringLiteral("Oscillator speed"));
    chkBootloader->setToolTip(QStringLiteral("Writes DEFINE LOADER_USED 1: a boot loader holds the reset vector"));
    lblOscWarning = Named(new QLabel(this), "lblOscWarning");
    lblOscWarning->setWordWrap(true);
    QPalette warningColours = lblOscWarning->palette();
    warningColours.setColor(QPalette::WindowText, QColor(0xA0, 0x40, 0x00));
    lblOscWarning->setPalette(warningColours);
    lblOscWarning->hide();
    lblInternalOscWarning = Named(new QLabel(this), "lblInternalOscWarning");
    lblInternalOscWarning->setWordWrap(true);
    lblInternalOscWarning->setPalette(warningColours);
    lblInternalOscWarning->hide();
}

void GeneralTab::BuildPullupGroup() {
    grpPullups = Named(new QGroupBox(QStringLiteral("Pull-Ups"), this), "grpPullups");
    KeepPlaceWhenHidden(grpPullups);

    // One row per port: the port's check box and its Enabled/Disabled pair.
    // Each pair sits in its own group box, which makes the two exclusive.
    auto makePair = [this](const char* group, const char* chk, const QString& caption, const char* enabled,
                           const char* disabled, QCheckBox*& box, QRadioButton*& on, QRadioButton*& off) {
        // A pair the chip lacks gives its place to the next, so the pairs
        // the chip has stand at the top of the group.
        auto* frame = Named(new QGroupBox(grpPullups), group);
        box = Named(new QCheckBox(caption, frame), chk);
        on = Named(new QRadioButton(QStringLiteral("Enabled"), frame), enabled);
        off = Named(new QRadioButton(QStringLiteral("Disabled"), frame), disabled);
        off->setChecked(true);
        on->setToolTip(QStringLiteral("Writes the pull-up enable bit so that the port's pull-ups are on"));
        off->setToolTip(QStringLiteral("Writes the pull-up enable bit so that the port's pull-ups are off"));
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(6, 4, 6, 4);
        row->addWidget(box);
        row->addStretch(1);
        row->addWidget(on);
        row->addWidget(off);
        return frame;
    };
    grpPortAPullups = makePair("grpPortAPullups", "chkPortAPullUps", QStringLiteral("PORTA"),
                               "rdoPortAPullupsEnabled", "rdoPortAPullupsDisabled", chkPortAPullUps,
                               rdoPortAPullupsEnabled, rdoPortAPullupsDisabled);
    grpPortBPullups = makePair("grpPortBPullups", "chkPortBPullUps", QStringLiteral("PORTB"),
                               "rdoPortBPullupsEnabled", "rdoPortBPullupsDisabled", chkPortBPullUps,
                               rdoPortBPullupsEnabled, rdoPortBPullupsDisabled);
    grpGPIOPullups = makePair("grpGPIOPullups", "chkGPIOPullUps", QStringLiteral("GPIO"),
                              "rdoGPIOPullupsEnabled", "rdoGPIOPullupsDisabled", chkGPIOPullUps,
                              rdoGPIOPullupsEnabled, rdoGPIOPullupsDisabled);

    chkPullUpLatches = Named(new QCheckBox(QStringLiteral("Individual Latches"), grpPullups), "chkPullUpLatches");
    chkPullUpLatches->setToolTip(QStringLiteral("Writes WPUA.n / WPUB.n = 1 for each latch ticked, 0 for the others"));
    for (QCheckBox* box : {chkPortAPullUps, chkPortBPullUps, chkGPIOPullUps})
        box->setToolTip(QStringLiteral("Writes the port's pull-up enable bit (RBPU, nRBPU, GPPU ...): Enabled or Disabled"));
    KeepPlaceWhenHidden(chkPullUpLatches);
    chklstPullUpLatches = Named(new QListWidget(grpPullups), "chklstPullUpLatches");
    chklstPullUpLatches->setAccessibleName(QStringLiteral("Pull-up latches"));
    KeepPlaceWhenHidden(chklstPullUpLatches);
    // Room for about seven latch names ("RB7") beside the scroll bar; the
    // list scrolls when a chip has more.
    const QFontMetrics metrics = chklstPullUpLatches->fontMetrics();
    chklstPullUpLatches->setFixedSize(std::max(104, metrics.horizontalAdvance(QStringLiteral("RB7")) * 3 + 40),
                                      std::max(116, metrics.height() * 7 + 8));

    auto* pairs = new QVBoxLayout;
    pairs->addWidget(grpPortAPullups);
    pairs->addWidget(grpPortBPullups);
    pairs->addWidget(grpGPIOPullups);
    pairs->addStretch(1);
    auto* latches = new QVBoxLayout;
    latches->addWidget(chkPullUpLatches);
    latches->addWidget(chklstPullUpLatches);
    latches->addStretch(1);
    auto* pullups = new QHBoxLayout(grpPullups);
    pullups->setContentsMargins(8, 8, 8, 8);
    pullups->addLayout(pairs);
    pullups->addSpacing(6);
    pullups->addLayout(latches);
    pullups->addStretch(1);
    grpPullups->hide();
}

void GeneralTab::LayOutPage() {
    auto* osc = new QHBoxLayout;
    osc->addWidget(chkOscSpeed);
    osc->addWidget(cmbOscSpeed);
    osc->addSpacing(12);
    osc->addWidget(chkInternalOsc);
    osc->addStretch(1);
    auto* info = new QHBoxLayout;
    // Aligned with the page's other controls.
    info->addWidget(memInfo, 1);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 12, 8, 8);
    page->addLayout(osc);
    page->addWidget(lblOscWarning);
    page->addWidget(lblInternalOscWarning);
    page->addWidget(chkBootloader);
    page->addWidget(grpPullups);
    page->addLayout(info, 1);
}

void GeneralTab::ConnectHandlers() {
    // The warning follows the list whoever changes it; it raises no event.
    connect(cmbOscSpeed, &QComboBox::currentIndexChanged, this, [this] { ShowOscWarning(); });
    connect(chkPullUpLatches, &QCheckBox::toggled, this, &GeneralTab::chkPullUpLatchesClick);
    connect(chkOscSpeed, &QCheckBox::toggled, this, &GeneralTab::clockChanged);
    connect(cmbOscSpeed, &QComboBox::currentIndexChanged, this, &GeneralTab::clockChanged);
    connect(chkInternalOsc, &QCheckBox::toggled, this, &GeneralTab::chkInternalOscClick);
    connect(chkInternalOsc, &QCheckBox::toggled, this, &GeneralTab::clockChanged);
    connect(chkInternalOsc, &QCheckBox::clicked, this, &GeneralTab::internalOscillatorClicked);
    connect(cmbOscSpeed, &QComboBox::activated, this, &GeneralTab::oscSpeedPicked);
}

int GeneralTab::OscSpeedIndex() const {
    return cmbOscSpeed->currentIndex() < 0 ? -1 : cmbOscSpeed->currentData().toInt();
}

void GeneralTab::SetInternalOscillator(bool ticked) {
    if (InternalOscillatorOffered()) chkInternalOsc->setChecked(ticked);
}

bool GeneralTab::InternalOscillatorOffered() const { return !chkInternalOsc->isHidden(); }

bool GeneralTab::InternalOscillatorTicked() const { return chkInternalOsc->isChecked(); }

void GeneralTab::ShowInternalOscWarning(const QString& text) {
    lblInternalOscWarning->setText(text);
    lblInternalOscWarning->setVisible(!text.isEmpty());
}

// Each item keeps its place in kOscSpeedItems as its data, so that the
// header reads the same index whichever list is shown. An empty `indexes`
// gives the whole crystal list.
void GeneralTab::FillOscSpeeds(const std::vector<int>& indexes, int keepIndex) {
    const ChangeBatch batch(*this);  // one change, not one per item
    std::vector<int> items = indexes;
    if (items.empty())
        for (int i = 0; i < static_cast<int>(pinforge::kOscSpeedItems.size()); ++i) items.push_back(i);
    cmbOscSpeed->clear();
    for (int index : items)
        cmbOscSpeed->addItem(QString::fromLatin1(pinforge::kOscSpeedItems[index].c_str()), index);
    MarkOscLimit();
    cmbOscSpeed->setCurrentIndex(cmbOscSpeed->findData(pinforge::clock::SpeedToKeep(items, keepIndex)));
}

void GeneralTab::ShowInternalOscillator(const std::vector<int>& speedIndexes) {
    m_internalSpeeds = speedIndexes;
    chkInternalOsc->setVisible(!speedIndexes.empty());
}

void GeneralTab::chkInternalOscClick() {
    const int current = cmbOscSpeed->currentData().toInt();
    FillOscSpeeds(chkInternalOsc->isChecked() ? m_internalSpeeds : std::vector<int>{}, current);
}

void GeneralTab::ResetForChip() {
    const ChangeBatch batch(*this);
    chkOscSpeed->setChecked(false);
    chkInternalOsc->setChecked(false);  // back to the crystal list
    chkInternalOsc->hide();
    m_internalSpeeds.clear();
    cmbOscSpeed->setCurrentIndex(cmbOscSpeed->findData(pinforge::kDefaultOscSpeedIndex));
    chkBootloader->setChecked(false);
    UntickRadio(rdoPortAPullupsEnabled);
    chkPortAPullUps->setChecked(false);
    chkPortBPullUps->setChecked(false);
    UntickRadio(rdoPortBPullupsEnabled);
    chkGPIOPullUps->setChecked(false);
    UntickRadio(rdoGPIOPullupsEnabled);
    grpPullups->hide();
}

void GeneralTab::ShowPullupPanel(const pinforge::ChipProfile& profile) {
    const pinforge::PullupPanel panel = pinforge::ComputePullupPanel(profile);
    const ChangeBatch batch(*this);  // one change, not one per latch
    grpPullups->setVisible(panel.showGroup);
    chklstPullUpLatches->clear();
    chklstPullUpLatches->hide();
    chkPullUpLatches->hide();
    grpPortAPullups->hide();
    grpPortBPullups->hide();
    grpGPIOPullups->hide();
    if (panel.showLatches) {
        chkPullUpLatches->show();
        chklstPullUpLatches->setVisible(chkPullUpLatches->isChecked());
        for (const auto& text : panel.latchItems) {
            auto* item = new QListWidgetItem(QString::fromLatin1(text.c_str()), chklstPullUpLatches);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    grpPortAPullups->setVisible(panel.showPort[pinforge::PullupPortA]);
    grpPortBPullups->setVisible(panel.showPort[pinforge::PullupPortB]);
    grpGPIOPullups->setVisible(panel.showPort[pinforge::PullupGpio]);
}

void GeneralTab::ShowOscLimit(const pinforge::ChipProfile& profile, const QString& chipName) {
    maxMhz_ = profile.MaxMhz;
    chipName_ = chipName;
    MarkOscLimit();
    ShowOscWarning();
}

// Each item's data is its place in kOscSpeedItems, whichever list is shown.
void GeneralTab::MarkOscLimit() {
    for (int i = 0; i < cmbOscSpeed->count(); ++i) {
        const int index = cmbOscSpeed->itemData(i).toInt();
        const bool above = pinforge::OscSpeedAboveMax(maxMhz_, index);
        QString text = QString::fromLatin1(pinforge::kOscSpeedItems[index].c_str());
        if (above) text += QString::fromLatin1(pinforge::kAboveMaxMark);
        cmbOscSpeed->setItemText(i, text);
        cmbOscSpeed->setItemData(i,
                                 above ? QStringLiteral("Above the %1's Max Speed of %2 MHz")
                                             .arg(chipName_, QString::number(maxMhz_))
                                       : QVariant(),
                                 Qt::ToolTipRole);
    }
}

void GeneralTab::ShowOscWarning() {
    if (!lblOscWarning) return;  // the list is filled before the label is made
    const int index = cmbOscSpeed->currentIndex() < 0 ? -1 : cmbOscSpeed->currentData().toInt();
    const auto warning = pinforge::OscSpeedWarning(maxMhz_, chipName_.toLatin1().toStdString(), index);
    lblOscWarning->setText(warning ? QString::fromLatin1(warning->c_str()) + '.' : QString());
    lblOscWarning->setVisible(warning.has_value());
}

void GeneralTab::ReadOptions(pinforge::HeaderOptions& options) const {
    options.oscSpeed = chkOscSpeed->isChecked();
    options.oscSpeedIndex = cmbOscSpeed->currentIndex() < 0 ? -1 : cmbOscSpeed->currentData().toInt();
    options.internalOscillator = chkInternalOsc->isChecked();
    options.bootloader = chkBootloader->isChecked();
    options.pullups[pinforge::PullupPortA] = {chkPortAPullUps->isChecked(), rdoPortAPullupsEnabled->isChecked()};
    options.pullups[pinforge::PullupPortB] = {chkPortBPullUps->isChecked(), rdoPortBPullupsEnabled->isChecked()};
    options.pullups[pinforge::PullupGpio] = {chkGPIOPullUps->isChecked(), rdoGPIOPullupsEnabled->isChecked()};
    options.pullUpLatches = chkPullUpLatches->isChecked();
    options.latchItems.clear();
    for (int i = 0; i < chklstPullUpLatches->count(); ++i) {
        const QListWidgetItem* item = chklstPullUpLatches->item(i);
        options.latchItems.push_back({item->text().toLatin1().toStdString(), item->checkState() == Qt::Checked});
    }
}

void GeneralTab::WriteOptions(const pinforge::HeaderOptions& options) {
    chkOscSpeed->setChecked(options.oscSpeed);
    // "Internal Oscillator" first: it fills the speed list the speed is in.
    if (!chkInternalOsc->isHidden()) chkInternalOsc->setChecked(options.internalOscillator);
    const int speed = cmbOscSpeed->findData(options.oscSpeedIndex);
    if (speed >= 0) cmbOscSpeed->setCurrentIndex(speed);
    chkBootloader->setChecked(options.bootloader);
    const struct {
        QCheckBox* box;
        QRadioButton* enabled;
        QRadioButton* disabled;
        pinforge::HeaderOptions::PortPullups chosen;
    } pullups[] = {
        {chkPortAPullUps, rdoPortAPullupsEnabled, rdoPortAPullupsDisabled, options.pullups[pinforge::PullupPortA]},
        {chkPortBPullUps, rdoPortBPullupsEnabled, rdoPortBPullupsDisabled, options.pullups[pinforge::PullupPortB]},
        {chkGPIOPullUps, rdoGPIOPullupsEnabled, rdoGPIOPullupsDisabled, options.pullups[pinforge::PullupGpio]},
    };
    for (const auto& pair : pullups) {
        pair.box->setChecked(pair.chosen.box);
        (pair.chosen.enabled ? pair.enabled : pair.disabled)->setChecked(true);
    }
    chkPullUpLatches->setChecked(options.pullUpLatches);
    for (int i = 0; i < chklstPullUpLatches->count(); ++i) {
        const bool ticked = i < static_cast<int>(options.latchItems.size()) && options.latchItems[i].ticked;
        chklstPullUpLatches->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
}

void GeneralTab::ClearInfo() { memInfo->clear(); }

void GeneralTab::AddInfoLine(const QString& line) { memInfo->appendPlainText(line); }

void GeneralTab::ShowInfo(const QStringList& lines) {
    memInfo->setPlainText(lines.join(QLatin1Char('\n')));
    ShowInfoFromTop();
}

void GeneralTab::ShowInfoFromTop() {
    memInfo->moveCursor(QTextCursor::Start);
    memInfo->ensureCursorVisible();
}

QStringList GeneralTab::InfoLines() const {
    const QString text = memInfo->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void GeneralTab::chkPullUpLatchesClick() { chklstPullUpLatches->setVisible(chkPullUpLatches->isChecked()); }

}  // namespace pinforge::gui
