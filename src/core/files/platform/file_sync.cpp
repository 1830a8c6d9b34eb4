#include "core/files/platform/file_sync.h"

#include <cerrno>
#include <chrono>
#include <thread>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#endif

namespace pinforge {

namespace fs = std::filesystem;

namespace platform {

#ifndef _WIN32

bool SyncFile(std::FILE* file) { return ::fsync(::fileno(file)) == 0; }

// Syncs every file written on the file system that holds `folder`: Linux
// has a call for that one file system, other systems sync them all.
bool SyncFileSystem(const fs::path& folder) {
#ifdef __linux__
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool ok = ::syncfs(fd) == 0;
    ::close(fd);
    return ok;
#else
    (void)folder;
    ::sync();
    return true;
#endif
}

// A folder's entry for a renamed file reaches the disk only when the folder
// itself is synced. A failure here loses nothing already written.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The replacement gets the old file's owner where the process may give it
// (as root); otherwise it stays the writer's.
void KeepOwner(std::FILE* file, const fs::path& original) {
    struct stat st;
    if (::stat(original.c_str(), &st) == 0) {
        if (::fchown(::fileno(file), st.st_uid, st.st_gid) != 0) {
            // Not permitted: the file stays the writer's.
        }
    }
}

// A handle that holds an exclusive lock on the open file until it is closed.
// -1 when the lock is held by another process or cannot be taken.
int KeepLocked(std::FILE* file) {
    const int fd = ::dup(::fileno(file));
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void Release(int handle) {
    if (handle >= 0) ::close(handle);
}

// Whether the file at `path` is a leftover that no running writer holds.
bool IsAbandoned(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW);
    if (fd < 0) return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

FolderLock LockFolder(const fs::path& folder, int waitMs) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return {-1, LockOutcome::Unsupported};
    for (int waited = 0;; waited += 10) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return {fd, LockOutcome::Locked};
        const bool held = errno == EWOULDBLOCK;
        if (!held || waited >= waitMs) {
            ::close(fd);
            return {-1, held ? LockOutcome::Busy : LockOutcome::Unsupported};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}


#else  // Windows

bool SyncFile(std::FILE* file) { return ::_commit(::_fileno(file)) == 0; }
bool SyncFileSystem(const fs::path&) { return true; }  // each file is committed by its close
void SyncFolder(const fs::path&) {}
void KeepOwner(std::FILE*, const fs::path&) {}
// Windows refuses to delete a file that a process holds open (the C
// run-time opens files without delete sharing), so a second handle on the
// temporary file marks it as in use: removing a leftover simply fails while
// its writer is alive.
int KeepLocked(std::FILE* file) { return ::_dup(::_fileno(file)); }
void Release(int handle) {
    if (handle >= 0) ::_close(handle);
}
bool IsAbandoned(const fs::path&) { return true; }

// A folder is locked by creating a lock file in it that only one process
// can create: opened for deletion on close, it goes when its holder closes
// it or ends, so a killed holder leaves no stale lock.
FolderLock LockFolder(const fs::path& folder, int waitMs) {
    const fs::path lockFile = (folder.empty() ? fs::path(".") : folder) / ".pinforge-update.lock";
    for (int waited = 0;; waited += 10) {
        const int fd = ::_wsopen(lockFile.c_str(), _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY | _O_TEMPORARY,
                                 _SH_DENYNO, _S_IREAD | _S_IWRITE);
        if (fd >= 0) return {fd, LockOutcome::Locked};
        const bool held = errno == EEXIST || errno == EACCES;
        if (!held || waited >= waitMs) return {-1, held ? LockOutcome::Busy : LockOutcome::Unsupported};
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

#endif

}  // namespace platform

}  // namespace pinforge
