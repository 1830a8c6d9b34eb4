#pragma once
// Every warning the choices give, in one list for the tools: the window shows
// the same lines on the pages they concern. Nothing is refused; the header
// is written as chosen.

#include <string>
#include <vector>

#include "core/chip/chip_profile.h"
#include "core/choices/chip_offer.h"
#include "core/choices/header_options.h"
#include "core/choices/port_store.h"

namespace pinforge {

// In this order: the clock above the chip's Max Speed; the configuration
// words against the speed and the pins (when the words are written); the
// internal oscillator against the oscillator setting; the A/D clock's TAD;
// the pins claimed by a peripheral against the ADC and Ports pages.
std::vector<std::string> ChoiceWarnings(const ChipProfile& profile, const ChipOffer& offer,
                                        const HeaderOptions& options, const PortStore& ports);

}  // namespace pinforge
