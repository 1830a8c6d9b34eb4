// The hardware serial ports: PBP's HSER definitions for each port whose page
// has "Configure Serial Port" ticked, timed by the clock PBP is told.

#include "core/header/header_sections.h"
#include "core/choices/pbp_clock.h"
#include "core/choices/serial_setup.h"

namespace pinforge::header {

void WriteSerialSection(const ChipProfile& profile, const HeaderOptions& options, Lines& out) {
    const long clockHz = PbpClockFor(options).hz;
    for (const SerialPort& port : SerialPortsOf(profile)) {
        const SerialPageOptions& page = options.serial[port.page];
        if (!page.configure) continue;
        const SerialSetup setup = EvaluateSerialSetup(port, page, clockHz);
        for (auto& line : SerialHeaderLines(port, page, setup)) out.push_back(std::move(line));
    }
}

}  // namespace pinforge::header
