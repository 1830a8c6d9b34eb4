#pragma once
// The choices of the command line and the set-up files, applied to the
// state chip selection leaves as clicking the controls would. Every choice stands
// for a control of the window (a box, a button, a list item) and is checked
// against what the window offers for the chip: a pull-up port whose group is
// hidden, a pin the chip lacks, an item not in a list or a hidden resolution
// button is refused with a message that says what the chip does offer. Each
// page has its applier in choices/apply/.

#include <optional>
#include <string>

#include "core/chip/chip_profile.h"
#include "core/choices/chip_offer.h"
#include "core/choices/choice_message.h"
#include "core/choices/given_choices.h"
#include "core/choices/header_options.h"
#include "core/choices/port_store.h"

namespace pinforge {

// Applies `choices` to the state chip selection left (`options` from
// OptionsAfterChipSelection, `ports` as SelectChip left it), or to a state
// that earlier choices reached, as clicking the controls would: an ADC
// choice without an ADC style takes the style the state has, a list of
// latches or analog pins sets every item's tick. The port choices are
// written into the store as the Ports page saves its rows. Gives nothing on
// success, else the refusal of the first refused choice, worded for
// `source` (then `options` and `ports` may be partly changed).
std::optional<ChoiceRefusal> ApplyChoices(const HeaderChoices& choices, ChoiceSource source, const ChipOffer& offer,
                                          const ChipProfile& profile, HeaderOptions& options, PortStore& ports);

// The same for choices of the command line, giving the message alone.
std::optional<std::string> ApplyHeaderChoices(const HeaderChoices& choices, const ChipOffer& offer,
                                              const ChipProfile& profile, HeaderOptions& options,
                                              PortStore& ports);

}  // namespace pinforge
