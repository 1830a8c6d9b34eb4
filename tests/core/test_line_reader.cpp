// The block line reader: lines come out the same whatever the block size,
// over a file or over bytes in memory, wherever a block ends.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/files/line_reader.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif
#include "test_support.h"

namespace pinforge {
namespace test_line_reader {

std::vector<std::string> ReadAll(LineReader& reader) {
    std::vector<std::string> lines;
    std::string line;
    while (reader.readLine(line)) lines.push_back(line);
    EXPECT_EQ(reader.error(), "");
    return lines;
}

struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"empty input", "", {}},
        {"LF and CR LF ends", "ab\ncd\r\nef\n", {"ab", "cd", "ef"}},
        {"last line without a line end", "ab\ncd", {"ab", "cd"}},
        {"empty lines kept", "\n\r\n\nx", {"", "", "", "x"}},
        {"a lone CR at the end", "ab\r", {"ab"}},
        {"CR inside a line stays", "a\rb\r\r\n", {"a\rb\r"}},
        {"8-bit and NUL bytes", std::string("\xe9\0\xff\n", 4), {std::string("\xe9\0\xff", 3)}},
        {"lines longer than any small block", std::string(300, 'x') + "\r\n" + std::string(70, 'y'),
         {std::string(300, 'x'), std::string(70, 'y')}},
    };
    return cases;
}

TEST(LineReader, SameLinesForEveryBlockSizeFromAFile) {
    test::TempDir dir;
    for (const Case& c : Cases()) {
        const std::string path = dir.write("in.txt", c.bytes);
        // Block sizes 1 to 9 put a block end at every place of the short
        // cases: inside a line, between CR and LF, right after a line end.
        for (std::size_t block : {1, 2, 3, 4, 5, 6, 7, 8, 9, 64, int(LineReader::kBlockSize)}) {
            LineReader reader(path, block);
            ASSERT_TRUE(reader.isOpen()) << reader.error();
            EXPECT_EQ(ReadAll(reader), c.lines) << c.what << ", block of " << block;
        }
    }
}

TEST(LineReader, SameLinesOverBytes) {
    for (const Case& c : Cases()) {
        LineReader reader = LineReader::OverBytes(c.bytes);
        EXPECT_EQ(ReadAll(reader), c.lines) << c.what;
        std::string_view after;
        EXPECT_FALSE(reader.readLine(after)) << "nothing after the end";
    }
}

TEST(LineReader, ViewOfALineJoinedAcrossBlocksStaysWholeUntilTheNextRead) {
    test::TempDir dir;
    const std::string path = dir.write("in.txt", "first line\nsecond\n");
    LineReader reader(path, 4);
    std::string_view line;
    ASSERT_TRUE(reader.readLine(line));
    EXPECT_EQ(line, "first line");
    ASSERT_TRUE(reader.readLine(line));
    EXPECT_EQ(line, "second");
    EXPECT_FALSE(reader.readLine(line));
    EXPECT_TRUE(line.empty());
}

TEST(LineReader, MissingFileAndFolderAreErrorsNotLines) {
    test::TempDir dir;
    LineReader missing((dir.path() / "none.txt").string());
    EXPECT_FALSE(missing.isOpen());
    EXPECT_NE(missing.error().find("Cannot open"), std::string::npos);
    std::string line;
    EXPECT_FALSE(missing.readLine(line));

    LineReader folder(dir.path().string());
    EXPECT_FALSE(folder.isOpen());
    EXPECT_FALSE(folder.readLine(line));
    EXPECT_EQ(folder.error(), "Cannot read " + dir.path().string() + ": it is a folder, not a file");
}

// The limits end reading with a message instead of a long wait or a growing
// buffer: a file over its size is refused before a byte is read, a line
// over its length where it is met, whatever the block size.
TEST(LineReader, LimitsOfSizeAndLineLength) {
    test::TempDir dir;
    const std::string path = dir.write("lines.txt", "short\r\n" + std::string(20, 'x') + "\r\nafter\n");
    for (std::size_t block : {1, 3, 64}) {
        LineReader reader(path, LineReader::Limits{1000, 19}, block);
        std::vector<std::string> lines;
        std::string line;
        while (reader.readLine(line)) lines.push_back(line);
        EXPECT_EQ(lines, std::vector<std::string>{"short"});
        EXPECT_EQ(reader.error(), path + ", line 2: the line is longer than 19 bytes, the most a line of this file may hold");
        // Twenty bytes and the CR LF: the CR is no part of the line.
        LineReader exact(path, LineReader::Limits{1000, 20}, block);
        while (exact.readLine(line)) {}
        EXPECT_EQ(exact.error(), "");
    }
    LineReader big(path, LineReader::Limits{10, 100});
    EXPECT_FALSE(big.isOpen());
    EXPECT_EQ(big.error(), "Cannot read " + path + ": it holds 35 bytes, more than the 10 bytes a file of this kind may hold");
    const std::string bytes = "a\nb";
    LineReader overBytes = LineReader::OverBytes(bytes, "text", LineReader::Limits{2, 100});
    EXPECT_FALSE(overBytes.isOpen());
}

