#pragma once
// What one serial page sets up: the rate asked for, the divisor and generator
// mode that come closest, the TXSTA and RCSTA values, and the header lines.
// The page shows it live and the header writes it, so both agree.

#include <optional>
#include <string>
#include <vector>

#include "core/chip/baud_rate.h"
#include "core/choices/serial_options.h"
#include "core/chip/serial_ports.h"

namespace pinforge {

// Bits of TXSTA and RCSTA, the same on every PIC USART and EUSART.
inline constexpr int kTxstaTx9 = 0x40, kTxstaTxen = 0x20, kTxstaBrgh = 0x04;
inline constexpr int kRcstaSpen = 0x80, kRcstaRx9 = 0x40, kRcstaCren = 0x10;

struct SerialSetup {
    std::optional<long> baud;             // the rate asked for; empty when the text is none
    std::optional<BaudDivisor> divisor;   // the closest divisor, when there is a rate
    std::vector<long> nearest;            // when it is too far off: the standard rates that work
    int txsta = 0, rcsta = 0;             // the values for HSER_TXSTA and HSER_RCSTA
    std::string problem;                  // why nothing can be written; empty when all is well

    bool Ok() const { return problem.empty(); }
};

// A rate typed into the baud list: a whole number of bits per second, blanks
// around it allowed. Nothing for anything else (empty, signs, fractions,
// letters, zero, or more than eight digits).
std::optional<long> ParseBaudText(const std::string& text);

SerialSetup EvaluateSerialSetup(const SerialPort& port, const SerialPageOptions& options, long clockHz);

// The port's header lines: the HSER definitions, then, for the 16-bit
// generator, BRG16 set and the high divisor byte. None when the setup is
// not Ok.
std::vector<std::string> SerialHeaderLines(const SerialPort& port, const SerialPageOptions& options,
                                           const SerialSetup& setup);

// Texts the page and the command line show.
std::string FormatBaud(double baud);              // "9615" (rounded), "115942"
std::string FormatErrorPercent(double percent);   // "+0.16 %", "-1.36 %", "0.00 %"
std::string FormatClock(long hz);                 // "20 MHz", "3.579545 MHz"
std::string FormatHexByte(int value);             // "0x24", as HSER_TXSTA takes it
std::string GeneratorModeText(BaudMode mode);     // "BRGH = 1, BRG16 = 0 (Fosc / 16)"
std::string JoinRates(const std::vector<long>& rates);  // "19200 or 38400"

}  // namespace pinforge
