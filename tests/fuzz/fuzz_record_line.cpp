// Record lines one by one through the decoder, then the ADC tab and the
// header for the profile they made.

#include "core/choices/chip_selection.h"
#include "core/chip/record_decoder.h"
#include "fuzz_header.h"
#include "fuzz_support.h"

using namespace pinforge;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ChipRecord record;
    record.found = true;
    LineReader reader = LineReader::OverBytes(bytes);
    std::string line;
    while (reader.readLine(line)) record.lines.push_back(line);
    // The chip's name steers the ADC tab's fixed lists for some families.
    static const char* const kNames[] = {"16F877A", "16F1947", "18F4550", "12F675", "18F46K80", "16F88"};
    const std::string name = kNames[fuzz::Flags(bytes) % (sizeof kNames / sizeof kNames[0])];
    ChipProfile profile;
    PortStore ports;
    const ChipSelection selection = SelectChipFromRecord(std::move(record), name, profile, ports);
    fuzz::HeaderFor(selection, profile, ports, fuzz::Flags(bytes.substr(0, 16)));
    return 0;
}
