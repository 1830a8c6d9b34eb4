#include "core/chip/name_lines.h"

namespace pinforge {

namespace {

constexpr std::size_t kFirstSlots = 1024;  // room for the 649 chips of today's database

// FNV-1a: names are short, and a simple hash of every byte spreads them well.
std::uint64_t HashOf(std::string_view name) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    return hash;
}

}  // namespace

std::size_t NameLines::Add(std::string_view name, std::size_t line) {
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    const std::uint64_t hash = HashOf(name);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.line == 0) {
            slot = Slot{hash, bytes_.size(), name.size(), line};
            bytes_.append(name);
            ++count_;
            return 0;
        }
        if (slot.hash == hash && std::string_view(bytes_).substr(slot.offset, slot.length) == name) return slot.line;
    }
}

void NameLines::Place(const Slot& slot) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = slot.hash & mask;
    while (slots_[i].line != 0) i = (i + 1) & mask;
    slots_[i] = slot;
}

void NameLines::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? kFirstSlots : old.size() * 2, Slot{});
    for (const Slot& slot : old)
        if (slot.line != 0) Place(slot);
}

}  // namespace pinforge
