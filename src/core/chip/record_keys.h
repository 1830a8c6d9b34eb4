#pragma once
// The keys of a chip's record in the database, shared by the reader, the
// whole-file check and the decoder so that they cannot drift apart. The
// configuration-bits and pin files open their records with the same line.

#include <array>
#include <string_view>

namespace pinforge {

// The line that opens a record: the key, a TAB, the chip's name.
inline constexpr std::string_view kNameKey = "PIC_NAME:\t";
// The line that closes one.
inline constexpr std::string_view kEndLine = "<END>";

// The fact lines that follow the name, in the order a record holds them.
inline constexpr int kFactCount = 9;
inline constexpr std::array<std::string_view, kFactCount> kFactKeys = {
    "MAX_MHZ:", "CODE_SPACE:", "EEPROM_BYTES:", "RAM_BYTES:", "I/O_PINS:",
    "ADC_PINS:", "ADC_BITS:", "COMPARATORS:", "HARDWARE_PWM:"};

}  // namespace pinforge
