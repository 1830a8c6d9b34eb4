#include "core/importer/vendor_import.h"
#include "core/text/ascii.h"
#include "core/files/platform/path_text.h"

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

#include "core/files/atomic_file.h"
#include "core/files/line_reader.h"
#include "core/chip/config_file.h"
#include "core/importer/builder_sources.h"
#include "core/importer/chip_import.h"
#include "core/importer/config_section.h"
#include "core/importer/include_file.h"
#include "core/importer/input_only_pins.h"
#include "core/importer/pin_table.h"
#include "core/chip/pin_functions.h"

namespace pinforge {

namespace fs = std::filesystem;

namespace {



bool IsLetter(char c) { return c >= 'a' && c <= 'z'; }

// The regular files of a folder by lower-case name, sorted, so that every run
// sees them in the same order whatever the file system lists first.
std::optional<std::map<std::string, fs::path>> ListFolder(const std::string& folder, std::string& error) {
    std::map<std::string, fs::path> files;
    std::error_code ec;
    fs::directory_iterator it(PathFromText(folder), ec), end;
    if (ec) {
        error = "Cannot read the folder " + folder + ": " + ec.message();
        return std::nullopt;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const std::string name = PathText(it->path().filename());
        // Of two names that differ only in case, the first in byte order wins.
        auto [slot, added] = files.try_emplace(ToLowerAscii(name), it->path());
        if (!added && name < PathText(slot->second.filename())) slot->second = it->path();
    }
    if (ec) {
        error = "Cannot read the folder " + folder + ": " + ec.message();
        return std::nullopt;
    }
    return files;
}

bool IsClockValue(const std::string& v) {
    // A whole number of MHz, or one with decimals (41.667).
    const std::size_t dot = v.find('.');
    const std::string whole = v.substr(0, dot);
    const std::string part = dot == std::string::npos ? "1" : v.substr(dot + 1);
    auto digits = [](const std::string& s) {
        return !s.empty() && s.size() <= 6 && std::all_of(s.begin(), s.end(), IsDigit);
    };
    return digits(whole) && digits(part);
}

bool IsCorrectionValue(const std::string& v) {
    return v == "-" || (!v.empty() && v.size() <= 4 && std::all_of(v.begin(), v.end(), IsDigit));
}

bool IsPinRangeValue(const std::string& v) { return ParsePortPinRange(v).has_value(); }

std::optional<std::string> CheckValues(const FamilyTable& table, const std::string& path,
                                       bool (*valid)(const std::string&), const char* what) {
    for (const auto& row : table.rows)
        for (const auto& v : row.values)
            if (!valid(v))
                return path + ":" + std::to_string(row.line) + ": \"" + v + "\" is not " + what;
    return std::nullopt;
}

void CountPinCoverage(const ChipPins& chip, bool borrowed, PinCoverage& coverage) {
    ++coverage.chips;
    if (!chip.packages.empty()) ++coverage.withPackages;
    if (!chip.packages.empty() && borrowed) ++coverage.borrowed;
    const auto any = [&](auto test) { return std::any_of(chip.pins.begin(), chip.pins.end(), test); };
    if (any([](const Pin& p) { return p.analogChannel.has_value(); })) ++coverage.withChannels;
    if (any([](const Pin& p) { return p.serial == SerialRole::Receive; }) &&
        any([](const Pin& p) { return p.serial == SerialRole::Transmit; }))
        ++coverage.withSerialPins;
}

using Unprogrammed = std::map<std::string, std::map<std::uint32_t, std::uint32_t>>;
using TableSettings = std::map<std::string, std::vector<TableConfigSetting>>;

// The family tables, each value checked.
std::optional<std::string> ReadFactTables(const ImportOptions& options, FactTables& tables) {
    tables.maxMhz = ReadFamilyTable(options.maxMhzTable, 1, 1);
    if (tables.maxMhz.error) return tables.maxMhz.error;
    tables.adcCorrections = ReadFamilyTable(options.adcTable, 2, 2);
    if (tables.adcCorrections.error) return tables.adcCorrections.error;
    if (!options.portPinsTable.empty()) {
        tables.portPins = ReadFamilyTable(options.portPinsTable, 1, 11);
        if (tables.portPins.error) return tables.portPins.error;
    }
    if (auto bad = CheckValues(tables.portPins, options.portPinsTable, IsPinRangeValue,
                               "a port with its pins (PORTA=0-4)"))
        return bad;
    if (auto bad = CheckValues(tables.maxMhz, options.maxMhzTable, IsClockValue, "a clock in MHz")) return bad;
    return CheckValues(tables.adcCorrections, options.adcTable, IsCorrectionValue, "a number or \"-\"");
}

// The PIC18 unprogrammed configuration bytes: ADDRESS=VALUE per byte.
std::optional<std::string> ReadUnprogrammed(const std::string& path, Unprogrammed& unprogrammed) {
    if (path.empty()) return std::nullopt;
    const FamilyTable table = ReadFamilyTable(path, 1, 64);
    if (table.error) return table.error;
    for (const auto& row : table.rows)
        for (const auto& value : row.values) {
            const auto equals = value.find('=');
            const auto address = equals == std::string::npos ? std::nullopt : ParseMpasmNumber("0x" + value.substr(0, equals));
            const auto byte = equals == std::string::npos ? std::nullopt : ParseMpasmNumber("0x" + value.substr(equals + 1));
            if (!address || !byte || *byte > 0xFF)
                return path + ":" + std::to_string(row.line) + ": \"" + value + "\" is not ADDRESS=VALUE in hexadecimal";
            unprogrammed[row.pattern][*address] = *byte;
        }
    return std::nullopt;
}

// gpasm's PIC18 settings: CHIP ADDRESS SETTING OPTION=VALUE ... per row.
std::optional<std::string> ReadTableSettings(const std::string& path, TableSettings& settings) {
    if (path.empty()) return std::nullopt;
    const FamilyTable table = ReadFamilyTable(path, 3, 1024);
    if (table.error) return table.error;
    for (const auto& row : table.rows) {
        TableConfigSetting setting;
        const auto address = ParseMpasmNumber("0x" + row.values[0]);
        setting.name = row.values[1];
        bool good = address.has_value();
        for (std::size_t i = 2; i < row.values.size() && good; ++i) {
            const std::string& value = row.values[i];
            const auto equals = value.find('=');
            const auto bits = equals == std::string::npos ? std::nullopt : ParseMpasmNumber("0x" + value.substr(equals + 1));
            good = equals != std::string::npos && equals > 0 && bits && *bits <= 0xFF;
            if (good) setting.options.emplace_back(value.substr(0, equals), *bits);
        }
        if (!good)
            return path + ":" + std::to_string(row.line) + ": a row is CHIP ADDRESS SETTING OPTION=VALUE ..., in hexadecimal";
        setting.address = *address;
        settings[row.pattern].push_back(std::move(setting));
    }
    return std::nullopt;
}

// The tables every chip's import reads, read by one of the import's threads
// while the others start on the symbol libraries. Every piece of work is
// taken in index order, so the reading has begun on some thread before any
// chip waits for it, and a chip never waits for a piece no thread holds.
// (A mutex and a condition, not std::latch: the latch of GCC 12's library
// can miss its wake-up where there is no futex, as on Windows.)
class ImportTables {
public:
    FactTables facts;
    Unprogrammed unprogrammed;
    TableSettings settings;
    std::optional<std::string> error;

