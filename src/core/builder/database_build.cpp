// The database build: one chip record per chip of the list, from the chip's
// line in MEL_PICs.txt and its MPLAB device file, then the tab conversion.

#include "core/builder/database_builder.h"
#include "core/files/platform/path_text.h"
#include "core/builder/device_file.h"
#include "core/builder/mel_pics.h"
#include "core/files/run_in_parallel.h"
#include "core/builder/source_files.h"
#include "core/files/line_reader.h"

#include <algorithm>
#include <optional>

namespace pinforge {

namespace {

class ChipBuilder {
public:
    ChipBuilder(BuildResult& result, const BuilderSources& sources, const MelIndex& mel)
        : result_(result), sources_(sources), melPath_(PathText(sources.MelPicsPath())), mel_(mel) {}

    // Appends the chip's record; false when the build must end.
    bool Build(const std::string& entry) {
        const std::string name = ToUpperAscii(entry);
        if (!AppendFacts(name)) return false;
        return AppendRegisters(name);
    }

private:
    bool AppendFacts(const std::string& name) {
        const std::string& melPath = melPath_;
        MelSearch search = mel_.Find(name);
        if (search.error) {
            result_.error = *search.error;
            result_.problems.push_back({melPath, 0, *search.error});
            return false;
        }
        if (!search.found) {
            result_.warnings.push_back(
                {melPath, 0,
                 "no line for PIC" + name + "; its record has no PIC_NAME line and cannot be found"});
            return true;
        }
        for (auto& line : FactLines(name, ReadMelFacts(search.line)))
            result_.paneLines.push_back(std::move(line));
        return true;
    }

    bool AppendRegisters(const std::string& name) {
        const std::filesystem::path path = sources_.DeviceFile(name);
        path_ = PathText(path);
        // A folder of that name is no device file, as on Windows.
        const bool isFolder = FolderExists(path_);
        LineReader reader(isFolder ? std::string() : path_);
        if (isFolder || !reader.isOpen()) {
            const std::string paneLine = "Unable to open " + name + ".DEV";
            result_.paneLines.push_back(paneLine);
            result_.problems.push_back(
                {path_, 0, paneLine + (isFolder ? " (it is a folder)" : " (" + reader.error() + ")")});
            return false;
        }
        reader_ = &reader;
        physicalLine_ = 0;
        broken_ = false;

        // The counter of the messages counts only the lines this loop reads,
        // not the two lines read after each declaration.
        std::string& current = current_;
        current.clear();
        for (int counter = 1; !broken_; ++counter) {
            std::string& next = next_;
            if (!Read(next)) {
                if (!broken_) break;  // the end of the file
                // Go on once with the previous line's content; the reader
                // cannot go on after a read error, so the file ends here.
                result_.messages.push_back("Error at line " + std::to_string(counter));
            } else {
                current.swap(next);  // both keep their room for the next lines
            }
            ShowTabs(current);
            if (!TestKeys(current)) return false;
        }
        result_.paneLines.push_back("<END>");
        result_.paneLines.push_back("");
        return true;
    }

    // Reads one line; false at the end of the file or on a read error (which
    // is recorded and sets broken_).
    bool Read(std::string& line) {
        if (broken_) {
            line.clear();
            return false;
        }
        if (reader_->readLine(line)) {
            ++physicalLine_;
            return true;
        }
        if (!reader_->error().empty()) {
            broken_ = true;
            result_.problems.push_back({path_, physicalLine_ + 1, reader_->error()});
        }
        line.clear();
        return false;
    }

    void ShowTabs(const std::string& line) {
        // The tabs are only ever shown, so once all three are, no line can
        // change anything.
        if (result_.showComparatorTab && result_.showAdcTab && result_.showUsartTab) return;
        if (line.find("CMCON") != std::string::npos) result_.showComparatorTab = true;
        if (line.find("ADCON") != std::string::npos) result_.showAdcTab = true;
        if (line.find("TXSTA") != std::string::npos) result_.showUsartTab = true;
    }

