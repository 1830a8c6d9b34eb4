// Oscillator, boot loader, pull-up bits and individual pull-up latches.

#include <utility>

#include "core/chip/oscillator_calibration.h"
#include "core/choices/clock_config.h"
#include "core/header/header_sections.h"

namespace pinforge {

namespace header {

namespace {

// The active-low master enable of the weak pull-ups on chips whose latches no
// port box switches on: nWPUEN (OPTION_REG.7 of the 16F1xxx and 10F32x
// chips) and nRABPU (PORTA and PORTB together: 16F690, 18F14K50). It resets
// to 1, which holds every pull-up off whatever the latches say.
RegisterBit FindLatchMasterEnable(const ChipProfile& profile) {
    for (const char* name : {"nWPUEN", "nRABPU"})
        for (const auto& reg : profile.Registers)
            if (std::string ref = reg.BitRef(name); !ref.empty()) return {true, ref};
    return {};
}

// The chip runs on its internal oscillator: "Internal Oscillator" ticked, or
// the configuration words written with an option that selects it.
bool InternalOscillatorUsed(const HeaderOptions& options) {
    if (options.internalOscillator) return true;
    if (!options.writeConfiguration) return false;
    return clock::ChoiceRunsInternalOscillator(options.configuration, options.configChoices).value_or(false);
}

}  // namespace

void WriteGeneralSection(const ChipProfile& profile, const HeaderOptions& options, Lines& out) {
    if (const std::string osc = OscSpeedPbpValue(options.oscSpeedIndex); options.oscSpeed && !osc.empty()) {
        out.push_back("DEFINE OSC " + osc);
        WriteInternalClockLines(profile, options, out);
    }

    if (InternalOscillatorUsed(options))
        if (const auto calibration = OscillatorCalibrationFor(options.chipName))
            out.push_back(std::string("DEFINE ") + calibration->define + " 1");

    if (options.bootloader) out.push_back("DEFINE LOADER_USED 1");

    // A port's box writes each bit of the port the record has: 1 on the
    // plain form turns the pull-ups on, 0 on the n form.
    for (int port = 0; port < kPullupPortCount; ++port) {
        const HeaderOptions::PortPullups& chosen = options.pullups[port];
        if (!chosen.box) continue;
        for (const auto& [bit, activeLow] : {std::pair{kPullupPorts[port].activeHigh, false},
                                            std::pair{kPullupPorts[port].activeLow, true}})
            if (const RegisterBit& found = profile.PullupBits[bit]; found.Present)
                AssignBit(found.BitRef, BitDigit(chosen.enabled != activeLow), out);
    }

    if (options.pullUpLatches && (profile.WpuaBits.AnyPresent || profile.WpubBits.AnyPresent)) {
        bool anyLatchOn = false;
        for (const auto& item : options.latchItems) {
            const char* reg = item.text.find("RA") != std::string::npos   ? "WPUA."
                              : item.text.find("RB") != std::string::npos ? "WPUB."
                                                                          : nullptr;
            // The items are "RA" or "RB" and the bit digit; a shorter text
            // has no bit to name.
            if (!reg || item.text.size() < 3) continue;
            out.push_back(Assign(reg + item.text.substr(2, 1), item.ticked ? "1" : "0"));
            anyLatchOn = anyLatchOn || item.ticked;
        }
        // A ticked latch only pulls its pin up once the master enable is on.
        if (const RegisterBit master = FindLatchMasterEnable(profile); anyLatchOn && master.Present)
            out.push_back(Assign(master.BitRef, "0"));
    }
}

}  // namespace header
}  // namespace pinforge
