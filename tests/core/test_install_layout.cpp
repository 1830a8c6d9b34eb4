// Where the programs find their bundled data (beside themselves, then the
// installed share/pinforge), where the window keeps its settings file
// (portable beside the program, else the user's folder), and what --version
// says about it.

#include <filesystem>
#include <fstream>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "core/chip/chip_database.h"
#include "core/commands/version_text.h"
#include "core/files/data_folder.h"
#include "core/files/settings_location.h"
#include "core/files/platform/folder_access.h"
#include "core/files/settings_file.h"
#include "test_support.h"

using namespace pinforge;
using pinforge::test::TempDir;
namespace fs = std::filesystem;

namespace test_install_layout {

// A record in the database's form, its facts made up.
std::string Record(const std::string& chip) {
    return "PIC_NAME:\t" + chip +
           "\r\nMAX_MHZ:\t20\r\nCODE_SPACE:\t1792\r\nEEPROM_BYTES:\t64\r\nRAM_BYTES:\t68\r\nI/O_PINS:\t13\r\n"
           "ADC_PINS:\t0\r\nADC_BITS:\t0\r\nCOMPARATORS:\t0\r\nHARDWARE_PWM:\t0\r\n<END>\r\n\r\n";
}
const std::string kTwoChips = Record("16F84A") + Record("16F877A");

// An installed tree: TREE/bin for the programs, TREE/share/pinforge for data.
struct InstalledTree {
    TempDir dir;
    fs::path bin() const { return dir.path() / "bin"; }
    fs::path share() const { return dir.path() / "share" / "pinforge"; }
    InstalledTree() { fs::create_directories(bin()); }
    void Put(const fs::path& folder, const std::string& text = kTwoChips) const {
        fs::create_directories(folder);
        std::ofstream(folder / kDatabaseFileName, std::ios::binary) << text;
    }
};

TEST(DataFolder, LooksBesideTheProgramFirstThenInShare) {
    struct Case {
        const char* name;
        bool beside, shared;
        bool expectBeside;
    };
    const Case cases[] = {
        {"portable copy only", true, false, true},
        {"installed only", false, true, false},
        {"both: the portable copy wins", true, true, true},
        // Neither: the place beside the program, which the message names.
        {"neither", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstalledTree tree;
        if (c.beside) tree.Put(tree.bin());
        if (c.shared) tree.Put(tree.share());
        const fs::path found = FindDataFile(tree.bin(), kDatabaseFileName);
        EXPECT_EQ(found, (c.expectBeside ? tree.bin() : tree.share()) / kDatabaseFileName);
    }
}

TEST(DataFolder, TheInstalledPlaceIsNamedWithoutDotDot) {
    const auto candidates = DataFileCandidates(fs::path("/usr/bin"), "Pinforge_ConfigBits.txt");
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0], fs::path("/usr/bin/Pinforge_ConfigBits.txt"));
    EXPECT_EQ(candidates[1], fs::path("/usr/share/pinforge/Pinforge_ConfigBits.txt"));
}

