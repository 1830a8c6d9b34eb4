#include "core/importer/builder_sources.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <string_view>
#include <utility>

#include "core/importer/register_aliases.h"
#include "core/text/ascii.h"

namespace pinforge {

namespace {

// Registers that hold one number and so have no bit section, but whose
// presence the program needs: the high byte of the 16-bit baud-rate divisor
// tells an EUSART that can use it. They are declared with every bit "-".
constexpr const char* kWholeByteRegisters[] = {"SPBRGH", "SPBRGH1", "SPBRGH2", "SP2BRGH"};

// An order of names for finding equal ones, not for showing: by length
// first, which settles most pairs without reading the names.
bool NameOrder(std::string_view a, std::string_view b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// The include file's registers ordered by name, so that each bit section
// finds its register by halving the list, not along hundreds of names. Of
// two registers of one name the first in the file counts: the sort is
// stable, and a search finds the first of equal names.
class RegistersByName {
public:
    explicit RegistersByName(const std::vector<IncludeRegister>& registers) {
        sorted_.reserve(registers.size());
        for (const auto& r : registers) sorted_.push_back(&r);
        std::stable_sort(sorted_.begin(), sorted_.end(),
                         [](const IncludeRegister* a, const IncludeRegister* b) { return NameOrder(a->name, b->name); });
    }

    const IncludeRegister* find(std::string_view name) const {
        const auto at = std::lower_bound(sorted_.begin(), sorted_.end(), name,
                                         [](const IncludeRegister* r, std::string_view n) { return NameOrder(r->name, n); });
        return at != sorted_.end() && (*at)->name == name ? *at : nullptr;
    }

private:
    std::vector<const IncludeRegister*> sorted_;
};

// For each bit section, whether it is the first of its register's name: a
// later section of a name already given adds nothing. Found by sorting the
// sections by name (stably, so the first of a run is the first in the file).
std::vector<bool> FirstSectionOfEachName(const std::vector<IncludeBitSection>& sections) {
    std::vector<std::size_t> order(sections.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return NameOrder(sections[a].registerName, sections[b].registerName);
    });
    std::vector<bool> first(sections.size(), false);
    for (std::size_t k = 0; k < order.size(); ++k)
        first[order[k]] = k == 0 || sections[order[k]].registerName != sections[order[k - 1]].registerName;
    return first;
}

void AppendWholeByteRegisters(const IncludeFile& include, const RegistersByName& byName,
                              std::vector<DeviceRegister>& registers) {
    for (const char* name : kWholeByteRegisters) {
        // A register with a bit section of its own was weighed with the others.
        const IncludeRegister* reg = byName.find(name);
        if (!reg || include.FindSection(name)) continue;
        RegisterBitNames bits;
        bits.fill("-");
        registers.push_back({name, reg->address, std::move(bits)});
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
    const RegistersByName byName(include.registers);
    const std::vector<bool> firstOfName = FirstSectionOfEachName(include.sections);
    std::vector<DeviceRegister> registers;
    registers.reserve(include.sections.size() + std::size(kWholeByteRegisters));
    for (std::size_t i = 0; i < include.sections.size(); ++i) {
        if (!firstOfName[i]) continue;
        const IncludeBitSection& section = include.sections[i];
        const bool port = IsPortRegister(section.registerName);
        if (port && std::find(ports.begin(), ports.end(), &section) == ports.end()) continue;
        // Made in place: eight names are not moved over from a second array.
        RegisterBitNames bits = port ? PortPinNames(section) : ChooseBitNames(section);
        if (std::all_of(bits.begin(), bits.end(), [](const std::string& b) { return b == "-"; })) continue;
        const IncludeRegister* reg = byName.find(section.registerName);
        registers.push_back({section.registerName, reg ? reg->address : std::nullopt, std::move(bits)});
    }
    AppendWholeByteRegisters(include, byName, registers);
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
        if (reg.address) text.append("addr=0x").append(UpperHex(*reg.address)).append(" ");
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
