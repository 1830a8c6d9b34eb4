#pragma once
// A serial page ("USART", "USART1" or "USART2"): whether and how the header
// sets up one hardware serial port for PBP's HSERIN/HSEROUT, and, computed
// live from the clock PBP is told, the divisor, generator mode, actual rate
// and error that the chosen baud rate gets. A rate no divisor reaches within
// 2 % shows in red with the nearest rates that do, and writes nothing.
// Its controls are built when it is first shown or given choices.

#include "core/header/header_generator.h"
#include "core/choices/pbp_clock.h"
#include "core/chip/serial_ports.h"
#include "gui/LazyPage.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace pinforge::gui {

class SerialTab : public LazyPage {
    Q_OBJECT
public:
    // `page` is a SerialPage; it names the page (tabUsart, tabUsart1,
    // tabUSART2) and its controls (chkUsartConfigure, chkUsart1Configure, ...).
    explicit SerialTab(int page, QWidget* parent = nullptr);

    int Page() const { return page_; }

    // Chip selection's reset: nothing configured, 9600 baud, transmit and
    // receive, 8 data bits, overrun errors left alone; no port until SetPort.
    void ResetForChip();
    // The chip's port behind this page (nothing when it has none): its
    // registers and whether it has the 16-bit generator.
    void SetPort(const pinforge::SerialPort* port);
    // The clock PBP times the port by; the figures follow it.
    void SetClock(const pinforge::PbpClock& clock);

    // Fills options.serial[Page()]; a page not built yet has the choices
    // chip selection leaves.
    void ReadOptions(pinforge::HeaderOptions& options) const;
    // Sets the controls to options.serial[Page()], as clicking them would
    // (for opening a saved set-up); builds the page first.
    void WriteOptions(const pinforge::HeaderOptions& options);

    // Handlers.
    void chkConfigureClick();
    void chkDirectionClick();
    void cmbBaudChange();

protected:
    void Build() override;

private:
    void BuildControls();
    void BuildSettingsGroup();
    void BuildGeneratorGroup();
    void ResetControls();
    void ShowPort();
    void FillBaudList();
    void ShowFigures();
    pinforge::SerialPageOptions CurrentOptions() const;

    int page_;
    pinforge::SerialPort port_;  // empty names when the chip lacks the page's port
    pinforge::PbpClock clock_;
    bool holdFigures_ = false;  // while ResetControls sets many controls, which shows the figures once

    QCheckBox* chkConfigure_ = nullptr;
    QLabel* lblPort_ = nullptr;
    QGroupBox* grpSettings_ = nullptr;
    QComboBox* cmbBaud_ = nullptr;
    QCheckBox* chkTransmit_ = nullptr;
    QCheckBox* chkReceive_ = nullptr;
    QRadioButton* rdoBits8_ = nullptr;
    QRadioButton* rdoBits9_ = nullptr;
    QCheckBox* chkClearOverrun_ = nullptr;
    QGroupBox* grpGenerator_ = nullptr;
    QLabel* lblClock_ = nullptr;
    QLabel* lblDivisor_ = nullptr;
    QLabel* lblMode_ = nullptr;
    QLabel* lblActual_ = nullptr;
    QLabel* lblError_ = nullptr;
    QLabel* lblRegisters_ = nullptr;
    QLabel* lblProblem_ = nullptr;
};

}  // namespace pinforge::gui
