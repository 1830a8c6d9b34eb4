// The pin data file: read from any bytes, it either fails with a message
// naming a line and holds no chips, or holds chips whose text, written and
// read again, gives the same chips. The KiCad symbol reader of the import
// reads the same bytes as a symbol library and takes every symbol's package
// and pinout apart.

#include <cstdlib>

#include "core/chip/pin_data.h"
#include "core/importer/pin_sources.h"
#include "core/importer/pin_symbols.h"
#include "core/files/line_reader.h"

using namespace pinforge;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    LineReader reader = LineReader::OverBytes(bytes, "pins.txt");
    const PinDataFile file = ReadPinData(reader);
    if (file.error) {
        if (!file.chips.empty() || file.error->rfind("pins.txt:", 0) != 0) std::abort();
    } else {
        for (const auto& chip : file.chips) {
            chip.defaultPackage();
            for (const auto& package : chip.packages)
                for (const auto& at : package.pins)
                    if (!chip.findPin(at.pin) || package.at(at.number) != &at) std::abort();
        }
        const std::string text = PinDataText(file.chips, {"again"});
        LineReader again = LineReader::OverBytes(text, "again.txt");
        const PinDataFile reread = ReadPinData(again);
        if (reread.error || reread.chips != file.chips) std::abort();
    }

    LineReader symbols = LineReader::OverBytes(bytes, "symbols.kicad_sym");
    const SymbolLibrary library = ReadSymbolLibrary(symbols);
    for (const auto& symbol : library.symbols) {
        ChipOfSymbol(symbol.name);
        const SymbolPackage package = PackageOfSymbol(symbol);
        PinoutOfSymbol(symbol, package.pinCount);
    }
    return 0;
}
