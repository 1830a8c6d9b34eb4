#include "gui/SerialTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "core/choices/serial_setup.h"
#include "gui/WidgetHelpers.h"

namespace pinforge::gui {

namespace {

// "Usart", "Usart1", "Usart2": the middle of this page's control names.
QString NamePart(int page) {
    switch (page) {
    case pinforge::Usart1Page: return QStringLiteral("Usart1");
    case pinforge::Usart2Page: return QStringLiteral("Usart2");
    default: return QStringLiteral("Usart");
    }
}

// A control named by its kind, the page and what it is: chkUsart1Configure.
template <class Widget>
Widget* PageNamed(int page, Widget* widget, const char* kind, const char* what) {
    widget->setObjectName(QLatin1String(kind) + NamePart(page) + QLatin1String(what));
    return widget;
}

// The page names the main window has always given them.
QString PageName(int page) {
    switch (page) {
    case pinforge::Usart1Page: return QStringLiteral("tabUsart1");
    case pinforge::Usart2Page: return QStringLiteral("tabUSART2");
    default: return QStringLiteral("tabUsart");
    }
}

// Text colour of a label: the palette's own, or red for a rate that fails.
void SetWarning(QLabel* label, bool warning) {
    label->setStyleSheet(warning ? QStringLiteral("color: #c00000;") : QString());
}

}  // namespace

SerialTab::SerialTab(int page, QWidget* parent) : LazyPage(parent), page_(page) { setObjectName(PageName(page)); }

// The controls as chip selection leaves them, for the port and clock the
// page was told of; the list filled again as the port and clock fill it, so
// that it holds the reset rate as its current entry.
void SerialTab::Build() {
    BuildControls();
    ResetControls();
    ShowPort();
    FillBaudList();
    ShowFigures();
}

// Created in the order Tab moves through them.
void SerialTab::BuildControls() {
    const auto named = [this](auto* widget, const char* kind, const char* what) {
        return PageNamed(page_, widget, kind, what);
    };
    chkConfigure_ = named(new QCheckBox(QStringLiteral("Configure Serial Port"), this), "chk", "Configure");
    chkConfigure_->setToolTip(QStringLiteral("Writes the port's DEFINE HSER_ lines (HSER2_ for the second port): RCSTA, TXSTA, the baud rate and its divisor"));
    lblPort_ = named(new QLabel(this), "lbl", "Port");
    lblPort_->setWordWrap(true);
    BuildSettingsGroup();
    BuildGeneratorGroup();

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 12, 8, 8);
    page->addWidget(chkConfigure_);
    page->addWidget(lblPort_);
    page->addWidget(grpSettings_);
    page->addWidget(grpGenerator_);
    page->addStretch(1);

    connect(chkConfigure_, &QCheckBox::toggled, this, &SerialTab::chkConfigureClick);
    connect(chkTransmit_, &QCheckBox::toggled, this, &SerialTab::chkDirectionClick);
    connect(chkReceive_, &QCheckBox::toggled, this, &SerialTab::chkDirectionClick);
    connect(cmbBaud_, &QComboBox::editTextChanged, this, &SerialTab::cmbBaudChange);
    connect(rdoBits9_, &QRadioButton::toggled, this, [this] { ShowFigures(); });
}

