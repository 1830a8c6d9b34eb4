#include "core/files/platform/program_folder.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <system_error>

#include "core/files/platform/path_text.h"

namespace fs = std::filesystem;

namespace pinforge {

namespace {

// The program's own path from the system, empty where it gives none.
fs::path ExecutablePath() {
#ifdef _WIN32
    // With the UTF-8 code page of the programs' manifest the narrow path is
    // UTF-8, whatever the folder's name.
    const char* path = _pgmptr;
    return path && *path ? PathFromText(path) : fs::path();
#else
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self;
#endif
}

}  // namespace

fs::path ProgramFolder(const char* argv0) {
    std::error_code ec;
    if (const fs::path self = ExecutablePath(); !self.empty() && self.has_parent_path())
        return self.parent_path();
    const fs::path typed = argv0 ? PathFromText(argv0) : fs::path();
    if (typed.has_parent_path()) return fs::absolute(typed, ec).parent_path();
#ifdef _WIN32
    const char separator = ';';
#else
    const char separator = ':';
#endif
    if (const char* path = std::getenv("PATH"); path && !typed.empty()) {
        const std::string folders = path;
        std::size_t start = 0;
        while (start <= folders.size()) {
            const auto end = std::min(folders.find(separator, start), folders.size());
            const fs::path folder = PathFromText(folders.substr(start, end - start));
            for (const fs::path& name : {typed, fs::path(typed).concat(".exe")})
                if (!folder.empty() && fs::is_regular_file(folder / name, ec)) return folder;
            start = end + 1;
        }
    }
    return fs::current_path(ec);
}

}  // namespace pinforge
