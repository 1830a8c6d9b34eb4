#pragma once
// The hardware serial ports of the selected chip, as its record names them,
// and what PBP calls each: a chip with one port names it TXSTA/RCSTA (page
// "USART"), or TXSTA1/RCSTA1 (page "USART1"); the second port of a two-port
// chip is TXSTA2/RCSTA2 (page "USART2"). PBP's HSERIN/HSEROUT take the first
// port's settings as HSER_ definitions and the second port's as HSER2_.

#include <string>
#include <vector>

#include "core/chip/chip_profile.h"

namespace pinforge {

// The three serial pages of the window, in tab order.
enum SerialPage : int { UsartPage = 0, Usart1Page, Usart2Page };
inline constexpr int kSerialPageCount = 3;
// "USART", "USART1", "USART2".
const char* SerialPageTitle(int page);

struct SerialPort {
    int page = UsartPage;
    std::string definePrefix;   // "HSER_" or "HSER2_"
    std::string txsta, rcsta;   // the register names, as the record has them
    std::string brg16BitRef;    // "BAUDCON.3"; empty when the port has no BRG16
    std::string spbrgh;         // "SPBRGH"; empty when the chip has none for the port

    // The 16-bit generator needs both BRG16 and the high divisor byte.
    bool Has16BitGenerator() const { return !brg16BitRef.empty() && !spbrgh.empty(); }
};

// The port behind each serial page the record names, in page order.
std::vector<SerialPort> SerialPortsOf(const ChipProfile& profile);

// The port of one page, or nothing when the chip lacks it.
const SerialPort* FindSerialPort(const std::vector<SerialPort>& ports, int page);

}  // namespace pinforge
