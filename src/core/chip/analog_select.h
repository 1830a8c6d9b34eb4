#pragma once
// The one register bit that makes a pin analog or digital, as the chip's
// record names it: the per-port select of the pin's port bit (ANSC7 in
// ANSELC is RC7's), else the select of its converter channel (ANS11 in
// ANSELH, ANSEL11 in ANCON1, AN3 in 12F615's ANSEL, PCFG6 in ANCON0 or in
// 18F1220's ADCON1). Chips that choose their analog pins by a code (PCFG3:0
// of 16F877A) have no bit of one pin: none.

#include <optional>
#include <string>

#include "core/chip/chip_profile.h"
#include "core/chip/ports.h"

namespace pinforge {

struct AnalogSelectBit {
    std::string bitRef;       // "ANSELC.7", as the header writes it
    bool setIsAnalog = true;  // ANSxn, ANSn, ANSELn, ANn: 1 = analog; PCFGn: 1 = digital

    // The value that makes the pin digital: "0", or "1" for a PCFG bit.
    const char* DigitalValue() const { return setIsAnalog ? "0" : "1"; }
    bool operator==(const AnalogSelectBit&) const = default;
};

// The select bit of `pin`, whose converter channel is `channel` where the
// pin data gives one.
std::optional<AnalogSelectBit> AnalogSelectOfPin(const ChipProfile& profile, const PortPin& pin,
                                                 std::optional<int> channel);

// The select bit of converter channel `channel` alone (ANSn, ANSELn, ANn,
// PCFGn), for a check-list item numbered by its channel.
std::optional<AnalogSelectBit> AnalogSelectOfChannel(const ChipProfile& profile, int channel);

// The port pin named "RC7" or "GP3"; none for another name (VDD, MCLR).
std::optional<PortPin> PortPinNamed(const std::string& name);

}  // namespace pinforge
