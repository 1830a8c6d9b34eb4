// The folder write of atomic_file.h (WriteFilesAtomically) and the recovery
// of one that a kill cut short (FinishFolderWrites).
//
// ROOT/pinforge-tmp-N/ holds, while a write runs: `in-use` (locked by the
// writer, so no other process takes the folder for a leftover), `new/` (the
// new top-level folders, whole), `old/` (the old ones, once moved aside), and
// from the moment every new file is on the disk until the last move is made,
// `commit`: the moves still to make. A folder left behind with `commit` is
// finished by the next write (the moves made, the staged files renamed over
// their targets); one without it had changed nothing and is removed.

#include "core/files/atomic_file.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <system_error>

#include "core/files/file_steps.h"
#include "core/files/run_in_parallel.h"
#include "core/files/platform/file_sync.h"
#include "core/files/platform/path_text.h"

namespace pinforge {

namespace fs = std::filesystem;
using namespace file_steps;

namespace {

constexpr const char* kTempPrefix = "pinforge-tmp-";
constexpr const char* kInUseName = "in-use";
constexpr const char* kCommitName = "commit";

// One top-level entry of a folder write: its new version in the temporary
// folder and, once moved aside, the old one.
struct TopEntry {
    fs::path target;    // ROOT/Device
    fs::path fresh;     // ROOT/pinforge-tmp-N/new/Device
    fs::path aside;     // ROOT/pinforge-tmp-N/old/Device
    bool hadOld = false;
    bool movedAside = false;
    bool movedIn = false;
    fs::perms oldPerms = fs::perms::unknown;
};

// Every entry of the old folder that the new files do not replace goes into
// the new folder too, as a hard link where the file system has them.
std::optional<std::string> CarryOver(const TopEntry& entry, const std::set<fs::path>& written) {
    std::error_code ec;
    fs::directory_iterator it(entry.target, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const fs::path name = it->path().filename();
        std::error_code typeError;
        if (written.count(name)) {
            const auto status = it->symlink_status(typeError);
            if (!fs::is_regular_file(status) && !fs::is_symlink(status))
                return "Cannot write " + PathText(it->path()) + ": it is not a file";
            continue;
        }
        const auto options = fs::copy_options::recursive | fs::copy_options::copy_symlinks;
        std::error_code linkError;
        fs::copy(it->path(), entry.fresh / name, options | fs::copy_options::create_hard_links, linkError);
        if (linkError) {
            std::error_code copyError;
            fs::remove_all(entry.fresh / name, copyError);
            fs::copy(it->path(), entry.fresh / name, options, copyError);
            if (copyError) return "Cannot keep " + PathText(it->path()) + ": " + copyError.message();
        }
    }
    if (ec) return "Cannot read the folder " + PathText(entry.target) + ": " + ec.message();
    return std::nullopt;
}

// Puts the old entries back where the new ones went in.
void PutBack(std::vector<TopEntry>& entries) {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        std::error_code ec;
        if (it->movedIn) fs::rename(it->target, it->fresh, ec);
        if (it->movedAside) fs::rename(it->aside, it->target, ec);
        it->movedIn = it->movedAside = false;
    }
}

std::optional<CommitPlan> ReadPlan(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in) return std::nullopt;
    return ParseCommitPlan(bytes.str());
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Makes the moves that a cut commit left undone, each only where it was not
// made yet, so that the folders and files all become the new ones. The plan
// lies in a folder others may write to, so it is held to what a commit
// writes: folders are names directly under the root, and a file is only
// replaced by its own staged file beside it (TARGET.pinforge-tmp-N).
void FinishPlan(const fs::path& root, const fs::path& temp, const CommitPlan& plan) {
    for (const auto& name : plan.folders) {
        const fs::path part = PathFromText(name);
        if (name.empty() || part != part.filename() || name == "." || name == ".." ||
            name.rfind(kTempPrefix, 0) == 0)
            continue;
        const fs::path target = root / PathFromText(name), fresh = temp / "new" / PathFromText(name),
                       aside = temp / "old" / PathFromText(name);
        if (!Exists(fresh)) continue;  // moved in already
        std::error_code ec;
        if (Exists(target)) {
            if (Exists(aside)) continue;  // not a state a commit leaves: touch nothing
            fs::rename(target, aside, ec);
            if (ec) continue;
        }
        fs::rename(fresh, target, ec);
    }
    for (const auto& [staged, target] : plan.files) {
        const fs::path from = PathFromText(staged), to = PathFromText(target);
        if (!IsStagedFileOf(from, to)) continue;
        std::error_code ec;
        if (Exists(from)) fs::rename(from, to, ec);
    }
    platform::SyncFolder(root);
}

// Writes the plan beside the new files, whole or not at all.
std::optional<std::string> WritePlan(const fs::path& temp, const CommitPlan& plan, bool sync) {
    const fs::path fresh = temp / (std::string(kCommitName) + ".new");
    if (auto error = WriteNewFile(fresh, CommitPlanText(plan), sync)) return error;
    std::error_code ec;
    fs::rename(fresh, temp / kCommitName, ec);
    if (ec) return "Cannot write " + PathText(temp / kCommitName) + ": " + ec.message();
    if (sync) platform::SyncFolder(temp);
    return std::nullopt;
}

}  // namespace

