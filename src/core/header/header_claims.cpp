// The lines that keep a claimed pin digital: a serial port's receive pin
// left analog never receives (its digital input reads 0).

#include "core/header/header_sections.h"

namespace pinforge::header {

void WriteClaimedAnalogSelects(const std::vector<PinClaim>& claims, const HeaderOptions& options,
                               std::size_t adcStart, Lines& out) {
    const std::size_t adcEnd = out.size();
    for (const PinClaim& claim : claims) {
        if (!claim.analogSelect) continue;
        const std::string target = claim.analogSelect->bitRef + " = ";
        bool written = false;
        for (std::size_t i = adcStart; i < adcEnd; ++i)
            if (out[i].rfind(target, 0) == 0) {
                out[i] = target + claim.analogSelect->DigitalValue();
                written = true;
            }
        if (!written && !options.adcAllAnalog) out.push_back(target + claim.analogSelect->DigitalValue());
    }
}

}  // namespace pinforge::header
