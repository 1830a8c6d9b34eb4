#include "core/choices/choice_table.h"

#include <map>

#include "core/text/ascii.h"

namespace pinforge {

namespace {

using C = HeaderChoices;
using Kind = ChoiceKind;
using Page = ChoicePage;

// One row per kind, so that each row names only the field its kind uses.
Choice Flag(const char* key, Page page, bool C::*field, const char* control, const char* help) {
    Choice choice{key, Kind::Flag, page, "", "", "none", control, help};
    choice.flag = field;
    return choice;
}
Choice Value(const char* key, Page page, std::optional<std::string> C::*field, const char* valueType,
             const char* example, const char* values, const char* control, const char* help) {
    Choice choice{key, Kind::Value, page, valueType, example, values, control, help};
    choice.value = field;
    return choice;
}
Choice List(const char* key, Page page, std::vector<std::string> C::*field, const char* valueType,
            const char* example, const char* values, const char* control, const char* help) {
    Choice choice{key, Kind::List, page, valueType, example, values, control, help};
    choice.list = field;
    return choice;
}
Choice NamingItems(Choice choice) {
    choice.namesItems = true;
    return choice;
}
Choice CarriedBy(const char* carrier, Choice choice) {
    choice.carrier = carrier;
    return choice;
}

// The table itself: one row per choice.
// Long on purpose: the rows are data rather than steps, and read best as one
// list in the order the pages show them.
std::vector<Choice> MakeChoices() {
    return {
        // --- General page ---
        Value("osc", Page::General, &C::osc, "MHZ", "20", "`3.58`, `4`, ..., `64`",
              "\"Oscillator Speed\" with that item",
              "\"Oscillator Speed\" with that item: 3.58, 4, 8, 10, 12, 16, "
              "20, 24, 25, 32, 33, 40, 48 or 64 (3.58 is written as 3). "
              "Example: --osc 20 writes DEFINE OSC 20"),
        Flag("internal", Page::General, &C::internal, "\"Internal Oscillator\"",
             "\"Internal Oscillator\" ticked: with --osc, the speed is one the "
             "chip's internal oscillator reaches, and the OSCCON line (and the "
             "PLL bit where the speed needs it) follows DEFINE OSC. Example: "
             "16F1947 --osc 32 --internal writes OSCCON = %11110000"),
        Flag("bootloader", Page::General, &C::bootloader, "\"Using Bootloader\"",
             "\"Using Bootloader\". Example: --bootloader writes DEFINE LOADER_USED 1"),
        NamingItems(List("pullups", Page::General, &C::pullups, "PORT=enabled|disabled", "PORTB = enabled",
                         "`PORTB = enabled` or `disabled` (PORTA, PORTB, GPIO)",
                         "a pull-up port's box and its radio pair",
                         "The pull-up box of PORTA, PORTB or GPIO ticked, with its "
                         "\"Enabled\" or \"Disabled\" button; only ports whose box the chip "
                         "shows. Repeatable. Example: --pullups PORTB=enabled, which "
                         "writes OPTION_REG.7 = 0 on a chip with the active-low nRBPU")),
        Value("latches", Page::General, &C::latches, "LIST", "RB0,RB1", "`RB0,RB5` or `none`",
              "\"Individual Latches\" and the ticked latch items",
              "\"Individual Latches\" ticked, with the named latch items "
              "ticked and the others written as 0; none ticks no item. "
              "Example: --latches RB0,RB1 writes WPUB.0 = 1, WPUB.1 = 1"),

        // --- Ports page ---
        NamingItems(List("port", Page::Ports, &C::ports, "PORT=in|out[,high|low]", "PORTB = out,low",
                         "`PORTB = out,low`", "every pin of the port (read, never written)",
                         "Every pin the chip has on PORT configured, with that "
                         "direction and initial state (low when not given). "
                         "Repeatable. Example: --port PORTB=out,low")),
        NamingItems(List("pin", Page::Ports, &C::pins, "NAME=in|out[,high|low]", "PORTB.3 = in,low",
                         "`PORTB.3 = in,high`", "one pin of the Ports page: direction and initial state",
                         "One pin configured, named as on the Ports page (PORTB.3, "
                         "GPIO.2), low when not given; applied after every --port, so "
                         "it overrides one pin of a whole port. Repeatable. "
                         "Example: --pin PORTB.3=in --pin GPIO.2=out,high")),

        // --- ADC and Comparator pages ---
        Flag("all-digital", Page::Analog, &C::allDigital, "\"All Analog Ports to Digital\"",
             "\"All Analog Ports to Digital\". As in the window it also ticks "
             "\"All Comparator Ports to Digital\" and leaves \"Configure "
             "Built-In ADC\" unticked. Needs an ADC or Comparator page. "
             "Example: 16F877A --all-digital writes CMCON = 7, ADCON1 = 7"),
        Flag("comparators-off", Page::Analog, &C::comparatorsOff, "\"All Comparator Ports to Digital\" on its own",
             "\"All Comparator Ports to Digital\"; without --adc it ticks "
             "\"All Analog Ports to Digital\" too, so it writes what "
             "--all-digital writes; with --adc the converter is set up and "
             "the comparators switched off. Example: 16F628 "
             "--comparators-off writes CMCON = 7"),
        Value("adc", Page::Analog, &C::adc, "defines|registers", "defines", "`defines` or `registers`",
              "\"Configure Built-In ADC\" with \"PBP Defines\" or \"Set Registers Directly\"",
              "\"Configure Built-In ADC\" ticked, with \"PBP Defines\" or \"Set "
              "Registers Directly\". Ticking it unticks \"All Analog Ports "
              "to Digital\", so it cannot be given with --all-digital; "
              "--comparators-off goes with it. With registers, Configure counts as "
              "pressed on the ADC page: the per-bit lines of ANSEL, ADCON0, "
              "ADCON1, ADCON2 and ANSELH are folded into one line each "
              "(unless --no-merge). Example: --adc defines"),
        Value("adc-bits", Page::Analog, &C::adcBits, "8|10|12", "10", "`8`, `10`, `12`",
              "the resolution button (with `defines`)",
              "With --adc defines: the resolution button (default 8); "
              "only those the chip shows (below 12 bits \"12 bit\" is hidden, "
              "below 10 bits \"10 bit\"). Example: --adc-bits 10"),
        Value("adc-clock", Page::Analog, &C::adcClock, "CODE", "011", "`011`",
              "the clock-source item by its code (with `defines`)",
              "With --adc defines: the clock-source item by its code, "
              "written as its place in the list (default: the first). "
              "Example: --adc-clock 011 picks \"011 = FRC\": DEFINE ADC_CLOCK 3"),
        Value("adc-sample", Page::Analog, &C::adcSample, "US", "50", "`0` ... `500`",
              "the sample time (with `defines`)",
              "With --adc defines: the sample time in microseconds, 0 to "
              "500 (default 50). Example: --adc-sample 100"),
        Value("analog", Page::Analog, &C::analog, "LIST", "AN0,AN3", "`AN0,AN3` or `RB0,RC7`",
              "the ticked analog items, by channel or pin (with `registers`)",
              "With --adc registers, for chips with an analog check list: "
              "the items to tick, each by its channel (AN11) or its pin "
              "(RB1); the others are written as 0; none ticks no item. "
              "Example: 18F46K22 --analog AN0,RB0 ticks \"AN0 (RA0) is "
              "analog\" and \"AN12 (RB0) is analog\""),
        Value("adc-config", Page::Analog, &C::adcConfig, "CODE", "0110", "`0110`",
              "the configuration code (with `registers`)",
              "With --adc registers, for chips with PCFG codes: the "
              "configuration code, all its digits (default: the first). "
              "Example: --adc-config 0110"),
        Value("channel", Page::Analog, &C::channel, "CODE", "101", "`101`", "\"Channel Select\" with that code",
              "\"Channel Select\" ticked with that channel code, written into "
              "the CHS bits whatever --adc says. Example: --channel 101"),
        Value("clock-code", Page::Analog, &C::clockCode, "CODE", "011", "`011`",
              "the register \"Clock Source\" with that code",
              "The register group's \"Clock Source\" ticked with that code, "
              "written into the ADCS bits whatever --adc says. "
              "Example: --clock-code 10"),
        Value("adc-on", Page::Analog, &C::adcOn, "on|off", "on", "`on` or `off`", "\"ADC Initial State\"",
              "\"ADC Initial State\" ticked: the ADON bit set (on) or cleared "
              "(off), whatever --adc says. Example: --adc-on on"),
        Value("justify", Page::Analog, &C::justify, "left|right", "right", "`left` or `right`", "\"Justification\"",
              "\"Justification\" ticked (chips with an ADFM bit): ADFM 0 for "
              "left, 1 for right, whatever --adc says. Example: --justify right"),
        Flag("no-merge", Page::Analog, &C::noMerge, "register bits left unfolded (see above)",
             "With --adc registers: leave the per-bit lines unfolded, as "
             "when Configure is pressed on another page. Example: --adc registers --no-merge"),

        // --- Serial pages ---
        List("serial", Page::Serial, &C::serial, "[PORT:]BAUD[,OPTIONS]", "1:9600,clear-overrun",
             "`2:19200,9bit,tx-only,clear-overrun`", "a serial page's \"Configure Serial Port\" and its settings",
             "\"Configure Serial Port\" on the page of PORT (1 or 2, for chips "
             "with two ports; default 1) at BAUD bits per second, timed by "
             "--osc (else PBP's 4 MHz); OPTIONS, comma-separated: 9bit, "
             "tx-only or rx-only, clear-overrun. A rate no divisor reaches "
             "within 2 % is refused with the nearest rates that do. "
             "Repeatable, once per port. Example: --osc 20 --serial 9600 "
             "writes DEFINE HSER_BAUD 9600 and DEFINE HSER_SPBRG 129"),

        // --- Config page ---
        Flag("config", Page::Config, &C::config, "\"Write Configuration\" on the Config page",
             "\"Write Configuration\" ticked: the header begins with the #CONFIG block, every "
             "setting written; each SETTING=OPTION (names as --config-list shows them, case "
             "ignored) chooses a row's option, the others stay at the erased state. "
             "Repeatable; without settings it writes the erased state. Example: 16F877A "
             "--config FOSC=HS WDTE=OFF LVP=OFF"),
        // On the command line the settings are the values of --config.
        CarriedBy("config", NamingItems(List("config-setting", Page::Config, &C::configSettings, "SETTING=OPTION",
                                             "FOSC = HS", "`FOSC = HS`",
                                             "one configuration setting's option (kept without `config` too, for "
                                             "rows chosen while \"Write Configuration\" is unticked)",
                                             ""))),
    };
}

template <typename Field>
const Choice& Find(Field C::*Choice::*slot, Field C::*field) {
    for (const Choice& choice : Choices())
        if (choice.*slot == field) return choice;
    // Every field of HeaderChoices has its row; a missing one is a fault of
    // this table, found by the table's test.
    static const Choice none{"", ChoiceKind::Flag, ChoicePage::General, "", "", "", "", ""};
    return none;
}

}  // namespace

const char* ChoicePageTitle(ChoicePage page) {
    switch (page) {
        case Page::General: return "General page";
        case Page::Serial: return "Serial pages";
        case Page::Ports: return "Ports page";
        case Page::Analog: return "ADC and Comparator pages";
        case Page::Config: return "Config page";
    }
    return "";
}

const std::vector<Choice>& Choices() {
    static const std::vector<Choice> rows = MakeChoices();
    return rows;
}

const Choice* FindChoice(const std::string& key) {
    const std::string lower = ToLowerAscii(key);
    for (const Choice& choice : Choices())
        if (lower == choice.key) return &choice;
    return nullptr;
}

const Choice& ChoiceOf(bool C::*field) { return Find(&Choice::flag, field); }
const Choice& ChoiceOf(std::optional<std::string> C::*field) { return Find(&Choice::value, field); }
const Choice& ChoiceOf(std::vector<std::string> C::*field) { return Find(&Choice::list, field); }

std::vector<std::string> ValuesOf(const Choice& choice, const HeaderChoices& choices) {
    switch (choice.kind) {
        case Kind::Flag: return choices.*choice.flag ? std::vector<std::string>{""} : std::vector<std::string>{};
        case Kind::Value:
            if (const auto& value = choices.*choice.value) return {*value};
            return {};
        case Kind::List: return choices.*choice.list;
    }
    return {};
}

void AddChoice(const Choice& choice, const std::string& value, HeaderChoices& choices) {
    switch (choice.kind) {
        case Kind::Flag: choices.*choice.flag = true; break;
        case Kind::Value: choices.*choice.value = value; break;
        case Kind::List: (choices.*choice.list).push_back(value); break;
    }
}

std::string ItemNamed(const std::string& value) {
    const auto eq = value.find('=');
    return eq == std::string::npos ? std::string() : ToUpperAscii(Trim(value.substr(0, eq)));
}

std::optional<std::pair<std::size_t, std::size_t>> RepeatedItem(const std::vector<std::string>& values) {
    std::map<std::string, std::size_t> first;
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::string item = ItemNamed(values[i]);
        if (item.empty()) continue;
        const auto [at, added] = first.emplace(std::move(item), i);
        if (!added) return std::pair{at->second, i};
    }
    return std::nullopt;
}

std::vector<std::string> ChoiceTableRows() {
    std::vector<std::string> rows;
    for (const Choice& choice : Choices())
        rows.push_back(std::string("| `") + choice.key + "` | " + choice.values + " | " + choice.control + " |");
    return rows;
}

}  // namespace pinforge
