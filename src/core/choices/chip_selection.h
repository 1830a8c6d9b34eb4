#pragma once
// The part of chip selection that needs no window: reset the profile and the
// configure flags, read the chip's record, decode it, and build the ADC tab.
// The window applies the result to its controls in its own order.

#include <string>

#include "core/choices/adc_offer.h"
#include "core/text/ascii.h"
#include "core/chip/chip_database.h"
#include "core/chip/chip_profile.h"
#include "core/chip/config_file.h"
#include "core/choices/port_store.h"
#include "core/chip/record_decoder.h"

namespace pinforge {

struct ChipSelection {
    std::string upperName;   // the chip's name in upper case; empty for none
    ChipRecord record;
    DecodeReport report;     // empty when the record was not found
    AdcTabContent adc;
    // The Config page's words and settings, from the configuration-bits
    // file beside the database (not found: the chip has none).
    ConfigLookup configuration;
    // Why the pin data file beside the database could not be read ("FILE:LINE:
    // ..."); the profile then has no Pins and no pin is claimed.
    std::optional<std::string> pinDataError;
};

// Resets the profile and the configure flags (directions and initial states
// stay), then reads and decodes the record of chipName (upper-cased) and builds
// the ADC tab. The report starts with "Chip: PIC" and the name. A name that no
// line contains leaves everything reset and the report empty. When the database
// cannot be read, record.error says why and the profile stays reset. The
// chip's configuration words and pins are read from the files beside the
// database.
ChipSelection SelectChip(const std::string& databasePath, const std::string& chipName,
                         ChipProfile& profile, PortStore& ports);

// The same with the record already read (as FindChipRecord gives it); the
// configuration words and pins are left for the caller
// (ReadSelectedConfiguration, ReadSelectedPins).
ChipSelection SelectChipFromRecord(ChipRecord record, const std::string& chipName, ChipProfile& profile,
                                   PortStore& ports);

// Reads the selected chip's configuration words into the selection from the
// configuration-bits file beside `databasePath`; nothing for a chip whose
// record was not found.
void ReadSelectedConfiguration(const std::string& databasePath, ChipSelection& selection);

// Reads the selected chip's record of the pin data file beside
// `databasePath` into profile.Pins (or the error into the selection), and
// builds the ADC tab again, whose analog items name their pins and channels
// by it. Nothing for a chip whose record was not found.
void ReadSelectedPins(const std::string& databasePath, ChipSelection& selection, ChipProfile& profile);

// Decodes one record line as the chip layer does, then marks the ports the
// report names so far as present in the store (flag 8), as chip selection does.
void DecodeRecordLine(const std::string& line, ChipProfile& profile, PortStore& ports, DecodeReport& report);

}  // namespace pinforge
