#include "core/setup/setup_state.h"

#include <algorithm>
#include <limits>

#include "core/text/ascii.h"

#include "core/chip/chip_database.h"
#include "core/chip/internal_clock.h"
#include "core/choices/clock_config.h"
#include "core/choices/pbp_clock.h"
#include "core/choices/serial_setup.h"
#include "core/choices/choice_warnings.h"

namespace pinforge::setup {

namespace {

// The code at the start of a list item: "011" of "011 = FRC".
std::string CodeOf(const std::string& item) { return item.substr(0, item.find(' ')); }

void ResetToFresh(SetupState& out) {
    out.offer = OfferAfterChipSelection(out.selected.selection, out.selected.profile);
    out.options = OptionsAfterChipSelection(out.selected.selection.upperName, out.offer);
    // The port store is new, as in a window that has just started: every
    // pin unconfigured, Output and Low.
}

// The Config page's rows that differ from what opening the file without
// them gives: the erased state, then what the file's other choices
// pre-select (the internal option and speed with "Internal Oscillator", a
// crystal for the speed with the words written), as opening applies them.
// Rows chosen while "Write Configuration" is unticked are kept as well: they
// are the user's choices, and the warnings read them.
std::vector<std::string> ConfigRowsToSave(const ChipOffer& offer, const HeaderOptions& o, const HeaderChoices& c) {
    const ChipConfig& config = offer.configuration;
    ConfigChoices opened = ErasedChoices(config);
    if (c.internal)
        clock::ChooseForInternalOscillator(offer.chipName, config, opened, clock::ItemMhz(o.oscSpeedIndex));
    else if (c.config && c.osc)
        clock::ChooseCrystalForSpeed(config, opened, OscSpeedMhz(o.oscSpeedIndex));
    std::vector<std::string> rows;
    for (std::size_t s = 0; s < config.settings.size() && s < o.configChoices.size() && s < opened.size(); ++s) {
        const ConfigSetting& setting = config.settings[s];
        const int chosen = o.configChoices[s];
        if (chosen != opened[s] && chosen >= 0 && chosen < static_cast<int>(setting.options.size()))
            rows.push_back(setting.name + " = " + setting.options[static_cast<std::size_t>(chosen)].name);
    }
    return rows;
}

// The choices of the file's first `count` lines. Format 1 named the
// per-port analog selects AN0, AN1 ... in the order found: those names
// stand for the items they named then, under the items' names now.
HeaderChoices FileChoices(const SetupFile& file, const ChipOffer& offer,
                          std::size_t count = std::numeric_limits<std::size_t>::max()) {
    HeaderChoices choices = ChoicesOf(file, count);
    if (file.version >= 2 || !choices.analog) return choices;
    std::vector<std::string> names;
    for (const std::string& name : SplitList(*choices.analog)) {
        const std::string upper = ToUpperAscii(name);
        const auto item = std::find_if(offer.adc.analogItems.begin(), offer.adc.analogItems.end(),
                                       [&](const AnalogItem& i) { return !i.formerName.empty() && i.formerName == upper; });
        names.push_back(item == offer.adc.analogItems.end() ? name : item->name);
    }
    choices.analog = Join(names, ",");
    return choices;
}

}  // namespace

void FreshState(const std::string& databasePath, const std::string& chip, SetupState& out) {
    out = SetupState{};
    SelectChipByName(databasePath, chip, out.selected);
    if (out.selected.error) {
        out.error = out.selected.error;
        return;
    }
    out.chip = out.selected.name;
    ResetToFresh(out);
}

void OpenSetup(const std::string& databasePath, const SetupFile& file, const std::string& name,
               SetupState& out) {
    out = SetupState{};
    const ChipList list = LoadChipList(databasePath);
    if (list.error) {
        out.error = DatabaseReadMessage(*list.error);
        return;
    }
    if (!FindListedChip(list.names, file.chip)) {
        out.error = Where(name, file.chipLine) + "the chip database " + databasePath + " has no chip " + Echo(file.chip);
        return;
    }
    FreshState(databasePath, file.chip, out);
    if (out.error) return;
    const HeaderOptions fresh = out.options;
    const PortStore freshPorts = out.selected.ports;
    const auto apply = [&](const HeaderChoices& choices, HeaderOptions& options, PortStore& ports) {
        return ApplyChoices(choices, ChoiceSource::SetupFile, out.offer, out.selected.profile, options, ports);
    };
    const auto refusal = apply(FileChoices(file, out.offer), out.options, out.selected.ports);
    if (!refusal) return;
    // The line to blame: the refused value's, else (choices refused together)
    // the one that brings the refusal in, that is the end of the shortest run
    // of lines from the top that is refused the same way.
    int line = refusal->choice ? LineOf(file, *refusal->choice, refusal->index) : 0;
    for (std::size_t count = 1; count <= file.choices.size() && !line; ++count) {
        HeaderOptions options = fresh;
        PortStore ports = freshPorts;
        const auto again = apply(FileChoices(file, out.offer, count), options, ports);
        if (again && again->message == refusal->message) line = file.choices[count - 1].number;
    }
    out.error = Where(name, line) + refusal->message;
}

std::vector<std::string> HeaderFor(const SetupState& state) {
    return GenerateHeader(state.selected.profile, state.selected.ports, state.options);
}

std::vector<std::string> HeaderWarningsFor(const SetupState& state) {
    return ChoiceWarnings(state.selected.profile, state.offer, state.options, state.selected.ports);
}

namespace {

// The General page: the speed, the internal oscillator, the boot loader and
// the pull-ups.
void GeneralChoices(const ChipOffer& offer, const HeaderOptions& o, HeaderChoices& c) {
    if (const std::string osc = OscSpeedValue(o.oscSpeedIndex); o.oscSpeed && !osc.empty()) c.osc = osc;
    // "Internal Oscillator" changes the header only together with a speed.
    c.internal = o.internalOscillator && c.osc && !offer.internalSpeeds.empty();
    c.bootloader = o.bootloader;
    for (int port = 0; port < kPullupPortCount; ++port)
        if (offer.pullups.showPort[port] && o.pullups[port].box)
            c.pullups.push_back(std::string(kPullupPorts[port].name) + " = " +
                                (o.pullups[port].enabled ? "enabled" : "disabled"));
    if (o.pullUpLatches && offer.pullups.showLatches) {
        std::vector<std::string> ticked;
        for (const auto& item : o.latchItems)
            if (item.ticked) ticked.push_back(item.text);
        c.latches = ticked.empty() ? "none" : Join(ticked, ",");
    }
}

// The Serial pages: each port that the header sets up, by its number on a
// chip with two.
void SerialChoices(const ChipProfile& profile, const HeaderOptions& o, HeaderChoices& c) {
    const std::vector<SerialPort> serialPorts = SerialPortsOf(profile);
    for (std::size_t i = 0; i < serialPorts.size(); ++i) {
        const SerialPort& port = serialPorts[i];
        const SerialPageOptions& page = o.serial[port.page];
        if (!page.configure) continue;
        const SerialSetup setup = EvaluateSerialSetup(port, page, PbpClockFor(o).hz);
        if (!setup.Ok()) continue;  // it writes nothing, so the file leaves it out
        std::string text = serialPorts.size() > 1 ? std::to_string(i + 1) + ":" : std::string();
        text += std::to_string(*setup.baud);
        if (page.nineBits) text += ",9bit";
        if (!page.receive) text += ",tx-only";
        else if (!page.transmit) text += ",rx-only";
        if (page.clearOverrun) text += ",clear-overrun";
        c.serial.push_back(text);
    }
}

// The Ports page: every configured pin the chip has, on its tabs.
void PortChoices(const ChipOffer& offer, const ChipProfile& profile, const PortStore& ports, HeaderChoices& c) {
    for (const std::string& tab : offer.portTabs) {
        const auto port = PortIdFromCaption(tab);
        if (!port) continue;
        for (int n = 0; n < kPinsPerPort; ++n)
            if (profile.PortPins[*port][n] && ports.PortConfigure[*port][n])
                c.pins.push_back(tab + "." + std::to_string(n) + " = " +
                                 (ports.PortTris[*port][n] ? "in" : "out") + "," +
                                 (ports.PortInitState[*port][n] ? "high" : "low"));
    }
}

// The ADC page's set-up of the converter and its register-bit boxes.
void AdcChoices(const ChipOffer& offer, const ChipProfile& profile, const HeaderOptions& o, HeaderChoices& c) {
    const AdcTabContent& adc = offer.adc;
    // The comparators' box goes with the converter (comparators-off written
    // beside all-digital), so only all-digital, which unticks the converter,
    // rules it out.
    if (o.configureAdc && !o.adcAllAnalog) {
        if (o.pbpDefines) {
            c.adc = "defines";
            if (o.resolution != offer.resolution.checked && o.resolution != AdcResolution::None)
                c.adcBits = o.resolution == AdcResolution::Bits12   ? "12"
                            : o.resolution == AdcResolution::Bits10 ? "10"
                                                                    : "8";
            if (o.pbpClockIndex > 0 && o.pbpClockIndex < static_cast<int>(adc.clockSources.size()))
                c.adcClock = CodeOf(adc.clockSources[o.pbpClockIndex]);
            if (o.sampleTime != kDefaultSampleTime && !o.sampleTime.empty()) c.adcSample = o.sampleTime;
        } else {
            c.adc = "registers";
            const bool checkList = adc.showCheckList.value_or(false) && !adc.checkItems.empty();
            const bool codeList = !adc.showCheckList.value_or(true) && !adc.configCodes.empty();
            if (checkList) {
                std::vector<std::string> ticked;
                for (std::size_t i = 0; i < adc.checkItems.size() && i < o.analogTicks.size(); ++i)
                    if (o.analogTicks[i] && i < adc.analogItems.size()) ticked.push_back(adc.analogItems[i].name);
                if (!ticked.empty()) c.analog = Join(ticked, ",");
            }
            if (codeList && !o.adcConfigText.empty() && o.adcConfigText != adc.configCodes.front())
                c.adcConfig = CodeOf(o.adcConfigText);
            // "Configure" pressed away from the ADC page leaves the bits unfolded.
            c.noMerge = !o.adcTabOnShow;
        }
    }
    // The register-bit boxes write their lines whatever the style.
    if (o.channelSelect && !adc.channelCodes.empty() && !o.channelText.empty())
        c.channel = CodeOf(o.channelText);
    if (o.mpasmClock && !adc.clockSources.empty() && !o.mpasmClockText.empty())
        c.clockCode = CodeOf(o.mpasmClockText);
    if (o.adcInitialState && profile.AdonBit.Present) c.adcOn = o.adcOnText == "On" ? "on" : "off";
    if (o.justification && offer.justification) c.justify = o.justifyLeft ? "left" : "right";
}

}  // namespace

HeaderChoices ChoicesForState(const ChipOffer& offer, const ChipProfile& profile, const HeaderOptions& o,
                              const PortStore& ports) {
    HeaderChoices c;
    GeneralChoices(offer, o, c);
    SerialChoices(profile, o, c);
    PortChoices(offer, profile, ports, c);
    // --- ADC and Comparator pages ---
    if (offer.adcPage || offer.comparatorPage) {
        c.allDigital = o.adcAllAnalog;
        // Under the coupling of the two boxes all-digital also ticks the
        // comparators' box; only a state where it stands alone needs its key.
        c.comparatorsOff = o.compAllAnalog && !o.adcAllAnalog;
    }
    // --- Config page ---
    if (!offer.configuration.empty()) {
        c.config = o.writeConfiguration;
        c.configSettings = ConfigRowsToSave(offer, o, c);
    }

    if (offer.adcPage) AdcChoices(offer, profile, o, c);
    return c;
}

std::string SetupTextFor(const std::string& chip, const ChipOffer& offer, const ChipProfile& profile,
                         const HeaderOptions& options, const PortStore& ports) {
    return SetupText(chip, ChoicesForState(offer, profile, options, ports));
}

std::string SetupTextFor(const SetupState& state) {
    return SetupTextFor(state.chip, state.offer, state.selected.profile, state.options, state.selected.ports);
}

}  // namespace pinforge::setup