    void read(const ImportOptions& options) {
        // Whatever stops the reading (an exception too) ends the chips' wait.
        struct Done {
            ImportTables& tables;
            ~Done() {
                {
                    const std::lock_guard<std::mutex> lock(tables.mutex_);
                    tables.done_ = true;
                }
                tables.doneSignal_.notify_all();
            }
        } done{*this};
        error = ReadFactTables(options, facts);
        if (!error) error = ReadUnprogrammed(options.configDefaultsTable, unprogrammed);
        if (!error) error = ReadTableSettings(options.configSettingsTable, settings);
        good_ = !error;
    }
    // Waits for the tables; false when they could not be read.
    bool awaitRead() {
        std::unique_lock<std::mutex> lock(mutex_);
        doneSignal_.wait(lock, [this] { return done_; });
        return good_;
    }

private:
    std::mutex mutex_;
    std::condition_variable doneSignal_;
    bool done_ = false;
    bool good_ = false;
};

// Each chip's include file with its linker script, by chip name; an include
// file without one is a notice.
std::optional<std::string> ListSources(const ImportOptions& options, std::vector<ChipSources>& sources,
                                       std::vector<std::string>& notices) {
    std::string error;
    const auto includes = ListFolder(options.includeFolder, error);
    if (!includes) return error;
    const auto scripts = ListFolder(options.linkerFolder, error);
    if (!scripts) return error;
    std::map<std::string, ChipSources> byChip;
    for (const auto& [lowerName, path] : *includes) {
        const auto chip = ChipNameOfIncludeFile(lowerName);
        if (!chip) continue;
        const std::string scriptName = ToLowerAscii(*chip) + "_g.lkr";
        const auto script = scripts->find(scriptName);
        if (script == scripts->end()) {
            notices.push_back(PathText(path.filename()) + ": left out, no linker script " + scriptName);
            continue;
        }
        byChip[*chip] = {*chip, path, script->second};
    }
    for (auto& [chip, source] : byChip) sources.push_back(std::move(source));
    return std::nullopt;
}

// What the import writes, all made before any of it is written.
struct Outputs {
    std::string melPics, chipList, configBits, pinData;
    std::vector<FileToWrite> devices;
};

void AddPinCoverage(PinCoverage& whole, const PinCoverage& part) {
    whole.chips += part.chips;
    whole.withPackages += part.withPackages;
    whole.withChannels += part.withChannels;
    whole.withSerialPins += part.withSerialPins;
    whole.borrowed += part.borrowed;
}

// The pin data file's text: each chip's pins from its include file's facts
// and its symbols, in chip order; the notices and the coverage in that
// order too. Each chip's input and pins are let go on the thread that used
// them, not one by one at the end.
std::string BuildPinData(std::vector<PinTableInput> inputs, const SymbolIndex& symbols, ImportResult& result) {
    struct ChipPart {
        std::string record;
        std::vector<std::string> notices;
        PinCoverage coverage;
    };
    std::vector<ChipPart> parts(inputs.size());
    RunInParallel(inputs.size(), [&](std::size_t i) {
        PinTableInput input = std::move(inputs[i]);
        input.symbols = symbols.symbolsFor(input.chip, input.borrowedFrom);
        PinTableResult built = BuildChipPins(input);
        parts[i].record = PinRecordText(built.pins);
        parts[i].notices = std::move(built.notices);
        CountPinCoverage(built.pins, !input.borrowedFrom.empty(), parts[i].coverage);
    });
    std::string text = PinDataHeadText(PinDataComments(), parts.size());
    std::size_t size = text.size();
    for (const auto& part : parts) size += part.record.size();
    text.reserve(size);
    for (auto& part : parts) {
        for (auto& notice : part.notices) result.pinNotices.push_back(std::move(notice));
        AddPinCoverage(result.pinCoverage, part.coverage);
        text += part.record;
    }
    return text;
}

// All or nothing: the chip list, the pin data and the configuration bits are
// staged first, then the builder's folders are replaced with them once every
// file is written.
std::optional<std::string> WriteOutputs(const ImportOptions& options, Outputs& outputs) {
    StagedFile chipListFile, pinDataFile, configBitsFile;
    std::vector<StagedFile*> alsoStaged;
    const auto stage = [&](StagedFile& file, const std::string& path, const std::string& text) {
        if (path.empty()) return std::optional<std::string>();
        if (auto failed = file.Stage(path, text, options.durability)) return failed;
        alsoStaged.push_back(&file);
        return std::optional<std::string>();
    };
    if (auto failed = stage(chipListFile, options.chipListFile, outputs.chipList)) return failed;
    if (!options.pinDataFile.empty())
        if (auto failed = stage(pinDataFile, options.pinDataFile, outputs.pinData))
            return failed;
    if (auto failed = stage(configBitsFile, options.configBitsFile, outputs.configBits)) return failed;
    std::vector<FileToWrite> files = std::move(outputs.devices);
    files.push_back({fs::path("Files") / "MEL_PICs.txt", std::move(outputs.melPics)});
    return WriteFilesAtomically(PathFromText(options.builderFolder), files, alsoStaged, options.durability);
}

}  // namespace

std::optional<std::string> ChipNameOfIncludeFile(const std::string& fileName) {
    const std::string name = ToLowerAscii(fileName);
    if (name.size() < 8 || name[0] != 'p' || name.compare(name.size() - 4, 4, ".inc") != 0)
        return std::nullopt;
    const std::string chip = name.substr(1, name.size() - 5);
    // 1 and 0, 2, 6 or 8, then the family letters (F, LF, C, CE, HV, ...),
    // a digit, and the rest of the part number.
    if (chip.size() < 4 || chip[0] != '1' || std::string("0268").find(chip[1]) == std::string::npos)
        return std::nullopt;
    std::size_t i = 2;
    while (i < chip.size() && IsLetter(chip[i])) ++i;
    if (i == 2 || i >= chip.size() || !IsDigit(chip[i])) return std::nullopt;
    for (; i < chip.size(); ++i)
        if (!IsLetter(chip[i]) && !IsDigit(chip[i])) return std::nullopt;
    return ToUpperAscii(chip);
}

ImportResult ImportVendorFiles(const ImportOptions& options) {
    ImportResult result;
    const auto failed = [&](std::optional<std::string> error) {
        result.error = std::move(error);
        return result;
    };
    // A run killed while it moved its output into place is finished first,
    // and the temporary folder of one killed earlier removed, whatever this
    // run comes to.
    if (!options.builderFolder.empty()) FinishFolderWrites(PathFromText(options.builderFolder));
    std::vector<ChipSources> sources;
    if (auto error = ListSources(options, sources, result.notices)) return failed(error);

    // The symbol libraries, the tables and the chips, each read on its own
    // by the same threads: the libraries first, as the longest pieces need
    // nothing else; the tables, which every chip needs, while they are read.
    const std::size_t libraryCount = options.symbolLibraries.size();
    std::vector<SymbolLibrary> libraries(libraryCount);
    std::vector<ChipImport> chips(sources.size());
    ImportTables tables;
    const ChipTables chipTables{&tables.facts, &tables.unprogrammed, &tables.settings, !options.pinDataFile.empty()};
    RunInParallel(libraryCount + 1 + sources.size(), [&](std::size_t i) {
        if (i < libraryCount) {
            libraries[i] = ReadSymbolLibrary(options.symbolLibraries[i]);
        } else if (i == libraryCount) {
            tables.read(options);
        } else if (tables.awaitRead()) {
            chips[i - libraryCount - 1] = ImportChip(sources[i - libraryCount - 1], chipTables);
        }
    });
    if (tables.error) return failed(tables.error);
    SymbolIndex symbols;  // points into `libraries`, which stay as they are from here
    for (const auto& library : libraries) {
        if (library.error) return failed(library.error);
        symbols.add(library);
    }

    std::map<std::string, ChipImport*> kept;
    std::vector<std::string> names;
    for (auto& chip : chips) {
        if (chip.error) return failed(chip.error);
        for (auto& notice : chip.notices) result.notices.push_back(std::move(notice));
        if (!chip.kept) continue;
        kept[chip.entry.name] = &chip;
        names.push_back(chip.entry.name);
    }
    if (kept.empty())
        return failed("no chip with both an include file and a linker script in " + options.includeFolder + " and " +
                      options.linkerFolder + "; nothing written");

    Outputs outputs;
    std::vector<PinTableInput> pinInputs;
    // The configuration-bits text is megabytes: made in room taken once,
    // not copied over as it grows.
    std::size_t configBitsSize = 0;
    for (const auto& [name, chip] : kept) configBitsSize += chip->configRecord.size();
    outputs.configBits.reserve(configBitsSize);
    pinInputs.reserve(kept.size());
    result.chips.reserve(kept.size());
    for (const auto& name : OrderChipNames(names)) {
        ChipImport& chip = *kept[name];
        if (!options.pinDataFile.empty()) pinInputs.push_back(std::move(chip.pins));
        outputs.melPics += MelPicsLine(name, chip.entry.facts, chip.portCount) + kSourceLineEnd;
        outputs.configBits += chip.configRecord;
        outputs.chipList += name + "\n";
        result.chips.push_back(std::move(chip.entry));  // not read again here
    }
    if (!options.pinDataFile.empty()) outputs.pinData = BuildPinData(std::move(pinInputs), symbols, result);
    // The device files in name order, as they always were written.
    for (auto& [name, chip] : kept)
        outputs.devices.push_back({fs::path("Device") / PathFromText("PIC" + name + ".DEV"), std::move(chip->device)});
    if (auto error = WriteOutputs(options, outputs)) return failed(error);
    return result;
}

}  // namespace pinforge
