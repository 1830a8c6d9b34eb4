// A folder tree and the files that go with it written as one change
// (WriteFilesAtomically): cut short at any step, as a kill would, the next
// write finds either every old file or every new one, and no temporary
// folder stays behind.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/files/atomic_file.h"
#include "core/files/file_steps.h"
#include "test_support.h"

#ifndef _WIN32
#include "test_child_process.h"
#endif

namespace fs = std::filesystem;

namespace pinforge {
namespace test_folder_write {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Leftovers(const fs::path& root) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root))
        if (entry.path().filename().string().rfind("pinforge-tmp-", 0) == 0) names.push_back(entry.path().string());
    return names;
}

// The builder's two folders and the configuration-bits file beside them, all
// from one version.
struct Output {
    test::TempDir dir;
    fs::path root = dir.path() / "builder";
    fs::path bits = dir.path() / "bits.txt";

    std::optional<std::string> Write(const std::string& version, Durability durability = Durability::Synced) const {
        StagedFile staged;
        if (auto error = staged.Stage(bits.string(), "bits " + version, durability)) return error;
        return WriteFilesAtomically(root, {{"Device/PIC16F84.DEV", "device " + version},
                                           {"Files/MEL_PICs.txt", "facts " + version}},
                                    {&staged}, durability);
    }
    // The version every output holds, or "mixed".
    std::string Version() const {
        const std::string device = ReadAll(root / "Device/PIC16F84.DEV"), facts = ReadAll(root / "Files/MEL_PICs.txt"),
                          staged = ReadAll(bits);
        const std::string version = device.substr(device.find(' ') + 1);
        if (facts != "facts " + version || staged != "bits " + version) return "mixed: " + device + ", " + facts + ", " + staged;
        return version;
    }
};

// A scratch write (not synced to the disk) replaces the same files the same way.
TEST(FolderWrite, WritesTheFoldersAndTheStagedFilesTogether) {
    for (const Durability durability : {Durability::Synced, Durability::Scratch}) {
        Output out;
        ASSERT_EQ(out.Write("A", durability), std::nullopt);
        EXPECT_EQ(out.Version(), "A");
        ASSERT_EQ(out.Write("B", durability), std::nullopt);
        EXPECT_EQ(out.Version(), "B");
        EXPECT_TRUE(Leftovers(out.root).empty());
        EXPECT_EQ(std::distance(fs::directory_iterator(out.dir.path()), fs::directory_iterator()), 2);  // no staged file left
    }
}

// Of many files written together, one that cannot be written (here a file
// where the write makes a folder of the same name) fails the whole write: it
// is named as the user knows it, and the old files all stay.
TEST(FolderWrite, AFileThatCannotBeWrittenLeavesEveryOldFile) {
    Output out;
    ASSERT_EQ(out.Write("A"), std::nullopt);
    std::vector<FileToWrite> files;
    for (int i = 0; i < 50; ++i) files.push_back({"Device/PIC" + std::to_string(i) + ".DEV", "device B"});
    files.push_back({"Files/MEL_PICs.txt", "facts B"});
    files.push_back({"Files/MEL_PICs.txt/inside", "in the way"});
    const auto error = WriteFilesAtomically(out.root, files, {}, Durability::Scratch);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find((out.root / fs::path("Files/MEL_PICs.txt")).string()), std::string::npos) << *error;
    EXPECT_EQ(out.Version(), "A");
    EXPECT_FALSE(fs::exists(out.root / "Device" / "PIC0.DEV"));
    EXPECT_TRUE(Leftovers(out.root).empty());
}

// What a killed writer of an older program left: a temporary folder with
// half its files and no mark. It is removed by the next write, and by
// FinishFolderWrites, once older than a writer needs to mark it.
TEST(FolderWrite, ALeftoverTemporaryFolderIsRemoved) {
    Output out;
    ASSERT_EQ(out.Write("A"), std::nullopt);
    const fs::path leftover = out.root / "pinforge-tmp-0123456789abcdef";
    out.dir.write("builder/pinforge-tmp-0123456789abcdef/new/Device/PIC16F84.DEV", std::string(100000, 'x'));
    // A fresh one may be a writer's that has not yet marked it.
    FinishFolderWrites(out.root);
    EXPECT_TRUE(fs::exists(leftover));
    fs::last_write_time(leftover, fs::file_time_type::clock::now() - std::chrono::minutes(5));
    FinishFolderWrites(out.root);
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_EQ(out.Version(), "A");
}

