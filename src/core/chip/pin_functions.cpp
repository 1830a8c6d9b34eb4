#include "core/chip/pin_functions.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace pinforge {

namespace {

template <std::size_t N>
bool Lists(const std::array<std::string_view, N>& chips, const std::string& name) {
    return std::find(chips.begin(), chips.end(), name) != chips.end();
}

// From the pin tables of each family's datasheet. GP2/T0CKI: the 6-pin
// 10F20x and 10F22x, the 8-pin 12C50x, 12CR509A, 12CE51x and 12F50x/510/519.
constexpr std::array<std::string_view, 17> kT0ckiOnGp2 = {
    "10F200",  "10F202", "10F204", "10F206",   "10F220", "10F222", "12C508", "12C508A", "12C509",
    "12C509A", "12CR509A", "12CE518", "12CE519", "12F508", "12F509", "12F510", "12F519"};

// RC5/T0CKI: the 14-pin 16C505, 16F505, 16F506 and 16F526.
// Left out: 16C5x, 16F5x and 16HV540 (T0CKI is a pin of its own, no port
// pin), and 12F520, 12F529T39A/T48A, 16F527 and 16F570, whose T0CKI pin this
// table does not know.
constexpr std::array<std::string_view, 4> kT0ckiOnRc5 = {"16C505", "16F505", "16F506", "16F526"};

}  // namespace

std::optional<PortPin> TimerClockInputPin(const std::string& chipName) {
    if (Lists(kT0ckiOnGp2, chipName)) return PortPin{GPIO, 2};
    if (Lists(kT0ckiOnRc5, chipName)) return PortPin{PORTC, 5};
    return std::nullopt;
}

std::vector<PortPin> LcdBiasPins(const std::string& chipName) {
    // RC0/VLCD1, RC1/VLCD2, RC2/VLCD3 on the 16F913/914/916/917 and the
    // 16F946, whose LCDCON resets to 0001 0011 (VLCDEN = 1). The other LCD
    // chips have no VLCDEN: their bias pins are enabled by bits that reset
    // to 0.
    constexpr std::array<std::string_view, 5> kBiasOnRc0ToRc2 = {"16F913", "16F914", "16F916", "16F917",
                                                                 "16F946"};
    if (Lists(kBiasOnRc0ToRc2, chipName)) return {{PORTC, 0}, {PORTC, 1}, {PORTC, 2}};
    return {};
}

}  // namespace pinforge
