#include "core/chip/serial_ports.h"

#include <initializer_list>

namespace pinforge {

const char* SerialPageTitle(int page) {
    switch (page) {
    case Usart1Page: return "USART1";
    case Usart2Page: return "USART2";
    default: return "USART";
    }
}

namespace {

// The first of `names` that the record has as a register.
const RegisterLine* FirstRegister(const ChipProfile& profile, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (const RegisterLine* reg = profile.FindRegister(name)) return reg;
    return nullptr;
}

// The first of `names` whose register holds a BRG16 bit, as a BitRef.
std::string Brg16Of(const ChipProfile& profile, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (const RegisterLine* reg = profile.FindRegister(name))
            if (std::string ref = reg->BitRef("BRG16"); !ref.empty()) return ref;
    return {};
}

}  // namespace

std::vector<SerialPort> SerialPortsOf(const ChipProfile& profile) {
    std::vector<SerialPort> ports;
    auto add = [&](int page, const char* txsta, const char* rcsta, std::initializer_list<const char*> baudcon,
                   std::initializer_list<const char*> spbrgh, const char* prefix) {
        if (!profile.FindRegister(txsta)) return;
        SerialPort port;
        port.page = page;
        port.definePrefix = prefix;
        port.txsta = txsta;
        port.rcsta = profile.FindRegister(rcsta) ? rcsta : "";
        port.brg16BitRef = Brg16Of(profile, baudcon);
        if (const RegisterLine* high = FirstRegister(profile, spbrgh)) port.spbrgh = high->name;
        ports.push_back(port);
    };
    // A port's baud control and high divisor byte go by its number; a first
    // port may also carry the unnumbered names (or the numbered ones when it
    // is the chip's only port), since the include files give both at one
    // address and the record keeps one of them.
    // BAUD1CON, BAUD2CON and SP2BRGH are the only names 16F1946/1947 give
    // those registers, and so the names their header lines must use.
    add(UsartPage, "TXSTA", "RCSTA", {"BAUDCON", "BAUDCTL", "BAUDCON1", "BAUDCTL1", "BAUD1CON"}, {"SPBRGH", "SPBRGH1"},
        "HSER_");
    add(Usart1Page, "TXSTA1", "RCSTA1", {"BAUDCON1", "BAUDCTL1", "BAUDCON", "BAUDCTL", "BAUD1CON"},
        {"SPBRGH1", "SPBRGH"}, "HSER_");
    add(Usart2Page, "TXSTA2", "RCSTA2", {"BAUDCON2", "BAUDCTL2", "BAUD2CON"}, {"SPBRGH2", "SP2BRGH"}, "HSER2_");
    return ports;
}

const SerialPort* FindSerialPort(const std::vector<SerialPort>& ports, int page) {
    for (const auto& port : ports)
        if (port.page == page) return &port;
    return nullptr;
}

}  // namespace pinforge
