#pragma once
// Fixture helpers for core tests: temporary folders and files made per test.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace pinforge::test {

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir() {
        auto base = std::filesystem::temp_directory_path();
        for (int i = 0;; ++i) {
            path_ = base / ("pinforge-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                            "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + "-" + std::to_string(i));
            if (std::filesystem::create_directories(path_)) break;
        }
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes `content` byte for byte and gives the file's path.
    std::string write(const std::string& name, const std::string& content) const {
        auto file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << content;
        return file.string();
    }

private:
    std::filesystem::path path_;
};

}  // namespace pinforge::test