void SerialTab::BuildSettingsGroup() {
    const auto named = [this](auto* widget, const char* kind, const char* what) {
        return PageNamed(page_, widget, kind, what);
    };
    grpSettings_ = named(new QGroupBox(QStringLiteral("Settings"), this), "grp", "Settings");
    cmbBaud_ = named(new QComboBox(grpSettings_), "cmb", "Baud");
    cmbBaud_->setToolTip(QStringLiteral("Writes DEFINE HSER_BAUD and the divisor (HSER_SPBRG) that reaches it at the Oscillator Speed"));
    cmbBaud_->setEditable(true);
    cmbBaud_->setInsertPolicy(QComboBox::NoInsert);
    cmbBaud_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,8}")), cmbBaud_));
    cmbBaud_->setMinimumContentsLength(8);
    auto* lblBaud = named(new QLabel(QStringLiteral("Baud Rate"), grpSettings_), "lbl", "Baud");
    lblBaud->setBuddy(cmbBaud_);
    chkTransmit_ = named(new QCheckBox(QStringLiteral("Transmit"), grpSettings_), "chk", "Transmit");
    chkTransmit_->setToolTip(QStringLiteral("Writes TXSTA's TXEN bit: the port transmits"));
    chkReceive_ = named(new QCheckBox(QStringLiteral("Receive"), grpSettings_), "chk", "Receive");
    chkReceive_->setToolTip(QStringLiteral("Writes RCSTA's CREN bit: the port receives"));
    rdoBits8_ = named(new QRadioButton(QStringLiteral("8 data bits"), grpSettings_), "rdo", "Bits8");
    rdoBits8_->setToolTip(QStringLiteral("Writes TX9 and RX9 as 0: 8 data bits"));
    rdoBits9_ = named(new QRadioButton(QStringLiteral("9 data bits"), grpSettings_), "rdo", "Bits9");
    rdoBits9_->setToolTip(QStringLiteral("Writes TX9 and RX9 as 1: 9 data bits"));
    chkClearOverrun_ = named(new QCheckBox(QStringLiteral("Clear Overrun Errors Automatically"), grpSettings_),
                             "chk", "ClearOverrun");
    chkClearOverrun_->setToolTip(QStringLiteral("Writes DEFINE HSER_CLROERR 1: HSERIN clears an overrun error itself"));

    auto* baudRow = new QHBoxLayout;
    baudRow->addWidget(lblBaud);
    baudRow->addWidget(cmbBaud_);
    baudRow->addStretch(1);
    auto* directionRow = new QHBoxLayout;
    directionRow->addWidget(chkTransmit_);
    directionRow->addSpacing(12);
    directionRow->addWidget(chkReceive_);
    directionRow->addStretch(1);
    // The data-bit pair in a frame of its own, so the two are exclusive
    // between themselves only.
    auto* bits = new QWidget(grpSettings_);
    auto* bitsRow = new QHBoxLayout(bits);
    bitsRow->setContentsMargins(0, 0, 0, 0);
    bitsRow->addWidget(rdoBits8_);
    bitsRow->addSpacing(12);
    bitsRow->addWidget(rdoBits9_);
    bitsRow->addStretch(1);
    auto* settings = new QVBoxLayout(grpSettings_);
    settings->addLayout(baudRow);
    settings->addLayout(directionRow);
    settings->addWidget(bits);
    settings->addWidget(chkClearOverrun_);
}

void SerialTab::BuildGeneratorGroup() {
    const auto named = [this](auto* widget, const char* kind, const char* what) {
        return PageNamed(page_, widget, kind, what);
    };
    grpGenerator_ = named(new QGroupBox(QStringLiteral("Baud-Rate Generator"), this), "grp", "Generator");
    auto value = [&](const char* what) {
        auto* label = named(new QLabel(grpGenerator_), "lbl", what);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };
    lblClock_ = value("Clock");
    lblClock_->setWordWrap(true);
    lblDivisor_ = value("Divisor");
    lblMode_ = value("Mode");
    lblActual_ = value("Actual");
    lblError_ = value("Error");
    lblRegisters_ = value("Registers");
    auto* figures = new QFormLayout;
    figures->setLabelAlignment(Qt::AlignLeft);
    figures->addRow(QStringLiteral("Clock:"), lblClock_);
    figures->addRow(QStringLiteral("Divisor:"), lblDivisor_);
    figures->addRow(QStringLiteral("Generator:"), lblMode_);
    figures->addRow(QStringLiteral("Actual rate:"), lblActual_);
    figures->addRow(QStringLiteral("Error:"), lblError_);
    figures->addRow(QStringLiteral("TXSTA, RCSTA:"), lblRegisters_);
    lblProblem_ = named(new QLabel(grpGenerator_), "lbl", "Problem");
    lblProblem_->setWordWrap(true);
    SetWarning(lblProblem_, true);
    auto* generator = new QVBoxLayout(grpGenerator_);
    generator->addLayout(figures);
    generator->addWidget(lblProblem_);
}

