#include "core/atomic_file.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include "core/line_reader.h"
#include "core/platform/path_text.h"

namespace pinforge {

namespace {

namespace fs = std::filesystem;

// A name beside `target` that no file has yet: ".board.txt.tmp-1a2b3c".
fs::path FreshTemporaryName(const fs::path& target, std::mt19937& random) {
    static const char kDigits[] = "0123456789abcdef";
    std::string suffix;
    for (int i = 0; i < 8; ++i) suffix += kDigits[random() % 16];
    return target.parent_path() / PathFromText("." + PathText(target.filename()) + ".tmp-" + suffix);
}

}  // namespace

std::optional<std::string> WriteFileAtomically(const std::string& path, const std::string& bytes) {
    const fs::path target = PathFromText(path);
    if (target.filename().empty()) return "Cannot write " + path + ": no file name";
    std::error_code ec;
    if (fs::is_directory(target, ec)) return "Cannot write " + path + ": it is a folder";

    std::mt19937 random(std::random_device{}());
    fs::path temporary;
    std::ofstream file;
    for (int attempt = 0; attempt < 16 && !file.is_open(); ++attempt) {
        temporary = FreshTemporaryName(target, random);
        if (fs::exists(temporary, ec)) continue;  // never reuse a file that is already there
        errno = 0;
        file.open(temporary, std::ios::binary | std::ios::trunc);
        if (!file.is_open()) break;
    }
    if (!file.is_open()) {
        const int err = errno;
        const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
        return FileErrorText("Cannot create a file in the folder", PathText(folder), err);
    }

    errno = 0;
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.flush();
    bool ok = file.good();
    int err = errno;
    file.close();
    if (ok && file.fail()) {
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
