#pragma once
// Opening a file to read it, so that what stands at the path cannot hold the
// reader up: the path is opened without waiting (a FIFO with no writer would
// otherwise block the open for good), and only a regular file of at most
// `maxBytes` bytes is taken. A device (/dev/zero, a terminal, CON on
// Windows), a pipe, a socket or a folder is refused before a byte is read,
// and so is a file larger than the limit (a sparse file of a gigabyte costs
// no more than its size's look-up).

#include <cstdint>
#include <cstdio>
#include <string>

namespace pinforge::platform {

inline constexpr std::uint64_t kNoSizeLimit = UINT64_MAX;

struct OpenedForReading {
    std::FILE* file = nullptr;  // the caller closes it; null on failure
    std::uint64_t size = 0;     // the file's size when opened
    std::string error;          // why not, naming the path; empty on success
};

OpenedForReading OpenForReading(const std::string& path, std::uint64_t maxBytes = kNoSizeLimit);

}  // namespace pinforge::platform
