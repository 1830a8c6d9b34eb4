#pragma once
// From a speed to the register values that make the chip's internal
// oscillator run at it: the frequency-select code, the clock-source select
// and the PLL, placed at the bit positions the chip's record gives. The
// window's "Internal Oscillator" choice and pinforge-header's --internal both
// use it.

#include <optional>
#include <string>
#include <vector>

#include "core/chip/chip_profile.h"
#include "core/chip/oscillator_families.h"

namespace pinforge::clock {

// One speed the internal oscillator reaches.
struct ClockSetting {
    int hz = 0;                    // the system clock
    int sourceHz = 0;              // the internal oscillator's own frequency
    std::string_view ircfCode;     // the family table's code for sourceHz; empty without IRCF bits
    const PllUse* pll = nullptr;   // the PLL used, or null
};

// The whole MHz of an item of "Oscillator Speed" (index into kOscSpeedItems);
// none for 3.58 MHz or an index out of the list.
std::optional<int> ItemMhz(int index);

// Whether the chip's internal oscillator speeds are set by register lines
// (its family has IRCF bits), not by the configuration alone.
bool SpeedSetByRegisters(const std::string& chipName);

// Every speed of the chip's internal oscillator, fastest code first and the
// PLL speeds after them; empty when the family table has no row for the chip
// or its record lacks an IRCF bit the row writes (a malformed or foreign
// record must not give a half-written OSCCON). A PLL setting is left out when
// the record lacks its enable bit.
std::vector<ClockSetting> InternalClockSettings(const std::string& chipName, const ChipProfile& profile);

// The items of "Oscillator Speed" (indexes into kOscSpeedItems) that the
// internal oscillator reaches exactly, in list order; empty for a chip
// without one.
std::vector<int> InternalSpeedIndexes(const std::string& chipName, const ChipProfile& profile);

// Which of `offered` (indexes into kOscSpeedItems, slow to fast) the speed
// list selects when it swaps lists while `current` is chosen: `current`
// itself, else the fastest below it, else the slowest; -1 when none is offered.
int SpeedToKeep(const std::vector<int>& offered, int current);

// The setting for a speed in whole MHz: without the PLL where the oscillator
// reaches it directly.
std::optional<ClockSetting> InternalSettingForMhz(const std::string& chipName, const ChipProfile& profile,
                                                  int mhz);

// The header lines that set the chip to `setting` (none for a chip whose
// configuration alone sets the speed): the IRCF register as a
// whole ("OSCCON = %01110010": the code, the clock-source select, and the PLL
// bits where they sit in that register), then one "REG.n = v" line for each
// PLL bit held in another register (OSCTUNE.6 = 1).
std::vector<std::string> InternalClockLines(const std::string& chipName, const ChipProfile& profile,
                                            const ClockSetting& setting);

}  // namespace pinforge::clock
