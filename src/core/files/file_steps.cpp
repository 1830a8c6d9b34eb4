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
}  // namespace

void SetStepHook(StepHook hook) { gStepHook = hook; }

void AnnounceStep(std::string_view step) {
    if (gStepHook) gStepHook(step);
}

}  // namespace pinforge::file_steps