void SerialTab::ResetForChip() {
    port_ = {};
    if (IsBuilt()) ResetControls();
}

// Each control set here would show the figures again through its handler:
// they are shown once, at the end.
void SerialTab::ResetControls() {
    {
        const QScopedValueRollback<bool> hold(holdFigures_, true);
        chkConfigure_->setChecked(false);
        chkTransmit_->setChecked(true);
        chkReceive_->setChecked(true);
        rdoBits8_->setChecked(true);
        chkClearOverrun_->setChecked(false);
        FillBaudList();
        cmbBaud_->setEditText(QString::fromLatin1(pinforge::kDefaultBaudText));
        chkConfigureClick();
        chkDirectionClick();
    }
    ShowFigures();
}

void SerialTab::SetPort(const pinforge::SerialPort* port) {
    port_ = port ? *port : pinforge::SerialPort{};
    if (!IsBuilt()) return;
    ShowPort();
    FillBaudList();
    ShowFigures();
}

void SerialTab::ShowPort() {
    if (!port_.txsta.empty()) {
        const QString which = page_ == pinforge::Usart2Page   ? QStringLiteral("Second serial port")
                              : page_ == pinforge::Usart1Page ? QStringLiteral("First serial port")
                                                              : QStringLiteral("The chip's serial port");
        const QString registers =
            port_.rcsta.empty() ? Latin1(port_.txsta) : Latin1(port_.txsta) + QStringLiteral(", ") + Latin1(port_.rcsta);
        const QString generator =
            port_.Has16BitGenerator()
                ? QStringLiteral("8- or 16-bit baud-rate generator (%1, %2)")
                      .arg(Latin1(port_.brg16BitRef.substr(0, port_.brg16BitRef.find('.'))), Latin1(port_.spbrgh))
                : QStringLiteral("8-bit baud-rate generator");
        lblPort_->setText(QStringLiteral("%1 (%2), set up by PBP's %3 definitions; %4.")
                              .arg(which, registers, Latin1(port_.definePrefix), generator));
    } else {
        lblPort_->clear();
    }
}

void SerialTab::SetClock(const pinforge::PbpClock& clock) {
    clock_ = clock;
    if (!IsBuilt()) return;
    FillBaudList();
    ShowFigures();
}

// The list's rates follow the clock; what the user picked or typed stays.
void SerialTab::FillBaudList() {
    const QString text = cmbBaud_->currentText();
    const QSignalBlocker blocker(cmbBaud_);
    cmbBaud_->clear();
    QStringList rates;  // added in one step: one insertion for the list, not one a rate
    for (long rate : pinforge::OfferedBaudRates(clock_.hz, port_.Has16BitGenerator())) rates << QString::number(rate);
    cmbBaud_->addItems(rates);
    const int index = cmbBaud_->findText(text);
    if (index >= 0) cmbBaud_->setCurrentIndex(index);
    cmbBaud_->setEditText(text);
}

pinforge::SerialPageOptions SerialTab::CurrentOptions() const {
    pinforge::SerialPageOptions options;
    options.configure = chkConfigure_->isChecked();
    options.baudText = cmbBaud_->currentText().toLatin1().toStdString();
    options.transmit = chkTransmit_->isChecked();
    options.receive = chkReceive_->isChecked();
    options.nineBits = rdoBits9_->isChecked();
    options.clearOverrun = chkClearOverrun_->isChecked();
    return options;
}

