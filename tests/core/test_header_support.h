#pragma once
// Small builders for header tests: chip profiles made by hand, bit by bit.

#include <initializer_list>
#include <string>
#include <vector>

#include "core/choices/chip_selection.h"
#include "core/header/header_generator.h"
#include "core/chip/record_decoder.h"

namespace pinforge::test {

using Lines = std::vector<std::string>;

// Marks `bits` of a group as found in register `reg` at the same bit
// numbers (PCFG3 at ADCON1.3).
template <int Width>
void Mark(BitGroup<Width>& group, const std::string& reg, std::initializer_list<int> bits) {
    for (int b : bits) {
        group.Present[b] = true;
        group.BitRef[b] = reg + "." + std::to_string(b % 8);
    }
    group.ComputeAnyPresent();
}

// Marks bits 0, 1, ... of a group as found at the given places (CHS0 at
// ADCON0.3, CHS1 at ADCON0.4, ...).
template <int Width>
void MarkRefs(BitGroup<Width>& group, std::initializer_list<const char*> bitRefs) {
    int b = 0;
    for (const char* ref : bitRefs) {
        group.Present[b] = true;
        group.BitRef[b++] = ref;
    }
    group.ComputeAnyPresent();
}

inline void Mark(RegisterBit& bit, const std::string& bitRef) {
    bit.Present = true;
    bit.BitRef = bitRef;
}

// Adds a check-list entry, as the ADC tab population does.
inline void AddAnalogSelect(ChipProfile& profile, const std::string& bitRef, bool present = true) {
    profile.AnalogSelectList.push_back(bitRef);
    profile.AnalogSelectPresent.push_back(present);
}

inline Lines Generate(const ChipProfile& profile, const HeaderOptions& options) {
    return GenerateHeader(profile, PortStore{}, options);
}

// A register line in the database's form from "NAME: B7 B6 ... B0": the
// blanks become TABs and the line ends with a TAB.
inline std::string RegisterLineText(const std::string& text) {
    std::string line;
    for (char c : text) line += c == ' ' ? '\t' : c;
    return line + "\t";
}

// A profile decoded from register lines given as RegisterLineText takes them.
inline ChipProfile DecodedProfile(std::initializer_list<const char*> lines) {
    ChipProfile profile;
    PortStore ports;
    DecodeReport report;
    for (const char* text : lines) DecodeRecordLine(RegisterLineText(text), profile, ports, report);
    profile.ComputeAnyPresent();
    return profile;
}

}  // namespace pinforge::test