// The plan of a cut commit lies in the builder folder, which others may
// write to: it is followed only as far as a commit would have written it.
TEST(FolderWrite, APlanIsFollowedOnlyWithinWhatACommitWrites) {
    Output out;
    ASSERT_EQ(out.Write("A"), std::nullopt);
    const std::string victim = out.dir.write("victim.txt", "mine");
    const std::string other = out.dir.write("victim.txt.bak", "not mine");
    const std::string staged = out.dir.write("bits.txt.pinforge-tmp-00000000000000ab", "bits B");
    out.dir.write("elsewhere/Device/PIC16F84.DEV", "elsewhere");
    file_steps::CommitPlan plan;
    plan.folders = {"../elsewhere", "..", "pinforge-tmp-1"};
    plan.files = {{other, victim}, {staged, out.bits.string()}};
    const fs::path temp = out.root / "pinforge-tmp-00000000000000cd";
    out.dir.write("builder/pinforge-tmp-00000000000000cd/commit", file_steps::CommitPlanText(plan));
    fs::last_write_time(temp, fs::file_time_type::clock::now() - std::chrono::minutes(5));
    ASSERT_EQ(file_steps::ParseCommitPlan(ReadAll(temp / "commit")), plan);
    FinishFolderWrites(out.root);
    EXPECT_EQ(ReadAll(victim), "mine");
    EXPECT_EQ(ReadAll(other), "not mine");
    EXPECT_EQ(ReadAll(out.dir.path() / "elsewhere/Device/PIC16F84.DEV"), "elsewhere");
    EXPECT_EQ(ReadAll(out.bits), "bits B");  // its own staged file
    EXPECT_FALSE(fs::exists(temp));
}

// A plan is read only in the form a commit writes it: anything else (a
// length with a leading zero, a folder after the files, a field cut short, a
// line without its end) is no plan, and one that is read writes back as the same bytes.
TEST(FolderWrite, APlanIsReadOnlyInTheFormACommitWrites) {
    const std::string heading = "pinforge-folder-write 1\n";
    for (const std::string body : {"", "folder 6:Device\n", "folder 0:\nfile 5:a.tmp 1:a\n"}) {
        const auto plan = file_steps::ParseCommitPlan(heading + body);
        ASSERT_TRUE(plan) << body;
        EXPECT_EQ(file_steps::CommitPlanText(*plan), heading + body);
    }
    for (const std::string body :
         {"folder 06:Device\n", "folder 00:\n", "file 045:/tmp/befits.txt.pinforge-tmp-0123456789abcdef 15:/tmp/bvbits.txt\n",
          "file 5:a.tmp 1:a\nfolder 0:\n", "folder 7:Device\n", "folder 6:Device", "folder :Device\n", "disk 1:a\n"})
        EXPECT_EQ(file_steps::ParseCommitPlan(heading + body), std::nullopt) << body;
}

#ifndef _WIN32
// The write of B over A is ended at each of its steps, in a process of its
// own, as a kill would end it; then the next write's first step (finishing
// what was left) runs. Before every new file was on the disk nothing had
// changed; from then on the change is made whole.
TEST(FolderWrite, AWriteCutShortAtAnyStepIsUndoneOrFinishedWhole) {
    struct Cut {
        std::string step;
        std::string after;  // the version the outputs hold then
    };
    Output out;
    const std::vector<Cut> cuts = {{"written", "A"},        {"plan", "B"}, {"folder Device", "B"},
                                   {"folder Files", "B"},   {"file " + out.bits.string(), "B"}};
    static std::string stopAt;
    for (const Cut& cut : cuts) {
        ASSERT_EQ(out.Write("A"), std::nullopt);
        stopAt = cut.step;
        const auto child = test::RunInChild([&](std::string& message) {
            file_steps::SetStepHook([](std::string_view step) {
                if (step == stopAt) ::_exit(42);
            });
            message = out.Write("B").value_or("");
            return 0;
        });
        ASSERT_EQ(child.exitCode, 42) << cut.step << ": " << child.output;
        EXPECT_FALSE(Leftovers(out.root).empty()) << cut.step;
        FinishFolderWrites(out.root);
        EXPECT_EQ(out.Version(), cut.after) << cut.step;
        EXPECT_TRUE(Leftovers(out.root).empty()) << cut.step;
    }
}

// A writer at work is left alone: its folder is marked as in use.
TEST(FolderWrite, AWriteInProgressIsNotTakenForALeftover) {
    Output out;
    ASSERT_EQ(out.Write("A"), std::nullopt);
    int toChild[2], fromChild[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(fromChild), 0);
    static int goOn = -1, ready = -1;
    goOn = toChild[0];
    ready = fromChild[1];
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Waits after writing its new files until the test has tried to
        // take its folder for a leftover.
        file_steps::SetStepHook([](std::string_view step) {
            if (step != "written") return;
            char c = 1;
            if (::write(ready, &c, 1) != 1 || ::read(goOn, &c, 1) != 1) ::_exit(3);
        });
        ::_exit(out.Write("B") ? 1 : 0);
    }
    char c = 0;
    ASSERT_EQ(::read(fromChild[0], &c, 1), 1);
    // Old enough to be a leftover, were it not in use.
    for (const auto& name : Leftovers(out.root))
        fs::last_write_time(name, fs::file_time_type::clock::now() - std::chrono::minutes(5));
    FinishFolderWrites(out.root);
    EXPECT_EQ(Leftovers(out.root).size(), 1u);
    EXPECT_EQ(::write(toChild[1], &c, 1), 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(out.Version(), "B");
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) ::close(fd);
}
#endif

}  // namespace test_folder_write
}  // namespace pinforge
