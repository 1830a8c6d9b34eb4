// Set-up files: every kind of choice survives saving and opening on the real
// chip database, and every kind of bad file is refused with a message that
// names the file, the line and the fault.

#include <filesystem>
#include <functional>

#include "core/setup/setup_file.h"
#include "core/setup/setup_state.h"
#include "core/text/ascii.h"
#include "build_paths.h"
#include "test_setup_support.h"
#include "test_support.h"

using namespace pinforge;
using namespace pinforge::setup;
using pinforge::test::Open;
using pinforge::test::StateWith;
using pinforge::test::TempDir;
namespace fs = std::filesystem;

namespace test_setup_file {

// The bundled database's path, kept as text because two refusal messages quote it. The bad-file
// table joins it into the expected wording, so the checks hold wherever the build places the
// database.
const std::string kDb = test::BundledDatabase();

// One row of the round-trip table. The name labels a failure, the chip picks the database entry,
// and the function edits a freshly constructed HeaderChoices, so a row states only where it
// departs from the defaults.
struct BoardSetup {
    const char* name;
    const char* chip;
    std::function<void(HeaderChoices&)> choose;
};

// Every kind of choice, on four chips of different families.
const std::vector<BoardSetup>& SetUps() {
    // Built on the first call and then shared. The rows are const and each lambda writes only to
    // the object passed to it, so no run can affect another.
    static const std::vector<BoardSetup> table = {
        {"16F877A general, ports, all digital", "16F877A",
         [](HeaderChoices& c) {
             c.osc = "20";
             c.bootloader = true;
             c.pullups = {"PORTB=enabled"};
             // A port entry sets each of its pins and a pin entry then overrides one of them. Here
             // PORTD is driven high as a whole while PORTD.7 ends up as an input held at low, so
             // the saved file has to describe the pins separately.
             c.ports = {"PORTD=out,high"};
             c.pins = {"PORTB.0=in", "PORTB.1=in", "PORTB.2=in", "PORTB.3=in,high", "PORTD.7=in,low"};
             c.allDigital = true;
         }},
        {"16F877A registers with a configuration code and every register bit", "16F877A",
         [](HeaderChoices& c) {
             c.adc = "registers";
             c.adcConfig = "0110";
             c.channel = "101";
             c.clockCode = "010";
             c.adcOn = "on";
             c.justify = "right";
         }},
        {"16F877A registers left unfolded", "16F877A",
         [](HeaderChoices& c) {
             c.adc = "registers";
             c.channel = "011";
             c.noMerge = true;
         }},
        {"16F877A serial port receiving only", "16F877A",
         [](HeaderChoices& c) { c.serial = {"2400,rx-only"}; }},
        {"12F675 PBP defines", "12F675",
         [](HeaderChoices& c) {
             c.osc = "3.58";
             c.pullups = {"GPIO=disabled"};
             c.pins = {"GPIO.5=in,high", "GPIO.0=out,high"};
             c.adc = "defines";
             c.adcBits = "10";
             c.adcClock = "011";
             c.adcSample = "100";
             c.adcOn = "off";
         }},
        {"18F46K22 latches, analog check list, both serial ports", "18F46K22",
         [](HeaderChoices& c) {
             c.osc = "16";
             // Port 2 stands before port 1 on purpose of order: the file lists serial ports by
             // number, so its text need not follow the order in which the choices were given.
             c.serial = {"2:19200,9bit,clear-overrun", "1:9600,tx-only"};
             c.pullups = {"PORTB=enabled"};
             c.latches = "RB0,RB5";
             c.ports = {"PORTC=in"};
             c.adc = "registers";
             c.analog = "AN0,AN3,AN21";
             c.justify = "left";
         }},
        {"16F1947 latches none, port G, sample time 0", "16F1947",
         [](HeaderChoices& c) {
             c.osc = "32";
             c.latches = "none";
             c.ports = {"PORTG=out"};
             c.pins = {"PORTG.1=in,high"};
             c.adc = "defines";
             // A sample time of "0" is a value that was chosen. Having no sample time is
             // std::nullopt, so the two must not be confused when the file is written.
             c.adcSample = "0";
             c.channel = "10000";
         }},
        {"16F1947 comparators off", "16F1947", [](HeaderChoices& c) { c.comparatorsOff = true; }},
        {"16F877A configuration words", "16F877A",
         [](HeaderChoices& c) {
             c.osc = "20";
             c.config = true;
             // Case and the blanks around the equals sign differ between these entries. The file
             // has one spelling for such a row, as in "config-setting FOSC = XT".
             c.configSettings = {"FOSC=HS", "wdte=off", "LVP = OFF"};
         }},
        {"18F4550 configuration words at their erased state", "18F4550", [](HeaderChoices& c) { c.config = true; }},
        {"18F46K22 internal oscillator with the PLL", "18F46K22",
         [](HeaderChoices& c) {
             c.osc = "64";
             c.internal = true;
         }},
        // The box pre-selects INTOSC; the file must keep FOSC back at its
        // erased option.
        {"12F615 internal oscillator at 4 MHz against an erased IOSCFS", "12F615",
         [](HeaderChoices& c) {
             c.osc = "4";
             c.internal = true;
             c.config = true;
             c.configSettings = {"IOSCFS=8MHZ"};
         }},
        {"16F1947 internal oscillator against an erased FOSC", "16F1947",
         [](HeaderChoices& c) {
             c.osc = "16";
             c.internal = true;
             c.config = true;
             c.configSettings = {"FOSC=ECH"};
         }},
    };
    return table;
}

// Each row goes from choices to a state, to text, and back to a state. The two states are compared
// by what they produce, the header and the file, rather than field by field, so a new choice is
// covered once a row sets it and it shows in either output.
TEST(SetupRoundTrip, EveryKindOfChoiceGivesTheSameHeaderAndTheSameFileAfterOpening) {
    for (const BoardSetup& setUp : SetUps()) {
        SCOPED_TRACE(setUp.name);
        // Declared inside the loop so that nothing one row chose carries over into the next.
        HeaderChoices choices;
        setUp.choose(choices);
        const SetupState made = StateWith(setUp.chip, choices);
        const std::string text = SetupTextFor(made);
        const SetupState opened = Open(text);
        // An ASSERT leaves the whole test, so the rows after a file that fails to open are not
        // run. It has to come first, since comparing output from a refused state would only bury
        // the real message.
        ASSERT_FALSE(opened.error) << *opened.error << "\n" << text;
        // Two empty headers would compare equal and prove nothing, so each row must make at least
        // one header line.
        EXPECT_FALSE(HeaderFor(made).empty());
        EXPECT_EQ(HeaderFor(opened), HeaderFor(made)) << text;
        // Saving the opened state must reproduce the text exactly. This catches a choice that the
        // header does not show but the file would lose or reorder.
        EXPECT_EQ(SetupTextFor(opened), text);
    }
}

TEST(SetupRoundTrip, TheFileListsOnlyChoicesAwayFromTheFreshStateEachPinOnItsOwnLine) {
    // With no choices at all, only the format line, the chip and the closing "end" remain.
    // Defaults are not written out.
    EXPECT_EQ(SetupTextFor(StateWith("16F877A", {})), "pinforge-setup 2\nchip 16F877A\nend\n");

    HeaderChoices c;
    c.osc = "20";
    // The port entry is expanded into PORTE.0, PORTE.1 and PORTE.2, each at in,high. The next
    // entry then replaces PORTE.1 whole: it names no level, so the pin becomes out,low and does
    // not keep the port's high.
    c.ports = {"PORTE=in,high"};
    c.pins = {"PORTE.1=out"};
    c.comparatorsOff = true;  // ticks all-digital too: written as all-digital
    c.adcSample = std::nullopt;
    EXPECT_EQ(SetupTextFor(StateWith("16F877A", c)),
              "pinforge-setup 2\n"
              "chip 16F877A\n"
              "osc 20\n"
              "pin PORTE.0 = in,high\n"
              "pin PORTE.1 = out,low\n"
              "pin PORTE.2 = in,high\n"
              "all-digital\n"
              "end\n");
}

TEST(SetupRoundTrip, InternalOscillatorIsSavedWithItsSpeedAndRefusedWhereTheChipLacksOne) {
    HeaderChoices c;
    c.osc = "32";
    c.internal = true;
    // The speed and the flag are separate lines, and both are needed: a file with "internal" but
    // no "osc" is refused, as the bad-file table shows.
    EXPECT_EQ(SetupTextFor(StateWith("16F1947", c)),
              "pinforge-setup 2\nchip 16F1947\nosc 32\ninternal\nend\n");
    const SetupState opened = Open("pinforge-setup 2\nchip 16F877A\nosc 20\ninternal\nend\n");
    // The error is an optional, so it must be known to hold a message before the next line
    // dereferences it.
    ASSERT_TRUE(opened.error);
    EXPECT_EQ(*opened.error, "board.txt, line 4: internal: the 16F877A has no internal oscillator that Pinforge "
                             "can set up (\"Internal Oscillator\" is not offered)");
}

TEST(SetupRoundTrip, ConfigurationRowsAwayFromTheErasedStateAreSavedAndRefusedWhereTheChipHasNone) {
    HeaderChoices c;
    c.config = true;
    c.configSettings = {"FOSC=HS", "FOSC=XT", "CP=OFF"};  // the last choice counts; CP=OFF is erased
    EXPECT_EQ(SetupTextFor(StateWith("16F877A", c)),
              "pinforge-setup 2\nchip 16F877A\nconfig\nconfig-setting FOSC = XT\nend\n");
    // Rows chosen while "Write Configuration" is unticked do not shape the
    // header, but they are choices the warnings read: saved without "config".
    c.config = false;
    // The state is built anew from the chip, so the only difference from the save above is the
    // cleared flag. The "config" line goes and the FOSC line stays.
    const std::string unticked = SetupTextFor(StateWith("16F877A", c));
    EXPECT_EQ(unticked, "pinforge-setup 2\nchip 16F877A\nconfig-setting FOSC = XT\nend\n");
    EXPECT_EQ(SetupTextFor(Open(unticked)), unticked);
    // A row at what "Internal Oscillator" pre-selects comes back by itself;
    // one set back to its erased option is saved.
    HeaderChoices internal;
    // First the internal oscillator alone at 8 MHz, which writes no config-setting line. Then
    // IOSCFS=4MHZ is added, which differs from what the box gives by itself at that speed, so a
    // line is needed to bring it back.
    internal.osc = "8";
    internal.internal = true;
    EXPECT_EQ(SetupTextFor(StateWith("12F615", internal)), "pinforge-setup 2\nchip 12F615\nosc 8\ninternal\nend\n");
    internal.configSettings = {"IOSCFS=4MHZ"};
    EXPECT_EQ(SetupTextFor(StateWith("12F615", internal)),
              "pinforge-setup 2\nchip 12F615\nosc 8\ninternal\nconfig-setting IOSCFS = 4MHZ\nend\n");
    const SetupState opened = Open("pinforge-setup 2\nchip 16C62\nconfig\nend\n");
    ASSERT_TRUE(opened.error);
    EXPECT_EQ(*opened.error, "board.txt, line 3: the 16C62 has no configuration words: its include file gives "
                             "none that Pinforge can read, so the Config page has no rows");
}

// "All Comparator Ports to Digital" goes with the converter, so the file
// keeps the converter's choices beside it and AN0 stays analog.
TEST(SetupRoundTrip, TheConverterIsSavedTogetherWithTheComparatorsOff) {
    // Comparators off is written differently depending on the converter. Without it, as in the
    // PORTE test above, the choice is saved as "all-digital"; with it the line is
    // "comparators-off", because all-digital and adc exclude each other in a file.
    HeaderChoices c;
    c.osc = "4";
    c.internal = true;
    c.adc = "registers";
    c.analog = "AN0";
    c.comparatorsOff = true;
    const SetupState made = StateWith("12F675", c);
    const std::string text = SetupTextFor(made);
    EXPECT_EQ(text, "pinforge-setup 2\nchip 12F675\nosc 4\ninternal\ncomparators-off\nadc registers\nanalog AN0\nend\n");
    EXPECT_EQ(HeaderFor(Open(text)), HeaderFor(made));
    // The header is spelled out as well as compared, since both sides could be wrong alike. CMCON
    // = 7 turns the comparators off, and the single 1 in bit 0 of ANSEL keeps AN0 analog while the
    // other bits are 0.
    EXPECT_EQ(HeaderFor(made),
              (std::vector<std::string>{"DEFINE OSC 4", "DEFINE OSCCAL_1K 1", "CMCON = 7", "ANSEL = %00000001"}));
}

TEST(SetupRoundTrip, HandWrittenFilesMayUseWholePortsCommentsCaseAndCrLf) {
    // One file holds several liberties: CR LF ends, a comment, an empty line, leading and trailing
    // blanks, a "pic" prefix, mixed case and missing blanks around the equals sign.
    const SetupState opened = Open(
        "pinforge-setup 2\r\n# the test board\r\n\r\nchip pic16f877a\r\n  OSC 20 \r\n"
        "port PORTB = out\r\npin portb.3=in\r\nend\r\n");
    ASSERT_FALSE(opened.error) << *opened.error;
    // The whole port becomes output at low, giving PORTB and TRISB all zeros. Pin 3 is then made
    // an input, and since a 1 in TRISB means input, bit 3 alone is set: %00001000.
    EXPECT_EQ(HeaderFor(opened), (std::vector<std::string>{"DEFINE OSC 20", "PORTB = %00000000", "TRISB = %00001000"}));
}

// One refused file. The text is a std::string and not a C string so that it can carry a zero byte.
// The message begins with ", line N:" for a fault on one line and with ":" for a fault of the file
// as a whole.
struct BadFile {
    const char* fault;
    std::string text;
    std::string message;  // the whole message after "board.txt"
};

TEST(SetupRead, EveryKindOfBadFileIsRefusedNamingFileLineAndFault) {
    const std::string head = "pinforge-setup 2\nchip 16F877A\n";
    // Several rows fix which fault wins. A newer version is reported before its unknown "fancy
    // thing", and a missing "end" before the broken pin line above it. The binary row gives its
    // length as 27, which is 17 bytes for the first line, 9 for "chip 16F8" and 1 for the zero
    // byte, because a plain literal would stop at that byte. The 500 KiB names stay below the file
    // size limit, so they reach the line checks and are echoed only up to kEchoLength characters.
    const std::vector<BadFile> table = {
        {"empty", "", ": the file is empty; a set-up file starts with \"pinforge-setup 2\""},
        {"some other text file", "DEFINE OSC 20\n",
         ", line 1: this is not a Pinforge set-up file: its first line is not \"pinforge-setup 2\""},
        {"binary", std::string("pinforge-setup 2\nchip 16F8\0\x01\x02", 27),
         ", line 2: the byte 0x00 is no text; this is not a Pinforge set-up file"},
        {"newer version", "pinforge-setup 3\nchip 16F877A\nfancy thing\nend\n",
         ", line 1: it was written by a newer Pinforge (set-up format 3); this Pinforge reads format 2"},
        {"bad version", "pinforge-setup one\n", ", line 1: the format version \"one\" is not a whole number from 1 up"},
        {"truncated", head + "osc 20\npin PORTB.3 = i",
         ": the file stops before its last line \"end\": it may have been cut short"},
        {"unknown key", head + "osk 20\nend\n", ", line 3: unknown key \"osk\"; the keys are chip, osc, internal, bootloader, "
                                                "pullups, latches, port, pin, all-digital, comparators-off, adc, "
                                                "adc-bits, adc-clock, adc-sample, analog, adc-config, channel, "
                                                "clock-code, adc-on, justify, no-merge, serial, config, config-setting"},
        {"value missing", head + "osc\nend\n", ", line 3: osc needs a value, as \"osc 20\""},
        {"value on a flag", head + "bootloader yes\nend\n", ", line 3: bootloader takes no value"},
        {"twice", head + "osc 20\nbootloader\nosc 4\nend\n", ", line 5: osc is given twice (first on line 3)"},
        {"chip twice", head + "chip 16F628\nend\n", ", line 3: the chip is named twice (first on line 2)"},
        // A pin, a port or a setting is one control: given twice, one line
        // would silently undo the other.
        {"pin twice", head + "pin PORTB.0 = in\npin PORTB.1 = in\npin portb.0=out\nend\n",
         ", line 5: pin PORTB.0 is given twice (first on line 3)"},
        {"port twice", head + "port PORTB = in\n# the LEDs\nport PORTB = out\nend\n",
         ", line 5: port PORTB is given twice (first on line 3)"},
        {"setting twice", head + "config\nconfig-setting FOSC = HS\nconfig-setting FOSC = XT\nend\n",
         ", line 5: config-setting FOSC is given twice (first on line 4)"},
        {"pull-ups twice", head + "pullups PORTB = enabled\npullups PORTB = enabled\nend\n",
         ", line 4: pullups PORTB is given twice (first on line 3)"},
        {"version out of range", "pinforge-setup 99999999999999999999\nchip 16F877A\nend\n",
         ", line 1: the format version \"99999999999999999999\" is out of range; this Pinforge reads format 2"},
        {"a very long unknown key", head + std::string(500 * 1024, 'k') + " 1\nend\n",
         ", line 3: unknown key \"" + std::string(kEchoLength, 'k') + "...\"; the keys are chip, osc, internal, "
         "bootloader, pullups, latches, port, pin, all-digital, comparators-off, adc, adc-bits, adc-clock, "
         "adc-sample, analog, adc-config, channel, clock-code, adc-on, justify, no-merge, serial, config, "
         "config-setting"},
        {"a very long chip name", "pinforge-setup 2\nchip " + std::string(500 * 1024, 'X') + "\nend\n",
         ", line 2: the chip database " + kDb + " has no chip " + std::string(kEchoLength, 'X') + "..."},
        {"no chip", "pinforge-setup 2\nosc 20\nend\n", ": no chip is named (a line such as \"chip 16F877A\")"},
        {"after end", head + "end\nosc 20\n", ", line 4: text after the line \"end\""},
        {"chip not in the database", "pinforge-setup 2\n\nchip 16F999Z\nend\n",
         ", line 3: the chip database " + kDb + " has no chip 16F999Z"},
        {"value the chip does not offer", head + "bootloader\nosc 7\nend\n",
         ", line 4: osc 7: \"Oscillator Speed\" offers 3.58, 4, 8, 10, 12, 16, 20, 24, 25, 32, 33, 40, 48, 64 (MHz)"},
        {"pin the chip lacks", head + "pin PORTA.7 = in\nend\n",
         ", line 3: pin PORTA.7 = in: the 16F877A has no pin PORTA.7; PORTA offers PORTA.0, PORTA.1, PORTA.2, "
         "PORTA.3, PORTA.4, PORTA.5"},
        // The style comes later in the file, so the bits are fine; the code is not.
        {"fault found after a later line it needs", head + "adc-bits 10\nadc-clock 9\nadc defines\nend\n",
         ", line 4: adc-clock 9: the clock sources of the 16F877A are 000 = FOSC/2, 001 = FOSC/8, 010 = FOSC/32, "
         "011 = FRC, 100 = FOSC/4, 101 = FOSC/16, 110 = FOSC/64, 111 = FRC"},
        {"a choice that needs another, in keys",
         "pinforge-setup 2\nchip 16F1947\ninternal\nend\n",
         ", line 3: internal: give the speed with osc; the internal oscillator of the 16F1947 reaches 4, 8, 16, "
         "32 (MHz)"},
        {"a serial rate out of range", head + "serial 99999999999999999999\nend\n",
         ", line 3: serial 99999999999999999999: the rate 99999999999999999999 is out of range; give bits per "
         "second, as 9600"},
        {"choices that exclude each other", head + "all-digital\nosc 20\nadc defines\nend\n",
         ", line 5: adc cannot be combined with all-digital: \"Configure Built-In ADC\" and \"All Analog Ports "
         "to Digital\" untick one another, so the window never shows them ticked together (comparators-off goes "
         "with adc)"},
    };
    for (const BadFile& bad : table) {
        SCOPED_TRACE(bad.fault);
        const SetupState opened = Open(bad.text);
        // Stops at the first file that is wrongly accepted, as there would be no message to read.
        ASSERT_TRUE(opened.error);
        // The entire message is compared, so changing any wording, list of keys or list of offered
        // values means changing the table too.
        EXPECT_EQ(*opened.error, "board.txt" + bad.message);
    }
}

// The second file's literal is split after \xBF because a hex escape takes in every hex digit that
// follows, and the "c" of "chip" is one. The first needs no split, as "p" is not a hex digit.
TEST(SetupRead, AUtf8ByteOrderMarkBeforeTheFirstLineIsSkipped) {
    const SetupState opened = Open("\xEF\xBB\xBFpinforge-setup 2\r\nchip 16F877A\r\nosc 20\r\nend\r\n");
    ASSERT_FALSE(opened.error) << *opened.error;
    EXPECT_EQ(HeaderFor(opened), std::vector<std::string>{"DEFINE OSC 20"});
    // Only before the first line: elsewhere it is a byte of a line.
    const SetupState later = Open("pinforge-setup 2\n\xEF\xBB\xBF" "chip 16F877A\nend\n");
    ASSERT_TRUE(later.error);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
    // rest of the message is left open, as it goes on to quote the odd bytes and list the keys.
    EXPECT_EQ(later.error->rfind("board.txt, line 2: unknown key", 0), 0u) << *later.error;
}

// The other tests parse text held in memory. This one goes through ReadSetupFile, and so covers
// the faults that arise before there is any text to parse.
TEST(SetupRead, FilesOnDiskAreReadAsBytesAndRefusedWhenUnreadableOrHuge) {
    TempDir dir;
    const std::string path = dir.write("board.txt", "pinforge-setup 2\r\nchip 12F675\r\nbootloader\r\nend\r\n");
    const SetupRead read = ReadSetupFile(path);
    ASSERT_FALSE(read.error) << *read.error;
    // The exact match also shows that the carriage return at the end of the line did not become
    // part of the chip name.
    EXPECT_EQ(read.file.chip, "12F675");
    // The chip is kept apart from the choices and "end" is not one, so only "bootloader" counts.
    // The size must be certain before element 0 is read.
    ASSERT_EQ(read.file.choices.size(), 1u);
    // Line numbers start at 1 and travel with each choice, so that a fault found later can still
    // name its line.
    EXPECT_EQ(read.file.choices[0].number, 3);

    const std::string missing = (dir.path() / "none.txt").string();
    // With value_or, a read that wrongly succeeds gives an empty string and a plain mismatch,
    // where dereferencing an empty optional would be undefined.
    EXPECT_EQ(ReadSetupFile(missing).error.value_or(""), "Cannot open " + missing + ": No such file or directory");
    EXPECT_EQ(ReadSetupFile(dir.path().string()).error.value_or(""),
              dir.path().string() + ": it is a folder, not a set-up file");
    // One byte over the limit is enough to be refused. The content is no set-up file either, so
    // getting the size message shows that the size is judged before the first line.
    const std::string huge = dir.write("huge.txt", std::string(kMaxFileBytes + 1, 'x'));
    EXPECT_EQ(ReadSetupFile(huge).error.value_or(""), huge + ": the file is far too large for a set-up file (over 1024 KiB)");
}

}  // namespace test_setup_file
