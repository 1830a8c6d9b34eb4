// The initial state and direction of the configured pins of every port.

#include <algorithm>

#include "core/header/header_sections.h"

namespace pinforge::header {

namespace {

// The direction register of each port, in PortId order. GPIO chips call
// theirs TRISIO (on the 12-bit cores TRIS is an instruction, not a register).
const char* DirectionRegister(int port) {
    static constexpr const char* kNames[kPortCount] = {
        "TRISA", "TRISB", "TRISC", "TRISD", "TRISE", "TRISF",
        "TRISG", "TRISH", "TRISI", "TRISJ", "TRISIO"};
    return kNames[port];
}

// RE3 is the MCLR pin, input only. Where it is PORTE's only pin (the 28-pin
// 18F and 16F7x7 chips) the chip has no TRISE register at all.
bool HasDirectionRegister(int port, const std::array<bool, 8>& pins) {
    if (port != PORTE) return true;
    for (int n = 0; n < kPinsPerPort; ++n)
        if (pins[n] != (n == 3)) return true;
    return false;
}

std::string EightDigits(const std::array<bool, 8>& flags) {
    std::string digits;
    for (int n = 7; n >= 0; --n) digits += BitDigit(flags[n]);
    return digits;
}

}  // namespace

void WritePortSection(const ChipProfile& profile, const PortStore& ports, const std::vector<PinClaim>& claims,
                      Lines& out) {
    for (int p = 0; p < kPortCount; ++p) {
        if (!ports.PortPresent(p)) continue;
        const std::string port = PortName(p);
        const std::string tris = DirectionRegister(p);
        const auto& pins = profile.PortPins[p];
        std::array<bool, 8> configure{};
        std::copy_n(ports.PortConfigure[p].begin(), kPinsPerPort, configure.begin());
        std::array<bool, 8> latch = ports.PortInitState[p];
        std::array<bool, 8> writeLatch = configure;  // an input the user left alone needs no latch line
        std::array<bool, 8> writeDirection = configure;

        // A pin that can only be an input is never asked to drive, whatever
        // the store holds for it.
        std::array<bool, 8> input = ports.PortTris[p];
        for (int n = 0; n < kPinsPerPort; ++n)
            if (pins[n] && profile.InputOnlyPins[p][n]) input[n] = true;

        // A claimed pin takes the direction its peripheral asks for, or,
        // where the peripheral holds it whatever TRIS says (the oscillator,
        // MCLR), no line of its own and the input it resets to.
        for (int n = 0; n < kPinsPerPort; ++n) {
            const PinClaim* claim = FindClaim(claims, PortPin{p, n});
            if (!claim || !pins[n]) continue;
            if (claim->input) {
                configure[n] = writeDirection[n] = true;
                input[n] = *claim->input;
                if (claim->latchHigh) latch[n] = writeLatch[n] = true;
            } else {
                input[n] = true;
                writeLatch[n] = writeDirection[n] = false;
            }
        }

        // The whole register is written only when exactly the pins the chip
        // has are configured; the digits of absent pins then come from the
        // store as they stand.
        bool wholeRegister = true;
        for (int n = 0; n < kPinsPerPort; ++n)
            if (configure[n] != pins[n]) wholeRegister = false;

        const bool direction = HasDirectionRegister(p, pins);
        if (wholeRegister) {
            out.push_back(Assign(port, "%" + EightDigits(latch)));
            if (direction) out.push_back(Assign(tris, "%" + EightDigits(input)));
            continue;
        }
        for (int n = 7; n >= 0; --n)
            if (writeLatch[n] && pins[n])
                out.push_back(Assign(port + "." + std::to_string(n), std::string("%") + BitDigit(latch[n])));
        for (int n = 7; n >= 0; --n)
            if (direction && writeDirection[n] && pins[n])
                out.push_back(Assign(tris + "." + std::to_string(n), std::string("%") + BitDigit(input[n])));
    }
}

}  // namespace pinforge::header
