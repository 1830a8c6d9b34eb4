#include "core/importer/builder_sources.h"

#include <algorithm>
#include <cstdio>
#include <queue>
#include <set>
#include <utility>

#include "core/importer/register_aliases.h"

namespace pinforge {

namespace {

std::string HexAddress(std::uint32_t address) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(address));
    return text;
}

// Registers that hold one number and so have no bit section, but whose
// presence the program needs: the high byte of the 16-bit baud-rate divisor
// tells an EUSART that can use it. They are declared with every bit "-".
constexpr const char* kWholeByteRegisters[] = {"SPBRGH", "SPBRGH1", "SPBRGH2"};

void AppendWholeByteRegisters(const IncludeFile& include, std::set<std::string>& seen,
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
    std::vector<DeviceRegister> registers;
    std::set<std::string> seen;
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
        const IncludeRegister* reg = include.FindRegister(section.registerName);
        registers.push_back({section.registerName, reg ? reg->address : std::nullopt, bits});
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

std::vector<std::string> OrderChipNames(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    const std::size_t n = names.size();
    // before[i]: how many other names name i contains and must follow.
    std::vector<int> before(n, 0);
    std::vector<std::vector<std::size_t>> containers(n);
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = 0; b < n; ++b)
            if (a != b && names[b].find(names[a]) != std::string::npos) {
                containers[a].push_back(b);
                ++before[b];
            }
    // Always take the smallest name that may stand next.
    std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> ready;
    for (std::size_t i = 0; i < n; ++i)
        if (before[i] == 0) ready.push(i);
    std::vector<std::string> ordered;
    ordered.reserve(n);
    while (!ready.empty()) {
        const std::size_t i = ready.top();
        ready.pop();
        ordered.push_back(names[i]);
        for (std::size_t c : containers[i])
            if (--before[c] == 0) ready.push(c);
    }
    return ordered;
}

}  // namespace pinforge
