#include "core/choices/chip_offer.h"

#include "core/chip/internal_clock.h"

namespace pinforge {

ChipOffer OfferAfterChipSelection(const ChipSelection& selection, const ChipProfile& profile) {
    ChipOffer offer;
    offer.chipName = selection.upperName;
    offer.configuration = selection.configuration.config;
    offer.configurationError = selection.configuration.error;
    offer.pinDataError = selection.pinDataError;
    const DecodeReport& report = selection.report;
    offer.adcPage = report.showAdcTab;
    offer.adcSetup = report.showAdcTab && !report.adcDigitalOnly;
    offer.comparatorPage = report.showComparatorTab;
    offer.serialPages = {report.showUsartTab, report.showUsart1Tab, report.showUsart2Tab};
    offer.serialPorts = SerialPortsOf(profile);
    offer.infoLines = report.infoLines;
    // Chip selection shows "12 bit" and "10 bit" again, then applies each
    // "ADC_BITS:" value to the buttons in turn.
    for (int bits : report.adcBitsRead) offer.resolution = ApplyAdcBitsRule(bits, offer.resolution);
    offer.justification = report.showJustification;
    offer.pullups = ComputePullupPanel(profile);
    offer.portTabs = PortSetupTabs(report.portTabs);
    offer.adc = selection.adc;
    offer.internalSpeeds = clock::InternalSpeedIndexes(selection.upperName, profile);
    return offer;
}

HeaderOptions OptionsAfterChipSelection(const ChipSelection& selection, const ChipProfile& profile) {
    return OptionsAfterChipSelection(selection.upperName, OfferAfterChipSelection(selection, profile));
}

HeaderOptions OptionsAfterChipSelection(const std::string& chipName, const ChipOffer& offer) {
    HeaderOptions options;  // the controls as the window is built
    options.chipName = chipName;
    options.configuration = offer.configuration;
    options.configChoices = ErasedChoices(offer.configuration);
    options.adcTabVisible = offer.adcPage;
    options.adcTabOnShow = false;  // chip selection makes "General" the page on show
    options.resolution = offer.resolution.checked;
    for (const auto& text : offer.pullups.latchItems) options.latchItems.push_back({text, false});
    const AdcTabContent& adc = offer.adc;
    // Selecting entry 0 of an empty list leaves it without a selection.
    options.pbpClockIndex = adc.clockSources.empty() ? -1 : 0;
    options.mpasmClockText = adc.clockSources.empty() ? std::string() : adc.clockSources.front();
    options.channelText = adc.channelCodes.empty() ? std::string() : adc.channelCodes.front();
    options.adcConfigText = adc.configCodes.empty() ? std::string() : adc.configCodes.front();
    options.analogTicks.assign(adc.checkItems.size(), false);
    options.adcOnText = "On";
    options.justifyLeft = true;
    return options;
}

}  // namespace pinforge
