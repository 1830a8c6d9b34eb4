#include "core/importer/register_aliases.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <utility>

#include "core/builder/device_file.h"

namespace pinforge {

namespace {

bool IsDatabaseKey(const std::string& name) {
    return std::any_of(kRegisterKeys.begin(), kRegisterKeys.end(),
                       [&](const RegisterKey& key) { return key.name == name; });
}

// The first serial port's registers by their numbered names.
bool IsFirstPortNumberedName(const std::string& name) {
    for (const char* numbered : {"TXSTA1", "RCSTA1", "BAUDCON1", "BAUDCTL1", "SPBRGH1"})
        if (name == numbered) return true;
    return false;
}

// The position of `name` in the include file's register list; names it does
// not list come after every listed one.
std::size_t DeclarationOrder(const IncludeFile& include, const std::string& name) {
    for (std::size_t i = 0; i < include.registers.size(); ++i)
        if (include.registers[i].name == name) return i;
    return include.registers.size();
}

// The index, within `registers`, of the alias to keep among `group`.
std::size_t ChooseName(const std::vector<DeviceRegister>& registers, const std::vector<std::size_t>& group,
                       const IncludeFile& include, bool secondSerialPort) {
    std::vector<std::size_t> candidates;
    for (std::size_t i : group)
        if (IsDatabaseKey(registers[i].name)) candidates.push_back(i);
    if (candidates.empty()) candidates = group;
    if (secondSerialPort)
        for (std::size_t i : candidates)
            if (IsFirstPortNumberedName(registers[i].name)) return i;
    return *std::min_element(candidates.begin(), candidates.end(), [&](std::size_t a, std::size_t b) {
        return DeclarationOrder(include, registers[a].name) < DeclarationOrder(include, registers[b].name);
    });
}

}  // namespace

std::vector<DeviceRegister> WithoutRegisterAliases(std::vector<DeviceRegister> registers,
                                                   const IncludeFile& include) {
    const bool secondSerialPort = include.FindRegister("TXSTA2") || include.FindRegister("RCSTA2");
    std::map<std::pair<std::uint32_t, RegisterBitNames>, std::vector<std::size_t>> groups;
    for (std::size_t i = 0; i < registers.size(); ++i)
        if (registers[i].address) groups[{*registers[i].address, registers[i].bits}].push_back(i);

    std::vector<bool> dropped(registers.size(), false);
    for (const auto& [key, group] : groups) {
        if (group.size() < 2) continue;
        const std::size_t kept = ChooseName(registers, group, include, secondSerialPort);
        for (std::size_t i : group)
            if (i != kept) dropped[i] = true;
    }
    std::vector<DeviceRegister> kept;
    kept.reserve(registers.size());
    for (std::size_t i = 0; i < registers.size(); ++i)
        if (!dropped[i]) kept.push_back(std::move(registers[i]));
    return kept;
}

}  // namespace pinforge
