// The main window's part in the pins that peripherals claim: it reads the
// pages' choices, asks the core which pins are taken, and hands the result
// to the pages that show it.

#include "gui/TfrmMain.h"

#include <QStringList>

#include "core/choices/pin_claims.h"
#include "gui/AdcTab.h"
#include "gui/Messages.h"
#include "gui/PortsTab.h"
#include "gui/TfrmMainText.h"

namespace pinforge::gui {

using namespace mainwindow;

namespace {

QStringList Lines(const std::vector<std::string>& lines) {
    QStringList shown;
    for (const auto& line : lines) shown << Latin1(line);
    return shown;
}

}  // namespace

void TfrmMain::UpdatePinClaims() {
    // Before the window is created the set-up is the fresh one, which claims
    // nothing, and reading it would build every page.
    if (!m_created || m_offer.chipName.empty()) return;
    const pinforge::HeaderOptions options = ReadPageOptions();
    const pinforge::PortStore ports = tabPorts->StoreWithCurrentRows();
    tabPorts->SetClaims(pinforge::PinClaims(m_profile, options),
                        Lines(pinforge::PortClaimWarnings(m_profile, options, ports)));
    tabADC->ShowPinWarnings(Lines(pinforge::AnalogClaimWarnings(m_profile, options)));
}

void TfrmMain::NotePinDataError(const std::optional<std::string>& error) {
    if (!error || m_pinDataErrorShown) return;
    m_pinDataErrorShown = true;
    ShowMessage(QStringLiteral("The pin data cannot be read: ") + QString::fromLocal8Bit(error->c_str()) +
                    QStringLiteral("\n\nPinforge works without it: no pin is taken by a serial port, the "
                                   "oscillator or MCLR, and the analog items name no channels they would "
                                   "take from it."),
                this);
}

}  // namespace pinforge::gui
