#pragma once
// The clocks "Oscillator Speed" offers, in list order: one table that the
// header, the clock checks and every reader of a speed take them from.

#include <optional>
#include <string>
#include <vector>

namespace pinforge {

// One clock of the list.
struct OscSpeed {
    const char* text;        // as the list shows it: "20 MHz"
    double mhz;              // as the list shows it: 3.58 for the colour-burst crystal
    long hz;                 // the clock itself: 3579545 for that crystal
    const char* pbpValue;    // what DEFINE OSC takes: whole MHz, "3" for 3.58 MHz
};

// The table, slow to fast.
const std::vector<OscSpeed>& OscSpeeds();

// The items' texts, in list order, for lists and messages.
extern const std::vector<std::string> kOscSpeedItems;
inline constexpr int kDefaultOscSpeedIndex = 1;  // "4 MHz"

// The clock of an item in MHz as the list shows it (3.58 for "3.58 MHz");
// 0 for an index outside the list.
double OscSpeedMhz(int index);

// The whole MHz of an item; none for 3.58 MHz or an index out of the list.
std::optional<int> OscSpeedWholeMhz(int index);

// The clock of an item in Hz (3579545 for 3.58 MHz); 0 out of the list.
long OscSpeedHz(int index);

// DEFINE OSC's value for an item ("20", "3"); empty out of the list.
std::string OscSpeedPbpValue(int index);

// An item as a user writes it and a set-up file keeps it: "20", "3.58";
// empty out of the list.
std::string OscSpeedValue(int index);
// Every item so, in list order, for messages.
std::vector<std::string> OscSpeedValues();

// The item for a speed as a user writes it: "20", "20 MHz", "20mhz",
// "3.58", "3.58 MHz" (case and blanks around it ignored); none when the list
// has no such item.
std::optional<int> FindOscSpeed(const std::string& text);

}  // namespace pinforge
