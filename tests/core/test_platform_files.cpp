// Files as every platform names and replaces them: an output replaced whole,
// file names outside ASCII, the builder's default folder and its separators.
// These run on Linux and, cross-built, on Windows (under Wine in CI).

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/builder/database_tool.h"
#include "core/chip/chip_database.h"
#include "core/files/developer_paths.h"
#include "test_support.h"

using namespace pinforge;
using pinforge::test::TempDir;
namespace fs = std::filesystem;

namespace test_platform_files {

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A UTF-8 name as the tools take it from their command line.
std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

const std::string kRecord =
    "PIC_NAME:\t16F84A\r\nMAX_MHZ:\t20\r\nCODE_SPACE:\t1792\r\nEEPROM_BYTES:\t64\r\nRAM_BYTES:\t68\r\n"
    "I/O_PINS:\t13\r\nADC_PINS:\t0\r\nADC_BITS:\t0\r\nCOMPARATORS:\t0\r\nHARDWARE_PWM:\t0\r\n<END>\r\n";

TEST(PlatformFiles, ReplacingAnExistingFileLeavesTheNewBytesAndNoTemporaryFile) {
    TempDir dir;
    const std::string target = dir.write("Pinforge_CONFIGs.txt", "old contents, longer than the new\r\n");
    ASSERT_FALSE(WriteFileReplacing(target, "new\r\nlines\n\r\n").has_value());
    // Bytes as written: no CR added before LF, none taken away.
    EXPECT_EQ(ReadBytes(target), "new\r\nlines\n\r\n");
    ASSERT_FALSE(WriteFileReplacing(target, "again").has_value());
    EXPECT_EQ(ReadBytes(target), "again");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1) << "a temporary file was left beside the output";
}

TEST(PlatformFiles, NamesOutsideAsciiAreWrittenAndRead) {
    TempDir dir;
    const fs::path folder = dir.path() / fs::path(u8"Projekte \u00e9t\u00e9 \u0444\u0430\u0439\u043b");
    fs::create_directories(folder);
    const std::string database = Utf8(folder / u8"Pinforge_CONFIGs \u00fc.txt");
    ASSERT_FALSE(WriteFileReplacing(database, kRecord).has_value());
    EXPECT_TRUE(fs::exists(folder / u8"Pinforge_CONFIGs \u00fc.txt"));

    const ChipList list = LoadChipList(database);
    ASSERT_EQ(list.names, std::vector<std::string>{"16F84A"});
    EXPECT_FALSE(FindChipRecord(database, "16F84A").lines.empty());
}

TEST(PlatformFiles, DefaultBuilderFolder) {
#ifdef _WIN32
    EXPECT_EQ(DefaultBuilderPath(), "C:\\Pinforge");
#else
    if (const char* home = std::getenv("HOME"); home && *home) {
        EXPECT_EQ(DefaultBuilderPath(), (fs::path(home) / "Pinforge").string());
    }
#endif
}

#ifdef _WIN32
// A builder folder typed as Windows users type it: drive letter, backslashes,
// a trailing backslash, or forward slashes.
TEST(PlatformFiles, BuilderFolderWithBackslashesAndDriveLetter) {
    TempDir dir;
    dir.write("builder/Files/MEL_PICs.txt", "PIC16F84A\t\r\n");
    dir.write("builder/Device/PIC16F84A.DEV",
              "device (name=PIC16F84A)\nsfr (key=PORTA addr=0x5 size=1)\n  reset (por='00000000')\n"
              "  bit (names='- - - RA4 RA3 RA2 RA1 RA0' width='1 1 1 1 1 1 1 1')\n");
    const std::string chips = dir.write("chips.txt", "16F84A\r\n");
    const std::string native = (dir.path() / "builder").make_preferred().string();
    ASSERT_EQ(native.substr(1, 2), ":\\") << native;
    for (const std::string& builder : {native, native + "\\", fs::path(native).generic_string()}) {
        DatabaseToolOptions options;
        options.builderPath = builder;
        options.chipsFile = chips;
        options.outputFile = (dir.path() / "out.txt").string();
        std::ostringstream out, err;
        EXPECT_EQ(RunDatabaseTool(options, out, err), 0) << builder << ": " << err.str();
        EXPECT_NE(ReadBytes(options.outputFile).find("PORTA:\t-\t-\t-\tRA4"), std::string::npos) << builder;
    }
}
#endif

}  // namespace test_platform_files
