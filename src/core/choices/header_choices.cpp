#include "core/choices/header_choices.h"
#include "core/text/ascii.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <tuple>

#include "core/choices/pbp_clock.h"
#include "core/choices/serial_setup.h"
#include "core/choices/clock_config.h"
#include "core/choices/couplings.h"
#include "core/chip/internal_clock.h"
#include "core/chip/osc_limit.h"

namespace pinforge {

namespace {

using Error = std::optional<std::string>;






// The code at the start of a list item: "011" of "011 = FRC", "0110" of "0110 (6)".
std::string CodeOf(const std::string& item) { return item.substr(0, item.find(' ')); }

// The position of the item whose code is `code`, or -1.
int FindCode(const std::vector<std::string>& items, const std::string& code) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (CodeOf(items[i]) == code) return static_cast<int>(i);
    return -1;
}

// "from 000 to 111" for a list of code entries.
std::string CodeRange(const std::vector<std::string>& items) {
    return "from " + CodeOf(items.front()) + " to " + CodeOf(items.back());
}

// "3.58" of "3.58 MHz".
std::string OscValueText(const std::string& item) { return item.substr(0, item.find(' ')); }

// A choice as the user wrote it, for the start of its message.
std::string Said(const char* option, const std::string& value) {
    return std::string(option) + " " + value + ": ";
}

class ChoiceApplier {
public:
    ChoiceApplier(const HeaderChoices& choices, const ChipOffer& offer, const ChipProfile& profile,
                  HeaderOptions& options, PortStore& ports)
        : c_(choices), offer_(offer), profile_(profile), o_(options), ports_(ports) {}

    Error Run() {
        if (c_.adc && c_.allDigital)
            return std::string(
                "--adc cannot be combined with --all-digital: \"Configure Built-In ADC\" and \"All Analog "
                "Ports to Digital\" untick one another, so the window never shows them ticked together "
                "(--comparators-off goes with --adc)");
        for (auto step :
             {&ChoiceApplier::General, &ChoiceApplier::Serial, &ChoiceApplier::Pullups, &ChoiceApplier::Latches,
              &ChoiceApplier::Ports, &ChoiceApplier::Digital, &ChoiceApplier::AdcStyle,
              &ChoiceApplier::PbpDefines, &ChoiceApplier::RegisterSelects, &ChoiceApplier::RegisterBits,
              &ChoiceApplier::ConfigPage})
            if (Error error = (this->*step)()) return error;
        return std::nullopt;
    }

private:
    const std::string& Chip() const { return offer_.chipName; }

    // --- Config page ---

    Error ConfigPage() {
        if (!c_.config && c_.configSettings.empty()) return std::nullopt;
        if (offer_.configurationError)
            return "cannot read the configuration words: " + *offer_.configurationError;
        if (offer_.configuration.empty())
            return "the " + Chip() + " has no configuration words: its include file gives none that "
                   "Pinforge can read, so the Config page has no rows";
        // A crystal speed pre-selects the crystal option that runs it, as the
        // window's speed list does; a setting named here wins over it.
        if (c_.config && o_.oscSpeed && !o_.internalOscillator)
            clock::ChooseCrystalForSpeed(offer_.configuration, o_.configChoices, OscSpeedMhz(o_.oscSpeedIndex));
        for (const auto& setting : c_.configSettings)
            if (auto error = ApplyConfigChoice(offer_.configuration, setting, o_.configChoices))
                return Said("--config", setting) + *error;
        if (c_.config) o_.writeConfiguration = true;
        return std::nullopt;
    }

    // --- General page ---