void FinishFolderWrites(const fs::path& root) {
    std::error_code ec;
    std::vector<fs::path> leftovers;
    fs::directory_iterator it(root, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (PathText(it->path().filename()).rfind(kTempPrefix, 0) != 0) continue;
        if (!it->is_directory(typeError) || it->is_symlink(typeError)) continue;
        leftovers.push_back(it->path());
    }
    for (const fs::path& temp : leftovers) {
        const fs::path inUse = temp / kInUseName;
        std::error_code ignored;
        if (Exists(inUse)) {
            // A running writer holds its mark (on Windows, keeps it open, so
            // that it cannot be removed).
            if (!platform::IsAbandoned(inUse) || !fs::remove(inUse, ignored)) continue;
        } else {
            // A writer marks its folder right after making it; a folder
            // without a mark is a leftover once it is older than that takes.
            const auto made = fs::last_write_time(temp, ignored);
            if (ignored || fs::file_time_type::clock::now() - made < kLeftoverAge) continue;
        }
        if (Exists(temp / kCommitName))
            if (const auto plan = ReadPlan(temp / kCommitName)) FinishPlan(root, temp, *plan);
        fs::remove(temp / kCommitName, ignored);
        fs::remove_all(temp, ignored);
    }
}

namespace {

using WrittenNames = std::map<fs::path, std::set<fs::path>>;  // top entry: names written directly in it

// The top-level entries the files go into, and the names each gets.
std::optional<std::string> ListEntries(const fs::path& root, const fs::path& temp,
                                       const std::vector<FileToWrite>& files, std::vector<TopEntry>& entries,
                                       WrittenNames& writtenNames) {
    for (const auto& file : files) {
        auto part = file.relative.begin();
        if (file.relative.empty() || file.relative.is_absolute() || part == file.relative.end())
            return "Cannot write " + PathText(file.relative) + ": not a path inside " + PathText(root);
        const fs::path top = *part;
        if (std::none_of(entries.begin(), entries.end(), [&](const TopEntry& e) { return e.target == root / top; }))
            entries.push_back({root / top, temp / "new" / top, temp / "old" / top});
        if (std::next(part) != file.relative.end()) writtenNames[top].insert(*std::next(part));
    }
    return std::nullopt;
}

// Each new folder with the old one's other files carried over, then the new
// files in them, all in the temporary folder.
std::optional<std::string> WriteFresh(const fs::path& root, const fs::path& temp,
                                      const std::vector<FileToWrite>& files, std::vector<TopEntry>& entries,
                                      WrittenNames& writtenNames, bool sync) {
    std::error_code ec;
    for (auto& entry : entries) {
        const auto status = fs::symlink_status(entry.target, ec);
        entry.hadOld = fs::exists(status);
        if (entry.hadOld) entry.oldPerms = status.permissions();
        const bool isFolder = writtenNames.count(entry.target.filename()) > 0;
        if (entry.hadOld && isFolder != fs::is_directory(status))
            return "Cannot write " + PathText(entry.target) + ": it is not a " + (isFolder ? "folder" : "file");
        if (!isFolder) continue;
        fs::create_directories(entry.fresh, ec);
        if (ec) return "Cannot create the folder " + PathText(entry.fresh) + ": " + ec.message();
        if (entry.hadOld)
            if (auto error = CarryOver(entry, writtenNames[entry.target.filename()])) return error;
    }
    std::set<fs::path> folders;
    for (const auto& file : files) {
        const fs::path folder = (temp / "new" / file.relative).parent_path();
        if (!folders.insert(folder).second) continue;
        fs::create_directories(folder, ec);
        if (ec) return "Cannot create the folder " + PathText(folder) + ": " + ec.message();
    }
    // Hundreds of files are written on several threads, as a file system
    // gives each its blocks on its own; the first failure in the files' order
    // is the one told.
    std::vector<std::optional<std::string>> errors(files.size());
    RunInParallel(files.size(), [&](std::size_t i) {
        errors[i] = WriteNewFile(temp / "new" / files[i].relative, files[i].text, false);
    });
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!errors[i]) continue;
        // Name the file as the user knows it.
        std::string text = *errors[i];
        const std::string staged = PathText(temp / "new" / files[i].relative);
        if (const auto at = text.find(staged); at != std::string::npos)
            text.replace(at, staged.size(), PathText(root / files[i].relative));
        return text;
    }
    // One sync for all the files: syncing hundreds one by one takes seconds.
    if (sync && !platform::SyncFileSystem(temp)) return Failed("Cannot write", temp, errno);
    return std::nullopt;
}

