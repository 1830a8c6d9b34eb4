#include "core/importer/vendor_import.h"
#include "core/text/ascii.h"
#include "core/files/platform/path_text.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <system_error>

#include "core/files/atomic_file.h"
#include "core/files/line_reader.h"
#include "core/chip/config_file.h"
#include "core/importer/builder_sources.h"
#include "core/importer/config_section.h"
#include "core/importer/include_file.h"
#include "core/importer/input_only_pins.h"
#include "core/importer/pin_table.h"
#include "core/chip/pin_functions.h"

namespace pinforge {

namespace fs = std::filesystem;

namespace {



bool IsDigit(char c) { return c >= '0' && c <= '9'; }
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

// Each include file is read once: its registers and bits and its
// configuration section come from the same pass over its lines.
std::optional<std::string> ReadIncludeOnce(const std::string& path, IncludeFileReader& include,
                                           ConfigSectionReader& config) {
    LineReader reader(path);
    if (!reader.isOpen()) return reader.error();
    std::string_view line;
    while (reader.readLine(line)) {
        include.Take(line);
        config.Take(line);
    }
    if (!reader.error().empty()) return reader.error();
    return std::nullopt;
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

namespace {

using Failure = std::optional<std::string>;

// The family tables of the chips' facts, each value checked.
Failure ReadFactTables(const ImportOptions& options, FactTables& tables) {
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
    if (auto bad = CheckValues(tables.adcCorrections, options.adcTable, IsCorrectionValue, "a number or \"-\""))
        return bad;
    return std::nullopt;
}

// The unprogrammed PIC18 configuration bytes, by chip pattern and address.
using UnprogrammedBytes = std::map<std::string, std::map<std::uint32_t, std::uint32_t>>;

Failure ReadUnprogrammedBytes(const ImportOptions& options, UnprogrammedBytes& unprogrammed) {
    FamilyTable configDefaults;
    if (!options.configDefaultsTable.empty()) {
        configDefaults = ReadFamilyTable(options.configDefaultsTable, 1, 64);
        if (configDefaults.error) return configDefaults.error;
    }
    for (const auto& row : configDefaults.rows)
        for (const auto& value : row.values) {
            const auto equals = value.find('=');
            const auto address = equals == std::string::npos ? std::nullopt : ParseMpasmNumber("0x" + value.substr(0, equals));
            const auto byte = equals == std::string::npos ? std::nullopt : ParseMpasmNumber("0x" + value.substr(equals + 1));
            if (!address || !byte || *byte > 0xFF)
                return options.configDefaultsTable + ":" + std::to_string(row.line) + ": \"" + value +
                       "\" is not ADDRESS=VALUE in hexadecimal";
            unprogrammed[row.pattern][*address] = *byte;
        }
    return std::nullopt;
}

// The PIC18 settings of the table, by chip pattern, for include files that
// give no equates.
using TableSettings = std::map<std::string, std::vector<TableConfigSetting>>;

Failure ReadTableSettings(const ImportOptions& options, TableSettings& tableSettings) {
    if (options.configSettingsTable.empty()) return std::nullopt;
    const FamilyTable table = ReadFamilyTable(options.configSettingsTable, 3, 1024);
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
            return options.configSettingsTable + ":" + std::to_string(row.line) +
                   ": a row is CHIP ADDRESS SETTING OPTION=VALUE ..., in hexadecimal";
        setting.address = *address;
        tableSettings[row.pattern].push_back(std::move(setting));
    }
    return std::nullopt;
}

// A chip's two vendor files.
struct Source {
    fs::path include;
    fs::path linker;
};

// Each chip with both an include file and a linker script; an include file
// without its script is left out with a notice.
Failure PairSources(const ImportOptions& options, std::map<std::string, Source>& sources,
                    std::vector<std::string>& notices) {
    std::string error;
    const auto includes = ListFolder(options.includeFolder, error);
    if (!includes) return error;
    const auto scripts = ListFolder(options.linkerFolder, error);
    if (!scripts) return error;
    for (const auto& [lowerName, path] : *includes) {
        const auto chip = ChipNameOfIncludeFile(lowerName);
        if (!chip) continue;
        const std::string scriptName = ToLowerAscii(*chip) + "_g.lkr";
        const auto script = scripts->find(scriptName);
        if (script == scripts->end()) {
            notices.push_back(PathText(path.filename()) + ": left out, no linker script " + scriptName);
            continue;
        }
        sources[*chip] = {path, script->second};
    }
    return std::nullopt;
}

// The symbol libraries, indexed; the index points into `libraries`, which
// therefore holds them all from the start.
Failure ReadSymbols(const ImportOptions& options, std::vector<SymbolLibrary>& libraries, SymbolIndex& symbols) {
    libraries.reserve(options.symbolLibraries.size());
    for (const auto& path : options.symbolLibraries) {
        libraries.push_back(ReadSymbolLibrary(path));
        if (libraries.back().error) return libraries.back().error;
        symbols.add(libraries.back());
    }
    return std::nullopt;
}

// What the import keeps of each chip read, by chip name.
struct ReadChips {
    std::vector<std::string> names;
    std::map<std::string, ImportedChip> imported;
    std::map<std::string, std::string> devices;
    std::map<std::string, int> portCounts;
    std::map<std::string, PinTableInput> pinInputs;
};

// One chip from its vendor files; a chip whose include file names no
// register bits is left out with a notice.
Failure ReadChip(const std::string& chip, const Source& source, const ImportOptions& options,
                 const FactTables& tables, UnprogrammedBytes& unprogrammed, TableSettings& tableSettings,
                 std::vector<std::string>& notices, ReadChips& read) {
    IncludeFileReader includeLines;
    ConfigSectionReader configLines;
    if (auto failed = ReadIncludeOnce(PathText(source.include), includeLines, configLines)) return failed;
    IncludeFile include = includeLines.Finish();
    const LinkerScript linker = ReadLinkerScript(PathText(source.linker));
    if (linker.error) return linker.error;
    const std::string includeName = PathText(source.include.filename());
    AddMissingPortPins(include, tables.portPins, chip);
    if (include.sections.empty()) {
        notices.push_back(includeName + ": left out, it names no register bits");
        return std::nullopt;
    }
    const auto registers = DeviceRegisters(include);
    ImportedChip entry{chip, includeName, ComputeChipFacts(chip, include, linker, tables),
                       static_cast<int>(registers.size()), {}};
    if (entry.facts.codeSpaceBytes == 0)
        notices.push_back(includeName + ": no program memory in " + PathText(source.linker.filename()) +
                          "; CODE_SPACE is left empty");
    ConfigSectionImport config = configLines.Finish(chip, unprogrammed[chip], tableSettings[chip]);
    if (config.notice) notices.push_back(includeName + ": configuration words left out, " + *config.notice);
    entry.config = std::move(config.config);
    if (!options.pinDataFile.empty()) {
        PinTableInput& pins = read.pinInputs[chip];
        pins.chip = chip;
        pins.include = PinFactsOfInclude(include, entry.config);
        pins.mclrTablePin = McLrPin(chip, include);
        if (const auto timer = TimerClockInputPin(chip)) pins.timerClockPin = PinName(PortName(timer->port), timer->pin);
    }
    read.devices[chip] = DeviceFileText(chip, includeName, registers, InputOnlyPins(chip, include));
    read.portCounts[chip] = static_cast<int>(DistinctPortSections(include).size());
    read.imported[chip] = std::move(entry);
    read.names.push_back(chip);
    return std::nullopt;
}

// The texts of the files written besides the device files, the chips in the
// database's order.
struct OutputTexts {
    std::string melPics, chipList, configBits;
    std::vector<ChipPins> pinData;
};

OutputTexts ComposeOutputs(const ImportOptions& options, const SymbolIndex& symbols, ReadChips& read,
                           ImportResult& result) {
    OutputTexts out;
    for (const auto& name : OrderChipNames(read.names)) {
        const ImportedChip& chip = read.imported[name];
        if (!options.pinDataFile.empty()) {
            PinTableInput& input = read.pinInputs[name];
            input.symbols = symbols.symbolsFor(name, input.borrowedFrom);
            PinTableResult pins = BuildChipPins(input);
            for (auto& notice : pins.notices) result.pinNotices.push_back(std::move(notice));
            CountPinCoverage(pins.pins, !input.borrowedFrom.empty(), result.pinCoverage);
            out.pinData.push_back(std::move(pins.pins));
        }
        out.melPics += MelPicsLine(name, chip.facts, read.portCounts[name]) + kSourceLineEnd;
        if (!chip.config.empty()) out.configBits += ConfigRecordText(chip.config);
        out.chipList += name + "\n";
        result.chips.push_back(chip);
    }
    return out;
}

// All or nothing: the chip list and the configuration bits are staged
// first, then the builder's folders are replaced with them once every
// file is written.
Failure WriteOutputs(const ImportOptions& options, OutputTexts& out, std::map<std::string, std::string>& devices) {
    StagedFile chipListFile;
    std::vector<StagedFile*> alsoStaged;
    if (!options.chipListFile.empty()) {
        if (auto failed = chipListFile.Stage(options.chipListFile, out.chipList, options.durability)) return failed;
        alsoStaged.push_back(&chipListFile);
    }
    StagedFile pinDataFile;
    if (!options.pinDataFile.empty()) {
        if (auto failed = pinDataFile.Stage(options.pinDataFile, PinDataText(out.pinData, PinDataComments()),
                                            options.durability))
            return failed;
        alsoStaged.push_back(&pinDataFile);
    }
    StagedFile configBitsFile;
    if (!options.configBitsFile.empty()) {
        if (auto failed = configBitsFile.Stage(options.configBitsFile, out.configBits, options.durability))
            return failed;
        alsoStaged.push_back(&configBitsFile);
    }
    std::vector<FileToWrite> files;
    for (auto& [name, text] : devices)
        files.push_back({fs::path("Device") / PathFromText("PIC" + name + ".DEV"), std::move(text)});
    files.push_back({fs::path("Files") / "MEL_PICs.txt", std::move(out.melPics)});
    return WriteFilesAtomically(PathFromText(options.builderFolder), files, alsoStaged, options.durability);
}

// The steps of the import in their order: the first that fails ends it.
Failure Import(const ImportOptions& options, ImportResult& result) {
    // A run killed while it moved its output into place is finished first,
    // and the temporary folder of one killed earlier removed, whatever this
    // run comes to.
    if (!options.builderFolder.empty()) FinishFolderWrites(PathFromText(options.builderFolder));
    FactTables tables;
    if (auto failed = ReadFactTables(options, tables)) return failed;
    UnprogrammedBytes unprogrammed;
    if (auto failed = ReadUnprogrammedBytes(options, unprogrammed)) return failed;
    TableSettings tableSettings;
    if (auto failed = ReadTableSettings(options, tableSettings)) return failed;
    std::map<std::string, Source> sources;
    if (auto failed = PairSources(options, sources, result.notices)) return failed;
    std::vector<SymbolLibrary> libraries;
    SymbolIndex symbols;
    if (auto failed = ReadSymbols(options, libraries, symbols)) return failed;

    ReadChips read;
    for (const auto& [chip, source] : sources)
        if (auto failed = ReadChip(chip, source, options, tables, unprogrammed, tableSettings, result.notices, read))
            return failed;
    OutputTexts out = ComposeOutputs(options, symbols, read, result);
    if (result.chips.empty())
        return "no chip with both an include file and a linker script in " + options.includeFolder + " and " +
               options.linkerFolder + "; nothing written";
    return WriteOutputs(options, out, read.devices);
}

}  // namespace

ImportResult ImportVendorFiles(const ImportOptions& options) {
    ImportResult result;
    result.error = Import(options, result);
    return result;
}

}  // namespace pinforge
