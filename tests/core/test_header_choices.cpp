/*
 * Checks the way from a user's choices for a chip to the lines of its header, and the refusals met
 * on that way. Chip records are built as text and written to one small database file, which the
 * fixture's tests read by its path. Two tables drive HeaderForChoices: a row fills a fresh
 * HeaderChoices through its lambda and holds either the exact lines or parts of the refusal. Other
 * tests stop after SelectChip and look at the options and the offer that follow from it. The last
 * test uses the bundled database and compares the finished header with one put together step by
 * step.
 */
#include "core/header/header_generator.h"
#include "core/choices/header_choices.h"
#include "core/commands/chip_commands.h"

#include <functional>

#include "build_paths.h"
#include "test_support.h"

using namespace pinforge;
using pinforge::test::TempDir;
using Lines = std::vector<std::string>;

namespace test_header_choices {

// A record in the database's form: TABs between the names given with
// blanks, a closing TAB on port and register lines, CR LF line ends.
std::string Record(const std::string& name, const std::string& adcPins, const std::string& adcBits,
                   const std::string& comparators, const std::vector<std::string>& body) {
    // Only the name, the ADC pins, the ADC bits and the comparators differ between records; the
    // other facts are the same for each chip. Tests that depend on a fact, such as whether 10 bits
    // are offered or an ADC page exists, have to set it through these parameters.
    std::string text = "PIC_NAME:\t" + name + "\r\nMAX_MHZ:\t20\r\nCODE_SPACE:\t7168\r\nEEPROM_BYTES:\t256\r\n"
                       "RAM_BYTES:\t368\r\nI/O_PINS:\t33\r\nADC_PINS:\t" + adcPins + "\r\nADC_BITS:\t" + adcBits +
                       "\r\nCOMPARATORS:\t" + comparators + "\r\nHARDWARE_PWM:\t1\r\n";
    for (const auto& line : body) {
        std::string tabbed;
        // Each blank turns into one TAB, so a name in a body line cannot hold a blank itself.
        // "PORTE: - RE2" would become PORTE:, TAB, -, TAB, RE2, and the line end adds the closing
        // TAB.
        for (char c : line) tabbed += c == ' ' ? '\t' : c;
        text += tabbed + "\t\r\n";
    }
    // The end mark and the empty line close the record, so records can be joined by plain string
    // addition to form a whole database file.
    return text + "<END>\r\n\r\n";
}

// Names run from bit 7 down to bit 0, and a dash holds the place of a missing bit. Without the two
// dashes RA5 would stand at bit 7; with them the whole port as inputs comes out as TRISA =
// %00111111.
const std::string kPortA6 = "PORTA: - - RA5 RA4 RA3 RA2 RA1 RA0";
const std::string kPortB = "PORTB: RB7 RB6 RB5 RB4 RB3 RB2 RB1 RB0";
// GP3 is listed like any other pin. That it can only be an input is said by a separate INPUT_ONLY
// line, which the 12F675 record has and the 12F510 record does not.
const std::string kGpio = "GPIO: - - GP5 GP4 GP3 GP2 GP1 GP0";

// After gputils' p16f877a.inc: PCFG codes, eight clock items, CHS2..CHS0,
// ADFM, CMCON with CM2, active-low nRBPU.
const std::string k16F877A = Record("16F877A", "8", "10", "2", {
    kPortA6, kPortB,
    "PORTC: RC7 RC6 RC5 RC4 RC3 RC2 RC1 RC0",
    "PORTD: RD7 RD6 RD5 RD4 RD3 RD2 RD1 RD0",
    "PORTE: - - - - - RE2 RE1 RE0",
    "ADCON0: ADCS1 ADCS0 CHS2 CHS1 CHS0 GO_DONE - ADON",
    "OPTION_REG: nRBPU INTEDG T0CS T0SE PSA PS2 PS1 PS0",
    "CMCON: C2OUT C1OUT C2INV C1INV CIS CM2 CM1 CM0",
    "ADCON1: ADFM ADCS2 - - PCFG3 PCFG2 PCFG1 PCFG0"});

// After p16f887.inc: an analog check list (ANS0..ANS13), four clock items,
// CHS3..CHS0, WPUB latches and nRBPU.
const std::string k16F887 = Record("16F887", "14", "10", "2", {
    kPortB,
    "ADCON0: ADCS1 ADCS0 CHS3 CHS2 CHS1 CHS0 GO_DONE ADON",
    "ADCON1: ADFM - VCFG1 VCFG0 - - - -",
    "OPTION_REG: nRBPU INTEDG T0CS T0SE PSA PS2 PS1 PS0",
    "WPUB: WPUB7 WPUB6 WPUB5 WPUB4 WPUB3 WPUB2 WPUB1 WPUB0",
    "ANSEL: ANS7 ANS6 ANS5 ANS4 ANS3 ANS2 ANS1 ANS0",
    "ANSELH: - - ANS13 ANS12 ANS11 ANS10 ANS9 ANS8"});

// After p12f675.inc: GPIO, active-low nGPPU, an ANSEL with ADC clock bits.
const std::string k12F675 = Record("12F675", "4", "10", "1", {
    kGpio,
    "CMCON: - COUT - CINV CIS CM2 CM1 CM0",
    "ADCON0: ADFM VCFG - - CHS1 CHS0 GO_DONE ADON",
    "OPTION_REG: nGPPU INTEDG T0CS T0SE PSA PS2 PS1 PS0",
    "ANSEL: - ADCS2 ADCS1 ADCS0 ANS3 ANS2 ANS1 ANS0",
    "INPUT_ONLY: GP3"});

// An 8-bit ADC without ADFM, after p12f510.inc.
const std::string k12F510 = Record("12F510", "3", "8", "1", {
    kGpio,
    "ADCON0: ANS1 ANS0 ADCS1 ADCS0 CHS1 CHS0 GO_DONE ADON",
    "OPTION_REG: nGPWU nGPPU T0CS T0SE PSA PS2 PS1 PS0"});

// No ADC page, a Comparator page.
const std::string k16F628 = Record("16F628", "0", "0", "2", {
    kPortB, "CMCON: C2OUT C1OUT C2INV C1INV CIS CM2 CM1 CM0"});

// Made up: RBPU active high, latches for RB3..RB0 only, neither ADC nor
// comparators.
const std::string k16F999 = Record("16F999", "0", "0", "0", {
    kPortB,
    "OPTION_REG: RBPU INTEDG T0CS T0SE PSA PS2 PS1 PS0",
    "WPUB: - - - - WPUB3 WPUB2 WPUB1 WPUB0"});

// Made up: an ADC page with no ADC register at all, no pull-ups, and a
// record naming both GPIO and PORTA.
const std::string k16X1 = Record("16X1", "1", "8", "0", {kGpio, kPortA6});

// GoogleTest makes a new fixture object for each test, so each one has its own folder and database
// file, and a test that writes further files does not disturb the others.
class HeaderChoicesTest : public ::testing::Test {
protected:
    // Must stay declared before db: members are initialised in the order of their declaration, and
    // db is made by writing into this folder.
    TempDir dir;
    // The order of the records matters, since ListChips is expected to give the names in file
    // order. 16F628 comes last here although its record is defined before 16F999.
    std::string db = dir.write(kDatabaseFileName, k16F877A + k16F887 + k12F675 + k12F510 + k16F999 + k16X1 + k16F628);

