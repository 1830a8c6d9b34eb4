// The pins a peripheral claims and every pin's use, on real chips of the
// bundled database and pin data: serial ports by their families' rules,
// oscillator options as they use OSC1 and OSC2, MCLR while it is the reset
// input; and what the Pins page shows for the others.

#include "core/choices/pin_claims.h"

#include "test_setup_support.h"

using namespace pinforge;
using pinforge::test::StateWith;

namespace test_pin_claims {

struct ClaimText {
    std::string pin, owner;
    std::optional<bool> input;
    bool operator==(const ClaimText&) const = default;
};
std::ostream& operator<<(std::ostream& out, const ClaimText& c) {
    return out << c.pin << " " << c.owner << " " << (c.input ? (*c.input ? "in" : "out") : "-");
}

std::vector<ClaimText> Claims(const setup::SetupState& state) {
    std::vector<ClaimText> texts;
    for (const PinClaim& c : PinClaims(state.selected.profile, state.options)) texts.push_back({c.pin, c.owner, c.input});
    return texts;
}

HeaderChoices Config(std::vector<std::string> settings) {
    HeaderChoices choices;
    choices.config = true;
    choices.configSettings = std::move(settings);
    return choices;
}

HeaderChoices Serial(std::vector<std::string> ports, const char* osc = "20") {
    HeaderChoices choices;
    choices.osc = osc;
    choices.serial = std::move(ports);
    return choices;
}

// The state of one pin by name.
PinState StateOf(const setup::SetupState& state, const std::string& pin) {
    const ChipPins& chip = *state.selected.profile.Pins;
    const std::vector<PinState> states = PinStates(chip, state.selected.profile, state.options, state.selected.ports);
    EXPECT_EQ(states.size(), chip.pins.size());
    for (std::size_t i = 0; i < chip.pins.size(); ++i)
        if (chip.pins[i].name == pin) return states[i];
    ADD_FAILURE() << "no pin " << pin;
    return {};
}

TEST(PinClaims, SerialPortsClaimTheirPinsAsTheFamilyAsks) {
    // K22: both TRIS bits set; the pins' analog selects are ANSELC's.
    const auto k22 = StateWith("18F46K22", Serial({"1:9600", "2:9600"}, "16"));
    EXPECT_EQ(Claims(k22), (std::vector<ClaimText>{{"RC6", "USART1 transmit", true},
                                                   {"RC7", "USART1 receive", true},
                                                   {"RD6", "USART2 transmit", true},
                                                   {"RD7", "USART2 receive", true}}));
    const auto claims = PinClaims(k22.selected.profile, k22.options);
    ASSERT_TRUE(claims[1].analogSelect);
    EXPECT_EQ(claims[1].analogSelect->bitRef, "ANSELC.7");
    EXPECT_EQ(claims[3].analogSelect->bitRef, "ANSELD.7");
    EXPECT_NE(claims[1].why.find("TRIS controls to '1'"), std::string::npos);

    // The 18F4520 generation drives TX as an output; its latch idles high.
    const auto eusart = PinClaims(StateWith("18F4520", Serial({"9600"})).selected.profile,
                                  StateWith("18F4520", Serial({"9600"})).options);
    ASSERT_EQ(eusart.size(), 2u);
    EXPECT_EQ(eusart[0].pin, "RC6");
    EXPECT_EQ(eusart[0].input, false);
    EXPECT_TRUE(eusart[0].latchHigh);
    EXPECT_EQ(eusart[1].input, true);

    // Mid-range: SPEN and both TRIS bits set; the 16F628A's port is on RB1/RB2.
    EXPECT_EQ(Claims(StateWith("16F628A", Serial({"9600,tx-only"}))),
              (std::vector<ClaimText>{{"RB1", "USART receive", true}, {"RB2", "USART transmit", true}}));
    // One port configured claims its own pins only.
    EXPECT_EQ(Claims(StateWith("18F46K22", Serial({"2:9600"}, "16"))).size(), 2u);
    EXPECT_TRUE(Claims(StateWith("18F46K22", HeaderChoices{})).empty());
}

TEST(PinClaims, TheOscillatorOptionClaimsThePinsItUses) {
    struct Case {
        const char* option;
        std::vector<ClaimText> claims;
    };
    const std::vector<Case> cases = {
        {"HS", {{"RA6", "HS crystal (OSC2)", std::nullopt}, {"RA7", "HS crystal (OSC1)", std::nullopt}}},
        {"ECIO", {{"RA7", "ECIO clock in (OSC1)", std::nullopt}}},
        {"EXTRCCLK", {{"RA6", "EXTRCCLK clock out (OSC2)", std::nullopt}, {"RA7", "EXTRCCLK RC network (OSC1)", std::nullopt}}},
        {"INTOSCIO", {}},
        {"INTOSCCLK", {{"RA6", "INTOSCCLK clock out (OSC2)", std::nullopt}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Claims(StateWith("16F628A", Config({std::string("FOSC=") + c.option, "MCLRE=OFF"}))), c.claims)
            << c.option;
    // Without "Write Configuration" the header chooses no oscillator: no claim.
    HeaderChoices speed;
    speed.osc = "20";
    EXPECT_TRUE(Claims(StateWith("16F628A", speed)).empty());
    // A separate CLKOUT setting puts the clock out on OSC2 (18F46K22's RA6).
    const auto k22 = Claims(StateWith("18F46K22", Config({"FOSC=INTIO67"})));
    EXPECT_TRUE(std::none_of(k22.begin(), k22.end(), [](const ClaimText& c) { return c.pin == "RA6"; }));
    EXPECT_EQ(Claims(StateWith("18F46K22", Config({"FOSC=INTIO7", "MCLRE=INTMCLR"}))),
              (std::vector<ClaimText>{{"RA6", "INTIO7 clock out (OSC2)", std::nullopt}}));
}

TEST(PinClaims, MclrClaimsItsPinWhileItIsTheResetInput) {
    EXPECT_EQ(Claims(StateWith("16F628A", Config({"FOSC=INTOSCIO", "MCLRE=ON"}))),
              (std::vector<ClaimText>{{"RA5", "MCLR reset input", std::nullopt}}));
    EXPECT_TRUE(Claims(StateWith("16F628A", Config({"FOSC=INTOSCIO", "MCLRE=OFF"}))).empty());
    EXPECT_EQ(Claims(StateWith("18F46K22", Config({"FOSC=INTIO67", "MCLRE=EXTMCLR"}))),
              (std::vector<ClaimText>{{"RE3", "MCLR reset input", std::nullopt}}));
}

TEST(PinClaims, WithoutPinDataNoPinIsClaimed) {
    auto state = StateWith("16F628A", Config({"FOSC=HS"}));
    state.selected.profile.Pins.reset();
    EXPECT_TRUE(PinClaims(state.selected.profile, state.options).empty());
    EXPECT_TRUE(PinClaimWarnings(state.selected.profile, state.options, state.selected.ports).empty());
}

TEST(PinStates, EveryPinHasAUseUnderTheChoices) {
    const auto fresh = StateWith("16F877A", HeaderChoices{});
    EXPECT_EQ(StateOf(fresh, "VDD").use, PinUse::Power);
    EXPECT_EQ(StateOf(fresh, "MCLR").use, PinUse::Mclr);
    EXPECT_EQ(StateOf(fresh, "OSC1").use, PinUse::Oscillator);
    EXPECT_EQ(StateOf(fresh, "RB0").use, PinUse::Unused);
    EXPECT_FALSE(StateOf(fresh, "RB0").claimed);
    // PCFG3:0 resets to every channel analog.
    EXPECT_EQ(StateOf(fresh, "RA0").use, PinUse::Analog);
    EXPECT_EQ(StateOf(fresh, "RA0").detail, "analog AN0");

    HeaderChoices choices = Serial({"9600"});
    choices.allDigital = true;
    choices.ports = {"PORTB=out"};
    choices.pins = {"PORTB.1=in"};
    const auto chosen = StateWith("16F877A", choices);
    EXPECT_EQ(StateOf(chosen, "RA0").use, PinUse::Unused);
    EXPECT_EQ(StateOf(chosen, "RB0").use, PinUse::DigitalOutput);
    EXPECT_EQ(StateOf(chosen, "RB1").use, PinUse::DigitalInput);
    const PinState rx = StateOf(chosen, "RC7");
    EXPECT_EQ(rx.use, PinUse::Serial);
    EXPECT_EQ(rx.detail, "serial receive (USART)");
    EXPECT_TRUE(rx.claimed);

    // Per-pin selects reset to analog, and the check list's ticks decide.
    EXPECT_EQ(StateOf(StateWith("18F46K22", HeaderChoices{}), "RB0").use, PinUse::Analog);
    const auto crystal = StateWith("16F628A", Config({"FOSC=HS"}));
    EXPECT_EQ(StateOf(crystal, "RA7").use, PinUse::Oscillator);
    EXPECT_EQ(StateOf(crystal, "RA7").detail, "crystal (HS)");
}

TEST(PinClaims, TheUsersConflictsAreWarned) {
    HeaderChoices choices = Config({"FOSC=HS", "MCLRE=OFF"});
    choices.osc = "20";
    choices.ports = {"PORTA=out"};
    const auto crystal = StateWith("16F628A", choices);
    const auto warnings = PinClaimWarnings(crystal.selected.profile, crystal.options, crystal.selected.ports);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "The Ports page sets RA6 as an output, but it is the HS crystal (OSC2) pin: the header "
                           "leaves its direction alone.");

    HeaderChoices serial = Serial({"9600"}, "16");
    serial.pins = {"PORTC.6=out"};
    const auto k22 = StateWith("18F46K22", serial);
    const auto lines = PinClaimWarnings(k22.selected.profile, k22.options, k22.selected.ports);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("The Ports page sets RC6 as an output, but it is the USART1 transmit pin: the header "
                             "makes it an input (",
                             0),
              0u)
        << lines[0];
}

}  // namespace test_pin_claims
