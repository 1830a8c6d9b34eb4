// "All Comparator Ports to Digital" and "All Analog Ports to Digital": the
// lines that turn comparator and analog inputs into digital pins.

#include "core/header_sections.h"

namespace pinforge::header {

void WriteComparatorLines(const ChipProfile& profile, const HeaderOptions& options, Lines& out) {
    if (!options.compAllAnalog || !profile.HasCmcon) return;
    // Chips with CMEN bits power up with the comparators off; nothing to
    // write, but a comment tells the reader it was not forgotten.
    if (profile.HasCmen0)
        out.push_back("' CMCON already 0");
    else if (profile.HasCm2)
        out.push_back("CMCON = 7");
}

void WriteAnalogOffLines(const ChipProfile& profile, const HeaderOptions& options, Lines& out) {
    if (!options.adcAllAnalog) return;
    const ChipProfile& p = profile;
    if (p.AnselBits.Present[0]) {
        out.push_back("ANSEL = 0");
        out.push_back("ANSELH = 0");
    } else if (p.HasAncon1) {
        // On these chips ANCON0/ANCON1 share their address with other
        // registers; ADSHR in WDTCON selects them.
        if (p.HasAdshr) out.push_back("WDTCON.4 = 1");
        out.push_back("ANCON0 = 0xFF");
        out.push_back(p.HasPcfg15 ? "ANCON1 = 0xFF" : "ANCON1 = 0x7F");
        if (p.HasAdshr) out.push_back("WDTCON.4 = 0");
    } else if (p.HasPcfg6) {
        out.push_back("ADCON1 = 0x7F");
    } else if (p.HasPcfg3) {
        out.push_back(p.HasAdcon2 ? "ADCON1 = 0x0F" : "ADCON1 = 7");
    } else if (p.HasPcfg2) {
        if (p.HasAdcon1) out.push_back("ADCON1 = 7");
    }
}

}  // namespace pinforge::header
