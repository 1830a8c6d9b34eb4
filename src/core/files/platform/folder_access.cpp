#include "core/files/platform/folder_access.h"

#include <atomic>
#include <chrono>
#include <string>
#include <system_error>

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace pinforge {

namespace {

fs::path ProbeName(const fs::path& folder) {
    static std::atomic<unsigned> counter{0};
#ifdef _WIN32
    const long process = _getpid();
#else
    const long process = static_cast<long>(getpid());
#endif
    const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
    return folder / (".pinforge-probe-" + std::to_string(process) + "-" + std::to_string(tick) + "-" +
                     std::to_string(counter++));
}

}  // namespace

bool FolderTakesNewFiles(const fs::path& folder) {
    const fs::path probe = ProbeName(folder);
    // O_EXCL fails on an existing file, so no file of anyone else's is touched.
#ifdef _WIN32
    const int fd = _wopen(probe.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY, _S_IREAD | _S_IWRITE);
    if (fd < 0) return false;
    _close(fd);
#else
    const int fd = open(probe.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
    if (fd < 0) return false;
    close(fd);
#endif
    std::error_code ec;
    fs::remove(probe, ec);
    return true;
}

}  // namespace pinforge
