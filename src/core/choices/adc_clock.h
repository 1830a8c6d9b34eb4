#pragma once
// The converter's clock as chosen: the PBP clock item (PBP Defines) or the
// register "Clock Source" item, at the clock PBP is told.

#include <optional>
#include <string>

#include "core/choices/chip_offer.h"
#include "core/choices/header_options.h"

namespace pinforge {

// The clock item the header sets, if it sets one.
std::optional<std::string> ChosenAdcClockItem(const HeaderOptions& options, const ChipOffer& offer);

// The warning when that item's TAD is below the chip's minimum.
std::optional<std::string> AdcClockWarning(const HeaderOptions& options, const ChipOffer& offer);

}  // namespace pinforge
