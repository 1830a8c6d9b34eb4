#include "core/choices/pin_claims.h"

#include <algorithm>

#include "core/chip/oscillator_options.h"
#include "core/chip/serial_pin_rules.h"
#include "core/chip/serial_ports.h"
#include "core/choices/adc_offer.h"
#include "core/choices/config_choices.h"
#include "core/choices/config_warnings.h"
#include "core/text/ascii.h"

namespace pinforge {

namespace {

bool ChipHasPin(const ChipProfile& profile, const PortPin& pin) {
    return profile.PortPins[static_cast<std::size_t>(pin.port)][static_cast<std::size_t>(pin.pin)];
}

class ClaimList {
public:
    ClaimList(const ChipPins& chip, const ChipProfile& profile) : chip_(chip), profile_(profile) {}

    // A claim of the pin named `name`, unless the chip lacks it or an
    // earlier claim holds it.
    PinClaim* Add(const Pin& pin, PinUse use, std::string detail, std::string owner) {
        const auto portPin = PortPinNamed(pin.name);
        if (!portPin || !ChipHasPin(profile_, *portPin) || FindClaim(claims_, *portPin)) return nullptr;
        PinClaim claim;
        claim.pin = pin.name;
        claim.portPin = *portPin;
        claim.use = use;
        claim.detail = std::move(detail);
        claim.owner = std::move(owner);
        claim.analogSelect = AnalogSelectOfPin(profile_, *portPin, pin.analogChannel);
        claims_.push_back(std::move(claim));
        return &claims_.back();
    }

    std::vector<PinClaim> Take() {
        // In the chip's pin order, as the Pins page and the warnings list them.
        std::vector<PinClaim> ordered;
        for (const Pin& pin : chip_.pins)
            for (auto& claim : claims_)
                if (claim.pin == pin.name) ordered.push_back(std::move(claim));
        return ordered;
    }