TEST(SettingsLocation, PortableOnlyWithAFileBesideAWritableProgramFolder) {
    struct Case {
        const char* name;
        bool exists, writable;
        const char* userFolder;
        bool portable;
    };
    const Case cases[] = {
        {"portable file present", true, true, "/home/u/.config/Pinforge", true},
        {"no file beside the program", false, true, "/home/u/.config/Pinforge", false},
        {"file beside a read-only program folder", true, false, "/home/u/.config/Pinforge", false},
        {"installed program, first start", false, false, "/home/u/.config/Pinforge", false},
        {"no user folder known", false, false, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SettingsLocation where =
            ChooseSettingsLocation({fs::path("/opt/pf/pinforge.ini"), c.exists, c.writable, fs::path(c.userFolder)});
        EXPECT_EQ(where.portable, c.portable);
        EXPECT_EQ(where.file, c.portable ? fs::path("/opt/pf/pinforge.ini")
                                         : fs::path(c.userFolder) / "pinforge.ini");
    }
}

TEST(SettingsLocation, GatheredFromTheDisk) {
    TempDir dir;
    const fs::path user = dir.path() / "config" / "Pinforge";
    EXPECT_EQ(ChooseSettingsLocation(GatherSettingsFacts(dir.path(), "pinforge.ini", user)).file,
              user / "pinforge.ini");
    dir.write("pinforge.ini", "[Values]\r\nUCIndex=1\r\n");
    const SettingsLocation portable = ChooseSettingsLocation(GatherSettingsFacts(dir.path(), "pinforge.ini", user));
    EXPECT_TRUE(portable.portable);
    EXPECT_EQ(portable.file, dir.path() / "pinforge.ini");
    // The probe left nothing behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(SettingsLocation, ReadOnlyProgramFolderSendsSettingsToTheUser) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX permission bits";
#else
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    TempDir dir;
    const fs::path program = dir.path() / "bin";
    fs::create_directories(program);
    std::ofstream(program / "pinforge.ini") << "[Values]\nUCIndex=1\n";
    fs::permissions(program, fs::perms::owner_read | fs::perms::owner_exec);
    const SettingsLocation where =
        ChooseSettingsLocation(GatherSettingsFacts(program, "pinforge.ini", dir.path() / "user"));
    fs::permissions(program, fs::perms::owner_all);
    EXPECT_FALSE(where.portable);
    EXPECT_EQ(where.file, dir.path() / "user" / "pinforge.ini");
#endif
}

TEST(FolderAccess, OnlyAFolderThatTakesAFileCounts) {
    TempDir dir;
    EXPECT_TRUE(FolderTakesNewFiles(dir.path()));
    EXPECT_FALSE(FolderTakesNewFiles(dir.path() / "missing"));
    EXPECT_FALSE(FolderTakesNewFiles(fs::path(dir.write("file", "x"))));
#ifdef __linux__
    // Read-only even for root.
    EXPECT_FALSE(FolderTakesNewFiles("/proc"));
#endif
}

TEST(WriteIniInteger, TheFirstWriteMakesTheUsersFolder) {
    TempDir dir;
    const fs::path file = dir.path() / "config" / "Pinforge" / "pinforge.ini";
    ASSERT_EQ(WriteIniInteger(file.string(), "Values", "UCIndex", 3), IniWriteStatus::Ok);
    EXPECT_EQ(ReadIniInteger(file.string(), "Values", "UCIndex").value, 3);
    // A file where a folder must go is a clear failure, not a crash.
    const fs::path blocked = fs::path(dir.write("plain", "x")) / "sub" / "pinforge.ini";
    std::string reason;
    EXPECT_NE(WriteIniInteger(blocked.string(), "Values", "UCIndex", 3, &reason), IniWriteStatus::Ok);
    EXPECT_NE(reason.find("plain"), std::string::npos) << reason;
}

TEST(VersionText, NamesTheToolTheVersionAndTheDatabaseFound) {
    InstalledTree tree;
    auto lines = VersionLines("pinforge-header", tree.bin());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "pinforge-header (Pinforge) " + std::string(PinforgeVersion()));
    EXPECT_NE(lines[1].find("none found"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find((tree.share() / kDatabaseFileName).string()), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find(kLicenceName), std::string::npos);

    tree.Put(tree.share());
    lines = VersionLines("pinforge-db", tree.bin());
    EXPECT_EQ(lines[1], "Chip database: " + (tree.share() / kDatabaseFileName).string() + " (2 chips)");

    tree.Put(tree.bin(), Record("16F84A"));
    EXPECT_EQ(VersionLines("pinforge-db", tree.bin())[1],
              "Chip database: " + (tree.bin() / kDatabaseFileName).string() + " (1 chip)");
}

}  // namespace test_install_layout