    // For choices that must be accepted. The message is read only when the check fails, that is
    // when an error is there to read. ASSERT_FALSE would not compile here, as it can be used only
    // in functions that return void; after a failure the lines are still returned and compared.
    Lines Header(const std::string& chip, const HeaderChoices& choices) {
        const CommandResult result = HeaderForChoices(db, chip, choices);
        EXPECT_FALSE(result.error) << *result.error;
        return result.lines;
    }
    std::string Refusal(const std::string& chip, const HeaderChoices& choices) {
        const CommandResult result = HeaderForChoices(db, chip, choices);
        EXPECT_TRUE(result.lines.empty());
        return result.error.value_or("(accepted)");
    }
};

// What one SelectChip call yields: it fills the profile and the ports and returns the selection.
// The three belong together, because the options and the offer are worked out from the selection
// and the profile of the same chip.
struct Selected {
    ChipProfile profile;
    PortStore ports;
    ChipSelection selection;
};

TEST_F(HeaderChoicesTest, OptionsAfterSelectionAreTheFreshWindowsAndWriteNothing) {
    Selected chip;
    chip.selection = SelectChip(db, "16F877A", chip.profile, chip.ports);
    const HeaderOptions o = OptionsAfterChipSelection(chip.selection, chip.profile);
    EXPECT_FALSE(o.oscSpeed || o.bootloader || o.pullups[PullupPortB].box || o.pullups[PullupPortB].enabled || o.pullUpLatches);
    // The option holds a position in the item list, not a frequency, so the check goes through the
    // list to the text.
    EXPECT_EQ(kOscSpeedItems[o.oscSpeedIndex], "4 MHz");
    EXPECT_TRUE(o.adcTabVisible);
    EXPECT_FALSE(o.adcTabOnShow || o.configureAdc || o.adcAllAnalog || o.compAllAnalog);
    EXPECT_TRUE(o.pbpDefines && !o.setRegistersDirectly);
    EXPECT_EQ(o.resolution, AdcResolution::Bits8);
    EXPECT_EQ(o.sampleTime, "50");
    // Position 0 is the first item of the clock list. A chip without such a list has -1 instead,
    // which leaves the ADC_CLOCK line out.
    EXPECT_EQ(o.pbpClockIndex, 0);
    // The three texts are the first items of their lists, and the width of a code follows the bits
    // in the record: three digits for ADCS2 to ADCS0 and for CHS2 to CHS0, four for PCFG3 to
    // PCFG0.
    EXPECT_EQ(o.mpasmClockText, "000 = FOSC/2");
    EXPECT_EQ(o.channelText, "000 (0)");
    EXPECT_EQ(o.adcConfigText, "0000 (0)");
    EXPECT_FALSE(o.channelSelect || o.mpasmClock || o.adcInitialState || o.justification);
    // The values "On" and left are preset, but they write nothing until adcInitialState and
    // justification are ticked, which were checked just above to be off.
    EXPECT_EQ(o.adcOnText, "On");
    EXPECT_TRUE(o.justifyLeft);

    // Every chip: nothing ticked writes nothing.
    for (const char* name : {"16F877A", "16F887", "12F675", "12F510", "16F999", "16X1"})
        EXPECT_EQ(Header(name, {}), Lines{}) << name;
}

TEST_F(HeaderChoicesTest, OptionsFollowTheChipsLists) {
    Selected latches;
    latches.selection = SelectChip(db, "16F999", latches.profile, latches.ports);
    HeaderOptions o = OptionsAfterChipSelection(latches.selection, latches.profile);
    // The record names WPUB3 to WPUB0 only, so there are four latches, highest first, and each is
    // shown under its pin name: RB3 and not WPUB3.
    ASSERT_EQ(o.latchItems.size(), 4u);
    EXPECT_EQ(o.latchItems.front().text, "RB3");
    EXPECT_FALSE(o.latchItems.front().ticked);
    EXPECT_FALSE(o.adcTabVisible);
    // No lists: no selection, so no ADC_CLOCK line and no code texts.
    EXPECT_EQ(o.pbpClockIndex, -1);
    // The record has no ADC registers, so the lists behind these texts are empty and there is no
    // first item to take.
    EXPECT_TRUE(o.mpasmClockText.empty() && o.channelText.empty() && o.adcConfigText.empty());

    Selected checkList;
    checkList.selection = SelectChip(db, "16F887", checkList.profile, checkList.ports);
    o = OptionsAfterChipSelection(checkList.selection, checkList.profile);
    // One tick for each of ANS0 to ANS13: eight from ANSEL and six from ANSELH, all clear at
    // first. A chip with this check list has no configuration codes, so that text stays empty.
    EXPECT_EQ(o.analogTicks, std::vector<bool>(14, false));
    EXPECT_TRUE(o.adcConfigText.empty());
}

TEST_F(HeaderChoicesTest, OfferFollowsTheRecord) {
    Selected chip;
    chip.selection = SelectChip(db, "12F510", chip.profile, chip.ports);
    ChipOffer offer = OfferAfterChipSelection(chip.selection, chip.profile);
    // The choice of resolutions comes from the ADC_BITS fact: 8 hides both higher ones, and 10,
    // for the next chip, shows 10 but not 12.
    EXPECT_FALSE(offer.resolution.show10);
    EXPECT_FALSE(offer.resolution.show12);
    // The record has no ADFM bit, and without it there is no justification to choose.
    EXPECT_FALSE(offer.justification);
    EXPECT_TRUE(offer.pullups.showPort[PullupGpio]);

    // The same object is filled a second time, so SelectChip has to replace what the first chip
    // left in the profile and the ports. Something left over from 12F510 would show in the offer
    // or the port tabs checked below.
    chip.selection = SelectChip(db, "16F877A", chip.profile, chip.ports);
    offer = OfferAfterChipSelection(chip.selection, chip.profile);
    EXPECT_TRUE(offer.resolution.show10);
    EXPECT_FALSE(offer.resolution.show12);
    EXPECT_TRUE(offer.justification);
    EXPECT_EQ(offer.portTabs, (Lines{"PORTA", "PORTB", "PORTC", "PORTD", "PORTE"}));
}

struct HeaderCase {
    const char* name;
    const char* chip;
    // Called once on a default HeaderChoices, so a row names just the choices it makes and the
    // rest count as not given.
    std::function<void(HeaderChoices&)> choose;
    Lines expected;
};

TEST_F(HeaderChoicesTest, ChoicesWriteWhatTheirControlsWrite) {
    const std::vector<HeaderCase> cases = {
        {"the 16F877A end-to-end case", "16F877A",
         [](HeaderChoices& c) {
             c.osc = "20";
             c.ports = {"PORTB=out"};
             // Pins are applied over the whole-port choice. The port is set to outputs, then four
             // pins are turned to inputs, which gives TRISB = %00001111.
             c.pins = {"PORTB.0=in", "PORTB.1=in", "PORTB.2=in", "PORTB.3=in"};
             // Gives both closing lines on this chip, because its record has the comparator bits
             // as well as the PCFG bits.
             c.allDigital = true;
         },
         {"DEFINE OSC 20", "PORTB = %00000000", "TRISB = %00001111", "CMCON = 7", "ADCON1 = 7"}},
        {"3.58 MHz and the boot loader", "16F877A",
         [](HeaderChoices& c) { c.osc = "3.58 MHz"; c.bootloader = true; },
         {"DEFINE OSC 3", "DEFINE LOADER_USED 1"}},
        {"active-low pull-ups enabled", "16F877A", [](HeaderChoices& c) { c.pullups = {"PORTB=enabled"}; },
         {"OPTION_REG.7 = 0"}},
        {"active-low pull-ups disabled", "16F877A", [](HeaderChoices& c) { c.pullups = {"portb=Disabled"}; },
         {"OPTION_REG.7 = 1"}},
        {"active-high pull-ups and latches", "16F999",
         [](HeaderChoices& c) { c.pullups = {"PORTB=enabled"}; c.latches = "rb0,RB2"; },
         {"OPTION_REG.7 = 1", "WPUB.3 = 0", "WPUB.2 = 1", "WPUB.1 = 0", "WPUB.0 = 1"}},
        {"latches none", "16F999", [](HeaderChoices& c) { c.latches = "none"; },
         {"WPUB.3 = 0", "WPUB.2 = 0", "WPUB.1 = 0", "WPUB.0 = 0"}},
        {"a pin overrides its port", "16F877A",
         [](HeaderChoices& c) { c.ports = {"PORTB=out,high"}; c.pins = {"PORTB.0=in,low"}; },
         {"PORTB = %11111110", "TRISB = %00000001"}},
        {"the whole of a six-pin port", "16F877A", [](HeaderChoices& c) { c.ports = {"PORTA=in"}; },
         {"PORTA = %00000000", "TRISA = %00111111"}},
        {"GPIO pins bit by bit", "12F675",
         [](HeaderChoices& c) { c.pins = {"GPIO.5=in", "gpio.0=OUT,HIGH"}; c.pullups = {"GPIO=enabled"}; },
         {"OPTION_REG.7 = 0", "GPIO.5 = %0", "GPIO.0 = %1", "TRISIO.5 = %1", "TRISIO.0 = %0"}},
        {"PBP defines", "16F877A",
         [](HeaderChoices& c) { c.adc = "defines"; c.adcBits = "10"; c.adcClock = "010"; c.adcSample = "100"; },
         {"DEFINE ADC_BITS 10", "DEFINE ADC_CLOCK 2", "DEFINE ADC_SAMPLEUS 100"}},
        {"PBP defines by default", "16F887", [](HeaderChoices& c) { c.adc = "DEFINES"; },
         {"DEFINE ADC_BITS 8", "DEFINE ADC_CLOCK 0", "DEFINE ADC_SAMPLEUS 50"}},
        {"a configuration code, merged", "16F877A",
         [](HeaderChoices& c) { c.adc = "registers"; c.adcConfig = "0110"; },
         {"ADCON1 = %00000110"}},
        {"a configuration code, not merged", "16F877A",
         [](HeaderChoices& c) { c.adc = "registers"; c.adcConfig = "0110"; c.noMerge = true; },
         {"ADCON1.3 = 0", "ADCON1.2 = 1", "ADCON1.1 = 1", "ADCON1.0 = 0"}},
        {"check list and register bits, merged", "16F887",
         [](HeaderChoices& c) {
             c.adc = "registers";
             // Names are matched without regard to case or to the blank after the comma. AN0 and
             // AN2 set bits 0 and 2 of ANSEL, and the unticked channels are written as 0, which is
             // why an ANSELH line with no bit set appears too.
             c.analog = "AN0, an2";
             // CHS3 to CHS0 are bits 5 to 2 of ADCON0, so 0010 sets bit 3. Clock code 10 sets bit
             // 7 and clears bit 6, and the converter being on sets bit 0; merged, that is
             // %10001001.
             c.channel = "0010";
             c.clockCode = "10";
             c.adcOn = "on";
             // Right justification sets ADFM, bit 7 of ADCON1. The expected lines also begin with
             // ADC_BITS 10, although no resolution is given here and the mode is registers.
             c.justify = "right";
         },
         {"DEFINE ADC_BITS 10", "ANSEL = %00000101", "ADCON0 = %10001001", "ADCON1 = %10000000", "ANSELH = %00000000"}},
        {"register bits written with PBP defines", "16F877A",
         [](HeaderChoices& c) { c.channel = "101"; c.clockCode = "101"; c.adcOn = "off"; c.justify = "left"; },
         {"ADCON0.5 = 1", "ADCON0.4 = 0", "ADCON0.3 = 1", "ADCON1.6 = 1", "ADCON0.7 = 0", "ADCON0.6 = 1",
          "ADCON0.0 = 0", "ADCON1.7 = 0"}},
        {"comparators off ticks all-digital too", "16F877A", [](HeaderChoices& c) { c.comparatorsOff = true; },
         {"CMCON = 7", "ADCON1 = 7"}},
        {"both all-to-digital boxes", "16F877A",
         [](HeaderChoices& c) { c.allDigital = true; c.comparatorsOff = true; }, {"CMCON = 7", "ADCON1 = 7"}},
        // The whole-port choice stays usable: the MCLR pin GP3 stays an input.
        {"whole port out with an input-only pin", "12F675", [](HeaderChoices& c) { c.ports = {"GPIO=out,high"}; },
         {"GPIO = %00111111", "TRISIO = %00001000"}},
        {"input-only pin as an input", "12F675", [](HeaderChoices& c) { c.pins = {"GPIO.3=in"}; },
         {"GPIO.3 = %0", "TRISIO.3 = %1"}},
        // The converter reads AN0 while the comparator is off: GP0/GP1 would
        // otherwise stay comparator inputs.
        {"converter configured with the comparators off", "12F675",
         [](HeaderChoices& c) { c.adc = "defines"; c.adcBits = "10"; c.comparatorsOff = true; },
         {"DEFINE ADC_BITS 10", "DEFINE ADC_CLOCK 0", "DEFINE ADC_SAMPLEUS 50", "CMCON = 7"}},
        {"all-digital on a chip with a Comparator page only", "16F628",
         [](HeaderChoices& c) { c.allDigital = true; }, {"CMCON = 7"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Made anew for each row, so that no choice of an earlier row carries over into the next
        // header.
        HeaderChoices choices;
        test.choose(choices);
        EXPECT_EQ(Header(test.chip, choices), test.expected);
    }
}

struct RefusalCase {
    const char* chip;
    std::function<void(HeaderChoices&)> choose;
    // Parts of the message, not the whole: the wording around them may change, but it must name
    // the choice that was refused or what the chip offers instead.
    std::vector<std::string> said;  // all of these in the message
};

TEST_F(HeaderChoicesTest, ChoicesTheWindowWouldNotOfferAreRefusedWithWhatTheChipOffers) {
    const std::vector<RefusalCase> cases = {
        {"16F877A", [](HeaderChoices& c) { c.osc = "21"; }, {"--osc 21", "3.58, 4, 8, 10", "64"}},
        {"16F877A", [](HeaderChoices& c) { c.pullups = {"PORTA=enabled"}; },
         {"no PORTA pull-up control", "it offers PORTB"}},
        {"16F877A", [](HeaderChoices& c) { c.pullups = {"PORTC=enabled"}; }, {"PORTA, PORTB and GPIO"}},
        {"16F877A", [](HeaderChoices& c) { c.pullups = {"PORTB=on"}; }, {"enabled or disabled"}},
        {"16F877A", [](HeaderChoices& c) { c.pullups = {"PORTB"}; }, {"PORT=enabled"}},
        {"16X1", [](HeaderChoices& c) { c.pullups = {"GPIO=enabled"}; }, {"it offers no port-wide pull-ups"}},
        {"16F999", [](HeaderChoices& c) { c.pullups = {"PORTA=enabled"}; },
         {"it offers PORTB (and individual latches: --latches)"}},
        {"16F877A", [](HeaderChoices& c) { c.latches = "RB0"; }, {"no individual pull-up latches"}},
        {"16F999", [](HeaderChoices& c) { c.latches = "RB0,RB5"; }, {"no latch RB5", "RB3, RB2, RB1, RB0"}},
        {"16F999", [](HeaderChoices& c) { c.latches = "RB0,"; }, {"empty name"}},
        {"16F877A", [](HeaderChoices& c) { c.pins = {"PORTA.6=in"}; },
         {"no pin PORTA.6", "PORTA offers PORTA.0, PORTA.1, PORTA.2, PORTA.3, PORTA.4, PORTA.5"}},
        {"16F877A", [](HeaderChoices& c) { c.pins = {"PORTB.8=in"}; }, {"no pin PORTB.8"}},
        {"16F877A", [](HeaderChoices& c) { c.ports = {"PORTF=out"}; },
         {"no port PORTF", "it offers PORTA, PORTB, PORTC, PORTD, PORTE"}},
        {"16X1", [](HeaderChoices& c) { c.pins = {"GPIO.0=out"}; }, {"no port GPIO", "it offers PORTA"}},
        {"16F877A", [](HeaderChoices& c) { c.pins = {"PORTB.3=sideways"}; }, {"give in or out"}},
        {"16F877A", [](HeaderChoices& c) { c.pins = {"PORTB.3=in,hi"}; }, {",high or ,low"}},
        {"16F877A", [](HeaderChoices& c) { c.pins = {"PORTB=in"}; }, {"name one pin", "--port"}},
        {"12F675", [](HeaderChoices& c) { c.pins = {"GPIO.3=out"}; },
         {"--pin GPIO.3=out", "can only be an input", "MCLR", "give GPIO.3=in"}},
        {"16F999", [](HeaderChoices& c) { c.adc = "defines"; }, {"has no ADC page"}},
        {"16F999", [](HeaderChoices& c) { c.allDigital = true; }, {"neither an ADC nor a Comparator page"}},
        {"16F877A", [](HeaderChoices& c) { c.adc = "pbp"; }, {"give defines", "or registers"}},
        {"16F877A", [](HeaderChoices& c) { c.adc = "defines"; c.allDigital = true; }, {"cannot be combined"}},
        {"16F877A", [](HeaderChoices& c) { c.adc = "defines"; c.adcBits = "12"; }, {"offers 8 or 10 bit"}},
        {"12F510", [](HeaderChoices& c) { c.adc = "defines"; c.adcBits = "10"; }, {"offers 8 bit"}},
        {"16F877A", [](HeaderChoices& c) { c.adcBits = "10"; }, {"only with --adc defines"}},
        {"16F877A", [](HeaderChoices& c) { c.adc = "registers"; c.adcSample = "60"; }, {"only with --adc defines"}},
        {"16F887", [](HeaderChoices& c) { c.adc = "defines"; c.adcClock = "111"; },
         {"00 = FOSC/2, 01 = FOSC/8, 10 = FOSC/32, 11 = FRC"}},
        {"16X1", [](HeaderChoices& c) { c.adc = "defines"; c.adcClock = "00"; }, {"no clock-source list"}},
        {"16F877A", [](HeaderChoices& c) { c.adc = "defines"; c.adcSample = "501"; }, {"from 0 to 500"}},
        {"16F877A", [](HeaderChoices& c) { c.adc = "defines"; c.adcSample = "050"; }, {"from 0 to 500"}},
        {"16F877A", [](HeaderChoices& c) { c.adc = "defines"; c.analog = "AN0"; }, {"only with --adc registers"}},
        {"16F877A", [](HeaderChoices& c) { c.adc = "registers"; c.analog = "AN0"; },
         {"no analog check list", "--adc-config, from 0000 to 1111"}},
        {"16F887", [](HeaderChoices& c) { c.adc = "registers"; c.analog = "AN14"; },
         {"has no channel AN14", "AN0, AN1, AN2", "AN13"}},
        {"16F887", [](HeaderChoices& c) { c.adc = "registers"; c.adcConfig = "0110"; },
         {"no configuration codes", "--analog AN0,AN1,"}},
        {"16F877A", [](HeaderChoices& c) { c.adc = "registers"; c.adcConfig = "110"; },
         {"run from 0000 to 1111"}},
        {"16F877A", [](HeaderChoices& c) { c.channel = "1000"; }, {"channel codes", "from 000 to 111"}},
        {"16X1", [](HeaderChoices& c) { c.channel = "0"; }, {"no channel-select bits"}},
        {"16F999", [](HeaderChoices& c) { c.channel = "0"; }, {"has no ADC page"}},
        {"16F887", [](HeaderChoices& c) { c.clockCode = "011"; }, {"00 = FOSC/2, 01 = FOSC/8"}},
        {"16F877A", [](HeaderChoices& c) { c.adcOn = "yes"; }, {"give on or off"}},
        {"16X1", [](HeaderChoices& c) { c.adcOn = "on"; }, {"no ADON bit"}},
        {"12F510", [](HeaderChoices& c) { c.justify = "right"; }, {"no Justification choice"}},
        {"16F877A", [](HeaderChoices& c) { c.justify = "centre"; }, {"give left or right"}},
        {"16F877A", [](HeaderChoices& c) { c.noMerge = true; }, {"only with --adc registers"}},
        {"16F877A", [](HeaderChoices& c) { c.adc = "defines"; c.noMerge = true; }, {"only with --adc registers"}},
    };
    for (const auto& test : cases) {
        // Each row starts from choices that write nothing, so the refusal comes from what the row
        // itself sets.
        HeaderChoices choices;
        test.choose(choices);
        const std::string message = Refusal(test.chip, choices);
        for (const auto& part : test.said)
            EXPECT_NE(message.find(part), std::string::npos) << test.chip << ": " << message << "\nwants: " << part;
    }
}

TEST_F(HeaderChoicesTest, ChipNamesAndTheDatabase) {
    // The given name is compared without its PIC prefix, its case and the blanks around it, and
    // the result is the name as the list spells it. The whole name has to match: 16F87 finds
    // nothing although 16F877 starts with it, and PIC alone finds nothing either.
    EXPECT_EQ(FindListedChip({"16F877", "16F877A"}, "pic16f877a"), "16F877A");
    EXPECT_EQ(FindListedChip({"16F877", "16F877A"}, " 16f877 "), "16F877");
    EXPECT_FALSE(FindListedChip({"16F877"}, "PIC"));
    EXPECT_FALSE(FindListedChip({"16F877"}, "16F87"));

    EXPECT_EQ(ListChips(db).lines, (Lines{"16F877A", "16F887", "12F675", "12F510", "16F999", "16X1", "16F628"}));
    const CommandResult info = ChipInfo(db, "16f877a");
    ASSERT_FALSE(info.lines.empty());
    EXPECT_EQ(info.lines.front(), "Chip: PIC16F877A");
    EXPECT_EQ(info.lines.back(), "# CCP/ECCP: 1");

    // A name that matches no chip is refused and not taken as the nearest one. The message lists
    // chips whose names contain what was typed, so 16F87 brings up 16F877A.
    const CommandResult unknown = HeaderForChoices(db, "16F87", {});
    ASSERT_TRUE(unknown.error);
    EXPECT_NE(unknown.error->find("unknown chip 16F87"), std::string::npos) << *unknown.error;
    EXPECT_NE(unknown.error->find("similar: 16F877A"), std::string::npos) << *unknown.error;
    EXPECT_TRUE(ChipInfo(db, "18F1").error);

    // A record without a name is a fault of the file, not an entry that
    // every typed name would contain.
    const std::string blank = dir.write("blank.txt", "PIC_NAME:\t\r\n<END>\r\n\r\n" + k16F628);
    // The nameless record stands first and a good 16F628 follows. The whole file is still refused,
    // with its path and line, and no similar chip is suggested from the rest.
    const CommandResult none = HeaderForChoices(blank, "16F62", {});
    ASSERT_TRUE(none.error);
    EXPECT_NE(none.error->find(blank + ", line 1: the chip name of a PIC_NAME: line has 1 to 100 characters"),
              std::string::npos)
        << *none.error;
    const CommandResult some = HeaderForChoices(db, "16F62", {});
    ASSERT_TRUE(some.error);
    // 17 is the length of "; similar: 16F628". Comparing the end of the message shows that this
    // chip is the only one suggested.
    EXPECT_EQ(some.error->substr(some.error->size() - 17), "; similar: 16F628") << *some.error;

    // The folder "none" was not created, so the file cannot be opened. Listing, chip facts and
    // header must each report this as an error and give no lines.
    const std::string missing = (dir.path() / "none" / kDatabaseFileName).string();
    for (const CommandResult& result : {ListChips(missing), ChipInfo(missing, "16F877A"),
                                        HeaderForChoices(missing, "16F877A", {})}) {
        ASSERT_TRUE(result.error);
        EXPECT_NE(result.error->find("cannot read the chip database"), std::string::npos) << *result.error;
        EXPECT_TRUE(result.lines.empty());
    }
}

// A header without choices of the Config page is written without reading the
// configuration file; it is the header the same choices give with the
// chip's words read, on chips that have words.
TEST(HeaderForChoicesConfiguration, AHeaderWithoutConfigChoicesIsTheSameWithTheWordsRead) {
    // These names are looked up in the bundled database and not in the fixture's small one, since
    // the records made above have no configuration words.
    for (const char* chip : {"16F877A", "16F1827", "18F4550", "18LF66K80"}) {
        HeaderChoices choices;
        choices.osc = "20";
        choices.allDigital = true;
        const CommandResult written = HeaderForChoices(test::BundledDatabase(), chip, choices);
        ASSERT_FALSE(written.error) << chip << ": " << *written.error;

        SelectedChip selected;
        // Goes through the same steps as HeaderForChoices by hand, but with the configuration
        // words read. Profile, ports and selection all land in one object, and the steps below
        // have to use them from there.
        SelectChipByName(test::BundledDatabase(), chip, selected, true);
        ASSERT_FALSE(selected.error) << chip;
        const ChipOffer offer = OfferAfterChipSelection(selected.selection, selected.profile);
        // Keeps the comparison meaningful: if no words had been read here, both headers would be
        // made in the same way and would agree without proving anything.
        EXPECT_FALSE(offer.configuration.empty()) << chip << " has words to read";
        // The options start from the offer, so they hold the values of a newly selected chip
        // before any choice is applied to them.
        HeaderOptions options = OptionsAfterChipSelection(selected.selection.upperName, offer);
        // Returns an error when a choice is refused and nothing when all are accepted. It changes
        // both the options and the ports, so it has to run before GenerateHeader, which reads the
        // two.
        ASSERT_FALSE(ApplyHeaderChoices(choices, offer, selected.profile, options, selected.ports)) << chip;
        EXPECT_EQ(written.lines, GenerateHeader(selected.profile, selected.ports, options)) << chip;
    }
}

}  // namespace test_header_choices