    Error General() {
        if (c_.osc) {
            std::string value = Trim(*c_.osc);
            const std::string lower = ToLowerAscii(value);
            if (lower.size() > 3 && lower.compare(lower.size() - 3, 3, "mhz") == 0)
                value = Trim(value.substr(0, value.size() - 3));
            std::vector<std::string> offered;
            for (const auto& item : kOscSpeedItems) offered.push_back(OscValueText(item));
            const auto found = std::find(offered.begin(), offered.end(), value);
            if (found == offered.end())
                return Said("--osc", *c_.osc) + "\"Oscillator Speed\" offers " + Join(offered) + " (MHz)";
            o_.oscSpeed = true;
            o_.oscSpeedIndex = static_cast<int>(found - offered.begin());
        }
        if (Error e = Internal()) return e;
        if (c_.bootloader) o_.bootloader = true;
        return std::nullopt;
    }

    // --- Serial pages ---

    // "the USART1 page (the first port)".
    static std::string PortText(const SerialPort& port, int number) {
        return std::string("the ") + SerialPageTitle(port.page) + " page (the " + (number == 1 ? "first" : "second") +
               " port)";
    }

    Error Serial() {
        if (c_.serial.empty()) return std::nullopt;
        const std::vector<SerialPort> ports = SerialPortsOf(profile_);
        std::vector<bool> given(kSerialPageCount, false);
        for (const auto& choice : c_.serial) {
            const std::string said = Said("--serial", choice);
            if (ports.empty()) return said + "the " + Chip() + " has no hardware serial port";
            std::string rest = Trim(choice);
            int number = 1;
            if (const auto colon = rest.find(':'); colon != std::string::npos) {
                const std::string port = Trim(rest.substr(0, colon));
                if (port != "1" && port != "2")
                    return said + "the port is 1 or 2, as 2:9600";
                number = port[0] - '0';
                rest = rest.substr(colon + 1);
            }
            if (number > static_cast<int>(ports.size()))
                return said + "the " + Chip() + " has one serial port; give 1: or no port";
            const SerialPort& port = ports[number - 1];
            if (given[port.page]) return said + PortText(port, number) + " is given twice";
            given[port.page] = true;

            const std::vector<std::string> parts = SplitList(rest);
            SerialPageOptions page;
            page.configure = true;
            page.baudText = parts[0];
            if (!ParseBaudText(page.baudText))
                return said + "give the baud rate in bits per second, as 9600 or 2:19200,9bit";
            for (std::size_t i = 1; i < parts.size(); ++i) {
                const std::string word = ToLowerAscii(parts[i]);
                if (word == "9bit") page.nineBits = true;
                else if (word == "tx-only") page.receive = false;
                else if (word == "rx-only") page.transmit = false;
                else if (word == "clear-overrun") page.clearOverrun = true;
                else
                    return said + "after the rate come 9bit, tx-only or rx-only, and clear-overrun";
            }
            if (!page.transmit && !page.receive) return said + "give tx-only or rx-only, not both";
            const PbpClock clock = PbpClockFor(o_);
            const SerialSetup setup = EvaluateSerialSetup(port, page, clock.hz);
            if (!setup.Ok()) {
                std::string message = said + setup.problem;
                if (!setup.nearest.empty()) message += "; the nearest rates that do: " + JoinRates(setup.nearest);
                if (!clock.fromOscSpeed) message += "; 4 MHz is PBP's default clock, --osc gives another";
                return message;
            }
            o_.serial[port.page] = page;
        }
        return std::nullopt;
    }

