#include "core/importer/chip_facts.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

#include "core/importer/bit_names.h"
#include "core/text/ascii.h"

namespace pinforge {

namespace {


bool AllDigits(std::string_view text, std::size_t from = 0) {
    if (from >= text.size()) return false;
    for (std::size_t i = from; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// "ANS12" with prefix "ANS" gives 12; -1 when the rest is not a number.
int IndexAfter(std::string_view name, std::string_view prefix) {
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 3 || !name.starts_with(prefix) ||
        !AllDigits(name, prefix.size()))
        return -1;
    int n = 0;
    for (const char c : name.substr(prefix.size())) n = n * 10 + (c - '0');
    return n;
}

// A register name: the prefix followed by one or more digits (ANCON0, ADCON2).
bool IsNumbered(std::string_view registerName, std::string_view prefix) {
    return registerName.starts_with(prefix) && AllDigits(registerName, prefix.size());
}

// ANSEL, ANSELH, ANSEL0, ANSEL1: one select bit per converter channel.
bool IsChannelSelectRegister(const std::string& r) {
    return r == "ANSEL" || r == "ANSELH" || IsNumbered(r, "ANSEL");
}

// ANSELA to ANSELJ: one select bit per port pin.
bool IsPortSelectRegister(const std::string& r) {
    return r.size() == 6 && r.rfind("ANSEL", 0) == 0 && r[5] >= 'A' && r[5] <= 'J' && r != "ANSELH";
}

bool IsAdcControlRegister(const std::string& r) { return r == "ADCON" || IsNumbered(r, "ADCON"); }

// A result register: ADRES, ADRESH, ADRESL, or the result buffer of the
// PIC18 J94 family's converter (ADCBUF0).
bool HasConverter(const IncludeFile& include) {
    for (const char* result : {"ADRES", "ADRESH", "ADRESL", "ADCBUF0"})
        if (include.FindRegister(result)) return true;
    return false;
}

bool HasBitNamed(const IncludeFile& include, const std::string& name) {
    for (const auto& s : include.sections)
        for (const auto& b : s.bits)
            if (b.name == name) return true;
    return false;
}

bool IsSfrRegion(const MemoryRegion& r) { return ToLowerAscii(r.name).find("sfr") != std::string::npos; }

std::string RegionBaseName(const MemoryRegion& r) {
    std::string name = ToLowerAscii(r.name);
    if (!name.empty() && name.front() == '.') name.erase(0, 1);
    return name;
}

// Program memory: the code pages, and the oscillator calibration word at the
// end of some chips' program memory.
bool IsProgramRegion(const MemoryRegion& r) {
    if (r.kind != RegionKind::CodePage) return false;
    const std::string name = RegionBaseName(r);
    if (name == "oscval") return true;
    return name.rfind("page", 0) == 0 && (name.size() == 4 || AllDigits(name, 4));
}

}  // namespace

int CorrectionValue(const FamilyRow& row, std::size_t index) {
    if (index >= row.values.size()) return -1;
    const std::string& v = row.values[index];
    if (v.size() > 4 || !AllDigits(v)) return -1;
    return std::stoi(v);
}

std::optional<PortPinRange> ParsePortPinRange(const std::string& value) {
    const std::size_t eq = value.find('=');
    if (eq == std::string::npos) return std::nullopt;
    PortPinRange range;
    range.port = value.substr(0, eq);
    const std::string pins = value.substr(eq + 1);
    if (!IsPortRegister(range.port) || pins.size() != 3 || pins[1] != '-' || pins[0] < '0' || pins[0] > '7' ||
        pins[2] < pins[0] || pins[2] > '7')
        return std::nullopt;
    range.low = pins[0] - '0';
    range.high = pins[2] - '0';
    return range;
}

void AddMissingPortPins(IncludeFile& include, const FamilyTable& portPins, const std::string& chipName) {
    const FamilyRow* row = FindFamilyRow(portPins, chipName);
    if (!row) return;
    for (const auto& value : row->values) {
        const auto range = ParsePortPinRange(value);
        if (!range || !include.FindRegister(range->port) || include.FindSection(range->port)) continue;
        IncludeBitSection section{range->port, {}};
        for (int bit = range->low; bit <= range->high; ++bit)
            section.bits.push_back({PinName(range->port, bit), bit});
        include.sections.push_back(std::move(section));
    }
}

std::vector<const IncludeBitSection*> DistinctPortSections(const IncludeFile& include) {
    std::vector<const IncludeBitSection*> ports;
    std::set<std::uint32_t> addresses;
    for (const auto& s : include.sections) {
        if (!IsPortRegister(s.registerName)) continue;
        const IncludeRegister* reg = include.FindRegister(s.registerName);
        if (reg && reg->address) {
            if (!addresses.insert(*reg->address).second) continue;
        }
        ports.push_back(&s);
    }
    return ports;
}

int CountPortPins(const IncludeFile& include) {
    int pins = 0;
    for (const auto* port : DistinctPortSections(include))
        for (const auto& name : PortPinNames(*port))
            if (name != "-") ++pins;
    return pins;
}

int CountAdcChannels(const IncludeFile& include) {
    if (!HasConverter(include)) return 0;
    std::set<int> perChannel, anNames, anconPcfg;
    std::set<std::string> anSections, perPortSections;
    int perPortBits = 0, channelSelectBits = 0;
    for (const auto& s : include.sections) {
        const std::string& r = s.registerName;
        // What the register is, asked once for all its bits.
        const bool channelSelect = IsChannelSelectRegister(r), ancon = IsNumbered(r, "ANCON"),
                   adcControl = IsAdcControlRegister(r), port = IsPortRegister(r), portSelect = IsPortSelectRegister(r);
        if (!channelSelect && !ancon && !adcControl && !port && !portSelect) continue;
        std::set<int> bitsSeen;
        for (const auto& b : s.bits) {
            if (channelSelect || ancon || adcControl) {
                for (const char* prefix : {"ANS", "ANSEL"})
                    if (int n = IndexAfter(b.name, prefix); n >= 0) perChannel.insert(n);
                if (channelSelect)
                    if (int n = IndexAfter(b.name, "AN"); n >= 0) perChannel.insert(n);
            }
            if (port)
                if (int n = IndexAfter(b.name, "AN"); n >= 0) {
                    anNames.insert(n);
                    anSections.insert(r);
                }
            if (portSelect && bitsSeen.insert(b.bit).second) {
                ++perPortBits;
                perPortSections.insert(r);
            }
            if (ancon)
                if (int n = IndexAfter(b.name, "PCFG"); n >= 0) anconPcfg.insert(n);
            if (adcControl && IndexAfter(b.name, "CHS") >= 0 && b.name.size() == 4) ++channelSelectBits;
        }
    }
    // One select bit per channel says it best. The ANn pin names come next,
    // but some include files name only PORTA's channels; when the per-pin
    // selects span more ports than that, the selects are the better count.
    if (!perChannel.empty()) return static_cast<int>(perChannel.size());
    const bool anNamesPartial = perPortBits > 0 && anSections.size() == 1 && perPortSections.size() > 1;
    if (!anNames.empty() && !anNamesPartial) return static_cast<int>(anNames.size());
    if (perPortBits > 0) return perPortBits;
    if (!anconPcfg.empty()) return static_cast<int>(anconPcfg.size());
    if (!anNames.empty()) return static_cast<int>(anNames.size());
    if (channelSelectBits > 0) return 1 << std::min(channelSelectBits, 5);
    return 0;
}

int AdcBitsOf(const IncludeFile& include) {
    if (!HasConverter(include)) return 0;
    // A 12-bit converter shows itself by its result-mode bit or by the
    // negative-channel select of its differential input.
    for (const char* marker : {"ADRMD", "MODE12", "CHSN0"})
        if (HasBitNamed(include, marker)) return 12;
    return include.FindRegister("ADRESL") || include.FindRegister("ADCBUF0") ? 10 : 8;
}

int CountComparators(const IncludeFile& include) {
    std::set<std::string> numbers;
    bool single = false;
    for (const auto& s : include.sections)
        for (const auto& b : s.bits) {
            // A view, so that the tests against literals compare lengths
            // first and the names that are none of these cost little.
            const std::string_view n = b.name;
            if (n == "COUT" || n == "CMPOUT") single = true;
            // C1OUT, C1OUT_CMCON, MC1OUT, COUT1, CMP1OUT: comparator 1's output.
            std::size_t at = n.starts_with("MC") ? 2 : (n.starts_with("C") ? 1 : std::string_view::npos);
            if (at != std::string_view::npos && at < n.size() && IsDigit(n[at]) &&
                n.substr(at + 1, 3) == "OUT" && (n.size() == at + 4 || n[at + 4] == '_'))
                numbers.emplace(n.substr(at, 1));
            if (n.size() == 5 && n.starts_with("COUT") && IsDigit(n[4]))
                numbers.emplace(n.substr(4));
            if (n.size() == 7 && n.starts_with("CMP") && IsDigit(n[3]) &&
                n.substr(4, 3) == "OUT")
                numbers.emplace(n.substr(3, 1));
        }
    if (!numbers.empty()) return static_cast<int>(numbers.size());
    return single ? 1 : 0;
}

int CountCcpModules(const IncludeFile& include) {
    // CCP1CON, ECCP1CON, CCP2CON, ... ECCP1CON is often an alias of CCP1CON
    // (the same address), but on 18F448/458 and their kin it is a module of
    // its own beside CCP1: one module per address, by its number where the
    // address could not be read.
    std::set<std::string> modules;
    for (const auto& r : include.registers) {
        std::string name = r.name;
        if (name.rfind("E", 0) == 0) name.erase(0, 1);
        if (name.size() < 6 || name.rfind("CCP", 0) != 0 || name.compare(name.size() - 3, 3, "CON") != 0)
            continue;
        const std::string number = name.substr(3, name.size() - 6);
        if (!number.empty() && !AllDigits(number)) continue;
        modules.insert(r.address ? "@" + std::to_string(*r.address) : number);
    }
    return static_cast<int>(modules.size());
}

int CoreBits(const std::string& chipName, const LinkerScript& linker) {
    if (chipName.rfind("18", 0) == 0) return 16;
    // The 12-bit core keeps its configuration word at the top of a 4K-word
    // space (0xFFF); the 14-bit cores at 0x2007 or 0x8007.
    for (const auto& r : linker.regions)
        if (r.kind == RegionKind::CodePage && RegionBaseName(r) == "config") return r.start < 0x1000 ? 12 : 14;
    return 14;
}

std::int64_t ProgramWords(const LinkerScript& linker) {
    std::int64_t words = 0;
    for (const auto& r : linker.regions)
        if (IsProgramRegion(r)) words += static_cast<std::int64_t>(r.Size());
    return words;
}

std::int64_t CodeSpaceBytes(int coreBits, const LinkerScript& linker) {
    if (coreBits != 16) return ProgramWords(linker) * coreBits / 8;
    // PIC18 addresses bytes. The J families keep their configuration words
    // in the last bytes of program memory, below the configuration space.
    std::uint64_t bytes = 0;
    for (const auto& r : linker.regions)
        if (IsProgramRegion(r) || (r.kind == RegionKind::CodePage && RegionBaseName(r) == "config" &&
                                   r.start < 0x200000))
            bytes += r.Size();
    return static_cast<std::int64_t>((bytes + 1023) / 1024 * 1024);
}

std::int64_t EepromBytes(const LinkerScript& linker) {
    std::int64_t bytes = 0;
    for (const auto& r : linker.regions) {
        if (r.kind != RegionKind::CodePage) continue;
        // Data EEPROM sits at 0x2100 (mid-range), 0xF000 (enhanced mid-range)
        // or 0xF00000 (PIC18); the scripts mostly call it eedata.
        if (RegionBaseName(r) == "eedata" || r.start == 0x2100 || r.start == 0xF000 || r.start == 0xF00000)
            bytes += static_cast<std::int64_t>(r.Size());
    }
    return bytes;
}

std::int64_t RamBytes(const LinkerScript& linker) {
    std::int64_t bytes = 0;
    // Shared banks: every copy of one name is the same memory, so each name
    // counts once. A name whose every copy is protected is usually a mirror
    // of another shared bank of the same size (16F72's banks 2 and 3) and is
    // left out then; otherwise it is real memory the linker does not use.
    struct Group {
        std::uint64_t size = 0;
        bool anyFree = false;
    };
    std::map<std::string, Group> groups;
    std::vector<std::string> order;
    for (const auto& r : linker.regions) {
        if (IsSfrRegion(r)) continue;
        if (r.kind == RegionKind::DataBank || r.kind == RegionKind::AccessBank) {
            if (!r.isProtected) bytes += static_cast<std::int64_t>(r.Size());
        } else if (r.kind == RegionKind::ShareBank) {
            auto [it, added] = groups.try_emplace(r.name);
            if (added) {
                order.push_back(r.name);
                it->second.size = r.Size();
            }
            if (!r.isProtected) {
                it->second.anyFree = true;
                it->second.size = r.Size();
            }
        }
    }
    for (const auto& name : order) {
        const Group& g = groups[name];
        bool mirror = false;
        if (!g.anyFree)
            for (const auto& [other, og] : groups)
                if (other != name && og.anyFree && og.size == g.size) mirror = true;
        if (!mirror) bytes += static_cast<std::int64_t>(g.size);
    }
    return bytes;
}

ChipFacts ComputeChipFacts(const std::string& chipName, const IncludeFile& include,
                           const LinkerScript& linker, const FactTables& tables) {
    ChipFacts facts;
    facts.coreBits = CoreBits(chipName, linker);
    facts.codeSpaceBytes = CodeSpaceBytes(facts.coreBits, linker);
    facts.programWords = facts.coreBits == 16 ? facts.codeSpaceBytes / 2 : ProgramWords(linker);
    facts.eepromBytes = EepromBytes(linker);
    facts.ramBytes = RamBytes(linker);
    facts.ioPins = CountPortPins(include);
    facts.adcPins = CountAdcChannels(include);
    facts.adcBits = AdcBitsOf(include);
    facts.comparators = CountComparators(include);
    facts.ccpModules = CountCcpModules(include);
    if (const FamilyRow* row = FindFamilyRow(tables.maxMhz, chipName)) facts.maxMhz = row->values.at(0);
    if (const FamilyRow* row = FindFamilyRow(tables.adcCorrections, chipName)) {
        if (const int pins = CorrectionValue(*row, 0); pins >= 0) facts.adcPins = pins;
        if (const int bits = CorrectionValue(*row, 1); bits >= 0) facts.adcBits = bits;
    }
    return facts;
}

}  // namespace pinforge
