#include "core/header/header_generator.h"

#include "core/header/config_block.h"
#include "core/header/header_sections.h"

namespace pinforge {

std::vector<std::string> GenerateHeader(const ChipProfile& profile, const PortStore& ports,
                                        const HeaderOptions& options) {
    const std::vector<PinClaim> claims = PinClaims(profile, options);
    header::Lines lines;
    if (options.writeConfiguration && !options.configuration.empty())
        lines = ConfigBlockLines(options.configuration, options.configChoices);
    header::WriteGeneralSection(profile, options, lines);
    header::WriteSerialSection(profile, options, lines);
    const std::size_t adcStart = lines.size();
    header::WriteAdcSetup(profile, options, lines);
    header::WriteClaimedAnalogSelects(claims, options, adcStart, lines);
    header::WritePinFunctionLines(profile, ports, options, lines);
    header::WritePortSection(profile, ports, claims, lines);
    header::WriteComparatorLines(profile, options, lines);
    header::WriteAnalogOffLines(profile, options, lines);
    // The merge folds only what "Set Registers Directly" wrote, and only when
    // the user configured from the ADC page itself.
    if (options.adcTabOnShow && options.setRegistersDirectly) MergeRegisterLines(lines);
    return lines;
}

}  // namespace pinforge
