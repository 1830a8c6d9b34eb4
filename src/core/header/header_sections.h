#pragma once
// The sections of the header, each appending its lines; GenerateHeader runs
// them in the fixed order. Internal to the header generator.

#include <string>
#include <vector>

#include "core/choices/pin_claims.h"
#include "core/header/header_generator.h"

namespace pinforge::header {

using Lines = std::vector<std::string>;

// Oscillator, boot loader, the six pull-up bits, the individual latches.
void WriteGeneralSection(const ChipProfile& profile, const HeaderOptions& options, Lines& out);
// After DEFINE OSC: the internal oscillator's select and PLL lines for the
// chosen speed, when "Internal Oscillator" is ticked and reaches it.
void WriteInternalClockLines(const ChipProfile& profile, const HeaderOptions& options, Lines& out);
// The HSER definitions of each configured serial port the chip has.
void WriteSerialSection(const ChipProfile& profile, const HeaderOptions& options, Lines& out);
// PBP definitions or register configuration, then channel, clock, ADC on and
// justification.
void WriteAdcSetup(const ChipProfile& profile, const HeaderOptions& options, Lines& out);
// The lines that free pins whose reset function overrides the ports: T0CKI
// of a 12-bit core configured as an output; the LCD bias pins held by VLCDEN,
// when one is configured or "All Analog Ports to Digital" is ticked.
void WritePinFunctionLines(const ChipProfile& profile, const PortStore& ports, const HeaderOptions& options,
                           Lines& out);
// PORTA ... PORTJ, GPIO; a claimed pin with the direction its peripheral
// asks for, or none where the peripheral holds it whatever TRIS says.
void WritePortSection(const ChipProfile& profile, const PortStore& ports, const std::vector<PinClaim>& claims,
                      Lines& out);
// The analog selects of the claimed pins made digital: a line the ADC set-up
// wrote for one (from `adcStart` on) takes the digital value, and the
// others are added after it, unless "All Analog Ports to Digital" clears
// every select anyway.
void WriteClaimedAnalogSelects(const std::vector<PinClaim>& claims, const HeaderOptions& options,
                               std::size_t adcStart, Lines& out);
// "All Comparator Ports to Digital".
void WriteComparatorLines(const ChipProfile& profile, const HeaderOptions& options, Lines& out);
// "All Analog Ports to Digital".
void WriteAnalogOffLines(const ChipProfile& profile, const HeaderOptions& options, Lines& out);

// "target = value".
inline std::string Assign(const std::string& target, const std::string& value) {
    return target + " = " + value;
}

// "BitRef = value", skipped when the reference is empty: a bit found in a
// malformed line may have no register to name.
inline void AssignBit(const std::string& bitRef, const std::string& value, Lines& out) {
    if (!bitRef.empty()) out.push_back(Assign(bitRef, value));
}

}  // namespace pinforge::header
