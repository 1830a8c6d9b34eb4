#pragma once
// Random set-ups that the window could have reached: for a chip's offer, a
// seeded draw of every kind of choice (clock and internal oscillator, boot
// loader, pull-ups and latches, ports and pins, all-digital and the
// comparators, the converter in both styles with their lists, the serial
// ports, the configuration words), each only where the chip offers it, so
// that applying the draw is never refused. The same seed gives the same
// set-up with every compiler and standard library.

#include <cstdint>
#include <string>
#include <vector>

#include "core/chip/ports.h"
#include "core/chip/serial_ports.h"
#include "core/choices/chip_offer.h"
#include "core/choices/header_choices.h"
#include "core/choices/pbp_clock.h"
#include "core/choices/serial_setup.h"
#include "core/text/ascii.h"

namespace pinforge::test {

// A small generator of its own (splitmix64): std::uniform_int_distribution
// draws differ between standard libraries, and a failing seed must name the
// same set-up everywhere.
class SetupDice {
public:
    explicit SetupDice(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1; n > 0.
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
    // True one time in `n`.
    bool OneIn(std::size_t n) { return Below(n) == 0; }
    template <class T>
    const T& Pick(const std::vector<T>& items) { return items[Below(items.size())]; }

private:
    std::uint64_t state_;
};

// A seed for a chip and a draw: the chip's name hashed (FNV-1a) with the draw's number.
inline std::uint64_t SetupSeed(const std::string& chip, int draw) {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (unsigned char c : chip) hash = (hash ^ c) * 0x100000001B3ull;
    return hash ^ (static_cast<std::uint64_t>(draw) * 0x9E3779B97F4A7C15ull);
}

namespace random_setup {

inline std::string CodeOf(const std::string& item) { return item.substr(0, item.find(' ')); }

// Some of `items`, in their order, none possibly.
inline std::vector<std::string> SomeOf(SetupDice& dice, const std::vector<std::string>& items) {
    std::vector<std::string> chosen;
    const std::size_t odds = 1 + dice.Below(4);
    for (const auto& item : items)
        if (dice.OneIn(odds)) chosen.push_back(item);
    return chosen;
}

inline void General(SetupDice& dice, const ChipOffer& offer, HeaderChoices& c) {
    if (!offer.internalSpeeds.empty() && dice.OneIn(3)) {
        c.osc = CodeOf(kOscSpeedItems[static_cast<std::size_t>(dice.Pick(offer.internalSpeeds))]);
        c.internal = true;
    } else if (dice.OneIn(2)) {
        // Any item, those above the chip's Max Speed too: they write the header with a warning.
        c.osc = CodeOf(dice.Pick(kOscSpeedItems));
    }
    c.bootloader = dice.OneIn(3);
    for (int port = 0; port < kPullupPortCount; ++port)
        if (offer.pullups.showPort[port] && dice.OneIn(2))
            c.pullups.push_back(std::string(kPullupPorts[port].name) + " = " + (dice.OneIn(2) ? "enabled" : "disabled"));
    if (offer.pullups.showLatches && dice.OneIn(2)) {
        const std::vector<std::string> ticked = SomeOf(dice, offer.pullups.latchItems);
        c.latches = ticked.empty() ? "none" : Join(ticked, ",");
    }
}

inline std::string PinSetting(SetupDice& dice, bool inputOnly) {
    const char* direction = inputOnly || dice.OneIn(2) ? "in" : "out";
    switch (dice.Below(3)) {
        case 0: return direction;
        case 1: return std::string(direction) + ",high";
        default: return std::string(direction) + ",low";
    }
}

inline void Ports(SetupDice& dice, const ChipOffer& offer, const ChipProfile& profile, HeaderChoices& c) {
    for (const std::string& tab : offer.portTabs) {
        const auto port = PortIdFromCaption(tab);
        if (!port) continue;
        // A whole port first now and then, with single pins over it.
        if (dice.OneIn(6)) c.ports.push_back(tab + " = " + PinSetting(dice, false));
        if (!dice.OneIn(2)) continue;
        for (int n = 0; n < kPinsPerPort; ++n)
            if (profile.PortPins[*port][n] && dice.OneIn(3))
                c.pins.push_back(tab + "." + std::to_string(n) + " = " +
                                 PinSetting(dice, profile.InputOnlyPins[*port][n]));
    }
}

inline void Converter(SetupDice& dice, const ChipOffer& offer, const ChipProfile& profile, HeaderChoices& c) {
    if (offer.adcPage || offer.comparatorPage) {
        if (dice.OneIn(4)) c.allDigital = true;
        if (dice.OneIn(3)) c.comparatorsOff = true;
    }
    if (!offer.adcSetup) return;
    const AdcTabContent& adc = offer.adc;
    if (!c.allDigital && !dice.OneIn(3)) {
        if (dice.OneIn(2)) {
            c.adc = "defines";
            std::vector<std::string> bits = {"8"};
            if (offer.resolution.show10) bits.push_back("10");
            if (offer.resolution.show12) bits.push_back("12");
            if (dice.OneIn(2)) c.adcBits = dice.Pick(bits);
            if (!adc.clockSources.empty() && dice.OneIn(2)) c.adcClock = CodeOf(dice.Pick(adc.clockSources));
            if (dice.OneIn(2)) c.adcSample = std::to_string(dice.Below(kSampleTimeMax + 1));
        } else {
            c.adc = "registers";
            const bool checkList = adc.showCheckList.value_or(false) && !adc.checkItems.empty();
            const bool codeList = !adc.showCheckList.value_or(true) && !adc.configCodes.empty();
            if (checkList && !dice.OneIn(4)) {
                std::vector<std::string> pins;
                for (const auto& item : adc.checkItems) pins.push_back(CodeOf(item));
                const std::vector<std::string> ticked = SomeOf(dice, pins);
                c.analog = ticked.empty() ? "none" : Join(ticked, ",");
            }
            if (codeList && !dice.OneIn(4)) c.adcConfig = CodeOf(dice.Pick(adc.configCodes));
            c.noMerge = dice.OneIn(3);
        }
    }
    // The register-bit boxes, whatever the style.
    if (!adc.channelCodes.empty() && dice.OneIn(3)) c.channel = CodeOf(dice.Pick(adc.channelCodes));
    if (!adc.clockSources.empty() && dice.OneIn(3)) c.clockCode = CodeOf(dice.Pick(adc.clockSources));
    if (profile.AdonBit.Present && dice.OneIn(3)) c.adcOn = dice.OneIn(2) ? "on" : "off";
    if (offer.justification && dice.OneIn(3)) c.justify = dice.OneIn(2) ? "left" : "right";
}

// A rate that a divisor of PBP's clock reaches within the limit, for each
// port drawn; `clock` is what the general choices give.
inline void Serial(SetupDice& dice, const ChipProfile& profile, const PbpClock& clock, HeaderChoices& c) {
    static const std::vector<long> rates = {300, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
    const std::vector<SerialPort> ports = SerialPortsOf(profile);
    for (std::size_t i = 0; i < ports.size(); ++i) {
        if (!dice.OneIn(2)) continue;
        SerialPageOptions page;
        page.configure = true;
        page.nineBits = dice.OneIn(3);
        switch (dice.Below(3)) {
            case 0: page.receive = false; break;
            case 1: page.transmit = false; break;
            default: break;
        }
        page.clearOverrun = dice.OneIn(2);
        std::vector<long> reached;
        for (long rate : rates) {
            page.baudText = std::to_string(rate);
            if (EvaluateSerialSetup(ports[i], page, clock.hz).Ok()) reached.push_back(rate);
        }
        if (reached.empty()) continue;
        std::string text = ports.size() > 1 ? std::to_string(i + 1) + ":" : std::string();
        text += std::to_string(dice.Pick(reached));
        if (page.nineBits) text += ",9bit";
        if (!page.receive) text += ",tx-only";
        if (!page.transmit) text += ",rx-only";
        if (page.clearOverrun) text += ",clear-overrun";
        c.serial.push_back(text);
    }
}

inline void ConfigWords(SetupDice& dice, const ChipOffer& offer, HeaderChoices& c) {
    if (offer.configuration.empty() || offer.configurationError || dice.OneIn(2)) return;
    // Rows chosen with "Write Configuration" unticked shape nothing; both occur.
    c.config = !dice.OneIn(5);
    const std::size_t odds = 1 + dice.Below(5);
    for (const ConfigSetting& setting : offer.configuration.settings)
        if (!setting.options.empty() && dice.OneIn(odds))
            c.configSettings.push_back(setting.name + " = " + dice.Pick(setting.options).name);
}

}  // namespace random_setup

// A set-up that the window reaches for the chip, drawn with `seed`.
// `fresh` is the state chip selection leaves (for the clock the serial rates
// are drawn against).
inline HeaderChoices RandomSetup(std::uint64_t seed, const ChipOffer& offer, const ChipProfile& profile,
                                 const HeaderOptions& fresh) {
    SetupDice dice(seed);
    HeaderChoices c;
    random_setup::General(dice, offer, c);
    random_setup::Ports(dice, offer, profile, c);
    random_setup::Converter(dice, offer, profile, c);
    HeaderOptions clocked = fresh;
    if (c.osc)
        if (const auto index = FindOscSpeed(*c.osc)) {
            clocked.oscSpeed = true;
            clocked.oscSpeedIndex = *index;
        }
    random_setup::Serial(dice, profile, PbpClockFor(clocked), c);
    random_setup::ConfigWords(dice, offer, c);
    return c;
}

}  // namespace pinforge::test
