#include "core/chip/record_seek.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "core/chip/chip_order.h"
#include "core/chip/record_keys.h"

namespace pinforge {

namespace {

// Below this span the lines are read one by one: about a record's length,
// where halving on would cost more reads than it saves.
constexpr std::uint64_t kHalvingReadThrough = 8 * 1024;

// The first record head that starts at or after byte `at` (at least 1), in
// `line`; false when none does, or on a read error.
bool FirstChipRecordHeadFrom(LineReader& reader, std::uint64_t at, std::string_view& line) {
    // The line that holds the byte before `at` is passed whole, so that the
    // next line starts at `at` or after it.
    if (!reader.seekTo(at - 1) || !reader.readLine(line)) return false;
    while (reader.readLineContaining(kNameKey, line))
        if (line.substr(0, kNameKey.size()) == kNameKey) return true;
    return false;
}

}  // namespace

bool SeekChipRecord(LineReader& reader, const std::string& chip) {
    const std::uint64_t start = reader.offset();
    const std::string head = std::string(kNameKey) + chip;
    // If the file is in order, the chip's head starts in [low, high); `low`
    // is always a line's start.
    std::uint64_t low = start, high = std::max(reader.size(), start);
    std::string_view line;
    bool readable = true;
    while (readable && high - low > kHalvingReadThrough) {
        const std::uint64_t middle = low + (high - low) / 2;
        if (!FirstChipRecordHeadFrom(reader, middle, line)) {
            readable = reader.error().empty();
            high = middle;
            continue;
        }
        const std::uint64_t at = reader.lineOffset();
        const std::string name(line.substr(kNameKey.size()));
        if (at >= high || NaturalLess(chip, name)) {
            // No head starts between the middle and this one.
            high = middle;
        } else if (name == chip) {
            return reader.seekTo(at);
        } else {
            low = at;
        }
    }
    if (readable && reader.seekTo(low)) {
        while (reader.readLine(line) && reader.lineOffset() < high)
            if (line == head) return reader.seekTo(reader.lineOffset());
    }
    reader.seekTo(start);
    return false;
}

}  // namespace pinforge
