#include "core/chip/serial_pin_rules.h"

#include <array>

namespace pinforge {

namespace {

bool IsPic18(const std::string& chip) { return chip.rfind("18", 0) == 0; }

// An EUSART has a baud-rate control register beside TXSTA and RCSTA.
bool HasEusart(const ChipProfile& profile) {
    for (const char* name : {"BAUDCON", "BAUDCTL", "BAUDCON1", "BAUDCTL1", "BAUD1CON"})
        if (profile.FindRegister(name)) return true;
    return false;
}

// The K22 generation selects analog pins port by port (ANSELA ... ANSELE).
bool HasPortAnalogSelects(const ChipProfile& profile) {
    for (const char* name : {"ANSELA", "ANSELB", "ANSELC", "ANSELD", "ANSELE"})
        if (profile.FindRegister(name)) return true;
    return false;
}

struct Row {
    SerialPinRule rule;
    bool (*fits)(const std::string& chip, const ChipProfile& profile);
};

const std::array<Row, 4> kSerialPinRows = {{
    {{"PIC18 EUSART with per-port analog selects (18F..K22, 18F..K50)",
      "Set the RXx/DTx and TXx/CKx TRIS controls to '1'; the EUSART drives TXx itself",
      "PIC18(L)F2X/4XK22 data sheet, 16.1.1.7 Asynchronous Transmission Set-up", false},
     [](const std::string& chip, const ChipProfile& p) { return IsPic18(chip) && HasEusart(p) && HasPortAnalogSelects(p); }},
    {{"PIC18 EUSART (18F2420/4520, 18F2455/4550, 18F..J and the others)",
      "SPEN set, TRISC<7> set (RX), TRISC<6> cleared (TX) for asynchronous mode",
      "PIC18F2420/2520/4420/4520 data sheet, 18.0 Enhanced USART", true},
     [](const std::string& chip, const ChipProfile& p) { return IsPic18(chip) && HasEusart(p); }},
    {{"PIC18 USART (18F242/452, 18F248/458)",
      "SPEN (RCSTA<7>) and bits TRISC<7:6> have to be set",
      "PIC18FXX2 data sheet, 16.0 Addressable USART", false},
     [](const std::string& chip, const ChipProfile&) { return IsPic18(chip); }},
    {{"PIC16 and PIC12 (USART and EUSART)",
      "SPEN and TRISC<7:6> set (RB1/RB2 on 16F62x); an EUSART sets the directions itself once SPEN is set, "
      "whatever TRIS holds",
      "PIC16F87XA data sheet, 10.0 USART; PIC16F627A/628A/648A, 12.0; PIC16F1827, 26.1.1.1", false},
     [](const std::string&, const ChipProfile&) { return true; }},
}};

}  // namespace

const SerialPinRule& SerialPinRuleFor(const std::string& chip, const ChipProfile& profile) {
    for (const Row& row : kSerialPinRows)
        if (row.fits(chip, profile)) return row.rule;
    return kSerialPinRows.back().rule;
}

}  // namespace pinforge
