#include "core/importer/builder_sources.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/importer/register_aliases.h"

namespace pinforge {

namespace {

// "0x1F": written out, as a formatted print costs more than all the rest of
// a device file's line.
std::string HexAddress(std::uint32_t address) {
    char digits[8];
    int count = 0;
    do {
        digits[count++] = "0123456789ABCDEF"[address & 0xF];
        address >>= 4;
    } while (address != 0);
    std::string text = "0x";
    while (count > 0) text += digits[--count];
    return text;
}

// Registers that hold one number and so have no bit section, but whose
// presence the program needs: the high byte of the 16-bit baud-rate divisor
// tells an EUSART that can use it. They are declared with every bit "-".
constexpr const char* kWholeByteRegisters[] = {"SPBRGH", "SPBRGH1", "SPBRGH2", "SP2BRGH"};

void AppendWholeByteRegisters(const IncludeFile& include, std::unordered_set<std::string_view>& seen,
                              std::vector<DeviceRegister>& registers) {
    for (const char* name : kWholeByteRegisters) {
        const IncludeRegister* reg = include.FindRegister(name);
        if (!reg || !seen.insert(name).second) continue;
        RegisterBitNames bits;
        bits.fill("-");
        registers.push_back({name, reg->address, bits});
    }
}

}  // namespace

std::string MelPicsLine(const std::string& chipName, const ChipFacts& facts, int portCount) {
    const std::string tab = "\t";
    const std::string codeSpace = facts.codeSpaceBytes > 0 ? std::to_string(facts.codeSpaceBytes) : "";
    const std::string adcBits = facts.adcBits > 0 ? std::to_string(facts.adcBits) + "-bit" : "";
    return "PIC" + chipName + tab + std::to_string(facts.coreBits) + tab + std::to_string(facts.programWords) +
           tab + facts.maxMhz + tab + codeSpace + tab + std::to_string(facts.eepromBytes) + tab +
           std::to_string(facts.ramBytes) + tab + std::to_string(portCount) + tab +
           std::to_string(facts.ioPins) + tab + std::to_string(facts.adcPins) + tab + adcBits + tab +
           std::to_string(facts.comparators) + tab + std::to_string(facts.ccpModules) + tab;
}

std::vector<DeviceRegister> DeviceRegisters(const IncludeFile& include) {
    const auto ports = DistinctPortSections(include);
    // Each section looks its register up: by name in a table made once, not
    // along the list of hundreds each time. The first of a name counts.
    std::unordered_map<std::string_view, const IncludeRegister*> byName;
    byName.reserve(include.registers.size());
    for (const auto& r : include.registers) byName.emplace(r.name, &r);
    const auto find = [&](const std::string& name) {
        const auto at = byName.find(name);
        return at == byName.end() ? nullptr : at->second;
    };
    std::vector<DeviceRegister> registers;
    registers.reserve(include.sections.size());
    std::unordered_set<std::string_view> seen;  // names of the include file, or of kWholeByteRegisters
    for (const auto& section : include.sections) {
        if (!seen.insert(section.registerName).second) continue;
        RegisterBitNames bits;
        if (IsPortRegister(section.registerName)) {
            if (std::find(ports.begin(), ports.end(), &section) == ports.end()) continue;
            bits = PortPinNames(section);
        } else {
            bits = ChooseBitNames(section);
        }
        if (std::all_of(bits.begin(), bits.end(), [](const std::string& b) { return b == "-"; })) continue;
        const IncludeRegister* reg = find(section.registerName);
        registers.push_back({section.registerName, reg ? reg->address : std::nullopt, std::move(bits)});
    }
    AppendWholeByteRegisters(include, seen, registers);
    return WithoutRegisterAliases(std::move(registers), include);
}

std::string DeviceFileText(const std::string& chipName, const std::string& includeFileName,
                           const std::vector<DeviceRegister>& registers,
                           const std::vector<std::string>& inputOnlyPins) {
    const std::string eol = kSourceLineEnd;
    std::string text = "# PIC" + chipName + ": special function registers from " + includeFileName +
                       ", written by pinforge-import" + eol;
    // Appended piece by piece, so no line is built as a string of its own.
    for (const auto& reg : registers) {
        text.append("sfr (key=").append(reg.name).append(" ");
        if (reg.address) text.append("addr=").append(HexAddress(*reg.address)).append(" ");
        text.append("size=1)").append(eol);
        text.append("    source (file='").append(includeFileName).append("')").append(eol);
        text.append("    bit (names='");
        const std::size_t namesStart = text.size();
        for (const auto& b : reg.bits) {
            if (text.size() > namesStart) text += ' ';  // between names, as they are written
            text += b;
        }
        text.append("' width='1 1 1 1 1 1 1 1')").append(eol);
    }
    if (!inputOnlyPins.empty()) {
        std::string names;
        for (const auto& pin : inputOnlyPins) names += (names.empty() ? "" : " ") + pin;
        text += "pins (key=INPUT_ONLY )" + eol;
        text += "    source (file='" + includeFileName + "', no TRIS bit or the MCLR pin)" + eol;
        text += "    bit (names='" + names + "')" + eol;
    }
    return text;
}

}  // namespace pinforge
