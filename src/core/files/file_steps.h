#pragma once
// Steps the atomic writes share (atomic_file.cpp, folder_write.cpp): not for
// use elsewhere.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pinforge::file_steps {

// A temporary file or folder younger than this may belong to a writer that
// has not yet marked it as in use; an older one without a mark is a leftover.
inline constexpr auto kLeftoverAge = std::chrono::seconds(10);

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// "Cannot write PATH: REASON".
std::string Failed(const char* what, const std::filesystem::path& path, int err);
// The folder that holds `path`; "." for a bare name.
std::filesystem::path FolderOf(const std::filesystem::path& path);
// Sixteen hexadecimal digits, for names no other writer picks.
std::string RandomNumber();
// Writes a file that does not exist yet, and syncs it unless the caller
// syncs many at once.
std::optional<std::string> WriteNewFile(const std::filesystem::path& path, std::string_view text, bool sync);

// Each step of a folder write's commit is announced here, so that a test can
// end its process at that point as a kill would ("plan", then "folder NAME"
// and "file PATH" after each move). No program sets a hook.
using StepHook = void (*)(std::string_view step);
void SetStepHook(StepHook hook);
void AnnounceStep(std::string_view step);

}  // namespace pinforge::file_steps
