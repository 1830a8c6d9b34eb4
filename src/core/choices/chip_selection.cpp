#include "core/choices/chip_selection.h"

#include "core/chip/analog_off.h"
#include "core/chip/pin_functions.h"

namespace pinforge {

ChipSelection SelectChip(const std::string& databasePath, const std::string& chipName,
                         ChipProfile& profile, PortStore& ports) {
    ChipSelection selection =
        SelectChipFromRecord(FindChipRecord(databasePath, ToUpperAscii(chipName)), chipName, profile, ports);
    ReadSelectedConfiguration(databasePath, selection);
    ReadSelectedPins(databasePath, selection, profile);
    return selection;
}

void ReadSelectedConfiguration(const std::string& databasePath, ChipSelection& selection) {
    selection.configuration = ConfigLookup{};
    if (!selection.record.found || selection.record.error) return;
    selection.configuration = ReadChipConfig(ConfigBitsPathBeside(databasePath), selection.upperName);
}

void ReadSelectedPins(const std::string& databasePath, ChipSelection& selection, ChipProfile& profile) {
    selection.pinDataError.reset();
    profile.Pins.reset();
    if (!selection.record.found || selection.record.error) return;
    ChipPinsLookup lookup = ReadChipPins(PinDataPathBeside(databasePath), selection.upperName);
    selection.pinDataError = std::move(lookup.error);
    profile.Pins = std::move(lookup.chip);
    if (profile.Pins) selection.adc = PopulateAdcTab(profile, selection.upperName);
}

void DecodeRecordLine(const std::string& line, ChipProfile& profile, PortStore& ports, DecodeReport& report) {
    DecodeRecordLine(line, profile, report);
    for (int port = 0; port < kPortCount; ++port)
        if (report.portsPresent[port]) ports.PortConfigure[port][kPortPresentFlag] = true;
}

ChipSelection SelectChipFromRecord(ChipRecord record, const std::string& chipName, ChipProfile& profile,
                                   PortStore& ports) {
    ChipSelection selection;
    profile.Reset();
    ports.ClearConfigure();
    selection.upperName = ToUpperAscii(chipName);
    selection.record = std::move(record);
    // A database that cannot be read ends the selection with the profile in
    // its reset state rather than half-filled from a partial record.
    if (selection.record.error) return selection;
    if (selection.record.found) {
        selection.report.infoLines.push_back("Chip: PIC" + selection.upperName);
        for (const auto& line : selection.record.lines)
            DecodeRecordLine(line, profile, ports, selection.report);
        profile.TimerClockPin = TimerClockInputPin(selection.upperName);
        profile.LcdBiasPins = LcdBiasPins(selection.upperName);
    }
    profile.ComputeAnyPresent();
    // Analog selects that reset to analog on a chip without a converter
    // (16F1454): the ADC page is where "All Analog Ports to Digital" lives.
    if (selection.record.found && !selection.report.showAdcTab && AllDigitalWritesLines(profile)) {
        selection.report.showAdcTab = true;
        selection.report.adcDigitalOnly = true;
    }
    selection.adc = PopulateAdcTab(profile, selection.upperName);
    return selection;
}

}  // namespace pinforge