#ifndef _WIN32
// A FIFO (opened, it would wait for a writer for good), a device that never
// ends (/dev/zero) and a sparse file of a gigabyte: each is refused at once.
TEST(LineReader, SpecialFilesAndHugeFilesAreRefusedAtOnce) {
    test::TempDir dir;
    const std::string fifo = (dir.path() / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string sparse = (dir.path() / "sparse.txt").string();
    std::filesystem::resize_file(dir.write("sparse.txt", "x"), std::uint64_t(1) << 30);
    struct Refused {
        std::string path, says;
    };
    for (const Refused& c : {Refused{fifo, "is not a regular file"}, Refused{"/dev/zero", "is not a regular file"},
                             Refused{sparse, "holds 1073741824 bytes, more than the 67108864 bytes"}}) {
        LineReader reader(c.path, LineReader::Limits{64u << 20, 4096});
        EXPECT_FALSE(reader.isOpen()) << c.path;
        EXPECT_NE(reader.error().find(c.path + ": "), std::string::npos) << reader.error();
        EXPECT_NE(reader.error().find(c.says), std::string::npos) << reader.error();
    }
}
#endif

// What readLineContaining must give: the first line, read one by one, that
// contains the text, and its number.
struct Hit {
    bool found = false;
    std::string line;
    std::size_t number = 0;  // 1-based
};

Hit FirstLineContaining(const std::string& bytes, std::string_view text) {
    LineReader reader = LineReader::OverBytes(bytes);
    std::string_view line;
    for (std::size_t number = 1; reader.readLine(line); ++number)
        if (line.find(text) != std::string_view::npos) return {true, std::string(line), number};
    return {};
}

TEST(LineReader, LineContainingATextIsFoundWhereverTheBlocksEnd) {
    test::TempDir dir;
    const std::string lines = "PIC_NAME:\t16F84\r\nA:\tx\r\n<END>\r\n\r\nPIC_NAME:\t16F84A\r\n" +
                              std::string(40, 'y') + "16F877\nlast 16F877A";
    // The last line without a line end, and with one.
    for (const std::string& bytes : {lines, lines + "\r\n"}) {
        const std::string path = dir.write("db.txt", bytes);
        LineReader whole = LineReader::OverBytes(bytes);
        const std::vector<std::string> all = ReadAll(whole);
        // Texts in the first line, in a line longer than small blocks, in the
        // last line, more than once, and nowhere.
        for (std::string_view text : {"PIC_NAME", "16F84", "16F84A", "yyyy16F877", "16F877A", "<END>", "\t",
                                      "16F999", "\r\n", ""}) {
            const Hit expected = FirstLineContaining(bytes, text);
            for (std::size_t block : {1, 2, 3, 5, 7, 8, 13, 64, int(LineReader::kBlockSize)}) {
                LineReader reader(path, block);
                std::string_view line;
                ASSERT_EQ(reader.readLineContaining(text, line), expected.found)
                    << "'" << text << "', block of " << block;
                EXPECT_EQ(std::string(line), expected.line) << "'" << text << "', block of " << block;
                // The lines passed over are counted; a search that finds nothing
                // ends at the last line.
                EXPECT_EQ(reader.lineNumber(), expected.found ? expected.number : all.size())
                    << "'" << text << "', block of " << block;
                // Reading goes on with the line after it.
                if (expected.found) {
                    std::string_view next;
                    const std::string after =
                        expected.number < all.size() ? all[expected.number] : std::string("(none)");
                    EXPECT_EQ(reader.readLine(next) ? std::string(next) : "(none)", after)
                        << "after '" << text << "', block of " << block;
                }
            }
        }
    }
}

TEST(LineReader, LinesContainingAnyOfAFewTextsComeOneAfterAnother) {
    test::TempDir dir;
    const std::string bytes = "PIC_NAME:\t16F84\r\nPORTA:\tRA0\r\n<END>\r\nPIC_NAME:\t16F84A\r\n" +
                              std::string(40, 'y') + "16F877\nPIC_NAME:\t16F877\r\n16F8\nlast 16F877A";
    const std::string path = dir.write("db.txt", bytes);
    LineReader whole = LineReader::OverBytes(bytes);
    const std::vector<std::string> all = ReadAll(whole);
    for (const std::vector<std::string>& texts :
         std::vector<std::vector<std::string>>{{"PIC_NAME", "16F877"}, {"16F8", "<END>"}, {"RA0"}, {"none", "z"}}) {
        std::vector<std::string> expected;
        for (const auto& line : all)
            if (std::any_of(texts.begin(), texts.end(),
                            [&](const std::string& t) { return line.find(t) != std::string::npos; }))
                expected.push_back(line);
        for (std::size_t block : {1, 2, 3, 5, 7, 8, 13, 64, int(LineReader::kBlockSize)}) {
            LineReader reader(path, block);
            LineReader::Search search(texts);
            std::vector<std::string> got;
            std::string_view line;
            while (reader.readLineContainingAny(search, line)) got.emplace_back(line);
            EXPECT_EQ(got, expected) << texts.front() << ", block of " << block;
            EXPECT_EQ(reader.error(), "");
        }
    }
}

// A seek to a line's start reads on from there as a reader opened there
// would, over a file (whatever the block size, the short read after a seek
// included) and over bytes; the lines before it are still counted when a
// message asks; an error met before the seek is left behind.
TEST(LineReader, ASeekReadsOnFromTheLineAndCountsTheLinesBefore) {
    test::TempDir dir;
    const std::string bytes = "one\r\ntwo\n\r\n" + std::string(30, 'x') + "\r\nfive\nlast";
    const std::string path = dir.write("lines.txt", bytes);
    LineReader whole = LineReader::OverBytes(bytes);
    const std::vector<std::string> all = ReadAll(whole);
    std::vector<std::uint64_t> starts = {0};
    for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
        starts.push_back(at + 1);
    const auto check = [&](LineReader& reader, const std::string& where) {
        // Backwards, so that every seek but the first goes back over lines
        // already read.
        for (std::size_t n = starts.size(); n-- > 0;) {
            ASSERT_TRUE(reader.seekTo(starts[n])) << where;
            EXPECT_EQ(reader.offset(), starts[n]) << where;
            std::vector<std::string> rest;
            std::string_view line;
            for (std::size_t k = n; reader.readLine(line); ++k) {
                if (k == n) {
                    EXPECT_EQ(reader.lineOffset(), starts[n]) << where;
                    EXPECT_EQ(reader.lineNumber(), n + 1) << where << ", line at " << starts[n];
                }
                rest.emplace_back(line);
            }
            EXPECT_EQ(rest, std::vector<std::string>(all.begin() + static_cast<long>(n), all.end()))
                << where << ", from " << starts[n];
            EXPECT_EQ(reader.error(), "") << where;
        }
        ASSERT_TRUE(reader.seekTo(bytes.size() + 10)) << where;
        std::string_view line;
        EXPECT_FALSE(reader.readLine(line)) << where << ": past the end";
    };
    for (std::size_t block : {1, 3, 64, int(LineReader::kBlockSize)}) {
        LineReader reader(path, block);
        EXPECT_EQ(reader.size(), bytes.size());
        check(reader, "block of " + std::to_string(block));
    }
    LineReader overBytes = LineReader::OverBytes(bytes);
    check(overBytes, "over bytes");

    // The line of thirty x is too long; past it, reading goes on after a seek.
    LineReader limited(path, LineReader::Limits{1000, 20}, 8);
    std::string_view line;
    while (limited.readLine(line)) {}
    EXPECT_NE(limited.error().find("line 4: the line is longer than 20 bytes"), std::string::npos) << limited.error();
    ASSERT_TRUE(limited.seekTo(starts[4]));
    ASSERT_TRUE(limited.readLine(line));
    EXPECT_EQ(line, "five");
    EXPECT_EQ(limited.lineNumber(), 5u);
}

}  // namespace test_line_reader
}  // namespace pinforge
