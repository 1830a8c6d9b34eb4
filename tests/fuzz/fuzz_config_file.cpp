// The configuration-bits file as chip selection reads it, from a file: the
// record of each chip named in it, found past the lines before it, checked
// whole (its <END> line, its words against its settings). A record read
// without error is written and read back the same; one refused gives no
// settings and names the file and a line within it.

#include <cstdlib>

#include "core/chip/config_file.h"
#include "core/chip/database_check.h"
#include "core/files/line_reader.h"
#include "fuzz_support.h"

using namespace pinforge;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path path = fuzz::ScratchFolder() / "Pinforge_ConfigBits.txt";
    fuzz::WriteBytes(path, bytes);
    const std::string file = path.string();

    std::vector<std::string> chips;
    std::size_t lines = 0;
    LineReader reader = LineReader::OverBytes(bytes);
    std::string_view line;
    while (reader.readLine(line)) {
        ++lines;
        if (line.starts_with("PIC_NAME:\t") && chips.size() < 3) chips.emplace_back(line.substr(10));
    }
    chips.push_back("16F999");  // most likely no record
    for (const auto& chip : chips) {
        const ConfigLookup lookup = ReadChipConfig(file, chip);
        if (lookup.error) {
            if (!lookup.config.empty() || lookup.error->rfind(file, 0) != 0) std::abort();
            // "FILE, line N: ..." names a line of the file.
            const std::string at = file + ", line ";
            if (lookup.error->rfind(at, 0) == 0) {
                const std::size_t number = std::strtoull(lookup.error->c_str() + at.size(), nullptr, 10);
                if (number == 0 || number > lines + 1) std::abort();
            }
            continue;
        }
        if (!lookup.found) {
            if (!lookup.config.empty()) std::abort();
            continue;
        }
        // Written and read back, the record is the same.
        const std::string again = ConfigRecordText(lookup.config);
        fuzz::WriteBytes(path, again);
        const ConfigLookup reread = ReadChipConfig(file, chip);
        if (!reread.found || reread.error || !(reread.config == lookup.config)) std::abort();
        fuzz::WriteBytes(path, bytes);
    }
    return 0;
}
