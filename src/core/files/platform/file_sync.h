#pragma once
// The platform calls of the atomic writes (atomic_file.h): syncing a file or
// a folder to the disk, marking a temporary file as in use, and advisory
// locks. POSIX systems use fsync and flock; Windows commits a file through
// its C run-time and locks a folder with a lock file.

#include <cstdio>
#include <filesystem>

namespace pinforge::platform {

bool SyncFile(std::FILE* file);
// Syncs every file written on the file system that holds `folder` (Linux
// has a call for one file system, other systems sync them all).
bool SyncFileSystem(const std::filesystem::path& folder);
// A folder's entry for a renamed file reaches the disk only when the folder
// itself is synced. A failure here loses nothing already written.
void SyncFolder(const std::filesystem::path& folder);
// The replacement gets the old file's owner where the process may give it
// (as root); otherwise it stays the writer's.
void KeepOwner(std::FILE* file, const std::filesystem::path& original);

// A handle that marks the open file as in use (an exclusive lock; on
// Windows a second handle, since no file held open can be deleted) until it
// is released. -1 when that cannot be done.
int KeepLocked(std::FILE* file);
void Release(int handle);
// Whether the file at `path` is a leftover that no running writer holds.
bool IsAbandoned(const std::filesystem::path& path);

enum class LockOutcome {
    Locked,       // the handle holds the lock
    Busy,         // another process held it for the whole wait
    Unsupported,  // no lock can be taken here (a file system without locks)
};
struct FolderLock {
    int handle = -1;
    LockOutcome outcome = LockOutcome::Unsupported;
};
// Locks a folder for a short update, waiting up to `waitMs` for another holder.
FolderLock LockFolder(const std::filesystem::path& folder, int waitMs);

}  // namespace pinforge::platform
