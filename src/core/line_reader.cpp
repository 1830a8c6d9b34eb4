#include "core/line_reader.h"
#include "core/platform/path_text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace pinforge {

LineReader::LineReader(const std::string& path, std::size_t blockSize)
    : path_(path), blockSize_(std::max<std::size_t>(blockSize, 1)) {
    errno = 0;
    file_.reset(std::fopen(path.c_str(), "rb"));
    if (!file_) {
        error_ = FileErrorText("Cannot open", path, errno);
        return;
    }
    // Blocks go straight from the file into our buffer, not through stdio's.
    std::setvbuf(file_.get(), nullptr, _IONBF, 0);
    block_.reset(new char[blockSize_]);  // not cleared: every byte is read before use
    open_ = true;
}

LineReader LineReader::OverBytes(std::string_view bytes, std::string name) {
    LineReader reader;
    reader.path_ = std::move(name);
    reader.pos_ = bytes.data();
    reader.end_ = bytes.data() + bytes.size();
    reader.open_ = true;
    return reader;
}

bool LineReader::fill() {
    if (!file_) return false;  // bytes in memory: nothing more to come
    errno = 0;
    const std::size_t got = std::fread(block_.get(), 1, blockSize_, file_.get());
    if (got == 0) {
        if (std::ferror(file_.get())) error_ = FileErrorText("Cannot read", path_, errno);
        return false;
    }
    pos_ = block_.get();
    end_ = pos_ + got;
    return true;
}

bool LineReader::readLine(std::string_view& line) {
    line = {};
    if (!open_ || !error_.empty()) return false;
    bool joining = false;  // part of the line is in joined_
    for (;;) {
        if (pos_ == end_ && !fill()) {
            if (!error_.empty() || !joining) return false;
            line = joined_;  // the last line, without a line end
            break;
        }
        const auto* lf = static_cast<const char*>(std::memchr(pos_, '\n', end_ - pos_));
        if (lf && !joining) {
            line = std::string_view(pos_, lf - pos_);
            pos_ = lf + 1;
            break;
        }
        if (!joining) joined_.clear();
        joining = true;
        const char* stop = lf ? lf : end_;
        joined_.append(pos_, stop);
        pos_ = lf ? lf + 1 : end_;
        if (lf) {
            line = joined_;
            break;
        }
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
}

bool LineReader::readLine(std::string& line) {
    std::string_view view;
    const bool got = readLine(view);
    line.assign(view);
    return got;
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
