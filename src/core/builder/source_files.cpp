#include "core/builder/source_files.h"
#include "core/files/platform/path_text.h"

#include <algorithm>
#include <system_error>

#include "core/files/developer_paths.h"

namespace fs = std::filesystem;

namespace pinforge {


bool BeginsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

namespace {

int CompareBytes(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

// Names of the folder's entries; `filesOnly` keeps regular files (links
// followed). Any listing error gives what was listed before it.
std::vector<std::string> ListFolder(const fs::path& folder, bool filesOnly) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        if (filesOnly) {
            std::error_code typeError;
            if (!it->is_regular_file(typeError)) continue;
        }
        names.push_back(PathText(it->path().filename()));
    }
    return names;
}

}  // namespace

bool NtfsNameLess(const std::string& a, const std::string& b) {
    const int upper = CompareBytes(ToUpperAscii(a), ToUpperAscii(b));
    if (upper != 0) return upper < 0;
    return CompareBytes(a, b) < 0;
}

fs::path FindEntryIgnoringCase(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    if (fs::exists(folder / PathFromText(name), ec)) return folder / PathFromText(name);
    const std::string upper = ToUpperAscii(name);
    std::string best;
    bool found = false;
    for (const auto& entry : ListFolder(folder, false)) {
        if (ToUpperAscii(entry) != upper) continue;
        if (!found || NtfsNameLess(entry, best)) best = entry;
        found = true;
    }
    return found ? folder / PathFromText(best) : fs::path();
}

FileIndex::FileIndex(const fs::path& folder) : folder_(folder) {
    auto names = ListFolder(folder, true);
    std::sort(names.begin(), names.end(), NtfsNameLess);
    // The exact name wins when the folder holds several spellings; Find
    // checks it first, so here the first in NTFS order is kept.
    for (const auto& name : names) byUpperName_.emplace(ToUpperAscii(name), name);
}

fs::path FileIndex::Find(const std::string& name) const {
    std::error_code ec;
    const fs::path exact = folder_ / PathFromText(name);
    if (fs::is_regular_file(exact, ec)) return exact;
    auto it = byUpperName_.find(ToUpperAscii(name));
    return it == byUpperName_.end() ? exact : folder_ / PathFromText(it->second);
}

bool FileIndex::Contains(const std::string& name) const {
    std::error_code ec;
    return fs::is_regular_file(Find(name), ec);
}

std::vector<std::string> FindIncludeFiles(const fs::path& folder) {
    std::vector<std::string> found;
    for (auto& name : ListFolder(folder, false)) {
        if (name.size() >= 4 && ToUpperAscii(name.substr(name.size() - 4)) == ".INC")
            found.push_back(std::move(name));
    }
    std::sort(found.begin(), found.end(), NtfsNameLess);
    return found;
}

fs::path FolderOrRoot(const std::string& path) {
    if (!path.empty()) return PathFromText(path);
    std::error_code ec;
    fs::path current = fs::current_path(ec);
    fs::path root = ec ? fs::path() : current.root_path();
    return root.empty() ? fs::path("/") : root;
}

namespace {

fs::path SubfolderIgnoringCase(const fs::path& base, const std::string& name) {
    fs::path found = FindEntryIgnoringCase(base, name);
    return found.empty() ? base / PathFromText(name) : found;
}

fs::path BuilderFolder(const std::string& builderPath) {
    return PathFromText(builderPath.empty() ? DefaultBuilderPath() : builderPath);
}

}  // namespace

BuilderSources::BuilderSources(const std::string& builderPath)
    : melPics_(SubfolderIgnoringCase(SubfolderIgnoringCase(BuilderFolder(builderPath), "Files"),
                                     "MEL_PICs.txt")),
      devices_(SubfolderIgnoringCase(BuilderFolder(builderPath), "Device")) {}

fs::path BuilderSources::DeviceFile(const std::string& name) const {
    return devices_.Find("PIC" + name + ".DEV");
}

bool BuilderSources::HasDeviceFile(const std::string& name) const {
    return devices_.Contains("PIC" + name + ".DEV");
}

}  // namespace pinforge
