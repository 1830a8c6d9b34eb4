#pragma once
// Port pins by their names on the pin map: "RC7" is bit 7 of PORTC, "GP3"
// bit 3 of GPIO.

#include <optional>
#include <string>

#include "core/chip/ports.h"

namespace pinforge::gui {

inline std::optional<PortPin> PortPinOfName(const std::string& name) {
    if (name.size() == 3 && name[0] == 'R' && name[1] >= 'A' && name[1] <= 'J' && name[2] >= '0' && name[2] <= '7')
        return PortPin{name[1] - 'A', name[2] - '0'};
    if (name.size() == 3 && name[0] == 'G' && name[1] == 'P' && name[2] >= '0' && name[2] <= '7')
        return PortPin{GPIO, name[2] - '0'};
    return std::nullopt;
}

}  // namespace pinforge::gui