    // "Internal Oscillator" offers only the speeds the oscillator reaches.
    Error Internal() {
        if (!c_.internal) return std::nullopt;
        if (offer_.internalSpeeds.empty())
            return "--internal: the " + Chip() +
                   " has no internal oscillator that Pinforge can set up (\"Internal Oscillator\" is not "
                   "offered)";
        std::vector<std::string> reached;
        for (int index : offer_.internalSpeeds) reached.push_back(OscValueText(kOscSpeedItems[index]));
        if (!c_.osc)
            return "--internal: give the speed with --osc; the internal oscillator of the " + Chip() +
                   " reaches " + Join(reached) + " (MHz)";
        const auto found = std::find(offer_.internalSpeeds.begin(), offer_.internalSpeeds.end(), o_.oscSpeedIndex);
        if (found == offer_.internalSpeeds.end())
            return Said("--osc", *c_.osc) + "the internal oscillator of the " + Chip() + " reaches " +
                   Join(reached) + " (MHz)";
        o_.internalOscillator = true;
        // Ticking the box pre-selects an internal option of the oscillator
        // setting; a --config for that setting, applied later, has the last word.
        clock::ChooseForInternalOscillator(Chip(), offer_.configuration, o_.configChoices,
                                           clock::ItemMhz(o_.oscSpeedIndex));
        return std::nullopt;
    }

    struct PullupPort {
        const char* name;
        bool PullupPanel::*shown;
        bool HeaderOptions::*box;
        bool HeaderOptions::*enabled;
    };
    static constexpr std::array<PullupPort, 3> kPullupPorts = {{
        {"PORTA", &PullupPanel::showPortA, &HeaderOptions::portAPullups, &HeaderOptions::portAEnabled},
        {"PORTB", &PullupPanel::showPortB, &HeaderOptions::portBPullups, &HeaderOptions::portBEnabled},
        {"GPIO", &PullupPanel::showGpio, &HeaderOptions::gpioPullups, &HeaderOptions::gpioEnabled},
    }};

    std::string OfferedPullups() const {
        std::vector<std::string> shown;
        for (const auto& port : kPullupPorts)
            if (offer_.pullups.*port.shown) shown.push_back(port.name);
        std::string text = shown.empty() ? "it offers no port-wide pull-ups" : "it offers " + Join(shown);
        if (offer_.pullups.showLatches) text += " (and individual latches: --latches)";
        return text;
    }

    Error Pullups() {
        for (const auto& choice : c_.pullups) {
            const auto eq = choice.find('=');
            const std::string said = Said("--pullups", choice);
            if (eq == std::string::npos) return said + "give PORT=enabled or PORT=disabled, as PORTB=enabled";
            const std::string port = ToUpperAscii(Trim(choice.substr(0, eq)));
            const std::string state = ToLowerAscii(Trim(choice.substr(eq + 1)));
            const auto rule = std::find_if(kPullupPorts.begin(), kPullupPorts.end(),
                                           [&](const PullupPort& p) { return port == p.name; });
            if (rule == kPullupPorts.end())
                return said + "the pull-up ports are PORTA, PORTB and GPIO; for the " + Chip() + " " +
                       OfferedPullups();
            if (!(offer_.pullups.*rule->shown))
                return said + "the " + Chip() + " has no " + port + " pull-up control; " + OfferedPullups();
            if (state != "enabled" && state != "disabled")
                return said + "give enabled or disabled after the =";
            o_.*rule->box = true;
            o_.*rule->enabled = state == "enabled";
        }
        return std::nullopt;
    }

    Error Latches() {
        if (!c_.latches) return std::nullopt;
        const std::string said = Said("--latches", *c_.latches);
        const auto& items = offer_.pullups.latchItems;
        if (!offer_.pullups.showLatches)
            return said + "the " + Chip() + " has no individual pull-up latches (no WPUA or WPUB bits)";
        const std::vector<std::string> names = SplitList(*c_.latches);
        const bool none = names.size() == 1 && ToLowerAscii(names[0]) == "none";
        // The list says every item's tick, also over ticks made before.
        for (auto& item : o_.latchItems) item.ticked = false;
        if (!none) {
            for (const auto& name : names) {
                const std::string upper = ToUpperAscii(name);
                const auto found =
                    std::find_if(o_.latchItems.begin(), o_.latchItems.end(),
                                 [&](const HeaderOptions::LatchItem& i) { return i.text == upper; });
                if (found == o_.latchItems.end())
                    return said +
                           (name.empty() ? "an empty name in the list"
                                         : "the " + Chip() + " has no latch " + name) +
                           "; its latches are " + Join(items) + " (or none for all off)";
                found->ticked = true;
            }
        }
        o_.pullUpLatches = true;
        return std::nullopt;
    }

