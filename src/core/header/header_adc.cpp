// ADC set-up: PBP's ADC definitions or the ADC registers bit by bit, then
// the channel, clock, ADC-on and justification bits.

#include "core/choices/adc_offer.h"
#include "core/header/header_sections.h"

namespace pinforge {

void DecomposeCode(const std::string& itemText, std::span<const std::string> bitRefs,
                   std::span<const bool> present, std::vector<std::string>& lines) {
    const auto blank = itemText.find(' ');
    if (blank == std::string::npos) return;
    const std::string code = itemText.substr(0, blank);
    const int length = static_cast<int>(code.size());
    for (int k = length - 1; k >= 0; --k) {
        // A bit the chip lacks has no BitRef of its own (the text may be a
        // leftover of an earlier chip), so it gets no line.
        if (k >= static_cast<int>(present.size()) || k >= static_cast<int>(bitRefs.size()) ||
            !present[k])
            continue;
        header::AssignBit(bitRefs[k], code.substr(length - 1 - k, 1), lines);
    }
}

namespace header {

namespace {

void WritePbpDefines(const HeaderOptions& options, Lines& out) {
    switch (options.resolution) {
        case AdcResolution::Bits8: out.push_back("DEFINE ADC_BITS 8"); break;
        case AdcResolution::Bits10: out.push_back("DEFINE ADC_BITS 10"); break;
        case AdcResolution::Bits12: out.push_back("DEFINE ADC_BITS 12"); break;
        case AdcResolution::None: break;
    }
    // Chips without ADCS1/ADCS2 bits get an empty clock list: no position,
    // and PBP then keeps its default clock.
    if (options.pbpClockIndex >= 0)
        out.push_back("DEFINE ADC_CLOCK " + std::to_string(options.pbpClockIndex));
    if (!options.sampleTime.empty()) out.push_back("DEFINE ADC_SAMPLEUS " + options.sampleTime);
}

// One line per check-list item, the last item first.
void WriteCheckList(const ChipProfile& profile, const HeaderOptions& options, Lines& out) {
    const auto& refs = profile.AnalogSelectList;
    const auto& present = profile.AnalogSelectPresent;
    for (int i = static_cast<int>(refs.size()) - 1; i >= 0; --i) {
        // Fixed lists for named chips hold entries for bits the chip may
        // lack; such an entry's BitRef belongs to no register of this chip.
        if (i >= static_cast<int>(present.size()) || !present[i]) continue;
        const bool ticked = i < static_cast<int>(options.analogTicks.size()) && options.analogTicks[i];
        AssignBit(refs[i], ticked ? "1" : "0", out);
    }
}

}  // namespace

void WriteAdcSetup(const ChipProfile& profile, const HeaderOptions& options, Lines& out) {
    const bool adcConfigured = options.adcTabVisible && options.configureAdc;
    if (adcConfigured && options.pbpDefines) WritePbpDefines(options, out);
    if (adcConfigured && !options.pbpDefines) {
        // PBP's ADCIN reads ADC_BITS bits (8 unless told): a right-justified
        // 10- or 12-bit result would otherwise come back as its top bits only.
        if (options.justification && !options.justifyLeft && profile.AdfmBit.Present && profile.AdcBits >= 10)
            out.push_back("DEFINE ADC_BITS " + std::to_string(profile.AdcBits >= 12 ? 12 : 10));
        switch (AnalogStyleOf(profile)) {
            case AnalogStyle::CheckList: WriteCheckList(profile, options, out); break;
            case AnalogStyle::Code: DecomposeCode(options.adcConfigText, profile.PcfgBits, out); break;
            case AnalogStyle::None: break;
        }
    }

    // These follow their own boxes only, whatever the style.
    if (options.channelSelect) DecomposeCode(options.channelText, profile.ChsBits, out);
    if (options.mpasmClock) DecomposeCode(options.mpasmClockText, profile.AdcsBits, out);
    if (options.adcInitialState && profile.AdonBit.Present)
        AssignBit(profile.AdonBit.BitRef, options.adcOnText == "On" ? "1" : "0", out);
    if (options.justification && profile.AdfmBit.Present)
        AssignBit(profile.AdfmBit.BitRef, options.justifyLeft ? "0" : "1", out);
}

}  // namespace header
}  // namespace pinforge
