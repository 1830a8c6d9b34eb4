// The main window's part in the pins that peripherals claim: it reads the
// pages' choices, asks the core which pins are taken, and hands the result
// to the pages that show it.

#include "gui/TfrmMain.h"

#include <QFile>
#include <QStringList>

#include "core/chip/pin_data.h"
#include "core/files/line_reader.h"

#include "core/choices/pin_claims.h"
#include "gui/AdcTab.h"
#include "gui/GeneralTab.h"
#include "gui/PinsTab.h"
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

// Said once a session: the Pins page then leaves the tab row, and the
// other pages work without the claims.
void TfrmMain::NotePinDataError(const std::optional<std::string>& error) {
    if (!error || m_pinDataErrorShown) return;
    m_pinDataErrorShown = true;
    if (PageControl1->currentWidget() == tabPins) PageControl1->setCurrentWidget(tabGeneral);
    SetTabShown(tabPins, false);
    const std::string path = pinforge::PinDataPathBeside(FileSystemPath(m_databasePath));
    const QString what = pinforge::FileExists(path)
                             ? QStringLiteral("The pin data cannot be read: ") + QString::fromLocal8Bit(error->c_str())
                             : QStringLiteral("The pin data file %1 is missing")
                                   .arg(QFile::decodeName(QByteArray::fromStdString(path)));
    ShowMessage(what + QStringLiteral("\n\nThe Pins page is not shown, and no pin is taken by a serial port, the "
                                      "oscillator or MCLR."),
                this);
}

}  // namespace pinforge::gui
