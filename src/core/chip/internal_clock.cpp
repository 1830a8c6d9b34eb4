#include "core/chip/internal_clock.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/chip/osc_speeds.h"

namespace pinforge::clock {

namespace {

// The registers that hold the oscillator's select and PLL bits.
constexpr std::array<const char*, 4> kOscillatorRegisters = {"OSCCON", "OSCCON1", "OSCCON2", "OSCTUNE"};

struct BitPlace {
    const RegisterLine* reg = nullptr;
    int bit = -1;
};

BitPlace FindOscillatorBit(const ChipProfile& profile, const std::string& name) {
    for (const char* regName : kOscillatorRegisters)
        for (const auto& reg : profile.Registers)
            if (reg.name == regName)
                if (const int bit = reg.BitOf(name); bit >= 0) return {&reg, bit};
    return {};
}

// The names of the bits a code of `width` digits spreads over, highest
// first: IRCF3 .. IRCF0; SCS1 SCS0, or SCS alone.
std::vector<std::string> FieldBits(const char* prefix, std::size_t width, bool loneName) {
    if (width == 1 && loneName) return {prefix};
    std::vector<std::string> names;
    for (std::size_t i = width; i-- > 0;) names.push_back(prefix + std::to_string(i));
    return names;
}

// The places of every bit the family's settings write into the IRCF
// register, or nothing when the record lacks one of them.
struct Layout {
    const RegisterLine* reg = nullptr;
    std::vector<int> ircf;  // bit numbers, highest IRCF bit first
    std::vector<int> scs;   // likewise for the clock-source select
};

std::optional<Layout> FindLayout(const OscillatorFamily& family, const ChipProfile& profile) {
    Layout layout;
    layout.reg = profile.FindRegister(std::string(family.ircfRegister));
    if (!layout.reg || family.codes.empty()) return std::nullopt;
    for (const auto& name : FieldBits("IRCF", family.codes.front().code.size(), false)) {
        const int bit = layout.reg->BitOf(name);
        if (bit < 0) return std::nullopt;
        layout.ircf.push_back(bit);
    }
    for (const auto& name : FieldBits("SCS", family.internalSource.size(), true)) {
        const int bit = layout.reg->BitOf(name);
        if (bit < 0) return std::nullopt;
        layout.scs.push_back(bit);
    }
    return layout;
}

void Place(std::array<char, 8>& digits, int bit, char value) { digits[7 - bit] = value; }

std::string BinaryOf(const std::array<char, 8>& digits) { return "%" + std::string(digits.begin(), digits.end()); }

}  // namespace

std::optional<int> ItemMhz(int index) { return OscSpeedWholeMhz(index); }

bool SpeedSetByRegisters(const std::string& chipName) {
    const OscillatorFamily* family = FindOscillatorFamily(chipName);
    return family && !family->ircfRegister.empty();
}

std::vector<ClockSetting> InternalClockSettings(const std::string& chipName, const ChipProfile& profile) {
    std::vector<ClockSetting> settings;
    const OscillatorFamily* family = FindOscillatorFamily(chipName);
    if (!family) return settings;
    if (family->ircfRegister.empty()) {
        for (int hz : family->configuredHz) settings.push_back({hz, hz, {}, nullptr});
        return settings;
    }
    if (!FindLayout(*family, profile)) return settings;
    for (const auto& code : family->codes) settings.push_back({code.hz, code.hz, code.code, nullptr});
    for (const auto& pll : family->plls) {
        if (!FindOscillatorBit(profile, std::string(pll.enableBit)).reg) continue;
        if (!pll.selectBit.empty() && !FindOscillatorBit(profile, std::string(pll.selectBit)).reg) continue;
        for (int source : pll.sourceHz)
            for (const auto& code : family->codes)
                if (code.hz == source) {
                    settings.push_back({source * pll.multiplier, source, code.code, &pll});
                    break;
                }
    }
    return settings;
}

int SpeedToKeep(const std::vector<int>& offered, int current) {
    if (offered.empty()) return -1;
    int kept = offered.front();
    for (int index : offered)
        if (index <= current) kept = index;
    return kept;
}

std::optional<ClockSetting> InternalSettingForMhz(const std::string& chipName, const ChipProfile& profile,
                                                  int mhz) {
    if (mhz <= 0) return std::nullopt;
    // Direct settings come first, so the first match needs no PLL if any does.
    for (const auto& setting : InternalClockSettings(chipName, profile))
        if (setting.hz == mhz * 1000000) return setting;
    return std::nullopt;
}

std::vector<int> InternalSpeedIndexes(const std::string& chipName, const ChipProfile& profile) {
    // The chip's speeds once, not once per item: chip selection runs this.
    const std::vector<ClockSetting> settings = InternalClockSettings(chipName, profile);
    auto reached = [&](int mhz) {
        return std::any_of(settings.begin(), settings.end(),
                           [&](const ClockSetting& setting) { return setting.hz == mhz * 1000000; });
    };
    std::vector<int> indexes;
    for (int i = 0; i < static_cast<int>(kOscSpeedItems.size()); ++i)
        if (const auto mhz = ItemMhz(i); mhz && reached(*mhz)) indexes.push_back(i);
    return indexes;
}

std::vector<std::string> InternalClockLines(const std::string& chipName, const ChipProfile& profile,
                                            const ClockSetting& setting) {
    std::vector<std::string> lines;
    const OscillatorFamily* family = FindOscillatorFamily(chipName);
    // The configuration alone sets a chip without frequency-select bits.
    if (!family || family->ircfRegister.empty()) return lines;
    const std::optional<Layout> layout = FindLayout(*family, profile);
    if (!layout) return lines;

    std::array<char, 8> digits;
    digits.fill('0');
    for (std::size_t i = 0; i < layout->ircf.size() && i < setting.ircfCode.size(); ++i)
        Place(digits, layout->ircf[i], setting.ircfCode[i]);
    // The PLL is fed through the primary clock path: SCS 00 there.
    for (std::size_t i = 0; i < layout->scs.size(); ++i)
        Place(digits, layout->scs[i], setting.pll ? '0' : family->internalSource[i]);

    std::vector<std::string> elsewhere;
    auto setBit = [&](std::string_view name, bool value) {
        const BitPlace place = FindOscillatorBit(profile, std::string(name));
        if (!place.reg) return;
        if (place.reg == layout->reg)
            Place(digits, place.bit, value ? '1' : '0');
        else
            elsewhere.push_back(place.reg->name + "." + std::to_string(place.bit) + " = " + (value ? "1" : "0"));
    };
    if (setting.pll) {
        if (!setting.pll->selectBit.empty()) setBit(setting.pll->selectBit, setting.pll->selectValue);
        setBit(setting.pll->enableBit, true);
    }
    lines.push_back(layout->reg->name + " = " + BinaryOf(digits));
    lines.insert(lines.end(), elsewhere.begin(), elsewhere.end());
    return lines;
}

}  // namespace pinforge::clock