    // --- Ports page ---

    struct PinSetting {
        bool input = false;
        bool high = false;
    };

    static Error ParseSetting(const std::string& said, const std::string& text, PinSetting& setting) {
        const std::vector<std::string> parts = SplitList(ToLowerAscii(text));
        const char* hint = "give in or out, optionally followed by ,high or ,low (in,high)";
        if (parts.empty() || parts.size() > 2) return said + hint;
        if (parts[0] != "in" && parts[0] != "out") return said + hint;
        setting.input = parts[0] == "in";
        if (parts.size() == 2) {
            if (parts[1] != "high" && parts[1] != "low") return said + hint;
            setting.high = parts[1] == "high";
        }
        return std::nullopt;
    }

    // The port named `name` if it has a tab on the Ports page.
    Error FindPort(const std::string& said, const std::string& name, int& port) const {
        const auto tab = std::find(offer_.portTabs.begin(), offer_.portTabs.end(), name);
        const auto id = PortIdFromCaption(name);
        if (tab == offer_.portTabs.end() || !id)
            return said + "the " + Chip() + " has no port " + name + " on its Ports page; " +
                   (offer_.portTabs.empty() ? "it has no ports" : "it offers " + Join(offer_.portTabs));
        port = *id;
        return std::nullopt;
    }

    std::vector<std::string> PinsOf(int port) const {
        std::vector<std::string> pins;
        for (int n = 0; n < kPinsPerPort; ++n)
            if (profile_.PortPins[port][n])
                pins.push_back(std::string(PortName(port)) + "." + std::to_string(n));
        return pins;
    }

    // Ticks the rows of `pins` and sets their buttons, then saves the port's
    // rows as the Ports page does on leaving the tab. An input-only pin's row
    // offers Input only.
    void SetPins(int port, const std::vector<int>& pins, PinSetting setting) {
        const char* caption = PortName(port);
        PortRows rows = *LoadPortRows(ports_, caption);
        for (int n = 0; n < kPinsPerPort; ++n) rows[n].tickVisible = profile_.PortPins[port][n];
        for (int n : pins) {
            rows[n].ticked = true;
            rows[n].input = setting.input || profile_.InputOnlyPins[port][n];
            rows[n].high = setting.high;
        }
        SavePortRows(ports_, caption, rows);
    }

    static Error SplitChoice(const std::string& said, const std::string& choice, const char* example,
                             std::string& name, std::string& setting) {
        const auto eq = choice.find('=');
        if (eq == std::string::npos) return said + "give NAME=in|out[,high|low], as " + example;
        name = ToUpperAscii(Trim(choice.substr(0, eq)));
        setting = choice.substr(eq + 1);
        return std::nullopt;
    }

    Error Ports() {
        for (const auto& choice : c_.ports) {
            const std::string said = Said("--port", choice);
            std::string name, text;
            PinSetting setting;
            int port = 0;
            if (Error e = SplitChoice(said, choice, "PORTB=out", name, text)) return e;
            if (Error e = FindPort(said, name, port)) return e;
            if (Error e = ParseSetting(said, text, setting)) return e;
            std::vector<int> pins;
            for (int n = 0; n < kPinsPerPort; ++n)
                if (profile_.PortPins[port][n]) pins.push_back(n);
            SetPins(port, pins, setting);
        }
        for (const auto& choice : c_.pins) {
            const std::string said = Said("--pin", choice);
            std::string name, text;
            PinSetting setting;
            int port = 0;
            if (Error e = SplitChoice(said, choice, "PORTB.3=in", name, text)) return e;
            const auto dot = name.rfind('.');
            if (dot == std::string::npos)
                return said + "name one pin as the Ports page does, as PORTB.3 (--port sets a whole port)";
            if (Error e = FindPort(said, name.substr(0, dot), port)) return e;
            const std::string digit = name.substr(dot + 1);
            if (digit.size() != 1 || digit[0] < '0' || digit[0] > '7' ||
                !profile_.PortPins[port][digit[0] - '0'])
                return said + "the " + Chip() + " has no pin " + name + "; " + PortName(port) + " offers " +
                       (PinsOf(port).empty() ? std::string("no pins") : Join(PinsOf(port)));
            if (Error e = ParseSetting(said, text, setting)) return e;
            if (!setting.input && profile_.InputOnlyPins[port][digit[0] - '0'])
                return said + "pin " + name + " of the " + Chip() + " can only be an input (" +
                       kInputOnlyReason + "); give " + name + "=in";
            SetPins(port, {digit[0] - '0'}, setting);
        }
        return std::nullopt;
    }

