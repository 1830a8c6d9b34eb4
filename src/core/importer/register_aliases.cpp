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

// Keys spelt with the port number inside the name, as only the include files
// of 16F1946/1947 give a port's baud control (BAUD2CON) and high divisor byte
// (SP2BRGH) alone. Beside the builder's usual spelling (BAUDCON2, SPBRGH2) at
// one address they yield to it, so that the other chips keep their lines.
bool IsInnerNumberedKey(const std::string& name) {
    return name == "BAUD1CON" || name == "BAUD2CON" || name == "SP2BRGH";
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
        if (IsDatabaseKey(registers[i].name) && !IsInnerNumberedKey(registers[i].name)) candidates.push_back(i);
    if (candidates.empty())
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

bool HasRegister(const std::vector<DeviceRegister>& registers, const std::string& name) {
    return std::any_of(registers.begin(), registers.end(),
                       [&](const DeviceRegister& reg) { return reg.name == name; });
}

// The include files of 16F1946/1947 name the status registers of their two
// ports only TX1STA/RC1STA and TX2STA/RC2STA, which the database builder does
// not key, so the second port had no line and the chip showed one serial
// page. Those status registers take the builder's numbered names (TXSTA1,
// RCSTA1, TXSTA2, RCSTA2): the record's TXSTA names select the pages, and the
// header gives the status registers only as the values of PBP's HSER_ and
// HSER2_ definitions, never by name. Where the chip also declares the
// numbered name, nothing is renamed.
void NumberSerialStatusRegisters(std::vector<DeviceRegister>& registers) {
    static const std::pair<const char*, const char*> kRenames[] = {
        {"TX1STA", "TXSTA1"}, {"RC1STA", "RCSTA1"}, {"TX2STA", "TXSTA2"}, {"RC2STA", "RCSTA2"}};
    for (const auto& [vendor, numbered] : kRenames) {
        if (HasRegister(registers, numbered)) continue;
        for (auto& reg : registers)
            if (reg.name == vendor) reg.name = numbered;
    }
}

}  // namespace

std::vector<DeviceRegister> WithoutRegisterAliases(std::vector<DeviceRegister> registers,
                                                   const IncludeFile& include) {
    const bool secondSerialPort = include.FindRegister("TXSTA2") || include.FindRegister("RCSTA2") ||
                                  include.FindRegister("TX2STA") || include.FindRegister("RC2STA");
    if (secondSerialPort) NumberSerialStatusRegisters(registers);
    // Registers at one address with the same bits are aliases: sorted by
    // both (stably, so each group keeps the file order), a group is a run.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < registers.size(); ++i)
        if (registers[i].address) order.push_back(i);
    const auto before = [&](std::size_t a, std::size_t b) {
        if (*registers[a].address != *registers[b].address) return *registers[a].address < *registers[b].address;
        return registers[a].bits < registers[b].bits;
    };
    std::stable_sort(order.begin(), order.end(), before);

    std::vector<bool> dropped(registers.size(), false);
    for (std::size_t start = 0, end = 0; start < order.size(); start = end) {
        end = start + 1;
        while (end < order.size() && !before(order[start], order[end])) ++end;
        if (end - start < 2) continue;
        const std::vector<std::size_t> group(order.begin() + start, order.begin() + end);
        const std::size_t kept = ChooseName(registers, group, include, secondSerialPort);
        for (std::size_t i : group)
            if (i != kept) dropped[i] = true;
    }
    // The kept registers close up in place: only those behind a dropped one move.
    std::size_t keptCount = 0;
    for (std::size_t i = 0; i < registers.size(); ++i) {
        if (dropped[i]) continue;
        if (keptCount != i) registers[keptCount] = std::move(registers[i]);
        ++keptCount;
    }
    registers.resize(keptCount);
    return registers;
}

}  // namespace pinforge
