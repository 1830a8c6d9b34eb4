#include "core/files/line_reader.h"
#include "core/files/platform/open_for_reading.h"
#include "core/files/platform/path_text.h"

#include <algorithm>
#include <functional>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace pinforge {

LineReader::LineReader(const std::string& path, std::size_t blockSize) : LineReader(path, Limits{}, blockSize) {}

LineReader::LineReader(const std::string& path, Limits limits, std::size_t blockSize)
    : path_(path), blockSize_(std::max<std::size_t>(blockSize, 1)), fillSize_(blockSize_), limits_(limits) {
    platform::OpenedForReading opened = platform::OpenForReading(path, limits.maxFileBytes);
    if (!opened.file) {
        error_ = std::move(opened.error);
        return;
    }
    file_.reset(opened.file);
    size_ = opened.size;
    // Blocks go straight from the file into our buffer, not through stdio's.
    std::setvbuf(file_.get(), nullptr, _IONBF, 0);
    block_.reset(new char[blockSize_]);  // not cleared: every byte is read before use
    open_ = true;
}

LineReader LineReader::OverBytes(std::string_view bytes, std::string name) {
    return OverBytes(bytes, std::move(name), Limits{});
}

LineReader LineReader::OverBytes(std::string_view bytes, std::string name, Limits limits) {
    LineReader reader;
    reader.path_ = std::move(name);
    reader.limits_ = limits;
    if (bytes.size() > limits.maxFileBytes) {
        reader.error_ = "Cannot read " + reader.path_ + ": it holds " + std::to_string(bytes.size()) +
                        " bytes, more than the " + std::to_string(limits.maxFileBytes) +
                        " bytes a file of this kind may hold";
        return reader;
    }
    reader.pos_ = reader.base_ = bytes.data();
    reader.end_ = bytes.data() + bytes.size();
    reader.size_ = bytes.size();
    reader.open_ = true;
    return reader;
}

void LineReader::passOverTo(const char* at) {
    const char* start = at;
    while (start > pos_ && start[-1] != '\n') --start;
    if (start > pos_) counted_ = false;  // a line end was passed: lines went by uncounted
    pos_ = start;
}

std::size_t LineReader::newlinesBefore(std::uint64_t offset) const {
    if (!file_) return static_cast<std::size_t>(std::count(base_, base_ + offset, '\n'));
    platform::OpenedForReading again = platform::OpenForReading(path_);
    if (!again.file) return 0;
    const std::unique_ptr<std::FILE, Closer> file(again.file);
    std::vector<char> block(kBlockSize);
    std::size_t count = 0;
    while (offset > 0) {
        const std::size_t got = std::fread(block.data(), 1, std::min<std::uint64_t>(offset, block.size()), file.get());
        if (got == 0) break;
        count += static_cast<std::size_t>(std::count(block.data(), block.data() + got, '\n'));
        offset -= got;
    }
    return count;
}

std::size_t LineReader::lineNumber() {
    if (!counted_) {
        if (passedToEnd_) {
            // The lines of the whole input: its newlines, and a last line
            // without one.
            const std::uint64_t size = offsetOf(end_);
            lineNumber_ = newlinesBefore(size) + (size > 0 && end_[-1] != '\n' ? 1 : 0);
        } else {
            lineNumber_ = newlinesBefore(lineStart_) + 1;
        }
        counted_ = true;
    }
    return lineNumber_;
}

bool LineReader::endOfSearch() {
    // Lines went by uncounted up to the end: the line last given is then the
    // input's last line, so that a message about the end can name the line
    // after it.
    if (error_.empty() && !counted_) passedToEnd_ = true;
    return false;
}

bool LineReader::lineTooLong(std::uint64_t start) {
    const std::size_t number = counted_ ? lineNumber_ + 1 : newlinesBefore(start) + 1;
    error_ = path_ + ", line " + std::to_string(number) + ": the line is longer than " +
             std::to_string(limits_.maxLineBytes) + " bytes, the most a line of this file may hold";
    return false;
}

bool LineReader::fill() {
    if (!file_) return false;  // bytes in memory: nothing more to come
    errno = 0;
    const std::size_t got = std::fread(block_.get(), 1, fillSize_, file_.get());
    fillSize_ = std::min(blockSize_, fillSize_ * 2);
    if (got == 0) {
        if (std::ferror(file_.get())) error_ = FileErrorText("Cannot read", path_, errno);
        return false;
    }
    // A file that grows while it is read is still held to its limit.
    bytesRead_ += got;
    if (bytesRead_ > limits_.maxFileBytes) {
        error_ = "Cannot read " + path_ + ": it grew past the " + std::to_string(limits_.maxFileBytes) +
                 " bytes a file of this kind may hold while it was read";
        return false;
    }
    baseOffset_ = bytesRead_ - got;
    pos_ = base_ = block_.get();
    end_ = pos_ + got;
    ++blocks_;
    return true;
}

bool LineReader::seekTo(std::uint64_t offset) {
    if (!open_) return false;
    error_.clear();
    joined_.clear();
    passedToEnd_ = false;
    lineStart_ = offset;
    lineNumber_ = 0;
    counted_ = offset == 0;
    ++blocks_;  // what a Search knew of where its texts stand is left behind
    if (!file_) {
        pos_ = base_ + std::min(offset, size_);
        return true;
    }
    // Data files are held to far less than the 2 GiB a long reaches on Windows.
    if (offset > static_cast<std::uint64_t>(LONG_MAX) ||
        std::fseek(file_.get(), static_cast<long>(offset), SEEK_SET) != 0) {
        error_ = FileErrorText("Cannot read", path_, offset > static_cast<std::uint64_t>(LONG_MAX) ? EOVERFLOW : errno);
        return false;
    }
    pos_ = end_ = base_ = block_.get();
    baseOffset_ = bytesRead_ = offset;
    // A few kilobytes hold a record's first lines.
    fillSize_ = std::min<std::size_t>(blockSize_, 4096);
    return true;
}

