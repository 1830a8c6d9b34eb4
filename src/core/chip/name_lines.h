#pragma once
// The chip names met so far in a file, each with the line it was first met
// at, to find a chip listed twice. An open-addressed table over one buffer
// of the names' bytes: a whole database's names cost a few allocations, not
// one or two each as in a node-based map.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pinforge {

class NameLines {
public:
    // Adds `name`, met at `line` (1-based); gives 0 when it is new, else the
    // line it was first met at (and keeps that).
    std::size_t Add(std::string_view name, std::size_t line);

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::size_t offset = 0;  // of the name in bytes_
        std::size_t length = 0;
        std::size_t line = 0;    // 0: a free slot
    };
    void Grow();
    void Place(const Slot& slot);

    std::string bytes_;        // the names, one after the other
    std::vector<Slot> slots_;  // a power of two of them, at most half in use
    std::size_t count_ = 0;
};

}  // namespace pinforge
