#pragma once
// The eleven ports in the one order every per-port table uses, and a pin of
// a port.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pinforge {

enum PortId : int {
    PORTA = 0, PORTB, PORTC, PORTD, PORTE, PORTF, PORTG, PORTH, PORTI, PORTJ, GPIO
};
inline constexpr int kPortCount = 11;
inline constexpr int kPinsPerPort = 8;
// Entry 8 of a port's configure flags says the selected chip has the port.
inline constexpr int kPortPresentFlag = 8;

// One pin of one port: RC5 is {PORTC, 5}.
struct PortPin {
    int port = PORTA;  // PortId
    int pin = 0;       // 0 to 7
    bool operator==(const PortPin&) const = default;
};

// "PORTA" ... "PORTJ", "GPIO".
const char* PortName(int port);
// Exact, case-sensitive match of the whole caption; anything else is no port.
std::optional<int> PortIdFromCaption(std::string_view caption);

// The Ports page's tabs for the port lines a record named, in order: a
// record that names both GPIO and PORTA leaves the single tab PORTA.
std::vector<std::string> PortSetupTabs(const std::vector<std::string>& namedTabs);

}  // namespace pinforge
