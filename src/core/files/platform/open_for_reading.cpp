#include "core/files/platform/open_for_reading.h"

#include <cerrno>
#include <cstring>

#include "core/files/platform/path_text.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <sys/types.h>
#endif

namespace pinforge::platform {

namespace {

std::string Reason(int err) { return err ? std::strerror(err) : "unknown error"; }

// What the stat of an open handle says against reading it as a file.
std::string Refusal(const std::string& path, bool folder, bool regular, std::uint64_t size, std::uint64_t maxBytes) {
    if (folder) return "Cannot read " + path + ": it is a folder, not a file";
    if (!regular) return "Cannot read " + path + ": it is not a regular file (a device, a pipe or a socket)";
    if (size > maxBytes)
        return "Cannot read " + path + ": it holds " + std::to_string(size) + " bytes, more than the " +
               std::to_string(maxBytes) + " bytes a file of this kind may hold";
    return {};
}

}  // namespace

#ifndef _WIN32

OpenedForReading OpenForReading(const std::string& path, std::uint64_t maxBytes) {
    OpenedForReading result;
    // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer; it is
    // then refused as no regular file. O_NOCTTY: a terminal never becomes the
    // process's controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.error = "Cannot open " + path + ": " + Reason(errno);
        return result;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        result.error = "Cannot read " + path + ": " + Reason(errno);
        ::close(fd);
        return result;
    }
    const auto size = static_cast<std::uint64_t>(st.st_size < 0 ? 0 : st.st_size);
    result.error = Refusal(path, S_ISDIR(st.st_mode), S_ISREG(st.st_mode), size, maxBytes);
    if (!result.error.empty()) {
        ::close(fd);
        return result;
    }
    // Reads of a regular file never wait anyway; the flag goes so that stdio
    // sees a plain blocking handle.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    result.file = ::fdopen(fd, "rb");
    if (!result.file) {
        result.error = "Cannot open " + path + ": " + Reason(errno);
        ::close(fd);
        return result;
    }
    result.size = size;
    return result;
}

#else  // Windows

OpenedForReading OpenForReading(const std::string& path, std::uint64_t maxBytes) {
    OpenedForReading result;
    int fd = -1;
    const errno_t opened = ::_wsopen_s(&fd, PathFromText(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT,
                                       _SH_DENYNO, 0);
    if (opened != 0 || fd < 0) {
        // Windows refuses to open a folder as a file ("Permission denied")
        // before its handle can be looked at: the path's own attributes
        // tell the folder apart from a file the user may not read.
        struct _stat64 named;
        if (::_wstat64(PathFromText(path).c_str(), &named) == 0 && (named.st_mode & _S_IFMT) == _S_IFDIR)
            result.error = Refusal(path, true, false, 0, maxBytes);
        else
            result.error = "Cannot open " + path + ": " + Reason(opened ? opened : errno);
        return result;
    }
    struct _stat64 st;
    if (::_fstat64(fd, &st) != 0) {
        result.error = "Cannot read " + path + ": " + Reason(errno);
        ::_close(fd);
        return result;
    }
    const auto size = static_cast<std::uint64_t>(st.st_size < 0 ? 0 : st.st_size);
    result.error = Refusal(path, (st.st_mode & _S_IFMT) == _S_IFDIR, (st.st_mode & _S_IFMT) == _S_IFREG, size,
                           maxBytes);
    if (!result.error.empty()) {
        ::_close(fd);
        return result;
    }
    result.file = ::_fdopen(fd, "rb");
    if (!result.file) {
        result.error = "Cannot open " + path + ": " + Reason(errno);
        ::_close(fd);
        return result;
    }
    result.size = size;
    return result;
}

#endif

}  // namespace pinforge::platform
