#pragma once
// The warnings that go with a header: what the window shows beside the
// choices (under "Oscillator Speed" and under the Config page's table), and
// what every tool prints beside the header it writes, whether the choices
// came from its options or from a set-up file. Nothing is refused; the
// header is written as chosen.

#include <string>
#include <vector>

#include "core/chip/chip_profile.h"
#include "core/choices/chip_offer.h"
#include "core/choices/header_options.h"
#include "core/choices/port_store.h"

namespace pinforge {

// In the window's order: a clock above the chip's Max Speed; a converter
// clock whose TAD is below the chip's minimum; then, where the
// configuration rows count (the #CONFIG block is written, or "Internal
// Oscillator" is ticked, whose clock they set), the oscillator setting
// against that box and the speed option against the speed; then, with the
// #CONFIG block written, the crystal against the clock and the MCLR pin
// against the Ports page. A line the window shows in two places is given once.
std::vector<std::string> HeaderWarnings(const ChipProfile& profile, const ChipOffer& offer,
                                        const HeaderOptions& options, const PortStore& ports);

}  // namespace pinforge
