#pragma once
// Writes the PBP set-up header from the chip profile, the port store and the
// state of the option controls.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "core/chip/analog_off.h"
#include "core/chip/chip_profile.h"
#include "core/choices/header_options.h"
#include "core/choices/port_store.h"

namespace pinforge {

// The header lines, in the order: the #CONFIG block (when "Write
// Configuration" is ticked and the chip has configuration words), general
// section, serial ports, ADC set-up, the analog selects of claimed pins
// made digital, the lines that free pins held by another function at reset,
// ports (claimed pins with their peripherals' directions, pin_claims.h),
// comparator lines, analog-off lines, register merge.
std::vector<std::string> GenerateHeader(const ChipProfile& profile, const PortStore& ports,
                                        const HeaderOptions& options);

// Spreads the binary code at the start of a list item ("101 (5)") over a
// group's bits, the code's first digit onto the highest bit: one line
// "BitRef = digit" per digit, highest bit first. A text without a blank gives
// no code; a digit whose bit the chip lacks (Present clear, or past the
// group's width) gives no line.
void DecomposeCode(const std::string& itemText, std::span<const std::string> bitRefs,
                   std::span<const bool> present, std::vector<std::string>& lines);
template <int Width>
void DecomposeCode(const std::string& itemText, const BitGroup<Width>& group,
                   std::vector<std::string>& lines) {
    DecomposeCode(itemText, group.BitRef, group.Present, lines);
}

// Folds the per-bit lines of ANSEL, ADCON0, ADCON1, ADCON2 and ANSELH
// ("ADCON0.3 = 1") into one "R = %bbbbbbbb" line each, appended at the end
// in that order; the line higher up wins where two name the same bit, bits
// without a line are 0. A line whose bit is not one digit 0-7 or whose value
// is not one digit 0 or 1 is left where it stands.
void MergeRegisterLines(std::vector<std::string>& lines);

}  // namespace pinforge
