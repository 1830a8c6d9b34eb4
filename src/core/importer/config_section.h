#pragma once
// Reading the configuration section of a vendor include file into a
// chip's configuration words and settings.
//
// PIC10/12/16: the words are the `_CONFIG` (or `_CONFIG1`, `_CONFIG2` ...)
// equates; under each `;----- CONFIGn Options -----` heading, groups of
// `_SETTING_OPTION EQU H'....' ; description` lines separated by blank
// lines are the settings. Names that carry one value (`_WDT_OFF` and
// `_WDTE_OFF`, `_HS_OSC` and `_FOSC_HS`) are one option, named by the prefix
// that names the most options of the group (FOSC_HS, not HS_OSC). The erased
// word is all ones.
//
// PIC18: the comment block under "IMPORTANT: For the PIC18 devices" lists
// each setting under its heading as `SETTING = OPTION  description`, and the
// equates `_SETTING_OPTION_nL` / `_nH` give each option's value in the
// configuration byte CONFIGnL / CONFIGnH. Where the equates of a listed
// setting cannot be read (older files name them `_HS_OSC_1H` for OSC = HS,
// or misspell an option), its bits and option values come from gpasm's
// device data, as for the J chips, whose files give no equates at all. The
// include files do not give the bytes' unprogrammed values; they come from a
// table (gpasm's device data) too.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/chip/config_bits.h"

namespace pinforge {

struct ConfigSectionImport {
    ChipConfig config;                  // empty when the file gives no configuration words
    std::optional<std::string> notice;  // why a section that is there was left out
    std::optional<std::string> error;   // the file could not be read
};

// A PIC18 setting as gpasm's device data gives it, for the settings whose
// include files list them but give no equates the importer can read.
struct TableConfigSetting {
    std::uint32_t address = 0;  // the configuration byte
    std::string name;           // "WDTEN"
    std::vector<std::pair<std::string, std::uint32_t>> options;  // "OFF" = 0x00: the option's bits
};

// The configuration section read line by line, so that it can share one
// pass over the include file with the other readers of it (IncludeFileReader):
// Take each line in file order, then Finish once for the chip.
class ConfigSectionReader {
public:
    ConfigSectionReader();
    ~ConfigSectionReader();
    ConfigSectionReader(ConfigSectionReader&&) noexcept;
    ConfigSectionReader& operator=(ConfigSectionReader&&) noexcept;

    void Take(std::string_view line);
    // The chip's words and settings from the lines taken, as ReadConfigSection
    // gives them; call it once.
    ConfigSectionImport Finish(const std::string& chip, const std::map<std::uint32_t, std::uint32_t>& unprogrammed,
                               const std::vector<TableConfigSetting>& table = {});

    struct RawFile;  // what the lines gave, in config_section.cpp

private:
    std::unique_ptr<RawFile> raw_;
};

// Reads the file at `includePath` with a ConfigSectionReader.
// `unprogrammed`: for a PIC18 chip, the unprogrammed value of each
// configuration byte by its address; a PIC18 chip whose bytes are missing
// from it gets no settings and a notice. Unused below PIC18. `table`: the
// chip's settings from gpasm, used for a listed setting whose equates cannot
// be read, and for every setting when the include file gives no
// configuration equates (then the bytes are named CONFIG1L, CONFIG1H ...
// from the first byte of `unprogrammed` on); the descriptions still come
// from its listing. A listed setting that neither gives is a notice.
ConfigSectionImport ReadConfigSection(const std::string& includePath, const std::string& chip,
                                      const std::map<std::uint32_t, std::uint32_t>& unprogrammed,
                                      const std::vector<TableConfigSetting>& table = {});

}  // namespace pinforge
