#pragma once
// The pin data file beside the chip database (Pinforge_Pins.txt): for each
// chip, what every pin is for, and each package the sources give with the
// pin at each number. Written by the importer, read here at run time.
//
// A chip's pins are its port pins (RA0 .. RJ7, GP0 .. GP5), each named by its
// port bit, and the package pins without a port bit (VDD, VSS, MCLR, OSC1,
// NC), each named by its first function. Facts that a source gives (the
// converter channel, the serial port, the oscillator and MCLR pins) are kept
// with the pin; where no source gives one, it is absent, never guessed.
//
//   PinDataFile data = ReadPinData(path);
//   if (data.error) ... show *data.error (names the file and line)
//   if (const ChipPins* chip = data.Find("18F46K22")) {
//       const Pin* rx = chip->FindPin("RC7");    // RC7/RX1/DT1/AN19, channel 19, USART 1 receive
//       for (const Package& p : chip->packages)  // "44-pin TQFP", pin 1 is RC7
//           ...
//   }
//
// The file's format (TAB-separated lines ending in CR LF):
//
//   # comment lines (the file's sources and licence), before the first record
//   CHIPS:	649                          the number of records that follow
//   PIC_NAME:	18F46K22                   a record starts
//   PIN:	RC7	RC7/RX1/DT1/AN19	ANALOG=19	RX=1
//   PIN:	RA7	RA7/OSC1/CLKIN	OSC1
//   PIN:	RE3	RE3/MCLR/VPP	MCLR
//   PIN:	VDD	VDD
//   PACKAGE:	44-pin TQFP	44	PIC18F46K22-xPT   name, pin count, the symbol it came from
//   AT:	1	RC7                           pin number and the PIN it is, in number order
//   <END>
//
// A PIN line gives the name, the functions joined by "/" (the name first),
// then any of the facts ANALOG=n (channel ANn), RX=n or TX=n (the receive or
// transmit pin of serial port n, 1 for a chip's only port), OSC1, OSC2, MCLR.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/files/line_reader.h"

namespace pinforge {

enum class SerialRole { None, Receive, Transmit };
enum class OscillatorRole { None, Osc1, Osc2 };

// The file's name; it lies beside the chip database.
inline constexpr const char* kPinDataFileName = "Pinforge_Pins.txt";
// The pin data file in the folder of the database at `databasePath`.
std::string PinDataPathBeside(const std::string& databasePath);

struct Pin {
    std::string name;                    // "RC7"; "VDD", "MCLR", "OSC1" for a pin without a port bit
    std::vector<std::string> functions;  // every name of the pin, its own first: RC7 RX1 DT1 AN19
    std::optional<int> analogChannel;    // 19 for AN19; absent where no source gives it
    SerialRole serial = SerialRole::None;
    int serialPort = 0;                  // 1 or 2 where serial is set (USART1, USART2)
    OscillatorRole oscillator = OscillatorRole::None;
    bool mclr = false;                   // the master clear input (MCLR/VPP)

    // Whether the pin is a port bit (RA0 .. RK7, GP0 .. GP7), as its name says.
    bool isPortPin() const;
    // The functions joined by "/": "RC7/RX1/DT1/AN19".
    std::string label() const;
    bool operator==(const Pin&) const = default;
};

struct PackagePin {
    int number = 0;     // 1 .. the package's pin count
    std::string pin;    // the name of one of the chip's pins
    bool operator==(const PackagePin&) const = default;
};

struct Package {
    std::string name;               // "40-pin PDIP", "44-pin TQFP"
    int pinCount = 0;               // 40, 44: the package's pins, numbered 1 .. pinCount
    std::string source;             // the symbol it was taken from: "PIC16F874A-IP"
    std::vector<PackagePin> pins;   // ascending numbers; numbers without a pin (not connected) are absent

    // The package's kind without its pin count: "PDIP", "TQFP".
    std::string kind() const;
    // Dual-in-line packages (PDIP, SPDIP, CERDIP).
    bool isDualInLine() const;
    // The pin at `number`, or null where the package lists none there.
    const PackagePin* at(int number) const;
    bool operator==(const Package&) const = default;
};

struct ChipPins {
    std::string chip;                // upper case without "PIC": "18F46K22"
    std::vector<Pin> pins;           // port pins port by port, bit 0 first; then the other pins
    std::vector<Package> packages;   // may be empty: the sources give no package for the chip

    const Pin* findPin(const std::string& name) const;
    const Package* findPackage(const std::string& name) const;
    // The dual-in-line package where the chip has one, else the first; null without packages.
    const Package* defaultPackage() const;
    // The pin whose converter channel is `channel`, or null.
    const Pin* findChannel(int channel) const;
    bool operator==(const ChipPins&) const = default;
};

struct PinDataFile {
    std::vector<ChipPins> chips;        // in file order; empty when error is set
    std::optional<std::string> error;   // "FILE:LINE: what is wrong" or why the file cannot be read

    // The chip's record by its upper-case name without "PIC", or null.
    const ChipPins* find(const std::string& chip) const;
};

// Limits past which a file is refused as malformed, so that no input can
// make the reader hold more than a few megabytes.
inline constexpr std::size_t kPinDataMaxLine = 4096;
inline constexpr std::size_t kPinDataMaxChips = 4096;
inline constexpr std::size_t kPinDataMaxPins = 256;       // per chip, and per package
inline constexpr std::size_t kPinDataMaxPackages = 32;    // per chip
inline constexpr std::size_t kPinDataMaxFunctions = 32;   // per pin

// Reads the whole file. A missing file, a line that breaks the format, a
// record cut short or a file that ends before the count of CHIPS: gives an
// error naming the file (and line), and no chips: never part of a file.
PinDataFile ReadPinData(const std::string& path);
PinDataFile ReadPinData(LineReader& reader);

// One chip's record, for a program that needs no other: found by its
// PIC_NAME line, read and checked as ReadPinData checks it. The records
// before it are passed over (a tenth of the cost of reading them all); a
// file that ends before it and before as many records as CHIPS: says gives
// the cut-short error. A whole file without the chip gives neither chip nor
// error: the sources know nothing of its pins.
struct ChipPinsLookup {
    std::optional<ChipPins> chip;
    std::optional<std::string> error;   // "FILE:LINE: what is wrong" or why the file cannot be read
};
ChipPinsLookup ReadChipPins(const std::string& path, const std::string& chip);
ChipPinsLookup ReadChipPins(LineReader& reader, const std::string& chip);

// The text of a pin data file: each of `comments` as a "# " line, the
// count, and the records in the order given, with CR LF line ends. What
// ReadPinData reads back equals `chips`.
std::string PinDataText(const std::vector<ChipPins>& chips, const std::vector<std::string>& comments);
// The same in pieces, for a writer that makes the records on several
// threads: the lines before the records, then each record's text, joined in
// the order given.
std::string PinDataHeadText(const std::vector<std::string>& comments, std::size_t chipCount);
std::string PinRecordText(const ChipPins& chip);

}  // namespace pinforge
