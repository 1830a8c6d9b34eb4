#include "core/importer/pin_table.h"

#include <algorithm>
#include <map>
#include <set>
#include <type_traits>

#include "core/text/ascii.h"

namespace pinforge {

namespace {

// The number after `prefix` where the rest is one to three digits: AN19, RX2.
std::optional<int> NumberAfter(const std::string& name, const std::string& prefix) {
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 3 || name.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    int n = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (!IsDigit(name[i])) return std::nullopt;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

std::optional<int> ChannelIn(const std::vector<std::string>& functions) {
    for (const auto& f : functions)
        if (auto n = NumberAfter(f, "AN")) return n;
    return std::nullopt;
}

struct SerialFact {
    SerialRole role = SerialRole::None;
    int port = 0;
    bool operator==(const SerialFact&) const = default;
    std::string text() const { return std::string(role == SerialRole::Receive ? "RX" : "TX") + std::to_string(port); }
};

std::optional<SerialFact> SerialIn(const std::vector<std::string>& functions) {
    for (const auto& f : functions)
        for (const auto& [prefix, role] : {std::pair{"RX", SerialRole::Receive}, std::pair{"TX", SerialRole::Transmit}}) {
            if (f == prefix) return SerialFact{role, 1};
            if (auto n = NumberAfter(f, prefix); n && *n >= 1 && *n <= 9) return SerialFact{role, *n};
        }
    return std::nullopt;
}

bool Has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

void AddOnce(std::vector<std::string>& list, const std::string& item) {
    if (!Has(list, item)) list.push_back(item);
}

// The order packages are listed in: dual-in-line first, then the small
// outlines, then the leadless and quad packages; by pin count within a kind.
int KindRank(const std::string& kind) {
    static const std::vector<std::string> order = {"PDIP", "SPDIP", "CERDIP", "SOIC", "SOIJ", "SSOP",  "TSSOP", "MSOP",
                                                   "SOT-23", "DFN", "QFN",  "UQFN", "VQFN", "PLCC", "TQFP"};
    const auto at = std::find(order.begin(), order.end(), kind);
    return static_cast<int>(at - order.begin());
}

struct Candidate {
    std::string pin;
    std::string source;
};

// Builds one chip's record; keeps the notices in the order it finds them.
class ChipBuilder {
public:
    explicit ChipBuilder(const PinTableInput& input) : in_(input) { result_.pins.chip = input.chip; }

    PinTableResult build() {
        for (const auto& port : in_.include.ports) portPins_.insert(port.name);
        readPackages();
        indexDrawnPins();
        collectPins();
        chooseChannels();
        chooseSerial();
        chooseOscillator();
        chooseMclr();
        return std::move(result_);
    }

private:
    void note(const std::string& text) { result_.notices.push_back(in_.chip + ": " + text); }

    struct Drawn {
        Package package;
        SymbolPinout pinout;
    };
    // One pin as one package draws it.
    struct DrawnPin {
        const Drawn* drawn;
        const SymbolPinout::Entry* entry;
    };

    void readPackages() {
        for (const KicadSymbol* symbol : in_.symbols) {
            const SymbolPackage kind = PackageOfSymbol(*symbol);
            for (const auto& d : kind.disagreements) note("symbol " + symbol->name + ": " + d);
            if (kind.kind.empty() || kind.pinCount == 0) {
                note("symbol " + symbol->name + " names no package; left out");
                continue;
            }
            SymbolPinout pinout = PinoutOfSymbol(*symbol, kind.pinCount);
            if (pinout.problem) {
                note("symbol " + symbol->name + ": " + *pinout.problem + "; left out");
                continue;
            }
            matchPorts(*symbol, pinout);
            if (!fitsPorts(*symbol, pinout)) continue;
            Package package{PackageName(kind.kind, kind.pinCount), kind.pinCount, symbol->name, {}};
            for (const auto& entry : pinout.pins) package.pins.push_back({entry.number, entry.functions.front()});
            const auto same = std::find_if(drawn_.begin(), drawn_.end(),
                                           [&](const Drawn& d) { return d.package.name == package.name; });
            if (same == drawn_.end()) {
                drawn_.push_back({std::move(package), std::move(pinout)});
            } else if (same->package.pins != package.pins) {
                note("symbol " + symbol->name + " gives the " + package.name + " another pinout than " +
                     same->package.source + "; " + same->package.source + " taken");
            }
        }
        std::stable_sort(drawn_.begin(), drawn_.end(), [](const Drawn& a, const Drawn& b) {
            const int ra = KindRank(a.package.kind()), rb = KindRank(b.package.kind());
            return ra != rb ? ra < rb : a.package.pinCount < b.package.pinCount;
        });
        for (const auto& d : drawn_) result_.pins.packages.push_back(d.package);
    }

    // The chip's name for a port bit that a source names: the same name, or
    // on a chip with one port the same bit under the port's other name
    // (GP4 of an 8-pin chip is RA4 in newer datasheets, GP3 of 12F519 its
    // RB3). Empty where the chip has no such pin.
    std::string ownName(const std::string& name) const {
        if (portPins_.count(name) || !IsPortPinName(name)) return portPins_.count(name) ? name : std::string();
        const std::string& port = onlyPort();
        if (port.empty()) return {};
        const std::string same = port + name.substr(2);
        return portPins_.count(same) ? same : std::string();
    }

    // The port of a chip with one ("RA", "GP"); empty on a chip with more.
    // Asked for every name a configuration option gives, so found once.
    const std::string& onlyPort() const {
        if (!onlyPort_) {
            std::set<std::string> ports;
            for (const auto& p : portPins_) ports.insert(p.substr(0, 2));
            onlyPort_ = ports.size() == 1 ? *ports.begin() : std::string();
        }
        return *onlyPort_;
    }

    // The names the include file gives a port bit, with those the
    // configuration options give it.
    std::vector<std::string> vendorFunctions(const std::string& pin) const {
        std::vector<std::string> functions;
        for (const auto& port : in_.include.ports)
            if (port.name == pin) functions = port.functions;
        for (const auto& [named, config] : in_.include.configFunctions)
            if (ownName(named) == pin)
                for (const auto& f : config) AddOnce(functions, f);
        return functions;
    }

    // Reads a symbol's pins as the include file names them. An 8-pin chip's
    // port is GPIO (GP0 ..) in older datasheets and PORTA (RA0 ..) in newer
    // ones: a symbol that calls the pins otherwise than the include file is
    // read in the include file's names. A symbol pin drawn without its port
    // bit (MCLR/VPP for RE3, OSC1/CLKIN for RA7) is that bit where the
    // include file gives one bit the symbol lacks a function of that pin,
    // and no other.
    void matchPorts(const KicadSymbol& symbol, SymbolPinout& pinout) {
        bool renamed = false;
        for (auto& entry : pinout.pins) {
            std::string& name = entry.functions.front();
            const std::string own = IsPortPinName(name) ? ownName(name) : std::string();
            if (!own.empty() && own != name) name = own, renamed = true;
        }
        if (renamed) note("symbol " + symbol.name + " names the port's pins otherwise than the include file; read in its names");

        std::set<std::string> drawn;
        for (const auto& entry : pinout.pins)
            if (IsPortPinName(entry.functions.front())) drawn.insert(entry.functions.front());
        // The names of each port bit the symbol does not draw, found once
        // for all the symbol's other pins.
        std::vector<std::pair<const std::string*, std::vector<std::string>>> undrawn;
        for (const auto& port : in_.include.ports)
            if (!drawn.count(port.name)) undrawn.emplace_back(&port.name, vendorFunctions(port.name));
        std::map<std::string, std::vector<SymbolPinout::Entry*>> claims;
        std::map<SymbolPinout::Entry*, std::string> found;
        for (auto& entry : pinout.pins) {
            if (IsPortPinName(entry.functions.front())) continue;
            std::vector<std::string> fits;
            for (const auto& port : undrawn) {
                // Named, not bound: clang 14 cannot capture a structured binding.
                const std::vector<std::string>& names = port.second;
                if (std::any_of(entry.functions.begin(), entry.functions.end(), [&](const std::string& f) { return Has(names, f); }))
                    fits.push_back(*port.first);
            }
            if (fits.size() == 1) claims[fits.front()].push_back(&entry), found[&entry] = fits.front();
        }
        for (auto& [port, entries] : claims) {
            if (entries.size() != 1) continue;
            SymbolPinout::Entry& entry = *entries.front();
            std::string label;
            for (const auto& f : entry.functions) label += (label.empty() ? "" : "/") + f;
            note("symbol " + symbol.name + ": pin " + std::to_string(entry.number) + " (" + label +
                 ") taken as " + port + ", which the include file names so");
            entry.functions.insert(entry.functions.begin(), port);
        }
    }

    // A symbol fits the chip when its port pins are exactly the include file's.
    bool fitsPorts(const KicadSymbol& symbol, const SymbolPinout& pinout) {
        std::set<std::string> drawn;
        for (const auto& entry : pinout.pins)
            if (IsPortPinName(entry.functions.front())) drawn.insert(entry.functions.front());
        std::string extra, missing;
        for (const auto& pin : drawn)
            if (!portPins_.count(pin)) extra += " " + pin;
        for (const auto& port : in_.include.ports)
            if (!drawn.count(port.name)) missing += " " + port.name;
        if (extra.empty() && missing.empty()) return true;
        note("symbol " + symbol.name + (extra.empty() ? "" : " has port pins the include file lacks:" + extra) +
             (extra.empty() || missing.empty() ? "" : ";") +
             (missing.empty() ? "" : " lacks port pins of the include file:" + missing) + "; left out");
        return false;
    }

    // Each pin the packages draw, by its first name, in the order of the
    // packages and their pins: a pin's drawings are then found at once, not
    // by a pass over every package's pins. Made once the packages are read
    // and sorted, after which they stay as they are.
    void indexDrawnPins() {
        for (const auto& d : drawn_)
            for (const auto& entry : d.pinout.pins) drawnByName_[entry.functions.front()].push_back({&d, &entry});
    }

    const std::vector<DrawnPin>& drawnPins(const std::string& pin) const {
        static const std::vector<DrawnPin> kNotDrawn;
        const auto at = drawnByName_.find(pin);
        return at == drawnByName_.end() ? kNotDrawn : at->second;
    }

    // The functions each package gives a pin, first package first.
    std::vector<std::string> drawnFunctions(const std::string& pin) const {
        std::vector<std::string> functions;
        for (const DrawnPin& drawing : drawnPins(pin))
            for (const auto& f : drawing.entry->functions) AddOnce(functions, f);
        return functions;
    }

    void collectPins() {
        auto& pins = result_.pins.pins;
        // The chip's own name for each pin the configuration names, found
        // once rather than once for every port pin.
        std::vector<std::pair<std::string, const std::vector<std::string>*>> configured;
        for (const auto& [named, config] : in_.include.configFunctions) configured.emplace_back(ownName(named), &config);
        for (const auto& port : in_.include.ports) {
            Pin pin;
            pin.name = port.name;
            pin.functions = drawnFunctions(port.name);
            if (pin.functions.empty()) {
                pin.functions.push_back(port.name);
                for (const auto& f : port.functions) AddOnce(pin.functions, f);
            }
            for (const auto& [own, config] : configured)
                if (own == port.name)
                    for (const auto& f : *config) AddOnce(pin.functions, f);
            if (port.name == in_.timerClockPin) AddOnce(pin.functions, "T0CKI");
            pins.push_back(std::move(pin));
        }
        for (const auto& d : drawn_)
            for (const auto& entry : d.pinout.pins) {
                const std::string& name = entry.functions.front();
                if (IsPortPinName(name) || result_.pins.findPin(name)) continue;
                pins.push_back(Pin{name, drawnFunctions(name), {}, SerialRole::None, 0, OscillatorRole::None, false});
            }
        for (const auto& d : drawn_)
            for (const auto& entry : d.pinout.pins)
                if (Has(entry.functions, "T0CKI") && !in_.timerClockPin.empty() &&
                    entry.functions.front() != in_.timerClockPin)
                    note("symbol " + d.package.source + " has T0CKI on " + entry.functions.front() +
                         ", the Timer0 table on " + in_.timerClockPin + "; both kept as functions");
    }

    const IncludePin* includePin(const std::string& name) const {
        for (const auto& port : in_.include.ports)
            if (port.name == name) return &port;
        return nullptr;
    }

    // What the symbols say of a pin, and whether they say one thing.
    template <typename Fact, typename Read>
    std::optional<Fact> drawnFact(const std::string& pin, Read read, const char* what) {
        std::optional<Fact> found;
        std::string foundIn;
        for (const DrawnPin& drawing : drawnPins(pin)) {
            const auto fact = read(drawing.entry->functions);
            if (!fact) continue;
            const std::string& source = drawing.drawn->package.source;
            if (found && !(*found == *fact)) {
                note(pin + ": symbol " + foundIn + " and symbol " + source + " give other " + what + "; " + foundIn +
                     " taken");
                continue;
            }
            if (!found) found = fact, foundIn = source;
        }
        return found;
    }

    // Each port pin's fact from the include file, else from the symbols; a
    // fact the include file gives one pin is not given to another by the
    // symbols, and a fact that two pins would take is left out.
    template <typename Fact, typename Read, typename Text, typename Keep, typename Set>
    void chooseByPin(Read read, Text text, Keep keep, Set set, const char* what) {
        struct Found {
            Pin* pin;
            Fact fact;
            bool vendor;
        };
        std::vector<Found> found;
        for (auto& pin : result_.pins.pins) {
            if (!pin.isPortPin()) continue;
            const IncludePin* port = includePin(pin.name);
            const auto vendor = port ? read(port->functions) : std::nullopt;
            const auto drawn = drawnFact<Fact>(pin.name, read, what);
            if (vendor && drawn && !(*vendor == *drawn))
                note(pin.name + ": the include file names " + text(*vendor) + ", the symbols " + text(*drawn) + "; " +
                     text(*vendor) + " taken");
            if (vendor) found.push_back({&pin, *vendor, true});
            else if (drawn) found.push_back({&pin, *drawn, false});
        }
        std::vector<Found> kept;
        for (const auto& f : found) {
            const auto byVendor = std::find_if(found.begin(), found.end(), [&](const Found& o) {
                return o.vendor && o.pin != f.pin && o.fact == f.fact;
            });
            if (!f.vendor && byVendor != found.end()) {
                note(f.pin->name + ": the symbols name " + text(f.fact) + ", which the include file gives " +
                     byVendor->pin->name + "; left out");
                continue;
            }
            if (keep(*f.pin, f.fact)) kept.push_back(f);
        }
        for (const auto& f : kept) {
            std::string names;
            for (const auto& o : kept)
                if (o.fact == f.fact) names += " " + o.pin->name;
            if (names == " " + f.pin->name) set(*f.pin, f.fact);
            else if (names.rfind(" " + f.pin->name, 0) == 0)  // noted once, at the first of them
                note(text(f.fact) + " is on more than one pin" +
                     (std::is_same_v<Fact, int> ? std::string() : std::string(" (a pin chosen by a register)")) + ":" +
                     names + "; left out");
        }
    }

    void chooseChannels() {
        const auto text = [](int channel) { return "AN" + std::to_string(channel); };
        const auto keep = [&](const Pin& pin, int channel) {
            const auto& selects = in_.include;
            if (!selects.ansChannels.empty() && !selects.ansChannels.count(channel)) {
                note(pin.name + ": AN" + std::to_string(channel) + " has no select bit ANS" + std::to_string(channel) +
                     " in the include file; left out");
                return false;
            }
            if (!selects.ansPins.empty() && !selects.ansPins.count(pin.name)) {
                note(pin.name + ": AN" + std::to_string(channel) + " has no analog select bit ANS" + pin.name.substr(1) +
                     " in the include file; left out");
                return false;
            }
            return true;
        };
        chooseByPin<int>(ChannelIn, text, keep, [](Pin& pin, int channel) { pin.analogChannel = channel; }, "channels");
    }

    void chooseSerial() {
        const auto text = [](const SerialFact& f) { return f.text(); };
        const auto keep = [&](const Pin& pin, const SerialFact& fact) {
            if (in_.include.serialPorts.count(fact.port)) return true;
            note(pin.name + ": " + fact.text() + ", but the include file has no serial port " + std::to_string(fact.port) +
                 "; left out");
            return false;
        };
        const auto set = [](Pin& pin, const SerialFact& fact) {
            pin.serial = fact.role;
            pin.serialPort = fact.port;
        };
        chooseByPin<SerialFact>(SerialIn, text, keep, set, "serial pins");
    }

    // The pins the symbols give a function, first package first.
    std::vector<std::string> drawnPinsWith(const std::string& function) const {
        std::vector<std::string> pins;
        for (const auto& d : drawn_)
            for (const auto& entry : d.pinout.pins)
                if (Has(entry.functions, function)) AddOnce(pins, entry.functions.front());
        return pins;
    }

    // Picks the first source's pin from `candidates` (in the order of trust)
    // and notes every source that names another.
    std::optional<std::string> pick(const std::string& fact, const std::vector<Candidate>& candidates) {
        if (candidates.empty()) return std::nullopt;
        const Candidate& chosen = candidates.front();
        for (const auto& other : candidates)
            if (other.pin != chosen.pin)
                note(fact + ": " + chosen.source + " gives " + chosen.pin + ", " + other.source + " " + other.pin +
                     "; " + chosen.pin + " taken");
        return chosen.pin;
    }

    // Adds a source's pin where it gives one pin of the chip; a pin that the
    // chip lacks (the GP3 of a copied description on a chip with PORTB) is noted.
    void addUnique(std::vector<Candidate>& list, const std::vector<std::string>& pins, const std::string& source) {
        std::vector<std::string> own;
        for (const auto& pin : pins) {
            const std::string name = IsPortPinName(pin) ? ownName(pin) : pin;
            if (!name.empty() && result_.pins.findPin(name)) AddOnce(own, name);
            else note(source + " names " + pin + ", which is no pin of the chip; not used");
        }
        if (own.size() == 1) list.push_back({own.front(), source});
        else if (own.size() > 1) note(source + " gives more than one pin; not used");
    }

    void chooseOscillator() {
        for (const auto& [function, role] : {std::pair{"OSC1", OscillatorRole::Osc1}, std::pair{"OSC2", OscillatorRole::Osc2}}) {
            std::vector<Candidate> candidates;
            std::vector<std::string> config, vendor;
            for (const auto& [pin, functions] : in_.include.configFunctions)
                if (Has(functions, function)) config.push_back(pin);
            for (const auto& port : in_.include.ports)
                if (Has(port.functions, function)) vendor.push_back(port.name);
            addUnique(candidates, config, std::string(function) + " of the configuration options");
            addUnique(candidates, vendor, std::string(function) + " of the include file's port bits");
            addUnique(candidates, drawnPinsWith(function), std::string(function) + " of the symbols");
            const auto pin = pick(function, candidates);
            if (!pin) continue;
            for (auto& p : result_.pins.pins)
                if (p.name == *pin) p.oscillator = role;
        }
    }

    void chooseMclr() {
        std::vector<Candidate> candidates;
        std::vector<std::string> config;
        if (!in_.include.configMclrPin.empty()) config.push_back(in_.include.configMclrPin);
        for (const auto& [pin, functions] : in_.include.configFunctions)
            if (Has(functions, "MCLR") && !Has(config, pin)) config.push_back(pin);
        addUnique(candidates, config, "the MCLRE options");
        if (!in_.mclrTablePin.empty()) addUnique(candidates, {in_.mclrTablePin}, "the MCLR table");
        addUnique(candidates, drawnPinsWith("MCLR"), "the symbols");
        const auto pin = pick("MCLR", candidates);
        if (!pin) return;
        for (auto& p : result_.pins.pins)
            if (p.name == *pin) p.mclr = true;
    }

    const PinTableInput& in_;
    PinTableResult result_;
    std::set<std::string> portPins_;
    mutable std::optional<std::string> onlyPort_;  // onlyPort(), once found
    std::vector<Drawn> drawn_;
    std::map<std::string, std::vector<DrawnPin>> drawnByName_;  // indexDrawnPins()
};

}  // namespace

PinTableResult BuildChipPins(const PinTableInput& input) { return ChipBuilder(input).build(); }

void SymbolIndex::add(const SymbolLibrary& library) {
    for (const auto& symbol : library.symbols)
        if (auto chip = ChipOfSymbol(symbol.name)) byChip_[*chip].push_back(&symbol);
    for (auto& [chip, symbols] : byChip_)
        std::stable_sort(symbols.begin(), symbols.end(),
                         [](const KicadSymbol* a, const KicadSymbol* b) { return a->name < b->name; });
}

std::vector<const KicadSymbol*> SymbolIndex::symbolsFor(const std::string& chip, std::string& borrowedFrom) const {
    borrowedFrom.clear();
    if (const auto own = byChip_.find(chip); own != byChip_.end()) return own->second;
    // The LF part is the F part's die for a lower supply range, with the same pins.
    if (chip.size() > 4 && chip.compare(2, 2, "LF") == 0) {
        const std::string f = chip.substr(0, 2) + "F" + chip.substr(4);
        if (const auto same = byChip_.find(f); same != byChip_.end()) {
            borrowedFrom = f;
            return same->second;
        }
    }
    return {};
}

std::vector<std::string> PinDataComments() {
    return {
        "Pinforge pin data: every chip's pins, what each is for, and its packages.",
        "Generated by pinforge-import (scripts/make-database.sh); do not edit. Format: data/README.md.",
        "",
        "Port pins, analog selects, serial ports and configuration options: the vendor's include",
        "files (gputils-common). Package pin numbers, pin names and functions: the KiCad symbol",
        "library (Debian's kicad-symbols 6.0: MCU_Microchip_PIC10, PIC12, PIC16 and",
        "PIC18.kicad_sym), Copyright 2022 KiCad Community, licensed under the Creative Commons",
        "Attribution-ShareAlike 4.0 International licence (CC-BY-SA 4.0,",
        "https://creativecommons.org/licenses/by-sa/4.0/) with the KiCad libraries' exception",
        "for designs that use them. Changed here: the symbols' pin names are taken apart into",
        "functions in datasheet order, and packages named from the part numbers. The pin",
        "numbers, names and functions in this file are shared under the same licence.",
    };
}

}  // namespace pinforge
