#pragma once
// Reads a text file as 8-bit bytes, one line at a time, never the whole file.
// Lines may end in LF or CR LF; the line end is not part of the line.

#include <cstdio>
#include <memory>
#include <string>

namespace pinforge {

class LineReader {
public:
    explicit LineReader(const std::string& path);

    // False when the file could not be opened; error() then says why.
    bool isOpen() const { return file_ != nullptr; }
    // Reads the next line into `line`. False at the end of the file or on a
    // read error (error() is then non-empty).
    bool readLine(std::string& line);
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::string path_;
    std::unique_ptr<std::FILE, Closer> file_;
    std::string error_;
};

// "Cannot open FILE: REASON" and the like, for messages to the user.
std::string FileErrorText(const std::string& what, const std::string& path, int err);

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);

}  // namespace pinforge
