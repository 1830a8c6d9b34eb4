#pragma once
// Replacing a file's whole content so that no failure (a full disk, a kill,
// a power cut) leaves a cut file: the new content goes to a temporary file in
// the target's own folder, is flushed and synced to the disk, and is then
// renamed over the target in one step. Until that rename the old file stays
// whole; after it the new one is. The replacement keeps the old file's mode,
// and a target that is a symbolic link is written through to the file it
// points at, so the link stays a link.
//
// A temporary file is named TARGET.pinforge-tmp-NUMBER beside the target, so
// one left behind by a killed writer is plainly temporary; the next write of
// the same target removes such leftovers of writers that are gone.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pinforge {

// Whether a write waits for its bytes to reach the disk. A scratch output
// (a temporary folder that the next step reads and removes) is still written
// whole and renamed into place, but is not synced: a power cut may lose it,
// and syncing it cost more than all the work that made it.
enum class Durability { Synced, Scratch };

// Writes `text` over `path` as told above. Gives the error text (naming the
// file and the reason) on failure; the old file is then unchanged. A path
// whose links run in a loop is refused, as is anything but a file.
std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view text);

// The same in two steps, for outputs that must all be written before any of
// them replaces its target: Stage writes and syncs the temporary file, Commit
// renames it over the target. A staged file that is never committed is
// removed when the object goes.
class StagedFile {
public:
    StagedFile() = default;
    ~StagedFile();
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&& other) noexcept;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Writes the temporary file; gives the error text on failure.
    std::optional<std::string> Stage(const std::string& path, std::string_view text,
                                     Durability durability = Durability::Synced);
    // Renames the staged file over its target; gives the error text on failure.
    std::optional<std::string> Commit();
    // Removes the temporary file, leaving the target as it was.
    void Discard();

    // The file that is replaced: the path with its symbolic links followed.
    const std::filesystem::path& target() const { return target_; }
    // The temporary file written, until it is committed or discarded.
    const std::filesystem::path& stagedPath() const { return temp_; }
    // Whether the last Stage got as far as creating its temporary file (a
    // failure before that means the folder cannot be written at all).
    bool created() const { return created_; }

private:
    std::filesystem::path target_;
    bool created_ = false;
    bool synced_ = true;
    std::filesystem::path temp_;
    int lockHandle_ = -1;  // keeps the temporary file marked as in use
};

// A set of files under one folder written as one change, for a tool whose
// output is a whole folder tree (the database builder's Files/ and Device/):
// each top-level folder that gets a file is built anew in a temporary folder
// beside it, TARGET/pinforge-tmp-NUMBER, holding the new files and, linked
// or copied, every other file the old folder held, and is moved into place
// only when every file is written. A failure before then changes nothing of
// the old folders; `alsoStaged` files elsewhere are committed with the
// folders, which are put back if one of them cannot be. A kill while the
// folders and files are moved into place leaves the moves for the next
// write to the same root to finish (FinishFolderWrites), so the folders are
// never new beside old staged files, or old beside new ones.
struct FileToWrite {
    std::filesystem::path relative;  // under the root, as Device/PIC16F84.DEV
    std::string text;
};
std::optional<std::string> WriteFilesAtomically(const std::filesystem::path& root,
                                                const std::vector<FileToWrite>& files,
                                                const std::vector<StagedFile*>& alsoStaged = {},
                                                Durability durability = Durability::Synced);

// Finishes or removes what folder writes into `root` that were cut short (by
// a kill) left behind: a temporary folder whose new files were all on the
// disk has its moves made, any other is removed. Folders of writers still at
// work are left alone.
void FinishFolderWrites(const std::filesystem::path& root);

// The file a path names once its symbolic links are followed (to a target
// that need not exist yet); the path itself when it is no link. After 40
// links (a loop) it gives the link it stopped at.
std::filesystem::path FollowSymlinks(const std::filesystem::path& path);

// An advisory lock held around a read-modify-write of a file, so that two
// programs that update the same file one after the other each see the other's
// change. A holder keeps it for one write (milliseconds, more on a busy disk
// where each sync waits, and a dozen programs may queue for it), so the wait
// is bounded: when another program still holds it after that, the lock is
// busy() and the update must not go ahead (it would undo the other's). Where no lock can be taken at all (a file system without locks)
// it is neither locked nor busy, and the update goes ahead: each write still
// stays whole.
inline constexpr int kUpdateLockWaitMs = 5000;

class FileUpdateLock {
public:
    explicit FileUpdateLock(const std::string& path, int waitMs = kUpdateLockWaitMs);
    ~FileUpdateLock();
    FileUpdateLock(const FileUpdateLock&) = delete;
    FileUpdateLock& operator=(const FileUpdateLock&) = delete;

    bool locked() const { return handle_ >= 0; }
    bool busy() const { return busy_; }

private:
    int handle_ = -1;
    bool busy_ = false;
};

}  // namespace pinforge
