#pragma once
// The baud-rate generator of the PIC USART and EUSART: which divisor and
// generator mode come closest to a wanted rate at a given clock, the rate the
// chip then runs at and how far off it is.
//
//   BRGH = 0, BRG16 = 0: baud = Fosc / (64 (n + 1)), n in 0..255
//   BRGH = 1, BRG16 = 0: baud = Fosc / (16 (n + 1)), n in 0..255
//   BRGH = 0, BRG16 = 1: baud = Fosc / (16 (n + 1)), n in 0..65535
//   BRGH = 1, BRG16 = 1: baud = Fosc / (4 (n + 1)),  n in 0..65535
//
// The 16-bit modes need BRG16 (BAUDCON/BAUDCTL) and the high divisor byte
// SPBRGH; a plain USART has only the first two.

#include <optional>
#include <vector>

namespace pinforge {

// A receiver tolerates about this much error between the two ends' rates;
// past it, bytes come out garbled.
inline constexpr double kMaxBaudErrorPercent = 2.0;

enum class BaudMode {
    Low8,    // BRGH = 0, 8-bit divisor: Fosc / 64
    High8,   // BRGH = 1, 8-bit divisor: Fosc / 16
    Low16,   // BRGH = 0, BRG16 = 1: Fosc / 16
    High16,  // BRGH = 1, BRG16 = 1: Fosc / 4
};

inline bool UsesBrgh(BaudMode mode) { return mode == BaudMode::High8 || mode == BaudMode::High16; }
inline bool UsesBrg16(BaudMode mode) { return mode == BaudMode::Low16 || mode == BaudMode::High16; }
// 64, 16, 16 or 4: the clock cycles per bit for each unit of n + 1.
int ClocksPerDivisorStep(BaudMode mode);
// 255 or 65535.
int MaxDivisor(BaudMode mode);

struct BaudDivisor {
    BaudMode mode = BaudMode::Low8;
    int divisor = 0;            // n, what SPBRGH:SPBRG hold
    double actualBaud = 0;      // Fosc / (k (n + 1))
    double errorPercent = 0;    // (actual - wanted) / wanted * 100, signed

    bool WithinTolerance() const;
    int LowByte() const { return divisor & 0xFF; }   // SPBRG
    int HighByte() const { return divisor >> 8; }    // SPBRGH
};

// The divisor of one mode that comes closest to `baud`, clamped to the mode's
// range (so a rate too low for the range gives the largest divisor and a
// large error). Nothing for a clock or rate that is not positive.
std::optional<BaudDivisor> DivisorInMode(long clockHz, long baud, BaudMode mode);

// The closest of every mode the chip has (the 16-bit modes only when
// `has16Bit`). On an equal error the 8-bit generator wins over the 16-bit one,
// since it needs no extra register lines, and BRGH = 1 over BRGH = 0.
std::optional<BaudDivisor> BestDivisor(long clockHz, long baud, bool has16Bit);

// The usual terminal rates, lowest first: 300 ... 115200, then the higher
// rates that fast clocks reach (230400, 460800, 921600).
const std::vector<long>& StandardBaudRates();
inline constexpr long kHighestListedAlways = 115200;

// The rates of the baud list at this clock: 300 ... 115200 always, and the
// higher standard rates that some divisor reaches within tolerance.
std::vector<long> OfferedBaudRates(long clockHz, bool has16Bit);

// The standard rates next to `baud` that some divisor reaches within
// tolerance: the nearest below and the nearest above, whichever exist.
std::vector<long> NearestReachableRates(long clockHz, long baud, bool has16Bit);

}  // namespace pinforge
