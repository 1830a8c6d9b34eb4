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
#include <utility>
#include <vector>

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

// The moves of a folder write's commit, as its plan file holds them (each
// path as its length, ":" and its bytes, so that any name reads back whole).
struct CommitPlan {
    std::vector<std::string> folders;                        // top-level names under the root
    std::vector<std::pair<std::string, std::string>> files;  // a staged file, its target
    bool operator==(const CommitPlan&) const = default;
};
std::string CommitPlanText(const CommitPlan& plan);
// Nothing for text that is not a whole plan.
std::optional<CommitPlan> ParseCommitPlan(std::string_view text);

// Whether `staged` is a temporary file a StagedFile writes for `target`:
// TARGET.pinforge-tmp-HEX in the target's folder.
bool IsStagedFileOf(const std::filesystem::path& staged, const std::filesystem::path& target);
inline constexpr const char* kStagedMark = ".pinforge-tmp-";

// Each step of a folder write's commit is announced here, so that a test can
// end its process at that point as a kill would ("plan", then "folder NAME"
// and "file PATH" after each move). No program sets a hook.
using StepHook = void (*)(std::string_view step);
void SetStepHook(StepHook hook);
void AnnounceStep(std::string_view step);

}  // namespace pinforge::file_steps