    // --- ADC and Comparator pages ---

    // The converter's set-up: "Configure Built-In ADC" and its group.
    Error NeedAdcPage(const char* option, const std::string& value) const {
        if (offer_.adcSetup) return std::nullopt;
        if (offer_.adcPage)
            return Said(option, value) + "the " + Chip() +
                   " has no converter; its ADC page offers \"All Analog Ports to Digital\" only (--all-digital)";
        return Said(option, value) + "the " + Chip() + " has no ADC page";
    }

    // A box ticked as a click ticks it: the others follow (couplings.h).
    void Tick(AnalogBox box) { SetAnalogBoxes(o_, SetAnalogBox(AnalogBoxesOf(o_), box, true)); }

    // Either box is in reach from either page.
    Error Digital() {
        for (auto [given, option, box] :
             {std::tuple{c_.allDigital, "--all-digital", AnalogBox::AdcAllAnalog},
              std::tuple{c_.comparatorsOff, "--comparators-off", AnalogBox::CompAllAnalog}}) {
            if (!given) continue;
            if (!offer_.adcPage && !offer_.comparatorPage)
                return std::string(option) + ": the " + Chip() + " has neither an ADC nor a Comparator page";
            Tick(box);
        }
        return std::nullopt;
    }

    // The style given, else the one the state already has (choices applied
    // on top of a set-up file).
    bool Defines() const {
        return c_.adc ? ToLowerAscii(Trim(*c_.adc)) == "defines" : o_.configureAdc && o_.pbpDefines;
    }
    bool Registers() const {
        return c_.adc ? ToLowerAscii(Trim(*c_.adc)) == "registers" : o_.configureAdc && !o_.pbpDefines;
    }

    Error AdcStyle() {
        if (!c_.adc) {
            if (!c_.noMerge) return std::nullopt;
            if (!Registers()) return std::string("--no-merge: it applies only with --adc registers");
            o_.adcTabOnShow = false;
            return std::nullopt;
        }
        if (Error e = NeedAdcPage("--adc", *c_.adc)) return e;
        if (!Defines() && !Registers())
            return Said("--adc", *c_.adc) +
                   "give defines (\"PBP Defines\") or registers (\"Set Registers Directly\")";
        Tick(AnalogBox::ConfigureAdc);
        o_.pbpDefines = Defines();
        o_.setRegistersDirectly = Registers();
        if (c_.noMerge && !Registers())
            return std::string("--no-merge: it applies only with --adc registers");
        // "Configure" pressed with the ADC page on show folds the register bits.
        o_.adcTabOnShow = Registers() && !c_.noMerge;
        return std::nullopt;
    }

    // A choice of one style's group needs the ADC page and that style.
    Error NeedStyle(const char* option, const std::string& value, bool registers) const {
        if (Error e = NeedAdcPage(option, value)) return e;
        if (registers ? Registers() : Defines()) return std::nullopt;
        return Said(option, value) + "it takes effect only with --adc " +
               (registers ? "registers (\"Set Registers Directly\")" : "defines (\"PBP Defines\")");
    }

