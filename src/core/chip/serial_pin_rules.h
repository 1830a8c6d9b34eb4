#pragma once
// How a chip's family asks for the direction bits of its serial port's
// receive and transmit pins, one row per family, each naming the data
// sheet's rule. The header writes these directions for the pins of every
// configured port; the rows are looked at in order, the first that fits
// the chip wins:
//
//   PIC18 EUSART with per-port ANSELx (K22, K50, 18F1xK22): both TRIS set
//   PIC18 EUSART, the others (18F4520, 18F4550, J and K80 chips): RX set, TX cleared
//   PIC18 USART without BAUDCON (18F452, 18F458): both TRIS set
//   PIC12/PIC16 (USART and EUSART alike): both TRIS set

#include <string>

#include "core/chip/chip_profile.h"

namespace pinforge {

struct SerialPinRule {
    const char* family;      // "PIC16 and PIC12"
    const char* rule;        // the data sheet's words: "SPEN and TRISC<7:6> set"
    const char* source;      // where they stand: "PIC16F87XA data sheet, section 10.0"
    bool transmitIsOutput;   // false: TX's TRIS bit set as RX's; true: cleared (an output, latch high)
};

// The row for the chip (upper-case name as the database has it).
const SerialPinRule& SerialPinRuleFor(const std::string& chip, const ChipProfile& profile);

}  // namespace pinforge
