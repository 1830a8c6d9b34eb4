#pragma once
// What the program knows of the selected chip once its record has been read:
// which register bits it has and where they sit, its ports and pins, its ADC
// resolution and pin count, and which registers its record names.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/chip/pin_data.h"
#include "core/chip/ports.h"

namespace pinforge {

struct RegisterBit {
    bool Present = false;
    std::string BitRef;  // register name, ".", bit number: ADCON0.0
};

template <int Width>
struct BitGroup {
    static constexpr int kWidth = Width;
    std::array<bool, Width> Present{};
    bool AnyPresent = false;
    // Kept across chip selections on purpose: only flags are reset.
    std::array<std::string, Width> BitRef{};

    void ClearFlags() {
        Present.fill(false);
        AnyPresent = false;
    }
    void ComputeAnyPresent() {
        AnyPresent = false;
        for (bool p : Present) AnyPresent = AnyPresent || p;
    }
};

// One register line of the record: the register's name and its bit names,
// bit 7 first (index 0 holds bit 7). Lines keep record order; a register the
// record names twice appears twice.
struct RegisterLine {
    std::string name;
    std::vector<std::string> bits;  // as many names as the line holds

    bool HasBit(const std::string& bitName) const;
    // The bit number of the first bit named bitName (7 for bits[0]), or -1
    // when the line has no such name or holds it past the eighth place.
    int BitOf(const std::string& bitName) const;
    // "OPTION_REG.5": the header's reference to that bit; empty when the line
    // has no such bit.
    std::string BitRef(const std::string& bitName) const;
};

// Indexes into ChipProfile::PullupBits.
enum PullupBit : int { RBPU = 0, nRBPU, RAPU, nRAPU, GPPU, nGPPU };
inline constexpr std::array<const char*, 6> kPullupBitNames = {
    "RBPU", "nRBPU", "RAPU", "nRAPU", "GPPU", "nGPPU"};

// The ports with one pull-up control for the whole port, in the pull-up
// panel's order, and the bits that switch them: either form, the n form
// active low (0 turns the pull-ups on).
enum PullupPort : int { PullupPortA = 0, PullupPortB, PullupGpio };
inline constexpr int kPullupPortCount = 3;
struct PullupPortBits {
    const char* name;  // "PORTB", as the command line and the set-up files name it
    PullupBit activeHigh;
    PullupBit activeLow;
};
inline constexpr std::array<PullupPortBits, kPullupPortCount> kPullupPorts = {{
    {"PORTA", RAPU, nRAPU},
    {"PORTB", RBPU, nRBPU},
    {"GPIO", GPPU, nGPPU},
}};

// Why a pin of InputOnlyPins offers Input only, for the user.
inline constexpr const char* kInputOnlyReason = "the MCLR/VPP pin, or a pin without a TRIS bit, cannot drive";

struct ChipProfile {
    // Analog and ADC bit groups.
    BitGroup<8> AdcsBits, ChsBits;
    BitGroup<16> PcfgBits;
    BitGroup<8> PcfglBits, PcfghBits;
    BitGroup<16> AnsBits;
    BitGroup<8> AnBits;
    BitGroup<8> AnsaBits, AnsbBits, AnscBits, AnsdBits, AnseBits, AnsfBits, AnsgBits;
    BitGroup<8> AnselBits, AnselhBits;

    // Pull-ups, in the order of PullupBit.
    std::array<RegisterBit, 6> PullupBits;
    BitGroup<8> WpuaBits, WpubBits;  // flags only; BitRef unused

    RegisterBit AdonBit, AdfmBit;
    int AdcBits = -1;      // -1: the record gave none
    int AdcPinCount = 0;   // not reset: kept until a record gives "ADC_PINS:"

    std::array<std::array<bool, 8>, kPortCount> PortPins{};
    // Pins that can only be inputs (the record's INPUT_ONLY line): the MCLR
    // pin, and pins whose port has no TRIS bit for them.
    std::array<std::array<bool, 8>, kPortCount> InputOnlyPins{};
    // The highest clock of the chip in MHz ("MAX_MHZ:"); 0 when the record
    // gives none or a value that is no number.
    double MaxMhz = 0;

    // Register-presence flags, each set when a record line contains the
    // text (ADSHR, PCFG15, ANCON1, PCFG6, PCFG3, "ADCON1:", "ADCON2:", PCFG2,
    // CMEN0, CM2) anywhere; HasCmcon only by a register line named exactly
    // CMCON, not by CMCON0 or CM1CON0.
    bool HasAdshr = false, HasPcfg15 = false, HasAncon1 = false, HasPcfg6 = false,
         HasPcfg3 = false, HasAdcon1 = false, HasAdcon2 = false, HasPcfg2 = false,
         HasCmcon = false, HasCmen0 = false, HasCm2 = false;

    // BitRef per item of the ADC tab's analog check list, in item order.
    std::vector<std::string> AnalogSelectList;
    // In step with AnalogSelectList: whether the entry's bit was found in the
    // record. Only the fixed lists of a few named chips hold entries whose bit
    // is missing; a writer of register lines skips those entries.
    std::vector<bool> AnalogSelectPresent;

    // The record's register lines, for questions such as "does the chip have
    // register R" and "which bit of R is named X".
    std::vector<RegisterLine> Registers;

    // Pins whose function at reset overrides the port registers, from the
    // chip-group tables by the chip's name (the records do not tell): the
    // Timer0 clock input of a 12-bit core, the LCD bias pins.
    std::optional<PortPin> TimerClockPin;
    std::vector<PortPin> LcdBiasPins;

    // The chip's record of the pin data file beside the database: its pins'
    // functions, converter channels, serial, oscillator and MCLR pins, and
    // packages. None when the file was not read, cannot be read or has no
    // record of the chip; then no pin is claimed by a peripheral and the
    // analog items know their channels only from the bit names.
    std::optional<ChipPins> Pins;

    // What chip selection clears before reading a record: every Present and
    // AnyPresent flag, the presence flags, the pins, AdcBits, AnalogSelectList,
    // AnalogSelectPresent, Registers, the pin-function pins, InputOnlyPins,
    // MaxMhz and Pins. BitRef texts
    // and AdcPinCount stay.
    void Reset();
    // After the last record line: AnyPresent of every group.
    void ComputeAnyPresent();

    const RegisterLine* FindRegister(const std::string& name) const;
};

}  // namespace pinforge