    Error PbpDefines() {
        if (c_.adcBits) {
            const std::string said = Said("--adc-bits", *c_.adcBits);
            if (Error e = NeedStyle("--adc-bits", *c_.adcBits, false)) return e;
            std::vector<std::string> offered = {"8"};
            if (offer_.resolution.show10) offered.push_back("10");
            if (offer_.resolution.show12) offered.push_back("12");
            const std::string value = Trim(*c_.adcBits);
            const auto found = std::find(offered.begin(), offered.end(), value);
            if (found == offered.end()) return said + "the " + Chip() + " offers " + JoinOr(offered) + " bit";
            o_.resolution = value == "8"    ? AdcResolution::Bits8
                            : value == "10" ? AdcResolution::Bits10
                                            : AdcResolution::Bits12;
        }
        if (c_.adcClock) {
            const std::string said = Said("--adc-clock", *c_.adcClock);
            if (Error e = NeedStyle("--adc-clock", *c_.adcClock, false)) return e;
            const auto& items = offer_.adc.clockSources;
            if (items.empty()) return said + "the " + Chip() + " has no clock-source list (no ADCS bits)";
            const int index = FindCode(items, Trim(*c_.adcClock));
            if (index < 0) return said + "the clock sources of the " + Chip() + " are " + Join(items);
            o_.pbpClockIndex = index;
        }
        if (c_.adcSample) {
            const std::string said = Said("--adc-sample", *c_.adcSample);
            if (Error e = NeedStyle("--adc-sample", *c_.adcSample, false)) return e;
            const std::string value = Trim(*c_.adcSample);
            // The list's items are the numbers in plain decimal.
            const bool digits =
                !value.empty() && value.size() <= 3 &&
                std::all_of(value.begin(), value.end(), [](unsigned char ch) { return std::isdigit(ch); }) &&
                (value == "0" || value[0] != '0');
            if (!digits || std::stoi(value) < kSampleTimeMin || std::stoi(value) > kSampleTimeMax)
                return said + "the sample times run from " + std::to_string(kSampleTimeMin) + " to " +
                       std::to_string(kSampleTimeMax) + " (microseconds, no leading zeros)";
            o_.sampleTime = value;
        }
        return std::nullopt;
    }

    bool CheckListShown() const {
        return offer_.adc.showCheckList.value_or(false) && !offer_.adc.checkItems.empty();
    }
    bool CodeListShown() const {
        return !offer_.adc.showCheckList.value_or(true) && !offer_.adc.configCodes.empty();
    }

    // "AN3" of "AN3 is analog".
    static std::string PinOfItem(const std::string& item) { return item.substr(0, item.find(' ')); }

    std::vector<std::string> AnalogPins() const {
        std::vector<std::string> pins;
        for (const auto& item : offer_.adc.checkItems) pins.push_back(PinOfItem(item));
        return pins;
    }

