#pragma once
// What the fuzz targets share: splitting one input into several files,
// numbers to steer choices by, and a folder on memory-backed storage for the
// readers that only take a folder.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>


namespace pinforge::fuzz {

// The parts of an input separated by NUL bytes; missing parts are empty.
inline std::vector<std::string_view> SplitParts(const std::uint8_t* data, std::size_t size, std::size_t count) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const std::size_t nul = rest.find('\0');
        parts.push_back(rest.substr(0, nul));
        rest = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);
    }
    parts.push_back(rest);
    return parts;
}

// A small number from the input's bytes, to steer the options.
inline std::uint32_t Flags(std::string_view bytes) {
    std::uint32_t flags = 2166136261u;
    for (unsigned char c : bytes) flags = (flags ^ c) * 16777619u;
    return flags;
}

// A folder of this process's own: under $PINFORGE_FUZZ_SCRATCH when set
// (scripts/ci-sanitize.sh points it into its work folder), else on
// memory-backed storage where the system has it (/dev/shm). libFuzzer ends
// without running exit handlers, so the folder is not removed at the end.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::error_code ec;
        std::filesystem::path base = "/dev/shm";
        if (const char* scratch = std::getenv("PINFORGE_FUZZ_SCRATCH"); scratch && *scratch)
            base = scratch;
        else if (!std::filesystem::is_directory(base, ec))
            base = std::filesystem::temp_directory_path();
        std::random_device random;
        auto path = base / ("pinforge-fuzz-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(path, ec);
        return path;
    }();
    return folder;
}

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace pinforge::fuzz