    const ChipPins& chip() const { return chip_; }

private:
    const ChipPins& chip_;
    const ChipProfile& profile_;
    std::vector<PinClaim> claims_;
};

void ClaimSerialPins(ClaimList& list, const ChipProfile& profile, const HeaderOptions& options) {
    const std::vector<SerialPort> ports = SerialPortsOf(profile);
    const SerialPinRule& rule = SerialPinRuleFor(ToUpperAscii(list.chip().chip), profile);
    for (std::size_t i = 0; i < ports.size(); ++i) {
        if (!options.serial[static_cast<std::size_t>(ports[i].page)].configure) continue;
        // SPEN takes both pins whether the port receives, transmits or both.
        const int number = static_cast<int>(i) + 1;
        const std::string title = SerialPageTitle(ports[i].page);
        for (const Pin& pin : list.chip().pins) {
            if (pin.serial == SerialRole::None || pin.serialPort != number) continue;
            const bool receive = pin.serial == SerialRole::Receive;
            const char* role = receive ? "receive" : "transmit";
            PinClaim* claim = list.Add(pin, PinUse::Serial, std::string("serial ") + role + " (" + title + ")",
                                       title + " " + role);
            if (!claim) continue;
            claim->input = receive || !rule.transmitIsOutput;
            claim->latchHigh = !receive && rule.transmitIsOutput;
            claim->why = std::string(rule.rule) + " (" + rule.source + ")";
        }
    }
}

int SettingNamed(const ChipConfig& config, std::initializer_list<const char*> names) {
    for (const char* name : names)
        for (std::size_t s = 0; s < config.settings.size(); ++s)
            if (config.settings[s].name == name) return static_cast<int>(s);
    return -1;
}

const ConfigOption& ChosenOptionOf(const ChipConfig& config, const ConfigChoices& choices, int s) {
    const ConfigSetting& setting = config.settings[static_cast<std::size_t>(s)];
    return setting.options[static_cast<std::size_t>(ChosenOption(setting, choices, static_cast<std::size_t>(s)))];
}

// Whether the option, or a CLKOUT setting of its own (CLKOUTEN on the
// 16F1xxx, CLKOEC/CLKOEN on the 18F..K80 and J chips), puts the clock out
// on OSC2: "CLKOUT function on RA6/OSC2/CLKOUT pin", "EC (CLKO-RA6)",
// "CLKO on RA6 and port function on RA7", but not "I/O function on
// RA6/OSC2/CLKOUT pin".
bool GivesClockOut(const ChipConfig& config, const ConfigChoices& choices, const ConfigOption& option) {
    const std::string text = ToLowerAscii(option.description);
    for (const char* says : {"clkout function on", "clko function on", "clk function on", "clko-ra", "clkout on ra",
                             "clko on ra"})
        if (text.find(says) != std::string::npos) return true;
    const int out = SettingNamed(config, {"CLKOUTEN", "CLKOEC", "CLKOEN"});
    return out >= 0 && ChosenOptionOf(config, choices, out).name == "ON";
}

void ClaimOscillatorPins(ClaimList& list, const HeaderOptions& options) {
    const ChipConfig& config = options.configuration;
    if (!(options.writeConfiguration || options.internalOscillator) || config.empty()) return;
    const int s = OscillatorSettingIndex(config);
    if (s < 0) return;
    const ConfigOption& option = ChosenOptionOf(config, options.configChoices, s);
    const OscillatorMode mode = DescribeOscillatorOption(config, option);
    const std::string& name = option.name;
    const bool clockOut = GivesClockOut(config, options.configChoices, option);
    const std::string why = config.settings[static_cast<std::size_t>(s)].name + " = " + name + ": " +
                            option.description;
    for (const Pin& pin : list.chip().pins) {
        if (pin.oscillator == OscillatorRole::None) continue;
        const bool osc1 = pin.oscillator == OscillatorRole::Osc1;
        const char* which = osc1 ? "OSC1" : "OSC2";
        std::string detail, owner;
        switch (mode.source) {
            case ClockSource::Crystal:
                detail = "crystal (" + name + ")";
                owner = name + " crystal (" + which + ")";
                break;
            case ClockSource::ExternalClock:
            case ClockSource::ExternalRC:
                if (osc1) {
                    const bool rc = mode.source == ClockSource::ExternalRC;
                    detail = std::string(rc ? "RC network" : "external clock in") + " (" + name + ")";
                    owner = name + (rc ? " RC network (OSC1)" : " clock in (OSC1)");
                } else if (clockOut) {
                    detail = "clock out (" + name + ")";
                    owner = name + " clock out (OSC2)";
                }
                break;
            case ClockSource::Internal:
                if (!osc1 && clockOut) {
                    detail = "clock out (" + name + ")";
                    owner = name + " clock out (OSC2)";
                }
                break;
            case ClockSource::Other:
                break;
        }
        if (detail.empty()) continue;
        if (PinClaim* claim = list.Add(pin, PinUse::Oscillator, detail, owner)) claim->why = why;
    }
}

void ClaimMclrPin(ClaimList& list, const ChipProfile& profile, const HeaderOptions& options) {
    const ChipConfig& config = options.configuration;
    if (!options.writeConfiguration || config.empty()) return;
    const auto mclr = MclrPin(config, profile);
    if (!mclr || !MclrIsResetPin(config, options.configChoices)) return;
    // The pin data's MCLR pin where it names a port pin, else the one the
    // Config page's warnings go by.
    const Pin* pin = nullptr;
    for (const Pin& p : list.chip().pins)
        if (p.mclr && p.isPortPin()) pin = &p;
    if (!pin) pin = list.chip().findPin(PinName(*mclr));
    if (!pin) return;
    const int s = SettingNamed(config, {"MCLRE"});
    if (PinClaim* claim = list.Add(*pin, PinUse::Mclr, "MCLR (reset input)", "MCLR reset input"))
        claim->why = "MCLRE = " + ChosenOptionOf(config, options.configChoices, s).name;
}

bool IsPowerPin(const Pin& pin) {
    const std::string& n = pin.name;
    for (const char* prefix : {"VDD", "VSS", "AVDD", "AVSS", "VUSB", "VCAP", "ENVREG"})
        if (n.rfind(prefix, 0) == 0) return true;
    return false;
}

// The state of a pin without a port bit: what it is for never changes.
PinState DedicatedPinState(const Pin& pin) {
    if (IsPowerPin(pin)) return {PinUse::Power, "power (" + pin.label() + ")", false};
    if (pin.mclr) return {PinUse::Mclr, "MCLR (reset input)", false};
    if (pin.oscillator != OscillatorRole::None)
        return {PinUse::Oscillator, pin.oscillator == OscillatorRole::Osc1 ? "oscillator in (OSC1)" : "oscillator out (OSC2)",
                false};
    if (pin.name == "NC") return {PinUse::Unused, "not connected", false};
    return {PinUse::Unused, pin.label(), false};
}

bool RegistersConfigured(const HeaderOptions& options) {
    return options.adcTabVisible && options.configureAdc && !options.pbpDefines;
}

// Whether an unclaimed port pin is analog: its select bit as the header
// leaves it (every select resets to analog), or on a chip that picks its
// analog pins by a PCFG code, a pin with a channel unless a code is written.
bool PinIsAnalog(const ChipProfile& profile, const HeaderOptions& options, const Pin& pin, const PortPin& portPin) {
    if (options.adcAllAnalog) return false;
    if (const auto select = AnalogSelectOfPin(profile, portPin, pin.analogChannel)) {
        bool ticked = false;
        if (AnalogItemWritten(profile, options, select->bitRef, &ticked)) return ticked == select->setIsAnalog;
        return true;
    }
    if (!pin.analogChannel || !profile.PcfgBits.AnyPresent) return false;
    return !(RegistersConfigured(options) && AnalogStyleOf(profile) == AnalogStyle::Code);
}

std::string AnalogDetail(const Pin& pin) {
    return pin.analogChannel ? "analog AN" + std::to_string(*pin.analogChannel) : std::string("analog");
}

}  // namespace

std::optional<std::string> PinDataWarning(const std::optional<std::string>& pinDataError,
                                          const HeaderOptions& options) {
    if (!pinDataError) return std::nullopt;
    const bool serial = std::any_of(options.serial.begin(), options.serial.end(),
                                    [](const SerialPageOptions& page) { return page.configure; });
    if (!serial && !options.writeConfiguration && !options.internalOscillator) return std::nullopt;
    return "no pin is claimed by a serial port, the oscillator or MCLR, since the pin data cannot be read: " +
           *pinDataError;
}

bool AnalogItemWritten(const ChipProfile& profile, const HeaderOptions& options, const std::string& bitRef,
                       bool* ticked) {
    if (!RegistersConfigured(options) || AnalogStyleOf(profile) != AnalogStyle::CheckList) return false;
    const auto& refs = profile.AnalogSelectList;
    for (std::size_t i = 0; i < refs.size(); ++i) {
        if (refs[i] != bitRef || i >= profile.AnalogSelectPresent.size() || !profile.AnalogSelectPresent[i]) continue;
        if (ticked) *ticked = i < options.analogTicks.size() && options.analogTicks[i];
        return true;
    }
    return false;
}

std::vector<PinClaim> PinClaims(const ChipPins& chip, const ChipProfile& profile, const HeaderOptions& options) {
    ClaimList list(chip, profile);
    ClaimSerialPins(list, profile, options);
    ClaimOscillatorPins(list, options);
    ClaimMclrPin(list, profile, options);
    return list.Take();
}

std::vector<PinClaim> PinClaims(const ChipProfile& profile, const HeaderOptions& options) {
    if (!profile.Pins) return {};
    return PinClaims(*profile.Pins, profile, options);
}

const PinClaim* FindClaim(const std::vector<PinClaim>& claims, const PortPin& pin) {
    for (const auto& claim : claims)
        if (claim.portPin == pin) return &claim;
    return nullptr;
}

std::vector<PinState> PinStates(const ChipPins& chip, const ChipProfile& profile, const HeaderOptions& options,
                                const PortStore& ports) {
    const std::vector<PinClaim> claims = PinClaims(chip, profile, options);
    std::vector<PinState> states;
    states.reserve(chip.pins.size());
    for (const Pin& pin : chip.pins) {
        const auto portPin = PortPinNamed(pin.name);
        if (!portPin) {
            states.push_back(DedicatedPinState(pin));
            continue;
        }
        if (!ChipHasPin(profile, *portPin)) {
            states.push_back({});
            continue;
        }
        if (const PinClaim* claim = FindClaim(claims, *portPin)) {
            states.push_back({claim->use, claim->detail, true});
            continue;
        }
        const auto p = static_cast<std::size_t>(portPin->port), b = static_cast<std::size_t>(portPin->pin);
        const bool configured = ports.PortConfigure[p][b];
        const bool input = ports.PortTris[p][b] || profile.InputOnlyPins[p][b];
        // A driven pin drives whether or not its input is analog; an input
        // that is analog reads 0 as a digital input.
        if (configured && !input)
            states.push_back({PinUse::DigitalOutput, "digital output", false});
        else if (PinIsAnalog(profile, options, pin, *portPin))
            states.push_back({PinUse::Analog, AnalogDetail(pin), false});
        else if (configured)
            states.push_back({PinUse::DigitalInput, "digital input", false});
        else
            states.push_back({});
    }
    return states;
}

std::vector<std::string> AnalogClaimWarnings(const ChipProfile& profile, const HeaderOptions& options) {
    std::vector<std::string> warnings;
    for (const PinClaim& claim : PinClaims(profile, options)) {
        bool ticked = false;
        if (claim.use != PinUse::Mclr && claim.analogSelect &&
            AnalogItemWritten(profile, options, claim.analogSelect->bitRef, &ticked) &&
            ticked == claim.analogSelect->setIsAnalog)
            warnings.push_back(claim.pin + " is ticked analog on the ADC page, but it is the " + claim.owner +
                               " pin: the header makes it digital.");
    }
    return warnings;
}

std::vector<std::string> PortClaimWarnings(const ChipProfile& profile, const HeaderOptions& options,
                                           const PortStore& ports) {
    std::vector<std::string> warnings;
    for (const PinClaim& claim : PinClaims(profile, options)) {
        if (claim.use == PinUse::Mclr) continue;
        const auto p = static_cast<std::size_t>(claim.portPin.port), b = static_cast<std::size_t>(claim.portPin.pin);
        if (!ports.PortConfigure[p][b]) continue;
        const bool input = ports.PortTris[p][b] || profile.InputOnlyPins[p][b];
        if (claim.input && *claim.input != input)
            warnings.push_back("The Ports page sets " + claim.pin + " as an " + (input ? "input" : "output") +
                               ", but it is the " + claim.owner + " pin: the header makes it an " +
                               (*claim.input ? "input" : "output") + " (" + claim.why + ").");
        else if (!claim.input && !input)
            warnings.push_back("The Ports page sets " + claim.pin + " as an output, but it is the " + claim.owner +
                               " pin: the header leaves its direction alone.");
    }
    return warnings;
}

std::vector<std::string> PinClaimWarnings(const ChipProfile& profile, const HeaderOptions& options,
                                          const PortStore& ports) {
    std::vector<std::string> warnings = AnalogClaimWarnings(profile, options);
    for (auto& line : PortClaimWarnings(profile, options, ports)) warnings.push_back(std::move(line));
    return warnings;
}

}  // namespace pinforge
