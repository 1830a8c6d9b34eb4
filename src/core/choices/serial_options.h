#pragma once
// The choices of one serial page, as a plain value: the window's page and the
// command line fill the same thing. The defaults are the page's state after
// chip selection.

#include <string>

namespace pinforge {

inline constexpr const char* kDefaultBaudText = "9600";

struct SerialPageOptions {
    bool configure = false;              // "Configure Serial Port"
    std::string baudText = kDefaultBaudText;  // the baud list's text, picked or typed
    bool transmit = true;                // "Transmit"
    bool receive = true;                 // "Receive"
    bool nineBits = false;               // "9 data bits" selected (else "8 data bits")
    bool clearOverrun = false;           // "Clear Overrun Errors Automatically"
};

}  // namespace pinforge
