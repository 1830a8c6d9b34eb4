#include "gui/TfrmMain.h"

#include <QComboBox>
#include <QTabWidget>

#include "core/setup/setup_state.h"
#include "gui/AdcTab.h"
#include "gui/ComparatorTab.h"
#include "gui/ConfigTab.h"
#include "gui/GeneralTab.h"
#include "gui/PortsTab.h"
#include "gui/SerialTab.h"
#include "gui/SetupFileCommands.h"
#include "gui/TfrmMainText.h"

namespace pinforge::gui {

using namespace mainwindow;

// Every page's choices, as Configure reads them and a set-up file keeps them.
pinforge::HeaderOptions TfrmMain::ReadPageOptions() const {
    pinforge::HeaderOptions options;
    tabGeneral->ReadOptions(options);
    tabADC->ReadOptions(options);
    tabComparator->ReadOptions(options);
    tabConfig->ReadOptions(options);
    for (const SerialTab* page : {tabUsart, tabUsart1, tabUSART2}) page->ReadOptions(options);
    if (cmbPICList->currentIndex() >= 0)
        options.chipName = pinforge::ToUpperAscii(Latin1(cmbPICList->currentText()));
    options.adcTabVisible = PageControl1->isTabVisible(PageControl1->indexOf(tabADC));
    return options;
}

// The inverse, for a set-up file opened or "New": every page as clicking it
// would leave it.
void TfrmMain::WritePageOptions(const pinforge::HeaderOptions& options) {
    tabGeneral->WriteOptions(options);
    tabADC->WriteOptions(options);
    UpdateSerialClock();
    for (SerialTab* page : {tabUsart, tabUsart1, tabUSART2}) page->WriteOptions(options);
    tabConfig->WriteOptions(options);
    UpdateConfigWarnings();
}

void TfrmMain::SaveConfigurationFile1Click() {
    tabPorts->SavePortRows();
    m_setupFiles->SaveClick();
}
void TfrmMain::SaveConfigurationFileas1Click() {
    tabPorts->SavePortRows();
    m_setupFiles->SaveAsClick();
}
void TfrmMain::OpenConfigurationFile1Click() { m_setupFiles->OpenClick(); }

std::string TfrmMain::CurrentChip() const {
    return cmbPICList->currentIndex() >= 0 && !m_offer.chipName.empty() ? Latin1(cmbPICList->currentText())
                                                                         : std::string();
}

std::string TfrmMain::CurrentSetupText() const {
    pinforge::HeaderOptions options = ReadPageOptions();
    // Which page is on show is no choice of the set-up; only the file's own
    // "no-merge" keeps the register bits unfolded.
    options.adcTabOnShow = !m_setupNoMerge;
    return pinforge::setup::SetupTextFor(CurrentChip(), m_offer, m_profile, options,
                                         tabPorts->StoreWithCurrentRows());
}

bool TfrmMain::ShowSetup(const pinforge::setup::SetupState& state) {
    const int index =
        cmbPICList->findText(Latin1(state.chip), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index < 0) return false;
    cmbPICList->setCurrentIndex(index);
    cmbPICListChange();
    m_ports = state.selected.ports;
    WritePageOptions(state.options);
    tabPorts->LoadPortRows();
    const pinforge::HeaderOptions& o = state.options;
    m_setupNoMerge = o.configureAdc && !o.pbpDefines && !o.adcTabOnShow;
    // "Configure" then folds the register bits as the file asks.
    if (o.configureAdc && !o.pbpDefines && o.adcTabOnShow && o.adcTabVisible)
        PageControl1->setCurrentWidget(tabADC);
    UpdatePinClaims();  // with the ports as the file left them
    return true;
}

void TfrmMain::ShowFreshSetup() {
    cmbPICListChange();
    for (auto& port : m_ports.PortTris) port.fill(false);
    for (auto& port : m_ports.PortInitState) port.fill(false);
    WritePageOptions(m_freshOptions);
    tabPorts->LoadPortRows();
    m_setupNoMerge = false;
}

}  // namespace pinforge::gui