    Error RegisterSelects() {
        if (c_.analog) {
            const std::string said = Said("--analog", *c_.analog);
            if (Error e = NeedStyle("--analog", *c_.analog, true)) return e;
            if (!CheckListShown())
                return said + "the " + Chip() + " has no analog check list" +
                       (CodeListShown() ? "; it takes a configuration code (--adc-config, " +
                                              CodeRange(offer_.adc.configCodes) + ")"
                                        : std::string());
            const std::vector<std::string> names = SplitList(*c_.analog);
            o_.analogTicks.assign(o_.analogTicks.size(), false);
            if (!(names.size() == 1 && ToLowerAscii(names[0]) == "none")) {
                const std::vector<std::string> pins = AnalogPins();
                for (const auto& name : names) {
                    const std::string upper = ToUpperAscii(name);
                    bool any = false;
                    for (std::size_t i = 0; i < pins.size(); ++i)
                        if (pins[i] == upper && i < o_.analogTicks.size()) o_.analogTicks[i] = any = true;
                    if (!any)
                        return said +
                               (name.empty() ? "an empty name in the list"
                                             : "the check list of the " + Chip() + " has no " + name) +
                               "; it offers " + Join(pins) + " (or none)";
                }
            }
        }
        if (c_.adcConfig) {
            const std::string said = Said("--adc-config", *c_.adcConfig);
            if (Error e = NeedStyle("--adc-config", *c_.adcConfig, true)) return e;
            if (!CodeListShown())
                return said + "the " + Chip() + " has no configuration codes" +
                       (CheckListShown()
                            ? "; it ticks analog pins instead (--analog " + Join(AnalogPins(), ",") + ")"
                            : std::string());
            const auto& items = offer_.adc.configCodes;
            const int index = FindCode(items, Trim(*c_.adcConfig));
            if (index < 0)
                return said + "the configuration codes of the " + Chip() + " run " + CodeRange(items);
            o_.adcConfigText = items[index];
        }
        return std::nullopt;
    }

    // The register-bit choices write their lines whatever the style, as
    // their boxes do in the window.
    Error RegisterBits() {
        if (c_.channel) {
            const std::string said = Said("--channel", *c_.channel);
            if (Error e = NeedAdcPage("--channel", *c_.channel)) return e;
            const auto& items = offer_.adc.channelCodes;
            if (items.empty()) return said + "the " + Chip() + " has no channel-select bits (CHS)";
            const int index = FindCode(items, Trim(*c_.channel));
            if (index < 0) return said + "the channel codes of the " + Chip() + " run " + CodeRange(items);
            o_.channelSelect = true;
            o_.channelText = items[index];
        }
        if (c_.clockCode) {
            const std::string said = Said("--clock-code", *c_.clockCode);
            if (Error e = NeedAdcPage("--clock-code", *c_.clockCode)) return e;
            const auto& items = offer_.adc.clockSources;
            if (items.empty()) return said + "the " + Chip() + " has no clock-source list (no ADCS bits)";
            const int index = FindCode(items, Trim(*c_.clockCode));
            if (index < 0) return said + "the clock sources of the " + Chip() + " are " + Join(items);
            o_.mpasmClock = true;
            o_.mpasmClockText = items[index];
        }
        if (c_.adcOn) {
            const std::string said = Said("--adc-on", *c_.adcOn);
            if (Error e = NeedAdcPage("--adc-on", *c_.adcOn)) return e;
            const std::string value = ToLowerAscii(Trim(*c_.adcOn));
            if (value != "on" && value != "off") return said + "give on or off";
            if (!profile_.AdonBit.Present)
                return said + "the record of the " + Chip() +
                       " names no ADON bit, so there is no line to write";
            o_.adcInitialState = true;
            o_.adcOnText = value == "on" ? "On" : "Off";
        }
        if (c_.justify) {
            const std::string said = Said("--justify", *c_.justify);
            if (Error e = NeedAdcPage("--justify", *c_.justify)) return e;
            if (!offer_.justification)
                return said + "the " + Chip() + " has no Justification choice (no ADFM bit)";
            const std::string value = ToLowerAscii(Trim(*c_.justify));
            if (value != "left" && value != "right") return said + "give left or right";
            o_.justification = true;
            o_.justifyLeft = value == "left";
        }
        return std::nullopt;
    }

    const HeaderChoices& c_;
    const ChipOffer& offer_;
    const ChipProfile& profile_;
    HeaderOptions& o_;
    PortStore& ports_;
};

}  // namespace

std::optional<std::string> ApplyHeaderChoices(const HeaderChoices& choices, const ChipOffer& offer,
                                              const ChipProfile& profile, HeaderOptions& options,
                                              PortStore& ports) {
    return ChoiceApplier(choices, offer, profile, options, ports).Run();
}

}  // namespace pinforge
