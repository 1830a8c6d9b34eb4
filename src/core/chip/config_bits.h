#pragma once
// A chip's configuration words ("fuses") as the vendor's include file gives
// them: the words with their addresses and erased values, and the settings
// the words hold, each with its options. The programmer writes these words;
// the running program never does, so the chip only works as meant when the
// firmware's #CONFIG block chooses them right.

#include <cstdint>
#include <string>
#include <vector>

namespace pinforge {

// One choice of a setting. On PIC10/12/16 `mask` is the value of the
// include file's equate (_FOSC_HS EQU H'3FFE'): the word with this option's
// bits and every other bit set. On PIC18 it is the equate's value in the
// configuration byte (_OSC_HS_1H EQU H'F2'). Only the bits of the setting
// (ConfigSetting::bits) of it count.
struct ConfigOption {
    std::string name;         // "HS": as the table and the command line show it
    std::string symbol;       // "FOSC_HS": the equate's name without its leading "_"
    std::uint32_t mask = 0;
    std::string description;  // "HS oscillator"; may be empty

    bool operator==(const ConfigOption&) const = default;
};

// The option that stands for a setting's unprogrammed bits where the include
// file names no option with them; its symbol says that no line names it.
inline constexpr const char* kUnprogrammedOptionName = "UNPROGRAMMED";
inline constexpr const char* kUnwrittenSymbol = "-";

struct ConfigSetting {
    std::string name;         // "FOSC", "WDTE", "OSC", "PBADEN"
    std::string word;         // the word that holds it: "CONFIG", "CONFIG1", "CONFIG3H"
    std::uint32_t bits = 0;   // the bits of the word it sets
    int erasedOption = 0;     // index into options: what an erased word holds
    std::string description;  // the include file's heading ("Oscillator Selection bits"); may be empty
    std::vector<ConfigOption> options;  // include-file order

    bool operator==(const ConfigSetting&) const = default;
};

struct ConfigWord {
    std::string name;           // "CONFIG", "CONFIG1", "CONFIG1H"
    std::uint32_t address = 0;  // 0x2007, 0x8007, 0x300001
    int width = 14;             // bits: 12 (baseline), 14 (mid-range), 8 (PIC18 bytes)
    std::uint32_t erased = 0;   // the unprogrammed value (all ones below PIC18)
    std::uint32_t used = 0;     // the bits that some setting sets

    bool operator==(const ConfigWord&) const = default;
};

// Which form the #CONFIG block takes: `__config` lines of ANDed equates
// (PIC10/12/16) or one `CONFIG SETTING = OPTION` line per setting (PIC18).
enum class ConfigStyle { ConfigWords, ConfigDirectives };

struct ChipConfig {
    std::string chip;                 // upper case, as 16F877A
    ConfigStyle style = ConfigStyle::ConfigWords;
    std::vector<ConfigWord> words;    // address order
    std::vector<ConfigSetting> settings;  // word by word, include-file order within a word

    bool empty() const { return settings.empty(); }
    bool operator==(const ChipConfig&) const = default;
};

// All ones in a word of `width` bits.
inline std::uint32_t WordMask(int width) {
    return width >= 32 ? 0xFFFFFFFFu : ((1u << width) - 1u);
}

// The word's value in upper-case hexadecimal with as many digits as its
// width needs: "3FFF" for 14 bits, "FFF" for 12, "07" for 8.
std::string WordHex(const ConfigWord& word, std::uint32_t value);

}  // namespace pinforge