void SerialTab::ReadOptions(pinforge::HeaderOptions& options) const {
    options.serial[page_] = IsBuilt() ? CurrentOptions() : pinforge::SerialPageOptions{};
}

void SerialTab::WriteOptions(const pinforge::HeaderOptions& options) {
    EnsureBuilt();
    const pinforge::SerialPageOptions& page = options.serial[page_];
    chkConfigure_->setChecked(page.configure);
    // Both ticked first, so that neither box is disabled while the pair is set.
    chkTransmit_->setChecked(true);
    chkReceive_->setChecked(true);
    chkTransmit_->setChecked(page.transmit || !page.receive);
    chkReceive_->setChecked(page.receive);
    (page.nineBits ? rdoBits9_ : rdoBits8_)->setChecked(true);
    chkClearOverrun_->setChecked(page.clearOverrun);
    cmbBaud_->setEditText(QString::fromLatin1(page.baudText.c_str()));
    ShowFigures();
}

void SerialTab::ShowFigures() {
    if (holdFigures_) return;
    lblClock_->setText(clock_.fromOscSpeed
                           ? QStringLiteral("%1 (\"Oscillator Speed\")").arg(Latin1(clock_.text))
                           : QStringLiteral("4 MHz (PBP's default; \"Oscillator Speed\" is not ticked)"));
    const pinforge::SerialSetup setup = pinforge::EvaluateSerialSetup(port_, CurrentOptions(), clock_.hz);
    const bool rateFails = setup.divisor && !setup.divisor->WithinTolerance();
    if (setup.divisor) {
        const pinforge::BaudDivisor& d = *setup.divisor;
        lblDivisor_->setText(pinforge::UsesBrg16(d.mode)
                                 ? QStringLiteral("%1 (%2 = %3, SPBRG = %4)")
                                       .arg(d.divisor)
                                       .arg(Latin1(port_.spbrgh))
                                       .arg(d.HighByte())
                                       .arg(d.LowByte())
                                 : QStringLiteral("%1 (SPBRG)").arg(d.divisor));
        lblMode_->setText(Latin1(pinforge::GeneratorModeText(d.mode)));
        lblActual_->setText(QStringLiteral("%1 baud").arg(Latin1(pinforge::FormatBaud(d.actualBaud))));
        lblError_->setText(Latin1(pinforge::FormatErrorPercent(d.errorPercent)));
        lblRegisters_->setText(Latin1(pinforge::FormatHexByte(setup.txsta) + ", " +
                                      pinforge::FormatHexByte(setup.rcsta)));
    } else {
        for (QLabel* label : {lblDivisor_, lblMode_, lblActual_, lblError_, lblRegisters_})
            label->setText(QStringLiteral("-"));
    }
    SetWarning(lblError_, rateFails);
    SetWarning(lblActual_, rateFails);

    QString problem;
    if (!setup.Ok()) {
        problem = Latin1(setup.problem);
        problem[0] = problem[0].toUpper();
        problem += QLatin1Char('.');
        if (rateFails)
            problem += setup.nearest.empty()
                           ? QStringLiteral(" No standard rate works at this clock.")
                           : QStringLiteral(" Nearest rates that work: %1.").arg(Latin1(pinforge::JoinRates(setup.nearest)));
        problem += QStringLiteral(" Nothing is written for this port.");
    }
    lblProblem_->setText(problem);
    lblProblem_->setVisible(!problem.isEmpty());
}

void SerialTab::chkConfigureClick() {
    grpSettings_->setEnabled(chkConfigure_->isChecked());
    ShowFigures();
}

// The port sends, receives or both: the box that is ticked alone cannot be
// unticked.
void SerialTab::chkDirectionClick() {
    chkTransmit_->setEnabled(chkReceive_->isChecked());
    chkReceive_->setEnabled(chkTransmit_->isChecked());
    ShowFigures();
}

void SerialTab::cmbBaudChange() { ShowFigures(); }

}  // namespace pinforge::gui
