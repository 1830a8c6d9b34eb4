// A record of the configuration-bits file: read, its block written with
// the erased choices and with every setting at its last option, its listing,
// and its text written and read again.

#include <cstdlib>

#include "core/header/config_block.h"
#include "core/choices/config_choices.h"
#include "core/chip/config_file.h"
#include "core/files/line_reader.h"
#include "fuzz_support.h"

using namespace pinforge;

namespace {

std::vector<std::string> Lines(std::string_view bytes) {
    std::vector<std::string> lines;
    LineReader reader = LineReader::OverBytes(bytes);
    std::string line;
    while (reader.readLine(line)) lines.push_back(line);
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ChipConfig config;
    config.chip = "16F999";
    if (ParseConfigRecord(Lines(bytes), config)) return 0;
    ConfigChoices choices = ErasedChoices(config);
    ConfigBlockLines(config, choices);
    for (std::size_t i = 0; i < config.settings.size() && i < choices.size(); ++i)
        choices[i] = static_cast<int>(config.settings[i].options.size()) - 1;
    WordValues(config, choices);
    ConfigBlockLines(config, choices);
    ConfigListing(config);
    if (!config.settings.empty()) {
        const ConfigSetting& first = config.settings.front();
        if (!first.options.empty()) ApplyConfigChoice(config, first.name + "=" + first.options.back().name, choices);
    }

    // Written and read again, the record is the same.
    std::vector<std::string> again = Lines(ConfigRecordText(config));
    if (again.size() < 2) std::abort();
    again.erase(again.begin());                 // PIC_NAME
    while (!again.empty() && again.back().empty()) again.pop_back();
    if (!again.empty()) again.pop_back();       // <END>
    ChipConfig reread;
    reread.chip = config.chip;
    if (ParseConfigRecord(again, reread) || !(reread == config)) std::abort();
    return 0;
}
