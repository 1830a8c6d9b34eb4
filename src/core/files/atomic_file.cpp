#include "core/files/atomic_file.h"
#include "core/files/file_steps.h"
#include "core/files/platform/file_sync.h"
#include "core/files/platform/path_text.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

namespace pinforge {

namespace fs = std::filesystem;

namespace {

using namespace file_steps;

constexpr const char* kTempMark = kStagedMark;

// Removes TARGET.pinforge-tmp-* files of writers that are gone: files that
// no process holds locked and that are older than a writer needs between
// creating its file and locking it.
void RemoveLeftovers(const fs::path& target) {
    const std::string prefix = PathText(target.filename()) + kTempMark;
    std::error_code ec;
    fs::directory_iterator it(FolderOf(target), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = PathText(it->path().filename());
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
        const auto modified = fs::last_write_time(it->path(), typeError);
        if (typeError || fs::file_time_type::clock::now() - modified < kLeftoverAge) continue;
        if (platform::IsAbandoned(it->path())) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

}  // namespace

fs::path FollowSymlinks(const fs::path& path) {
    fs::path current = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(current, ec))) break;
        const fs::path link = fs::read_symlink(current, ec);
        if (ec) break;
        current = link.is_absolute() ? link : FolderOf(current) / link;
    }
    return current;
}

StagedFile::~StagedFile() { Discard(); }

StagedFile::StagedFile(StagedFile&& other) noexcept
    : target_(std::move(other.target_)), synced_(other.synced_), temp_(std::move(other.temp_)),
      lockHandle_(other.lockHandle_) {
    other.temp_.clear();
    other.lockHandle_ = -1;
}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept {
    if (this != &other) {
        Discard();
        target_ = std::move(other.target_);
        synced_ = other.synced_;
        temp_ = std::move(other.temp_);
        lockHandle_ = other.lockHandle_;
        other.temp_.clear();
        other.lockHandle_ = -1;
    }
    return *this;
}

void StagedFile::Discard() {
    // The mark goes first: Windows deletes no file that is held open.
    platform::Release(lockHandle_);
    lockHandle_ = -1;
    if (!temp_.empty()) {
        std::error_code ignored;
        fs::remove(temp_, ignored);
        temp_.clear();
    }
}

std::optional<std::string> StagedFile::Stage(const std::string& path, std::string_view text,
                                             Durability durability) {
    Discard();
    created_ = false;
    synced_ = durability == Durability::Synced;
    target_ = FollowSymlinks(PathFromText(path));
    std::error_code ec;
    // Still a link after every hop: the links run in a loop (or on for
    // longer than any real chain). Writing would replace one of them.
    if (fs::is_symlink(fs::symlink_status(target_, ec)))
        return "Cannot write " + path + ": its symbolic links lead round in a loop, to no file";
    const fs::file_status old = fs::status(target_, ec);
    if (fs::exists(old) && !fs::is_regular_file(old))
        return "Cannot write " + PathText(target_) + ": it is not a file";

    const fs::path folder = FolderOf(target_);
    RemoveLeftovers(target_);
    File file;
    int err = 0;
    for (int attempt = 0; attempt < 16 && !file; ++attempt) {
        temp_ = folder / PathFromText(PathText(target_.filename()) + kTempMark + RandomNumber());
        errno = 0;
        file.reset(std::fopen(PathText(temp_).c_str(), "wbx"));
        err = errno;
        if (!file && err != EEXIST) break;
    }
    if (file) lockHandle_ = platform::KeepLocked(file.get());
    created_ = file != nullptr;
    if (!file) {
        temp_.clear();
        return Failed("Cannot create a file in", folder, err);
    }

    auto fail = [&](const char* what) {
        const int reason = errno;
        file.reset();
        Discard();
        return Failed(what, target_, reason);
    };
    errno = 0;
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file.get()) != text.size())
        return fail("Cannot write");
    if (std::fflush(file.get()) != 0) return fail("Cannot write");
    if (synced_ && !platform::SyncFile(file.get())) return fail("Cannot write");
    if (fs::exists(old)) {
        fs::permissions(temp_, old.permissions(), ec);
        if (ec) {
            file.reset();
            Discard();
            return "Cannot keep the mode of " + PathText(target_) + ": " + ec.message();
        }
        platform::KeepOwner(file.get(), target_);
    }
    if (std::fclose(file.release()) != 0) {
        const int reason = errno;
        Discard();
        return Failed("Cannot write", target_, reason);
    }
    return std::nullopt;
}

std::optional<std::string> StagedFile::Commit() {
    if (temp_.empty()) return "Cannot replace " + PathText(target_) + ": nothing was written";
    // The in-use mark goes just before the rename, since Windows renames no
    // file that is held open; a leftover must be older than any writer needs
    // for this step before another writer removes it.
    platform::Release(lockHandle_);
    lockHandle_ = -1;
    std::error_code ec;
    fs::rename(temp_, target_, ec);
    if (ec) {
        const std::string error = "Cannot replace " + PathText(target_) + ": " + ec.message();
        Discard();
        return error;
    }
    temp_.clear();
    if (synced_) platform::SyncFolder(FolderOf(target_));
    return std::nullopt;
}

std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view text) {
    StagedFile staged;
    if (auto error = staged.Stage(path, text)) return error;
    return staged.Commit();
}

FileUpdateLock::FileUpdateLock(const std::string& path, int waitMs) {
    const platform::FolderLock lock = platform::LockFolder(FolderOf(FollowSymlinks(PathFromText(path))), waitMs);
    handle_ = lock.handle;
    busy_ = lock.outcome == platform::LockOutcome::Busy;
}

FileUpdateLock::~FileUpdateLock() { platform::Release(handle_); }

}  // namespace pinforge