// The moves: each old folder aside and the new one in, then the staged files
// over their targets.
std::optional<std::string> MoveIn(std::vector<TopEntry>& entries, const std::vector<StagedFile*>& alsoStaged) {
    std::error_code ec;
    for (auto& entry : entries) {
        if (entry.hadOld) {
            fs::rename(entry.target, entry.aside, ec);
            if (ec) return "Cannot replace " + PathText(entry.target) + ": " + ec.message();
            entry.movedAside = true;
        }
        fs::rename(entry.fresh, entry.target, ec);
        if (ec) return "Cannot replace " + PathText(entry.target) + ": " + ec.message();
        entry.movedIn = true;
        AnnounceStep("folder " + PathText(entry.target.filename()));
    }
    for (StagedFile* staged : alsoStaged) {
        if (auto error = staged->Commit()) return error;
        AnnounceStep("file " + PathText(staged->target()));
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> WriteFilesAtomically(const fs::path& root, const std::vector<FileToWrite>& files,
                                                const std::vector<StagedFile*>& alsoStaged, Durability durability) {
    const bool sync = durability == Durability::Synced;
    std::error_code ec;
    const bool rootExisted = fs::exists(root, ec);
    fs::create_directories(root, ec);
    if (ec) return "Cannot create the folder " + PathText(root) + ": " + ec.message();
    // An earlier write that a kill cut short is finished or removed first.
    FinishFolderWrites(root);
    const fs::path temp = root / (kTempPrefix + RandomNumber());
    fs::create_directories(temp / "new", ec);
    if (!ec) fs::create_directories(temp / "old", ec);
    if (ec) return "Cannot create the folder " + PathText(temp) + ": " + ec.message();
    int inUse = -1;
    if (File mark(std::fopen(PathText(temp / kInUseName).c_str(), "wbx")); mark)
        inUse = platform::KeepLocked(mark.get());

    std::vector<TopEntry> entries;
    WrittenNames writtenNames;
    auto cleanUp = [&] {
        std::error_code ignored;
        fs::remove(temp / kCommitName, ignored);  // first: what is left is then no commit to finish
        platform::Release(inUse);
        inUse = -1;
        fs::remove_all(temp, ignored);
        if (!rootExisted) fs::remove(root, ignored);  // only when nothing else is in it
    };
    auto fail = [&](std::string error) {
        PutBack(entries);
        cleanUp();
        return error;
    };
    if (auto error = ListEntries(root, temp, files, entries, writtenNames)) return fail(*error);
    if (auto error = WriteFresh(root, temp, files, entries, writtenNames, sync)) return fail(*error);
    AnnounceStep("written");

    // Everything new is on the disk: from here a kill leaves the moves for
    // the next write to finish, the staged files with the folders, so that
    // no folder is new beside an old file or the other way round.
    CommitPlan plan;
    for (const auto& entry : entries) plan.folders.push_back(PathText(entry.target.filename()));
    for (const StagedFile* staged : alsoStaged)
        plan.files.emplace_back(PathText(staged->stagedPath()), PathText(staged->target()));
    if (auto error = WritePlan(temp, plan, sync)) return fail(*error);
    AnnounceStep("plan");
    if (auto error = MoveIn(entries, alsoStaged)) return fail(*error);
    for (auto& entry : entries)
        if (entry.hadOld) fs::permissions(entry.target, entry.oldPerms, ec);
    if (sync) platform::SyncFolder(root);
    cleanUp();
    return std::nullopt;
}

}  // namespace pinforge