    // Tests every key against the line; a declaration replaces the line by
    // its bit line, against which the remaining keys are tested.
    bool TestKeys(std::string& current) {
        for (std::size_t place = FirstDeclaredKey(current); place < kRegisterKeys.size();
             place = FirstDeclaredKey(current, place + 1)) {
            const RegisterKey& key = kRegisterKeys[place];
            std::string& skipped = next_;
            Read(skipped);
            const bool haveBitLine = Read(current);
            RegisterLineResult built = BuildRegisterLine(key, current);
            if (built.error) {
                std::string what = *built.error;
                if (!haveBitLine)
                    what = (broken_ ? "the bit line of " + std::string(key.name) + " cannot be read"
                                    : "the file ends inside the declaration of " + std::string(key.name)) +
                           " (" + what + ")";
                BuildProblem problem{path_, physicalLine_ + (haveBitLine ? 0 : 1), what};
                result_.error = problem.Describe();
                result_.problems.push_back(std::move(problem));
                return false;
            }
            result_.paneLines.push_back(std::move(built.line));
        }
        return true;
    }

    BuildResult& result_;
    const BuilderSources& sources_;
    const std::string melPath_;
    const MelIndex& mel_;
    LineReader* reader_ = nullptr;
    std::string path_;
    std::string current_, next_;  // the device-file lines, kept to reuse their room
    int physicalLine_ = 0;
    bool broken_ = false;
};

// The part of one chip appended to the whole, as the chips come in order.
void Append(BuildResult& whole, BuildResult& part) {
    for (auto& line : part.paneLines) whole.paneLines.push_back(std::move(line));
    for (auto& message : part.messages) whole.messages.push_back(std::move(message));
    for (auto& problem : part.problems) whole.problems.push_back(std::move(problem));
    for (auto& warning : part.warnings) whole.warnings.push_back(std::move(warning));
    whole.showComparatorTab = whole.showComparatorTab || part.showComparatorTab;
    whole.showAdcTab = whole.showAdcTab || part.showAdcTab;
    whole.showUsartTab = whole.showUsartTab || part.showUsartTab;
    if (part.error) whole.error = std::move(part.error);
}

}  // namespace

BuildResult BuildDatabase(const std::vector<std::string>& chips, const std::string& builderPath) {
    BuildResult result;
    const BuilderSources sources(builderPath);
    // MEL_PICs.txt is read once, and only for a list that names a chip.
    std::optional<MelIndex> mel;
    if (!chips.empty()) mel.emplace(PathText(sources.MelPicsPath()));
    // Each chip's record is built on its own, on several threads; they are
    // joined in the list's order, up to the first chip whose build ends the
    // whole (the chips after it are dropped, as if never built).
    std::vector<BuildResult> parts(chips.size());
    std::vector<char> built(chips.size(), 0);
    RunInParallel(chips.size(), [&](std::size_t i) {
        ChipBuilder builder(parts[i], sources, *mel);
        built[i] = builder.Build(chips[i]);
    });
    const std::size_t firstFailed = std::find(built.begin(), built.end(), 0) - built.begin();
    // A whole build has its tabs converted, each chip's part on the threads;
    // a build that ended early keeps its pane as it was built.
    const bool whole = firstFailed == chips.size();
    if (whole)
        RunInParallel(parts.size(), [&](std::size_t i) {
            for (auto& line : parts[i].paneLines) ConvertTabsInPlace(line);
        });
    const std::size_t kept = whole ? chips.size() : firstFailed + 1;
    std::size_t lines = 0;
    for (std::size_t i = 0; i < kept; ++i) lines += parts[i].paneLines.size();
    result.paneLines.reserve(lines);
    for (std::size_t i = 0; i < kept; ++i) Append(result, parts[i]);
    result.converted = whole;
    return result;
}

}  // namespace pinforge
