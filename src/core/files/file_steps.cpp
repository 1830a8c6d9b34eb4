#include "core/files/file_steps.h"

#include <cerrno>
#include <cstring>
#include <random>

#include "core/files/platform/file_sync.h"
#include "core/files/platform/path_text.h"

namespace pinforge::file_steps {

namespace fs = std::filesystem;

std::string Failed(const char* what, const fs::path& path, int err) {
    return std::string(what) + " " + PathText(path) + ": " + (err ? std::strerror(err) : "unknown error");
}

fs::path FolderOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

std::string RandomNumber() {
    static std::random_device random;
    char number[24];
    std::snprintf(number, sizeof number, "%08x%08x", static_cast<unsigned>(random()),
                  static_cast<unsigned>(random()));
    return number;
}

std::optional<std::string> WriteNewFile(const fs::path& path, std::string_view text, bool sync) {
    errno = 0;
    File file(std::fopen(PathText(path).c_str(), "wbx"));
    if (!file) return Failed("Cannot create", path, errno);
    errno = 0;
    const bool written = (text.empty() || std::fwrite(text.data(), 1, text.size(), file.get()) == text.size()) &&
                         std::fflush(file.get()) == 0 && (!sync || platform::SyncFile(file.get()));
    const int reason = errno;
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed) return Failed("Cannot write", path, reason ? reason : errno);
    return std::nullopt;
}

namespace {

StepHook gStepHook = nullptr;
constexpr std::string_view kPlanHeading = "pinforge-folder-write 1\n";

std::string Field(const std::string& text) { return std::to_string(text.size()) + ":" + text; }

// A length is read only in the form Field writes it (no leading zero), so
// that a plan read back is written as the same bytes.
bool TakeField(std::string_view& rest, std::string& field) {
    const auto colon = rest.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > 9) return false;
    if (rest[0] == '0' && colon > 1) return false;
    std::size_t length = 0;
    for (const char c : rest.substr(0, colon)) {
        if (c < '0' || c > '9') return false;
        length = length * 10 + static_cast<std::size_t>(c - '0');
    }
    rest.remove_prefix(colon + 1);
    if (length > rest.size()) return false;
    field.assign(rest.substr(0, length));
    rest.remove_prefix(length);
    return true;
}

}  // namespace

std::string CommitPlanText(const CommitPlan& plan) {
    std::string text(kPlanHeading);
    for (const auto& name : plan.folders) text += "folder " + Field(name) + "\n";
    for (const auto& [staged, target] : plan.files) text += "file " + Field(staged) + " " + Field(target) + "\n";
    return text;
}

std::optional<CommitPlan> ParseCommitPlan(std::string_view rest) {
    if (!rest.starts_with(kPlanHeading)) return std::nullopt;
    rest.remove_prefix(kPlanHeading.size());
    CommitPlan plan;
    while (!rest.empty()) {
        std::string first, second;
        // The folders are moved first, as a commit writes them.
        if (rest.starts_with("folder ") && plan.files.empty()) {
            rest.remove_prefix(7);
            if (!TakeField(rest, first)) return std::nullopt;
            plan.folders.push_back(first);
        } else if (rest.starts_with("file ")) {
            rest.remove_prefix(5);
            if (!TakeField(rest, first) || !rest.starts_with(" ")) return std::nullopt;
            rest.remove_prefix(1);
            if (!TakeField(rest, second)) return std::nullopt;
            plan.files.emplace_back(first, second);
        } else {
            return std::nullopt;
        }
        if (!rest.starts_with("\n")) return std::nullopt;
        rest.remove_prefix(1);
    }
    return plan;
}

bool IsStagedFileOf(const fs::path& staged, const fs::path& target) {
    if (FolderOf(staged).lexically_normal() != FolderOf(target).lexically_normal() || target.filename().empty())
        return false;
    const std::string prefix = PathText(target.filename()) + kStagedMark;
    const std::string name = PathText(staged.filename());
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

void SetStepHook(StepHook hook) { gStepHook = hook; }

void AnnounceStep(std::string_view step) {
    if (gStepHook) gStepHook(step);
}

}  // namespace pinforge::file_steps
