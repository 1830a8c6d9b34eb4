#include "gui/GeneralTab.h"

#include <algorithm>

#include <QCheckBox>
#include <QFontMetrics>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/chip_profile.h"
#include "core/clock/internal_clock.h"
#include "core/header_generator.h"
#include "core/pullup_panel.h"

namespace pinforge::gui {

namespace {

// Keeps a widget's place in its layout while it is hidden, so that showing
// and hiding the pull-up controls never moves the rest of the page.
void KeepPlaceWhenHidden(QWidget* widget) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

// An auto-exclusive radio button refuses to be unticked while it is the one
// ticked; chip selection must be able to leave a pair with neither ticked.
void UntickRadio(QRadioButton* button) {
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(true);
}

template <class T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

GeneralTab::GeneralTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tabGeneral"));
    BuildControls();
}

void GeneralTab::BuildControls() {
    chkOscSpeed = Named(new QCheckBox(QStringLiteral("Oscillator Speed"), this), "chkOscSpeed");
    cmbOscSpeed = Named(new QComboBox(this), "cmbOscSpeed");
    FillOscSpeeds({}, pinforge::kDefaultOscSpeedIndex);
    cmbOscSpeed->setMinimumWidth(109);
    chkInternalOsc = Named(new QCheckBox(QStringLiteral("Internal Oscillator"), this), "chkInternalOsc");
    KeepPlaceWhenHidden(chkInternalOsc);
    chkInternalOsc->hide();
    chkBootloader = Named(new QCheckBox(QStringLiteral("Using Bootloader"), this), "chkBootloader");

    grpPullups = Named(new QGroupBox(QStringLiteral("Pull-Ups"), this), "grpPullups");
    KeepPlaceWhenHidden(grpPullups);

    // One row per port: the port's check box and its Enabled/Disabled pair.
    // Each pair sits in its own group box, which makes the two exclusive.
    auto makePair = [this](const char* group, const char* chk, const QString& caption, const char* enabled,
                           const char* disabled, QCheckBox*& box, QRadioButton*& on, QRadioButton*& off) {
        auto* frame = Named(new QGroupBox(grpPullups), group);
        KeepPlaceWhenHidden(frame);
        box = Named(new QCheckBox(caption, frame), chk);
        on = Named(new QRadioButton(QStringLiteral("Enabled"), frame), enabled);
        off = Named(new QRadioButton(QStringLiteral("Disabled"), frame), disabled);
        off->setChecked(true);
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
    KeepPlaceWhenHidden(chkPullUpLatches);
    chklstPullUpLatches = Named(new QListWidget(grpPullups), "chklstPullUpLatches");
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
    latches->addWidget(chklstPullUpLatches, 1);
    auto* pullups = new QHBoxLayout(grpPullups);
    pullups->setContentsMargins(8, 8, 8, 8);
    pullups->addLayout(pairs);
    pullups->addSpacing(6);
    pullups->addLayout(latches);
    pullups->addStretch(1);
    grpPullups->hide();

    memInfo = Named(new QPlainTextEdit(this), "memInfo");
    memInfo->setReadOnly(true);
    memInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memInfo->setMinimumSize(325, 120);

    auto* osc = new QHBoxLayout;
    osc->addWidget(chkOscSpeed);
    osc->addWidget(cmbOscSpeed);
    osc->addSpacing(12);
    osc->addWidget(chkInternalOsc);
    osc->addStretch(1);
    auto* info = new QHBoxLayout;
    info->addSpacing(36);
    info->addWidget(memInfo, 1);
    info->addSpacing(36);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 12, 8, 8);
    page->addLayout(osc);
    page->addWidget(chkBootloader);
    page->addWidget(grpPullups);
    page->addLayout(info, 1);

    connect(chkPullUpLatches, &QCheckBox::toggled, this, &GeneralTab::chkPullUpLatchesClick);
    connect(chkBootloader, &QCheckBox::toggled, this, &GeneralTab::chkBootloaderClick);
    connect(chkOscSpeed, &QCheckBox::toggled, this, &GeneralTab::clockChanged);
    connect(cmbOscSpeed, &QComboBox::currentIndexChanged, this, &GeneralTab::clockChanged);
    connect(chkInternalOsc, &QCheckBox::toggled, this, &GeneralTab::chkInternalOscClick);
}

// Each item keeps its place in kOscSpeedItems as its data, so that the
// header reads the same index whichever list is shown. An empty `indexes`
// gives the whole crystal list.
void GeneralTab::FillOscSpeeds(const std::vector<int>& indexes, int keepIndex) {
    std::vector<int> items = indexes;
    if (items.empty())
        for (int i = 0; i < static_cast<int>(pinforge::kOscSpeedItems.size()); ++i) items.push_back(i);
    cmbOscSpeed->clear();
    for (int index : items)
        cmbOscSpeed->addItem(QString::fromLatin1(pinforge::kOscSpeedItems[index].c_str()), index);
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
    grpPortAPullups->setVisible(panel.showPortA);
    grpPortBPullups->setVisible(panel.showPortB);
    grpGPIOPullups->setVisible(panel.showGpio);
}

void GeneralTab::ReadOptions(pinforge::HeaderOptions& options) const {
    options.oscSpeed = chkOscSpeed->isChecked();
    options.oscSpeedIndex = cmbOscSpeed->currentIndex() < 0 ? -1 : cmbOscSpeed->currentData().toInt();
    options.internalOscillator = chkInternalOsc->isChecked();
    options.bootloader = chkBootloader->isChecked();
    options.portAPullups = chkPortAPullUps->isChecked();
    options.portAEnabled = rdoPortAPullupsEnabled->isChecked();
    options.portBPullups = chkPortBPullUps->isChecked();
    options.portBEnabled = rdoPortBPullupsEnabled->isChecked();
    options.gpioPullups = chkGPIOPullUps->isChecked();
    options.gpioEnabled = rdoGPIOPullupsEnabled->isChecked();
    options.pullUpLatches = chkPullUpLatches->isChecked();
    options.latchItems.clear();
    for (int i = 0; i < chklstPullUpLatches->count(); ++i) {
        const QListWidgetItem* item = chklstPullUpLatches->item(i);
        options.latchItems.push_back({item->text().toLatin1().toStdString(), item->checkState() == Qt::Checked});
    }
}

void GeneralTab::ClearInfo() { memInfo->clear(); }

void GeneralTab::AddInfoLine(const QString& line) { memInfo->appendPlainText(line); }

QStringList GeneralTab::InfoLines() const {
    const QString text = memInfo->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void GeneralTab::chkPullUpLatchesClick() { chklstPullUpLatches->setVisible(chkPullUpLatches->isChecked()); }

// The boot-loader choice is read only when the header is written.
void GeneralTab::chkBootloaderClick() {}

}  // namespace pinforge::gui
