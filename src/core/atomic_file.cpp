#include "core/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "core/line_reader.h"

namespace pinforge {

namespace {

namespace fs = std::filesystem;

// A name beside `target` that no file has yet: ".board.txt.tmp-1a2b3c".
fs::path FreshTemporaryName(const fs::path& target, std::mt19937& random) {
    static const char kDigits[] = "0123456789abcdef";
    std::string suffix;
    for (int i = 0; i < 8; ++i) suffix += kDigits[random() % 16];
    return target.parent_path() / ("." + target.filename().string() + ".tmp-" + suffix);
}

}  // namespace

std::optional<std::string> WriteFileAtomically(const std::string& path, const std::string& bytes) {
    const fs::path target(path);
    if (target.filename().empty()) return "Cannot write " + path + ": no file name";
    std::error_code ec;
    if (fs::is_directory(target, ec)) return "Cannot write " + path + ": it is a folder";

    std::mt19937 random(std::random_device{}());
    fs::path temporary;
    std::FILE* file = nullptr;
    for (int attempt = 0; attempt < 16 && !file; ++attempt) {
        temporary = FreshTemporaryName(target, random);
        if (fs::exists(temporary, ec)) continue;  // never reuse a file that is already there
        file = std::fopen(temporary.string().c_str(), "wb");
        if (!file) break;
    }
    if (!file) {
        const int err = errno;
        const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
        return FileErrorText("Cannot create a file in the folder", folder.string(), err);
    }

    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    int err = ok ? 0 : errno;
    if (std::fflush(file) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        fs::remove(temporary, ec);
        return FileErrorText("Cannot write", path, err);
    }

    fs::rename(temporary, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return "Cannot write " + path + ": " + ec.message();
    }
    return std::nullopt;
}

}  // namespace pinforge