bool LineReader::readLineSlowly(std::string_view& line) {
    line = {};
    if (!open_ || !error_.empty()) return false;
    // The line end's CR is one byte more than the line may hold.
    const std::size_t most = limits_.maxLineBytes == SIZE_MAX ? SIZE_MAX : limits_.maxLineBytes + 1;
    const std::uint64_t start = offsetOf(pos_);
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
        // A line without end (a file of one endless line) stops here rather
        // than growing the buffer.
        if (joined_.size() + static_cast<std::size_t>(stop - pos_) > most) return lineTooLong(start);
        joined_.append(pos_, stop);
        pos_ = lf ? lf + 1 : end_;
        if (lf) {
            line = joined_;
            break;
        }
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > limits_.maxLineBytes) {
        line = {};
        return lineTooLong(start);
    }
    lineStart_ = start;
    if (counted_) ++lineNumber_;
    return true;
}

namespace {

// Where `text` first occurs in [from, to), or `to`. The C library's memmem,
// where there is one, is faster than the standard searcher on short texts;
// elsewhere the searcher is built once per call of readLineContaining, not
// per block (its table is most of a short search's cost).
#if defined(__GLIBC__) || defined(__APPLE__)
class TextFinder {
public:
    explicit TextFinder(std::string_view text) : text_(text) {}
    const char* operator()(const char* from, const char* to) const {
        const void* at = memmem(from, static_cast<std::size_t>(to - from), text_.data(), text_.size());
        return at ? static_cast<const char*>(at) : to;
    }

private:
    std::string_view text_;
};
#else
class TextFinder {
public:
    explicit TextFinder(std::string_view text) : search_(text.begin(), text.end()) {}
    const char* operator()(const char* from, const char* to) const { return std::search(from, to, search_); }

private:
    std::boyer_moore_horspool_searcher<std::string_view::const_iterator> search_;
};
#endif

}  // namespace

bool LineReader::readLineContaining(std::string_view text, std::string_view& line) {
    // A text with a line end in it, or none at all, is looked for line by line.
    if (text.empty() || text.find_first_of("\r\n") != std::string_view::npos) {
        while (readLine(line))
            if (line.find(text) != std::string_view::npos) return true;
        return false;
    }
    const TextFinder find(text);
    line = {};
    if (!open_ || !error_.empty()) return false;
    for (;;) {
        if (pos_ == end_ && !fill()) {
            line = {};
            return endOfSearch();
        }
        // The text holds no line end, so where it occurs in the block it lies
        // within one line, which is the line wanted.
        const char* found = find(pos_, end_);
        if (found != end_) {
            passOverTo(found);
            return readLine(line);
        }
        // Not in this block; it may still begin in the block's last line and
        // end in the next block, so that line is read whole and looked at.
        passOverTo(end_);
        if (pos_ == end_) continue;  // the block ended with a line end
        if (!readLine(line)) return false;
        if (line.find(text) != std::string_view::npos) return true;
    }
}

bool LineReader::readLineContainingAny(Search& search, std::string_view& line) {
    const auto& texts = search.texts_;
    auto holdsAny = [&texts](std::string_view l) {
        for (const auto& t : texts)
            if (l.find(t) != std::string_view::npos) return true;
        return false;
    };
    // Texts with line ends in them, or none at all, are looked for line by line.
    const bool plain = !texts.empty() && std::none_of(texts.begin(), texts.end(), [](const std::string& t) {
        return t.empty() || t.find_first_of("\r\n") != std::string::npos;
    });
    if (!plain) {
        while (readLine(line))
            if (holdsAny(line)) return true;
        return false;
    }
    line = {};
    if (!open_ || !error_.empty()) return false;
    for (;;) {
        if (pos_ == end_ && !fill()) {
            line = {};
            return endOfSearch();
        }
        if (search.block_ != blocks_) {
            search.next_.assign(texts.size(), nullptr);  // nothing known in this block
            search.block_ = blocks_;
        }
        // The earliest occurrence of any text from here on; where one was
        // found before, behind us, it is looked for again from here.
        const char* first = end_;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const char*& next = search.next_[i];
            if (!next || (next < pos_ && next != end_)) {
                const std::string_view t = texts[i];
                const void* at = nullptr;
#if defined(__GLIBC__) || defined(__APPLE__)
                at = memmem(pos_, static_cast<std::size_t>(end_ - pos_), t.data(), t.size());
#else
                const char* found = std::search(pos_, end_, t.begin(), t.end());
                if (found != end_) at = found;
#endif
                next = at ? static_cast<const char*>(at) : end_;
            }
            first = std::min(first, next);
        }
        if (first != end_) {
            passOverTo(first);
            return readLine(line);
        }
        // None in this block; one may begin in its last line and end in the
        // next block, so that line is read whole and looked at.
        passOverTo(end_);
        if (pos_ == end_) continue;
        if (!readLine(line)) return false;
        if (holdsAny(line)) return true;
    }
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

bool PathExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(PathFromText(path), ec));
}

}  // namespace pinforge
