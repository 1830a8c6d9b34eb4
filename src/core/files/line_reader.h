#pragma once
// Reads text as 8-bit bytes, one line at a time: from a file in large blocks
// (never the whole file at once), or from bytes already in memory. Lines may
// end in LF or CR LF; the line end is not part of the line. A last line
// without a line end is still a line; an empty input has no lines.
//
// Only a regular file is read (platform/open_for_reading.h: a FIFO or a
// device is refused at once, not waited for). Limits, where given, bound the
// file's size and each line's length: past either, reading ends with an
// error that says so, so no input makes the reader wait or grow for good.
//
//   LineReader reader(path);                      // a file
//   LineReader reader = LineReader::OverBytes(b); // bytes the caller keeps
//   std::string_view line;
//   while (reader.readLine(line)) ...             // view valid until next call
//   if (!reader.error().empty()) ...              // a read error ended it

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pinforge {

class LineReader {
public:
    static constexpr std::size_t kBlockSize = 64 * 1024;

    struct Limits {
        std::uint64_t maxFileBytes = UINT64_MAX;  // the file's size, when opened and as read
        std::size_t maxLineBytes = SIZE_MAX;      // a line without its line end
    };

    // Opens the file. `blockSize` is how many bytes each read asks for (at
    // least 1); lines longer than a block are joined across blocks.
    explicit LineReader(const std::string& path, std::size_t blockSize = kBlockSize);
    LineReader(const std::string& path, Limits limits, std::size_t blockSize = kBlockSize);

    // Reads `bytes`, which are not copied: they must outlive the reader.
    // `name` stands for the path in error texts.
    static LineReader OverBytes(std::string_view bytes, std::string name = "(memory)");
    // The same with limits (the bytes' size counts as the file's).
    static LineReader OverBytes(std::string_view bytes, std::string name, Limits limits);

    LineReader(LineReader&&) noexcept = default;
    LineReader& operator=(LineReader&&) noexcept = default;

    // False when the file could not be opened; error() then says why.
    bool isOpen() const { return open_; }

    // The next line as a view into the reader's buffer, valid until the next
    // call. False at the end of the input or on a read error (error() is
    // then non-empty); `line` is then empty.
    // Inline, as it runs for each of the database's 20,000 lines: nearly
    // every line lies whole in the block, its line end with it, and is given
    // at once; the rest is left to readLineSlowly.
    bool readLine(std::string_view& line) {
        if (pos_ != end_ && error_.empty()) {
            const std::size_t left = static_cast<std::size_t>(end_ - pos_);
            if (const auto* lf = static_cast<const char*>(std::memchr(pos_, '\n', left))) {
                std::size_t size = static_cast<std::size_t>(lf - pos_);
                if (size > 0 && lf[-1] == '\r') --size;
                if (size <= limits_.maxLineBytes) {
                    lineStart_ = offsetOf(pos_);
                    if (counted_) ++lineNumber_;
                    line = std::string_view(pos_, size);
                    pos_ = lf + 1;
                    return true;
                }
            }
        }
        return readLineSlowly(line);
    }
    // The same, copied into `line`.
    bool readLine(std::string& line);

    // Reads on to the first line that contains `text` and gives it as
    // readLine does; the lines before it are passed over in whole blocks,
    // not one by one. False when no further line contains it (at the end of
    // the input, or on a read error).
    bool readLineContaining(std::string_view text, std::string_view& line);

    // A few texts to read on to, any of them, with what is known of where
    // they occur in the reader's current block. Make a new one when the
    // texts change.
    class Search {
    public:
        explicit Search(std::vector<std::string> texts) : texts_(std::move(texts)) {}
        const std::vector<std::string>& texts() const { return texts_; }

    private:
        friend class LineReader;
        std::vector<std::string> texts_;
        std::vector<const char*> next_;  // next occurrence in the block, or its end
        std::size_t block_ = 0;          // the block next_ was found in; 0: none
    };
    // Reads on to the first line that holds any of the search's texts and
    // gives it as readLine does; other lines pass as with readLineContaining.
    // Calls of readLine may come in between.
    bool readLineContainingAny(Search& search, std::string_view& line);

    // Reads on from byte `offset` of the input, which should be a line's
    // start (past the end: nothing more to read), as if the input had just
    // been opened there: an error of the reading before is dropped. The
    // lines before the offset are not counted until lineNumber() is asked,
    // which reads them again. After a seek the first read is a short one, so
    // that a look at a few lines here and there does not read whole blocks.
    // False, with error() saying why, when the file cannot be moved in.
    bool seekTo(std::uint64_t offset);
    // The input's size in bytes, as it was opened.
    std::uint64_t size() const { return size_; }
    // The byte offset of the next byte to be read.
    std::uint64_t offset() const { return offsetOf(pos_); }
    // The byte offset at which the line last given starts.
    std::uint64_t lineOffset() const { return lineStart_; }

    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }
    // The 1-based number of the line last given (by any of the reads), 0
    // before the first; lines passed over count too, so after a search that
    // found nothing it is the number of the input's last line. Lines read one
    // by one are counted as they come; after lines were passed over in
    // blocks, the first call counts the newlines before the line then,
    // reading the file's start again (only messages ask, so a search does not
    // pay for counting).
    std::size_t lineNumber();

private:
    LineReader() = default;
    // readLine for a line that runs over the end of the block, or is too
    // long, or after the end or an error.
    bool readLineSlowly(std::string_view& line);
    // A search reached the end of the input; gives false.
    bool endOfSearch();
    // Reads the next block of the file; false at its end or on an error.
    bool fill();
    // Moves pos_ on to the start of the line that holds `at` (within the
    // block), counting the lines passed.
    void passOverTo(const char* at);
    // Sets the error for a line longer than the limit that begins at byte
    // `start`; gives false.
    bool lineTooLong(std::uint64_t start);
    // The file's byte offset of `at`, a place in the current block.
    std::uint64_t offsetOf(const char* at) const { return baseOffset_ + static_cast<std::uint64_t>(at - base_); }
    // The newlines in the input's first `offset` bytes.
    std::size_t newlinesBefore(std::uint64_t offset) const;

    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::string path_;
    std::unique_ptr<std::FILE, Closer> file_;  // null when reading bytes
    std::unique_ptr<char[]> block_;
    std::size_t blockSize_ = 0;
    std::size_t fillSize_ = 0;   // how much the next read asks for: short after a seek, then growing
    std::uint64_t size_ = 0;
    const char* pos_ = nullptr;  // unread bytes of the block (or of the bytes)
    const char* end_ = nullptr;
    std::string joined_;         // a line that spans blocks
    std::size_t blocks_ = 1;     // blocks read so far, counting the bytes as one
    const char* base_ = nullptr;     // the start of the block (or of the bytes)
    std::uint64_t baseOffset_ = 0;   // its offset in the file
    std::uint64_t lineStart_ = 0;    // the offset of the line last given
    std::size_t lineNumber_ = 0;     // its number, when `counted_`
    bool counted_ = true;            // no line passed over since lineNumber_ was right
    bool passedToEnd_ = false;       // a search passed over lines to the input's end
    std::uint64_t bytesRead_ = 0;
    Limits limits_;
    bool open_ = false;
    std::string error_;
};

// "Cannot open FILE: REASON" and the like, for messages to the user.
std::string FileErrorText(const std::string& what, const std::string& path, int err);

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
// Whether anything stands at the path (a file, a folder, a device, a pipe,
// a link, even a broken one).
bool PathExists(const std::string& path);

}  // namespace pinforge
