#include "core/chip/baud_rate.h"

#include <array>
#include <cmath>

namespace pinforge {

int ClocksPerDivisorStep(BaudMode mode) {
    switch (mode) {
    case BaudMode::Low8: return 64;
    case BaudMode::High8: return 16;
    case BaudMode::Low16: return 16;
    case BaudMode::High16: return 4;
    }
    return 64;
}

int MaxDivisor(BaudMode mode) { return UsesBrg16(mode) ? 65535 : 255; }

bool BaudDivisor::WithinTolerance() const {
    // A hair of slack so that a rate exactly 2 % off, computed in floating
    // point, is not refused by rounding.
    return std::fabs(errorPercent) <= kMaxBaudErrorPercent + 1e-9;
}

namespace {

BaudDivisor Evaluate(long clockHz, long baud, BaudMode mode, int n) {
    BaudDivisor d;
    d.mode = mode;
    d.divisor = n;
    d.actualBaud = static_cast<double>(clockHz) / (static_cast<double>(ClocksPerDivisorStep(mode)) * (n + 1.0));
    d.errorPercent = (d.actualBaud - static_cast<double>(baud)) / static_cast<double>(baud) * 100.0;
    return d;
}

// Errors closer than this count as equal, so that the preference order and
// not floating-point noise decides between two exact divisors.
constexpr double kSameError = 1e-9;

}  // namespace

std::optional<BaudDivisor> DivisorInMode(long clockHz, long baud, BaudMode mode) {
    if (clockHz <= 0 || baud <= 0) return std::nullopt;
    const double ideal = static_cast<double>(clockHz) / (ClocksPerDivisorStep(mode) * static_cast<double>(baud)) - 1.0;
    const int max = MaxDivisor(mode);
    // The rate falls as n grows, so the best n is one of the two around the
    // ideal value; each is clamped into the register's range.
    std::optional<BaudDivisor> best;
    for (double candidate : {std::floor(ideal), std::ceil(ideal)}) {
        const int n = candidate < 0 ? 0 : candidate > max ? max : static_cast<int>(candidate);
        const BaudDivisor d = Evaluate(clockHz, baud, mode, n);
        if (!best || std::fabs(d.errorPercent) < std::fabs(best->errorPercent) - kSameError) best = d;
    }
    return best;
}

std::optional<BaudDivisor> BestDivisor(long clockHz, long baud, bool has16Bit) {
    static constexpr std::array<BaudMode, 4> kPreference = {BaudMode::High8, BaudMode::Low8, BaudMode::High16,
                                                            BaudMode::Low16};
    std::optional<BaudDivisor> best;
    for (BaudMode mode : kPreference) {
        if (UsesBrg16(mode) && !has16Bit) continue;
        const auto d = DivisorInMode(clockHz, baud, mode);
        if (!d) return std::nullopt;
        if (!best || std::fabs(d->errorPercent) < std::fabs(best->errorPercent) - kSameError) best = d;
    }
    return best;
}

const std::vector<long>& StandardBaudRates() {
    static const std::vector<long> rates = {300,   600,   1200,  2400,   4800,   9600,   14400, 19200,
                                            28800, 38400, 57600, 115200, 230400, 460800, 921600};
    return rates;
}

namespace {
bool Reachable(long clockHz, long baud, bool has16Bit) {
    const auto d = BestDivisor(clockHz, baud, has16Bit);
    return d && d->WithinTolerance();
}
}  // namespace

std::vector<long> OfferedBaudRates(long clockHz, bool has16Bit) {
    std::vector<long> rates;
    for (long rate : StandardBaudRates())
        if (rate <= kHighestListedAlways || Reachable(clockHz, rate, has16Bit)) rates.push_back(rate);
    return rates;
}

std::vector<long> NearestReachableRates(long clockHz, long baud, bool has16Bit) {
    std::optional<long> below, above;
    for (long rate : StandardBaudRates()) {
        if (rate == baud || !Reachable(clockHz, rate, has16Bit)) continue;
        if (rate < baud) below = rate;
        if (rate > baud && !above) above = rate;
    }
    std::vector<long> nearest;
    if (below) nearest.push_back(*below);
    if (above) nearest.push_back(*above);
    return nearest;
}

}  // namespace pinforge
