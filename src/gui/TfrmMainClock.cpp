#include "gui/TfrmMain.h"

#include <QStringList>

#include "core/chip/internal_clock.h"
#include "core/chip/oscillator_options.h"
#include "core/choices/clock_config.h"
#include "core/choices/config_warnings.h"
#include "core/choices/pbp_clock.h"
#include "gui/AdcTab.h"
#include "gui/ConfigTab.h"
#include "gui/GeneralTab.h"
#include "gui/SerialTab.h"
#include "gui/TfrmMainText.h"

namespace pinforge::gui {

using namespace mainwindow;

void TfrmMain::UpdateSerialClock() {
    pinforge::HeaderOptions options;
    tabGeneral->ReadOptions(options);
    const pinforge::PbpClock clock = pinforge::PbpClockFor(options);
    for (SerialTab* page : {tabUsart, tabUsart1, tabUSART2}) page->SetClock(clock);
    tabADC->SetClock(m_offer.chipName, clock.hz / 1e6);
}

void TfrmMain::UpdateConfigWarnings() {
    pinforge::HeaderOptions options;
    tabGeneral->ReadOptions(options);
    tabConfig->ReadOptions(options);
    const std::vector<std::string> clockWarnings = pinforge::clock::InternalClockWarnings(
        m_offer.chipName, options.configuration, options.configChoices, tabGeneral->InternalOscillatorOffered(),
        tabGeneral->InternalOscillatorTicked(), pinforge::clock::ItemMhz(tabGeneral->OscSpeedIndex()));
    tabConfig->UpdateWarnings(pinforge::OscillatorSpeedMHz(options), m_profile, m_ports, clockWarnings);
    QStringList shown;
    for (const auto& line : clockWarnings) shown << Latin1(line) + '.';
    tabGeneral->ShowInternalOscWarning(shown.join(QLatin1Char('\n')));
    m_oscillatorChoice = OscillatorChoice();
}

int TfrmMain::OscillatorChoice() const {
    pinforge::HeaderOptions options;
    tabConfig->ReadOptions(options);
    const int setting = pinforge::OscillatorSettingIndex(options.configuration);
    if (setting < 0 || static_cast<std::size_t>(setting) >= options.configChoices.size()) return -1;
    return options.configChoices[static_cast<std::size_t>(setting)];
}

void TfrmMain::InternalOscillatorClicked(bool ticked) {
    if (!ticked) return;  // unticking leaves the configuration as the user set it
    pinforge::HeaderOptions options;
    tabConfig->ReadOptions(options);
    if (pinforge::clock::ChooseForInternalOscillator(m_offer.chipName, options.configuration,
                                                     options.configChoices,
                                                     pinforge::clock::ItemMhz(tabGeneral->OscSpeedIndex())))
        tabConfig->WriteOptions(options);
    UpdateConfigWarnings();
}

void TfrmMain::OscSpeedPicked() {
    pinforge::HeaderOptions options;
    tabGeneral->ReadOptions(options);
    tabConfig->ReadOptions(options);
    if (!tabGeneral->InternalOscillatorTicked()) {
        // A crystal speed picks the crystal option that runs it, as the
        // internal oscillator's box picks its option; a later pick on the
        // Config page stands.
        const auto speed = pinforge::OscillatorSpeedMHz(options);
        if (options.writeConfiguration && speed &&
            pinforge::clock::ChooseCrystalForSpeed(options.configuration, options.configChoices, *speed)) {
            tabConfig->WriteOptions(options);
            UpdateConfigWarnings();
        }
        return;
    }
    const auto mhz = pinforge::clock::ItemMhz(tabGeneral->OscSpeedIndex());
    if (!mhz) return;
    if (!pinforge::clock::ChooseSpeedOption(m_offer.chipName, options.configuration, options.configChoices, *mhz))
        return;
    tabConfig->WriteOptions(options);
    UpdateConfigWarnings();
}

void TfrmMain::ConfigOscillatorChanged() {
    if (OscillatorChoice() == m_oscillatorChoice) return;  // another row changed
    pinforge::HeaderOptions options;
    tabConfig->ReadOptions(options);
    if (const auto internal =
            pinforge::clock::ChoiceRunsInternalOscillator(options.configuration, options.configChoices))
        tabGeneral->SetInternalOscillator(*internal);
}

}  // namespace pinforge::gui
