#include "core/choices/serial_setup.h"

#include <cmath>
#include <cstdio>

namespace pinforge {

std::optional<long> ParseBaudText(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    const auto last = text.find_last_not_of(" \t");
    const std::string digits = text.substr(first, last - first + 1);
    if (digits.size() > 8) return std::nullopt;
    long value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value == 0) return std::nullopt;
    return value;
}

std::string FormatBaud(double baud) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", baud);
    return text;
}

std::string FormatErrorPercent(double percent) {
    char text[32];
    // Below half a hundredth it shows as 0.00 without a sign.
    if (std::fabs(percent) < 0.005)
        std::snprintf(text, sizeof text, "0.00 %%");
    else
        std::snprintf(text, sizeof text, "%+.2f %%", percent);
    return text;
}

std::string FormatClock(long hz) {
    char text[32];
    if (hz % 1000000 == 0)
        std::snprintf(text, sizeof text, "%ld MHz", hz / 1000000);
    else
        std::snprintf(text, sizeof text, "%.6f", static_cast<double>(hz) / 1e6);
    std::string mhz = text;
    if (mhz.find('.') != std::string::npos) {
        mhz.erase(mhz.find_last_not_of('0') + 1);
        if (mhz.back() == '.') mhz.pop_back();
        mhz += " MHz";
    }
    return mhz;
}

std::string FormatHexByte(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value & 0xFF);
    return text;
}

std::string GeneratorModeText(BaudMode mode) {
    return std::string("BRGH = ") + (UsesBrgh(mode) ? "1" : "0") + ", BRG16 = " + (UsesBrg16(mode) ? "1" : "0") +
           " (Fosc / " + std::to_string(ClocksPerDivisorStep(mode)) + ")";
}

std::string JoinRates(const std::vector<long>& rates) {
    std::string text;
    for (std::size_t i = 0; i < rates.size(); ++i) {
        if (i) text += i + 1 == rates.size() ? " or " : ", ";
        text += std::to_string(rates[i]);
    }
    return text;
}

SerialSetup EvaluateSerialSetup(const SerialPort& port, const SerialPageOptions& options, long clockHz) {
    SerialSetup setup;
    setup.baud = ParseBaudText(options.baudText);
    if (!setup.baud) {
        setup.problem = "\"" + options.baudText + "\" is not a baud rate: give a whole number of bits per second";
        return setup;
    }
    const bool has16 = port.Has16BitGenerator();
    setup.divisor = BestDivisor(clockHz, *setup.baud, has16);
    if (!setup.divisor) {
        setup.problem = "no clock to time the port by";
        return setup;
    }
    const BaudDivisor& d = *setup.divisor;
    if (options.transmit) setup.txsta |= kTxstaTxen | (options.nineBits ? kTxstaTx9 : 0);
    if (UsesBrgh(d.mode)) setup.txsta |= kTxstaBrgh;
    setup.rcsta = kRcstaSpen;  // the port itself; transmit needs it too
    if (options.receive) setup.rcsta |= kRcstaCren | (options.nineBits ? kRcstaRx9 : 0);

    if (!options.transmit && !options.receive) {
        setup.problem = "neither Transmit nor Receive is ticked";
        return setup;
    }
    if (!d.WithinTolerance()) {
        setup.nearest = NearestReachableRates(clockHz, *setup.baud, has16);
        setup.problem = "no divisor reaches " + std::to_string(*setup.baud) + " baud within 2 % at " +
                        FormatClock(clockHz) + " (closest: " + FormatBaud(d.actualBaud) + " baud, " +
                        FormatErrorPercent(d.errorPercent) + ")";
    }
    return setup;
}

std::vector<std::string> SerialHeaderLines(const SerialPort& port, const SerialPageOptions& options,
                                           const SerialSetup& setup) {
    std::vector<std::string> lines;
    if (!setup.Ok() || !setup.divisor || !setup.baud) return lines;
    const BaudDivisor& d = *setup.divisor;
    const std::string define = "DEFINE " + port.definePrefix;
    lines.push_back(define + "RCSTA " + FormatHexByte(setup.rcsta));
    lines.push_back(define + "TXSTA " + FormatHexByte(setup.txsta));
    lines.push_back(define + "BAUD " + std::to_string(*setup.baud));
    lines.push_back(define + "SPBRG " + std::to_string(d.LowByte()));
    if (options.clearOverrun) lines.push_back(define + "CLROERR 1");
    // PBP writes SPBRG from HSER_SPBRG; the 16-bit generator also needs
    // BRG16 and the high byte, which only these lines set.
    if (UsesBrg16(d.mode) && port.Has16BitGenerator()) {
        lines.push_back(port.brg16BitRef + " = 1");
        lines.push_back(port.spbrgh + " = " + std::to_string(d.HighByte()));
    }
    return lines;
}

}  // namespace pinforge
