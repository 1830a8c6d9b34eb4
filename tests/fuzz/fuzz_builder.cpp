// The database builder on a MEL_PICs.txt and a device file (the input's two
// NUL-separated parts), then its records through the chip list, the record
// lookup and chip selection.

#include "core/builder/database_builder.h"
#include "core/chip/chip_database.h"
#include "core/choices/chip_selection.h"
#include "fuzz_header.h"
#include "fuzz_support.h"

using namespace pinforge;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::SplitParts(data, size, 2);
    const fs::path builder = fuzz::ScratchFolder() / "builder";
    static const bool made = [&] {
        std::error_code ec;
        fs::create_directories(builder / "Files", ec);
        fs::create_directories(builder / "Device", ec);
        return true;
    }();
    (void)made;
    fuzz::WriteBytes(builder / "Files" / "MEL_PICs.txt", parts[0]);
    fuzz::WriteBytes(builder / "Device" / "PIC16F999.DEV", parts[1]);

    const BuildResult build = BuildDatabase({"16F999", "16f99"}, builder.string());
    if (!build.ok()) return 0;
    const std::string text = JoinDatabaseLines(build.paneLines);
    LineReader reader = LineReader::OverBytes(text);
    const ChipList list = LoadChipList(reader);
    for (const std::string& name : list.names) {
        LineReader lookup = LineReader::OverBytes(text);
        ChipProfile profile;
        PortStore ports;
        const std::string upper = ToUpperAscii(name);
        const ChipSelection selection = SelectChipFromRecord(FindChipRecord(lookup, upper), upper, profile, ports);
        fuzz::HeaderFor(selection, profile, ports, static_cast<std::uint32_t>(size));
    }
    return 0;
}
