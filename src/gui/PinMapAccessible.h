#pragma once
// The pin map as screen readers see it: a list whose items are the pins,
// each named "pin 26: RC7/RX1/DT1/AN19, serial receive (USART1)".

namespace pinforge::gui {

// Installs, once, the factory that gives every PinMap its accessible list.
void InstallPinMapAccessibility();

}  // namespace pinforge::gui
