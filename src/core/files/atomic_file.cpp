#include "core/files/atomic_file.h"
#include "core/files/platform/file_sync.h"
#include "core/files/platform/path_text.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <system_error>

namespace pinforge {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTempMark = ".pinforge-tmp-";
constexpr auto kLeftoverAge = std::chrono::seconds(10);

std::string Reason(int err) { return err ? std::strerror(err) : "unknown error"; }

std::string Failed(const char* what, const fs::path& path, int err) {
    return std::string(what) + " " + PathText(path) + ": " + Reason(err);
}

fs::path FolderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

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

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string RandomNumber() {
    static std::random_device random;
    char number[24];
    std::snprintf(number, sizeof number, "%08x%08x", static_cast<unsigned>(random()),
                  static_cast<unsigned>(random()));
    return number;
}

// Writes a file that does not exist yet, and syncs it unless the caller
// syncs many at once.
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
    : target_(std::move(other.target_)), temp_(std::move(other.temp_)), lockHandle_(other.lockHandle_) {
    other.temp_.clear();
    other.lockHandle_ = -1;
}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept {
    if (this != &other) {
        Discard();
        target_ = std::move(other.target_);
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

std::optional<std::string> StagedFile::Stage(const std::string& path, std::string_view text) {
    Discard();
    created_ = false;
    target_ = FollowSymlinks(PathFromText(path));
    std::error_code ec;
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
    if (!platform::SyncFile(file.get())) return fail("Cannot write");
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
    platform::SyncFolder(FolderOf(target_));
    return std::nullopt;
}

std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view text) {
    StagedFile staged;
    if (auto error = staged.Stage(path, text)) return error;
    return staged.Commit();
}

namespace {

// One top-level entry of a folder write: its new version in the temporary
// folder and, once moved aside, the old one.
struct TopEntry {
    fs::path target;    // ROOT/Device
    fs::path fresh;     // ROOT/pinforge-tmp-N/new/Device
    fs::path aside;     // ROOT/pinforge-tmp-N/old/Device
    bool hadOld = false;
    bool movedAside = false;
    bool movedIn = false;
    fs::perms oldPerms = fs::perms::unknown;
};

// Every entry of the old folder that the new files do not replace goes into
// the new folder too, as a hard link where the file system has them.
std::optional<std::string> CarryOver(const TopEntry& entry, const std::set<fs::path>& written) {
    std::error_code ec;
    fs::directory_iterator it(entry.target, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const fs::path name = it->path().filename();
        std::error_code typeError;
        if (written.count(name)) {
            const auto status = it->symlink_status(typeError);
            if (!fs::is_regular_file(status) && !fs::is_symlink(status))
                return "Cannot write " + PathText(it->path()) + ": it is not a file";
            continue;
        }
        const auto options = fs::copy_options::recursive | fs::copy_options::copy_symlinks;
        std::error_code linkError;
        fs::copy(it->path(), entry.fresh / name, options | fs::copy_options::create_hard_links, linkError);
        if (linkError) {
            std::error_code copyError;
            fs::remove_all(entry.fresh / name, copyError);
            fs::copy(it->path(), entry.fresh / name, options, copyError);
            if (copyError) return "Cannot keep " + PathText(it->path()) + ": " + copyError.message();
        }
    }
    if (ec) return "Cannot read the folder " + PathText(entry.target) + ": " + ec.message();
    return std::nullopt;
}

// Puts the old entries back where the new ones went in.
void PutBack(std::vector<TopEntry>& entries) {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        std::error_code ec;
        if (it->movedIn) fs::rename(it->target, it->fresh, ec);
        if (it->movedAside) fs::rename(it->aside, it->target, ec);
        it->movedIn = it->movedAside = false;
    }
}

}  // namespace

std::optional<std::string> WriteFilesAtomically(const fs::path& root, const std::vector<FileToWrite>& files,
                                                const std::vector<StagedFile*>& alsoStaged) {
    std::error_code ec;
    const bool rootExisted = fs::exists(root, ec);
    fs::create_directories(root, ec);
    if (ec) return "Cannot create the folder " + PathText(root) + ": " + ec.message();
    const fs::path temp = root / ("pinforge-tmp-" + RandomNumber());
    fs::create_directories(temp / "new", ec);
    if (!ec) fs::create_directories(temp / "old", ec);
    if (ec) return "Cannot create the folder " + PathText(temp) + ": " + ec.message();

    std::vector<TopEntry> entries;
    std::map<fs::path, std::set<fs::path>> writtenNames;  // top entry: names written directly in it
    auto cleanUp = [&] {
        std::error_code ignored;
        fs::remove_all(temp, ignored);
        if (!rootExisted) fs::remove(root, ignored);  // only when nothing else is in it
    };
    auto fail = [&](std::string error) {
        PutBack(entries);
        cleanUp();
        return error;
    };

    for (const auto& file : files) {
        auto part = file.relative.begin();
        if (file.relative.empty() || file.relative.is_absolute() || part == file.relative.end())
            return fail("Cannot write " + PathText(file.relative) + ": not a path inside " + PathText(root));
        const fs::path top = *part;
        if (std::none_of(entries.begin(), entries.end(), [&](const TopEntry& e) { return e.target == root / top; }))
            entries.push_back({root / top, temp / "new" / top, temp / "old" / top});
        if (std::next(part) != file.relative.end()) writtenNames[top].insert(*std::next(part));
    }
    for (auto& entry : entries) {
        const auto status = fs::symlink_status(entry.target, ec);
        entry.hadOld = fs::exists(status);
        if (entry.hadOld) entry.oldPerms = status.permissions();
        const bool isFolder = writtenNames.count(entry.target.filename()) > 0;
        if (entry.hadOld && isFolder != fs::is_directory(status))
            return fail("Cannot write " + PathText(entry.target) + ": it is not a " + (isFolder ? "folder" : "file"));
        if (!isFolder) continue;
        fs::create_directories(entry.fresh, ec);
        if (ec) return fail("Cannot create the folder " + PathText(entry.fresh) + ": " + ec.message());
        if (entry.hadOld)
            if (auto error = CarryOver(entry, writtenNames[entry.target.filename()])) return fail(*error);
    }
    for (const auto& file : files) {
        const fs::path path = temp / "new" / file.relative;
        fs::create_directories(path.parent_path(), ec);
        if (ec) return fail("Cannot create the folder " + PathText(path.parent_path()) + ": " + ec.message());
        if (auto error = WriteNewFile(path, file.text, false)) {
            // Name the file as the user knows it.
            std::string text = *error;
            const std::string staged = PathText(path);
            if (const auto at = text.find(staged); at != std::string::npos)
                text.replace(at, staged.size(), PathText(root / file.relative));
            return fail(text);
        }
    }

    // One sync for all the files: syncing hundreds one by one takes seconds.
    if (!platform::SyncFileSystem(temp)) return fail(Failed("Cannot write", temp, errno));

    for (auto& entry : entries) {
        if (entry.hadOld) {
            fs::rename(entry.target, entry.aside, ec);
            if (ec) return fail("Cannot replace " + PathText(entry.target) + ": " + ec.message());
            entry.movedAside = true;
        }
        fs::rename(entry.fresh, entry.target, ec);
        if (ec) return fail("Cannot replace " + PathText(entry.target) + ": " + ec.message());
        entry.movedIn = true;
    }
    for (StagedFile* staged : alsoStaged)
        if (auto error = staged->Commit()) return fail(*error);
    for (auto& entry : entries)
        if (entry.hadOld) fs::permissions(entry.target, entry.oldPerms, ec);
    platform::SyncFolder(root);
    cleanUp();
    return std::nullopt;
}

FileUpdateLock::FileUpdateLock(const std::string& path, int waitMs) {
    const platform::FolderLock lock = platform::LockFolder(FolderOf(FollowSymlinks(PathFromText(path))), waitMs);
    handle_ = lock.handle;
    busy_ = lock.outcome == platform::LockOutcome::Busy;
}

FileUpdateLock::~FileUpdateLock() { platform::Release(handle_); }

}  // namespace pinforge
