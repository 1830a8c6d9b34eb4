#include "core/line_reader.h"
#include "core/platform/path_text.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace pinforge {

LineReader::LineReader(const std::string& path) : path_(path) {
    errno = 0;
    file_.reset(std::fopen(path.c_str(), "rb"));
    if (!file_) error_ = FileErrorText("Cannot open", path, errno);
}

bool LineReader::readLine(std::string& line) {
    line.clear();
    if (!file_) return false;
    int c;
    bool any = false;
    while ((c = std::getc(file_.get())) != EOF) {
        any = true;
        if (c == '\n') break;
        line.push_back(static_cast<char>(c));
    }
    if (c == EOF && std::ferror(file_.get())) {
        error_ = FileErrorText("Cannot read", path_, errno);
        return false;
    }
    if (!any) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

std::string FileErrorText(const std::string& what, const std::string& path, int err) {
    std::string reason = err ? std::strerror(err) : "unknown error";
    return what + " " + path + ": " + reason;
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(PathFromText(path), ec);
}

bool FolderExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(PathFromText(path), ec);
}

}  // namespace pinforge
